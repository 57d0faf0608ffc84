#ifndef ORVEX_TESTS_FORMCOMPARE_H
#define ORVEX_TESTS_FORMCOMPARE_H

// Helpers of the tests that compare a loaded example form with the same form written in C++:
// they describe both trees as lines of text, so that a difference shows as a line.

#include <QOrvex1/qorvex.h>

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace OrvexFormCompare {

inline QString valueText(const QVariant &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    // An icon's cache key counts the icons made in the process.
    static const QRegularExpression cacheKey(QStringLiteral("cacheKey=0x[0-9a-f]+"));
    return text.remove(cacheKey);
}

inline QString nameOf(const QObject *object)
{
    if (!object)
        return QStringLiteral("(none)");
    return QLatin1String(object->metaObject()->className()) + QLatin1Char('#') +
           object->objectName();
}

// Properties that say where the window is on the screen or whether it has the focus (the
// two windows are shown side by side, and only one of them can be active), and where a
// widget lies: geometry() compares that for every visible widget, and a hidden page keeps
// whatever place it had when it was last laid out, which depends on when the page became
// a tab, not on how the form looks.
inline bool leftOut(const char *property)
{
    static const QByteArray names[] = {"isActiveWindow", "focus",          "pos",      "geometry",
                                       "frameGeometry",  "normalGeometry", "x",        "y",
                                       "size",           "width",          "height",   "rect",
                                       "childrenRect",   "childrenRegion", "frameSize"};
    for (const QByteArray &name : names)
        if (name == property)
            return true;
    return false;
}

//! A line for each readable property of \a object but those leftOut() names.
inline void describeProperties(const QObject *object, const QString &here, QStringList &lines)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A type Qt cannot read into a QVariant (QTabBar's SelectionBehavior) says nothing.
        if (!property.isReadable() || property.userType() == QMetaType::UnknownType ||
            leftOut(property.name()))
            continue;
        lines << here + QStringLiteral(" .%1 = %2")
                            .arg(QLatin1String(property.name()), valueText(property.read(object)));
    }
}

//! The geometry of every visible widget, in the top widget's coordinates.
inline QStringList geometry(const QWidget *top)
{
    QStringList lines;
    std::function<void(const QWidget *, const QString &)> walk = [&](const QWidget *widget,
                                                                     const QString &path) {
        const QString here = path + QLatin1Char('/') + nameOf(widget);
        if (widget != top && !widget->isVisibleTo(top))
            return;
        lines << here + QLatin1Char(' ') +
                     valueText(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()));
        for (const QObject *child : widget->children())
            if (child->isWidgetType())
                walk(static_cast<const QWidget *>(child), here);
    };
    walk(top, QString());
    return lines;
}

//! Loads \a file into \a top and returns the texts of the diagnostics the load gave.
inline QStringList loadProblems(const QString &file, std::unique_ptr<QWidget> &top)
{
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    top.reset(QOrvex::createFromFile(file, nullptr, options));
    QStringList texts;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        texts << diagnostic.toString();
    return texts;
}

} // namespace OrvexFormCompare

#endif

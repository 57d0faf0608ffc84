// Loading a UI file into a widget the program made (QOrvex::loadInto).

#include "qorvex.h"

#include "classfallback.h"
#include "containerplacement.h"
#include "creatorcall.h"
#include "qorvexprivate.h"

#include <QWidget>

#include <memory>
#include <utility>

using Kind = QOrvexDiagnostic::Kind;

namespace {

// Whether \a widget is of the class \a tag names, or derives from it. A tag is mostly the
// class name itself; a registered tag that is not (QMovieLabel for Zent::QMovieLabel) is
// asked of the class its creator makes.
bool isOfClass(const QWidget *widget, const QString &tag)
{
    if (tag.isEmpty())
        return false;
    if (widget->inherits(tag.toLatin1().constData()))
        return true;
    const OrvexWidgetCreator create = OrvexCreatorRegistry::Lookup(tag);
    if (!create)
        return false;
    // A probe that fails is no class the widget has; its reason is no concern of the load.
    QString refusal;
    const std::unique_ptr<QWidget> probe(OrvexCreatorCall::create(create, nullptr, &refusal));
    return probe && widget->inherits(probe->metaObject()->className());
}

} // namespace

QWidget *QOrvexPrivate::fillInto(OrvexXmlElement element, QWidget *widget,
                                 OrvexLoadContext &context)
{
    context.layoutSlot = nullptr;
    if (!element || !context.admitElement(element))
        return nullptr;
    const QString tag = QString::fromLatin1(element.name());
    if (!isOfClass(widget, tag) && !isOfClass(widget, OrvexClassFallback::extendedClass(element))) {
        context.report(Kind::TopClassMismatch, element,
                       QStringLiteral("the top element is \"%1\", and the widget to fill is a %2, "
                                      "which is no %1; nothing is loaded into it")
                           .arg(tag.left(80), QLatin1String(widget->metaObject()->className())));
        return nullptr;
    }

    const int deferredMark = context.deferred.size();
    // The program's name for its widget stays, as setupUi keeps it.
    const QString name = widget->objectName();
    applyAttributes(element, widget, context);
    if (!name.isEmpty())
        widget->setObjectName(name);
    // The widget stays where the program put it; "cell.*" on it is reported as on any top.
    OrvexPlacement::placeWidget(element, widget, nullptr, nullptr, context);
    buildContents(element, widget, deferredMark, context);
    return widget;
}

bool QOrvex::loadInto(QWidget *widget, const QString &path, const QOrvexLoadOptions &options)
{
    if (!widget)
        return false;
    OrvexLoadContext context(options);
    QWidget *top = QOrvexPrivate::load(path, nullptr, context, widget);
    QOrvexPrivate::finishLoad(top, context);
    return top != nullptr;
}

bool QOrvex::loadDataInto(QWidget *widget, const QByteArray &content, const QString &name,
                          const QOrvexLoadOptions &options)
{
    if (!widget)
        return false;
    OrvexLoadContext context(options);
    context.currentFile = name;
    QWidget *top = QOrvexPrivate::buildData(content, nullptr, context, widget);
    QOrvexPrivate::finishLoad(top, context);
    return top != nullptr;
}

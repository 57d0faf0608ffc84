/*
 * Routes attributes that start with "header." to the header inside a table or tree view. apply()
 * has headerOf() pick the QHeaderView and the bare property name, checks that name with
 * isHeaderProperty(), and passes both to QOrvexPrivate::applyProperty(). The attribute's name must
 * already pass isHeaderAttribute(), because headerOf() skips the prefix on a tree without checking
 * it.
 */
#include "headersettings.h"

#include "qorvexprivate.h"

#include <QHeaderView>
#include <QMetaProperty>
#include <QTableView>
#include <QTreeView>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

constexpr char Family[] = "header.";
constexpr char Horizontal[] = "header.horizontal.";
constexpr char Vertical[] = "header.vertical.";

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The header \a name reaches on \a object, with the property's name after the prefix.
QHeaderView *headerOf(QObject *object, const char *name, const char **property)
{
    if (auto *table = qobject_cast<QTableView *>(object)) {
        if (startsWith(name, Horizontal)) {
            *property = name + std::strlen(Horizontal);
            return table->horizontalHeader();
        }
        if (startsWith(name, Vertical)) {
            *property = name + std::strlen(Vertical);
            return table->verticalHeader();
        }
        // A table has two headers, so "header.visible" names neither and gives null, with
        // *property left unset.
        return nullptr;
    }
    if (auto *tree = qobject_cast<QTreeView *>(object)) {
        *property = name + std::strlen(Family);
        // "header.stretchLastSection" leaves "stretchLastSection", while
        // "header.horizontal.visible" leaves "horizontal.visible", which isHeaderProperty() then
        // turns down. The name is not copied: *property points into it.
        return tree->header();
    }
    return nullptr;
}

} // namespace

bool OrvexHeaderSettings::isHeaderAttribute(const char *name)
{
    return startsWith(name, Family);
}

QVector<const char *> OrvexHeaderSettings::prefixesFor(const QObject *object)
{
    if (qobject_cast<const QTableView *>(object))
        return {Horizontal, Vertical};
    if (qobject_cast<const QTreeView *>(object))
        return {Family};
    return {};
}

bool OrvexHeaderSettings::isHeaderProperty(const char *property)
{
    // QWidget declares "visible", so the offset test below would refuse it.
    if (std::strcmp(property, "visible") == 0)
        return true;
    const QMetaObject &meta = QHeaderView::staticMetaObject;
    const int index = meta.indexOfProperty(property);
    // Inherited properties lie below propertyOffset() and an unknown name gives -1, so one
    // comparison refuses both and keeps property() from a negative index.
    return index >= meta.propertyOffset() && meta.property(index).isWritable();
}

void OrvexHeaderSettings::apply(OrvexXmlElement element, OrvexXmlAttribute attribute,
                                QObject *object, OrvexLoadContext &context)
{
    const char *name = attribute.name();
    const char *property = nullptr;
    QHeaderView *header = headerOf(object, name, &property);
    if (!header) {
        context.report(
            Kind::LayoutMisuse, attribute,
            QStringLiteral("\"%1\" means nothing on %2 (header.NAME stands on a tree "
                           "view, header.horizontal.NAME and header.vertical.NAME on "
                           "a table view); the attribute is ignored")
                .arg(QString::fromUtf8(name), QLatin1String(object->metaObject()->className())));
        return;
    }
    if (!isHeaderProperty(property)) {
        QStringList known{QStringLiteral("visible")};
        const QMetaObject &meta = QHeaderView::staticMetaObject;
        // The same range and test as in isHeaderProperty(), so the message lists what that
        // function accepts.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            if (meta.property(i).isWritable())
                known << QString::fromLatin1(meta.property(i).name());
        }
        context.report(Kind::LayoutMisuse, attribute,
                       QStringLiteral("unknown attribute \"%1\": a header takes %2; the "
                                      "attribute is ignored")
                           .arg(QString::fromUtf8(name), known.join(QStringLiteral(", "))));
        return;
    }
    // The attribute's own name still carries the prefix, so the bare one is passed too; the target
    // is the header, not the view.
    QOrvexPrivate::applyProperty(element, attribute, header, context, property);
}

/*
 * Routes an attribute such as "header.horizontal.visible" to the QHeaderView of a tree or table
 * view. The view's type decides which prefix is stripped, and what remains goes to the ordinary
 * property code with the header as its target. A name that leads to no header is reported against
 * the attribute and dropped. apply() counts on the family prefix being there, so
 * isHeaderAttribute() has to hold for the name first.
 */
#include "viewheaders.h"

#include "qorvexprivate.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

constexpr char Family[] = "header.";
constexpr char Horizontal[] = "horizontal.";
constexpr char Vertical[] = "vertical.";

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

bool OrvexViewHeaders::isHeaderAttribute(const char *name)
{
    return startsWith(name, Family);
}

QStringList OrvexViewHeaders::prefixesFor(const QObject *view)
{
    if (qobject_cast<const QTreeView *>(view))
        return {QStringLiteral("header.")};
    if (qobject_cast<const QTableView *>(view))
        return {QStringLiteral("header.horizontal."), QStringLiteral("header.vertical.")};
    return {};
}

void OrvexViewHeaders::apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *view,
                             OrvexLoadContext &context)
{
    // Skips seven characters without testing them; a shorter name would put the pointer past its
    // end.
    const char *rest = attribute.name() + std::strlen(Family);
    QHeaderView *header = nullptr;
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        header = tree->header();
    } else if (auto *table = qobject_cast<QTableView *>(view)) {
        if (startsWith(rest, Horizontal)) {
            header = table->horizontalHeader();
            rest += std::strlen(Horizontal);
        } else if (startsWith(rest, Vertical)) {
            header = table->verticalHeader();
            rest += std::strlen(Vertical);
        }
    }
    // On a tree view "header.horizontal.visible" leaves "horizontal.visible", and the dot shows
    // that this is no single property name. On a table view "header.visible" matches neither
    // direction, so header stays null.
    if (!header || !*rest || std::strchr(rest, '.')) {
        const QStringList known = prefixesFor(view);
        context.report(Kind::LayoutMisuse, attribute,
                       QStringLiteral("\"%1\" names no header of %2 (%3); the attribute is ignored")
                           .arg(QString::fromUtf8(attribute.name()),
                                QLatin1String(view->metaObject()->className()),
                                known.isEmpty()
                                    ? QStringLiteral("it has none")
                                    : QStringLiteral("write %1NAME with a property "
                                                     "of QHeaderView")
                                          .arg(known.join(QStringLiteral("NAME or ")))));
        return;
    }
    QOrvexPrivate::applyProperty(element, attribute, header, context, rest);
}

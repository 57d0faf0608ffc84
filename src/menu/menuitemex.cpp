#include "menuitemex.h"
#include "menuitemex_p.h"

#include "qxmlmenuex.h"

#include <QDomElement>

namespace {

// Absent attributes read as empty text, not as null strings, so that an entry without an
// id reports an empty id rather than none at all.
QString attributeText(const QDomElement &element, const QString &name)
{
    return element.attribute(name, QStringLiteral(""));
}

QList<MenuItemEx *> cloneChildren(const QList<MenuItemEx *> &children)
{
    QList<MenuItemEx *> clones;
    clones.reserve(children.size());
    for (const MenuItemEx *child : children)
        clones.append(new MenuItemEx(*child));
    return clones;
}

// Everything but the children, which each copy clones for itself.
void copyValues(MenuItemExPrivate &to, const MenuItemExPrivate &from)
{
    to.text = from.text;
    to.id = from.id;
    to.isSep = from.isSep;
    to.disabled = from.disabled;
    to.icon = from.icon;
    to.subMenu = from.subMenu;
}

// Recursion is bounded by the levels kept: a host's own DOM can be nested without end.
void readFrom(MenuItemEx *item, const QDomElement &element, int levelsBelow)
{
    item->setId(attributeText(element, QStringLiteral("id")));
    item->setText(attributeText(element, QStringLiteral("text")));
    item->setIcon(attributeText(element, QStringLiteral("icon")));
    MenuItemExPrivate::get(item)->subMenu = attributeText(element, QStringLiteral("submenu"));
    item->setIsSep(element.attribute(QStringLiteral("sep")) == QLatin1String("true"));
    item->setDisabed(element.attribute(QStringLiteral("disabled")) == QLatin1String("true"));

    if (levelsBelow <= 0)
        return;
    QList<MenuItemEx *> &children = MenuItemExPrivate::children(item);
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        auto *child = new MenuItemEx;
        readFrom(child, node.toElement(), levelsBelow - 1);
        children.append(child);
    }
}

} // namespace

MenuItemEx::MenuItemEx() : d(new MenuItemExPrivate) {}

MenuItemEx::MenuItemEx(const MenuItemEx &other) : d(new MenuItemExPrivate)
{
    d->childItems = cloneChildren(other.d->childItems);
    copyValues(*d, *other.d);
}

MenuItemEx &MenuItemEx::operator=(const MenuItemEx &other)
{
    if (this == &other)
        return *this;
    // Clone before deleting: other may be one of our own descendants.
    const QList<MenuItemEx *> children = cloneChildren(other.d->childItems);
    copyValues(*d, *other.d);
    qDeleteAll(d->childItems);
    d->childItems = children;
    return *this;
}

MenuItemEx::~MenuItemEx()
{
    qDeleteAll(d->childItems);
}

void MenuItemEx::setData(QDomElement &element)
{
    readFrom(this, element, Zent::QXmlMenuEx::MaxMenuNesting);
}

void MenuItemEx::setId(const QString &id)
{
    d->id = id;
}

void MenuItemEx::setText(const QString &text)
{
    d->text = text;
}

void MenuItemEx::setIcon(const QString &icon)
{
    d->icon = icon;
}

void MenuItemEx::setIsSep(bool isSep)
{
    d->isSep = isSep;
}

void MenuItemEx::setDisabed(bool disabled)
{
    d->disabled = disabled;
}

QString MenuItemEx::getId() const
{
    return d->id;
}

QString MenuItemEx::getText() const
{
    return d->text;
}

QString MenuItemEx::getIcon() const
{
    return d->icon;
}

QString MenuItemEx::getSubMenu() const
{
    return d->subMenu;
}

bool MenuItemEx::isSeparator() const
{
    return d->isSep;
}

bool MenuItemEx::isDisabled() const
{
    return d->disabled;
}

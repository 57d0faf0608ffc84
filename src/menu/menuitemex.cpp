#include "menuitemex.h"

#include "qxmlmenuex.h"

#include <QDomElement>

namespace {

// Absent attributes read as empty text, not as null strings, so that an entry without an
// id reports an empty id rather than none at all.
QString attributeText(const QDomElement &element, const QString &name)
{
    return element.attribute(name, QStringLiteral(""));
}

} // namespace

MenuItemEx::MenuItemEx() = default;

MenuItemEx::MenuItemEx(const MenuItemEx &other) : m_children(cloneChildren(other.m_children))
{
    copyValues(other);
}

MenuItemEx &MenuItemEx::operator=(const MenuItemEx &other)
{
    if (this == &other)
        return *this;
    // Clone before deleting: other may be one of our own descendants.
    const QList<MenuItemEx *> children = cloneChildren(other.m_children);
    copyValues(other);
    qDeleteAll(m_children);
    m_children = children;
    return *this;
}

MenuItemEx::~MenuItemEx()
{
    qDeleteAll(m_children);
}

void MenuItemEx::setData(QDomElement &element)
{
    readFrom(element, Zent::QXmlMenuEx::MaxMenuNesting);
}

// Recursion is bounded by the levels kept: a host's own DOM can be nested without end.
void MenuItemEx::readFrom(const QDomElement &element, int levelsBelow)
{
    m_id = attributeText(element, QStringLiteral("id"));
    m_text = attributeText(element, QStringLiteral("text"));
    m_icon = attributeText(element, QStringLiteral("icon"));
    m_subMenu = attributeText(element, QStringLiteral("submenu"));
    m_isSep = element.attribute(QStringLiteral("sep")) == QLatin1String("true");
    m_disabled = element.attribute(QStringLiteral("disabled")) == QLatin1String("true");

    if (levelsBelow <= 0)
        return;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        auto *child = new MenuItemEx;
        child->readFrom(node.toElement(), levelsBelow - 1);
        m_children.append(child);
    }
}

void MenuItemEx::copyValues(const MenuItemEx &other)
{
    m_text = other.m_text;
    m_id = other.m_id;
    m_isSep = other.m_isSep;
    m_disabled = other.m_disabled;
    m_icon = other.m_icon;
    m_subMenu = other.m_subMenu;
}

QList<MenuItemEx *> MenuItemEx::cloneChildren(const QList<MenuItemEx *> &children)
{
    QList<MenuItemEx *> clones;
    clones.reserve(children.size());
    for (const MenuItemEx *child : children)
        clones.append(new MenuItemEx(*child));
    return clones;
}

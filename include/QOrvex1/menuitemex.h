#ifndef QORVEX1_MENUITEMEX_H
#define QORVEX1_MENUITEMEX_H

#include "qorvex1_export.h"

#include <QList>
#include <QString>

#include <memory>

class QDomElement;
class MenuItemExPrivate;

/*!
 * One entry of a Zent::QXmlMenuEx menu, read from an item element of a menu description
 * file, and the tree of entries below it (a nested submenu).
 *
 * An item owns its children and destroys them with itself. Copying an item (copy
 * constructor or assignment) copies its id, text, icon path, submenu path and both flags,
 * and gives the copy its own clones of the children, so original and copy never share a
 * child and each can be destroyed on its own. Assignment replaces the children the target
 * had.
 *
 * Reading, copying and destroying walk the tree once per level; menus keep them shallow by
 * refusing deeply nested files, and setData() by reading no deeper than
 * Zent::QXmlMenuEx::MaxMenuNesting levels.
 */
class QORVEX1_EXPORT MenuItemEx
{
public:
    MenuItemEx();
    MenuItemEx(const MenuItemEx &other);
    MenuItemEx &operator=(const MenuItemEx &other);
    ~MenuItemEx();

    /*!
     * Fills the item from \a element: the attributes "id", "text", "icon" and "submenu"
     * (empty when absent, and all empty for a null element), the flags "sep" and "disabled"
     * (set only by exactly "true"), and one child item for every child node, appended behind
     * the children the item already has. A child node that is not an element, such as a
     * comment or text, gives an empty child item.
     *
     * At most Zent::QXmlMenuEx::MaxMenuNesting levels below \a element are read; deeper
     * nodes are left out. A menu shows that many levels of entries and reports a tree that
     * goes deeper (Zent::QXmlMenuEx::setDiagnostics()), so a cut tree is still reported.
     */
    void setData(QDomElement &element);

    void setId(const QString &id);
    void setText(const QString &text);
    void setIcon(const QString &icon);
    void setIsSep(bool isSep);
    void setDisabed(bool disabled);

    QString getId() const;
    QString getText() const;
    QString getIcon() const;
    QString getSubMenu() const;
    bool isSeparator() const;
    bool isDisabled() const;

private:
    friend class MenuItemExPrivate;
    std::unique_ptr<MenuItemExPrivate> d;
};

#endif

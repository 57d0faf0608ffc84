#ifndef QORVEX1_MENUITEMEX_H
#define QORVEX1_MENUITEMEX_H

#include "qorvex1_export.h"

#include <QList>
#include <QString>

#include <memory>

class QDomElement;
class MenuItemExPrivate;

namespace Zent {
class QXmlMenuEx;
}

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
    //! An empty item: no id, text, icon or submenu, no flags, no children.
    MenuItemEx();
    //! A copy of \a other with clones of its children.
    MenuItemEx(const MenuItemEx &other);
    //! Takes the values of \a other and clones of its children, replacing this item's own.
    MenuItemEx &operator=(const MenuItemEx &other);
    //! Destroys the item and its children.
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

    //! Sets the id execMenu() returns for the entry.
    void setId(const QString &id);
    //! Sets the entry's text.
    void setText(const QString &text);
    //! Sets the path of the entry's icon (a file or resource); empty for none.
    void setIcon(const QString &icon);
    //! Makes the item a separator (true) or an entry.
    void setIsSep(bool isSep);
    //! Greys the entry out (true) or enables it.
    void setDisabed(bool disabled);

    //! The id execMenu() returns for the entry.
    QString getId() const;
    //! The entry's text.
    QString getText() const;
    //! The path of the entry's icon; empty for none.
    QString getIcon() const;
    //! The menu file whose menu (named by the id) the entry opens; empty for none.
    QString getSubMenu() const;
    //! Whether the item is a separator.
    bool isSeparator() const;
    //! Whether the entry is greyed out.
    bool isDisabled() const;

private:
    friend class MenuItemExPrivate;
    std::unique_ptr<MenuItemExPrivate> d;
};

#endif

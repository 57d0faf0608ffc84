#ifndef QORVEX1_MENUITEMEX_P_H
#define QORVEX1_MENUITEMEX_P_H

// Private to the library: the values behind MenuItemEx, and the child list the menu
// builds its submenus from.

#include "menuitemex.h"

#include <QList>
#include <QString>

class MenuItemExPrivate
{
public:
    static MenuItemExPrivate *get(MenuItemEx *item) { return item->d.get(); }
    static QList<MenuItemEx *> &children(MenuItemEx *item) { return item->d->childItems; }
    static const QList<MenuItemEx *> &children(const MenuItemEx *item)
    {
        return item->d->childItems;
    }

    QList<MenuItemEx *> childItems; // owned
    QString text;
    QString id;
    bool isSep = false;
    bool disabled = false;
    QString icon;
    QString subMenu;
};

#endif

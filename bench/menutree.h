#ifndef ORVEX_BENCH_MENUTREE_H
#define ORVEX_BENCH_MENUTREE_H

// One description of a popup menu with nested submenus, icons and separators, written out
// as a menu description file, or built as a QMenu by plain calls; and a text form of any
// built QMenu, so that the two can be compared before anything is timed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QMenu;

namespace OrvexBench {

struct MenuNode
{
    QString id;
    QString text;
    QString icon; //!< empty: none
    bool separator = false;
    bool disabled = false;
    std::vector<MenuNode> children; //!< a nested submenu when not empty
};

struct MenuTree
{
    QString name = QStringLiteral("benchMenu"); //!< the tag of the menu element
    std::vector<MenuNode> items;
    int itemCount = 0; //!< entries and separators at every level
    int submenus = 0;
    int separators = 0;
    int icons = 0;
    int maxDepth = 0;
};

/*!
 * A menu of exactly \a items items over every level, the same for the same seed; entries
 * get their icons from \a iconFiles (paths of existing images) at random.
 */
MenuTree generateMenu(int items, const QStringList &iconFiles, quint64 seed = 20240509);

//! The menu as a menu description file: the document element holds one menu element.
QByteArray toMenuXml(const MenuTree &menu);

/*!
 * Fills \a menu with the entries of \a items by plain calls, in the order a menu built
 * from the file gets them: one action per entry (data = id, icon, text, disabled state), a
 * child QMenu for every nested submenu, a separator for every separator item.
 */
void buildMenuByHand(QMenu *menu, const std::vector<MenuNode> &items);

//! The entries of \a menu and its submenus as text, one line per action.
QString describeMenu(const QMenu *menu);

} // namespace OrvexBench

#endif

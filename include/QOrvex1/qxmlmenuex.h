#ifndef QORVEX1_QXMLMENUEX_H
#define QORVEX1_QXMLMENUEX_H

#include "qorvex1_export.h"
#include "qorvexdiagnostic.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDomElement;
class QDomNode;
class MenuItemEx;

namespace Zent {

/*!
 * A popup menu read from a menu description file and styled from it.
 *
 * parserXMLMenu() reads one menu element of a file into the item list and turns its style
 * attributes into the menu's style sheet. The items can then be edited by id, and
 * execMenu() builds the entries from the items, pops the menu up and returns the id of the
 * entry the user chose, at any depth.
 *
 * Ownership:
 * - The menu owns every item in its item list (and each item its children). Items that a
 *   host puts into getItemList() must be made with new; the menu deletes them. Items a host
 *   takes out of that list itself are the host's.
 * - removeItem() destroys the items it takes out. Pointers to them, from getMenuItemById()
 *   or getItemList(), are invalid afterwards.
 * - The entries (actions), nested submenus and the submenus read from other files that
 *   execMenu() makes belong to this menu. The next execMenu() destroys them before it
 *   builds new ones, and so does the destructor.
 *
 * Limits: a file larger than MaxFileSize, whose elements nest deeper than MaxMenuNesting
 * (the document element counted as one), or whose document type declares entities, is
 * refused. A submenu that
 * leads back to a menu being built (the same menu element of the same file), directly or
 * through other files, gets an empty submenu, and so does one that would take the nesting
 * below MaxMenuNesting levels of entries, counted across files. Other menus of the same
 * file can be submenus.
 */
class QORVEX1_EXPORT QXmlMenuEx : public QMenu
{
    Q_OBJECT

public:
    //! Deepest element nesting accepted in a menu description file and, counted across
    //! files, in the entries of a menu and its submenus.
    static constexpr int MaxMenuNesting = 256;
    //! Largest menu description file read, in bytes.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    //! The menu is always made without a parent; \a parent is not used.
    explicit QXmlMenuEx(QWidget *parent = nullptr);
    ~QXmlMenuEx() override;

    /*!
     * Reads the menu element named \a menuName (the first child element of the document
     * element when \a menuName is empty) from the file at \a filePath. The items are
     * appended behind those already read, the object name becomes \a menuName, and the
     * style sheet and both heights are set from the element. Returns false, leaving the
     * menu as it was, when the file cannot be opened, is not well-formed (a line saying
     * where goes to standard output), is refused (see Limits), or does not hold the menu,
     * or when the menu element has no child node.
     */
    bool parserXMLMenu(const QString &filePath, const QString &menuName);

    /*!
     * Builds the entries from the items (replacing those of an earlier call), pops the menu
     * up at \a pos, in global coordinates, and waits until it closes. Returns the id of the
     * chosen entry, in this menu or any submenu, or a null string when none was chosen.
     */
    QString execMenu(QPoint pos);

    /*!
     * Builds the entries from the items, replacing those of an earlier call, as execMenu()
     * does before it pops the menu up. Call it to show the menu with QMenu::popup() instead
     * of waiting in execMenu(), or to look at the entries without showing them.
     */
    void buildEntries();

    /*!
     * Opts in to diagnostics: from now on, reading this menu and building its entries
     * append to \a diagnostics everything skipped, refused or cut off (unreadable and
     * refused files, parse errors with their position, missing menus, submenu files that
     * did not load, cycles). Null turns it off again. The list must outlive the reads.
     */
    void setDiagnostics(QList<QOrvexDiagnostic> *diagnostics);

    //! The item height times the top-level entries plus the separator height times the
    //! top-level separators. Both heights are 0 unless the menu element gave them as whole
    //! numbers.
    int getMenuHeight();
    //! Appends an item width rule to the style sheet; reading a menu replaces it again.
    void setMenuItemWidth(int width);

    //! Takes the first top-level item with each of the \a ids out, and destroys it.
    void removeItem(const QList<QString> &ids);
    void setItemName(const QString &id, const QString &text);
    //! Looks through the whole item tree, parent before children.
    void setItemIcon(const QString &id, const QString &icon);
    //! Looks through the whole item tree, parent before children.
    void setItemDisabled(const QString &id, bool disabled);
    //! Appends a new item under the top-level item \a parentId.
    void addSubMenu(const QString &parentId, const QString &id, const QString &text);
    //! The first top-level item with \a id, or null.
    MenuItemEx *getMenuItemById(const QString &id);
    QList<MenuItemEx *> &getItemList();

protected:
    bool event(QEvent *event) override;

private:
    struct BuildContext;
    struct Source
    {
        QString file;
        int line = 0;
        int column = 0;
        QString subMenu; // the item's submenu path when it was read
    };

    bool _readMenu(const QString &filePath, const QString &menuName, int nestingLimit,
                   QString *menuKey);
    void _configStyleSheet(QDomElement &menuElement);
    bool _generateMenuItems(QDomElement &menuElement);
    void _buildEntries(QMenu *menu, const QList<MenuItemEx *> &items, BuildContext &context);
    QXmlMenuEx *_buildFileSubMenu(const MenuItemEx *item, BuildContext &context);
    void _clearEntries();
    MenuItemEx *_findInTree(const QString &id) const;
    void _report(QOrvexDiagnostic::Kind kind, const Source &where, const QString &message);
    Source _sourceOf(const MenuItemEx *item) const;
    void _recordSources(const QString &file, const QDomNode &firstNode,
                        const QList<MenuItemEx *> &items, int first);

    QList<MenuItemEx *> m_itemList;
    int m_itemHeight = 0;
    int m_separatorHeight = 0;

    QStringList m_readMenus;                    // file and tag of every menu read in
    QList<QPointer<QObject>> m_entries;         // actions and nested menus of execMenu()
    QList<QPointer<QXmlMenuEx>> m_fileSubMenus; // submenus read from other files

    QList<QOrvexDiagnostic> *m_diagnostics = nullptr;
    QHash<const MenuItemEx *, Source> m_itemSources; // where submenu items were read
};

} // namespace Zent

#endif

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

#include <memory>

class QDomElement;
class QDomNode;
class MenuItemEx;

namespace Zent {

class QXmlMenuExPrivate;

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
 * Limits:
 * - A file larger than MaxFileSize, or whose elements nest deeper than MaxMenuNesting (the
 *   document element counted as one), is refused.
 * - Internal entities are expanded; a file is refused when its document type declares more
 *   than MaxEntities of them, when one entity stands for more than MaxEntityLength
 *   characters, when its references nest deeper than MaxEntityNesting or refer back to
 *   themselves, or when all its references together expand to more than
 *   MaxEntityExpansion characters. External and parameter entities, and default values
 *   for attributes, are refused too: they are never read.
 * - A submenu that leads back to a menu being built (the same menu element of the same
 *   file), directly or through other files, gets an empty submenu, and so does one that
 *   would take the nesting below MaxMenuNesting levels of entries, counted across files.
 *   Other menus of the same file can be submenus, even when they were read into this menu
 *   too: what counts is the chain of menus from the entry up to the top.
 * - One build (execMenu() or buildEntries()) makes at most MaxMenuEntries entries, counting
 *   each submenu read from a file by the items it holds. Whatever comes after is left out,
 *   with one diagnostic; the entries made so far stay. Each file is read once per build,
 *   however many entries open its menus.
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
    //! Most entity declarations in a menu file's document type.
    static constexpr int MaxEntities = 256;
    //! Most characters one entity stands for, the entities it refers to expanded.
    static constexpr int MaxEntityLength = 4096;
    //! Most characters all entity references of a menu file expand to together.
    static constexpr qint64 MaxEntityExpansion = 1024 * 1024;
    //! Deepest chain of entity references, the one in the document counted as the first.
    static constexpr int MaxEntityNesting = 8;
    //! Most entries one build makes, over the menu and all its submenus.
    static constexpr int MaxMenuEntries = 10000;

    //! A menu with a \a parent is destroyed with it. It then takes the parent's style sheet
    //! as well, under its own: what its own sheet sets wins.
    explicit QXmlMenuEx(QWidget *parent = nullptr);
    //! Destroys the menu with its items, entries and submenus.
    ~QXmlMenuEx() override;

    /*!
     * Reads the menu element named \a menuName (the first child element of the document
     * element when \a menuName is empty) from the file at \a filePath. The items are
     * appended behind those already read, the object name becomes \a menuName, and the
     * style sheet and both heights are set from the element. Returns false, leaving the
     * menu as it was, when the file cannot be opened, is not well-formed (a line saying
     * where goes to standard output), is refused (see Limits), or does not hold the menu,
     * or when the menu element has no child node.
     *
     * Item texts are translated as they are read, through QCoreApplication::translate, in
     * the context translatableTexts() names; without an installed translator they stay as
     * written.
     */
    bool parserXMLMenu(const QString &filePath, const QString &menuName);

    /*!
     * Appends to \a texts the text of every item of every menu in the file at \a filePath,
     * as parserXMLMenu() passes it to QCoreApplication::translate: in the context the
     * document element names with "tr.context" (by default the file's name without its
     * suffix), with the item's "tr.comment.text" as the disambiguation. Separators, texts
     * without a letter and items marked tr.notr.text="true" are left out. For tools that
     * write Qt Linguist files. Returns false when the file cannot be read or is refused.
     */
    static bool translatableTexts(const QString &filePath, QList<QOrvexTranslatableText> *texts);

    /*!
     * Builds the entries from the items (replacing those of an earlier call), pops the menu
     * up at \a pos, in global coordinates, and waits until it closes. Returns the id of the
     * chosen entry, in this menu or any submenu, or a null string when none was chosen.
     *
     * While it waits, a second call (from a slot of an entry, a timer, ...) returns a null
     * string at once and leaves the open menu as it is; the first call returns as usual.
     * The menu may be destroyed while it waits; execMenu() then returns a null string.
     */
    QString execMenu(QPoint pos);

    /*!
     * Builds the entries from the items, replacing those of an earlier call, as execMenu()
     * does before it pops the menu up. Call it to show the menu with QMenu::popup() instead
     * of waiting in execMenu(), or to look at the entries without showing them. Does
     * nothing while execMenu() waits: the open menu keeps its entries.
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
    //! Sets the text of the first top-level item with \a id.
    void setItemName(const QString &id, const QString &text);
    //! Looks through the whole item tree, parent before children.
    void setItemIcon(const QString &id, const QString &icon);
    //! Looks through the whole item tree, parent before children.
    void setItemDisabled(const QString &id, bool disabled);
    //! Appends a new item under the top-level item \a parentId.
    void addSubMenu(const QString &parentId, const QString &id, const QString &text);
    //! The first top-level item with \a id, or null.
    MenuItemEx *getMenuItemById(const QString &id);
    //! The top-level items, which the menu owns; a host may edit the list in place.
    QList<MenuItemEx *> &getItemList();

protected:
    //! Takes the platform's drop shadow off the first native popup window.
    bool event(QEvent *event) override;

private:
    friend class QXmlMenuExPrivate;
    std::unique_ptr<QXmlMenuExPrivate> const d;
};

} // namespace Zent

#endif

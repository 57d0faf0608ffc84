#ifndef QORVEX1_QXMLMENUEX_P_H
#define QORVEX1_QXMLMENUEX_P_H

// Private to the library: the state behind Zent::QXmlMenuEx and the steps of reading a
// menu file and building its entries.

#include "qxmlmenuex.h"

#include "entityguard.h"
#include "reading/xmlnesting.h"

#include <QDomDocument>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDomElement;
class QDomNode;

namespace Zent {

class QXmlMenuExPrivate
{
public:
    struct Source
    {
        QString file;
        int line = 0;
        int column = 0;
        QString subMenu; // the item's submenu path when it was read
    };

    // What reading one menu file gave, step by step as far as it went. A build keeps one per
    // file, so that a file that many entries open is read, checked and parsed once.
    struct LoadedFile
    {
        bool loaded = false; // content holds the decoded text, or failure says why not
        QString content;
        QString failure;
        bool entitiesChecked = false;
        EntityCheck entities;
        QHash<int, XmlNesting> nesting; // by the limit it was measured against
        bool parsed = false;
        QDomDocument document; // null when parsing failed
        QString parseMessage;
        int parseLine = 0;
        int parseColumn = 0;
    };

    struct BuildContext
    {
        QStringList openMenus; // file and tag of the menus whose entries are being built
        int depth = 0;         // levels of entries above the list being built, across files
        int entriesLeft = QXmlMenuEx::MaxMenuEntries;
        bool prepaid = false; // the entries come from a file menu whose items were counted
        bool budgetReported = false;
        QHash<QString, LoadedFile> files; // by fileKey()
        // Menus repeat a few icons many times; QIcon reads its file anew for every copy made
        // from a path, but not for a copy of a QIcon.
        QHash<QString, QIcon> icons;
    };

    enum class ReadResult { Read, Failed, OverBudget };

    explicit QXmlMenuExPrivate(QXmlMenuEx *menu) : q(menu) {}

    ReadResult readMenu(const QString &filePath, const QString &menuName, int nestingLimit,
                        LoadedFile &file, int *entriesLeft, QString *key);
    bool loadDocument(const QString &filePath, int nestingLimit, LoadedFile &file);
    bool takeEntry(const MenuItemEx *item, BuildContext &context);
    void reportBudget(const MenuItemEx *item, BuildContext &context);
    void configStyleSheet(QDomElement &menuElement);
    void generateMenuItems(QDomElement &menuElement);
    void buildEntries(QMenu *menu, const QList<MenuItemEx *> &items, BuildContext &context);
    QXmlMenuEx *buildFileSubMenu(const MenuItemEx *item, BuildContext &context);
    void clearEntries();
    MenuItemEx *findInTree(const QString &id) const;
    void report(QOrvexDiagnostic::Kind kind, const Source &where, const QString &message);
    Source sourceOf(const MenuItemEx *item) const;
    void recordSources(const QString &file, const QDomNode &firstNode,
                       const QList<MenuItemEx *> &items, int first);
    //! Translates the texts of the items read from the nodes from \a firstNode on.
    static void translateItems(const QByteArray &context, const QDomNode &firstNode,
                               const QList<MenuItemEx *> &items, int first);

    QXmlMenuEx *const q;
    QList<MenuItemEx *> itemList;
    int itemHeight = 0;
    int separatorHeight = 0;

    QHash<const MenuItemEx *, QString> itemMenus; // top-level item: file and tag it came from
    bool executing = false;                       // execMenu() waits in the popup
    QList<QPointer<QObject>> entries;             // actions and nested menus of execMenu()
    QList<QPointer<QXmlMenuEx>> fileSubMenus;     // submenus read from other files

    QList<QOrvexDiagnostic> *diagnostics = nullptr;
    QHash<const MenuItemEx *, Source> itemSources; // where submenu items were read
};

} // namespace Zent

#endif

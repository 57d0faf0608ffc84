/*
 * Reads menus from XML, keeps them as a tree of MenuItemEx, and turns that tree into QMenu actions
 * each time the menu is shown. parserXMLMenu() goes through loadDocument(), which bounds size,
 * entities and nesting before QDom parses, and readMenu(), which styles the menu and adds and
 * translates its items. execMenu() rebuilds the entries from the items and returns the id of the
 * chosen one. An item naming a file gets its own QXmlMenuEx while the entries are built. One
 * BuildContext passes through that recursion and carries the entry budget, depth, loaded files,
 * icons and chain of open menus.
 */
#include "qxmlmenuex.h"
#include "qxmlmenuex_p.h"

#include "entityguard.h"
#include "menuitemex.h"
#include "menuitemex_p.h"
#include "platform/menushadow.h"
#include "reading/boundedread.h"
#include "reading/diagnosticsink.h"
#include "reading/pathkeys.h"
#include "reading/translatable.h"
#include "reading/xmlnesting.h"

#include <QAction>
#include <QCoreApplication>
#include <QDomDocument>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// The menu's style sheet, with %1..%18 standing for the menu element's style attributes.
const QString s_styleTemplate = QStringLiteral(
    "    QMenu{    width:%1;    color:%2;    font:%3;    background-color:%4;    border: %5px "
    "solid;    border-color: %6;    }    QMenu::item{    width: %7;    height: %8;    "
    "margin-right: %9;    padding-left: %10;    padding-right: -%11;    }\tQMenu::icon{\t"
    "padding-left: %12;\t}    QMenu::item:selected {    background-color: %13;    color: %14;"
    "    }    QMenu::item:disabled {    color: %15;    }    QMenu::separator{    height: %16;"
    "    background: %17;    }    QMenu::right-arrow {    position:right;    image: %18;    }");

// Pairs an attribute of the menu element with the value used when the element lacks it.
struct StyleAttribute
{
    const char *name;
    // Stands in only for an absent attribute; one written as empty text puts empty text into the
    // sheet.
    const char *defaultValue;
};

// In placeholder order: entry n fills %n+1.
const StyleAttribute s_styleAttributes[] = {
    {"menu-width", "94"},
    {"text-color", "#333333"},
    {"font", "12px \"Microsoft Yahei\""},
    {"background-color", "#EEEEEE"},
    {"border-width", "0"},
    {"border-color", "#AAAAAA"},
    {"item-width", "94"},
    {"item-height", "26"},
    {"margin-right", "2"},
    {"padding-left", "20"},
    {"padding-right", "20"},
    {"icon-padding-left", "0"},
    {"hover-background-color", "#DDDDDD"},
    {"hover-text-color", "#333333"},
    {"disabled-text-color", "#AAAAAA"},
    {"separator-height", "2"},
    {"separator-color", "#000000"},
    {"arrow-image", "url(:/common/menu_icon_arrow.png)"},
};

// Replaces %1..%N in one pass. QString::arg() would take "%10" for "%1" and a 0 once it runs
// out of single digits, and would rescan the values it put in; here each placeholder is
// read with as many digits as still name a value, and inserted text is never looked at.
QString fillPlaceholders(const QString &text, const QStringList &values)
{
    QString result;
    result.reserve(text.size() + 256);
    const int count = text.size();
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(i);
        // A "%" at the end of the text or before a non-digit is ordinary text and is copied.
        if (c != QLatin1Char('%') || i + 1 >= count || !text.at(i + 1).isDigit()) {
            result.append(c);
            continue;
        }
        int number = 0;
        int end = i + 1;
        for (int j = i + 1; j < count && text.at(j).isDigit(); ++j) {
            const int candidate = number * 10 + text.at(j).digitValue();
            // Stops before a digit that would name no value. With 18 values "%18" reads 1, then
            // 18, while "%94" stays at 9, because 94 is too large, and the "4" is copied as text.
            if (candidate > values.size())
                break;
            number = candidate;
            end = j + 1;
        }
        // "%0" names no value, so the "%" is kept and the digits are copied by the next rounds.
        if (number < 1) {
            result.append(c);
            continue;
        }
        result.append(values.at(number - 1));
        // The loop's own ++i then lands on the first character after the placeholder.
        i = end - 1;
    }
    return result;
}

QString menuKey(const QString &path, const QString &tag)
{
    // An XML name holds no line break, so the last one in the key always separates file from tag.
    // Two menus of one file get different keys, and one may open the other without counting as a
    // cycle.
    return fileKey(path) + QLatin1Char('\n') + tag;
}

// Always UTF-8, whatever the XML declaration names; a byte-order mark of UTF-16 or UTF-32
// still counts, as QTextStream detects it.
QString decodeMenuText(const QByteArray &bytes)
{
    QTextStream stream(bytes);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    // Without this, Qt 5 would decode with the codec of the system locale.
    stream.setCodec("UTF-8");
#endif
    return stream.readAll();
}

// The nodes below \a parent, counted without recursion, up to one more than \a limit.
int countNodesBelow(const QDomNode &parent, int limit)
{
    int count = 0;
    QDomNode node = parent.firstChild();
    while (!node.isNull()) {
        // With a limit of 5 the walk ends at the sixth node and returns 6, so a huge menu costs no
        // more than a small one and the caller still sees that it is over.
        if (++count > limit)
            return count;
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Climbs until an ancestor has a next sibling. For a parent holding A (with child A1) and
        // B, the count goes A 1, A1 2, up to A, B 3, and then the climb reaches the parent and
        // ends.
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node == parent)
                return count;
        }
        node = node.nextSibling();
    }
    return count;
}

// Set once per process, by the first menu that gets a native window.
bool s_dropShadowRemoved = false;

// As a UI file's: the root's "tr.context", else the file's name without its suffix.
QByteArray menuContext(const QString &filePath, const QDomElement &root)
{
    return OrvexTranslatable::context(root.attribute(QStringLiteral("tr.context")), filePath)
        .toUtf8();
}

// An item's text goes through the translators unless it has no letter, is a separator's,
// or the item says "tr.notr.text".
bool isTranslated(const QDomElement &element)
{
    if (element.attribute(QStringLiteral("sep")) == QLatin1String("true"))
        return false;
    // Any value but empty, "false" and "0" switches translation off, so "no" does as well.
    const QString notr = element.attribute(QStringLiteral("tr.notr.text"));
    if (!notr.isEmpty() && notr != QLatin1String("false") && notr != QLatin1String("0"))
        return false;
    return OrvexTranslatable::hasLetter(element.attribute(QStringLiteral("text")));
}

QByteArray disambiguationOf(const QDomElement &element)
{
    const QString comment = element.attribute(QStringLiteral("tr.comment.text"));
    return comment.isEmpty() ? QByteArray() : comment.toUtf8();
}

} // namespace

namespace Zent {

// Defined here so that the library exports the limits to hosts that use them by reference.
constexpr int QXmlMenuEx::MaxMenuNesting;
constexpr qint64 QXmlMenuEx::MaxFileSize;

QXmlMenuEx::QXmlMenuEx(QWidget *parent) : QMenu(parent), d(new QXmlMenuExPrivate(this)) {}

QXmlMenuEx::~QXmlMenuEx()
{
    // Items and file submenus have no QObject parent, so they are deleted here. The actions and
    // inline submenus are children of their menus and go with them. A file submenu that is already
    // gone reads as null, and deleting null does nothing.
    qDeleteAll(d->itemList);
    for (const QPointer<QXmlMenuEx> &subMenu : qAsConst(d->fileSubMenus))
        delete subMenu.data();
}

bool QXmlMenuEx::parserXMLMenu(const QString &filePath, const QString &menuName)
{
    // The null budget means that reading is not limited by entry count; the limit applies when the
    // entries are built. Items are added to those already present, so several menus can be read
    // into one.
    QXmlMenuExPrivate::LoadedFile file;
    QString key;
    return d->readMenu(filePath, menuName, MaxMenuNesting, file, nullptr, &key) ==
           QXmlMenuExPrivate::ReadResult::Read;
}

// Runs each stage at most once per LoadedFile and keeps its outcome there, so a file opened by
// many entries is read, checked and parsed once. Failures are reported again on each call, since
// each comes from another entry.
bool QXmlMenuExPrivate::loadDocument(const QString &filePath, int nestingLimit, LoadedFile &file)
{
    using Kind = QOrvexDiagnostic::Kind;
    const Source whole{filePath, 0, 0, QString()};
    // Neither loaded nor failed means not tried yet; a failure text keeps a second call from going
    // back to the disk.
    if (!file.loaded && file.failure.isEmpty()) {
        const FileRead read =
            readBoundedFile(filePath, QXmlMenuEx::MaxFileSize, nullptr, MissingFile::OpenError);
        file.loaded = read.ok();
        if (file.loaded)
            file.content = decodeMenuText(read.content);
        else
            file.failure = read.reason;
    }
    if (!file.loaded) {
        report(Kind::FileUnreadable, whole, file.failure);
        return false;
    }

    // Has to come before setContent(), which expands the entities into memory.
    if (!file.entitiesChecked) {
        const EntityLimits limits{QXmlMenuEx::MaxEntities, QXmlMenuEx::MaxEntityLength,
                                  QXmlMenuEx::MaxEntityExpansion, QXmlMenuEx::MaxEntityNesting};
        file.entities = checkEntities(file.content, limits);
        file.entitiesChecked = true;
    }
    if (file.entities.refused) {
        report(Kind::UnsafeContent,
               Source{filePath, file.entities.line, file.entities.column, QString()},
               file.entities.reason + QStringLiteral("; the file is refused"));
        return false;
    }

    // QDom recurses once per element level and runs out of stack on deep enough files.
    // Elements that entities stand for count where they could be used.
    const int limit = nestingLimit - file.entities.markupDepth;
    // The result depends on the limit, as measuring stops at the first tag beyond it, so one is
    // kept per limit. With 10 levels allowed and entities that can add 3, the text itself may nest
    // 7 deep.
    auto nesting = file.nesting.find(limit);
    if (nesting == file.nesting.end())
        nesting = file.nesting.insert(limit, measureXmlNesting(file.content, limit));
    if (nesting->exceeded) {
        report(Kind::NestingTooDeep, Source{filePath, nesting->line, nesting->column, QString()},
               QStringLiteral("elements nest deeper than %1 levels (counting the menus that open "
                              "this one); the file is refused")
                   .arg(nestingLimit));
        return false;
    }

    // Set before parsing, so that a failed parse is not repeated; its message and position stay in
    // the file for later reports.
    if (!file.parsed) {
        file.parsed = true;
        if (!file.document.setContent(file.content, true, &file.parseMessage, &file.parseLine,
                                      &file.parseColumn))
            file.document = QDomDocument();
    }
    if (file.document.isNull()) {
        std::printf("parse file failed at line %d column %d, error: %s !\n", file.parseLine,
                    file.parseColumn, file.parseMessage.toUtf8().constData());
        // Flushed so that the line appears at once even when stdout is a buffered pipe or file.
        std::fflush(stdout);
        report(Kind::NotWellFormed, Source{filePath, file.parseLine, file.parseColumn, QString()},
               QStringLiteral("not well-formed XML: %1").arg(file.parseMessage));
        return false;
    }
    return true;
}

// Makes every check that can fail before touching the menu, so Failed and OverBudget leave its
// name, style sheet, items and budget as they were. Keep new checks above setObjectName().
QXmlMenuExPrivate::ReadResult QXmlMenuExPrivate::readMenu(const QString &filePath,
                                                          const QString &menuName, int nestingLimit,
                                                          LoadedFile &file, int *entriesLeft,
                                                          QString *key)
{
    using Kind = QOrvexDiagnostic::Kind;
    if (!loadDocument(filePath, nestingLimit, file))
        return ReadResult::Failed;

    const QDomElement root = file.document.documentElement();
    // Only direct children of the root are menus. For an empty name QDom returns the first child
    // element whatever its tag, which is why the key below is made from the element's tag and not
    // from menuName.
    QDomElement menuElement = root.firstChildElement(menuName);
    if (menuElement.isNull()) {
        report(Kind::MissingMenu,
               Source{filePath, root.lineNumber(), root.columnNumber(), QString()},
               QStringLiteral("%1 holds no menu \"%2\"").arg(root.tagName(), menuName));
        return ReadResult::Failed;
    }
    if (!menuElement.hasChildNodes()) {
        report(Kind::MissingMenu,
               Source{filePath, menuElement.lineNumber(), menuElement.columnNumber(), QString()},
               QStringLiteral("menu \"%1\" holds no items").arg(menuElement.tagName()));
        return ReadResult::Failed;
    }
    if (entriesLeft) {
        // Every item of a submenu file becomes an entry or could: count them before making any.
        const int items = countNodesBelow(menuElement, *entriesLeft);
        // With 12 entries left, a menu of 15 nodes is refused whole and the 12 remain; one of 10
        // nodes is paid for at once and leaves 2.
        if (items > *entriesLeft)
            return ReadResult::OverBudget;
        *entriesLeft -= items;
    }

    q->setObjectName(menuName);
    configStyleSheet(menuElement);
    // Items of earlier reads stay in front, so the steps below start at this index and don't
    // translate or relabel them.
    const int first = itemList.size();
    generateMenuItems(menuElement);
    translateItems(menuContext(filePath, root), menuElement.firstChild(), itemList, first);
    if (diagnosticsWanted(diagnostics))
        recordSources(filePath, menuElement.firstChild(), itemList, first);
    *key = menuKey(filePath, menuElement.tagName());
    // Remembers which menu each top-level item came from; buildEntries() starts its cycle check
    // with it.
    for (int i = first; i < itemList.size(); ++i)
        itemMenus.insert(itemList.at(i), *key);
    return ReadResult::Read;
}

void QXmlMenuExPrivate::translateItems(const QByteArray &context, const QDomNode &firstNode,
                                       const QList<MenuItemEx *> &items, int first)
{
    // Pairs items with nodes by position, which holds because generateMenuItems() and MenuItemEx
    // make one item per child node. This must run before anything adds, removes or reorders items.
    // Item trees are cut at a maximum depth, so the walk stops when either side runs out.
    QDomNode node = firstNode;
    for (int i = first; i < items.size() && !node.isNull(); ++i, node = node.nextSibling()) {
        MenuItemEx *item = items.at(i);
        const QDomElement element = node.toElement();
        if (isTranslated(element)) {
            const QByteArray disambiguation = disambiguationOf(element);
            // The item's text is the lookup key; translate() gives it back unchanged when no
            // translator knows it.
            item->setText(QCoreApplication::translate(
                context.constData(), item->getText().toUtf8().constData(),
                disambiguation.isEmpty() ? nullptr : disambiguation.constData()));
        }
        translateItems(context, node.firstChild(), MenuItemExPrivate::children(item), 0);
    }
}

bool QXmlMenuEx::translatableTexts(const QString &filePath, QList<QOrvexTranslatableText> *texts)
{
    // A throwaway menu, used only for its loadDocument(), so a file passes the same checks here as
    // when it is shown. As it is a widget, a QApplication must exist. With a null list the call
    // just tells whether the file loads.
    QXmlMenuEx reader;
    QXmlMenuExPrivate::LoadedFile file;
    if (!reader.d->loadDocument(filePath, MaxMenuNesting, file))
        return false;
    const QDomElement root = file.document.documentElement();
    const QString context = QString::fromUtf8(menuContext(filePath, root));
    // Every item of every menu, in file order, without recursion.
    QVector<QDomElement> open;
    // Pushed from last to first, so that takeLast() yields the first menu, and its items, pushed
    // on top, all come before the second menu.
    for (QDomElement menu = root.lastChildElement(); !menu.isNull();
         menu = menu.previousSiblingElement())
        open.append(menu);
    // The first level are the menus, whose attributes are styles.
    QVector<bool> isMenu(open.size(), true);
    // The two vectors form one stack: whatever is pushed to or taken from one must be pushed to or
    // taken from the other.
    while (!open.isEmpty()) {
        const QDomElement element = open.takeLast();
        const bool inMenu = isMenu.takeLast();
        if (!inMenu && isTranslated(element) && texts) {
            QOrvexTranslatableText text;
            text.setContext(context);
            text.setSource(element.attribute(QStringLiteral("text")));
            text.setDisambiguation(QString::fromUtf8(disambiguationOf(element)));
            text.setFile(filePath);
            text.setLine(element.lineNumber());
            texts->append(text);
        }
        for (QDomElement child = element.lastChildElement(); !child.isNull();
             child = child.previousSiblingElement()) {
            open.append(child);
            isMenu.append(false);
        }
    }
    return true;
}

// Items are made from the nodes one for one, children from child nodes: walk both at once.
void QXmlMenuExPrivate::recordSources(const QString &file, const QDomNode &firstNode,
                                      const QList<MenuItemEx *> &items, int first)
{
    QDomNode node = firstNode;
    for (int i = first; i < items.size() && !node.isNull(); ++i, node = node.nextSibling()) {
        const MenuItemEx *item = items.at(i);
        // Only items that open a file are recorded. The path is stored with the position so that
        // sourceOf() can tell when the item has changed since.
        if (!item->getSubMenu().isEmpty())
            itemSources.insert(
                item, Source{file, node.lineNumber(), node.columnNumber(), item->getSubMenu()});
        recordSources(file, node.firstChild(), MenuItemExPrivate::children(item), 0);
    }
}

void QXmlMenuExPrivate::report(QOrvexDiagnostic::Kind kind, const Source &where,
                               const QString &message)
{
    if (!diagnosticsWanted(diagnostics))
        return;
    reportDiagnostic(diagnostics,
                     QOrvexDiagnostic(kind, where.file, where.line, where.column, message));
}

void QXmlMenuEx::setDiagnostics(QList<QOrvexDiagnostic> *diagnostics)
{
    // The list stays the caller's and must outlive its use here; submenus opened from files get
    // the same pointer. Positions are recorded while reading, so a list set afterwards can receive
    // reports without them.
    d->diagnostics = diagnostics;
}

void QXmlMenuExPrivate::configStyleSheet(QDomElement &menuElement)
{
    // These two heights serve getMenuHeight() alone. Text that is not a plain integer, such as
    // "26px", leaves the old height, and an absent attribute sets 0.
    bool ok = false;
    const int item =
        menuElement.attribute(QStringLiteral("item-height"), QStringLiteral("0")).toInt(&ok, 10);
    if (ok)
        itemHeight = item;
    const int separator =
        menuElement.attribute(QStringLiteral("separator-height"), QStringLiteral("0"))
            .toInt(&ok, 10);
    if (ok)
        separatorHeight = separator;

    QStringList values;
    for (const StyleAttribute &attribute : s_styleAttributes)
        values.append(menuElement.attribute(QLatin1String(attribute.name),
                                            QString::fromUtf8(attribute.defaultValue)));
    // Replaces the whole sheet, so the menu read last decides the style, and a width set earlier
    // through setMenuItemWidth() is lost.
    q->setStyleSheet(fillPlaceholders(s_styleTemplate, values));
}

void QXmlMenuExPrivate::generateMenuItems(QDomElement &menuElement)
{
    // Makes an item for every child node, not just for elements; translateItems() and
    // recordSources() rely on that match.
    for (QDomNode node = menuElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QDomElement itemElement = node.toElement();
        auto *item = new MenuItemEx;
        item->setData(itemElement);
        itemList.append(item);
    }
}

void QXmlMenuEx::buildEntries()
{
    // The open popup and its submenus are made of the entries: they must stay.
    if (d->executing)
        return;
    // Entries are made anew from the items, so changes to the items since the last build show up.
    // The new context also starts with no cached files, which are therefore read again.
    d->clearEntries();
    QXmlMenuExPrivate::BuildContext context;
    d->buildEntries(this, d->itemList, context);
}

QString QXmlMenuEx::execMenu(QPoint pos)
{
    // A second call while the menu is open returns an empty id without disturbing it.
    if (d->executing)
        return QString();
    buildEntries();

    d->executing = true;
    // exec() runs an event loop in which the menu itself may be deleted; after that, d must not be
    // touched, not even to reset the flag.
    const QPointer<QXmlMenuEx> alive(this);
    const QAction *chosen = exec(pos);
    if (!alive)
        return QString();
    d->executing = false;
    // The id is empty when the menu was dismissed, and also when the chosen item has no id.
    return chosen ? chosen->data().toString() : QString();
}

bool QXmlMenuExPrivate::takeEntry(const MenuItemEx *item, BuildContext &context)
{
    // Inside a file's submenu readMenu() has already charged for all its nodes, so charging here
    // would count them twice.
    if (context.prepaid)
        return true;
    if (context.entriesLeft > 0) {
        --context.entriesLeft;
        return true;
    }
    reportBudget(item, context);
    return false;
}

void QXmlMenuExPrivate::reportBudget(const MenuItemEx *item, BuildContext &context)
{
    // A refused file may leave some budget, say 3 when it needed 5. Dropping it to 0 makes the
    // build stop at the next unpaid item instead of going on with smaller ones after the reported
    // place.
    context.entriesLeft = 0;
    if (context.budgetReported)
        return;
    context.budgetReported = true;
    report(QOrvexDiagnostic::TooManyEntries, sourceOf(item),
           QStringLiteral("a menu makes at most %1 entries with its submenus; left out from "
                          "\"%2\" on")
               .arg(QXmlMenuEx::MaxMenuEntries)
               .arg(item->getId()));
}

void QXmlMenuExPrivate::buildEntries(QMenu *menu, const QList<MenuItemEx *> &items,
                                     BuildContext &context)
{
    for (const MenuItemEx *item : items) {
        // The host may have put anything into the item list.
        if (!item)
            continue;
        // Ends this level; the levels above stop at their next item, since the budget stays at 0.
        if (!takeEntry(item, context))
            return;
        if (context.depth == 0) {
            // A top-level item starts the chain with the menu it was read from, if any.
            context.openMenus.clear();
            const auto origin = itemMenus.constFind(item);
            if (origin != itemMenus.constEnd())
                context.openMenus.append(*origin);
        }
        // A separator ends here, so an icon, text or submenu given to it has no effect.
        if (item->isSeparator()) {
            entries.append(menu->addSeparator());
            continue;
        }
        auto *action = new QAction(menu);
        entries.append(action);
        action->setData(item->getId());
        if (!item->getIcon().isEmpty()) {
            // Items that share an icon path share one QIcon for the length of the build.
            auto icon = context.icons.find(item->getIcon());
            if (icon == context.icons.end())
                icon = context.icons.insert(item->getIcon(), QIcon(item->getIcon()));
            action->setIcon(*icon);
        }
        action->setText(item->getText());
        if (item->isDisabled())
            action->setEnabled(false);

        // A submenu file takes precedence; inline children of the same item are then not shown.
        if (!item->getSubMenu().isEmpty()) {
            action->setMenu(buildFileSubMenu(item, context));
        } else if (!MenuItemExPrivate::children(item).isEmpty()) {
            auto *subMenu = new QMenu(menu);
            entries.append(subMenu);
            // Depth counts from 0, so if the maximum were 3, items at depth 0 and 1 would get
            // their children built, and one at depth 2 would be reported and open an empty
            // submenu.
            if (context.depth + 1 < QXmlMenuEx::MaxMenuNesting) {
                ++context.depth;
                buildEntries(subMenu, MenuItemExPrivate::children(item), context);
                --context.depth;
            } else {
                report(QOrvexDiagnostic::IncludeTooDeep, sourceOf(item),
                       QStringLiteral("submenus nest deeper than %1 levels; cut off at \"%2\"")
                           .arg(QXmlMenuEx::MaxMenuNesting)
                           .arg(item->getId()));
            }
            action->setMenu(subMenu);
        }
        menu->addAction(action);
    }
}

// Builds the submenu an item reads from a file, where the item's id is the name of the menu to
// look for. The result is never null: on a spent budget, a failed read or a cycle it is an empty
// menu, so the entry still opens something. It has no parent and belongs to fileSubMenus.
QXmlMenuEx *QXmlMenuExPrivate::buildFileSubMenu(const MenuItemEx *item, BuildContext &context)
{
    auto *subMenu = new QXmlMenuEx;
    fileSubMenus.append(subMenu);
    subMenu->d->diagnostics = diagnostics;
    // Checked first, so that no file is read once the budget is spent.
    if (context.entriesLeft <= 0) {
        reportBudget(item, context);
        return subMenu;
    }

    // The file's own elements count from the level of the entry that opens it.
    const int nestingLeft = QXmlMenuEx::MaxMenuNesting - context.depth;
    // The reference is used only up to readMenu(). The nested build below can add files to the
    // same container, so don't use it after that. An entry at depth 3 with a maximum of 10 leaves
    // its file 7 levels.
    LoadedFile &file = context.files[fileKey(item->getSubMenu())];
    QString key;
    const ReadResult read = subMenu->d->readMenu(item->getSubMenu(), item->getId(), nestingLeft,
                                                 file, &context.entriesLeft, &key);
    if (read == ReadResult::OverBudget) {
        reportBudget(item, context);
        return subMenu;
    }
    if (read == ReadResult::Failed) {
        report(QOrvexDiagnostic::NestedFileFailed, sourceOf(item),
               QStringLiteral(
                   "submenu \"%1\" of \"%2\" did not load; the entry opens an empty submenu")
                   .arg(item->getSubMenu(), item->getId()));
        return subMenu;
    }
    // If menu m of file A opens n of B, and n opens m of A again, the chain holds A/m and B/n, and
    // the key A/m is found. The check comes after reading because the key needs the tag actually
    // found.
    if (context.openMenus.contains(key)) {
        // The file leads back to a menu being built: cut the cycle here.
        report(QOrvexDiagnostic::IncludeCycle, sourceOf(item),
               QStringLiteral("submenu \"%1\" of \"%2\" leads back to a menu being built; cut off "
                              "with an empty submenu")
                   .arg(item->getSubMenu(), item->getId()));
        // The items were read before the cycle showed, so they are dropped. itemMenus is keyed by
        // their pointers and must not keep them.
        qDeleteAll(subMenu->d->itemList);
        subMenu->d->itemList.clear();
        subMenu->d->itemMenus.clear();
        return subMenu;
    }

    // The key and the depth hold only while this submenu is built; without undoing them, a sibling
    // that opens the same menu would be taken for a cycle.
    context.openMenus.append(key);
    ++context.depth;
    // Saved and not simply reset to false, because this submenu may itself stand inside a prepaid
    // one.
    const bool prepaid = context.prepaid;
    context.prepaid = true;
    subMenu->d->buildEntries(subMenu, subMenu->d->itemList, context);
    context.prepaid = prepaid;
    --context.depth;
    context.openMenus.removeLast();
    return subMenu;
}

QXmlMenuExPrivate::Source QXmlMenuExPrivate::sourceOf(const MenuItemEx *item) const
{
    // An item edited or added since it was read has no place in a file.
    const auto found = itemSources.constFind(item);
    if (found == itemSources.constEnd() || found->subMenu != item->getSubMenu())
        return Source{q->objectName(), 0, 0, QString()};
    return *found;
}

void QXmlMenuExPrivate::clearEntries()
{
    // Deleting a nested menu takes its own entries with it; their pointers go null.
    for (const QPointer<QObject> &entry : qAsConst(entries))
        delete entry.data();
    entries.clear();
    // These have no parent and so did not go with the entries above; each takes its own nested
    // file submenus along in its destructor.
    for (const QPointer<QXmlMenuEx> &subMenu : qAsConst(fileSubMenus))
        delete subMenu.data();
    fileSubMenus.clear();
}

int QXmlMenuEx::getMenuHeight()
{
    // Adds up the top-level items only, without borders or margins: two items of 26 and a
    // separator of 2 give 54.
    int height = 0;
    for (const MenuItemEx *item : qAsConst(d->itemList)) {
        if (item)
            height += item->isSeparator() ? d->separatorHeight : d->itemHeight;
    }
    return height;
}

void QXmlMenuEx::setMenuItemWidth(int width)
{
    // Appended, because a later rule of equal weight wins in a style sheet; the width is
    // overridden and the other item properties stay.
    setStyleSheet(styleSheet() + QStringLiteral("QMenu::item{width: %1;}").arg(width));
}

void QXmlMenuEx::removeItem(const QList<QString> &ids)
{
    // Each id removes the first top-level item that has it, so a duplicate stays unless its id is
    // listed twice. Items inside submenus are not searched.
    for (const QString &id : ids) {
        for (int i = 0; i < d->itemList.size(); ++i) {
            if (d->itemList.at(i) && d->itemList.at(i)->getId() == id) {
                // Has to come before the delete: a leftover key could match a new item allocated
                // at the same address.
                d->itemMenus.remove(d->itemList.at(i));
                delete d->itemList.takeAt(i);
                break;
            }
        }
    }
}

void QXmlMenuEx::setItemName(const QString &id, const QString &text)
{
    // Reaches top-level items only, whereas setItemIcon() and setItemDisabled() also find items
    // further down. An unknown id is ignored.
    if (MenuItemEx *item = getMenuItemById(id))
        item->setText(text);
}

void QXmlMenuEx::setItemIcon(const QString &id, const QString &icon)
{
    if (MenuItemEx *item = d->findInTree(id))
        item->setIcon(icon);
}

void QXmlMenuEx::setItemDisabled(const QString &id, bool disabled)
{
    if (MenuItemEx *item = d->findInTree(id))
        item->setDisabed(disabled);
}

void QXmlMenuEx::addSubMenu(const QString &parentId, const QString &id, const QString &text)
{
    // The parent must be a top-level item, otherwise nothing is added. The parent owns the new
    // item, which shows at the next build unless the parent opens a file.
    MenuItemEx *parentItem = getMenuItemById(parentId);
    if (!parentItem)
        return;
    auto *item = new MenuItemEx;
    item->setId(id);
    item->setText(text);
    MenuItemExPrivate::children(parentItem).append(item);
}

MenuItemEx *QXmlMenuEx::getMenuItemById(const QString &id)
{
    // Returns the first match; the item stays owned by the menu and is valid until it is removed.
    for (MenuItemEx *item : qAsConst(d->itemList)) {
        if (item && item->getId() == id)
            return item;
    }
    return nullptr;
}

QList<MenuItemEx *> &QXmlMenuEx::getItemList()
{
    // This is the live list, not a copy. The menu deletes what it holds, so items added must come
    // from new and must not be deleted elsewhere.
    return d->itemList;
}

MenuItemEx *QXmlMenuExPrivate::findInTree(const QString &id) const
{
    // Pre-order without recursion: a stack of items still to visit, next one on top.
    QList<MenuItemEx *> pending;
    // Pushed in reverse, so the first item is taken first; children go on top in the same way and
    // are visited before the item's next sibling.
    for (auto it = itemList.crbegin(); it != itemList.crend(); ++it)
        pending.append(*it);
    while (!pending.isEmpty()) {
        MenuItemEx *item = pending.takeLast();
        if (!item)
            continue;
        if (item->getId() == id)
            return item;
        const QList<MenuItemEx *> &children = MenuItemExPrivate::children(item);
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.append(*it);
    }
    return nullptr;
}

bool QXmlMenuEx::event(QEvent *event)
{
    // Sent when the widget gets its native window, the earliest point at which winId() names one
    // to work on. The flag is set first, so an event arriving during the call does not repeat it.
    if (event->type() == QEvent::WinIdChange && !s_dropShadowRemoved) {
        s_dropShadowRemoved = true;
        OrvexPlatform::removePopupDropShadow(winId());
    }
    return QMenu::event(event);
}

} // namespace Zent

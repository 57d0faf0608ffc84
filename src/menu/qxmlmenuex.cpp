#include "qxmlmenuex.h"

#include "entityguard.h"
#include "menuitemex.h"
#include "platform/menushadow.h"
#include "reading/boundedread.h"
#include "reading/diagnosticsink.h"
#include "reading/pathkeys.h"
#include "reading/xmlnesting.h"

#include <QAction>
#include <QDomDocument>
#include <QEvent>
#include <QIcon>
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

struct StyleAttribute
{
    const char *name;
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
        if (c != QLatin1Char('%') || i + 1 >= count || !text.at(i + 1).isDigit()) {
            result.append(c);
            continue;
        }
        int number = 0;
        int end = i + 1;
        for (int j = i + 1; j < count && text.at(j).isDigit(); ++j) {
            const int candidate = number * 10 + text.at(j).digitValue();
            if (candidate > values.size())
                break;
            number = candidate;
            end = j + 1;
        }
        if (number < 1) {
            result.append(c);
            continue;
        }
        result.append(values.at(number - 1));
        i = end - 1;
    }
    return result;
}

QString menuKey(const QString &path, const QString &tag)
{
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
        if (++count > limit)
            return count;
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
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

} // namespace

namespace Zent {

// What reading one menu file gave, step by step as far as it went. A build keeps one per
// file, so that a file that many entries open is read, checked and parsed once.
struct QXmlMenuEx::LoadedFile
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

struct QXmlMenuEx::BuildContext
{
    QStringList openMenus; // file and tag of the menus whose entries are being built
    int depth = 0;         // levels of entries above the list being built, across files
    int entriesLeft = MaxMenuEntries;
    bool prepaid = false; // the entries come from a file menu whose items were counted
    bool budgetReported = false;
    QHash<QString, LoadedFile> files; // by fileKey()
    // Menus repeat a few icons many times; QIcon reads its file anew for every copy made
    // from a path, but not for a copy of a QIcon.
    QHash<QString, QIcon> icons;
};

// Defined here so that the library exports the limits to hosts that use them by reference.
constexpr int QXmlMenuEx::MaxMenuNesting;
constexpr qint64 QXmlMenuEx::MaxFileSize;

QXmlMenuEx::QXmlMenuEx(QWidget *parent) : QMenu(nullptr)
{
    // A parent would give the menu the parent's style sheet on top of its own.
    Q_UNUSED(parent)
}

QXmlMenuEx::~QXmlMenuEx()
{
    qDeleteAll(m_itemList);
    for (const QPointer<QXmlMenuEx> &subMenu : qAsConst(m_fileSubMenus))
        delete subMenu.data();
}

bool QXmlMenuEx::parserXMLMenu(const QString &filePath, const QString &menuName)
{
    LoadedFile file;
    QString key;
    return _readMenu(filePath, menuName, MaxMenuNesting, file, nullptr, &key) == ReadResult::Read;
}

bool QXmlMenuEx::_loadDocument(const QString &filePath, int nestingLimit, LoadedFile &file)
{
    using Kind = QOrvexDiagnostic::Kind;
    const Source whole{filePath, 0, 0, QString()};
    if (!file.loaded && file.failure.isEmpty()) {
        const FileRead read =
            readBoundedFile(filePath, MaxFileSize, nullptr, MissingFile::OpenError);
        file.loaded = read.ok();
        if (file.loaded)
            file.content = decodeMenuText(read.content);
        else
            file.failure = read.reason;
    }
    if (!file.loaded) {
        _report(Kind::FileUnreadable, whole, file.failure);
        return false;
    }

    if (!file.entitiesChecked) {
        const EntityLimits limits{MaxEntities, MaxEntityLength, MaxEntityExpansion,
                                  MaxEntityNesting};
        file.entities = checkEntities(file.content, limits);
        file.entitiesChecked = true;
    }
    if (file.entities.refused) {
        _report(Kind::UnsafeContent,
                Source{filePath, file.entities.line, file.entities.column, QString()},
                file.entities.reason + QStringLiteral("; the file is refused"));
        return false;
    }

    // QDom recurses once per element level and runs out of stack on deep enough files.
    // Elements that entities stand for count where they could be used.
    const int limit = nestingLimit - file.entities.markupDepth;
    auto nesting = file.nesting.find(limit);
    if (nesting == file.nesting.end())
        nesting = file.nesting.insert(limit, measureXmlNesting(file.content, limit));
    if (nesting->exceeded) {
        _report(Kind::NestingTooDeep, Source{filePath, nesting->line, nesting->column, QString()},
                QStringLiteral("elements nest deeper than %1 levels (counting the menus that open "
                               "this one); the file is refused")
                    .arg(nestingLimit));
        return false;
    }

    if (!file.parsed) {
        file.parsed = true;
        if (!file.document.setContent(file.content, true, &file.parseMessage, &file.parseLine,
                                      &file.parseColumn))
            file.document = QDomDocument();
    }
    if (file.document.isNull()) {
        std::printf("parse file failed at line %d column %d, error: %s !\n", file.parseLine,
                    file.parseColumn, file.parseMessage.toUtf8().constData());
        std::fflush(stdout);
        _report(Kind::NotWellFormed, Source{filePath, file.parseLine, file.parseColumn, QString()},
                QStringLiteral("not well-formed XML: %1").arg(file.parseMessage));
        return false;
    }
    return true;
}

QXmlMenuEx::ReadResult QXmlMenuEx::_readMenu(const QString &filePath, const QString &menuName,
                                             int nestingLimit, LoadedFile &file, int *entriesLeft,
                                             QString *key)
{
    using Kind = QOrvexDiagnostic::Kind;
    if (!_loadDocument(filePath, nestingLimit, file))
        return ReadResult::Failed;

    const QDomElement root = file.document.documentElement();
    QDomElement menuElement = root.firstChildElement(menuName);
    if (menuElement.isNull()) {
        _report(Kind::MissingMenu,
                Source{filePath, root.lineNumber(), root.columnNumber(), QString()},
                QStringLiteral("%1 holds no menu \"%2\"").arg(root.tagName(), menuName));
        return ReadResult::Failed;
    }
    if (!menuElement.hasChildNodes()) {
        _report(Kind::MissingMenu,
                Source{filePath, menuElement.lineNumber(), menuElement.columnNumber(), QString()},
                QStringLiteral("menu \"%1\" holds no items").arg(menuElement.tagName()));
        return ReadResult::Failed;
    }
    if (entriesLeft) {
        // Every item of a submenu file becomes an entry or could: count them before making any.
        const int items = countNodesBelow(menuElement, *entriesLeft);
        if (items > *entriesLeft)
            return ReadResult::OverBudget;
        *entriesLeft -= items;
    }

    setObjectName(menuName);
    _configStyleSheet(menuElement);
    const int first = m_itemList.size();
    _generateMenuItems(menuElement);
    if (diagnosticsWanted(m_diagnostics))
        _recordSources(filePath, menuElement.firstChild(), m_itemList, first);
    *key = menuKey(filePath, menuElement.tagName());
    for (int i = first; i < m_itemList.size(); ++i)
        m_itemMenus.insert(m_itemList.at(i), *key);
    return ReadResult::Read;
}

// Items are made from the nodes one for one, children from child nodes: walk both at once.
void QXmlMenuEx::_recordSources(const QString &file, const QDomNode &firstNode,
                                const QList<MenuItemEx *> &items, int first)
{
    QDomNode node = firstNode;
    for (int i = first; i < items.size() && !node.isNull(); ++i, node = node.nextSibling()) {
        const MenuItemEx *item = items.at(i);
        if (!item->getSubMenu().isEmpty())
            m_itemSources.insert(
                item, Source{file, node.lineNumber(), node.columnNumber(), item->getSubMenu()});
        _recordSources(file, node.firstChild(), item->m_children, 0);
    }
}

void QXmlMenuEx::_report(QOrvexDiagnostic::Kind kind, const Source &where, const QString &message)
{
    if (!diagnosticsWanted(m_diagnostics))
        return;
    QOrvexDiagnostic diagnostic;
    diagnostic.file = where.file;
    diagnostic.line = where.line;
    diagnostic.column = where.column;
    diagnostic.kind = kind;
    diagnostic.message = message;
    reportDiagnostic(m_diagnostics, diagnostic);
}

void QXmlMenuEx::setDiagnostics(QList<QOrvexDiagnostic> *diagnostics)
{
    m_diagnostics = diagnostics;
}

void QXmlMenuEx::_configStyleSheet(QDomElement &menuElement)
{
    bool ok = false;
    const int itemHeight =
        menuElement.attribute(QStringLiteral("item-height"), QStringLiteral("0")).toInt(&ok, 10);
    if (ok)
        m_itemHeight = itemHeight;
    const int separatorHeight =
        menuElement.attribute(QStringLiteral("separator-height"), QStringLiteral("0"))
            .toInt(&ok, 10);
    if (ok)
        m_separatorHeight = separatorHeight;

    QStringList values;
    for (const StyleAttribute &attribute : s_styleAttributes)
        values.append(menuElement.attribute(QLatin1String(attribute.name),
                                            QString::fromUtf8(attribute.defaultValue)));
    setStyleSheet(fillPlaceholders(s_styleTemplate, values));
}

bool QXmlMenuEx::_generateMenuItems(QDomElement &menuElement)
{
    for (QDomNode node = menuElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QDomElement itemElement = node.toElement();
        auto *item = new MenuItemEx;
        item->setData(itemElement);
        m_itemList.append(item);
    }
    return true;
}

void QXmlMenuEx::buildEntries()
{
    // The open popup and its submenus are made of the entries: they must stay.
    if (m_executing)
        return;
    _clearEntries();
    BuildContext context;
    _buildEntries(this, m_itemList, context);
}

QString QXmlMenuEx::execMenu(QPoint pos)
{
    if (m_executing)
        return QString();
    buildEntries();

    m_executing = true;
    const QPointer<QXmlMenuEx> alive(this);
    const QAction *chosen = exec(pos);
    if (!alive)
        return QString();
    m_executing = false;
    return chosen ? chosen->data().toString() : QString();
}

bool QXmlMenuEx::_takeEntry(const MenuItemEx *item, BuildContext &context)
{
    if (context.prepaid)
        return true;
    if (context.entriesLeft > 0) {
        --context.entriesLeft;
        return true;
    }
    _reportBudget(item, context);
    return false;
}

void QXmlMenuEx::_reportBudget(const MenuItemEx *item, BuildContext &context)
{
    context.entriesLeft = 0;
    if (context.budgetReported)
        return;
    context.budgetReported = true;
    _report(QOrvexDiagnostic::TooManyEntries, _sourceOf(item),
            QStringLiteral("a menu makes at most %1 entries with its submenus; left out from "
                           "\"%2\" on")
                .arg(MaxMenuEntries)
                .arg(item->getId()));
}

void QXmlMenuEx::_buildEntries(QMenu *menu, const QList<MenuItemEx *> &items, BuildContext &context)
{
    for (const MenuItemEx *item : items) {
        // The host may have put anything into the item list.
        if (!item)
            continue;
        if (!_takeEntry(item, context))
            return;
        if (context.depth == 0) {
            // A top-level item starts the chain with the menu it was read from, if any.
            context.openMenus.clear();
            const auto origin = m_itemMenus.constFind(item);
            if (origin != m_itemMenus.constEnd())
                context.openMenus.append(*origin);
        }
        if (item->isSeparator()) {
            m_entries.append(menu->addSeparator());
            continue;
        }
        auto *action = new QAction(menu);
        m_entries.append(action);
        action->setData(item->getId());
        if (!item->getIcon().isEmpty()) {
            auto icon = context.icons.find(item->getIcon());
            if (icon == context.icons.end())
                icon = context.icons.insert(item->getIcon(), QIcon(item->getIcon()));
            action->setIcon(*icon);
        }
        action->setText(item->getText());
        if (item->isDisabled())
            action->setEnabled(false);

        if (!item->getSubMenu().isEmpty()) {
            action->setMenu(_buildFileSubMenu(item, context));
        } else if (!item->m_children.isEmpty()) {
            auto *subMenu = new QMenu(menu);
            m_entries.append(subMenu);
            if (context.depth + 1 < MaxMenuNesting) {
                ++context.depth;
                _buildEntries(subMenu, item->m_children, context);
                --context.depth;
            } else {
                _report(QOrvexDiagnostic::IncludeTooDeep, _sourceOf(item),
                        QStringLiteral("submenus nest deeper than %1 levels; cut off at \"%2\"")
                            .arg(MaxMenuNesting)
                            .arg(item->getId()));
            }
            action->setMenu(subMenu);
        }
        menu->addAction(action);
    }
}

QXmlMenuEx *QXmlMenuEx::_buildFileSubMenu(const MenuItemEx *item, BuildContext &context)
{
    auto *subMenu = new QXmlMenuEx;
    m_fileSubMenus.append(subMenu);
    subMenu->m_diagnostics = m_diagnostics;
    if (context.entriesLeft <= 0) {
        _reportBudget(item, context);
        return subMenu;
    }

    // The file's own elements count from the level of the entry that opens it.
    const int nestingLeft = MaxMenuNesting - context.depth;
    LoadedFile &file = context.files[fileKey(item->getSubMenu())];
    QString key;
    const ReadResult read = subMenu->_readMenu(item->getSubMenu(), item->getId(), nestingLeft, file,
                                               &context.entriesLeft, &key);
    if (read == ReadResult::OverBudget) {
        _reportBudget(item, context);
        return subMenu;
    }
    if (read == ReadResult::Failed) {
        _report(QOrvexDiagnostic::NestedFileFailed, _sourceOf(item),
                QStringLiteral(
                    "submenu \"%1\" of \"%2\" did not load; the entry opens an empty submenu")
                    .arg(item->getSubMenu(), item->getId()));
        return subMenu;
    }
    if (context.openMenus.contains(key)) {
        // The file leads back to a menu being built: cut the cycle here.
        _report(QOrvexDiagnostic::IncludeCycle, _sourceOf(item),
                QStringLiteral("submenu \"%1\" of \"%2\" leads back to a menu being built; cut off "
                               "with an empty submenu")
                    .arg(item->getSubMenu(), item->getId()));
        qDeleteAll(subMenu->m_itemList);
        subMenu->m_itemList.clear();
        subMenu->m_itemMenus.clear();
        return subMenu;
    }

    context.openMenus.append(key);
    ++context.depth;
    const bool prepaid = context.prepaid;
    context.prepaid = true;
    subMenu->_buildEntries(subMenu, subMenu->m_itemList, context);
    context.prepaid = prepaid;
    --context.depth;
    context.openMenus.removeLast();
    return subMenu;
}

QXmlMenuEx::Source QXmlMenuEx::_sourceOf(const MenuItemEx *item) const
{
    // An item edited or added since it was read has no place in a file.
    const auto found = m_itemSources.constFind(item);
    if (found == m_itemSources.constEnd() || found->subMenu != item->getSubMenu())
        return Source{objectName(), 0, 0, QString()};
    return *found;
}

void QXmlMenuEx::_clearEntries()
{
    // Deleting a nested menu takes its own entries with it; their pointers go null.
    for (const QPointer<QObject> &entry : qAsConst(m_entries))
        delete entry.data();
    m_entries.clear();
    for (const QPointer<QXmlMenuEx> &subMenu : qAsConst(m_fileSubMenus))
        delete subMenu.data();
    m_fileSubMenus.clear();
}

int QXmlMenuEx::getMenuHeight()
{
    int height = 0;
    for (const MenuItemEx *item : qAsConst(m_itemList)) {
        if (item)
            height += item->isSeparator() ? m_separatorHeight : m_itemHeight;
    }
    return height;
}

void QXmlMenuEx::setMenuItemWidth(int width)
{
    setStyleSheet(styleSheet() + QStringLiteral("QMenu::item{width: %1;}").arg(width));
}

void QXmlMenuEx::removeItem(const QList<QString> &ids)
{
    for (const QString &id : ids) {
        for (int i = 0; i < m_itemList.size(); ++i) {
            if (m_itemList.at(i) && m_itemList.at(i)->getId() == id) {
                m_itemMenus.remove(m_itemList.at(i));
                delete m_itemList.takeAt(i);
                break;
            }
        }
    }
}

void QXmlMenuEx::setItemName(const QString &id, const QString &text)
{
    if (MenuItemEx *item = getMenuItemById(id))
        item->setText(text);
}

void QXmlMenuEx::setItemIcon(const QString &id, const QString &icon)
{
    if (MenuItemEx *item = _findInTree(id))
        item->setIcon(icon);
}

void QXmlMenuEx::setItemDisabled(const QString &id, bool disabled)
{
    if (MenuItemEx *item = _findInTree(id))
        item->setDisabed(disabled);
}

void QXmlMenuEx::addSubMenu(const QString &parentId, const QString &id, const QString &text)
{
    MenuItemEx *parentItem = getMenuItemById(parentId);
    if (!parentItem)
        return;
    auto *item = new MenuItemEx;
    item->setId(id);
    item->setText(text);
    parentItem->m_children.append(item);
}

MenuItemEx *QXmlMenuEx::getMenuItemById(const QString &id)
{
    for (MenuItemEx *item : qAsConst(m_itemList)) {
        if (item && item->getId() == id)
            return item;
    }
    return nullptr;
}

QList<MenuItemEx *> &QXmlMenuEx::getItemList()
{
    return m_itemList;
}

MenuItemEx *QXmlMenuEx::_findInTree(const QString &id) const
{
    // Pre-order without recursion: a stack of items still to visit, next one on top.
    QList<MenuItemEx *> pending;
    for (auto it = m_itemList.crbegin(); it != m_itemList.crend(); ++it)
        pending.append(*it);
    while (!pending.isEmpty()) {
        MenuItemEx *item = pending.takeLast();
        if (!item)
            continue;
        if (item->getId() == id)
            return item;
        for (auto it = item->m_children.crbegin(); it != item->m_children.crend(); ++it)
            pending.append(*it);
    }
    return nullptr;
}

bool QXmlMenuEx::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange && !s_dropShadowRemoved) {
        s_dropShadowRemoved = true;
        OrvexPlatform::removePopupDropShadow(winId());
    }
    return QMenu::event(event);
}

} // namespace Zent

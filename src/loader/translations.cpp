/*
 * Looks up the translations of attribute texts while a UI file is built, and keeps what is needed
 * to set them again in another language. In a load begin() comes first, beginFile() and endFile()
 * enclose each file, text() returns the string to set with an id, and a bind call ties that id to
 * the place that took the string. finish() turns item entries into model indexes and hands the
 * placed texts to an OrvexTranslationRecord owned by the top widget. From then on the record works
 * alone, on each LanguageChange that widget receives.
 */
#include "translations.h"

#include "qorvexprivate.h"
#include "reading/translatable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>

#include <atomic>
#include <cstring>

namespace {

using Kind = QOrvexDiagnostic::Kind;

const char Prefix[] = "tr.";
const char ContextName[] = "tr.context";
const char NoTranslation[] = "tr.notr.";
const char Comment[] = "tr.comment.";

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The value of "PREFIX" + name on element, or null.
const char *markOf(OrvexXmlElement element, const char *prefix, const char *name)
{
    // With prefix "tr.notr." and name "text" this looks up "tr.notr.text". The joined name is a
    // temporary that lives until the call has returned.
    return element.attribute((QByteArray(prefix) + name).constData());
}

// As the format reads booleans: "false", "0" and the empty text are false.
bool isTrue(const char *text)
{
    return *text && std::strcmp(text, "false") != 0 && std::strcmp(text, "0") != 0;
}

// Where the entries of lists and trees are once the load is built. A sorting widget moves
// its items while they are added, and asking for each item's place searches its siblings
// (quadratic in a long sorted list): one walk per widget instead.
class ItemPlaces
{
public:
    // The first question about a list records all its items, and later ones only read that record.
    // An item added afterwards would get an invalid index, so asking starts only when the widgets
    // are complete.
    QModelIndex of(QListWidget *list, const QListWidgetItem *item)
    {
        auto found = m_places.find(list);
        if (found == m_places.end()) {
            found = m_places.insert(list, {});
            const QAbstractItemModel *model = list->model();
            for (int row = 0; row < list->count(); ++row)
                found->insert(list->item(row), model->index(row, 0));
        }
        return found->value(item);
    }

    QModelIndex of(QTreeWidget *tree, const QTreeWidgetItem *item, int column)
    {
        auto found = m_places.find(tree);
        if (found == m_places.end())
            found = m_places.insert(tree, walk(tree));
        // The walk stores column 0 of each item; other columns are reached from there. For an item
        // in row 2, column 1 is sibling(2, 1). The row is that under the item's own parent, which
        // sibling() keeps.
        const QModelIndex first = found->value(item);
        return first.isValid() ? first.sibling(first.row(), column) : first;
    }

private:
    // Without recursion: a tree is as deep as its file, up to QOrvex::MaxElementDepth.
    static QHash<const void *, QModelIndex> walk(QTreeWidget *tree)
    {
        QHash<const void *, QModelIndex> places;
        const QAbstractItemModel *model = tree->model();
        QVector<QPair<QTreeWidgetItem *, QModelIndex>> open;
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            open.append({tree->topLevelItem(row), model->index(row, 0)});
        // The open list is used as a stack. The order of visits does not matter, but a parent's
        // index must be known before its children's can be made, so each child is added together
        // with the index built from its parent.
        while (!open.isEmpty()) {
            const QPair<QTreeWidgetItem *, QModelIndex> next = open.takeLast();
            places.insert(next.first, next.second);
            for (int row = 0; row < next.first->childCount(); ++row)
                open.append({next.first->child(row), model->index(row, 0, next.second)});
        }
        return places;
    }

    // Keyed by bare addresses, so it holds only while no widget or item is deleted or moved.
    // finish() keeps it as a local for that reason.
    QHash<const QObject *, QHash<const void *, QModelIndex>> m_places;
};

// These share PendingItem::column with the real columns of tree items, which count from 0, so
// every marker has to be negative.
enum PendingKind { ListEntry = -1, TableEntry = -2, ComboEntry = -3 };

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

} // namespace

QString OrvexTranslatedText::translation() const
{
    // Asks the translators installed at the moment of the call, so the same stored text gives
    // another language later. Where no translator knows the text, Qt returns the source.
    return QCoreApplication::translate(context.constData(), source.constData(),
                                       disambiguation.isEmpty() ? nullptr
                                                                : disambiguation.constData());
}

// ---- the record a translated tree keeps

OrvexTranslationRecord::OrvexTranslationRecord(QVector<OrvexTranslatedText> texts, QWidget *top)
    : QObject(top), m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("qorvex_translations"));
    // The record is both child and event filter of the top widget, so it is deleted with it and
    // needs no other owner.
    top->installEventFilter(this);
}

OrvexTranslationRecord *OrvexTranslationRecord::of(const QWidget *top)
{
    // Only direct children are searched: a widget deeper in the tree may carry a record of its
    // own, which must not be taken for this one's.
    return top ? top->findChild<OrvexTranslationRecord *>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

bool OrvexTranslationRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == parent())
        retranslate();
    // The event is passed on even after retranslating, so the widget still handles the language
    // change itself.
    return false;
}

QString OrvexTranslationRecord::current(const OrvexTextTarget &target)
{
    // Every branch checks that its target still exists and falls through to the null string
    // otherwise. retranslate() depends on this, since setText() does not check again.
    switch (target.kind) {
    case OrvexTextTarget::None:
        break;
    case OrvexTextTarget::Property:
        if (target.object)
            return target.object->property(target.property.constData()).toString();
        break;
    case OrvexTextTarget::ModelData:
        if (target.index.isValid())
            return target.index.data(target.role).toString();
        break;
    case OrvexTextTarget::TreeHeader:
        if (auto *tree = qobject_cast<QTreeWidget *>(target.object))
            return tree->headerItem()->data(target.section, target.role).toString();
        break;
    case OrvexTextTarget::TableHorizontal:
    case OrvexTextTarget::TableVertical:
        if (auto *table = qobject_cast<QTableWidget *>(target.object)) {
            const QTableWidgetItem *item = target.kind == OrvexTextTarget::TableHorizontal
                                               ? table->horizontalHeaderItem(target.section)
                                               : table->verticalHeaderItem(target.section);
            if (item)
                return item->data(target.role).toString();
        }
        break;
    case OrvexTextTarget::TabText:
    case OrvexTextTarget::TabToolTip:
        if (auto *tabs = qobject_cast<QTabWidget *>(target.object)) {
            // The tab is found by its page, not by a stored number, so it is still the right one
            // after tabs were moved or inserted. A page taken out of the widget gives -1 and so a
            // null string.
            const int index = target.page ? tabs->indexOf(target.page) : -1;
            if (index >= 0)
                return target.kind == OrvexTextTarget::TabText ? tabs->tabText(index)
                                                               : tabs->tabToolTip(index);
        }
        break;
    case OrvexTextTarget::ToolBoxText:
    case OrvexTextTarget::ToolBoxToolTip:
        if (auto *toolBox = qobject_cast<QToolBox *>(target.object)) {
            const int index = target.page ? toolBox->indexOf(target.page) : -1;
            if (index >= 0)
                return target.kind == OrvexTextTarget::ToolBoxText ? toolBox->itemText(index)
                                                                   : toolBox->itemToolTip(index);
        }
        break;
    }
    return QString();
}

namespace {

void setText(const OrvexTextTarget &target, const QString &translation)
{
    // Precondition: current() has just returned a non-null string for the same target. That proves
    // the object is alive, the header item exists and the page is still in its widget; the
    // unchecked casts and dereferences below rely on it.
    switch (target.kind) {
    case OrvexTextTarget::None:
        break;
    case OrvexTextTarget::Property:
        target.object->setProperty(target.property.constData(), translation);
        break;
    case OrvexTextTarget::ModelData:
        // An index hands out its model as const only, while setting data needs a mutable one.
        const_cast<QAbstractItemModel *>(target.index.model())
            ->setData(target.index, translation, target.role);
        break;
    case OrvexTextTarget::TreeHeader:
        static_cast<QTreeWidget *>(target.object.data())
            ->headerItem()
            ->setData(target.section, target.role, translation);
        break;
    case OrvexTextTarget::TableHorizontal:
        static_cast<QTableWidget *>(target.object.data())
            ->horizontalHeaderItem(target.section)
            ->setData(target.role, translation);
        break;
    case OrvexTextTarget::TableVertical:
        static_cast<QTableWidget *>(target.object.data())
            ->verticalHeaderItem(target.section)
            ->setData(target.role, translation);
        break;
    case OrvexTextTarget::TabText:
    case OrvexTextTarget::TabToolTip: {
        auto *tabs = static_cast<QTabWidget *>(target.object.data());
        const int index = tabs->indexOf(target.page);
        if (target.kind == OrvexTextTarget::TabText)
            tabs->setTabText(index, translation);
        else
            tabs->setTabToolTip(index, translation);
        break;
    }
    case OrvexTextTarget::ToolBoxText:
    case OrvexTextTarget::ToolBoxToolTip: {
        auto *toolBox = static_cast<QToolBox *>(target.object.data());
        const int index = toolBox->indexOf(target.page);
        if (target.kind == OrvexTextTarget::ToolBoxText)
            toolBox->setItemText(index, translation);
        else
            toolBox->setItemToolTip(index, translation);
        break;
    }
    }
}

} // namespace

void OrvexTranslationRecord::retranslate()
{
    for (OrvexTranslatedText &text : m_texts) {
        // current() is null for a target that is gone; one that shows something else than
        // what was set (a line edit the user typed into, a label the program set) keeps it.
        const QString now = current(text.target);
        // If "Open" was set and the user typed "abc", the two differ and the text is skipped. Its
        // shown value stays "Open", so later language changes skip it too, unless the target shows
        // "Open" again.
        if (now.isNull() || now != text.shown)
            continue;
        setText(text.target, text.translation());
        // Reads the text back instead of storing the translation: if the widget altered it,
        // comparing with the unaltered string would count as a change by the user and stop all
        // further translation.
        text.shown = current(text.target);
    }
}

// ---- the load's side

bool OrvexTranslations::isTranslationAttribute(const char *name)
{
    return startsWith(name, Prefix);
}

namespace {

// Goes from false to true and is never reset, so it still reads true after the last translator was
// removed.
std::atomic<bool> s_translatorSeen{false};

// Sees the QEvent::LanguageChange that installing (or removing) a translator sends to the
// application, once; then it goes, and every later load translates.
class TranslatorWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
            s_translatorSeen = true;
            watched->removeEventFilter(this);
            // This object's own eventFilter() is still running, so deletion has to wait for the
            // event loop.
            deleteLater();
        }
        return false;
    }
};

// Made while the library is loaded: an application that exists already may have installed
// its translators before.
const bool s_loadedIntoARunningApplication = QCoreApplication::instance() != nullptr;

void watchForTranslators()
{
    QCoreApplication *application = QCoreApplication::instance();
    // In both cases nothing is left to wait for, and no watch is made.
    if (s_loadedIntoARunningApplication || s_translatorSeen) {
        s_translatorSeen = true;
        return;
    }
    auto *watch = new TranslatorWatch;
    // Without any language change the watch never deletes itself; the application then deletes it
    // as its child.
    watch->setParent(application);
    application->installEventFilter(watch);
}

} // namespace

// Has to stay below s_loadedIntoARunningApplication. Statics of one file are initialized in order,
// and where an application exists already Qt calls the function right here, so it would read the
// flag before it was set.
Q_COREAPP_STARTUP_FUNCTION(watchForTranslators)

bool OrvexTranslations::translatorInUse()
{
    return s_translatorSeen;
}

void OrvexTranslations::begin(Mode mode, bool collect)
{
    // Decided once for the whole load. With WhenInUse and no translator so far, no text is kept,
    // so the tree built cannot be translated later; Always keeps them even then.
    m_translate = mode == Mode::Always || (mode == Mode::WhenInUse && translatorInUse());
    m_collect = collect;
}

QByteArray OrvexTranslations::beginFile(OrvexXmlElement root, const QString &path,
                                        OrvexLoadContext &context)
{
    // Nested files work like a stack whose entries the callers hold: when A includes B,
    // beginFile() for B returns A's context, and endFile() must get exactly that value back before
    // more of A is read.
    QByteArray including = m_context;
    const char *named = nullptr;
    for (OrvexXmlAttribute attribute = root.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (!isTranslationAttribute(name))
            continue; // the root's other attributes mean nothing, as they always have
        if (std::strcmp(name, ContextName) != 0) {
            context.report(Kind::TranslationMisuse, attribute,
                           QStringLiteral("%1 means nothing on \"orvex\" (it takes %2 only); "
                                          "the attribute is ignored")
                               .arg(quoted(name), quoted(ContextName)));
        } else if (!*attribute.value()) {
            context.report(Kind::TranslationMisuse, attribute,
                           QStringLiteral("an empty %1: the file's name is its context")
                               .arg(quoted(ContextName)));
        } else {
            named = attribute.value();
        }
    }
    m_context =
        OrvexTranslatable::context(named ? QString::fromUtf8(named) : QString(), path).toUtf8();
    return including;
}

void OrvexTranslations::checkAttributes(OrvexXmlElement element, const QObject *object,
                                        bool (*isText)(const char *, const QObject *),
                                        OrvexLoadContext &context) const
{
    // Reports are the only result of this method, so without reporting the whole walk is skipped.
    if (!context.reporting())
        return;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (!isTranslationAttribute(name))
            continue;
        // Points at the name behind the prefix: "tr.notr." has 8 characters, so "tr.notr.text"
        // gives "text". Null means that neither prefix fits.
        const char *named = startsWith(name, NoTranslation) ? name + sizeof(NoTranslation) - 1
                            : startsWith(name, Comment)     ? name + sizeof(Comment) - 1
                                                            : nullptr;
        // Only the first problem is reported, and the order matters: the lookups further down need
        // a name that is not null.
        QString problem;
        if (std::strcmp(name, ContextName) == 0)
            problem = QStringLiteral("belongs on the root element \"orvex\"");
        else if (!named)
            problem = QStringLiteral("is unknown (the translation attributes are \"tr.context\" "
                                     "on \"orvex\", \"tr.notr.NAME\" and \"tr.comment.NAME\")");
        else if (!element.attribute(named))
            problem = QStringLiteral("names no attribute of %1").arg(quoted(element.name()));
        else if (!isText(named, object))
            problem = QStringLiteral("names %1, which is no text for people and is never "
                                     "translated")
                          .arg(quoted(named));
        if (!problem.isEmpty())
            context.report(
                Kind::TranslationMisuse, attribute,
                QStringLiteral("%1 %2; the attribute is ignored").arg(quoted(name), problem));
    }
}

QString OrvexTranslations::text(OrvexXmlElement element, OrvexXmlAttribute attribute,
                                OrvexLoadContext &context, int *id)
{
    *id = -1;
    const QString written = QString::fromUtf8(attribute.value());
    // These texts are returned as written with id -1, so they are neither listed nor kept, and the
    // bind calls ignore them.
    if (!active() || written.isEmpty() || !OrvexTranslatable::hasLetter(written))
        return written;
    const char *name = attribute.name();
    const char *notr = markOf(element, NoTranslation, name);
    // The mark has to be true as well as present: tr.notr.text="false" leaves the text
    // translatable.
    if (notr && isTrue(notr))
        return written;
    const char *comment = markOf(element, Comment, name);
    const QByteArray disambiguation = comment ? QByteArray(comment) : QByteArray();
    // Comes before the test of m_translate, so a load can list its texts without translating any.
    // Nothing is merged: a text used in two places gives two entries, each with its own line.
    if (m_collect) {
        QOrvexTranslatableText entry;
        entry.setContext(QString::fromUtf8(m_context));
        entry.setSource(written);
        entry.setDisambiguation(QString::fromUtf8(disambiguation));
        entry.setFile(context.currentFile);
        entry.setLine(attribute.position().row);
        context.options.texts()->append(entry);
    }
    if (!m_translate)
        return written;
    OrvexTranslatedText text;
    text.context = m_context;
    text.source = QByteArray(attribute.value());
    text.disambiguation = disambiguation;
    *id = m_texts.size();
    // The id is the text's position in m_texts, 0 for the first. The vector only grows until
    // finish() empties it, so ids stay valid during the load and must not be used afterwards.
    m_texts.append(text);
    return text.translation();
}

void OrvexTranslations::bind(int id, OrvexTextTarget target)
{
    // Takes any id that text() gave out, -1 included. A second call for the same id replaces the
    // earlier target.
    if (id >= 0 && id < m_texts.size())
        m_texts[id].target = std::move(target);
}

void OrvexTranslations::bindProperty(int id, QObject *object, const char *name)
{
    if (id < 0)
        return;
    OrvexTextTarget target;
    target.kind = OrvexTextTarget::Property;
    target.object = object;
    target.property = name;
    bind(id, std::move(target));
}

void OrvexTranslations::bindItem(int id, QWidget *owner, QListWidgetItem *item, int role)
{
    // The item is kept as a bare pointer, and only its owner is watched through a QPointer. An
    // item deleted on its own before finish() would leave the pointer dangling.
    if (id >= 0)
        m_items.append({id, owner, item, ListEntry, role});
}

void OrvexTranslations::bindItem(int id, QWidget *owner, QTreeWidgetItem *item, int column,
                                 int role)
{
    // Stores the real column, 0 or higher, which is how finish() recognizes a tree entry.
    if (id >= 0)
        m_items.append({id, owner, item, column, role});
}

void OrvexTranslations::bindItem(int id, QWidget *owner, QTableWidgetItem *item, int role)
{
    if (id >= 0)
        m_items.append({id, owner, item, TableEntry, role});
}

void OrvexTranslations::bindComboEntry(int id, QWidget *combo, int row, int role)
{
    // A combo box has no item object to remember, so the row stands for the entry; rows must not
    // shift between this call and finish().
    if (id >= 0)
        m_items.append({id, combo, nullptr, ComboEntry, role, row});
}

void OrvexTranslations::finish(QWidget *top)
{
    // An owner that is gone took its items along: only live owners are asked.
    ItemPlaces places;
    for (const PendingItem &pending : qAsConst(m_items)) {
        if (!pending.owner)
            continue;
        QModelIndex index;
        // The column tells which class to cast the owner and item to. Trees take the last branch,
        // so a further marker value needs a branch of its own before it.
        if (pending.column == ComboEntry) {
            auto *combo = static_cast<QComboBox *>(pending.owner.data());
            // Uses the combo's own model column and root index, since its rows are counted below
            // that root and its text comes from that column.
            index =
                combo->model()->index(pending.row, combo->modelColumn(), combo->rootModelIndex());
        } else if (pending.column == ListEntry) {
            index = places.of(static_cast<QListWidget *>(pending.owner.data()),
                              static_cast<QListWidgetItem *>(pending.item));
        } else if (pending.column == TableEntry) {
            auto *table = static_cast<QTableWidget *>(pending.owner.data());
            auto *item = static_cast<QTableWidgetItem *>(pending.item);
            // Asks the table for the item's present place, after any sorting. An item that is no
            // longer in the table has row and column -1, which makes an invalid index that is
            // dropped further down.
            index = table->model()->index(table->row(item), table->column(item));
        } else {
            index = places.of(static_cast<QTreeWidget *>(pending.owner.data()),
                              static_cast<QTreeWidgetItem *>(pending.item), pending.column);
        }
        OrvexTextTarget target;
        target.kind = OrvexTextTarget::ModelData;
        // The target stores a persistent index, which the model updates: if sorting later moves
        // the entry from row 0 to row 3, the target still means the same entry.
        target.index = index;
        target.role = pending.role;
        bind(pending.id, std::move(target));
    }
    m_items.clear();

    // Texts that never reached a widget, or whose widget is gone already (an element the
    // load dropped after a nested file had filled it), have nothing to translate again.
    QVector<OrvexTranslatedText> placed;
    for (OrvexTranslatedText &text : m_texts) {
        const OrvexTextTarget &target = text.target;
        // A ModelData target has no object set, so its index has to answer: a persistent index
        // turns invalid when its row is removed or its model is destroyed.
        const bool live = target.kind == OrvexTextTarget::ModelData ? target.index.isValid()
                                                                    : !target.object.isNull();
        if (target.kind == OrvexTextTarget::None || !live)
            continue;
        // As the widget holds it, which may differ from what was set (a line edit's mask).
        text.shown = OrvexTranslationRecord::current(target);
        // Has to be the last use of this text, since target refers into it and the move empties
        // it.
        placed.append(std::move(text));
    }
    m_texts.clear();
    // The new record attaches itself to top as a child, so no pointer is kept here. Without a top
    // widget the placed texts are discarded.
    if (top && !placed.isEmpty())
        new OrvexTranslationRecord(std::move(placed), top);
}

/*
 * Fills combo boxes, lists, trees and tables from the "model.*" child elements of a UI file.
 * build() picks a builder by the parent's class; the builder reads the attributes into an Entry
 * through readEntry(), then writes the entry's roles to the widget and binds translated texts to
 * the place that shows them. Trees and tables keep their running header and row numbers in
 * context.itemCounts, so elements must arrive in document order. Attributes that point at an entry
 * wait for applyDeferred(), which must run after the item children are built.
 */
#include "itembuilder.h"

#include "cellattributes.h"
#include "deferredproperties.h"
#include "enumtext.h"
#include "imagepaths.h"
#include "imagevalues.h"
#include "qorvexprivate.h"
#include "textproperties.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QListWidget>
#include <QMetaEnum>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstring>
#include <iterator>

namespace {

using Kind = QOrvexDiagnostic::Kind;

using OrvexItemBuilder::ColumnTag;
using OrvexItemBuilder::EntryForm;
using OrvexItemBuilder::ItemTag;
using OrvexItemBuilder::RowTag;

const char ItemPrefix[] = "model.";

// The one table behind reading, the list in reports and entryAttributes(), so a new row reaches
// all three. A row with a new form also needs a case in readEntry(). "flags" has the role -1
// because it goes into Entry::flags and never to setData().
const OrvexItemBuilder::EntryAttribute entryNames[] = {
    {"text", EntryForm::Text, Qt::DisplayRole},
    {"icon", EntryForm::Image, Qt::DecorationRole},
    {"toolTip", EntryForm::Text, Qt::ToolTipRole},
    {"statusTip", EntryForm::Text, Qt::StatusTipRole},
    {"whatsThis", EntryForm::Text, Qt::WhatsThisRole},
    {"data", EntryForm::Text, Qt::UserRole},
    {"checkState", EntryForm::CheckState, Qt::CheckStateRole},
    {"textAlignment", EntryForm::Alignment, Qt::TextAlignmentRole},
    {"foreground", EntryForm::Colour, Qt::ForegroundRole},
    {"background", EntryForm::Colour, Qt::BackgroundRole},
    {"flags", EntryForm::Flags, -1},
};

// The comparison is exact, so "Text" is unknown. The result points into the static table and stays
// valid.
const OrvexItemBuilder::EntryAttribute *entryName(const char *name)
{
    for (const OrvexItemBuilder::EntryAttribute &entry : entryNames) {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

QString attributeList()
{
    QStringList names;
    for (const OrvexItemBuilder::EntryAttribute &entry : entryNames)
        names << QString::fromLatin1(entry.name);
    return names.join(QStringLiteral(", "));
}

bool hasTag(OrvexXmlElement element, const char *tag)
{
    return std::strcmp(element.name(), tag) == 0;
}

// How many of \a first and its later siblings have \a tag. Widgets grow to the count at
// once: a header view takes every added column or row in time of the count before, so
// growing one at a time is quadratic in a long header.
int countFrom(OrvexXmlElement first, const char *tag)
{
    int count = 0;
    // Siblings with another tag are passed over and do not end the count: for a column, an item
    // and a column it is 2.
    for (OrvexXmlElement element = first; element; element = element.nextSibling())
        count += hasTag(element, tag) ? 1 : 0;
    return count;
}

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

// The parent given to build() may be null; its casts then all fail and the report still needs a
// word for it.
QString className(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className())
                  : QStringLiteral("no parent");
}

//! The data of one entry, read from an item element's attributes.
struct Entry
{
    // One value as the builders hand it to setData(). Roles stay in the order of the attributes.
    struct Role
    {
        int role;
        QVariant value;
        int text = -1; //!< its handle with the load's translations, when translated
    };
    QVector<Role> roles;
    // An empty set of flags is a value a file may ask for, so flags alone could not tell "none
    // written" from "none wanted".
    bool hasFlags = false;
    Qt::ItemFlags flags;

    // tableItem() asks this so as to create no item for an element that gave no usable data.
    bool isEmpty() const { return roles.isEmpty() && !hasFlags; }
};

// Reads an enum or flag value and reports a text that names none. *value is written in either
// case, so callers use it only when the result is true.
bool readEnum(const QMetaEnum &enumerator, OrvexXmlAttribute attribute, int *value,
              OrvexLoadContext &context)
{
    bool ok = false;
    *value = OrvexEnumText::valueOf(enumerator, QString::fromUtf8(attribute.value()), &ok);
    // Listing the keys costs a string for each, so it is done only when the report will be kept.
    if (!ok && context.reporting()) {
        QStringList keys;
        for (int i = 0; i < enumerator.keyCount(); ++i)
            keys << QString::fromLatin1(enumerator.key(i));
        context.report(Kind::ValueRefused, attribute,
                       QStringLiteral("%1=\"%2\" names no %3; write %4 of %5")
                           .arg(QLatin1String(attribute.name()),
                                QString::fromUtf8(attribute.value()).left(60),
                                QLatin1String(enumerator.name()),
                                enumerator.isFlag() ? QStringLiteral("any, joined by |,")
                                                    : QStringLiteral("one"),
                                keys.join(QStringLiteral(", "))));
    }
    return ok;
}

// An invalid QVariant stands for failure; readEntry() then adds no role and the item keeps its own
// colour.
QVariant readBrush(OrvexXmlAttribute attribute, OrvexLoadContext &context)
{
    // Colours read as colour properties do, a host's own colour form included.
    const QString text = QString::fromUtf8(attribute.value());
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(QMetaType::QColor);
    const QColor colour = marshal.isValid() ? marshal.fromString(text).value<QColor>() : QColor();
    if (colour.isValid())
        return QBrush(colour);
    context.report(Kind::MalformedValue, attribute,
                   QStringLiteral("%1=\"%2\" is no colour; the entry keeps its default")
                       .arg(QLatin1String(attribute.name()), text.left(60)));
    return QVariant();
}

// Reads one element's attributes into an Entry. A value that cannot be read is left out and the
// others still count: text="A" with checkState="maybe" gives an entry with the text alone.
// flagsAllowed is false for header columns, rows, a tree's further columns and a combo box without
// a standard model.
Entry readEntry(OrvexXmlElement element, bool flagsAllowed, OrvexLoadContext &context)
{
    Entry entry;
    context.translations.checkAttributes(element, nullptr, &OrvexTextProperties::isItemTextOf,
                                         context);
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        // Schema markup and the attributes that steer translation are no data of the entry;
        // without this test they would be reported as unknown below.
        if (!name || !*name || OrvexFormatNames::isSchemaMarkup(name) ||
            OrvexTranslations::isTranslationAttribute(name))
            continue;
        const QString text = QString::fromUtf8(attribute.value());
        const OrvexItemBuilder::EntryAttribute *known = entryName(name);
        // An unknown name gets a form only to have a value here; the test below ends its turn
        // before the form is used.
        const EntryForm form = known ? known->form : EntryForm::Text;
        if (!known || (form == EntryForm::Flags && !flagsAllowed)) {
            context.report(Kind::ItemMisuse, attribute,
                           QStringLiteral("%1 takes no attribute %2 here: it is ignored (an "
                                          "entry takes %3)")
                               .arg(quoted(element.name()), quoted(name), attributeList()));
            continue;
        }
        int value = 0;
        switch (form) {
        case EntryForm::Text: {
            // Stays -1 for a text that is not put through the translations, which tells
            // bindHeader() that there is nothing to bind.
            int id = -1;
            QString shown = context.translations.active() && OrvexTextProperties::isItemText(name)
                                ? context.translations.text(element, attribute, context, &id)
                                : text;
            // The text is passed by address, so the role must be built from shown after this call
            // and not from text. On false the entry goes without the role.
            if (context.admitStrictly(OrvexStrictPolicy::Site::Entry, attribute, &shown))
                entry.roles.append({known->role, shown, id});
            break;
        }
        case EntryForm::Image: {
            // Resolved before the strict policy sees it, so that the policy judges the path found
            // for this UI file and not the shorter one written in it.
            QString path = OrvexImagePaths::resolve(text, context.currentFile);
            if (!context.admitStrictly(OrvexStrictPolicy::Site::Entry, attribute, &path))
                break;
            // problem() decodes the whole image, so it runs only when its answer will be reported.
            // icon() makes its own checks and gives a null icon for an image that cannot be used,
            // so the result is the same with reporting off.
            const QString problem =
                context.reporting() ? OrvexImageValues::problem(path) : QString();
            if (!problem.isEmpty())
                context.report(Kind::MalformedValue, attribute,
                               QStringLiteral("icon=\"%1\": %2").arg(text.left(60), problem));
            entry.roles.append({known->role, OrvexImageValues::icon(path)});
            break;
        }
        case EntryForm::CheckState:
            if (readEnum(QMetaEnum::fromType<Qt::CheckState>(), attribute, &value, context))
                entry.roles.append({known->role, value});
            break;
        case EntryForm::Alignment:
            if (readEnum(QMetaEnum::fromType<Qt::Alignment>(), attribute, &value, context))
                entry.roles.append({known->role, value});
            break;
        case EntryForm::Colour: {
            const QVariant brush = readBrush(attribute, context);
            if (brush.isValid())
                entry.roles.append({known->role, brush});
            break;
        }
        case EntryForm::Flags:
            if (readEnum(QMetaEnum::fromType<Qt::ItemFlags>(), attribute, &value, context)) {
                // The builders pass these to setFlags(), which replaces the item's default set and
                // does not add to it: flags="ItemIsEnabled" alone makes an item that cannot be
                // selected.
                entry.hasFlags = true;
                entry.flags = Qt::ItemFlags(value);
            }
            break;
        }
    }
    return entry;
}

// Header items stay where they are: they are found again by their section.
void bindHeader(const Entry::Role &role, OrvexTextTarget::Kind kind, QWidget *widget, int section,
                OrvexLoadContext &context)
{
    if (role.text < 0)
        return;
    OrvexTextTarget target;
    target.kind = kind;
    target.object = widget;
    // A column for a tree's header and a table's horizontal one, a row for a table's vertical one.
    target.section = section;
    target.role = role.role;
    context.translations.bind(role.text, std::move(target));
}

void reportMisplaced(OrvexXmlElement element, const QString &where, OrvexLoadContext &context)
{
    context.report(Kind::ItemMisuse, element,
                   QStringLiteral("%1 %2; the element and its children are skipped")
                       .arg(quoted(element.name()), where));
}

// Item elements hold no children unless they say so; report every one that is there.
void refuseChildren(OrvexXmlElement element, OrvexLoadContext &context)
{
    // The walk has no result but its reports, so it is left out when they are off.
    if (!context.reporting())
        return;
    for (OrvexXmlElement child = element.firstChild(); child; child = child.nextSibling())
        reportMisplaced(
            child, QStringLiteral("inside %1 means nothing").arg(quoted(element.name())), context);
}

// ---- combo boxes and lists

void addComboEntry(OrvexXmlElement element, QComboBox *combo, OrvexLoadContext &context)
{
    // Flags live on a QStandardItem. With any other model the cast gives null, and readEntry()
    // refuses "flags".
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    const Entry entry = readEntry(element, model != nullptr, context);
    refuseChildren(element, context);
    // The text and the data go in with the entry: each setItemData afterwards is one more
    // dataChanged for the combo box and its model to handle.
    QString text;
    QVariant data;
    for (const Entry::Role &role : entry.roles) {
        if (role.role == Qt::DisplayRole)
            text = role.value.toString();
        else if (role.role == Qt::UserRole)
            data = role.value;
    }
    // addItem() appends, so the count before the call is the new entry's index.
    const int index = combo->count();
    combo->addItem(text, data);
    // A full combo box ignores addItem(): with a maxCount of 3 and three entries, index is 3 and
    // the count stays 3. Going on would set roles on a row that is not there and bind its texts.
    if (index >= combo->count()) {
        context.report(Kind::ItemMisuse, element,
                       QStringLiteral("the combo box holds its maxCount of %1 entries: this one "
                                      "is dropped")
                           .arg(combo->maxCount()));
        return;
    }
    for (const Entry::Role &role : entry.roles) {
        if (role.role != Qt::DisplayRole && role.role != Qt::UserRole)
            combo->setItemData(index, role.value, role.role);
        // QComboBox hands out no item object that could be followed, so the entry is bound by its
        // index.
        context.translations.bindComboEntry(role.text, combo, index, role.role);
    }
    if (entry.hasFlags && model && model->item(index))
        model->item(index)->setFlags(entry.flags);
}

void addListEntry(OrvexXmlElement element, QListWidget *list, OrvexLoadContext &context)
{
    const Entry entry = readEntry(element, true, context);
    refuseChildren(element, context);
    // Constructing the item with the list appends it and makes the list its owner.
    auto *item = new QListWidgetItem(list);
    for (const Entry::Role &role : entry.roles) {
        item->setData(role.role, role.value);
        context.translations.bindItem(role.text, list, item, role.role);
    }
    if (entry.hasFlags)
        item->setFlags(entry.flags);
}

// ---- trees

void widenTree(QTreeWidget *tree, int columns)
{
    // Only grows: an attribute or an earlier item may have asked for more columns.
    if (tree->columnCount() < columns)
        tree->setColumnCount(columns);
}

// Adds one item and, by recursion, the items nested in it. The element's own attributes fill
// column 0, its "model.column" children columns 1 and up. Nested "model.item" children may stand
// between those without using up a column.
void addTreeItem(OrvexXmlElement element, QTreeWidget *tree, QTreeWidgetItem *parentItem,
                 OrvexLoadContext &context)
{
    const Entry entry = readEntry(element, true, context);
    auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree);
    for (const Entry::Role &role : entry.roles) {
        item->setData(0, role.role, role.value);
        context.translations.bindItem(role.text, tree, item, 0, role.role);
    }
    if (entry.hasFlags)
        item->setFlags(entry.flags);

    // An item with two "model.column" children needs 1 + 2 = 3 columns. Growing once, before the
    // cells are written, spares the header a change for each of them.
    widenTree(tree, 1 + countFrom(element.firstChild(), ColumnTag));
    int column = 1;
    for (OrvexXmlElement child = element.firstChild(); child; child = child.nextSibling()) {
        if (hasTag(child, ItemTag)) {
            addTreeItem(child, tree, item, context);
        } else if (hasTag(child, ColumnTag)) {
            // A tree item has one set of flags for all its columns, so only the "model.item"
            // itself may write them.
            const Entry cell = readEntry(child, false, context);
            refuseChildren(child, context);
            for (const Entry::Role &role : cell.roles) {
                item->setData(column, role.role, role.value);
                context.translations.bindItem(role.text, tree, item, column, role.role);
            }
            // Counted even when the cell gave no data, so an empty "model.column" leaves its
            // column blank and the next one keeps its place.
            ++column;
        } else {
            reportMisplaced(child,
                            QStringLiteral("inside a tree's \"model.item\" means nothing (it "
                                           "takes \"model.item\" children and "
                                           "\"model.column\" for its further columns)"),
                            context);
        }
    }
}

// The first header column builds them all, on a copy of the header item: a header view
// redraws on every change of the item it shows, which is quadratic in a long header.
void addTreeColumns(OrvexXmlElement first, QTreeWidget *tree, OrvexLoadContext &context)
{
    // Kept in the context because every later "model.column" of this tree comes here as well and
    // must find the count above zero.
    OrvexItemCounts &counts = context.itemCounts[tree];
    if (counts.headerColumns > 0)
        return; // built with the first
    // The copy keeps what the header already holds and belongs to nobody until setHeaderItem()
    // gives it to the tree. That call deletes the old header item, so no pointer to it may be
    // kept.
    QTreeWidgetItem *header = tree->headerItem()->clone();
    for (OrvexXmlElement element = first; element; element = element.nextSibling()) {
        if (!hasTag(element, ColumnTag))
            continue;
        const Entry entry = readEntry(element, false, context);
        refuseChildren(element, context);
        const int column = counts.headerColumns++;
        // Clears the title the column had, such as the "1" of a new tree, so that a column without
        // a text shows none.
        header->setData(column, Qt::DisplayRole, QString());
        for (const Entry::Role &role : entry.roles) {
            header->setData(column, role.role, role.value);
            bindHeader(role, OrvexTextTarget::TreeHeader, tree, column, context);
        }
    }
    // The columns are added while the old header item is still in place; the finished copy then
    // replaces it in one change.
    widenTree(tree, counts.headerColumns);
    tree->setHeaderItem(header);
}

// ---- tables

void widenTable(QTableWidget *table, int columns)
{
    if (table->columnCount() < columns)
        table->setColumnCount(columns);
}

// Null for an entry without data, so an empty element leaves the cell or header as the table has
// it. The caller owns the item until the table takes it.
QTableWidgetItem *tableItem(const Entry &entry)
{
    if (entry.isEmpty())
        return nullptr;
    auto *item = new QTableWidgetItem;
    for (const Entry::Role &role : entry.roles)
        item->setData(role.role, role.value);
    if (entry.hasFlags)
        item->setFlags(entry.flags);
    return item;
}

void addTableColumn(OrvexXmlElement element, QTableWidget *table, OrvexLoadContext &context)
{
    const Entry entry = readEntry(element, false, context);
    refuseChildren(element, context);
    // Taken even when the element gives no header item, so the columns after it keep their
    // numbers.
    const int column = context.itemCounts[table].headerColumns++;
    // Only the first column counts its siblings: of three "model.column" elements the first makes
    // room for 3 and the other two find it there.
    if (column == 0)
        widenTable(table, countFrom(element, ColumnTag));
    if (QTableWidgetItem *header = tableItem(entry)) {
        table->setHorizontalHeaderItem(column, header);
        for (const Entry::Role &role : entry.roles)
            bindHeader(role, OrvexTextTarget::TableHorizontal, table, column, context);
    }
}

void addTableRow(OrvexXmlElement element, QTableWidget *table, OrvexLoadContext &context)
{
    const Entry entry = readEntry(element, false, context);
    // Rows are numbered from 0 in the order of their elements, whatever rowCount the table already
    // has: with a rowCount of 5, two "model.row" elements fill rows 0 and 1.
    const int row = context.itemCounts[table].rows++;
    // The count walks all later siblings, so it is taken for the first row alone; for every row it
    // would be quadratic in a long table.
    if (row == 0 && table->rowCount() < countFrom(element, RowTag))
        table->setRowCount(countFrom(element, RowTag));
    if (QTableWidgetItem *header = tableItem(entry)) {
        table->setVerticalHeaderItem(row, header);
        for (const Entry::Role &role : entry.roles)
            bindHeader(role, OrvexTextTarget::TableVertical, table, row, context);
    }

    // setItem() needs an existing column, so the table is widened to this row's cells first. Rows
    // of 2 and 4 cells leave at least 4 columns.
    widenTable(table, countFrom(element.firstChild(), ItemTag));
    int column = 0;
    for (OrvexXmlElement child = element.firstChild(); child; child = child.nextSibling()) {
        if (!hasTag(child, ItemTag)) {
            reportMisplaced(child,
                            QStringLiteral("inside \"model.row\" means nothing (a row holds "
                                           "its cells as \"model.item\")"),
                            context);
            // Skips the step of column below: a misplaced element takes no cell.
            continue;
        }
        const Entry cell = readEntry(child, true, context);
        refuseChildren(child, context);
        if (QTableWidgetItem *item = tableItem(cell)) {
            table->setItem(row, column, item);
            for (const Entry::Role &role : cell.roles)
                context.translations.bindItem(role.text, table, item, role.role);
        }
        // An empty "model.item" still uses up its column, so a file can leave out a cell by
        // writing an empty one.
        ++column;
    }
}

// ---- dispatch

bool buildInCombo(OrvexXmlElement element, QComboBox *combo, OrvexLoadContext &context)
{
    // Each of the four dispatch functions only returns false for a tag its widget does not take;
    // build() makes the report for all of them.
    if (!hasTag(element, ItemTag))
        return false;
    addComboEntry(element, combo, context);
    return true;
}

bool buildInList(OrvexXmlElement element, QListWidget *list, OrvexLoadContext &context)
{
    if (!hasTag(element, ItemTag))
        return false;
    addListEntry(element, list, context);
    return true;
}

bool buildInTree(OrvexXmlElement element, QTreeWidget *tree, OrvexLoadContext &context)
{
    if (hasTag(element, ItemTag))
        addTreeItem(element, tree, nullptr, context);
    else if (hasTag(element, ColumnTag))
        addTreeColumns(element, tree, context);
    else
        return false;
    return true;
}

bool buildInTable(OrvexXmlElement element, QTableWidget *table, OrvexLoadContext &context)
{
    if (hasTag(element, RowTag))
        addTableRow(element, table, context);
    else if (hasTag(element, ColumnTag))
        addTableColumn(element, table, context);
    else
        return false;
    return true;
}

QString takers(OrvexXmlElement element)
{
    if (hasTag(element, ItemTag))
        return QStringLiteral("a QComboBox, QListWidget or QTreeWidget, or a table's "
                              "\"model.row\"");
    if (hasTag(element, ColumnTag))
        return QStringLiteral("a QTreeWidget or QTableWidget, or a tree's \"model.item\"");
    // build() has turned away every other tag before it asks, so "model.row" is what is left.
    return QStringLiteral("a QTableWidget");
}

// Each starts with "c", which mayDefer() checks first.
const char *const DeferredProperties[] = {"currentIndex", "currentRow", "currentText"};

} // namespace

QVector<OrvexItemBuilder::EntryAttribute> OrvexItemBuilder::entryAttributes()
{
    return QVector<EntryAttribute>(std::begin(entryNames), std::end(entryNames));
}

bool OrvexItemBuilder::isItemElement(OrvexXmlElement element)
{
    // sizeof counts the closing zero, so one less compares the six characters of "model.". A tag
    // such as "model.cell" passes here and is reported by build().
    return element && std::strncmp(element.name(), ItemPrefix, sizeof(ItemPrefix) - 1) == 0;
}

void OrvexItemBuilder::build(OrvexXmlElement element, QWidget *parent, OrvexLoadContext &context)
{
    // Tested before the parent's class, so that a misspelt tag is reported as unknown and not as
    // standing under the wrong widget.
    if (!hasTag(element, ItemTag) && !hasTag(element, ColumnTag) && !hasTag(element, RowTag)) {
        reportMisplaced(element,
                        QStringLiteral("is no item element (they are \"model.item\", "
                                       "\"model.column\" and \"model.row\")"),
                        context);
        return;
    }
    bool built = false;
    // The casts accept subclasses, which are filled as their base class is. A null parent fails
    // them all and ends in the report below.
    if (auto *combo = qobject_cast<QComboBox *>(parent))
        built = buildInCombo(element, combo, context);
    else if (auto *list = qobject_cast<QListWidget *>(parent))
        built = buildInList(element, list, context);
    else if (auto *tree = qobject_cast<QTreeWidget *>(parent))
        built = buildInTree(element, tree, context);
    else if (auto *table = qobject_cast<QTableWidget *>(parent))
        built = buildInTable(element, table, context);
    if (!built)
        reportMisplaced(element,
                        QStringLiteral("under %1 means nothing: it belongs in %2")
                            .arg(className(parent), takers(element)),
                        context);
}

// The name must not be null, as its first character is read at once; an empty one gives false.
bool OrvexItemBuilder::mayDefer(const char *name)
{
    // Every one of them starts so: most names are told apart by their first letter.
    if (name[0] != 'c')
        return false;
    for (const char *property : DeferredProperties) {
        if (std::strcmp(property, name) == 0)
            return true;
    }
    return false;
}

// The name is tested first, so the children are walked for few attributes. currentIndex="2" waits
// on a combo box with item children, since before they are built there is no entry 2; without item
// children it is not held back.
bool OrvexItemBuilder::defers(OrvexXmlElement element, const char *name)
{
    if (!mayDefer(name))
        return false;
    for (OrvexXmlElement child = element.firstChild(); child; child = child.nextSibling()) {
        if (isItemElement(child))
            return true;
    }
    return false;
}

// Asks defers() again, so no record of the held-back attributes is needed, as long as the first
// pass asked with the same element and names. They go in document order, so of currentIndex and
// currentText the one written last is applied last.
void OrvexItemBuilder::applyDeferred(OrvexXmlElement element, QObject *object,
                                     OrvexLoadContext &context)
{
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        if (attribute.name() && defers(element, attribute.name()))
            OrvexDeferredProperties::apply(element, attribute, object, context);
    }
}

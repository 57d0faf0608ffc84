// Layout elements: "layout.vbox", "layout.hbox", "layout.grid" and "layout.form" give the
// widget whose element holds them a layout of that kind (or, nested, a layout inside the
// enclosing one), and place their children in it by the children's "cell.*" attributes.
#include "layoutbuilder.h"

#include "cellattributes.h"
#include "containerplacement.h"
#include "qlayoutwidget.h"
#include "qorvex.h"
#include "qorvexprivate.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QStringList>

#include <cstring>
#include <iterator>
#include <utility>

using Kind = QOrvexDiagnostic::Kind;

namespace {

// The attributes that say where a child lies in a grid, joined for the mask in placeInGrid().
constexpr unsigned CellPlace = OrvexCellAttributes::Row | OrvexCellAttributes::Column |
                               OrvexCellAttributes::RowSpan | OrvexCellAttributes::ColumnSpan;

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

// The two box tags share a kind because they are placed and set alike and differ only in the class
// kindOf() creates. It makes a QHBoxLayout for any box tag but "layout.vbox", so a further box tag
// needs a branch of its own there.
const OrvexLayouts::ElementName elementNames[] = {
    {"layout.vbox", OrvexLayoutSlot::Box},
    {"layout.hbox", OrvexLayoutSlot::Box},
    {"layout.grid", OrvexLayoutSlot::Grid},
    {"layout.form", OrvexLayoutSlot::Form},
};

// Finds the tag and creates its layout. On true the caller owns *layout until a widget or another
// layout takes it; on false neither output is written.
bool kindOf(const char *tag, OrvexLayoutSlot::Kind *kind, QLayout **layout)
{
    for (const OrvexLayouts::ElementName &entry : elementNames) {
        if (std::strcmp(tag, entry.tag) != 0)
            continue;
        *kind = entry.kind;
        if (entry.kind == OrvexLayoutSlot::Grid)
            *layout = new QGridLayout;
        else if (entry.kind == OrvexLayoutSlot::Form)
            *layout = new QFormLayout;
        else if (std::strcmp(tag, "layout.vbox") == 0)
            *layout = new QVBoxLayout;
        else
            *layout = new QHBoxLayout;
        return true;
    }
    return false;
}

// ---- the layout element's own "layout.*" attributes

// "1,0,2": whole numbers from 0 to high; false (and nothing read) for anything else.
bool readList(const QString &text, int high, QVector<int> *values)
{
    QVector<int> result;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        // Blanks around a number are accepted, empty parts are not: "1, 0" gives 1 and 0, while ""
        // and "1,,2" fail because toInt() refuses an empty text. It also refuses a number too
        // large for an int.
        const int value = part.trimmed().toInt(&ok, 10);
        if (!ok || value < 0 || value > high)
            return false;
        result.append(value);
    }
    *values = result;
    return true;
}

// The order matters: applySettings() takes everything from Stretch to ColumnMinimumWidth for a
// list that waits for the children. A new list setting belongs between these two, any other
// outside them.
enum class Setting {
    Margin,
    Margins,
    LeftMargin,
    TopMargin,
    RightMargin,
    BottomMargin,
    Stretch,
    RowStretch,
    ColumnStretch,
    RowMinimumHeight,
    ColumnMinimumWidth,
    HorizontalSpacing,
    VerticalSpacing
};

struct SettingName
{
    const char *name;
    Setting setting;
    unsigned kinds; // bit per OrvexLayoutSlot::Kind where it means something
};

// One bit for each kind, so that a single "&" tells whether a setting fits a layout:
// "layout.rowStretch" has the grid's bit alone and is refused on a form.
constexpr unsigned BoxOnly = 1u << OrvexLayoutSlot::Box;
constexpr unsigned GridOnly = 1u << OrvexLayoutSlot::Grid;
constexpr unsigned GridOrForm = GridOnly | (1u << OrvexLayoutSlot::Form);
constexpr unsigned AnyKind = BoxOnly | GridOrForm;

// The names a file may write. The lookup in applySettings(), the list in its report and the public
// settingNames() all read this table.
const SettingName settingNames[] = {
    {"layout.margin", Setting::Margin, AnyKind},
    {"layout.margins", Setting::Margins, AnyKind},
    {"layout.leftMargin", Setting::LeftMargin, AnyKind},
    {"layout.topMargin", Setting::TopMargin, AnyKind},
    {"layout.rightMargin", Setting::RightMargin, AnyKind},
    {"layout.bottomMargin", Setting::BottomMargin, AnyKind},
    {"layout.stretch", Setting::Stretch, BoxOnly},
    {"layout.rowStretch", Setting::RowStretch, GridOnly},
    {"layout.columnStretch", Setting::ColumnStretch, GridOnly},
    {"layout.rowMinimumHeight", Setting::RowMinimumHeight, GridOnly},
    {"layout.columnMinimumWidth", Setting::ColumnMinimumWidth, GridOnly},
    {"layout.horizontalSpacing", Setting::HorizontalSpacing, GridOrForm},
    {"layout.verticalSpacing", Setting::VerticalSpacing, GridOrForm},
};

// How many numbers a setting takes (0: one or more) and the largest of them.
int countOf(Setting setting)
{
    switch (setting) {
    case Setting::Margin:
    case Setting::HorizontalSpacing:
    case Setting::VerticalSpacing:
        return 1;
    case Setting::Margins:
        return 4;
    default:
        return 0;
    }
}

int highOf(Setting setting)
{
    // Stretch factors have a limit of their own; the other settings are pixels and end at the
    // largest size a widget can have.
    const bool stretch = setting == Setting::Stretch || setting == Setting::RowStretch ||
                         setting == Setting::ColumnStretch;
    return stretch ? OrvexMaxStretch : QWIDGETSIZE_MAX;
}

QString elementList()
{
    QStringList names;
    for (const OrvexLayouts::ElementName &entry : elementNames)
        names << QString::fromLatin1(entry.tag);
    return names.join(QStringLiteral(", "));
}

QString settingList()
{
    QStringList names;
    for (const SettingName &entry : settingNames)
        names << QString::fromLatin1(entry.name);
    return names.join(QStringLiteral(", "));
}

void reportMalformed(OrvexXmlAttribute attribute, const QString &expected,
                     OrvexLoadContext &context)
{
    // The value is cut to 60 characters to keep a long attribute from filling the report.
    context.report(Kind::MalformedValue, attribute,
                   QStringLiteral("%1=\"%2\": expected %3; the attribute is ignored")
                       .arg(QString::fromUtf8(attribute.name()),
                            QString::fromUtf8(attribute.value()).left(60), expected));
}

// How many rows, columns or items a list may name, once the children are in.
int lineCount(const OrvexLayoutSlot &slot, Setting setting)
{
    // A box is counted by its items, spacers and nested layouts included, as setStretch() numbers
    // them.
    if (setting == Setting::Stretch)
        return slot.layout->count();
    int lines = 0;
    for (const QRect &cell : slot.taken) {
        const bool rows = setting == Setting::RowStretch || setting == Setting::RowMinimumHeight;
        // A cell lies in a QRect with its column as x and its row as y. One at row 1 that spans 2
        // rows ends at 1 + 2 = 3, so the grid has at least 3 rows.
        lines = qMax(lines, rows ? cell.y() + cell.height() : cell.x() + cell.width());
    }
    return lines;
}

void applyList(OrvexLayoutSlot &slot, Setting setting, const QVector<int> &values)
{
    // One of the two is null, and the switch below uses them without a test. That holds because
    // applySettings() has already refused settings that do not fit the slot's kind.
    auto *box = qobject_cast<QBoxLayout *>(slot.layout);
    auto *grid = qobject_cast<QGridLayout *>(slot.layout);
    // Value i goes to item, row or column i. A list may be shorter than the layout: "1,2" on three
    // columns leaves the third as it is.
    for (int i = 0; i < values.size(); ++i) {
        const int value = values.at(i);
        switch (setting) {
        case Setting::Stretch:
            box->setStretch(i, value);
            break;
        case Setting::RowStretch:
            grid->setRowStretch(i, value);
            break;
        case Setting::ColumnStretch:
            grid->setColumnStretch(i, value);
            break;
        case Setting::RowMinimumHeight:
            grid->setRowMinimumHeight(i, value);
            break;
        case Setting::ColumnMinimumWidth:
            grid->setColumnMinimumWidth(i, value);
            break;
        default:
            break;
        }
    }
}

void applySpacing(QLayout *layout, Setting setting, int value)
{
    // Only grids and forms come here, by the kinds in settingNames; a box has one spacing, which
    // is a property of the layout.
    const bool horizontal = setting == Setting::HorizontalSpacing;
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        horizontal ? grid->setHorizontalSpacing(value) : grid->setVerticalSpacing(value);
    else if (auto *form = qobject_cast<QFormLayout *>(layout))
        horizontal ? form->setHorizontalSpacing(value) : form->setVerticalSpacing(value);
}

// One side, keeping the others at what the layout has now: its own margins, or the style's
// for a widget's layout, so that a file can change one side alone (as Designer forms do).
void applySideMargin(QLayout *layout, Setting setting, int value)
{
    QMargins margins = layout->contentsMargins();
    switch (setting) {
    case Setting::LeftMargin:
        margins.setLeft(value);
        break;
    case Setting::TopMargin:
        margins.setTop(value);
        break;
    case Setting::RightMargin:
        margins.setRight(value);
        break;
    // The bottom: applySettings() passes only the four sides, and the other three are handled
    // above.
    default:
        margins.setBottom(value);
        break;
    }
    layout->setContentsMargins(margins);
}

//! Applies the "layout.*" attributes that shape the layout itself; the lists that name
//! rows, columns or items wait for \a afterChildren (true once the children are in).
void applySettings(OrvexLayoutSlot &slot, bool afterChildren, OrvexLoadContext &context)
{
    // Attributes are applied in document order and a later one wins: layout.margin="9" followed by
    // layout.leftMargin="4" gives 4,9,9,9, while the other way round all four sides are 9.
    for (OrvexXmlAttribute attribute = slot.element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        // Other names are not settings of this kind; fill() has already handed the element's
        // attributes to applyAttributes().
        if (std::strncmp(name, "layout.", 7) != 0)
            continue;
        const SettingName *entry = nullptr;
        for (const SettingName &candidate : settingNames) {
            if (std::strcmp(candidate.name, name) == 0)
                entry = &candidate;
        }
        // Rests on the order of the values in Setting. An unknown name is no list.
        const bool isList = entry && entry->setting >= Setting::Stretch &&
                            entry->setting <= Setting::ColumnMinimumWidth;
        // Each attribute is handled in just one of the two calls: lists in the one after the
        // children, all others in the one before. Unknown names fall in the first call, so they
        // are reported once.
        if (afterChildren != isList)
            continue;
        if (!entry) {
            context.report(Kind::LayoutMisuse, attribute,
                           QStringLiteral("unknown attribute %1 on %2: the attribute is ignored; "
                                          "known are %3")
                               .arg(quoted(name), quoted(slot.element.name()), settingList()));
            continue;
        }
        if (!(entry->kinds & (1u << slot.kind))) {
            context.report(Kind::LayoutMisuse, attribute,
                           QStringLiteral("%1 means nothing on %2; the attribute is ignored")
                               .arg(quoted(name), quoted(slot.element.name())));
            continue;
        }
        const QString text = QString::fromUtf8(attribute.value());
        QVector<int> values;
        switch (entry->setting) {
        case Setting::Margin:
        case Setting::HorizontalSpacing:
        case Setting::VerticalSpacing:
            // The number of values is tested as well, since "4,4" is a well-formed list but no
            // single margin.
            if (!readList(text, highOf(entry->setting), &values) ||
                values.size() != countOf(entry->setting)) {
                reportMalformed(attribute, QStringLiteral("one whole number of pixels"), context);
                break;
            }
            if (entry->setting == Setting::Margin)
                slot.layout->setContentsMargins(values[0], values[0], values[0], values[0]);
            else
                applySpacing(slot.layout, entry->setting, values[0]);
            break;
        case Setting::Margins:
            if (!readList(text, highOf(entry->setting), &values) ||
                values.size() != countOf(entry->setting)) {
                reportMalformed(attribute, QStringLiteral("left,top,right,bottom in whole pixels"),
                                context);
                break;
            }
            slot.layout->setContentsMargins(values[0], values[1], values[2], values[3]);
            break;
        case Setting::LeftMargin:
        case Setting::TopMargin:
        case Setting::RightMargin:
        case Setting::BottomMargin:
            if (!readList(text, QWIDGETSIZE_MAX, &values) || values.size() != 1) {
                reportMalformed(attribute, QStringLiteral("one whole number of pixels"), context);
                break;
            }
            applySideMargin(slot.layout, entry->setting, values[0]);
            break;
        default: {
            const int high = highOf(entry->setting);
            if (!readList(text, high, &values)) {
                reportMalformed(
                    attribute,
                    QStringLiteral("whole numbers from 0 to %1 separated by commas").arg(high),
                    context);
                break;
            }
            // Known only now that the children are placed, which is why lists wait for the second
            // call.
            const int lines = lineCount(slot, entry->setting);
            if (values.size() > lines) {
                context.report(
                    Kind::LayoutMisuse, attribute,
                    QStringLiteral("%1 names %2 entries, but the layout has %3; the ones past "
                                   "them are ignored")
                        .arg(quoted(name))
                        .arg(values.size())
                        .arg(lines));
                // QGridLayout adds a row or column when one past its last is given a stretch or
                // minimum size. So "0,1,2" for the rows of a grid whose children take two is cut
                // to "0,1", and no empty third row claims space.
                values.resize(lines);
            }
            applyList(slot, entry->setting, values);
            break;
        }
        }
    }
}

// ---- placing one child

QString cellText(int row, int column)
{
    return QStringLiteral("row %1, column %2").arg(row).arg(column);
}

// Appends the child to the box in document order. A box has no cells that could be taken, so this
// refuses nothing and returns true in every case.
bool placeInBox(OrvexLayoutSlot &slot, const OrvexCellAttributes &cells,
                const OrvexLayouts::Item &item, OrvexLoadContext &context)
{
    // The mask names what a box makes use of; the report is about the other cell attributes the
    // child has.
    cells.reportUnused(OrvexCellAttributes::Stretch | OrvexCellAttributes::Alignment,
                       QStringLiteral("in a box layout (use cell.stretch, cell.alignment)"),
                       context);
    // place() came here by slot.kind, so the kind and the class of the layout must agree; nothing
    // tests the cast.
    auto *box = static_cast<QBoxLayout *>(slot.layout);
    if (item.widget) {
        box->addWidget(item.widget, cells.stretch, cells.alignment);
        return true;
    }
    if (item.layout) {
        box->addLayout(item.layout, cells.stretch);
        // addLayout() takes no alignment, so it is set on the layout once it is in the box.
        if (cells.has(OrvexCellAttributes::Alignment))
            box->setAlignment(item.layout, cells.alignment);
        return true;
    }
    box->addItem(item.spacer);
    // addItem() takes no stretch. It puts the spacer last, so the index to set it on is count() -
    // 1.
    if (cells.has(OrvexCellAttributes::Stretch))
        box->setStretch(box->count() - 1, cells.stretch);
    // Set only when written, so that a spacer otherwise keeps the alignment it came with.
    if (cells.has(OrvexCellAttributes::Alignment))
        item.spacer->setAlignment(cells.alignment);
    return true;
}

bool fitsTheGrid(const OrvexCellAttributes &cells, int row, int column, int rowSpan, int columnSpan,
                 OrvexLoadContext &context)
{
    // The sum is the line after the last one covered, so a sum equal to the limit still fits. If
    // the limit were 10, row 8 with a span of 2 would pass and a span of 3 would not. A grid keeps
    // data for every line up to its last, so one child placed far out would be costly.
    if (row + rowSpan <= QOrvex::MaxGridLines && column + columnSpan <= QOrvex::MaxGridLines)
        return true;
    context.report(Kind::LayoutMisuse, cells.element(),
                   QStringLiteral("the cell at %1 spans past the %2 rows and columns a layout "
                                  "may have; the element and its children are skipped")
                       .arg(cellText(row, column))
                       .arg(QOrvex::MaxGridLines));
    return false;
}

// Puts the child in its cells if they are within the limit and free, and records them for the
// children after it and for the lists that lineCount() measures. On false nothing has been added
// or recorded, so the item is still the caller's.
bool placeInGrid(OrvexLayoutSlot &slot, const OrvexCellAttributes &cells,
                 const OrvexLayouts::Item &item, OrvexLoadContext &context)
{
    cells.reportUnused(CellPlace | OrvexCellAttributes::Alignment,
                       QStringLiteral("in a grid layout (use layout.rowStretch and "
                                      "layout.columnStretch for stretch)"),
                       context);
    // Without a row, a child starts a new row below everything so far.
    const int row = cells.has(OrvexCellAttributes::Row) ? cells.row : slot.nextRow;
    // The column does not carry on from the child before: cell.row="2" alone means row 2, column
    // 0.
    const int column = cells.has(OrvexCellAttributes::Column) ? cells.column : 0;
    if (!fitsTheGrid(cells, row, column, cells.rowSpan, cells.columnSpan, context))
        return false;
    // The arguments are x, y, width and height, hence the column before the row. lineCount() and
    // the report below read them the same way.
    const QRect cell(column, row, cells.columnSpan, cells.rowSpan);
    // QGridLayout accepts two items in one cell and shows them on top of each other, so the
    // overlap has to be found here. Entry i of takenBy is the position of the element that took
    // entry i of taken.
    for (int i = 0; i < slot.taken.size(); ++i) {
        if (!slot.taken.at(i).intersects(cell))
            continue;
        const QRect other = slot.taken.at(i);
        context.report(Kind::LayoutMisuse, cells.element(),
                       QStringLiteral("%1 (spanning %2 by %3) overlaps the cell that the "
                                      "element at line %4 takes at %5; the element and its "
                                      "children are skipped")
                           .arg(cellText(row, column))
                           .arg(cells.rowSpan)
                           .arg(cells.columnSpan)
                           .arg(context.locate(context.currentFile, slot.takenBy.at(i)).row)
                           .arg(cellText(other.y(), other.x())));
        return false;
    }
    auto *grid = static_cast<QGridLayout *>(slot.layout);
    if (item.widget)
        grid->addWidget(item.widget, row, column, cells.rowSpan, cells.columnSpan, cells.alignment);
    else if (item.layout)
        grid->addLayout(item.layout, row, column, cells.rowSpan, cells.columnSpan, cells.alignment);
    else
        grid->addItem(item.spacer, row, column, cells.rowSpan, cells.columnSpan, cells.alignment);
    // taken and takenBy must grow together, as the report on an overlap uses one index for both.
    slot.taken.append(cell);
    slot.takenBy.append(cells.element().position());
    // Never moves up: after a child at row 0 spanning 3 rows, one at row 1, column 1 leaves it at
    // 3, and the next child without a row starts there.
    slot.nextRow = qMax(slot.nextRow, row + cells.rowSpan);
    return true;
}

// Puts the child in the label cell, the field cell or across both. slot.formRow and
// slot.formColumn are a cursor for children that name no cell: they fill the label, then the
// field, then the label of the next row.
bool placeInForm(OrvexLayoutSlot &slot, const OrvexCellAttributes &cells,
                 const OrvexLayouts::Item &item, OrvexLoadContext &context)
{
    cells.reportUnused(OrvexCellAttributes::Row | OrvexCellAttributes::Column |
                           OrvexCellAttributes::ColumnSpan | OrvexCellAttributes::Alignment,
                       QStringLiteral("in a form layout (a form has rows of a label and a "
                                      "field; cell.columnSpan=\"2\" spans both)"),
                       context);
    int column = cells.has(OrvexCellAttributes::Column) ? cells.column : slot.formColumn;
    // A child that names only its column stays in the cursor's row unless that column is already
    // passed. With the cursor at row 2, column 1, cell.column="1" is the field of row 2 and
    // cell.column="0" the label of row 3.
    int row = slot.formRow;
    if (cells.has(OrvexCellAttributes::Row))
        row = cells.row;
    else if (cells.has(OrvexCellAttributes::Column) && column < slot.formColumn)
        ++row;
    // A child that spans both columns must start at column 0. After a lone label the cursor stands
    // at column 1, and 1 + 2 is past the end, so such a child writes cell.column="0" to start the
    // next row.
    if (column + cells.columnSpan > 2) {
        context.report(Kind::LayoutMisuse, cells.element(),
                       QStringLiteral("%1 spanning %2 column(s) is past the form's two columns "
                                      "(0: label, 1: field); the element and its children are "
                                      "skipped")
                           .arg(cellText(row, column))
                           .arg(cells.columnSpan));
        return false;
    }
    if (!fitsTheGrid(cells, row, column, 1, cells.columnSpan, context))
        return false;

    auto *form = static_cast<QFormLayout *>(slot.layout);
    // QFormLayout knows its cells by role and not by column number, and a child across both has a
    // role of its own.
    const QFormLayout::ItemRole role = cells.columnSpan == 2 ? QFormLayout::SpanningRole
                                       : column == 0         ? QFormLayout::LabelRole
                                                             : QFormLayout::FieldRole;
    // A spanning item blocks its whole row. A new spanning item is neither label nor field, so
    // both of the last two tests apply to it and both cells must be free. Rows from rowCount() on
    // do not exist yet and hold nothing. QFormLayout itself would only print a warning and not
    // place the item.
    const bool taken =
        row < form->rowCount() &&
        (form->itemAt(row, QFormLayout::SpanningRole) ||
         (role != QFormLayout::FieldRole && form->itemAt(row, QFormLayout::LabelRole)) ||
         (role != QFormLayout::LabelRole && form->itemAt(row, QFormLayout::FieldRole)));
    if (taken) {
        context.report(Kind::LayoutMisuse, cells.element(),
                       QStringLiteral("%1 of the form is already taken; the element and its "
                                      "children are skipped")
                           .arg(cellText(row, column)));
        return false;
    }
    // These calls add the rows that are missing up to row, so a child may name a row further down.
    if (item.widget)
        form->setWidget(row, role, item.widget);
    else if (item.layout)
        form->setLayout(row, role, item.layout);
    else
        form->setItem(row, role, item.spacer);
    // The form's setters take no alignment, so it goes on the layout item they created or stored.
    if (cells.has(OrvexCellAttributes::Alignment)) {
        if (QLayoutItem *placed = form->itemAt(row, role))
            placed->setAlignment(cells.alignment);
    }
    // The next child without a cell goes after the furthest one placed so far.
    const int afterRow = role == QFormLayout::LabelRole ? row : row + 1;
    const int afterColumn = role == QFormLayout::LabelRole ? 1 : 0;
    // The cursor only moves forward. After a field at row 3 it stands at row 4, column 0; a label
    // placed at row 1 afterwards gives row 1, column 1, which lies before that and changes
    // nothing.
    if (afterRow > slot.formRow || (afterRow == slot.formRow && afterColumn > slot.formColumn)) {
        slot.formRow = afterRow;
        slot.formColumn = afterColumn;
    }
    return true;
}

// ---- building

void buildLayout(OrvexXmlElement element, QWidget *owner, OrvexLayoutSlot *parentSlot,
                 OrvexLoadContext &context);

// Builds the children in document order. A nested layout element goes back to buildLayout() with
// this slot as its parent; any other element goes through buildElement(), which gets the slot by
// way of the context.
void buildChildren(OrvexLayoutSlot &slot, QWidget *owner, OrvexLoadContext &context)
{
    // Must be matched by the decrement at the end, so the loop is left with break and not with
    // return.
    ++context.elementDepth;
    int built = 0;
    for (OrvexXmlElement child = slot.element.firstChild(); child;
         child = child.nextSibling(), ++built) {
        // The loop's step counts every child, nested layouts and refused ones included. The test
        // comes before the child is built: if the limit were 3, the fourth child would be reported
        // and the loop would end, so there is one report however many follow.
        if (built == QOrvex::MaxLayoutItems) {
            context.report(Kind::LayoutMisuse, child,
                           QStringLiteral("%1 holds more than %2 children; this one and the "
                                          "ones after it are skipped")
                               .arg(quoted(slot.element.name()))
                               .arg(QOrvex::MaxLayoutItems));
            break;
        }
        // Taken while context.layoutSlot is null; the nested layout sets it for its own children
        // and leaves it null again.
        if (OrvexLayouts::isLayoutElement(child)) {
            buildLayout(child, owner, &slot, context);
            continue;
        }
        // The child's element is built as any other; only its place comes from here.
        context.layoutSlot = &slot;
        QOrvexPrivate::buildElement(child, owner, context);
        // The slot lives on the stack of buildLayout(), so the context must not keep a pointer to
        // it, nor may an element built later be placed by it.
        context.layoutSlot = nullptr;
    }
    --context.elementDepth;
}

// Sets up and fills a layout that already has its place in a widget or another layout. The order
// is fixed: properties and single values first, then the children, and last the lists, which need
// to know how many lines or items there are.
void fill(OrvexLayoutSlot &slot, QWidget *owner, OrvexLoadContext &context)
{
    // Properties of the QLayout (spacing, sizeConstraint, QFormLayout's own, ...).
    QOrvexPrivate::applyAttributes(slot.element, slot.layout, context);
    applySettings(slot, false, context);
    buildChildren(slot, owner, context);
    applySettings(slot, true, context);
}

// Creates one layout, gives it an owner and fills it. parentSlot is null for a widget's own layout
// and otherwise the slot this one is nested in; owner is in both cases the widget the children are
// built under.
void buildLayout(OrvexXmlElement element, QWidget *owner, OrvexLayoutSlot *parentSlot,
                 OrvexLoadContext &context)
{
    // A layout element is an element of the load like any other: a file of nothing but
    // layouts stays within the budget too.
    if (!context.admitElement(element))
        return;
    OrvexLayoutSlot slot;
    slot.element = element;
    // On false no layout was created, so there is nothing to delete before returning.
    if (!kindOf(element.name(), &slot.kind, &slot.layout)) {
        context.report(Kind::LayoutMisuse, element,
                       QStringLiteral("unknown layout element %1 (known are %2): the element "
                                      "and its children are skipped")
                           .arg(quoted(element.name()), elementList()));
        return;
    }
    const OrvexCellAttributes cells(element, true, context);
    if (!parentSlot) {
        // The mask is empty because a widget's own layout lies in no cell, so none of the cell
        // attributes has a use.
        cells.reportUnused(0, QStringLiteral("on a widget's own layout"), context);
        // Comes before fill(): a layout without a widget has no style to take margins from, and
        // applySideMargin() would then keep zeros on the other three sides. From here on the
        // widget owns the layout.
        owner->setLayout(slot.layout);
        fill(slot, owner, context);
        return;
    }
    // Placed before it is filled, so that a refused layout builds none of its children. On success
    // the parent layout becomes its owner.
    if (!OrvexLayouts::place(*parentSlot, cells, OrvexLayouts::Item{nullptr, nullptr, slot.layout},
                             context)) {
        // A failed place() has not handed the layout on, so it is still owned here and would leak.
        delete slot.layout;
        return;
    }
    fill(slot, owner, context);
}

} // namespace

QVector<OrvexLayouts::ElementName> OrvexLayouts::elementNames()
{
    // The "::" reaches the table at the top of the file; without it the name would mean this
    // function.
    return QVector<ElementName>(std::begin(::elementNames), std::end(::elementNames));
}

QVector<OrvexLayouts::SettingName> OrvexLayouts::settingNames()
{
    QVector<SettingName> names;
    for (const ::SettingName &entry : ::settingNames)
        names.append({entry.name, entry.kinds, countOf(entry.setting), highOf(entry.setting)});
    return names;
}

bool OrvexLayouts::isLayoutElement(OrvexXmlElement element)
{
    // Tests the prefix alone, seven characters long. A tag such as "layout.stack" therefore counts
    // as a layout element, and buildLayout() reports it as unknown.
    return std::strncmp(element.name(), "layout.", 7) == 0;
}

// Starts the layout of a widget whose element holds a layout element. The refusals come before
// anything is created, so they have nothing to undo.
void OrvexLayouts::buildWidgetLayout(OrvexXmlElement element, QWidget *owner,
                                     OrvexLoadContext &context)
{
    // Null when the widget can take a layout, otherwise the reason, which goes into the report as
    // it is.
    const char *refusal = OrvexPlacement::holdsChildrenItself(owner);
    if (refusal) {
        context.report(Kind::LayoutMisuse, element,
                       QStringLiteral("%1 under %2: %3; the element and its children are "
                                      "skipped")
                           .arg(quoted(element.name()),
                                QLatin1String(owner->metaObject()->className()),
                                QLatin1String(refusal)));
        return;
    }
    // setLayout() on a widget that has a layout only warns and keeps the old one, which would
    // leave the new one without an owner. A second layout element under the same widget ends here
    // too.
    if (owner->layout()) {
        context.report(
            Kind::LayoutMisuse, element,
            QStringLiteral("%1: the %2 already has a layout (a widget holds one; a "
                           "QLayoutWidget gets one from its \"layout\" property); "
                           "the element and its children are skipped")
                .arg(quoted(element.name()), QLatin1String(owner->metaObject()->className())));
        return;
    }
    if (auto *container = qobject_cast<QLayoutWidget *>(owner)) {
        // Its margin and spacing belong to the box layout of its "layout" property; this
        // layout's own come from the element and must not be reset after the children.
        if (container->margin() != 0 || container->spacing() != 0)
            context.report(Kind::LayoutMisuse, element,
                           QStringLiteral("the QLayoutWidget's margin and spacing do not reach "
                                          "a layout given by %1; write layout.margin and "
                                          "spacing on the element instead")
                               .arg(quoted(element.name())));
        QOrvexPrivate::keepLayoutAsBuilt(container);
    }
    buildLayout(element, owner, nullptr, context);
}

// Puts one item into the slot by the rules of its kind. Exactly one of the item's pointers should
// be set: the functions try the widget, then the layout, and otherwise use the spacer without
// testing it for null. On true the item is in the layout; on false nothing was added and the
// caller must dispose of it, as buildLayout() does.
bool OrvexLayouts::place(OrvexLayoutSlot &slot, const OrvexCellAttributes &cells, const Item &item,
                         OrvexLoadContext &context)
{
    switch (slot.kind) {
    case OrvexLayoutSlot::Box:
        return placeInBox(slot, cells, item, context);
    case OrvexLayoutSlot::Grid:
        return placeInGrid(slot, cells, item, context);
    case OrvexLayoutSlot::Form:
        return placeInForm(slot, cells, item, context);
    }
    // Reached only when kind holds a value outside the enum; the caller then treats the item as
    // not placed.
    return false;
}

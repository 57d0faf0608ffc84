/*
 * Makes a repeatable model of a settings dialog and renders it three ways: as two kinds of XML and
 * as widgets created by direct calls. generateSettingsForm draws the pages, groups, fields and
 * folders from one seeded Random, so the order of the draws decides the result. OrvexWriter,
 * DesignerWriter and buildByHand each walk that model in the same order and use the same object
 * names. describeForm turns a widget tree into text based on those names, so a change to names,
 * order or layout in one renderer has to be made in the others too.
 */
#include "settingsform.h"

#include "uitree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamWriter>

#include <functional>

namespace OrvexBench {

namespace {

// Used in turn, with the page number modulo 8. A ninth page is titled "&General" again, but its
// object name page_9 stays unique.
const char *const pageTitles[] = {"&General", "&Accounts", "&Network", "&Display",
                                  "&Privacy", "&Storage",  "&Updates", "&Advanced"};
const char *const groupTitles[] = {"Connection", "Identity", "Limits",  "Appearance",
                                   "Behaviour",  "Paths",    "Logging", "Security"};
// Also supplies the texts of nested folders. Adding or removing an entry changes the range pick()
// draws from, and with it the generated form.
const char *const labelTexts[] = {
    "Host name:",  "Port:",      "User name:", "Time-out:", "Proxy:",  "Retries:",
    "Cache size:", "Language:",  "Font size:", "Theme:",    "Folder:", "Interval:",
    "Log level:",  "Max. jobs:", "Encoding:",  "Zoom:"};
const char *const editTexts[] = {"example.org", "jane.doe", "/var/cache/app", "en_GB.UTF-8",
                                 "proxy.local:3128"};
const char *const checkTexts[] = {"Start at log-in", "Show hidden files", "Use the system proxy",
                                  "Keep a log file", "Check for updates", "Confirm on exit"};
const char *const comboTexts[] = {"Automatic", "Never",  "Always", "Ask each time", "Light",
                                  "Dark",      "System", "Debug",  "Info",          "Warning"};
// Taken by index, one for each of the six top-level folders, not drawn at random.
const char *const folderTexts[] = {"Documents", "Photos", "Music", "Projects", "Mail", "Videos"};

// Taking the array by reference lets the compiler deduce its length, so the range follows the
// list: the 16 label texts give indexes 0 to 15. A plain pointer would not compile here.
template<size_t N>
QString pick(Random &random, const char *const (&list)[N])
{
    return QString::fromUtf8(list[random.between(0, int(N) - 1)]);
}

// Qt takes the letter after the ampersand as the keyboard shortcut, so "Port:" becomes "&Port:"
// and answers to Alt+P. On a label, the shortcut moves the focus to its buddy.
QString withMnemonic(const QString &text)
{
    return QLatin1Char('&') + text;
}

// Draws the kind first, then a label, then what that kind needs. Each draw advances the shared
// Random, so adding, dropping or reordering one changes the fields that follow.
FormField makeField(Random &random, bool grid, const QString &name)
{
    FormField field;
    field.name = name;
    static const FormField::Kind formKinds[] = {FormField::LineEdit, FormField::SpinBox,
                                                FormField::DoubleSpinBox, FormField::ComboBox,
                                                FormField::CheckBox};
    static const FormField::Kind gridKinds[] = {FormField::LineEdit, FormField::SpinBox,
                                                FormField::ComboBox, FormField::CheckBox,
                                                FormField::Browse};
    // Both tables have five kinds. The grid table has Browse in place of DoubleSpinBox, because a
    // Browse row needs a third column for its button; groupByHand relies on Browse never appearing
    // in a form group.
    field.kind = grid ? gridKinds[random.between(0, 4)] : formKinds[random.between(0, 4)];
    field.label = withMnemonic(pick(random, labelTexts));
    switch (field.kind) {
    case FormField::LineEdit:
    case FormField::Browse:
        field.text = pick(random, editTexts);
        break;
    case FormField::SpinBox:
    case FormField::DoubleSpinBox:
        field.maximum = random.chance(50) ? 100 : 65535;
        // Drawn up to the maximum just chosen, so the spin box does not have to clamp it.
        field.value = random.between(0, field.maximum);
        break;
    case FormField::ComboBox:
        // Three to five entries, and the same text may be drawn twice.
        for (int i = random.between(3, 5); i > 0; --i)
            field.items << pick(random, comboTexts);
        // The list has at least three entries at this point, so the index always names one of
        // them.
        field.value = random.between(0, int(field.items.size()) - 1);
        break;
    case FormField::CheckBox:
        // A check box carries its own text and gets no QLabel. The label was drawn all the same,
        // so it is cleared here.
        field.label.clear();
        field.text = withMnemonic(pick(random, checkTexts));
        field.checked = random.chance(50);
        break;
    }
    return field;
}

// Counts only the widgets the model asks for, not the helpers Qt creates inside them. A check box
// is 1, a Browse row 3 (label, edit, button) and another row 2. A group with two check boxes, one
// Browse row and five others has 1 + 2 + 3 + 10 = 16.
int widgetsOf(const FormGroup &group)
{
    int count = 1; // the group box
    for (const FormField &field : group.fields)
        count += field.kind == FormField::CheckBox ? 1 : field.kind == FormField::Browse ? 3 : 2;
    return count;
}

// ---- the UI file

class OrvexWriter
{
public:
    // The XML writer keeps the pointer and appends to the array as it goes, so the array must
    // outlive this object.
    explicit OrvexWriter(QByteArray *out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    // Each writeStartElement needs its own writeEndElement, and helpers close what they open.
    // Attributes go on the element opened last and must come before its first child.
    void write(const SettingsForm &form)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("orvex"));
        m_xml.writeStartElement(QStringLiteral("QDialog"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("settings"));
        m_xml.writeAttribute(QStringLiteral("windowTitle"), QStringLiteral("Settings"));
        m_xml.writeStartElement(QStringLiteral("layout.vbox"));
        m_xml.writeStartElement(QStringLiteral("QTabWidget"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("tabs"));
        for (const FormPage &page : form.pages)
            writePage(page);
        // The folder page follows the generated pages, as in the other two renderers, so it is the
        // last tab.
        writeFolderPage(form);
        m_xml.writeEndElement(); // QTabWidget
        m_xml.writeStartElement(QStringLiteral("layout.hbox"));
        // An empty element still accepts attributes and is closed when the next element starts. It
        // must not get a writeEndElement, which would close the surrounding layout instead.
        m_xml.writeEmptyElement(QStringLiteral("QPushButton"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("help"));
        m_xml.writeAttribute(QStringLiteral("text"), QStringLiteral("&Help"));
        m_xml.writeEmptyElement(QStringLiteral("QSpacerItemEx"));
        m_xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("Horizontal"));
        m_xml.writeEmptyElement(QStringLiteral("QDialogButtonBox"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("buttons"));
        m_xml.writeAttribute(QStringLiteral("standardButtons"), QStringLiteral("Ok|Cancel|Apply"));
        m_xml.writeEndElement(); // layout.hbox
        m_xml.writeEndElement(); // layout.vbox
        m_xml.writeEndElement(); // QDialog
        m_xml.writeEndElement(); // orvex
        m_xml.writeEndDocument();
    }

private:
    void writePage(const FormPage &page)
    {
        m_xml.writeStartElement(QStringLiteral("QWidget"));
        m_xml.writeAttribute(QStringLiteral("objectName"), page.name);
        m_xml.writeAttribute(QStringLiteral("page.title"), page.title);
        m_xml.writeStartElement(QStringLiteral("layout.vbox"));
        for (const FormGroup &group : page.groups)
            writeGroup(group);
        // The spacer after the last group takes the spare height, so the groups stay at the top of
        // the page.
        m_xml.writeEmptyElement(QStringLiteral("QSpacerItemEx"));
        m_xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("Vertical"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void writeFolderPage(const SettingsForm &form)
    {
        // The splitter has no layout element: its panes are its direct children, the tree first
        // and the details group second. No orientation is given because QSplitter is horizontal by
        // default.
        m_xml.writeStartElement(QStringLiteral("QSplitter"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("folderPage"));
        m_xml.writeAttribute(QStringLiteral("page.title"), QStringLiteral("&Folders"));
        m_xml.writeStartElement(QStringLiteral("QTreeWidget"));
        m_xml.writeAttribute(QStringLiteral("objectName"), QStringLiteral("folders"));
        m_xml.writeEmptyElement(QStringLiteral("model.column"));
        m_xml.writeAttribute(QStringLiteral("text"), QStringLiteral("Folder"));
        for (const FolderItem &item : form.folders)
            writeFolder(item);
        m_xml.writeEndElement();
        writeGroup(form.folderDetails);
        m_xml.writeEndElement();
    }

    // Child folders are written inside their parent's element, so the nesting in the file is the
    // nesting of the tree. That is why even a folder without children is opened with a start
    // element.
    void writeFolder(const FolderItem &item)
    {
        m_xml.writeStartElement(QStringLiteral("model.item"));
        m_xml.writeAttribute(QStringLiteral("text"), item.text);
        m_xml.writeAttribute(QStringLiteral("checkState"), item.checked
                                                               ? QStringLiteral("Checked")
                                                               : QStringLiteral("Unchecked"));
        for (const FolderItem &child : item.children)
            writeFolder(child);
        m_xml.writeEndElement();
    }

    void writeGroup(const FormGroup &group)
    {
        m_xml.writeStartElement(QStringLiteral("QGroupBox"));
        m_xml.writeAttribute(QStringLiteral("objectName"), group.name);
        m_xml.writeAttribute(QStringLiteral("title"), group.title);
        m_xml.writeStartElement(group.grid ? QStringLiteral("layout.grid")
                                           : QStringLiteral("layout.form"));
        // Must come straight after the layout is opened, as an attribute of it. The middle column,
        // which holds the editors, gets the spare width.
        if (group.grid)
            m_xml.writeAttribute(QStringLiteral("layout.columnStretch"), QStringLiteral("0,1,0"));
        // Goes up once per field, check boxes included. In a form layout cell() ignores it, and
        // the order of the elements alone sets the rows.
        int row = 0;
        for (const FormField &field : group.fields)
            writeRow(field, group.grid, row++);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // Adds attributes to the element opened last, so it has to run before anything is written
    // inside or after that element. A check box in row 3 of a grid gets row 3, column 0 and span
    // 3; in a form it gets only a span of 2.
    void cell(bool grid, int row, int column, int span = 1)
    {
        if (grid) {
            m_xml.writeAttribute(QStringLiteral("cell.row"), QString::number(row));
            m_xml.writeAttribute(QStringLiteral("cell.column"), QString::number(column));
        }
        if (span > 1)
            m_xml.writeAttribute(QStringLiteral("cell.columnSpan"), QString::number(span));
    }

    // Writes one field as one row: a check box across all columns, or a label with its editor and,
    // for Browse, a button after it.
    void writeRow(const FormField &field, bool grid, int row)
    {
        if (field.kind == FormField::CheckBox) {
            m_xml.writeEmptyElement(QStringLiteral("QCheckBox"));
            m_xml.writeAttribute(QStringLiteral("objectName"), field.name);
            m_xml.writeAttribute(QStringLiteral("text"), field.text);
            if (field.checked)
                m_xml.writeAttribute(QStringLiteral("checked"), QStringLiteral("true"));
            cell(grid, row, 0, grid ? 3 : 2);
            return;
        }
        m_xml.writeEmptyElement(QStringLiteral("QLabel"));
        m_xml.writeAttribute(QStringLiteral("objectName"), field.name + QStringLiteral("Label"));
        m_xml.writeAttribute(QStringLiteral("text"), field.label);
        // Refers to the editor by name, although that element is written only after the label.
        m_xml.writeAttribute(QStringLiteral("ref.buddy"), field.name);
        cell(grid, row, 0);
        switch (field.kind) {
        case FormField::LineEdit:
        case FormField::Browse:
            m_xml.writeEmptyElement(QStringLiteral("QLineEdit"));
            m_xml.writeAttribute(QStringLiteral("objectName"), field.name);
            m_xml.writeAttribute(QStringLiteral("text"), field.text);
            break;
        case FormField::SpinBox:
        case FormField::DoubleSpinBox:
            m_xml.writeEmptyElement(field.kind == FormField::SpinBox
                                        ? QStringLiteral("QSpinBox")
                                        : QStringLiteral("QDoubleSpinBox"));
            m_xml.writeAttribute(QStringLiteral("objectName"), field.name);
            m_xml.writeAttribute(QStringLiteral("maximum"), QString::number(field.maximum));
            m_xml.writeAttribute(QStringLiteral("value"), QString::number(field.value));
            break;
        case FormField::ComboBox:
            // The one editor opened with a start element, because its entries are children. The
            // cell attributes have to be written before the first entry, so the entries and the
            // end tag wait until after the switch.
            m_xml.writeStartElement(QStringLiteral("QComboBox"));
            m_xml.writeAttribute(QStringLiteral("objectName"), field.name);
            m_xml.writeAttribute(QStringLiteral("currentIndex"), QString::number(field.value));
            break;
        // Not reached, since check boxes have returned above.
        case FormField::CheckBox:
            break;
        }
        cell(grid, row, 1);
        if (field.kind == FormField::ComboBox) {
            for (const QString &item : field.items) {
                m_xml.writeEmptyElement(QStringLiteral("model.item"));
                m_xml.writeAttribute(QStringLiteral("text"), item);
            }
            m_xml.writeEndElement();
        }
        if (field.kind == FormField::Browse) {
            m_xml.writeEmptyElement(QStringLiteral("QToolButton"));
            m_xml.writeAttribute(QStringLiteral("objectName"),
                                 field.name + QStringLiteral("Browse"));
            m_xml.writeAttribute(QStringLiteral("text"), QStringLiteral("Browse\u2026"));
            // Column 2 exists only in grids, and makeField deals out Browse fields only there.
            cell(grid, row, 2);
        }
    }

    QXmlStreamWriter m_xml;
};

// ---- the Designer form

class DesignerWriter
{
public:
    explicit DesignerWriter(QByteArray *out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    // Produces the same dialog in Qt Designer's format. Values are child elements here instead of
    // attributes, and whatever sits in a layout is wrapped in an item element, which accounts for
    // the many pairs of end calls.
    void write(const SettingsForm &form)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("ui"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
        m_xml.writeTextElement(QStringLiteral("class"), QStringLiteral("Settings"));
        startWidget(QStringLiteral("QDialog"), QStringLiteral("settings"));
        property(QStringLiteral("windowTitle"), QStringLiteral("string"),
                 QStringLiteral("Settings"));
        startLayout(QStringLiteral("QVBoxLayout"));
        m_xml.writeStartElement(QStringLiteral("item"));
        startWidget(QStringLiteral("QTabWidget"), QStringLiteral("tabs"));
        // Pages are direct children of the tab widget, without an item element, because a tab
        // widget is not a layout.
        for (const FormPage &page : form.pages)
            writePage(page);
        writeFolderPage(form);
        m_xml.writeEndElement(); // tabs
        m_xml.writeEndElement(); // item
        m_xml.writeStartElement(QStringLiteral("item"));
        startLayout(QStringLiteral("QHBoxLayout"));
        m_xml.writeStartElement(QStringLiteral("item"));
        startWidget(QStringLiteral("QPushButton"), QStringLiteral("help"));
        property(QStringLiteral("text"), QStringLiteral("string"), QStringLiteral("&Help"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        spacer(QStringLiteral("Qt::Horizontal"));
        m_xml.writeStartElement(QStringLiteral("item"));
        startWidget(QStringLiteral("QDialogButtonBox"), QStringLiteral("buttons"));
        property(QStringLiteral("standardButtons"), QStringLiteral("set"),
                 QStringLiteral("QDialogButtonBox::Ok|QDialogButtonBox::Cancel|"
                                "QDialogButtonBox::Apply"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement(); // QHBoxLayout
        m_xml.writeEndElement(); // item
        m_xml.writeEndElement(); // QVBoxLayout
        m_xml.writeEndElement(); // QDialog
        m_xml.writeEndElement(); // ui
        m_xml.writeEndDocument();
    }

private:
    // Leaves the element open, so that properties, a layout or child widgets can follow. The
    // caller closes it.
    void startWidget(const QString &className, const QString &name)
    {
        m_xml.writeStartElement(QStringLiteral("widget"));
        m_xml.writeAttribute(QStringLiteral("class"), className);
        m_xml.writeAttribute(QStringLiteral("name"), name);
    }

    // Also left open, and writeGroup depends on that to add one more attribute. Names are numbered
    // in the order of opening: with one page the dialog has layout_1, the page layout_2, its
    // groups 3 to 5, the folder details 6 and the button row 7.
    void startLayout(const QString &className)
    {
        m_xml.writeStartElement(QStringLiteral("layout"));
        m_xml.writeAttribute(QStringLiteral("class"), className);
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("layout_%1").arg(++m_layouts));
    }

    // Writes a complete, closed element with the value inside a child named after its type. A page
    // title, for example, becomes an attribute element named title that holds a string element.
    void property(const QString &name, const QString &type, const QString &value,
                  const QString &element = QStringLiteral("property"))
    {
        m_xml.writeStartElement(element);
        m_xml.writeAttribute(QStringLiteral("name"), name);
        m_xml.writeTextElement(type, value);
        m_xml.writeEndElement();
    }

    // Brings its own item element, unlike startWidget. That item has no row or column, so the
    // spacer fits only box layouts.
    void spacer(const QString &orientation)
    {
        m_xml.writeStartElement(QStringLiteral("item"));
        m_xml.writeStartElement(QStringLiteral("spacer"));
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("spacer_%1").arg(++m_spacers));
        property(QStringLiteral("orientation"), QStringLiteral("enum"), orientation);
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("sizeHint"));
        m_xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
        // The same 1 by 1 size as the QSpacerItem objects in buildByHand. The four end calls below
        // close the size, its property, the spacer and the item.
        m_xml.writeStartElement(QStringLiteral("size"));
        m_xml.writeTextElement(QStringLiteral("width"), QStringLiteral("1"));
        m_xml.writeTextElement(QStringLiteral("height"), QStringLiteral("1"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void writePage(const FormPage &page)
    {
        startWidget(QStringLiteral("QWidget"), page.name);
        // The tab title belongs to the tab widget and is no property of QWidget, so it is written
        // as an attribute element.
        property(QStringLiteral("title"), QStringLiteral("string"), page.title,
                 QStringLiteral("attribute"));
        startLayout(QStringLiteral("QVBoxLayout"));
        for (const FormGroup &group : page.groups) {
            m_xml.writeStartElement(QStringLiteral("item"));
            writeGroup(group);
            m_xml.writeEndElement();
        }
        spacer(QStringLiteral("Qt::Vertical"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // The panes are nested directly in the splitter, with neither a layout nor item elements.
    // Their order decides which one comes first.
    void writeFolderPage(const SettingsForm &form)
    {
        startWidget(QStringLiteral("QSplitter"), QStringLiteral("folderPage"));
        property(QStringLiteral("title"), QStringLiteral("string"), QStringLiteral("&Folders"),
                 QStringLiteral("attribute"));
        property(QStringLiteral("orientation"), QStringLiteral("enum"),
                 QStringLiteral("Qt::Horizontal"));
        startWidget(QStringLiteral("QTreeWidget"), QStringLiteral("folders"));
        m_xml.writeStartElement(QStringLiteral("column"));
        property(QStringLiteral("text"), QStringLiteral("string"), QStringLiteral("Folder"));
        m_xml.writeEndElement();
        for (const FolderItem &item : form.folders)
            writeFolder(item);
        m_xml.writeEndElement();
        writeGroup(form.folderDetails);
        m_xml.writeEndElement();
    }

    // These item elements are tree entries, not layout cells, so they carry no row or column.
    // Children are nested inside the parent's item.
    void writeFolder(const FolderItem &item)
    {
        m_xml.writeStartElement(QStringLiteral("item"));
        property(QStringLiteral("text"), QStringLiteral("string"), item.text);
        property(QStringLiteral("checkState"), QStringLiteral("enum"),
                 item.checked ? QStringLiteral("Checked") : QStringLiteral("Unchecked"));
        for (const FolderItem &child : item.children)
            writeFolder(child);
        m_xml.writeEndElement();
    }

    void writeGroup(const FormGroup &group)
    {
        startWidget(QStringLiteral("QGroupBox"), group.name);
        property(QStringLiteral("title"), QStringLiteral("string"), group.title);
        startLayout(group.grid ? QStringLiteral("QGridLayout") : QStringLiteral("QFormLayout"));
        // Only possible right after startLayout, while the start tag is still open; the first item
        // closes it.
        if (group.grid)
            m_xml.writeAttribute(QStringLiteral("columnstretch"), QStringLiteral("0,1,0"));
        int row = 0;
        // The last argument is the number of columns a check box spans: label, editor and button
        // in a grid, label and editor in a form.
        for (const FormField &field : group.fields)
            writeRow(field, row++, group.grid ? 3 : 2);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // Opens the item and leaves it open. A span of 1 is the default and is not written.
    void startItem(int row, int column, int span = 1)
    {
        m_xml.writeStartElement(QStringLiteral("item"));
        m_xml.writeAttribute(QStringLiteral("row"), QString::number(row));
        m_xml.writeAttribute(QStringLiteral("column"), QString::number(column));
        if (span > 1)
            m_xml.writeAttribute(QStringLiteral("colspan"), QString::number(span));
    }

    // Each cell is an item around one widget, so it takes two end calls. Unlike in OrvexWriter,
    // form layouts get rows and columns here too.
    void writeRow(const FormField &field, int row, int columns)
    {
        if (field.kind == FormField::CheckBox) {
            startItem(row, 0, columns);
            startWidget(QStringLiteral("QCheckBox"), field.name);
            property(QStringLiteral("text"), QStringLiteral("string"), field.text);
            if (field.checked)
                property(QStringLiteral("checked"), QStringLiteral("bool"), QStringLiteral("true"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            return;
        }
        startItem(row, 0);
        startWidget(QStringLiteral("QLabel"), field.name + QStringLiteral("Label"));
        property(QStringLiteral("text"), QStringLiteral("string"), field.label);
        // The buddy is given by object name, so it must be exactly the name the editor gets below.
        property(QStringLiteral("buddy"), QStringLiteral("cstring"), field.name);
        m_xml.writeEndElement();
        m_xml.writeEndElement();

        startItem(row, 1);
        switch (field.kind) {
        case FormField::LineEdit:
        case FormField::Browse:
            startWidget(QStringLiteral("QLineEdit"), field.name);
            property(QStringLiteral("text"), QStringLiteral("string"), field.text);
            break;
        case FormField::SpinBox:
            startWidget(QStringLiteral("QSpinBox"), field.name);
            property(QStringLiteral("maximum"), QStringLiteral("number"),
                     QString::number(field.maximum));
            property(QStringLiteral("value"), QStringLiteral("number"),
                     QString::number(field.value));
            break;
        case FormField::DoubleSpinBox:
            startWidget(QStringLiteral("QDoubleSpinBox"), field.name);
            // The double spin box needs its own case because its values are of type double, while
            // the integer one uses number.
            property(QStringLiteral("maximum"), QStringLiteral("double"),
                     QString::number(field.maximum));
            property(QStringLiteral("value"), QStringLiteral("double"),
                     QString::number(field.value));
            break;
        case FormField::ComboBox:
            startWidget(QStringLiteral("QComboBox"), field.name);
            for (const QString &text : field.items) {
                // Inside a combo box an item is an entry, not a layout cell. The current index
                // follows the entries, in the order fieldWidget uses.
                m_xml.writeStartElement(QStringLiteral("item"));
                property(QStringLiteral("text"), QStringLiteral("string"), text);
                m_xml.writeEndElement();
            }
            property(QStringLiteral("currentIndex"), QStringLiteral("number"),
                     QString::number(field.value));
            break;
        case FormField::CheckBox:
            break;
        }
        // Closes the one widget opened in the switch, whichever kind it was, so a new kind has to
        // leave exactly one element open too.
        m_xml.writeEndElement(); // widget
        m_xml.writeEndElement(); // item
        if (field.kind == FormField::Browse) {
            startItem(row, 2);
            startWidget(QStringLiteral("QToolButton"), field.name + QStringLiteral("Browse"));
            property(QStringLiteral("text"), QStringLiteral("string"),
                     QStringLiteral("Browse\u2026"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
    }

    QXmlStreamWriter m_xml;
    // Both counters last as long as the writer, so the names are unique within one file and start
    // again at 1 with a new writer.
    int m_layouts = 0;
    int m_spacers = 0;
};

// ---- plain code

template<class W>
W *make(const QString &name, QWidget *parent)
{
    // The parent, if there is one, owns the widget. The name matters beyond looking it up:
    // internal() takes widgets without a name for Qt's own helpers, and the description would
    // leave them out.
    auto *widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

// Creates only the editor. For Browse that is the line edit, and groupByHand adds the label and
// the button.
QWidget *fieldWidget(const FormField &field, QWidget *parent)
{
    switch (field.kind) {
    case FormField::LineEdit:
    case FormField::Browse: {
        auto *edit = make<QLineEdit>(field.name, parent);
        edit->setText(field.text);
        return edit;
    }
    case FormField::SpinBox: {
        auto *spin = make<QSpinBox>(field.name, parent);
        // The maximum comes first because setValue clamps to the current range: with the default
        // maximum of 99, a value of 5000 would end up as 99.
        spin->setMaximum(field.maximum);
        spin->setValue(field.value);
        return spin;
    }
    case FormField::DoubleSpinBox: {
        auto *spin = make<QDoubleSpinBox>(field.name, parent);
        spin->setMaximum(field.maximum);
        spin->setValue(field.value);
        return spin;
    }
    case FormField::ComboBox: {
        auto *combo = make<QComboBox>(field.name, parent);
        // The entries must be there before the index is set, since an empty box has no entry to
        // select.
        combo->addItems(field.items);
        combo->setCurrentIndex(field.value);
        return combo;
    }
    case FormField::CheckBox: {
        auto *check = make<QCheckBox>(field.name, parent);
        check->setText(field.text);
        check->setChecked(field.checked);
        return check;
    }
    }
    return nullptr;
}

QGroupBox *groupByHand(const FormGroup &group, QWidget *parent)
{
    auto *box = make<QGroupBox>(group.name, parent);
    box->setTitle(group.title);
    // Exactly one of the two pointers is set, and the code below tests grid to tell them apart.
    // Passing the box to the constructor installs the layout on it.
    auto *grid = group.grid ? new QGridLayout(box) : nullptr;
    auto *form = group.grid ? nullptr : new QFormLayout(box);
    int row = 0;
    for (const FormField &field : group.fields) {
        if (field.kind == FormField::CheckBox) {
            QWidget *check = fieldWidget(field, box);
            // Both branches give the check box the whole row: three columns in the grid, and label
            // plus field column in the form.
            if (grid)
                grid->addWidget(check, row, 0, 1, 3);
            else
                form->addRow(check);
            ++row;
            continue;
        }
        auto *label = make<QLabel>(field.name + QStringLiteral("Label"), box);
        label->setText(field.label);
        QWidget *widget = fieldWidget(field, box);
        // Set directly, as the editor already exists; the XML forms have to name it instead.
        label->setBuddy(widget);
        if (grid) {
            grid->addWidget(label, row, 0);
            grid->addWidget(widget, row, 1);
        } else {
            form->addRow(label, widget);
        }
        // grid is used without a test because Browse fields occur only in grid groups. A model
        // that breaks this rule would dereference a null pointer here.
        if (field.kind == FormField::Browse) {
            auto *browse = make<QToolButton>(field.name + QStringLiteral("Browse"), box);
            browse->setText(QStringLiteral("Browse\u2026"));
            grid->addWidget(browse, row, 2);
        }
        ++row;
    }
    // The other columns keep the default of 0, which matches the "0,1,0" in the files.
    if (grid)
        grid->setColumnStretch(1, 1);
    return box;
}

// The item comes back without an owner. addChild passes it to the parent item, and buildByHand
// passes the top ones to the tree, which then deletes them all.
QTreeWidgetItem *folderByHand(const FolderItem &folder)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, folder.text);
    item->setCheckState(0, folder.checked ? Qt::Checked : Qt::Unchecked);
    for (const FolderItem &child : folder.children)
        item->addChild(folderByHand(child));
    return item;
}

// ---- describing

QString describeLayoutItems(const QLayout *layout)
{
    // At most one of these casts succeeds. For box layouts both are null, and the order of the
    // parts is the only position given.
    QStringList parts;
    const auto *grid = qobject_cast<const QGridLayout *>(layout);
    const auto *form = qobject_cast<const QFormLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString place;
        if (grid) {
            int r, c, rs, cs;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            // Row and column, then the row and column spans: a check box in row 2 of a grid reads
            // @2,0+1,3.
            place = QStringLiteral("@%1,%2+%3,%4").arg(r).arg(c).arg(rs).arg(cs);
        } else if (form) {
            int r;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &r, &role);
            // The row and the numeric role, where 0 is the label, 1 the field and 2 a spanning
            // widget. A check box in row 4 of a form reads @4:2.
            place = QStringLiteral("@%1:%2").arg(r).arg(int(role));
        }
        // A nested layout is described in brackets by recursion. A spacer has no name, so its two
        // size policies stand for it: the one beside the help button reads "spacer 7,1", for
        // Expanding and Minimum.
        if (item->widget())
            parts << item->widget()->objectName() + place;
        else if (item->layout())
            parts << QStringLiteral("(") + describeLayoutItems(item->layout()) +
                         QStringLiteral(")") + place;
        else if (QSpacerItem *spacer = item->spacerItem())
            parts << QStringLiteral("spacer %1,%2")
                             .arg(int(spacer->sizePolicy().horizontalPolicy()))
                             .arg(int(spacer->sizePolicy().verticalPolicy())) +
                         place;
    }
    // The stretch factors belong to the grid and not to its items, so they follow as one list,
    // such as "columns 0,1,0".
    if (grid) {
        QStringList stretch;
        for (int c = 0; c < grid->columnCount(); ++c)
            stretch << QString::number(grid->columnStretch(c));
        parts << QStringLiteral("columns ") + stretch.join(QLatin1Char(','));
    }
    return QLatin1String(layout->metaObject()->className()) + QLatin1Char(' ') +
           parts.join(QLatin1Char(' '));
}

// Parent before children, two more spaces per level. The check state prints as 0 for unchecked and
// 2 for checked.
void describeFolder(const QTreeWidgetItem *item, const QString &indent, QTextStream &out)
{
    out << indent << "item " << item->text(0) << " check " << int(item->checkState(0)) << '\n';
    for (int i = 0; i < item->childCount(); ++i)
        describeFolder(item->child(i), indent + QStringLiteral("  "), out);
}

// Qt names many of its helpers with a qt_ prefix, such as the line edit inside a spin box, and
// leaves others unnamed. They are implementation details that would only clutter a comparison.
bool internal(const QObject *object)
{
    return object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_"));
}

void describeWidget(const QWidget *widget, QTextStream &out)
{
    const QWidget *owner = widget->parentWidget();
    // A tab page really sits in the tab widget's internal stack. Skipping such helpers makes it
    // read "in tabs".
    while (owner && internal(owner))
        owner = owner->parentWidget();
    out << widget->metaObject()->className() << ' ' << widget->objectName() << " in "
        << (owner ? owner->objectName() : QStringLiteral("-"));
    // The tests are independent, not a chain, and one cast can cover several classes: check boxes,
    // push buttons and tool buttons all pass the QAbstractButton test.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        out << " text " << label->text() << " buddy "
            << (label->buddy() ? label->buddy()->objectName() : QStringLiteral("-"));
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        out << " text " << button->text() << " checked " << button->isChecked();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        out << " text " << edit->text();
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        out << " value " << spin->value() << " of " << spin->maximum();
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(widget))
        out << " value " << spin->value() << " of " << spin->maximum();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        out << " title " << box->title();
    if (const auto *box = qobject_cast<const QDialogButtonBox *>(widget))
        out << " buttons " << int(box->standardButtons());
    // Single values stay on the widget's own line; entries, tabs, panes, folders and layouts
    // follow on indented lines.
    out << '\n';
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            out << "  entry " << combo->itemText(i) << '\n';
        out << "  current " << combo->currentIndex() << '\n';
    }
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << "  tab " << tabs->widget(i)->objectName() << ' ' << tabs->tabText(i) << '\n';
        out << "  current " << tabs->currentIndex() << '\n';
    }
    if (const auto *split = qobject_cast<const QSplitter *>(widget))
        for (int i = 0; i < split->count(); ++i)
            out << "  pane " << split->widget(i)->objectName() << '\n';
    if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
        out << "  header " << tree->headerItem()->text(0) << " columns " << tree->columnCount()
            << '\n';
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            describeFolder(tree->topLevelItem(i), QStringLiteral("  "), out);
    }
    // Splitters are left out, as their panes are already listed above.
    if (widget->layout() && !qobject_cast<const QSplitter *>(widget))
        out << "  layout " << describeLayoutItems(widget->layout()) << '\n';
}

// Helpers print nothing but are still searched, because named widgets such as the tab pages lie
// below them. Siblings follow the order of children(), so creating them in another order changes
// the text.
void describeBelow(const QWidget *widget, QTextStream &out)
{
    if (!internal(widget))
        describeWidget(widget, out);
    for (const QObject *child : widget->children())
        if (child->isWidgetType())
            describeBelow(static_cast<const QWidget *>(child), out);
}

} // namespace

SettingsForm generateSettingsForm(int pages)
{
    SettingsForm form;
    // The fixed seed gives the same form for the same number of pages. Pages are drawn first, so
    // the two pages of a small form are also the first two of a larger one; the folders drawn
    // after them differ.
    Random random(20261224);
    int fields = 0;
    int groups = 0;
    // Shares the counters and the Random by reference, so the names run on through the whole form:
    // group_1 has field_1 to field_8 and group_2 starts at field_9. With two pages there are 7
    // groups and 56 fields, counting the folder details. Each call also adds its widgets to the
    // total.
    auto group = [&](bool grid) {
        FormGroup made;
        made.name = QStringLiteral("group_%1").arg(++groups);
        made.title = pick(random, groupTitles);
        made.grid = grid;
        for (int i = 0; i < 8; ++i)
            made.fields.push_back(
                makeField(random, grid, QStringLiteral("field_%1").arg(++fields)));
        form.widgets += widgetsOf(made);
        return made;
    };
    for (int p = 0; p < pages; ++p) {
        FormPage page;
        page.name = QStringLiteral("page_%1").arg(p + 1);
        page.title = QString::fromUtf8(pageTitles[p % 8]);
        // Alternates the two layouts, starting differently on every other page: form, grid, form
        // on the first and grid, form, grid on the second.
        for (int g = 0; g < 3; ++g)
            page.groups.push_back(group((p + g) % 2 == 1));
        form.pages.push_back(page);
        // Stands for the page's own QWidget; its groups were counted when they were made.
        ++form.widgets;
    }
    for (int i = 0; i < 6; ++i) {
        FolderItem folder{QString::fromUtf8(folderTexts[i]), random.chance(60), {}};
        // Up to three children, one level deep. The braces guarantee evaluation from left to
        // right, so the text is always drawn before the check state and the sequence stays the
        // same with each compiler.
        for (int c = random.between(0, 3); c > 0; --c)
            folder.children.push_back({pick(random, labelTexts), random.chance(50), {}});
        form.folders.push_back(folder);
    }
    // A form layout, so this group never has a Browse field. It is drawn last, after the folders.
    form.folderDetails = group(false);
    // The dialog, the tabs, the splitter page, its tree, the help button and the button box.
    form.widgets += 6;
    return form;
}

QByteArray toOrvexXml(const SettingsForm &form)
{
    QByteArray out;
    OrvexWriter(&out).write(form);
    return out;
}

QByteArray toDesignerUi(const SettingsForm &form)
{
    QByteArray out;
    // A fresh writer for each call, so the layout and spacer names start at 1 again.
    DesignerWriter(&out).write(form);
    return out;
}

// The dialog has no parent, so the caller owns it; deleting it deletes everything below. Widgets
// are created in the order the files list them, which keeps the descriptions comparable.
QWidget *buildByHand(const SettingsForm &form)
{
    auto *dialog = make<QDialog>(QStringLiteral("settings"), nullptr);
    dialog->setWindowTitle(QStringLiteral("Settings"));
    auto *column = new QVBoxLayout(dialog);
    auto *tabs = make<QTabWidget>(QStringLiteral("tabs"), dialog);
    column->addWidget(tabs);
    for (const FormPage &page : form.pages) {
        auto *widget = make<QWidget>(page.name, tabs);
        // addTab moves the page into the tab widget's internal stack, so tabs is no longer its
        // direct parent afterwards.
        tabs->addTab(widget, page.title);
        auto *groups = new QVBoxLayout(widget);
        for (const FormGroup &group : page.groups)
            groups->addWidget(groupByHand(group, widget));
        // Minimum across and Expanding down: the counterpart of the vertical spacer in the files.
        groups->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    auto *split = make<QSplitter>(QStringLiteral("folderPage"), tabs);
    tabs->addTab(split, QStringLiteral("&Folders"));
    auto *tree = make<QTreeWidget>(QStringLiteral("folders"), split);
    split->addWidget(tree);
    // One label also sets the number of columns to one.
    tree->setHeaderLabels({QStringLiteral("Folder")});
    for (const FolderItem &folder : form.folders)
        tree->addTopLevelItem(folderByHand(folder));
    // Added after the tree, which makes it the second pane.
    split->addWidget(groupByHand(form.folderDetails, split));

    auto *buttons = new QHBoxLayout;
    // The row was created without a parent; this call hands it to the dialog's main layout.
    column->addLayout(buttons);
    auto *help = make<QPushButton>(QStringLiteral("help"), dialog);
    help->setText(QStringLiteral("&Help"));
    buttons->addWidget(help);
    // Sits between the help button and the button box and takes the spare width, so the two end up
    // at opposite sides.
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *box = make<QDialogButtonBox>(QStringLiteral("buttons"), dialog);
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                            QDialogButtonBox::Apply);
    buttons->addWidget(box);
    return dialog;
}

// A null widget gives a fixed line instead of a crash, so a failed load shows up as a difference
// in the text.
QString describeForm(const QWidget *top)
{
    if (!top)
        return QStringLiteral("(no widget)\n");
    QString text;
    // A stream on a QString appends to it directly, so no flush is needed before the text is
    // returned.
    QTextStream out(&text);
    describeBelow(top, out);
    return text;
}

} // namespace OrvexBench

// Qt Designer forms to UI files. The form is read once into a small tree (forms are a few
// hundred elements; the tree lets the writer look ahead at tab stops and button groups),
// then written element by element.
#include "designerform.h"

#include <MetaFuncWrapper>

#include <QHash>

#include <QMetaEnum>
#include <QScopeGuard>
#include <QSet>
#include <QSizePolicy>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include <vector>

namespace {

// One element of the form, with its children held by value, so the whole tree lives in the root
// node. Pointers to nodes stay good only while the vector that holds them does not grow; readForm
// relies on this while it builds, and the converter keeps pointers because nothing changes the
// tree afterwards.
struct Node
{
    QString name;
    QXmlStreamAttributes attributes;
    // The characters that stand directly in this element, joined across its children: "a", a child
    // element, then "b" gives "ab". The line breaks and indentation between children are in it
    // too, which is why readers of this field mostly trim it.
    QString text;
    std::vector<Node> children;
    // Where the '<' of the start tag stands, counted from 1; both stay 0 for the nameless node
    // that readForm starts from.
    int line = 0;
    int column = 0;

    // Gives an empty string both for an attribute that is missing and for one that is empty. Ask
    // hasAttribute() where the two must be told apart, as for an object name.
    QString attribute(const char *key) const
    {
        return attributes.value(QLatin1String(key)).toString();
    }
    bool hasAttribute(const char *key) const { return attributes.hasAttribute(QLatin1String(key)); }
    // Looks at direct children and returns the first of that tag, or null. The pointer goes into
    // this node's own vector.
    const Node *child(const char *tag) const
    {
        for (const Node &node : children) {
            if (node.name == QLatin1String(tag))
                return &node;
        }
        return nullptr;
    }
    // Trimmed text of the first child of that tag. A missing child and an empty one both come back
    // as an empty string, so callers cannot tell them apart here.
    QString childText(const char *tag) const
    {
        const Node *node = child(tag);
        return node ? node->text.trimmed() : QString();
    }
};

// What readForm fills in. On failure the tree may be half built, so it is not to be read unless
// readForm returned true.
struct ReadResult
{
    // A nameless node above the document's root element, which becomes its child.
    // convertDesignerForm looks for <ui> among the children of this node, not at the node itself.
    Node root;
    QString error;
    int line = 0;
    int column = 0;
};

// Reads the whole form; on failure the error says why and where.
bool readForm(const QByteArray &form, ReadResult *result)
{
    // Checked before any parsing, so a huge input costs neither the decoded copy nor the tree. A
    // form of exactly the limit is still read. No place in the text is to blame, so line and
    // column stay 0.
    if (form.size() > MaxDesignerFormSize) {
        result->error =
            QStringLiteral("longer than %1 bytes; the form is refused").arg(MaxDesignerFormSize);
        return false;
    }
    QXmlStreamReader reader(form);
    // The reader stands after a start tag when it reports it; the tag began at its '<'.
    const QString text = QString::fromUtf8(form);
    // The elements now open, outermost first, beginning with the nameless root. The raw pointers
    // hold because a vector grows only when its owner is the innermost open element: at that
    // moment its earlier children are closed and no longer on this stack.
    std::vector<Node *> open{&result->root};
    // atEnd() also turns true on an error, so the loop ends either way, and hasError() below tells
    // the two apart.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            int line = int(reader.lineNumber());
            int column = int(reader.columnNumber());
            const int end = int(reader.characterOffset());
            // A raw '<' cannot stand inside a tag of well-formed XML, not even in an attribute
            // value, so the nearest one before the reader's place is the start of this tag.
            const int start = end > 0 ? text.lastIndexOf(QLatin1Char('<'), end - 1) : -1;
            if (start >= 0) {
                line -= int(text.mid(start, end - start).count(QLatin1Char('\n')));
                // lastIndexOf counts a negative start from the end.
                const int lineStart =
                    start > 0 ? text.lastIndexOf(QLatin1Char('\n'), start - 1) + 1 : 0;
                // Counted from 1. In "<ui>", a line break, a blank and "<widget", the break is at
                // offset 4 and the '<' at 6, so the line starts at 5 and the column is 6 - 5 + 1 =
                // 2.
                column = start - lineStart + 1;
            }
            // The stack includes the nameless root, so its size here equals the level of the
            // element about to open: 1 for <ui>. The limit also bounds the recursion of
            // countWidgets, writeWidget, writeLayout and writeTreeItem, which walk the same tree.
            if (int(open.size()) > MaxDesignerFormDepth) {
                result->error = QStringLiteral("elements nest deeper than %1 levels; the form "
                                               "is refused")
                                    .arg(MaxDesignerFormDepth);
                result->line = line;
                result->column = column;
                return false;
            }
            Node node;
            node.name = reader.name().toString();
            node.attributes = reader.attributes();
            node.line = line;
            node.column = column;
            // The address is taken after the move into the vector. A pointer to the local node
            // would dangle as soon as this case ends.
            open.back()->children.push_back(std::move(node));
            open.push_back(&open.back()->children.back());
            break;
        }
        // The reader reports an end tag only when it matches an open element, and anything else is
        // an error, so the nameless root is not popped here.
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Appended, not assigned, since the text of one element can arrive in several pieces,
            // for example around a child or a comment.
            open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        // This position is where the reader gave up, which may be well after the mistake that
        // caused it, unlike the positions of nodes, which are tag starts.
        result->error = QStringLiteral("not well-formed XML: %1").arg(reader.errorString());
        result->line = int(reader.lineNumber());
        result->column = int(reader.columnNumber());
        return false;
    }
    return true;
}

// "Qt::AlignLeft", "QSizePolicy::Policy::Fixed": the name after the last scope.
QString plainName(const QString &text)
{
    const int scope = text.lastIndexOf(QLatin1String("::"));
    return (scope < 0 ? text : text.mid(scope + 2)).trimmed();
}

// Applies plainName to each part of a flag list: "Qt::AlignLeft|Qt::AlignTop" becomes
// "AlignLeft|AlignTop". Empty parts are skipped, and an empty text stays empty.
QString plainFlags(const QString &text)
{
    QStringList names;
    for (const QString &part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        names << plainName(part);
    return names.join(QLatin1Char('|'));
}

// Joins the named children in the order of the list, not the order of the form. A missing one
// counts as 0 so that the rest keep their places: a rect with only x 5 and width 80 gives
// "5,0,80,0".
QString joinNumbers(const Node &value, std::initializer_list<const char *> fields)
{
    QStringList parts;
    for (const char *field : fields) {
        const QString text = value.childText(field);
        parts << (text.isEmpty() ? QStringLiteral("0") : text);
    }
    return parts.join(QLatin1Char(','));
}

// The three channels are child elements, while alpha is an attribute of the color itself. Full
// opacity is left out, so red gives "255,0,0" and half-transparent red "255,0,0,128".
QString colorText(const Node &color)
{
    QString text = joinNumbers(color, {"red", "green", "blue"});
    const QString alpha = color.attribute("alpha");
    if (!alpha.isEmpty() && alpha != QLatin1String("255"))
        text += QLatin1Char(',') + alpha;
    return text;
}

// Weights on the scale that both Qt 5 and Qt 6 read in the ten-field font text.
int legacyWeight(const QString &name)
{
    static const QHash<QString, int> weights{
        {QStringLiteral("Thin"), 0},    {QStringLiteral("ExtraLight"), 12},
        {QStringLiteral("Light"), 25},  {QStringLiteral("Normal"), 50},
        {QStringLiteral("Medium"), 57}, {QStringLiteral("DemiBold"), 63},
        {QStringLiteral("Bold"), 75},   {QStringLiteral("ExtraBold"), 81},
        {QStringLiteral("Black"), 87}};
    // A name that is not in the table gets 50, the weight of Normal.
    return weights.value(plainName(name), 50);
}

// QFont::toString's ten fields: family, point size, pixel size, style hint, weight, italic,
// underline, strike out, fixed pitch, raw mode. What the form does not say stays empty: the
// loader leaves those parts to the parent's font, as QUiLoader does.
QString fontText(const Node &font)
{
    // Three outcomes, because a flag the form leaves out must stay empty and not turn into "0",
    // which would switch off what the parent's font has.
    const auto flag = [&font](const char *tag) {
        const QString text = font.childText(tag);
        return text.isEmpty()                  ? QString()
               : text == QLatin1String("true") ? QStringLiteral("1")
                                               : QStringLiteral("0");
    };
    // The three ways to give a weight, in order of precedence: the number, then the named weight,
    // then the plain bold flag. A bold flag beside an explicit number is therefore ignored.
    QString weight = font.childText("weight");
    if (weight.isEmpty() && !font.childText("fontweight").isEmpty())
        weight = QString::number(legacyWeight(font.childText("fontweight")));
    else if (weight.isEmpty() && !font.childText("bold").isEmpty())
        weight = font.childText("bold") == QLatin1String("true") ? QStringLiteral("75")
                                                                 : QStringLiteral("50");
    // All ten places are kept even when empty, since a reader finds fields by counting commas.
    // Family Sans, point size 12 and bold give "Sans,12,,,75,,,,,".
    return QStringList{font.childText("family"),
                       font.childText("pointsize"),
                       QString(),
                       QString(),
                       weight,
                       flag("italic"),
                       flag("underline"),
                       flag("strikeout"),
                       QString(),
                       QString()}
        .join(QLatin1Char(','));
}

// A <cursorShape> holds an enumerator's name, a <cursor> its number: 13 becomes
// "PointingHandCursor". A number that Qt::CursorShape does not have gives an empty string, which
// valueText reports as a dropped property.
QString cursorText(const Node &value)
{
    if (value.name == QLatin1String("cursorShape"))
        return plainName(value.text);
    const char *key = QMetaEnum::fromType<Qt::CursorShape>().valueToKey(value.text.toInt());
    return key ? QString::fromLatin1(key) : QString();
}

// Pads on the left: "7" becomes "07" and an empty text "00". Longer texts are not cut.
QString twoDigits(const QString &text)
{
    return text.rightJustified(2, QLatin1Char('0'));
}

// Year, month and day in ISO order, zero-padded: 2024, 3 and 7 give "2024-03-07". The form's
// values are not checked against the calendar.
QString dateText(const Node &value)
{
    return QStringLiteral("%1-%2-%3")
        .arg(value.childText("year").rightJustified(4, QLatin1Char('0')),
             twoDigits(value.childText("month")), twoDigits(value.childText("day")));
}

// Hour, minute and second, each padded to two digits: 9, 5 and 0 give "09:05:00".
QString timeText(const Node &value)
{
    return QStringLiteral("%1:%2:%3")
        .arg(twoDigits(value.childText("hour")), twoDigits(value.childText("minute")),
             twoDigits(value.childText("second")));
}

// Counts the node itself, if it is a widget, and all widgets below it at any depth, through
// layouts and items as well. A group box whose layout holds two buttons counts as 3.
int countWidgets(const Node &node)
{
    int count = node.name == QLatin1String("widget") ? 1 : 0;
    for (const Node &child : node.children)
        count += countWidgets(child);
    return count;
}

QString plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// States what a warning costs when a whole subtree is left out. For a layout, only the widgets
// inside it count, so an empty one reads "0 widgets dropped".
QString widgetCost(const Node &node)
{
    return plural(countWidgets(node), "widget", "widgets") + QStringLiteral(" dropped");
}

// Names that become XML names: a property (an identifier) and a class (identifiers joined
// by "::"). Anything else would make the UI file no XML, or a name of the format's own.
bool isIdentifier(const QString &name)
{
    // ASCII letters, digits and "_", no digit first, at most 256 characters. The dot is refused
    // along with everything else, which keeps a property from passing as one of the format's own
    // names, such as "ref.buddy" or "layout.margin".
    if (name.isEmpty() || name.size() > 256 || name.at(0).isDigit())
        return false;
    for (const QChar c : name) {
        if (!(c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    }
    return true;
}

// An empty name, or one that begins or ends with "::", splits into at least one empty part, which
// isIdentifier refuses. "Ns::Gauge" passes.
bool isClassName(const QString &name)
{
    const QStringList parts = name.split(QStringLiteral("::"));
    return std::all_of(parts.cbegin(), parts.cend(), &isIdentifier);
}

using Attributes = QVector<QPair<QString, QString>>;

// Rows and columns of a table's cells: far beyond what a form holds, and a cell at row
// 2000000000 does not make the converter write two billion rows.
constexpr int MaxTableLines = 10000;

// What the widget being written sits in. It decides how its Designer attributes are read (a page's
// title, a tool bar's area) and which cell.role it gets. Layout and None add nothing of their own.
enum class Holder { None, Layout, Tabs, ToolBox, ScrollArea, MainWindow };

// Writes the UI file for one form and collects the warnings on the way. convert() is meant to run
// once per object: it first gathers what the parts around the widget say, then walks the widget
// tree. Each write method collects an element's attributes before it starts the element, because
// the XML writer takes no attribute once a child has been written. The object keeps pointers into
// the Node tree, which must outlive it.
class Converter
{
public:
    // The writer appends straight to result.uiFile, so the result has to outlive the converter,
    // and nothing else may touch that array while the writing goes on.
    explicit Converter(DesignerFormConversion &result) : m_result(result), m_out(&result.uiFile)
    {
        m_out.setAutoFormatting(true);
        m_out.setAutoFormattingIndent(2);
    }

    void convert(const Node &ui);

private:
    // Everything reported here is something the form loses or a load may skip, and
    // droppedSomething() counts it as such. Messages are appended in the order they are found and
    // sorted by position at the end.
    void warn(const Node &where, const QString &text)
    {
        m_result.messages.append(
            DesignerFormMessage{DesignerFormMessage::Warning, where.line, where.column, text});
    }

    void readFormParts(const Node &ui);
    // The placement holds what the surroundings say about this widget, such as its cell. It is
    // appended after the widget's own attributes, so it wins in writeElement if a name occurs
    // twice.
    void writeWidget(const Node &widget, Attributes placement, Holder holder);
    //! The attributes a main window's menu bar, tool bar, status bar or dock takes from the
    //! widget's Designer attributes, or false for its central widget.
    bool windowPart(const Node &widget, const QString &className, Attributes *placement);
    void writeLayout(const Node &layout, Attributes placement, bool marginless = false);
    void writeSpacer(const Node &spacer, Attributes placement);
    void writeLayoutItem(const Node &item, const QString &layoutClass);
    void writeItems(const Node &widget, const QString &className);
    //! The class \a className is converted as: a custom class's base (its <extends>, followed
    //! up to a class that is no custom one), or \a className itself.
    QString baseOf(const QString &className) const;
    void writeTreeItem(const Node &item);
    void writeTable(const Node &widget);
    // The range counts the owner's <property> children from 0 and leaves out the last index, as
    // writeTreeItem needs to take one column at a time. The defaults take them all.
    Attributes entryAttributes(const Node &owner, int firstProperty = 0, int lastProperty = -1);
    // Sets the text and returns true, or returns false after it has already reported why. Callers
    // therefore just skip the property and add no warning of their own.
    bool valueText(const Node &property, QString *text);
    //! The dyn.property type of a stdset="0" property, or empty (reported) when it has none.
    QString dynamicForm(const Node &property);
    QString registeredBase(const QString &className) const;
    // Leaves the element open so that the caller can add children; each call needs a matching
    // writeEndElement(). The node serves for the position and name in warnings, and need not be
    // the element's own source.
    void writeElement(const QString &tag, const Attributes &attributes, const Node &where);
    void writeAction(const Node &action);
    void writeActionGroup(const Node &group);
    // The holder is what the children see as their container. With layoutOnly set, a layout found
    // directly in the widget gets zero margins for the sides the form does not give.
    void writeEntries(const Node &widget, Holder childHolder, bool layoutOnly = false);
    void writeConnections();

    DesignerFormConversion &m_result;
    QXmlStreamWriter m_out;
    // Names declared in <customwidgets>. A class in here is listed as needing a creator, while a
    // class missing both here and from the registry is warned about.
    QSet<QString> m_customClasses;
    QHash<QString, QString> m_customBases; // custom class: the class it extends
    QStringList m_openClasses;             // of the widget elements being written, outermost first
    // Keeps neededCreators free of repeats while that list stays in the order of first use.
    QSet<QString> m_neededSeen;
    QSet<QString> m_ungroupedGroups; // non-exclusive groups: their buttons stay ungrouped
    // The names of the tab stops joined by commas, empty when the form has none.
    QString m_tabOrder;
    bool m_topWritten = false;
    // The top widget, compared by address in writeWidget, so that the connections are written
    // once, inside that widget's element.
    const Node *m_top = nullptr;
    // Points to the form's <connection> nodes, held back until the top widget has written all its
    // children.
    QVector<const Node *> m_connections;
};

// An attribute given twice would make the file no XML: the last value counts, as the last
// property Designer lists is the one QUiLoader leaves set.
void Converter::writeElement(const QString &tag, const Attributes &attributes, const Node &where)
{
    m_out.writeStartElement(tag);
    // Maps each name to the index of its last occurrence. With text=A at 0 and text=B at 1, index
    // 0 is reported as dropped and index 1 is written, so a name reaches the writer once.
    QHash<QString, int> last;
    for (int i = 0; i < attributes.size(); ++i)
        last.insert(attributes.at(i).first, i);
    for (int i = 0; i < attributes.size(); ++i) {
        const auto &attribute = attributes.at(i);
        if (last.value(attribute.first) == i) {
            m_out.writeAttribute(attribute.first, attribute.second);
            continue;
        }
        // The same value again loses nothing.
        if (attribute.second == attributes.at(last.value(attribute.first)).second)
            continue;
        warn(where, QStringLiteral("\"%1\" is given twice for \"%2\"; the last value is kept (1 "
                                   "value dropped)")
                        .arg(attribute.first, where.attribute("name")));
    }
}

// Writes the first top-level widget as the single child of <orvex>. Others are reported with the
// number of widgets they hold.
void Converter::convert(const Node &ui)
{
    // Has to come first: the widget pass asks for the tab order, the custom classes, the button
    // groups that stay ungrouped and the connections, wherever in the form these parts stand.
    readFormParts(ui);
    m_out.writeStartDocument();
    m_out.writeStartElement(QStringLiteral("orvex"));
    for (const Node &part : ui.children) {
        if (part.name != QLatin1String("widget"))
            continue;
        if (m_topWritten) {
            warn(part, QStringLiteral("a second top-level widget is not converted (%1)")
                           .arg(widgetCost(part)));
            continue;
        }
        m_topWritten = true;
        // Set before writeWidget runs, since that call compares against it when it decides whether
        // to write the connections.
        m_top = &part;
        Attributes attributes;
        if (!m_tabOrder.isEmpty())
            attributes.append({QStringLiteral("ref.tabOrder"), m_tabOrder});
        writeWidget(part, attributes, Holder::None);
    }
    m_out.writeEndElement();
    m_out.writeEndDocument();
    m_result.uiFile += '\n';
}

// The parts of the form around its widget: what they say is needed before the widget is
// written (tab order, groups, custom classes), or is reported as not converted.
void Converter::readFormParts(const Node &ui)
{
    for (const Node &part : ui.children) {
        // The first four tags pass without a warning: convert() writes the widget itself, and the
        // other three are simply not carried over.
        const QString &tag = part.name;
        if (tag == QLatin1String("widget") || tag == QLatin1String("class") ||
            tag == QLatin1String("author") || tag == QLatin1String("comment"))
            continue;
        if (tag == QLatin1String("customwidgets")) {
            for (const Node &custom : part.children) {
                const QString name = custom.childText("class");
                if (!name.isEmpty()) {
                    // An entry without a class name is skipped. If a class is declared twice, the
                    // later <extends> replaces the earlier one.
                    m_customClasses.insert(name);
                    m_customBases.insert(name, custom.childText("extends").trimmed());
                }
            }
        } else if (tag == QLatin1String("tabstops")) {
            QStringList names;
            for (const Node &stop : part.children)
                names << stop.text.trimmed();
            m_tabOrder = names.join(QLatin1Char(','));
        } else if (tag == QLatin1String("buttongroups")) {
            for (const Node &group : part.children) {
                for (const Node &property : group.children) {
                    // Looks for exclusive set to false and for nothing else; other properties of a
                    // button group are passed over. The recorded name makes writeWidget leave
                    // ref.group off each button that belongs to the group.
                    if (property.attribute("name") == QLatin1String("exclusive") &&
                        property.childText("bool") == QLatin1String("false")) {
                        m_ungroupedGroups.insert(group.attribute("name"));
                        warn(property,
                             QStringLiteral("button group \"%1\" is not exclusive, and groups "
                                            "of UI files are: its buttons are left ungrouped "
                                            "(1 button group dropped)")
                                 .arg(group.attribute("name")));
                    }
                }
            }
        } else if (tag == QLatin1String("connections")) {
            // Written as signal.connect elements at the end of the top widget.
            for (const Node &connection : part.children)
                m_connections.append(&connection);
        } else if (tag == QLatin1String("resources")) {
            for (const Node &include : part.children)
                warn(include, QStringLiteral("resource file %1 is not converted: compile it "
                                             "into the program; the \":/\" paths of the form "
                                             "are kept (1 resource file dropped)")
                                  .arg(include.attribute("location")));
        } else if (tag == QLatin1String("slots")) {
            const int count = int(part.children.size());
            warn(part, QStringLiteral("the form's own signals and slots are not converted (%1 "
                                      "dropped)")
                           .arg(count));
        } else {
            warn(part,
                 QStringLiteral("form setting <%1> is not converted (1 setting dropped)").arg(tag));
        }
    }
}

// Designer's header settings of an item view ("headerVisible", "horizontalHeaderStretchLast-
// Section") as the format writes them ("header.visible", "header.horizontal.stretchLast-
// Section"); empty for any other attribute.
QString headerAttribute(const QString &designerName)
{
    static const std::pair<const char *, const char *> prefixes[] = {
        {"horizontalHeader", "header.horizontal."},
        {"verticalHeader", "header.vertical."},
        {"header", "header."},
    };
    // The character after the prefix must be upper case, so a longer lower-case word is no match.
    // "horizontalHeaderStretchLastSection" has 'S' at index 16, which is lowered and put behind
    // "header.horizontal." to give "header.horizontal.stretchLastSection".
    for (const auto &prefix : prefixes) {
        const QLatin1String from(prefix.first);
        if (designerName.size() > from.size() && designerName.startsWith(from) &&
            designerName.at(from.size()).isUpper())
            return QLatin1String(prefix.second) + designerName.at(from.size()).toLower() +
                   designerName.mid(from.size() + 1);
    }
    return QString();
}

// The class a load builds a custom class as when the program has not registered it: the
// first class with a creator that it extends, through other custom classes; empty if none.
QString Converter::registeredBase(const QString &className) const
{
    // With Fancy extending Plain and Plain extending QPushButton, the walk goes from Plain to
    // QPushButton and returns it if it is registered. The first class that is not custom decides:
    // without a creator the result is empty. The step limit ends a cycle of classes that extend
    // each other.
    QString base = m_customBases.value(className);
    for (int step = 0; step < m_customBases.size() && !base.isEmpty(); ++step) {
        if (!m_customClasses.contains(base))
            return isClassName(base) && OrvexCreatorRegistry::Lookup(base) ? base : QString();
        base = m_customBases.value(base);
    }
    return QString();
}

// Collects the attributes in a fixed order (name, base class, properties, Designer attributes,
// role, placement), starts the element, then adds dynamic properties, items, children and, for the
// top widget, the connections. The order matters because writeElement lets the last of two equal
// names win.
void Converter::writeWidget(const Node &widget, Attributes placement, Holder holder)
{
    QString className = widget.attribute("class");
    // The class name becomes the tag, so one that is not a valid name drops the widget with
    // everything in it. The message quotes no more than 80 characters of it.
    if (!isClassName(className)) {
        warn(widget, QStringLiteral("\"%1\" is no class name: the widget is not converted (%2)")
                         .arg(className.left(80), widgetCost(widget)));
        return;
    }
    // Designer's Line is no Qt class but a QFrame drawn as a line. It gets a horizontal shape at
    // first, which an orientation property may change, and a sunken shadow.
    const bool line = className == QLatin1String("Line");
    if (line)
        className = QStringLiteral("QFrame");

    if (m_customClasses.contains(className)) {
        // Needing a creator is not a loss, so a custom class brings no warning here;
        // convertDesignerForm turns the list into notes at the end.
        if (!m_neededSeen.contains(className)) {
            m_neededSeen.insert(className);
            m_result.neededCreators.append(className);
        }
    } else if (!OrvexCreatorRegistry::Lookup(className)) {
        warn(widget, QStringLiteral("no creator is registered under \"%1\": the element is "
                                    "kept, and a load skips it unless the program registers "
                                    "one (%2)")
                         .arg(className, widgetCost(widget)));
    }

    Attributes attributes;
    Attributes dynamicTypes; // of the stdset="0" properties: name, Designer's value form
    Attributes dynamicValues;
    if (widget.hasAttribute("name"))
        attributes.append({QStringLiteral("objectName"), widget.attribute("name")});
    const QString base = registeredBase(className);
    if (!base.isEmpty())
        attributes.append({QStringLiteral("class.extends"), base});
    // The place where a line's frameShape goes. The index stays right because attributes are only
    // appended after it, so the orientation found later can overwrite the value in place.
    const int lineShape = attributes.size();
    if (line)
        attributes.append({QStringLiteral("frameShape"), QStringLiteral("HLine")});
    for (const Node &property : widget.children) {
        if (property.name != QLatin1String("property"))
            continue;
        const QString name = property.attribute("name");
        if (!isIdentifier(name)) {
            warn(property, QStringLiteral("\"%1\" is no property name (1 property dropped)")
                               .arg(name.left(80)));
            continue;
        }
        // stdset="0" marks a property the class does not declare. It cannot be an attribute of the
        // element and is written as a dyn.property child instead. dynamicForm has already reported
        // a type that has no such form.
        const bool dynamic = property.attribute("stdset") == QLatin1String("0");
        const QString form = dynamic ? dynamicForm(property) : QString();
        if (dynamic && form.isEmpty())
            continue;
        // A theme icon: the theme's name, and the normal image as its fallback unless it is
        // Designer's placeholder ".".
        const Node *iconSet = property.child("iconset");
        // Handled before valueText, which would take the image path and lose the theme. A dynamic
        // property with an icon does not come this far, as dynamicForm refuses <iconset>.
        if (iconSet && !iconSet->attribute("theme").trimmed().isEmpty()) {
            attributes.append(
                {QStringLiteral("theme.") + name, iconSet->attribute("theme").trimmed()});
            // The normal image may be a <normaloff> child or the plain text of the <iconset>. The
            // text is used only when there are no children, since otherwise it is the indentation
            // between them.
            QString fallback = iconSet->childText("normaloff").trimmed();
            if (fallback.isEmpty() && iconSet->children.empty())
                fallback = iconSet->text.trimmed();
            if (!fallback.isEmpty() && fallback != QLatin1String("."))
                attributes.append({name, fallback});
            continue;
        }
        QString text;
        if (!valueText(property, &text))
            continue;
        if (dynamic) {
            dynamicTypes.append({name, form});
            dynamicValues.append({name, text});
            continue;
        }
        // "Qt::Vertical" reaches this point as "Vertical", because valueText strips the scope, and
        // turns the shape into VLine. The orientation itself is not written, as a QFrame has no
        // such property.
        if (line && name == QLatin1String("orientation")) {
            attributes[lineShape].second = text == QLatin1String("Vertical")
                                               ? QStringLiteral("VLine")
                                               : QStringLiteral("HLine");
            continue;
        }
        // The value is the name of another widget, so it is written as a reference and not as a
        // property value.
        if (name == QLatin1String("buddy"))
            attributes.append({QStringLiteral("ref.buddy"), text});
        else
            attributes.append({name, text});
    }
    if (line)
        attributes.append({QStringLiteral("frameShadow"), QStringLiteral("Sunken")});

    // A second pass for Designer's <attribute> elements, which are no properties of the widget but
    // say how its container or its header views treat it. What they mean depends on the holder:
    // "title" names a page in a tab widget or tool box, and is reported as dropped elsewhere.
    for (const Node &attribute : widget.children) {
        if (attribute.name != QLatin1String("attribute"))
            continue;
        const QString name = attribute.attribute("name");
        QString text;
        if (!valueText(attribute, &text))
            continue;
        const bool page = holder == Holder::Tabs || holder == Holder::ToolBox;
        if (holder == Holder::MainWindow &&
            (name == QLatin1String("toolBarArea") || name == QLatin1String("toolBarBreak") ||
             name == QLatin1String("dockWidgetArea")))
            continue; // read by windowPart()
        if (page && (name == QLatin1String("title") || name == QLatin1String("label")))
            attributes.append({QStringLiteral("page.title"), text});
        else if (page && name == QLatin1String("icon"))
            attributes.append({QStringLiteral("page.icon"), text});
        else if (page && name == QLatin1String("toolTip"))
            attributes.append({QStringLiteral("page.toolTip"), text});
        else if (!headerAttribute(name).isEmpty())
            attributes.append({headerAttribute(name), text});
        else if (name == QLatin1String("buttonGroup")) {
            // The text is the group's name. For a non-exclusive group nothing is written, and the
            // loss was reported once for the group in readFormParts.
            if (!m_ungroupedGroups.contains(text))
                attributes.append({QStringLiteral("ref.group"), text});
        } else
            warn(attribute, QStringLiteral("attribute \"%1\" of \"%2\" is not converted (1 "
                                           "attribute dropped)")
                                .arg(name, widget.attribute("name")));
    }
    if (holder == Holder::ScrollArea)
        attributes.append({QStringLiteral("cell.role"), QStringLiteral("scrolled")});
    else if (holder == Holder::MainWindow && !windowPart(widget, baseOf(className), &attributes))
        attributes.append({QStringLiteral("cell.role"), QStringLiteral("central")});
    attributes += placement;

    writeElement(className, attributes, widget);
    // These are child elements, so they can come only after writeElement has written the
    // attributes. Types and values were appended in pairs, so one index serves both.
    for (int i = 0; i < dynamicValues.size(); ++i) {
        m_out.writeEmptyElement(QStringLiteral("dyn.property"));
        m_out.writeAttribute(QStringLiteral("name"), dynamicValues.at(i).first);
        if (dynamicTypes.at(i).second != QLatin1String("string"))
            m_out.writeAttribute(QStringLiteral("type"), dynamicTypes.at(i).second);
        m_out.writeAttribute(QStringLiteral("value"), dynamicValues.at(i).second);
    }

    // A promoted class holds its children and entries as the class it extends does, as the
    // loader places them (it asks what a widget is, not what it is called).
    const QString heldAs = baseOf(className);
    Holder childHolder = Holder::None;
    if (heldAs == QLatin1String("QTabWidget"))
        childHolder = Holder::Tabs;
    else if (heldAs == QLatin1String("QToolBox"))
        childHolder = Holder::ToolBox;
    else if (heldAs == QLatin1String("QScrollArea"))
        childHolder = Holder::ScrollArea;
    else if (heldAs == QLatin1String("QMainWindow"))
        childHolder = Holder::MainWindow;

    // As QUiLoader and uic see it: a plain QWidget inside anything but a main window or a
    // container of pages (a splitter's pane, a widget Designer made to hold a layout) only
    // holds its layout, whose margins are then 0.
    static const QSet<QString> pageHolders{
        QStringLiteral("QMainWindow"), QStringLiteral("QTabWidget"),
        QStringLiteral("QToolBox"),    QStringLiteral("QStackedWidget"),
        QStringLiteral("QScrollArea"), QStringLiteral("QDockWidget"),
        QStringLiteral("QMdiArea"),    QStringLiteral("QWizard")};
    // The written class is tested, not its base, so a promoted QWidget keeps its normal margins. A
    // top widget has no open class around it and is excluded too, as is one marked native.
    const bool layoutOnly = className == QLatin1String("QWidget") &&
                            widget.attribute("native") != QLatin1String("true") &&
                            !m_openClasses.isEmpty() && !pageHolders.contains(m_openClasses.last());
    // Comes after the test above, which needs the last entry to be the parent and not this widget.
    // The guard takes the entry off again when the function returns.
    m_openClasses.append(heldAs);
    const auto closeClass = qScopeGuard([this] { m_openClasses.removeLast(); });

    writeItems(widget, heldAs);
    writeEntries(widget, childHolder, layoutOnly);
    // Written last inside the top element, after all the widgets and actions that the connections
    // name.
    if (&widget == m_top)
        writeConnections();
    m_out.writeEndElement();
}

// Returns false for a class that is no bar or dock and leaves the placement untouched, which is
// how writeWidget recognises the central widget. A true result may still add nothing, as for a
// menu bar or a status bar.
bool Converter::windowPart(const Node &widget, const QString &className, Attributes *placement)
{
    const bool toolBar = className == QLatin1String("QToolBar");
    const bool dock = className == QLatin1String("QDockWidget");
    if (!toolBar && !dock && className != QLatin1String("QMenuBar") &&
        className != QLatin1String("QStatusBar"))
        return false;
    for (const Node &attribute : widget.children) {
        // Without the check for children, front() below would read an empty vector. An attribute
        // without a value was already reported by valueText in writeWidget.
        if (attribute.name != QLatin1String("attribute") || attribute.children.empty())
            continue;
        const QString name = attribute.attribute("name");
        const QString value = plainName(attribute.children.front().text.trimmed());
        if ((toolBar && name == QLatin1String("toolBarArea")) ||
            (dock && name == QLatin1String("dockWidgetArea"))) {
            // An enumerator (TopToolBarArea) or its number (Qt::DockWidgetArea: 1, 2, 4, 8).
            static const char *const areas[] = {"left", "right", "top", "bottom"};
            static const char *const names[] = {"Left", "Right", "Top", "Bottom"};
            QString area;
            for (int i = 0; i < 4; ++i) {
                // Shifting gives 1, 2, 4 and 8 for left, right, top and bottom. The number 4
                // matches at i = 2 and gives "top", as does "TopToolBarArea", which begins with
                // "Top".
                if (value == QString::number(1 << i) || value.startsWith(QLatin1String(names[i])))
                    area = QLatin1String(areas[i]);
            }
            if (area.isEmpty())
                warn(attribute, QStringLiteral("%1 \"%2\" of \"%3\" names no side of the window "
                                               "(1 attribute dropped)")
                                    .arg(name, value.left(40), widget.attribute("name")));
            else
                placement->append({QStringLiteral("cell.area"), area});
        } else if (toolBar && name == QLatin1String("toolBarBreak")) {
            // Only a true value is written; false says the same as leaving the attribute out and
            // brings no warning.
            if (value == QLatin1String("true"))
                placement->append({QStringLiteral("cell.break"), QStringLiteral("true")});
        } else {
            warn(attribute, QStringLiteral("attribute \"%1\" of \"%2\" is not converted (1 "
                                           "attribute dropped)")
                                .arg(name, widget.attribute("name")));
        }
    }
    return true;
}

// Writes an action as a QAction element that has attributes and no children. Anything in it other
// than a property is reported, and property names pass the same check as a widget's, because they
// become attribute names.
void Converter::writeAction(const Node &action)
{
    Attributes attributes;
    if (action.hasAttribute("name"))
        attributes.append({QStringLiteral("objectName"), action.attribute("name")});
    for (const Node &property : action.children) {
        if (property.name != QLatin1String("property")) {
            warn(property, QStringLiteral("<%1> in action \"%2\" is not converted (1 element "
                                          "dropped)")
                               .arg(property.name, action.attribute("name")));
            continue;
        }
        const QString name = property.attribute("name");
        QString text;
        if (!isIdentifier(name)) {
            warn(property, QStringLiteral("\"%1\" is no property name (1 property dropped)")
                               .arg(name.left(80)));
            continue;
        }
        if (valueText(property, &text))
            attributes.append({name, text});
    }
    writeElement(QStringLiteral("QAction"), attributes, action);
    m_out.writeEndElement();
}

void Converter::writeActionGroup(const Node &group)
{
    Attributes attributes;
    if (group.hasAttribute("name"))
        attributes.append({QStringLiteral("objectName"), group.attribute("name")});
    // Two passes over the children: the group's properties become attributes and must be known
    // before the element starts, while the actions are written inside it afterwards, wherever the
    // form puts them.
    for (const Node &property : group.children) {
        QString text;
        if (property.name == QLatin1String("property") &&
            isIdentifier(property.attribute("name")) && valueText(property, &text))
            attributes.append({property.attribute("name"), text});
    }
    writeElement(QStringLiteral("QActionGroup"), attributes, group);
    for (const Node &child : group.children) {
        if (child.name == QLatin1String("action"))
            writeAction(child);
        else if (child.name != QLatin1String("property"))
            warn(child, QStringLiteral("<%1> in action group \"%2\" is not converted (1 "
                                       "element dropped)")
                            .arg(child.name, group.attribute("name")));
    }
    m_out.writeEndElement();
}

// A widget's children, its actions and its entries (<addaction>). A menu or menu bar lists
// its submenus as widgets and orders them by its entries: each is written where an entry
// names it, as QUiLoader adds it there.
void Converter::writeEntries(const Node &widget, Holder childHolder, bool layoutOnly)
{
    const QString className = widget.attribute("class");
    const bool menu = className == QLatin1String("QMenu") || className == QLatin1String("QMenuBar");
    // Submenus by name, filled only for a menu or menu bar. For other widgets the table stays
    // empty, and their child widgets are written where they stand.
    QHash<QString, const Node *> submenus;
    if (menu) {
        for (const Node &child : widget.children) {
            if (child.name == QLatin1String("widget") &&
                child.attribute("class") == QLatin1String("QMenu"))
                submenus.insert(child.attribute("name"), &child);
        }
    }
    // Two entries may name the same submenu; the second finds it in here and writes nothing, so
    // the widget is not created twice.
    QSet<const Node *> written;
    for (const Node &child : widget.children) {
        const QString &tag = child.name;
        if (tag == QLatin1String("widget") && submenus.contains(child.attribute("name"))) {
            // A submenu no entry names comes where it stands.
            bool named = false;
            // A submenu that an entry names is skipped at this point and written when the loop
            // reaches that entry. With submenus listed as A, B and entries as B, A, the output has
            // B first.
            for (const Node &entry : widget.children)
                named = named || (entry.name == QLatin1String("addaction") &&
                                  entry.attribute("name") == child.attribute("name"));
            if (!named)
                writeWidget(child, {}, childHolder);
        } else if (tag == QLatin1String("widget")) {
            writeWidget(child, {}, childHolder);
        } else if (tag == QLatin1String("layout")) {
            writeLayout(child, {}, layoutOnly);
        } else if (tag == QLatin1String("action")) {
            writeAction(child);
        } else if (tag == QLatin1String("actiongroup")) {
            writeActionGroup(child);
        } else if (tag == QLatin1String("addaction")) {
            const QString name = child.attribute("name");
            // Submenus are tried first, then the reserved name "separator". Any other name is
            // taken to be an action, which is referred to by name and not written again.
            if (const Node *submenu = submenus.value(name)) {
                if (!written.contains(submenu)) {
                    written.insert(submenu);
                    writeWidget(*submenu, {}, childHolder);
                }
            } else if (name == QLatin1String("separator")) {
                m_out.writeEmptyElement(QStringLiteral("action.separator"));
            } else {
                m_out.writeEmptyElement(QStringLiteral("action.use"));
                m_out.writeAttribute(QStringLiteral("name"), name);
            }
        } else if (tag != QLatin1String("property") && tag != QLatin1String("attribute") &&
                   tag != QLatin1String("item") && tag != QLatin1String("column") &&
                   tag != QLatin1String("row") && tag != QLatin1String("zorder")) {
            // The tags left out of this warning are dealt with elsewhere: properties and
            // attributes in writeWidget, items, columns and rows in writeItems. A <zorder> is
            // passed over without a message.
            warn(child, QStringLiteral("<%1> in \"%2\" is not converted (1 element dropped)")
                            .arg(tag, widget.attribute("name")));
        }
    }
}

void Converter::writeConnections()
{
    for (const Node *connection : qAsConst(m_connections)) {
        const QString sender = connection->childText("sender").trimmed();
        const QString signal = connection->childText("signal").trimmed();
        const QString receiver = connection->childText("receiver").trimmed();
        const QString slot = connection->childText("slot").trimmed();
        // All four parts are required. The names are not checked against the widgets of the form,
        // nor the signatures against any class.
        if (sender.isEmpty() || signal.isEmpty() || receiver.isEmpty() || slot.isEmpty()) {
            warn(*connection, QStringLiteral("a connection without its sender, signal, receiver "
                                             "or slot is not converted (1 connection dropped)"));
            continue;
        }
        m_out.writeEmptyElement(QStringLiteral("signal.connect"));
        m_out.writeAttribute(QStringLiteral("sender"), sender);
        m_out.writeAttribute(QStringLiteral("signal"), signal);
        m_out.writeAttribute(QStringLiteral("receiver"), receiver);
        m_out.writeAttribute(QStringLiteral("slot"), slot);
    }
}

// Writes one of the four known layout classes with its items. The margins are gathered apart from
// the other properties, so that a full set can become one attribute.
void Converter::writeLayout(const Node &layout, Attributes placement, bool marginless)
{
    static const QHash<QString, QString> tags{
        {QStringLiteral("QVBoxLayout"), QStringLiteral("layout.vbox")},
        {QStringLiteral("QHBoxLayout"), QStringLiteral("layout.hbox")},
        {QStringLiteral("QGridLayout"), QStringLiteral("layout.grid")},
        {QStringLiteral("QFormLayout"), QStringLiteral("layout.form")}};
    const QString className = layout.attribute("class");
    const QString tag = tags.value(className);
    // An unknown layout class drops all that is inside it, so the warning counts those widgets.
    if (tag.isEmpty()) {
        warn(layout, QStringLiteral("layout class %1 is not converted (%2)")
                         .arg(className, widgetCost(layout)));
        return;
    }
    Attributes attributes;
    if (layout.hasAttribute("name"))
        attributes.append({QStringLiteral("objectName"), layout.attribute("name")});
    // The order left, top, right, bottom is also the order of the values in layout.margins, so it
    // must not be changed on its own.
    static const char *const sides[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
    QHash<QString, QString> margins;
    for (const Node &property : layout.children) {
        if (property.name != QLatin1String("property"))
            continue;
        const QString name = property.attribute("name");
        if (!isIdentifier(name)) {
            warn(property, QStringLiteral("\"%1\" is no property name (1 property dropped)")
                               .arg(name.left(80)));
            continue;
        }
        QString text;
        if (!valueText(property, &text))
            continue;
        if (name == QLatin1String("margin"))
            attributes.append({QStringLiteral("layout.margin"), text});
        else if (name == QLatin1String("horizontalSpacing") ||
                 name == QLatin1String("verticalSpacing"))
            attributes.append({QStringLiteral("layout.") + name, text});
        else if (std::find_if(std::begin(sides), std::end(sides), [&name](const char *side) {
                     return name == QLatin1String(side);
                 }) != std::end(sides))
            margins.insert(name, text);
        else
            attributes.append({name, text});
    }
    // A layout-only widget's layout has no margins of its own unless the form gives them.
    if (marginless && !std::any_of(attributes.cbegin(), attributes.cend(), [](const auto &a) {
            return a.first == QLatin1String("layout.margin");
        })) {
        // Only missing sides are filled in: a form that gives leftMargin 9 and nothing else ends
        // up with "9,0,0,0". If the form has a single margin for all sides, this step is skipped,
        // as the zeros would contradict it.
        for (const char *side : sides) {
            if (!margins.contains(QLatin1String(side)))
                margins.insert(QLatin1String(side), QStringLiteral("0"));
        }
    }
    // Four sides make one layout.margins attribute. With fewer, each is written alone,
    // layout.leftMargin for example, and the others are not mentioned.
    if (margins.size() == 4) {
        attributes.append(
            {QStringLiteral("layout.margins"), QStringList{margins.value(QLatin1String(sides[0])),
                                                           margins.value(QLatin1String(sides[1])),
                                                           margins.value(QLatin1String(sides[2])),
                                                           margins.value(QLatin1String(sides[3]))}
                                                   .join(QLatin1Char(','))});
    } else {
        for (const char *side : sides) {
            if (margins.contains(QLatin1String(side)))
                attributes.append(
                    {QStringLiteral("layout.") + side, margins.value(QLatin1String(side))});
        }
    }
    // Attributes of the <layout> element itself, not properties. Their lists of numbers are passed
    // on as they stand.
    static const QPair<const char *, const char *> lists[] = {
        {"stretch", "layout.stretch"},
        {"rowstretch", "layout.rowStretch"},
        {"columnstretch", "layout.columnStretch"},
        {"rowminimumheight", "layout.rowMinimumHeight"},
        {"columnminimumwidth", "layout.columnMinimumWidth"}};
    for (const auto &list : lists) {
        const QString text = layout.attribute(list.first);
        if (!text.isEmpty())
            attributes.append({QLatin1String(list.second), text});
    }
    attributes += placement;
    writeElement(tag, attributes, layout);
    for (const Node &item : layout.children) {
        if (item.name == QLatin1String("item"))
            writeLayoutItem(item, className);
        else if (item.name != QLatin1String("property"))
            warn(item, QStringLiteral("<%1> in layout \"%2\" is not converted (1 element "
                                      "dropped)")
                           .arg(item.name, layout.attribute("name")));
    }
    m_out.writeEndElement();
}

// The item gets no element of its own: its cell, spans and alignment are handed to the widget,
// layout or spacer inside, which writes them as its own attributes.
void Converter::writeLayoutItem(const Node &item, const QString &layoutClass)
{
    Attributes placement;
    // Only grids and forms have cells. In a box layout the order of the elements is the position.
    const bool cells =
        layoutClass == QLatin1String("QGridLayout") || layoutClass == QLatin1String("QFormLayout");
    if (cells) {
        placement.append({QStringLiteral("cell.row"), item.attribute("row")});
        placement.append({QStringLiteral("cell.column"), item.attribute("column")});
        const QString rowSpan = item.attribute("rowspan");
        const QString columnSpan = item.attribute("colspan");
        // A span of 1 is what an item without a span has, so it is left out to keep the file
        // short.
        if (!rowSpan.isEmpty() && rowSpan != QLatin1String("1"))
            placement.append({QStringLiteral("cell.rowSpan"), rowSpan});
        if (!columnSpan.isEmpty() && columnSpan != QLatin1String("1"))
            placement.append({QStringLiteral("cell.columnSpan"), columnSpan});
    }
    const QString alignment = item.attribute("alignment");
    if (!alignment.isEmpty())
        placement.append({QStringLiteral("cell.alignment"), plainFlags(alignment)});

    for (const Node &content : item.children) {
        if (content.name == QLatin1String("widget"))
            writeWidget(content, placement, Holder::Layout);
        else if (content.name == QLatin1String("layout"))
            writeLayout(content, placement);
        else if (content.name == QLatin1String("spacer"))
            writeSpacer(content, placement);
        else
            warn(content, QStringLiteral("<%1> in a layout item is not converted (1 element "
                                         "dropped)")
                              .arg(content.name));
    }
}

// Takes orientation, size type and size hint. Other properties are reported, and the spacer's name
// is not carried over.
void Converter::writeSpacer(const Node &spacer, Attributes placement)
{
    Attributes attributes;
    for (const Node &property : spacer.children) {
        const QString name = property.attribute("name");
        QString text;
        if (property.name != QLatin1String("property") || !valueText(property, &text))
            continue;
        if (name == QLatin1String("orientation") || name == QLatin1String("sizeType") ||
            name == QLatin1String("sizeHint"))
            attributes.append({name, text});
        else
            warn(property, QStringLiteral("spacer property \"%1\" is not converted (1 property "
                                          "dropped)")
                               .arg(name));
    }
    attributes += placement;
    writeElement(QStringLiteral("QSpacerItemEx"), attributes, spacer);
    m_out.writeEndElement();
}

// The attributes of an entry from the properties of \a owner, the ones from \a firstProperty
// up to (not including) \a lastProperty; -1 takes them to the end.
Attributes Converter::entryAttributes(const Node &owner, int firstProperty, int lastProperty)
{
    // The item properties that can be written as attributes of an entry. The others are reported
    // one by one, with the position of the property.
    static const QSet<QString> roles{QStringLiteral("text"),          QStringLiteral("icon"),
                                     QStringLiteral("toolTip"),       QStringLiteral("statusTip"),
                                     QStringLiteral("whatsThis"),     QStringLiteral("checkState"),
                                     QStringLiteral("textAlignment"), QStringLiteral("foreground"),
                                     QStringLiteral("background"),    QStringLiteral("flags")};
    Attributes attributes;
    int index = -1;
    for (const Node &property : owner.children) {
        if (property.name != QLatin1String("property"))
            continue;
        // Counts every <property>, also those that are refused below. writeTreeItem counts the
        // same way to find where the columns start, so the two must stay in step.
        ++index;
        if (index < firstProperty || (lastProperty >= 0 && index >= lastProperty))
            continue;
        const QString name = property.attribute("name");
        if (!roles.contains(name)) {
            warn(property, QStringLiteral("item property \"%1\" is not converted (1 property "
                                          "dropped)")
                               .arg(name));
            continue;
        }
        QString text;
        if (valueText(property, &text))
            attributes.append({name, text});
    }
    return attributes;
}

// Unlike registeredBase, this does not ask whether the class has a creator; it only says which Qt
// class the widget behaves as. A custom class without an <extends> is its own end, and a class
// that is not custom comes back unchanged.
QString Converter::baseOf(const QString &className) const
{
    QString base = className;
    // A chain of custom classes ends at a class of Qt's; a cycle ends after a few steps.
    for (int step = 0; step < 16 && m_customBases.contains(base); ++step) {
        const QString next = m_customBases.value(base);
        if (next.isEmpty())
            break;
        base = next;
    }
    return base;
}

// The class passed in is the base, so a promoted tree or table is written like the class it
// extends.
void Converter::writeItems(const Node &widget, const QString &className)
{
    if (className == QLatin1String("QTableWidget")) {
        writeTable(widget);
        return;
    }
    // A tree has nested items and its own columns. In other widgets each <item> becomes one flat
    // model.item without children.
    const bool tree = className == QLatin1String("QTreeWidget");
    for (const Node &child : widget.children) {
        if (child.name == QLatin1String("item")) {
            if (tree) {
                writeTreeItem(child);
            } else {
                writeElement(QStringLiteral("model.item"), entryAttributes(child), child);
                m_out.writeEndElement();
            }
        } else if (child.name == QLatin1String("column") && tree) {
            writeElement(QStringLiteral("model.column"), entryAttributes(child), child);
            m_out.writeEndElement();
        }
    }
}

// A tree item lists its columns' properties one after another, each column starting with
// its "text": column 0 becomes the item's attributes, the others its model.column children.
void Converter::writeTreeItem(const Node &item)
{
    QVector<int> starts;
    int index = -1;
    for (const Node &property : item.children) {
        if (property.name != QLatin1String("property"))
            continue;
        ++index;
        // The first property opens column 0 even if it is no text. For text, icon, text, toolTip
        // the starts are 0 and 2.
        if (property.attribute("name") == QLatin1String("text") || starts.isEmpty())
            starts.append(index);
    }
    // One past the last property, as the end of the last column: the example gives 0, 2, 4, so
    // column 0 takes properties 0 and 1, and column 1 takes 2 and 3. An item without properties
    // gives just 0, and value(1, -1) then falls back to "to the end", which is empty.
    starts.append(index + 1);
    writeElement(QStringLiteral("model.item"), entryAttributes(item, 0, starts.value(1, -1)), item);
    for (int column = 1; column + 1 < starts.size(); ++column) {
        writeElement(QStringLiteral("model.column"),
                     entryAttributes(item, starts.at(column), starts.at(column + 1)), item);
        m_out.writeEndElement();
    }
    // Child items follow after the columns and are written inside this item, so the nesting of the
    // form is kept.
    for (const Node &child : item.children) {
        if (child.name == QLatin1String("item"))
            writeTreeItem(child);
    }
    m_out.writeEndElement();
}

// The form lists cells apart from rows, each with its row and column number, while the output
// nests cells inside their row. The first loop therefore writes the columns and only collects the
// rest, and the second builds the rows.
void Converter::writeTable(const Node &widget)
{
    QVector<const Node *> rows;
    QHash<QPair<int, int>, const Node *> cells;
    int rowCount = 0;
    int columnCount = 0;
    for (const Node &child : widget.children) {
        if (child.name == QLatin1String("column")) {
            writeElement(QStringLiteral("model.column"), entryAttributes(child), child);
            m_out.writeEndElement();
            ++columnCount;
        } else if (child.name == QLatin1String("row")) {
            rows.append(&child);
        } else if (child.name == QLatin1String("item")) {
            const int row = child.attribute("row").toInt();
            const int column = child.attribute("column").toInt();
            // The check stands before the counts are raised, because one stray cell with a huge
            // number would otherwise set the size of the loops below. Indexes 0 to 9999 are
            // accepted.
            if (row < 0 || column < 0 || row >= MaxTableLines || column >= MaxTableLines) {
                warn(child, QStringLiteral("table cell %1,%2 is out of range (1 item dropped)")
                                .arg(row)
                                .arg(column));
                continue;
            }
            // If two items claim the same cell, the later one replaces the earlier.
            cells.insert({row, column}, &child);
            rowCount = qMax(rowCount, row + 1);
            columnCount = qMax(columnCount, column + 1);
        }
    }
    // There may be more cells than declared rows, or more rows than cells; the larger number wins.
    // A row known only from its cells is written without attributes, and its node for messages is
    // the table.
    rowCount = qMax(rowCount, int(rows.size()));
    for (int row = 0; row < rowCount; ++row) {
        writeElement(QStringLiteral("model.row"),
                     row < rows.size() ? entryAttributes(*rows.at(row)) : Attributes(),
                     row < rows.size() ? *rows.at(row) : widget);
        // Cells are placed by their order, so gaps before the last filled cell need an empty
        // model.item, and those after it do not. With cells in columns 0 and 2 of five, three
        // items are written, the middle one bare.
        int lastCell = -1;
        for (int column = 0; column < columnCount; ++column) {
            if (cells.contains({row, column}))
                lastCell = column;
        }
        for (int column = 0; column <= lastCell; ++column) {
            const Node *cell = cells.value({row, column});
            writeElement(QStringLiteral("model.item"), cell ? entryAttributes(*cell) : Attributes(),
                         cell ? *cell : widget);
            m_out.writeEndElement();
        }
        m_out.writeEndElement();
    }
}

// The text form of a <property> or <attribute>'s value; false (with a warning) for a value
// that has none.
QString Converter::dynamicForm(const Node &property)
{
    // The value forms a dyn.property takes, by Designer's names; enumerators and flags of
    // no declared property are only their names.
    static const char *const forms[] = {
        "string", "cstring", "bool", "number", "uInt",     "longLong", "uLongLong",
        "double", "color",   "size", "sizef",  "point",    "pointf",   "rect",
        "rectf",  "font",    "date", "time",   "datetime", "url",
    };
    const QString type = property.children.empty() ? QString() : property.children.front().name;
    // An enumerator or flag of an undeclared property has no type to resolve it, so its name is
    // kept as a plain string.
    if (type == QLatin1String("enum") || type == QLatin1String("set"))
        return QStringLiteral("string");
    for (const char *form : forms) {
        if (type == QLatin1String(form))
            return type;
    }
    warn(property,
         QStringLiteral("property \"%1\" (stdset=\"0\") of type %2 is not converted: "
                        "a dyn.property takes no such value (1 property dropped)")
             .arg(property.attribute("name"), type.isEmpty() ? QStringLiteral("none") : type));
    return QString();
}

// The first child element is the value and its tag is the type; each type has its own text form.
// The result is plain text, and escaping is left to the XML writer.
bool Converter::valueText(const Node &property, QString *text)
{
    const QString name = property.attribute("name");
    if (property.children.empty()) {
        warn(property,
             QStringLiteral("property \"%1\" has no value (1 property dropped)").arg(name));
        return false;
    }
    const Node &value = property.children.front();
    const QString &type = value.name;
    if (type == QLatin1String("string") || type == QLatin1String("cstring") ||
        type == QLatin1String("number") || type == QLatin1String("double") ||
        type == QLatin1String("uint") || type == QLatin1String("longlong") ||
        type == QLatin1String("ulonglong") || type == QLatin1String("uInt") ||
        type == QLatin1String("longLong") || type == QLatin1String("uLongLong") ||
        type == QLatin1String("url") || type == QLatin1String("bool")) {
        // Texts keep their blanks; numbers and names do not need them.
        *text = type == QLatin1String("string") ? value.text : value.text.trimmed();
        // A <url> may wrap its address in a <string> child. Its own text is then just the
        // indentation around that child.
        if (type == QLatin1String("url") && value.child("string"))
            *text = value.childText("string");
        return true;
    }
    if (type == QLatin1String("enum")) {
        *text = plainName(value.text);
        return true;
    }
    if (type == QLatin1String("set")) {
        *text = plainFlags(value.text);
        return true;
    }
    if (type == QLatin1String("size") || type == QLatin1String("sizef")) {
        *text = joinNumbers(value, {"width", "height"});
        return true;
    }
    if (type == QLatin1String("point") || type == QLatin1String("pointf")) {
        *text = joinNumbers(value, {"x", "y"});
        return true;
    }
    if (type == QLatin1String("rect") || type == QLatin1String("rectf")) {
        *text = joinNumbers(value, {"x", "y", "width", "height"});
        return true;
    }
    if (type == QLatin1String("color")) {
        *text = colorText(value);
        return true;
    }
    if (type == QLatin1String("brush")) {
        const Node *color = value.child("color");
        const QString style = value.attribute("brushstyle");
        // A brush without a style counts as solid and is reduced to its color. Patterns and
        // gradients would lose what makes them different, so they are dropped with a warning.
        if (!color || (!style.isEmpty() && style != QLatin1String("SolidPattern"))) {
            warn(property, QStringLiteral("property \"%1\": only solid brushes are converted (1 "
                                          "property dropped)")
                               .arg(name));
            return false;
        }
        *text = colorText(*color);
        return true;
    }
    if (type == QLatin1String("font")) {
        *text = fontText(value);
        return true;
    }
    if (type == QLatin1String("sizepolicy")) {
        QString policies[2];
        const char *const directions[] = {"hsizetype", "vsizetype"};
        // Horizontal first, then vertical. Each is looked for as an attribute with the policy's
        // name and, failing that, as a child element with its number: 5 gives "Preferred". If
        // either is missing or unknown, the whole property is dropped.
        for (int i = 0; i < 2; ++i) {
            if (value.hasAttribute(directions[i])) {
                policies[i] = plainName(value.attribute(directions[i]));
                continue;
            }
            // Qt 4 wrote the policy as its number, in a child element.
            bool isNumber = false;
            const int number = value.childText(directions[i]).trimmed().toInt(&isNumber);
            const char *key =
                isNumber ? QMetaEnum::fromType<QSizePolicy::Policy>().valueToKey(number) : nullptr;
            if (!key) {
                warn(property, QStringLiteral("property \"%1\": %2 \"%3\" is no size policy (1 "
                                              "property dropped)")
                                   .arg(name, QLatin1String(directions[i]),
                                        value.childText(directions[i]).trimmed().left(40)));
                return false;
            }
            policies[i] = QString::fromLatin1(key);
        }
        *text = QStringLiteral("%1,%2").arg(policies[0], policies[1]);
        const QString horizontal = value.childText("horstretch");
        const QString vertical = value.childText("verstretch");
        // Stretch is added only when one of the two is not 0, and the other is then filled in,
        // since the places count: "Expanding,Fixed" becomes "Expanding,Fixed,1,0" with a
        // horizontal stretch of 1.
        if ((!horizontal.isEmpty() && horizontal != QLatin1String("0")) ||
            (!vertical.isEmpty() && vertical != QLatin1String("0")))
            *text += QStringLiteral(",%1,%2").arg(
                horizontal.isEmpty() ? QStringLiteral("0") : horizontal,
                vertical.isEmpty() ? QStringLiteral("0") : vertical);
        return true;
    }
    if (type == QLatin1String("cursor") || type == QLatin1String("cursorShape")) {
        *text = cursorText(value);
        if (!text->isEmpty())
            return true;
        warn(property, QStringLiteral("property \"%1\": cursor %2 has no name (1 property "
                                      "dropped)")
                           .arg(name, value.text.trimmed()));
        return false;
    }
    if (type == QLatin1String("iconset")) {
        QString path = value.childText("normaloff");
        if (path.isEmpty() && value.children.empty())
            path = value.text.trimmed();
        int otherStates = 0;
        // Counts the images for other modes and states, such as a disabled one, which the output
        // has no place for. They cost a warning, but the normal image is still used.
        for (const Node &state : value.children)
            otherStates += state.name != QLatin1String("normaloff");
        // For widget properties writeWidget has already taken the theme icons out. One on an
        // action, an item or an <attribute> does arrive here, and without a normal image it is
        // dropped and its theme named in the warning.
        if (path.isEmpty()) {
            warn(property,
                 QStringLiteral("property \"%1\": %2 is not converted: UI files take an image "
                                "path (1 property dropped)")
                     .arg(name,
                          value.hasAttribute("theme")
                              ? QStringLiteral("theme icon \"%1\"").arg(value.attribute("theme"))
                              : QStringLiteral("an icon without a normal image")));
            return false;
        }
        if (otherStates > 0)
            warn(property, QStringLiteral("property \"%1\": only the icon's normal image is "
                                          "converted (%2 dropped)")
                               .arg(name, plural(otherStates, "other image", "other images")));
        *text = path;
        return true;
    }
    if (type == QLatin1String("pixmap")) {
        *text = value.text.trimmed();
        return true;
    }
    if (type == QLatin1String("date")) {
        *text = dateText(value);
        return true;
    }
    if (type == QLatin1String("time")) {
        *text = timeText(value);
        return true;
    }
    // Date and time joined by 'T', as in "2024-03-07T09:05:00".
    if (type == QLatin1String("datetime")) {
        *text = dateText(value) + QLatin1Char('T') + timeText(value);
        return true;
    }
    // Reached by the types that have no branch above, a <palette> for example.
    warn(property, QStringLiteral("property \"%1\" of type %2 is not converted (1 property "
                                  "dropped)")
                       .arg(name, type));
    return false;
}

} // namespace

// One line in the style of compiler messages, "main.ui:12:5: warning: ...", which many editors can
// jump from. The message text goes in with the last arg() call, so a "%1" inside it is not taken
// for a placeholder.
QString DesignerFormMessage::toString(const QString &file) const
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file)
        .arg(line)
        .arg(column)
        .arg(severity == Warning ? QStringLiteral("warning")
             : severity == Note  ? QStringLiteral("note")
                                 : QStringLiteral("error"),
             text);
}

// Notes and errors do not count. A form that could not be read at all has an error and no warning,
// so this gives false for it, and the readable flag has to be checked as well.
bool DesignerFormConversion::droppedSomething() const
{
    for (const DesignerFormMessage &message : messages) {
        if (message.severity == DesignerFormMessage::Warning)
            return true;
    }
    return false;
}

// Goes by the file name alone, in upper or lower case. The content is examined only in
// convertDesignerForm.
bool isDesignerForm(const QString &path)
{
    return path.endsWith(QLatin1String(".ui"), Qt::CaseInsensitive);
}

// Reads the form, checks that it is one, converts it and puts the messages in order. Each early
// return carries a single error and no UI file text; once the form is readable, what cannot be
// converted costs warnings but does not stop the conversion.
DesignerFormConversion convertDesignerForm(const QByteArray &form)
{
    DesignerFormConversion result;
    ReadResult read;
    if (!readForm(form, &read)) {
        result.messages.append(
            DesignerFormMessage{DesignerFormMessage::Error, read.line, read.column, read.error});
        return result;
    }
    const Node *ui = read.root.child("ui");
    if (!ui || read.root.children.size() != 1) {
        const Node *first = read.root.children.empty() ? nullptr : &read.root.children.front();
        result.messages.append(DesignerFormMessage{
            DesignerFormMessage::Error, first ? first->line : 1, first ? first->column : 1,
            first ? QStringLiteral("root element is <%1>, not <ui>: no Designer form")
                        .arg(first->name)
                  : QStringLiteral("no root element: no Designer form")});
        return result;
    }
    // Checked before the converter runs, so that it has a top widget to write and does not produce
    // an empty <orvex> element.
    if (!ui->child("widget")) {
        result.messages.append(DesignerFormMessage{DesignerFormMessage::Error, ui->line, ui->column,
                                                   QStringLiteral("the form has no widget")});
        return result;
    }
    result.readable = true;
    Converter(result).convert(*ui);
    // Properties are written before children, and the form's parts after them: report in
    // the form's order.
    std::stable_sort(result.messages.begin(), result.messages.end(),
                     [](const DesignerFormMessage &a, const DesignerFormMessage &b) {
                         // By line, then by column. The sort is stable, so messages about the same
                         // element stay in the order they were raised.
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    // Customs last: they are no loss, but the program has to register them.
    QHash<QString, QString> bases;
    // Collected again from the tree, since the converter and its tables are gone by now.
    for (const Node &part : ui->children) {
        if (part.name == QLatin1String("customwidgets")) {
            for (const Node &custom : part.children)
                bases.insert(custom.childText("class"), custom.childText("extends"));
        }
    }
    // What the load builds until then: the first class with a creator along the chain, as
    // the converted element's class.extends says.
    const auto builtAs = [&bases](QString base) {
        // Starts at the extended class, not at the custom one. The limit on steps ends a cycle,
        // and the result is then empty, as it is for a last class without a creator.
        for (int step = 0; step <= bases.size() && !base.isEmpty(); ++step) {
            if (!bases.contains(base))
                return OrvexCreatorRegistry::Lookup(base) ? base : QString();
            base = bases.value(base);
        }
        return QString();
    };
    // These notes are added after the sort, which is what keeps them at the end. The position is
    // that of the <customwidget> entry, not of the widgets that use the class.
    for (const QString &name : qAsConst(result.neededCreators)) {
        for (const Node &part : ui->children) {
            if (part.name != QLatin1String("customwidgets"))
                continue;
            for (const Node &custom : part.children) {
                if (custom.childText("class") != name)
                    continue;
                // For a class Gauge that extends a registered QWidget the note reads: custom
                // widget "Gauge" (a QWidget) needs a creator, and until then it is built as
                // QWidget. Without a usable base the last part is left out.
                const QString base = custom.childText("extends");
                result.messages.append(DesignerFormMessage{
                    DesignerFormMessage::Note, custom.line, custom.column,
                    QStringLiteral("custom widget \"%1\"%2 needs a creator: register one under "
                                   "\"%1\" before loading%3")
                        .arg(name, base.isEmpty() ? QString() : QStringLiteral(" (a %1)").arg(base),
                             builtAs(base).isEmpty()
                                 ? QString()
                                 : QStringLiteral("; until then it is built as %1")
                                       .arg(builtAs(base)))});
            }
        }
    }
    return result;
}

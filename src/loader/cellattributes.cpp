/*
 * Reads the "cell." and "page." attributes of one XML element into typed fields for placing a
 * widget in its container, and holds the name tests that tell such attributes from others. The
 * table of known names drives everything: an attribute is looked up there, its form picks the
 * parser, and its bit is recorded once the value is accepted. The constructor does all the
 * reading. Whoever places the widget then passes the bits it used to reportUnused(), which reports
 * the accepted rest. Bad input is reported to the load context and skipped, so it never stops the
 * reading.
 */
#include "cellattributes.h"

#include "qorvex.h"
#include "qorvexprivate.h"

#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <iterator>

using Kind = QOrvexDiagnostic::Kind;

namespace {

// An empty prefix matches every name; the test for it comes first so that its terminator is not
// compared with the name's first letter. A name shorter than the prefix simply fails to match, as
// strncmp stops at its end.
bool startsWith(const char *name, const char *prefix)
{
    // Most names differ from the prefix in their first letter already.
    return !*prefix || (*name == *prefix && std::strncmp(name, prefix, std::strlen(prefix)) == 0);
}

using Form = OrvexCellAttributes::Form;
using Known = OrvexCellAttributes::Known;

// The order here is the order of names in messages. A new row needs more than its entry: read()
// sends a whole number with no branch of its own to size, and a text with none to pageToolTip.
// Each bit must be distinct, since the bits are combined into masks.
const Known cellNames[] = {
    {"cell.row", OrvexCellAttributes::Row, Form::Index},
    {"cell.column", OrvexCellAttributes::Column, Form::Index},
    {"cell.rowSpan", OrvexCellAttributes::RowSpan, Form::Span},
    {"cell.columnSpan", OrvexCellAttributes::ColumnSpan, Form::Span},
    {"cell.alignment", OrvexCellAttributes::Alignment, Form::Alignment},
    {"cell.stretch", OrvexCellAttributes::Stretch, Form::Stretch},
    {"cell.size", OrvexCellAttributes::Size, Form::Size},
    {"cell.role", OrvexCellAttributes::Role, Form::Role},
    {"page.title", OrvexCellAttributes::PageTitle, Form::Text},
    {"page.icon", OrvexCellAttributes::PageIcon, Form::Text},
    {"page.toolTip", OrvexCellAttributes::PageToolTip, Form::Text},
    {"cell.area", OrvexCellAttributes::Area, Form::Area},
    {"cell.break", OrvexCellAttributes::Break, Form::Flag},
    {"cell.tabbed", OrvexCellAttributes::Tabbed, Form::Flag},
};

const Known *known(const char *name)
{
    for (const Known &entry : cellNames) {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

QString knownList(const char *family)
{
    QStringList names;
    for (const Known &entry : cellNames) {
        if (startsWith(entry.name, family))
            names << QString::fromLatin1(entry.name);
    }
    return names.join(QStringLiteral(", "));
}

// Whole numbers only: "1.5" or "2x" is no row.
bool readWhole(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    // Base 10 reads "010" as ten, not as octal, and a number too large for int clears ok. On any
    // failure the caller's value stays as it was.
    const int number = text.trimmed().toInt(&ok, 10);
    if (!ok || number < low || number > high)
        return false;
    *value = number;
    return true;
}

} // namespace

QVector<OrvexCellAttributes::Known> OrvexCellAttributes::knownNames()
{
    return QVector<Known>(std::begin(cellNames), std::end(cellNames));
}

// Also tells read() which forms are whole numbers: for the others it returns false and leaves both
// bounds untouched. Bounds are inclusive, so with n grid lines the last index is n - 1, while a
// span may cover all n.
bool OrvexCellAttributes::wholeRange(Form form, int *low, int *high)
{
    switch (form) {
    case Form::Index:
        *low = 0;
        *high = QOrvex::MaxGridLines - 1;
        return true;
    case Form::Span:
        *low = 1;
        *high = QOrvex::MaxGridLines;
        return true;
    case Form::Stretch:
        *low = 0;
        *high = OrvexMaxStretch;
        return true;
    case Form::Size:
        *low = 0;
        *high = QWIDGETSIZE_MAX;
        return true;
    default:
        return false;
    }
}

bool OrvexFormatNames::isDotted(const char *name)
{
    return std::strchr(name, '.') != nullptr;
}

// "xmlns" must match whole or be followed by a colon, so a name such as "xmlnsfoo" is not taken
// for markup.
bool OrvexFormatNames::isSchemaMarkup(const char *name)
{
    return std::strcmp(name, "xmlns") == 0 || startsWith(name, "xmlns:") ||
           std::strcmp(name, "xsi:noNamespaceSchemaLocation") == 0 ||
           std::strcmp(name, "xsi:schemaLocation") == 0;
}

bool OrvexFormatNames::isPlacementAttribute(const char *name)
{
    return startsWith(name, "cell.") || startsWith(name, "page.") || startsWith(name, "layout.");
}

// Writes the result only when every part is a known flag. "AlignLeft | Qt::AlignVCenter" gives
// 0x01 | 0x80 = 0x81; an empty text or a trailing "|" leaves an empty part, which is no flag, and
// the whole value is refused.
bool orvexReadAlignment(const QString &text, Qt::Alignment *alignment)
{
    const QMetaEnum flags = QMetaEnum::fromType<Qt::Alignment>();
    Qt::Alignment result;
    for (QString key : text.split(QLatin1Char('|'))) {
        key = key.trimmed();
        if (key.startsWith(QLatin1String("Qt::")))
            key.remove(0, 4);
        bool ok = false;
        const int value = flags.keyToValue(key.toLatin1().constData(), &ok);
        if (!ok)
            return false;
        result |= Qt::Alignment(value);
    }
    *alignment = result;
    return true;
}

OrvexCellAttributes::OrvexCellAttributes(OrvexXmlElement element, bool layoutElement,
                                         OrvexLoadContext &context)
    : m_element(element)
{
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (startsWith(name, "cell.") || startsWith(name, "page."))
            read(attribute, context);
        else if (!layoutElement && startsWith(name, "layout."))
            context.report(Kind::LayoutMisuse, attribute,
                           QStringLiteral("\"%1\" belongs on a layout element (layout.vbox, "
                                          "layout.hbox, layout.grid, layout.form); the "
                                          "attribute is ignored")
                               .arg(QString::fromUtf8(name)));
    }
}

void OrvexCellAttributes::read(OrvexXmlAttribute attribute, OrvexLoadContext &context)
{
    const char *name = attribute.name();
    const Known *entry = known(name);
    if (!entry) {
        // The constructor passes only these two families, so whatever is not "cell." is "page.".
        // The message then lists the names of that family alone.
        const char *family = startsWith(name, "cell.") ? "cell." : "page.";
        context.report(Kind::LayoutMisuse, attribute,
                       QStringLiteral("unknown attribute \"%1\": the attribute is ignored; "
                                      "known are %2")
                           .arg(QString::fromUtf8(name), knownList(family)));
        return;
    }
    const QString text = QString::fromUtf8(attribute.value());
    bool ok = true;
    QString expected;
    int low = 0;
    int high = 0;
    if (wholeRange(entry->form, &low, &high)) {
        expected = entry->form == Form::Size
                       ? QStringLiteral("a whole number of pixels from %1 to %2").arg(low).arg(high)
                       : QStringLiteral("a whole number from %1 to %2").arg(low).arg(high);
        int *const target = entry->bit == Row          ? &row
                            : entry->bit == Column     ? &column
                            : entry->bit == RowSpan    ? &rowSpan
                            : entry->bit == ColumnSpan ? &columnSpan
                            : entry->bit == Stretch    ? &stretch
                                                       : &size;
        ok = readWhole(text, low, high, target);
    } else if (entry->form == Form::Alignment) {
        expected = QStringLiteral("Qt::AlignmentFlag names joined by |, such as "
                                  "AlignLeft|AlignVCenter");
        ok = orvexReadAlignment(text, &alignment);
    } else if (entry->form == Form::Area) {
        expected = QStringLiteral("left, right, top or bottom");
        const QString side = text.trimmed();
        ok = false;
        for (int i = 0; i < int(std::size(OrvexCellAreas)); ++i) {
            if (side == QLatin1String(OrvexCellAreas[i])) {
                // The area is a bit taken from the name's place in OrvexCellAreas: the third name
                // gives 1 << 2 = 4.
                area = 1 << i;
                ok = true;
            }
        }
    } else if (entry->form == Form::Flag) {
        expected = QStringLiteral("true or false");
        const QString flag = text.trimmed();
        // The match is case-sensitive, so "True" is refused; the field is then set to false and
        // the attribute does not count as given.
        ok = flag == QLatin1String("true") || flag == QLatin1String("false");
        (entry->bit == Break ? lineBreak : tabbed) = flag == QLatin1String("true");
    } else if (entry->bit == Role) {
        role = text.trimmed();
    } else if (entry->bit == PageTitle) {
        // Page texts are kept exactly as written, spaces included, and any text is accepted, even
        // an empty one.
        pageTitle = text;
    } else if (entry->bit == PageIcon) {
        pageIcon = text;
    } else {
        pageToolTip = text;
    }
    if (!ok) {
        context.report(Kind::MalformedValue, attribute,
                       QStringLiteral("%1=\"%2\": expected %3; the attribute is ignored")
                           .arg(QString::fromUtf8(name), text.left(60), expected));
        return;
    }
    // Reached only with an accepted value. A refused one was reported above, so leaving its bit
    // clear keeps reportUnused() from reporting it a second time.
    m_given |= entry->bit;
}

// Searches the element again, because only values and bits are kept from the reading. The result
// is a null attribute if the element has none of that name.
OrvexXmlAttribute OrvexCellAttributes::attribute(Name name) const
{
    for (OrvexXmlAttribute attribute = m_element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const Known *entry = known(attribute.name());
        if (entry && entry->bit == name)
            return attribute;
    }
    return {};
}

void OrvexCellAttributes::reportUnused(unsigned used, const QString &where,
                                       OrvexLoadContext &context) const
{
    // Each report below walks the element's attributes and builds a string, which would be wasted
    // if nobody listens.
    if (!context.reporting())
        return;
    // With cell.row and cell.stretch given and only Row in the used mask, cell.stretch alone is
    // reported.
    for (const Known &entry : cellNames) {
        if (!has(entry.bit) || (used & entry.bit))
            continue;
        context.report(Kind::LayoutMisuse, attribute(entry.bit),
                       QStringLiteral("\"%1\" means nothing %2; the attribute is ignored")
                           .arg(QLatin1String(entry.name), where));
    }
}

#include "cellattributes.h"

#include "qorvex.h"
#include "qorvexprivate.h"

#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

#include <tinyxml.h>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

bool startsWith(const char *name, const char *prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

enum class Form { Index, Span, Stretch, Size, Alignment, Text };

struct Known
{
    const char *name;
    OrvexCellAttributes::Name bit;
    Form form;
};

const Known knownNames[] = {
    {"cell.row", OrvexCellAttributes::Row, Form::Index},
    {"cell.column", OrvexCellAttributes::Column, Form::Index},
    {"cell.rowSpan", OrvexCellAttributes::RowSpan, Form::Span},
    {"cell.columnSpan", OrvexCellAttributes::ColumnSpan, Form::Span},
    {"cell.alignment", OrvexCellAttributes::Alignment, Form::Alignment},
    {"cell.stretch", OrvexCellAttributes::Stretch, Form::Stretch},
    {"cell.size", OrvexCellAttributes::Size, Form::Size},
    {"cell.role", OrvexCellAttributes::Role, Form::Text},
    {"page.title", OrvexCellAttributes::PageTitle, Form::Text},
    {"page.icon", OrvexCellAttributes::PageIcon, Form::Text},
    {"page.toolTip", OrvexCellAttributes::PageToolTip, Form::Text},
};

const Known *known(const char *name)
{
    for (const Known &entry : knownNames) {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

QString knownList(const char *family)
{
    QStringList names;
    for (const Known &entry : knownNames) {
        if (startsWith(entry.name, family))
            names << QString::fromLatin1(entry.name);
    }
    return names.join(QStringLiteral(", "));
}

// Whole numbers only: "1.5" or "2x" is no row.
bool readWhole(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    if (!ok || number < low || number > high)
        return false;
    *value = number;
    return true;
}

} // namespace

bool OrvexFormatNames::isDotted(const char *name)
{
    return std::strchr(name, '.') != nullptr;
}

bool OrvexFormatNames::isPlacementAttribute(const char *name)
{
    return startsWith(name, "cell.") || startsWith(name, "page.") || startsWith(name, "layout.");
}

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

OrvexCellAttributes::OrvexCellAttributes(const TiXmlElement *element, bool layoutElement,
                                         OrvexLoadContext &context)
    : m_element(element)
{
    for (const TiXmlAttribute *attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const char *name = attribute->Name();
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

void OrvexCellAttributes::read(const TiXmlAttribute *attribute, OrvexLoadContext &context)
{
    const char *name = attribute->Name();
    const Known *entry = known(name);
    if (!entry) {
        const char *family = startsWith(name, "cell.") ? "cell." : "page.";
        context.report(Kind::LayoutMisuse, attribute,
                       QStringLiteral("unknown attribute \"%1\": the attribute is ignored; "
                                      "known are %2")
                           .arg(QString::fromUtf8(name), knownList(family)));
        return;
    }
    const QString text = QString::fromUtf8(attribute->Value());
    bool ok = true;
    QString expected;
    switch (entry->form) {
    case Form::Index:
        expected = QStringLiteral("a whole number from 0 to %1").arg(QOrvex::MaxGridLines - 1);
        ok = readWhole(text, 0, QOrvex::MaxGridLines - 1, entry->bit == Row ? &row : &column);
        break;
    case Form::Span:
        expected = QStringLiteral("a whole number from 1 to %1").arg(QOrvex::MaxGridLines);
        ok = readWhole(text, 1, QOrvex::MaxGridLines,
                       entry->bit == RowSpan ? &rowSpan : &columnSpan);
        break;
    case Form::Stretch:
        expected = QStringLiteral("a whole number from 0 to %1").arg(OrvexMaxStretch);
        ok = readWhole(text, 0, OrvexMaxStretch, &stretch);
        break;
    case Form::Size:
        expected = QStringLiteral("a whole number of pixels from 0 to %1").arg(QWIDGETSIZE_MAX);
        ok = readWhole(text, 0, QWIDGETSIZE_MAX, &size);
        break;
    case Form::Alignment:
        expected = QStringLiteral("Qt::AlignmentFlag names joined by |, such as "
                                  "AlignLeft|AlignVCenter");
        ok = orvexReadAlignment(text, &alignment);
        break;
    case Form::Text:
        if (entry->bit == Role)
            role = text.trimmed();
        else if (entry->bit == PageTitle)
            pageTitle = text;
        else if (entry->bit == PageIcon)
            pageIcon = text;
        else
            pageToolTip = text;
        break;
    }
    if (!ok) {
        context.report(Kind::MalformedValue, attribute,
                       QStringLiteral("%1=\"%2\": expected %3; the attribute is ignored")
                           .arg(QString::fromUtf8(name), text.left(60), expected));
        return;
    }
    m_given |= entry->bit;
}

const TiXmlAttribute *OrvexCellAttributes::attribute(Name name) const
{
    for (const TiXmlAttribute *attribute = m_element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const Known *entry = known(attribute->Name());
        if (entry && entry->bit == name)
            return attribute;
    }
    return nullptr;
}

void OrvexCellAttributes::reportUnused(unsigned used, const QString &where,
                                       OrvexLoadContext &context) const
{
    if (!context.reporting())
        return;
    for (const Known &entry : knownNames) {
        if (!has(entry.bit) || (used & entry.bit))
            continue;
        context.report(Kind::LayoutMisuse, attribute(entry.bit),
                       QStringLiteral("\"%1\" means nothing %2; the attribute is ignored")
                           .arg(QLatin1String(entry.name), where));
    }
}

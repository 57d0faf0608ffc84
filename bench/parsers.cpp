/*
 * Parses a text with a chosen XML parser and visits each element and attribute, adding up what it
 * sees in a ParseCount. parseAndWalk picks the function for the parser. The tree parsers build a
 * document first and then walk it recursively, while the stream reader counts during parsing.
 * Attribute values are converted to QString in each case, so the work done per value is
 * comparable. Only the stream reader and pugixml are given the size; the others get the text
 * alone.
 */
#include "parsers.h"

#include "reading/xmldocument.h"

#include <QString>
#include <QXmlStreamReader>

#include <tinyxml.h>

#ifdef ORVEX_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

#include <cstring>

namespace OrvexBench {

namespace {

// Recursion, as the loader's builder walks the document.
void walkTinyXml(const TiXmlElement *element, ParseCount &count)
{
    // Siblings are handled by the loop and only depth by recursion. A null element ends it at
    // once, so a document without a root counts as 0.
    for (; element; element = element->NextSiblingElement()) {
        ++count.elements;
        count.nameBytes += qint64(std::strlen(element->Value()));
        for (const TiXmlAttribute *attribute = element->FirstAttribute(); attribute;
             attribute = attribute->Next()) {
            ++count.attributes;
            count.nameBytes += qint64(std::strlen(attribute->Name()));
            // size() counts UTF-16 units, not bytes: "é" takes two bytes in UTF-8 and counts as 1.
            count.valueCharacters += QString::fromUtf8(attribute->Value()).size();
        }
        walkTinyXml(element->FirstChildElement(), count);
    }
}

ParseCount parseTinyXml(const QByteArray &text, bool positions)
{
    ParseCount count;
    TiXmlDocument document;
    // The loader's two settings: columns in characters, or no positions at all.
    document.SetTabSize(positions ? 1 : 0);
    // Parse reads up to the terminating NUL, which is why no size is passed.
    document.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    count.ok = !document.Error();
    // The walk runs after an error too, so the counts then cover what was read up to it; ok tells
    // the two cases apart.
    walkTinyXml(document.RootElement(), count);
    return count;
}

// The raw data is not copied, so text has to stay alive while the reader runs. Passing size keeps
// the trailing NUL bytes out, since NUL is not a legal XML character.
ParseCount parseStreamReader(const QByteArray &text, qsizetype size)
{
    ParseCount count;
    // The reader decodes the UTF-8 into its own buffer; attributes are views into it.
    QXmlStreamReader reader(QByteArray::fromRawData(text.constData(), int(size)));
    // An error makes atEnd() true, so malformed input ends the loop as well.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++count.elements;
        // This is the local name in UTF-16 units, where the other walks count bytes with any
        // prefix. ParseCount's comparison leaves nameBytes out, so the difference does no harm.
        count.nameBytes += reader.name().size();
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            ++count.attributes;
            count.nameBytes += attribute.name().size();
            count.valueCharacters += attribute.value().toString().size();
        }
    }
    count.ok = !reader.hasError();
    return count;
}

#ifdef ORVEX_BENCH_PUGIXML
void walkPugixml(const pugi::xml_node &first, ParseCount &count)
{
    for (pugi::xml_node node = first; node; node = node.next_sibling()) {
        // Text is a node of its own in pugixml and sits between the elements, so it is passed over
        // here.
        if (node.type() != pugi::node_element)
            continue;
        ++count.elements;
        count.nameBytes += qint64(std::strlen(node.name()));
        for (const pugi::xml_attribute &attribute : node.attributes()) {
            ++count.attributes;
            count.nameBytes += qint64(std::strlen(attribute.name()));
            count.valueCharacters += QString::fromUtf8(attribute.value()).size();
        }
        walkPugixml(node.first_child(), count);
    }
}

ParseCount parsePugixml(const QByteArray &text, qsizetype size)
{
    ParseCount count;
    pugi::xml_document document;
    // load_buffer copies the text once and parses the copy in place: names and values stay
    // where they are in it, entities are expanded where they stood.
    const pugi::xml_parse_result result = document.load_buffer(
        text.constData(), size_t(size), pugi::parse_default, pugi::encoding_utf8);
    count.ok = bool(result);
    walkPugixml(document.first_child(), count);
    return count;
}
#endif

// The builder's walk: recursion, through the document's handles.
void walkDocument(OrvexXmlElement element, ParseCount &count)
{
    for (; element; element = element.nextSibling()) {
        ++count.elements;
        count.nameBytes += qint64(std::strlen(element.name()));
        for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
             attribute = attribute.next()) {
            ++count.attributes;
            count.nameBytes += qint64(std::strlen(attribute.name()));
            count.valueCharacters += QString::fromUtf8(attribute.value()).size();
        }
        walkDocument(element.firstChild(), count);
    }
}

ParseCount parseDocument(const QByteArray &text, bool positions)
{
    ParseCount count;
    // Kept in a local so that the document outlives the walk through its handles.
    const auto document = OrvexXmlDocument::parse(text, positions);
    count.ok = document->status() == OrvexXmlDocument::Status::Parsed;
    walkDocument(document->root(), count);
    return count;
}

} // namespace

std::vector<Parser> availableParsers()
{
    // TinyXML first: the others are checked against what it read.
    std::vector<Parser> parsers{Parser::TinyXml, Parser::TinyXmlNoPositions, Parser::Document,
                                Parser::DocumentNoPositions, Parser::StreamReader};
#ifdef ORVEX_BENCH_PUGIXML
    // Added only when compiled in, so callers that take their parsers from this list never ask for
    // one that is absent.
    parsers.push_back(Parser::Pugixml);
#endif
    return parsers;
}

// Returns string literals, which the caller must not free. A value outside the enumeration gives
// an empty string.
const char *parserName(Parser parser)
{
    switch (parser) {
    case Parser::TinyXml:
        return "TinyXML";
    case Parser::TinyXmlNoPositions:
        return "TinyXML-noPositions";
    case Parser::StreamReader:
        return "QXmlStreamReader";
    case Parser::Pugixml:
        return "pugixml";
    case Parser::Document:
        return "OrvexXmlDocument";
    case Parser::DocumentNoPositions:
        return "OrvexXmlDocument-noPositions";
    }
    return "";
}

ParseCount parseAndWalk(Parser parser, const QByteArray &text, qsizetype size)
{
    switch (parser) {
    case Parser::TinyXml:
        return parseTinyXml(text, true);
    case Parser::TinyXmlNoPositions:
        return parseTinyXml(text, false);
    case Parser::StreamReader:
        return parseStreamReader(text, size);
    case Parser::Document:
        return parseDocument(text, true);
    case Parser::DocumentNoPositions:
        return parseDocument(text, false);
    case Parser::Pugixml:
#ifdef ORVEX_BENCH_PUGIXML
        return parsePugixml(text, size);
#else
        // Without pugixml this falls through to an empty count whose ok is false, so it cannot
        // pass for a successful parse.
        break;
#endif
    }
    return ParseCount();
}

} // namespace OrvexBench

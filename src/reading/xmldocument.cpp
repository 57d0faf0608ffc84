#include "xmldocument.h"

#include <pugixml.hpp>

#include <cstring>
#include <unordered_map>

namespace {

// A heap block as glibc's malloc hands it out: the request plus one word, in 16-byte steps,
// at least 32 bytes.
qint64 blockCost(qint64 requested)
{
    return requested == 0 ? 0 : qMax<qint64>(32, (requested + 8 + 15) & ~qint64(15));
}

template<typename T>
qint64 vectorCost(const std::vector<T> &items)
{
    return blockCost(qint64(items.capacity() * sizeof(T)));
}

/*
 * Line and column of byte offsets, asked for in increasing order, counted as TinyXML
 * counts them: a CR, an LF, CR LF and LF CR each end a line; a tab is one column; a UTF-8
 * sequence is one column, but for U+FEFF, U+FFFE and U+FFFF, which take none.
 */
class PositionCounter
{
public:
    explicit PositionCounter(const QByteArray &text)
        : m_text(reinterpret_cast<const uchar *>(text.constData())), m_size(text.size())
    {}

    OrvexXmlPosition at(qsizetype offset)
    {
        offset = qBound<qsizetype>(0, offset, m_size);
        while (m_offset < offset)
            step();
        return {m_row + 1, m_column + 1};
    }

private:
    uchar byteAt(qsizetype offset) const { return offset < m_size ? m_text[offset] : 0; }

    void step()
    {
        const uchar lead = m_text[m_offset];
        if (lead == '\r' || lead == '\n') {
            ++m_row;
            m_column = 0;
            ++m_offset;
            const uchar pair = lead == '\r' ? '\n' : '\r';
            if (byteAt(m_offset) == pair)
                ++m_offset;
            return;
        }
        if (lead == 0xef) {
            const uchar second = byteAt(m_offset + 1);
            const uchar third = byteAt(m_offset + 2);
            const bool zeroWidth = (second == 0xbb && third == 0xbf) ||
                                   (second == 0xbf && (third == 0xbe || third == 0xbf));
            m_offset += 3;
            if (!zeroWidth)
                ++m_column;
            return;
        }
        m_offset += lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 1;
        ++m_column;
    }

    const uchar *m_text;
    qsizetype m_size;
    qsizetype m_offset = 0;
    int m_row = 0;
    int m_column = 0;
};

QString describe(const pugi::xml_parse_result &result)
{
    switch (result.status) {
    case pugi::status_unrecognized_tag:
        return QStringLiteral("a tag that is no element, comment or declaration");
    case pugi::status_bad_pi:
        return QStringLiteral("an unfinished declaration or processing instruction");
    case pugi::status_bad_comment:
        return QStringLiteral("an unfinished comment");
    case pugi::status_bad_cdata:
        return QStringLiteral("an unfinished CDATA section");
    case pugi::status_bad_doctype:
        return QStringLiteral("an unfinished document type");
    case pugi::status_bad_start_element:
        return QStringLiteral("an unfinished start tag");
    case pugi::status_bad_attribute:
        return QStringLiteral("an attribute that is not name=\"value\"");
    case pugi::status_bad_end_element:
        return QStringLiteral("an unfinished end tag");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("an end tag that does not match its start tag");
    default:
        return QString::fromLatin1(result.description());
    }
}

// pugixml points at the name of an end tag that does not match; TinyXML at its "<".
qsizetype errorOffset(const pugi::xml_parse_result &result, const QByteArray &text)
{
    qsizetype offset = qsizetype(result.offset);
    if (result.status == pugi::status_end_element_mismatch && offset >= 2 &&
        text.at(offset - 2) == '<' && text.at(offset - 1) == '/')
        offset -= 2;
    return offset;
}

// The last element pugixml made before an error, the one whose tag may be unfinished.
pugi::xml_node lastElement(const pugi::xml_document &parsed)
{
    pugi::xml_node last;
    for (pugi::xml_node node = parsed.last_child(); node; node = node.last_child()) {
        while (node && node.type() != pugi::node_element)
            node = node.previous_sibling();
        if (!node)
            break;
        last = node;
    }
    return last;
}

/*
 * TinyXML kept an attribute only once its value was read to the closing quote and more
 * text followed; pugixml keeps the attribute it was reading when the text ended or went
 * wrong. The partial tree of a text cut in a tag is TinyXML's again.
 */
void dropUnfinishedAttribute(const pugi::xml_document &parsed, const QByteArray &copy,
                             const QByteArray &text, qsizetype errorAt)
{
    pugi::xml_node element = lastElement(parsed);
    if (!element)
        return;
    const pugi::xml_attribute attribute = element.last_attribute();
    if (!attribute)
        return;
    const char *value = attribute.value();
    const qsizetype start = qsizetype(value - copy.constData());
    bool finished = false;
    if (start > 0 && start <= copy.size()) {
        const char quote = text.at(start - 1);
        if (quote == '"' || quote == '\'') {
            const qsizetype end = text.indexOf(quote, start);
            finished = end >= 0 && end < errorAt && end + 1 < text.size();
        }
    }
    if (!finished)
        element.remove_attribute(attribute);
}

} // namespace

// Turns pugixml's tree into the document's flat arrays, in the order of the text.
class OrvexXmlReducer
{
public:
    OrvexXmlReducer(OrvexXmlDocument &document, const QByteArray &text, const char *buffer,
                    bool positions)
        : m_document(document), m_buffer(buffer), m_positions(positions ? &m_counter : nullptr),
          m_counter(text)
    {}

    // Every array at its final size at once: counting pugixml's tree costs less than
    // growing them, and a kept document then holds no spare capacity.
    void reserve(const pugi::xml_document &parsed)
    {
        std::size_t elements = 0;
        std::size_t attributes = 0;
        std::size_t bytes = 0;
        for (pugi::xml_node node = parsed.first_child(); node;) {
            if (node.type() == pugi::node_element) {
                ++elements;
                for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                     attribute = attribute.next_attribute()) {
                    ++attributes;
                    bytes += std::strlen(attribute.value()) + 1;
                }
                if (const pugi::xml_node child = node.first_child()) {
                    node = child;
                    continue;
                }
            }
            while (!node.next_sibling() && node.parent() != parsed)
                node = node.parent();
            node = node.next_sibling();
        }
        m_document.m_elements.reserve(elements);
        m_document.m_attributes.reserve(attributes);
        if (m_positions) {
            m_document.m_elementPositions.reserve(elements);
            m_document.m_attributePositions.reserve(attributes);
        }
        // The values, and room for a few dozen distinct names.
        m_document.m_strings.reserve(qsizetype(bytes + 1024));
    }

    // Returns false where an element repeats an attribute: the reduction ends there, as
    // TinyXML's parse did.
    bool reduce(const pugi::xml_node &first)
    {
        struct Level
        {
            quint32 parent;
            quint32 last;
        };
        std::vector<Level> levels{{OrvexXmlDocument::None, OrvexXmlDocument::None}};
        pugi::xml_node node = first;
        while (node) {
            if (node.type() == pugi::node_element) {
                const quint32 index = quint32(m_document.m_elements.size());
                const bool complete = addElement(node);
                Level &level = levels.back();
                if (level.last != OrvexXmlDocument::None)
                    m_document.m_elements[level.last].nextSibling = index;
                else if (level.parent != OrvexXmlDocument::None)
                    m_document.m_elements[level.parent].firstChild = index;
                level.last = index;
                if (!complete)
                    return false;
                if (const pugi::xml_node child = node.first_child()) {
                    levels.push_back({index, OrvexXmlDocument::None});
                    node = child;
                    continue;
                }
            }
            while (!node.next_sibling() && levels.size() > 1) {
                node = node.parent();
                levels.pop_back();
            }
            node = node.next_sibling();
        }
        return true;
    }

private:
    qsizetype offsetOf(const char *name) const { return qsizetype(name - m_buffer); }

    quint32 intern(const char *name)
    {
        const std::string_view key(name);
        const auto found = m_names.find(key);
        if (found != m_names.end())
            return found->second;
        const quint32 offset = store(name, key.size());
        // The key must outlive the map entry: it views the text of the parse.
        m_names.emplace(key, offset);
        return offset;
    }

    quint32 store(const char *text, std::size_t size)
    {
        const quint32 offset = quint32(m_document.m_strings.size());
        m_document.m_strings.append(text, qsizetype(size));
        m_document.m_strings.append('\0');
        return offset;
    }

    bool repeats(const pugi::xml_node &element, const pugi::xml_attribute &attribute) const
    {
        for (pugi::xml_attribute earlier = element.first_attribute(); earlier != attribute;
             earlier = earlier.next_attribute()) {
            if (std::strcmp(earlier.name(), attribute.name()) == 0)
                return true;
        }
        return false;
    }

    bool addElement(const pugi::xml_node &node)
    {
        OrvexXmlDocument::Element element;
        element.name = intern(node.name());
        element.firstAttribute = quint32(m_document.m_attributes.size());
        element.attributeCount = 0;
        element.firstChild = OrvexXmlDocument::None;
        element.nextSibling = OrvexXmlDocument::None;
        if (m_positions)
            m_document.m_elementPositions.push_back(m_positions->at(offsetOf(node.name()) - 1));
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const OrvexXmlPosition position =
                m_positions ? m_positions->at(offsetOf(attribute.name())) : OrvexXmlPosition();
            if (repeats(node, attribute)) {
                m_document.m_elements.push_back(element);
                m_document.m_status = OrvexXmlDocument::Status::NotWellFormed;
                m_document.m_errorDescription = QStringLiteral("the attribute \"%1\" is repeated")
                                                    .arg(QString::fromUtf8(attribute.name()));
                m_document.m_errorPosition = position;
                return false;
            }
            const char *value = attribute.value();
            m_document.m_attributes.push_back(
                {intern(attribute.name()), store(value, std::strlen(value))});
            if (m_positions)
                m_document.m_attributePositions.push_back(position);
            ++element.attributeCount;
        }
        m_document.m_elements.push_back(element);
        return true;
    }

    OrvexXmlDocument &m_document;
    const char *m_buffer;
    PositionCounter *m_positions;
    PositionCounter m_counter;
    std::unordered_map<std::string_view, quint32> m_names;
};

std::unique_ptr<OrvexXmlDocument> OrvexXmlDocument::parse(const QByteArray &text, bool positions)
{
    std::unique_ptr<OrvexXmlDocument> document(new OrvexXmlDocument);
    // The text ends at its first NUL byte, as it did for TinyXML, which read C strings.
    const void *nul = std::memchr(text.constData(), 0, std::size_t(text.size()));
    const std::size_t size = nul ? std::size_t(static_cast<const char *>(nul) - text.constData())
                                 : std::size_t(text.size());

    // Escapes only: no line-break or white-space conversion in values (TinyXML kept them),
    // no text, comments, declarations or document type kept. The copy is parsed in place,
    // so every name and value is found at its own offset in it.
    const QByteArray counted = QByteArray::fromRawData(text.constData(), qsizetype(size));
    QByteArray copy(counted.constData(), counted.size());
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer_inplace(copy.data(), size, pugi::parse_escapes, pugi::encoding_utf8);
    const char *buffer = copy.constData();
    const pugi::xml_node first = parsed.first_child();
    bool anyElement = false;
    for (pugi::xml_node node = first; node && !anyElement; node = node.next_sibling())
        anyElement = node.type() == pugi::node_element;

    // Where no element starts the text, TinyXML found nothing to read and called the
    // document empty, whatever followed.
    if (!anyElement) {
        document->m_status = Status::Empty;
        return document;
    }
    document->m_status = result ? Status::Parsed : Status::NotWellFormed;
    if (!result) {
        document->m_errorDescription = describe(result);
        document->m_errorPosition = PositionCounter(counted).at(errorOffset(result, counted));
        dropUnfinishedAttribute(parsed, copy, counted, qsizetype(result.offset));
    }

    OrvexXmlReducer reducer(*document, counted, buffer, positions);
    reducer.reserve(parsed);
    reducer.reduce(first);
    return document;
}

OrvexXmlElement OrvexXmlDocument::root() const
{
    return m_elements.empty() ? OrvexXmlElement() : OrvexXmlElement(this, 0);
}

qint64 OrvexXmlDocument::memoryCost() const
{
    return blockCost(sizeof(OrvexXmlDocument)) + vectorCost(m_elements) + vectorCost(m_attributes) +
           vectorCost(m_elementPositions) + vectorCost(m_attributePositions) +
           blockCost(m_strings.capacity() + 1 + 24) + blockCost(m_errorDescription.capacity() * 2);
}

const char *OrvexXmlElement::name() const
{
    return m_document->m_strings.constData() + m_document->m_elements[m_index].name;
}

OrvexXmlPosition OrvexXmlElement::position() const
{
    if (!m_document)
        return OrvexXmlPosition();
    const auto &positions = m_document->m_elementPositions;
    return m_index < positions.size() ? positions[m_index] : OrvexXmlPosition();
}

OrvexXmlAttribute OrvexXmlElement::firstAttribute() const
{
    const OrvexXmlDocument::Element &element = m_document->m_elements[m_index];
    return element.attributeCount
               ? OrvexXmlAttribute(m_document, element.firstAttribute,
                                   element.firstAttribute + element.attributeCount)
               : OrvexXmlAttribute();
}

const char *OrvexXmlElement::attribute(const char *name) const
{
    for (OrvexXmlAttribute attribute = firstAttribute(); attribute; attribute = attribute.next()) {
        if (std::strcmp(attribute.name(), name) == 0)
            return attribute.value();
    }
    return nullptr;
}

OrvexXmlElement OrvexXmlElement::firstChild() const
{
    const quint32 child = m_document->m_elements[m_index].firstChild;
    return child == OrvexXmlDocument::None ? OrvexXmlElement() : OrvexXmlElement(m_document, child);
}

OrvexXmlElement OrvexXmlElement::nextSibling() const
{
    const quint32 next = m_document->m_elements[m_index].nextSibling;
    return next == OrvexXmlDocument::None ? OrvexXmlElement() : OrvexXmlElement(m_document, next);
}

const char *OrvexXmlAttribute::name() const
{
    return m_document->m_strings.constData() + m_document->m_attributes[m_index].name;
}

const char *OrvexXmlAttribute::value() const
{
    return m_document->m_strings.constData() + m_document->m_attributes[m_index].value;
}

OrvexXmlPosition OrvexXmlAttribute::position() const
{
    if (!m_document)
        return OrvexXmlPosition();
    const auto &positions = m_document->m_attributePositions;
    return m_index < positions.size() ? positions[m_index] : OrvexXmlPosition();
}

OrvexXmlAttribute OrvexXmlAttribute::next() const
{
    // An element's attributes are stored one after the other; the handle knows where the
    // run ends.
    const quint32 following = m_index + 1;
    return following < m_end ? OrvexXmlAttribute(m_document, following, m_end)
                             : OrvexXmlAttribute();
}

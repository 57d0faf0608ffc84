#include "xmldocument.h"

#include "heapcost.h"

#include <pugixml.hpp>

#include <cstring>
#include <functional>

namespace {

template<typename T>
qint64 vectorCost(const std::vector<T> &items)
{
    return heapBlockCost(qint64(items.capacity() * sizeof(T)));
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

// TinyXML's white space: the C locale's, plus U+FEFF, U+FFFE and U+FFFF (as UTF-8) where it
// skips white space between markup. Returns the length of what starts at \a at, or 0.
int tinySpaceLength(const char *text, qsizetype size, qsizetype at)
{
    const uchar c = uchar(text[at]);
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    if (c != 0xef || at + 2 >= size)
        return 0;
    const uchar second = uchar(text[at + 1]);
    const uchar third = uchar(text[at + 2]);
    const bool zeroWidth =
        (second == 0xbb && third == 0xbf) || (second == 0xbf && (third == 0xbe || third == 0xbf));
    return zeroWidth ? 3 : 0;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isNameStart(char c)
{
    const uchar u = uchar(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

// The document types before the first element, each blanked up to its first ">" as TinyXML
// read them (unknown nodes); what follows that ">" is read as the rest of the text. The
// nodes before the first element are walked as TinyXML walked them: comments to "-->", other
// markup to its first ">".
void blankDocumentType(char *text, qsizetype size)
{
    const QByteArray bytes = QByteArray::fromRawData(text, int(size));
    qsizetype at = 0;
    while (at < size) {
        if (const int space = tinySpaceLength(text, size, at)) {
            at += space;
            continue;
        }
        if (text[at] != '<' || at + 1 >= size || isNameStart(text[at + 1]))
            return;
        const bool comment = bytes.mid(int(at), 4) == "<!--";
        const qsizetype close =
            comment ? bytes.indexOf("-->", int(at + 4)) : bytes.indexOf('>', int(at + 1));
        const qsizetype end = close < 0 ? size : close + (comment ? 3 : 1);
        if (bytes.mid(int(at), 9) == "<!DOCTYPE") {
            for (qsizetype i = at; i < end; ++i) {
                if (text[i] != '\r' && text[i] != '\n')
                    text[i] = ' ';
            }
        }
        at = end;
    }
}

/*
 * The text pugixml reads, with the repairs that make it read what TinyXML read; each repair
 * that adds bytes is recorded, so that an offset in the repaired text maps back to the text
 * the positions are counted in. Repairs are made in the order of the text.
 */
class RepairedText
{
public:
    RepairedText(const char *text, qsizetype size) : m_bytes(text, int(size))
    {
        blankDocumentType(m_bytes.data(), m_bytes.size());
    }

    const QByteArray &bytes() const { return m_bytes; }
    char at(qsizetype offset) const { return offset < m_bytes.size() ? m_bytes.at(offset) : '\0'; }
    qsizetype size() const { return m_bytes.size(); }

    // Replaces [from, to) by \a with; the bytes added count as being at \a from.
    void replace(qsizetype from, qsizetype to, const QByteArray &with)
    {
        m_bytes.replace(from, to - from, with);
        const qsizetype added = with.size() - (to - from);
        if (added > 0)
            m_insertions.push_back({from, added});
    }

    void blank(qsizetype from, qsizetype to)
    {
        // Line breaks stay, although positions are counted in the original text: the bytes
        // blanked are never where a node starts.
        for (qsizetype i = from; i < to; ++i) {
            if (m_bytes.at(i) != '\r' && m_bytes.at(i) != '\n')
                m_bytes.data()[i] = ' ';
        }
    }

    //! Where TinyXML put the error that ends the repairs, or -1.
    qsizetype errorAt() const { return m_errorAt; }
    void setErrorAt(qsizetype offset) { m_errorAt = offset; }

    qsizetype original(qsizetype offset) const
    {
        qsizetype removed = 0;
        for (const Insertion &insertion : m_insertions) {
            if (offset < insertion.at)
                break;
            if (offset < insertion.at + insertion.size)
                return insertion.at - removed;
            removed += insertion.size;
        }
        return offset - removed;
    }

private:
    struct Insertion
    {
        qsizetype at;
        qsizetype size;
    };
    QByteArray m_bytes;
    std::vector<Insertion> m_insertions;
    qsizetype m_errorAt = -1;
};

// Where a value without quotes that starts at \a at ends for TinyXML: at white space, "/",
// ">" or a quote (an error), or the end of the text.
qsizetype unquotedValueEnd(const QByteArray &text, qsizetype at)
{
    for (; at < text.size(); ++at) {
        const char c = text.at(at);
        const uchar u = uchar(c);
        if (u == ' ' || (u >= '\t' && u <= '\r') || c == '/' || c == '>' || isQuote(c))
            break;
    }
    return at;
}

// Whether nothing but white space follows \a at.
bool restIsSpace(const QByteArray &text, qsizetype at)
{
    while (at < text.size()) {
        const int space = tinySpaceLength(text.constData(), text.size(), at);
        if (!space)
            return false;
        at += space;
    }
    return true;
}

// Whether an "=" comes before \a at, past white space.
bool followsEquals(const QByteArray &text, qsizetype at)
{
    // \a at may stand at the end of the text, one past its last byte.
    qsizetype before = qMin<qsizetype>(at, text.size()) - 1;
    while (before >= 0 && tinySpaceLength(text.constData(), text.size(), before) == 1)
        --before;
    return before >= 0 && text.at(before) == '=';
}

// An unquoted value ("a=b"), which TinyXML read up to white space, "/" or ">" without
// expanding references, quoted with its "&" escaped so that it stays as it is. A quote in it
// or the end of the text in it was an error for TinyXML too.
bool quoteValue(RepairedText &text, qsizetype at)
{
    // Only white space after the "=" (pugixml names its last byte where the text ends):
    // an error for TinyXML too.
    if (!followsEquals(text.bytes(), at) || isQuote(text.at(at)) || restIsSpace(text.bytes(), at))
        return false;
    qsizetype end = at;
    QByteArray quoted("\"");
    for (; end < text.size(); ++end) {
        const char c = text.at(end);
        const uchar u = uchar(c);
        if (u == ' ' || (u >= '\t' && u <= '\r') || c == '/' || c == '>')
            break;
        if (isQuote(c)) {
            // TinyXML stopped at the quote.
            text.setErrorAt(end);
            return false;
        }
        quoted += c == '&' ? QByteArray("&amp;") : QByteArray(1, c);
    }
    if (end >= text.size())
        return false;
    text.replace(at, end, quoted + '"');
    return true;
}

// Where the node pugixml could not read starts: the "<" before the character it names, or
// for a processing instruction (which pugixml reads to its "?>", however far) the first "<?"
// after the last "?>".
qsizetype unknownNodeStart(const QByteArray &text, const pugi::xml_parse_result &result)
{
    const qsizetype at = qsizetype(result.offset);
    switch (result.status) {
    case pugi::status_bad_pi: {
        // An instruction without a target ("<??>"): pugixml names where the target would be.
        if (at >= 2 && text.mid(int(at - 2), 2) == "<?")
            return at - 2;
        const qsizetype closed = text.lastIndexOf("?>", int(at));
        const qsizetype open = text.indexOf("<?", int(closed < 0 ? 0 : closed));
        // "<??>": the instruction's own "?>"
        return open >= 0 ? open : text.lastIndexOf("<?", int(at));
    }
    case pugi::status_bad_doctype:
        return text.lastIndexOf("<!DOCTYPE", at);
    case pugi::status_bad_cdata: {
        // pugixml names the character after what it matched of "<![CDATA[".
        static const QByteArray cdata("<![CDATA[");
        qsizetype open = text.lastIndexOf("<![", int(at));
        while (open >= 0 &&
               (at - open < 3 || !cdata.startsWith(text.mid(int(open), int(at - open - 1)))))
            open = open > 0 ? text.lastIndexOf("<![", int(open - 1)) : -1;
        return open;
    }
    case pugi::status_bad_comment:
        // pugixml names the character after "<!-".
        return at >= 3 && text.mid(int(at - 3), 3) == "<!-" ? at - 3
                                                            : text.lastIndexOf("<!-", int(at));
    default:
        for (qsizetype open = at - 1; open >= 0 && open >= at - 3; --open) {
            if (text.at(open) == '<')
                return open;
        }
        return -1;
    }
}

// Where pugixml found no tag type, TinyXML read an unknown node up to the next ">" and went
// on: "< a>", "<1>", "<!x>", a document type inside an element, "<?pi>" without "?>", an
// XML declaration without "?>".
bool blankUnknownNode(RepairedText &text, const pugi::xml_parse_result &result)
{
    const QByteArray &bytes = text.bytes();
    const qsizetype open = unknownNodeStart(bytes, result);
    if (open < 0 || open > qsizetype(result.offset))
        return false;
    const char next = text.at(open + 1);
    // "</" ended the content for TinyXML, which then failed on the end tag.
    if (isNameStart(next) || next == '/' || bytes.mid(open, 4) == "<!--" ||
        bytes.mid(open, 9) == "<![CDATA[")
        return false;
    const qsizetype close = bytes.indexOf('>', open);
    text.blank(open, close < 0 ? text.size() : close + 1);
    return true;
}

// Blanks the run of white space that starts at \a at if it holds what only TinyXML took for
// white space (U+FEFF, U+FFFE, U+FFFF, a vertical tab, a form feed) from its start.
bool blankOddSpace(RepairedText &text, qsizetype at)
{
    const auto odd = [&text](qsizetype offset, int space) {
        return space == 3 || text.at(offset) == '\v' || text.at(offset) == '\f';
    };
    const int first = tinySpaceLength(text.bytes().constData(), text.size(), at);
    if (!first || !odd(at, first))
        return false;
    qsizetype end = at;
    while (end < text.size()) {
        const int space = tinySpaceLength(text.bytes().constData(), text.size(), end);
        if (!space)
            break;
        end += space;
    }
    text.blank(at, end);
    return true;
}

// TinyXML took what pugixml stopped at for white space or did not need it. \a anyElement: the
// parse found an element before it stopped.
bool repair(RepairedText &text, const pugi::xml_parse_result &result, bool anyElement)
{
    const qsizetype at = qsizetype(result.offset);
    if (at >= text.size())
        return false;
    switch (result.status) {
    case pugi::status_end_element_mismatch:
    case pugi::status_bad_end_element: {
        // Outside the elements an end tag was one more unknown node to TinyXML: so are the
        // end tags that follow it there, blanked at once rather than a parse each.
        // pugixml names the start of the end tag's name.
        qsizetype open = at >= 2 && text.bytes().mid(int(at - 2), 2) == "</"
                             ? at - 2
                             : text.bytes().lastIndexOf("</", int(at));
        if (anyElement || open < 0)
            return false;
        while (open >= 0) {
            const qsizetype close = text.bytes().indexOf('>', open);
            const qsizetype end = close < 0 ? text.size() : close + 1;
            text.blank(open, end);
            open = end;
            while (open < text.size() &&
                   tinySpaceLength(text.bytes().constData(), text.size(), open))
                open += tinySpaceLength(text.bytes().constData(), text.size(), open);
            if (text.bytes().mid(open, 2) != "</")
                open = -1;
        }
        return true;
    }
    case pugi::status_unrecognized_tag:
    case pugi::status_bad_doctype:
    case pugi::status_bad_pi:
    case pugi::status_bad_cdata:
    case pugi::status_bad_comment:
        return blankUnknownNode(text, result);
    case pugi::status_bad_start_element:
    case pugi::status_bad_attribute:
        // White space of TinyXML's that pugixml stopped at (or stepped over after a name),
        // with the rest of the run it starts: a parse for each would soon use up the repairs.
        if (blankOddSpace(text, at) || (at > 0 && blankOddSpace(text, at - 1)))
            return true;
        if (result.status != pugi::status_bad_attribute)
            return false;
        // Two attributes without white space between them ("a='1'b='2'").
        if (at > 0 && isQuote(text.at(at - 1)) && isNameStart(text.at(at))) {
            text.replace(at, at, " ");
            return true;
        }
        return quoteValue(text, at);
    default:
        return false;
    }
}

// Where TinyXML stopped: the first text outside the elements that is not white space (it read
// the document as a run of markup), or null where it read to the end.
pugi::xml_node topLevelText(const pugi::xml_document &parsed, const char *buffer, qsizetype size,
                            qsizetype *offset)
{
    for (pugi::xml_node node = parsed.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_pcdata)
            continue;
        const char *value = node.value();
        qsizetype at = qsizetype(value - buffer);
        while (at < size && buffer[at]) {
            const int space = tinySpaceLength(buffer, size, at);
            if (!space)
                break;
            at += space;
        }
        if (at < size && buffer[at]) {
            *offset = at;
            return node;
        }
    }
    return pugi::xml_node();
}

bool isProlog(pugi::xml_parse_status status)
{
    return status == pugi::status_bad_pi || status == pugi::status_bad_comment ||
           status == pugi::status_bad_cdata || status == pugi::status_bad_doctype ||
           status == pugi::status_unrecognized_tag;
}

// The last attribute of the element pugixml failed in, where the failure is in its attributes.
struct FailedAttribute
{
    enum State {
        None,
        Complete,     //!< read with its value: the failure came after it
        Incomplete,   //!< a name without "=" or without a quoted value
        Unterminated, //!< a value without its closing quote
    };
    State state = None;
    qsizetype nameOffset = -1;
    bool elementHasAttributes = false; //!< the element pugixml failed in
    qsizetype elementNameOffset = -1;
    //! Where the text ends in a start tag with attributes: where TinyXML put the error.
    qsizetype endOfStartTag = -1;
    //! The length of the name of an element open where pugixml failed that the name given
    //! starts with and goes on after, or -1.
    std::function<qsizetype(const QByteArray &)> openPrefix;
};

// Where a name that starts at \a at ends, by TinyXML's rules for names.
qsizetype tinyNameEnd(const QByteArray &text, qsizetype at)
{
    for (; at < text.size(); ++at) {
        const uchar c = uchar(text.at(at));
        if (!(isNameStart(char(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'))
            break;
    }
    return at;
}

// Where the quoted value of the attribute whose name starts at \a name ends (after its
// closing quote), or the end of the text.
qsizetype valueEnd(const QByteArray &text, qsizetype name)
{
    if (name < 0)
        return text.size();
    qsizetype at = text.indexOf('=', name);
    while (at >= 0 && ++at < text.size() && !isQuote(text.at(at))) {
    }
    if (at < 0 || at >= text.size())
        return text.size();
    const qsizetype close = text.indexOf(text.at(at), at + 1);
    return close < 0 ? text.size() : close + 1;
}

// Where TinyXML put the error, where it is cheap to say.
qsizetype errorOffset(const QByteArray &text, const pugi::xml_parse_result &result,
                      const FailedAttribute &attribute)
{
    qsizetype at = qsizetype(result.offset);
    // Where the text ends in a start tag, TinyXML named the attribute it had begun.
    const bool atEnd = at >= text.size();
    if (atEnd && attribute.state == FailedAttribute::Incomplete &&
        tinyNameEnd(text, attribute.nameOffset) >= text.size())
        return attribute.nameOffset;
    switch (result.status) {
    case pugi::status_end_element_mismatch: {
        // An end tag that does not close the element is wrong from its "<" on.
        // TinyXML took an end tag that starts with the open element's name for that
        // element's, and failed after the name; other end tags at their "<".
        const qsizetype open = text.lastIndexOf("</", at);
        const qsizetype close = open < 0 ? -1 : text.indexOf('>', open);
        if (open >= 0 && (close < 0 || close >= at)) {
            const QByteArray name = text.mid(open + 2, tinyNameEnd(text, open + 2) - open - 2);
            const qsizetype prefix = attribute.openPrefix ? attribute.openPrefix(name) : -1;
            if (prefix <= 0)
                return open;
            qsizetype after = open + 2 + prefix;
            while (after < text.size() && tinySpaceLength(text.constData(), text.size(), after))
                after += tinySpaceLength(text.constData(), text.size(), after);
            return after;
        }
        // An element the text ends in: its end (TinyXML said the end, or gave no position).
        qsizetype rest = at;
        while (rest < text.size()) {
            const int space = tinySpaceLength(text.constData(), text.size(), rest);
            if (!space)
                break;
            rest += space;
        }
        // (Where the text ends in an element pugixml names its last byte.)
        return rest >= text.size() || at + 1 >= text.size() ? text.size() : at;
    }
    case pugi::status_unrecognized_tag: {
        // "</" or "<" where the text ends.
        const qsizetype open = unknownNodeStart(text, result);
        return open < 0 ? at : open;
    }
    case pugi::status_bad_attribute:
        // A value without its closing quote, or without quotes where the text ends in it:
        // TinyXML named the attribute.
        if (attribute.state == FailedAttribute::Unterminated)
            return attribute.nameOffset;
        // An "=" and then only white space: TinyXML named the end of the text.
        if (attribute.state == FailedAttribute::Incomplete && followsEquals(text, at) &&
            restIsSpace(text, at))
            return text.size();
        if (attribute.state == FailedAttribute::Incomplete && attribute.nameOffset >= 0 &&
            at < text.size() && !isQuote(text.at(at)) && followsEquals(text, at) &&
            unquotedValueEnd(text, at) >= text.size())
            return attribute.nameOffset;
        // A name without "=": pugixml steps over the character after it before it looks at
        // it; TinyXML names that character. A value without quotes is named where it starts.
        if (attribute.state == FailedAttribute::Incomplete && at > 0 && at <= text.size() &&
            !tinySpaceLength(text.constData(), text.size(), at - 1) && text.at(at - 1) != '=' &&
            !(at + 1 >= text.size() && tinyNameEnd(text, at - 1) > at - 1))
            --at;
        return at;
    case pugi::status_bad_start_element:
        // An "=" and then only white space: TinyXML named the end of the text.
        if (attribute.state == FailedAttribute::Incomplete && followsEquals(text, at) &&
            restIsSpace(text, at))
            return text.size();
        // A "/" without its ">": TinyXML named what follows the "/".
        if (at < text.size() && text.at(at) == '/' &&
            (at + 1 >= text.size() || text.at(at + 1) != '>'))
            return at + 1;
        if (attribute.endOfStartTag >= 0)
            return attribute.endOfStartTag;
        // The text ends after an element's name and white space: TinyXML named the space.
        // (Where the text ends in a start tag pugixml names its last byte.)
        if (at + 1 >= text.size() && !attribute.elementHasAttributes &&
            attribute.elementNameOffset >= 0) {
            const qsizetype end = tinyNameEnd(text, attribute.elementNameOffset);
            if (end < text.size())
                return end;
        }
        // A name the text ends in: TinyXML named it.
        if (!attribute.elementHasAttributes && attribute.elementNameOffset >= 0 &&
            tinyNameEnd(text, attribute.elementNameOffset) >= text.size())
            return attribute.elementNameOffset;
        // The same right after an element's name; after an attribute pugixml names the
        // character.
        if (!attribute.elementHasAttributes && at > 0 && at <= text.size() &&
            !tinySpaceLength(text.constData(), text.size(), at - 1) &&
            !(at + 1 >= text.size() && tinyNameEnd(text, at - 1) > at - 1))
            --at;
        return at;
    default:
        return at;
    }
}

// Repairs of one text at most: each costs a parse of the whole text.
constexpr int MaxRepairs = 32;

// What was wrong, in the words of the loader's reports.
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

} // namespace

// Turns pugixml's tree into the document's flat arrays, in the order of the text.
class OrvexXmlReducer
{
public:
    // \a size: the bytes of \a buffer, which every name and value of the document fits in
    // (pugixml's strings are parts of the text, each with at least one byte after it).
    OrvexXmlReducer(OrvexXmlDocument &document, const QByteArray &text, const char *buffer,
                    qsizetype size, const RepairedText *repaired, bool positions)
        : m_document(document), m_buffer(buffer), m_repaired(repaired),
          m_positions(positions ? &m_counter : nullptr), m_counter(text), m_names(64)
    {
        m_document.m_strings.resize(int(size + 1));
        m_strings = m_document.m_strings.data();
        // Room for a UI file's usual share of elements and attributes, to grow less often.
        m_document.m_elements.reserve(std::size_t(size / 64));
        m_document.m_attributes.reserve(std::size_t(size / 24));
    }
    ~OrvexXmlReducer() { m_document.m_strings.resize(int(m_used)); }

    // Reduces the top-level nodes from \a first up to \a stop. Returns false where an
    // element repeats an attribute: the reduction ends there, as TinyXML's parse did.
    bool reduce(const pugi::xml_node &first, const pugi::xml_node &stop)
    {
        struct Level
        {
            quint32 parent;
            quint32 last;
        };
        std::vector<Level> levels{{OrvexXmlDocument::None, OrvexXmlDocument::None}};
        pugi::xml_node node = first;
        while (node && !(node == stop && levels.size() == 1)) {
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
            pugi::xml_node next = node.next_sibling();
            while (!next && levels.size() > 1) {
                node = node.parent();
                levels.pop_back();
                next = node.next_sibling();
            }
            node = next;
        }
        return true;
    }

    /*
     * pugixml keeps the attribute it failed in, with what it read of it; TinyXML did not add
     * it. The failure is in the last element's attributes: in its last one unless that one
     * has its value (which then lies in the text), and the failure is not at the start of
     * that value (an unterminated value, where \a inValue says pugixml failed in a value).
     */
    FailedAttribute dropFailedAttribute(qsizetype errorOffset, qsizetype size, bool inValue)
    {
        FailedAttribute failed;
        const pugi::xml_attribute lastAttribute = this->lastAttribute();
        if (!lastAttribute || m_document.m_elements.empty())
            return failed;
        const char *value = lastAttribute.value();
        // A value read lies in the text, after its opening quote (which pugixml keeps).
        // (std::less: the value of an attribute without one is a string of its own.)
        const std::less<const char *> before;
        const bool hasValue =
            before(m_buffer, value) && !before(m_buffer + size, value) && isQuote(value[-1]);
        // pugixml names the start of an unterminated value, or its quote where the text
        // ends in it.
        const qsizetype valueOffset = hasValue ? qsizetype(value - m_buffer) : -1;
        failed.state = !hasValue ? FailedAttribute::Incomplete
                       : inValue && (valueOffset == errorOffset || valueOffset == errorOffset + 1)
                           ? FailedAttribute::Unterminated
                           : FailedAttribute::Complete;
        if (failed.state == FailedAttribute::Complete)
            return failed;
        failed.nameOffset = lastAttributeNameOffset();
        dropLastAttribute();
        return failed;
    }

    //! Where the name of the last element's last attribute starts in the parsed text, or -1.
    qsizetype lastAttributeNameOffset() const
    {
        const pugi::xml_attribute lastAttribute = this->lastAttribute();
        return lastAttribute ? qsizetype(lastAttribute.name() - m_buffer) : -1;
    }

    void dropLastAttribute()
    {
        OrvexXmlDocument::Element &element = m_document.m_elements.back();
        if (!element.attributeCount)
            return;
        --element.attributeCount;
        m_document.m_attributes.pop_back();
        if (m_positions)
            m_document.m_attributePositions.pop_back();
    }

    //! The last element's last attribute (each is reduced as pugixml read it), or null.
    pugi::xml_attribute lastAttribute() const
    {
        return m_lastElement ? m_lastElement.last_attribute() : pugi::xml_attribute();
    }

    //! Where the name of the last element reduced starts in the parsed text, or -1.
    qsizetype lastElementNameOffset() const
    {
        return m_lastElement ? qsizetype(m_lastElement.name() - m_buffer) : -1;
    }

private:
    qsizetype offsetOf(const char *name) const
    {
        const qsizetype offset = qsizetype(name - m_buffer);
        return m_repaired ? m_repaired->original(offset) : offset;
    }
    // Each distinct name once: an open-addressed table of the names stored so far, hashed by
    // their length and their first and last four bytes (equal hashes are compared in full).
    quint32 intern(const char *name) { return m_names[internSlot(name)].offset; }

    // The slot of \a name in the table, the name stored first where it is new.
    Q_ALWAYS_INLINE std::size_t internSlot(const char *name)
    {
        const quint32 length = quint32(std::strlen(name));
        quint32 head = 0;
        quint32 tail = 0;
        if (length >= 4) {
            std::memcpy(&head, name, 4);
            std::memcpy(&tail, name + length - 4, 4);
        } else {
            std::memcpy(&head, name, length);
        }
        const quint32 hash = ((head * 0x9e3779b1u) ^ (tail * 0x85ebca77u)) + length * 0xc2b2ae3du;
        if (2 * (m_nameCount + 1) > m_names.size())
            growNames();
        const std::size_t mask = m_names.size() - 1;
        for (std::size_t slot = (hash ^ (hash >> 15)) & mask;; slot = (slot + 1) & mask) {
            NameSlot &entry = m_names[slot];
            if (entry.offset == OrvexXmlDocument::None) {
                entry = {hash, length, store(name, length), OrvexXmlDocument::None};
                ++m_nameCount;
                return slot;
            }
            if (entry.hash == hash && entry.length == length &&
                std::memcmp(m_strings + entry.offset, name, length) == 0)
                return slot;
        }
    }

    void growNames()
    {
        std::vector<NameSlot> names(m_names.size() * 2);
        const std::size_t mask = names.size() - 1;
        for (const NameSlot &entry : m_names) {
            if (entry.offset == OrvexXmlDocument::None)
                continue;
            std::size_t slot = (entry.hash ^ (entry.hash >> 15)) & mask;
            while (names[slot].offset != OrvexXmlDocument::None)
                slot = (slot + 1) & mask;
            names[slot] = entry;
        }
        m_names.swap(names);
    }

    Q_ALWAYS_INLINE quint32 store(const char *text, std::size_t size)
    {
        if (m_used + qsizetype(size) + 1 > m_document.m_strings.size()) {
            // Not expected (see the constructor); grown all the same.
            m_document.m_strings.resize(int(2 * (m_used + qsizetype(size) + 1)));
            m_strings = m_document.m_strings.data();
        }
        const quint32 offset = quint32(m_used);
        std::memcpy(m_strings + m_used, text, size);
        m_strings[m_used + qsizetype(size)] = '\0';
        m_used += qsizetype(size) + 1;
        return offset;
    }

    // Whether the name \a name (interned) is the name of an earlier attribute of the element
    // being reduced, which starts at attribute \a first.
    bool repeats(quint32 first, quint32 name) const
    {
        const OrvexXmlDocument::Attribute *const attributes = m_document.m_attributes.data();
        const std::size_t end = m_document.m_attributes.size();
        for (std::size_t i = first; i < end; ++i) {
            if (attributes[i].name == name)
                return true;
        }
        return false;
    }

    bool addElement(const pugi::xml_node &node)
    {
        OrvexXmlDocument::Element element;
        const std::size_t slot = internSlot(node.name());
        element.name = m_names[slot].offset;
        // Elements of one class mostly repeat their attributes: each is first compared with
        // the name at its place in the last element of that name.
        quint32 &sequence = m_names[slot].sequence;
        if (sequence == OrvexXmlDocument::None) {
            sequence = quint32(m_sequences.size());
            m_sequences.emplace_back();
        }
        std::vector<quint32> &expected = m_sequences[sequence];
        std::size_t place = 0;
        element.firstAttribute = quint32(m_document.m_attributes.size());
        element.attributeCount = 0;
        element.firstChild = OrvexXmlDocument::None;
        element.nextSibling = OrvexXmlDocument::None;
        m_lastElement = node;
        if (m_positions) {
            const OrvexXmlPosition start = m_positions->at(offsetOf(node.name()) - 1);
            m_document.m_elementPositions.push_back({start.row, start.column});
        }
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const OrvexXmlPosition position =
                m_positions ? m_positions->at(offsetOf(attribute.name())) : OrvexXmlPosition();
            const char *const attributeName = attribute.name();
            quint32 name;
            if (place < expected.size() &&
                std::strcmp(m_strings + expected[place], attributeName) == 0) {
                name = expected[place];
            } else {
                name = intern(attributeName);
                if (place < expected.size())
                    expected[place] = name;
                else
                    expected.push_back(name);
            }
            ++place;
            if (repeats(element.firstAttribute, name)) {
                m_document.m_elements.push_back(element);
                m_document.m_status = OrvexXmlDocument::Status::NotWellFormed;
                m_document.m_errorDescription = QStringLiteral("the attribute \"%1\" is repeated")
                                                    .arg(QString::fromUtf8(attribute.name()));
                m_document.m_errorPosition = position;
                return false;
            }
            const char *value = attribute.value();
            m_document.m_attributes.push_back({name, store(value, std::strlen(value))});
            if (m_positions)
                m_document.m_attributePositions.push_back({position.row, position.column});
            ++element.attributeCount;
        }
        m_document.m_elements.push_back(element);
        return true;
    }

    OrvexXmlDocument &m_document;
    const char *m_buffer;
    const RepairedText *m_repaired;
    pugi::xml_node m_lastElement;
    PositionCounter *m_positions;
    PositionCounter m_counter;
    struct NameSlot
    {
        quint32 hash = 0;
        quint32 length = 0;
        quint32 offset = OrvexXmlDocument::None;   // into the strings; None: a free slot
        quint32 sequence = OrvexXmlDocument::None; // as an element's name: its attributes
    };
    std::vector<std::vector<quint32>> m_sequences; // the attribute names last seen, by element
    std::vector<NameSlot> m_names;                 // a power of two long, at most half full
    std::size_t m_nameCount = 0;
    char *m_strings = nullptr; // the document's strings, m_used of them written
    qsizetype m_used = 0;
};

std::unique_ptr<OrvexXmlDocument> OrvexXmlDocument::parse(const QByteArray &text, bool positions)
{
    std::unique_ptr<OrvexXmlDocument> document(new OrvexXmlDocument);
    // The text ends at its first NUL byte, as it did for TinyXML, which read C strings.
    const void *nul = std::memchr(text.constData(), 0, std::size_t(text.size()));
    const qsizetype size =
        nul ? qsizetype(static_cast<const char *>(nul) - text.constData()) : text.size();
    const QByteArray counted = QByteArray::fromRawData(text.constData(), size);

    // Escapes only: no line-break or white-space conversion in values (TinyXML kept them),
    // no comments, declarations or document type kept. A fragment, so that text outside the
    // elements is kept as a node: TinyXML stopped there. The copy is parsed in place, so
    // every name and value is found at its own offset in it. Only a text pugixml refuses is
    // repaired and parsed again.
    // With a NUL after the bytes: pugixml reads the last byte of what it is given as its
    // end, so a name the text ends in would lose its last character.
    QByteArray copy;
    const auto fill = [&copy](const char *bytes, qsizetype count) {
        copy.resize(count + 1);
        std::memcpy(copy.data(), bytes, std::size_t(count));
        copy.data()[count] = '\0';
    };
    fill(text.constData(), size);
    // TinyXML read a document type up to its first ">", whatever it held.
    blankDocumentType(copy.data(), size);
    std::unique_ptr<RepairedText> repaired;
    pugi::xml_document parsed;
    pugi::xml_parse_result result;
    qsizetype stopOffset = 0;
    pugi::xml_node stop;
    for (int attempt = 0;; ++attempt) {
        result = parsed.load_buffer_inplace(copy.data(), std::size_t(copy.size()),
                                            pugi::parse_escapes | pugi::parse_fragment,
                                            pugi::encoding_utf8);
        stop = topLevelText(parsed, copy.constData(), copy.size() - 1, &stopOffset);
        if (result || (stop && qsizetype(result.offset) >= stopOffset) || attempt == MaxRepairs)
            break;
        if (!repaired)
            repaired.reset(new RepairedText(text.constData(), size));
        bool anyElement = false;
        for (pugi::xml_node node = parsed.first_child(); node && !anyElement;
             node = node.next_sibling())
            anyElement = node.type() == pugi::node_element;
        if (!repair(*repaired, result, anyElement))
            break;
        fill(repaired->bytes().constData(), repaired->size());
    }
    const auto original = [&repaired](qsizetype offset) {
        return repaired ? repaired->original(offset) : offset;
    };
    const char *buffer = copy.constData();
    const pugi::xml_node first = parsed.first_child();
    bool anyElement = false;
    for (pugi::xml_node node = first; node && node != stop && !anyElement;
         node = node.next_sibling())
        anyElement = node.type() == pugi::node_element;

    bool failed = !result && !(stop && qsizetype(result.offset) >= stopOffset);
    // Before the first element TinyXML read a declaration, a comment, CDATA or an unknown
    // node to the end of the text where it was not closed, and found no element.
    if (failed && !anyElement && isProlog(result.status))
        failed = false;
    if (!anyElement && !failed) {
        document->m_status = Status::Empty;
        return document;
    }
    document->m_status = failed ? Status::NotWellFormed : Status::Parsed;
    const QByteArray &source = repaired ? repaired->bytes() : counted;
    FailedAttribute attribute;
    if (anyElement) {
        OrvexXmlReducer reducer(*document, counted, buffer, copy.size(), repaired.get(), positions);
        // An element that repeats an attribute ended TinyXML's parse: that error stands.
        if (!reducer.reduce(first, stop))
            failed = false;
        else if (failed && (result.status == pugi::status_bad_attribute ||
                            result.status == pugi::status_bad_start_element))
            attribute = reducer.dropFailedAttribute(qsizetype(result.offset), copy.size() - 1,
                                                    result.status == pugi::status_bad_attribute);
        attribute.elementHasAttributes =
            !document->m_elements.empty() && document->m_elements.back().attributeCount;
        attribute.elementNameOffset = reducer.lastElementNameOffset();
        // The text ends in a start tag after a complete attribute: TinyXML dropped that
        // attribute where nothing followed its quote, and named it.
        if (failed && result.status == pugi::status_bad_start_element &&
            qsizetype(result.offset) + 1 >= source.size() && attribute.elementHasAttributes &&
            attribute.state == FailedAttribute::Complete &&
            source.at(qsizetype(result.offset)) != '/') {
            const qsizetype name = reducer.lastAttributeNameOffset();
            const qsizetype end = valueEnd(source, name);
            if (end >= source.size()) {
                reducer.dropLastAttribute();
                attribute.endOfStartTag = name;
            } else {
                attribute.endOfStartTag = end;
            }
        }
    }
    if (failed) {
        // The elements open where pugixml failed lie on the path of last children; the
        // deepest that fits is taken for the innermost.
        attribute.openPrefix = [&parsed, &stop](const QByteArray &name) {
            pugi::xml_node node;
            for (pugi::xml_node top = parsed.first_child(); top && top != stop;
                 top = top.next_sibling()) {
                if (top.type() == pugi::node_element)
                    node = top;
            }
            qsizetype found = -1;
            for (; node; node = node.last_child()) {
                while (node && node.type() != pugi::node_element)
                    node = node.previous_sibling();
                if (!node)
                    break;
                const qsizetype length = qsizetype(std::strlen(node.name()));
                if (length < name.size() && name.startsWith(node.name()))
                    found = length;
            }
            return found;
        };
        document->m_errorDescription = describe(result);
        PositionCounter counter(counted);
        const qsizetype at = repaired && repaired->errorAt() >= 0
                                 ? repaired->errorAt()
                                 : errorOffset(source, result, attribute);
        document->m_errorPosition = counter.at(original(at));
    }
    document->m_positions = positions;
    // Placed without positions (a repeated attribute): found again where it is reported.
    if (!positions && document->m_status == Status::NotWellFormed &&
        document->m_errorPosition.row == 0)
        document->m_errorPosition.node = OrvexXmlPosition::Node::Error;
    document->m_elements.shrink_to_fit();
    document->m_attributes.shrink_to_fit();
    document->m_elementPositions.shrink_to_fit();
    document->m_attributePositions.shrink_to_fit();
    document->m_strings.squeeze();
    return document;
}

OrvexXmlElement OrvexXmlDocument::root() const
{
    return m_elements.empty() ? OrvexXmlElement() : OrvexXmlElement(this, 0);
}

qint64 OrvexXmlDocument::memoryCost() const
{
    return heapBlockCost(sizeof(OrvexXmlDocument)) + vectorCost(m_elements) +
           vectorCost(m_attributes) + vectorCost(m_elementPositions) +
           vectorCost(m_attributePositions) + heapBlockCost(m_strings.capacity() + 1 + 24) +
           heapBlockCost(m_errorDescription.capacity() * 2);
}

const char *OrvexXmlElement::name() const
{
    return m_document->m_strings.constData() + m_document->m_elements[m_index].name;
}

OrvexXmlPosition OrvexXmlElement::position() const
{
    const auto &positions = m_document->m_elementPositions;
    OrvexXmlPosition where;
    if (m_index < positions.size())
        where = {positions[m_index].row, positions[m_index].column};
    where.node = OrvexXmlPosition::Node::Element;
    where.index = m_index;
    return where;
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
    const auto &positions = m_document->m_attributePositions;
    OrvexXmlPosition where;
    if (m_index < positions.size())
        where = {positions[m_index].row, positions[m_index].column};
    where.node = OrvexXmlPosition::Node::Attribute;
    where.index = m_index;
    return where;
}

OrvexXmlPosition OrvexXmlDocument::resolve(OrvexXmlPosition where) const
{
    const auto found = [&where](const std::vector<LineColumn> &positions) {
        if (where.index >= positions.size())
            return where;
        OrvexXmlPosition resolved(positions[where.index].row, positions[where.index].column);
        resolved.node = where.node;
        resolved.index = where.index;
        return resolved;
    };
    switch (where.node) {
    case OrvexXmlPosition::Node::Element:
        return found(m_elementPositions);
    case OrvexXmlPosition::Node::Attribute:
        return found(m_attributePositions);
    case OrvexXmlPosition::Node::Error:
        return m_status == Status::NotWellFormed ? m_errorPosition : where;
    case OrvexXmlPosition::Node::None:
        break;
    }
    return where;
}

OrvexXmlAttribute OrvexXmlAttribute::next() const
{
    // An element's attributes are stored one after the other; the handle knows where the
    // run ends.
    const quint32 following = m_index + 1;
    return following < m_end ? OrvexXmlAttribute(m_document, following, m_end)
                             : OrvexXmlAttribute();
}

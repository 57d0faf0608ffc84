/*
 * Reads an XML text once from front to back and collects its departures from strict XML, each with
 * line and column. run() calls step() until the text ends or m_stopped is set; step() looks at the
 * bytes at m_at and hands tags, references and document types to their own methods, which move
 * m_at past what they read. m_open holds the names of the open elements, by which end tags are
 * matched and text outside the root is recognised. Errors such as a mismatched end tag set
 * m_stopped without a note, as the loader reports them. note() counts positions forward only, so
 * findings must come in text order.
 */
#include "xmlleniency.h"

#include <cctype>
#include <cstring>

namespace {

// Vertical tab and form feed are left out on purpose: tagSpace() accepts them too, but with a
// note.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameStart(char c)
{
    const uchar u = uchar(c);
    // Any byte from 0x80 up counts as a letter, so names in multi-byte UTF-8 pass whole without
    // being decoded.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool isNameChar(char c)
{
    const uchar u = uchar(c);
    return isNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

// Refuses control characters other than tab, LF and CR, the surrogates 0xD800 to 0xDFFF, 0xFFFE,
// 0xFFFF and anything past 0x10FFFF.
bool isXmlChar(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// U+FEFF, U+FFFE and U+FFFF as UTF-8: the loader takes them for white space in a tag, and
// its columns do not count them.
bool isZeroWidth(const char *text, qsizetype size, qsizetype at)
{
    if (at + 2 >= size || uchar(text[at]) != 0xef)
        return false;
    const uchar second = uchar(text[at + 1]);
    const uchar third = uchar(text[at + 2]);
    return (second == 0xbb && third == 0xbf) ||
           (second == 0xbf && (third == 0xbe || third == 0xbf));
}

// Keeps only a pointer into the text, so the QByteArray must outlive the scanner.
class Scanner
{
public:
    explicit Scanner(const QByteArray &text) : m_text(text.constData()), m_size(text.size()) {}

    QVector<OrvexXmlLeniency> run()
    {
        // Without this skip, step() would take the mark's first byte for text before the root
        // element and stop there.
        if (m_size >= 3 && std::memcmp(m_text, "\xef\xbb\xbf", 3) == 0)
            m_at = m_counted = 3;
        while (m_at < m_size && !m_stopped)
            step();
        return m_found;
    }

private:
    bool startsWith(qsizetype at, const char *prefix) const
    {
        const qsizetype length = qsizetype(std::strlen(prefix));
        return at + length <= m_size && std::memcmp(m_text + at, prefix, size_t(length)) == 0;
    }

    qsizetype find(qsizetype from, const char *what) const
    {
        const qsizetype length = qsizetype(std::strlen(what));
        for (qsizetype at = from; at + length <= m_size; ++at) {
            if (std::memcmp(m_text + at, what, size_t(length)) == 0)
                return at;
        }
        return -1;
    }

    void note(qsizetype at, const QString &message)
    {
        // Offsets come in the order of the text.
        while (m_counted < at) {
            const uchar lead = uchar(m_text[m_counted]);
            if (lead == '\r' || lead == '\n') {
                ++m_line;
                m_column = 0;
                ++m_counted;
                if (m_counted < m_size && uchar(m_text[m_counted]) == (lead == '\r' ? '\n' : '\r'))
                    ++m_counted;
                continue;
            }
            if (isZeroWidth(m_text, m_size, m_counted)) {
                m_counted += 3;
                continue;
            }
            // The lead byte gives the length of the UTF-8 sequence, so a two-byte letter moves
            // m_counted by 2 but the column by 1. A stray continuation byte counts as one
            // character.
            m_counted += lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 1;
            ++m_column;
        }
        m_found.append(OrvexXmlLeniency{m_line + 1, m_column + 1, message});
    }

    // A reference at the "&" at \a at; returns where the text goes on.
    qsizetype reference(qsizetype at)
    {
        qsizetype end = at + 1;
        if (end < m_size && m_text[end] == '#') {
            const bool hex = end + 1 < m_size && m_text[end + 1] == 'x';
            end += hex ? 2 : 1;
            const qsizetype digits = end;
            uint value = 0;
            // At most eight digits are read, which keeps value within 32 bits: eight hex digits F
            // give exactly 0xFFFFFFFF.
            while (end < m_size && end - digits < 8 &&
                   (hex ? std::isxdigit(uchar(m_text[end])) : std::isdigit(uchar(m_text[end])))) {
                const char c = m_text[end++];
                // Setting bit 0x20 turns an upper-case hex digit into lower case. For "&#x1F;"
                // value goes 1, then 1 * 16 + 15 = 31, which isXmlChar() refuses, so the reference
                // is noted and still passed whole.
                value = value * (hex ? 16 : 10) + uint(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            if (end > digits && end < m_size && m_text[end] == ';') {
                if (!isXmlChar(value))
                    note(at, QStringLiteral("a character reference to no character XML allows"));
                return end + 1;
            }
        } else {
            while (end < m_size && isNameChar(m_text[end]))
                ++end;
            if (end > at + 1 && end < m_size && m_text[end] == ';') {
                const QByteArray name(m_text + at + 1, int(end - at - 1));
                if (name != "amp" && name != "lt" && name != "gt" && name != "quot" &&
                    name != "apos")
                    note(at, QStringLiteral("\"&%1;\" names no entity XML knows (write \"&amp;\" "
                                            "for a \"&\")")
                                 .arg(QString::fromUtf8(name)));
                return end + 1;
            }
        }
        // Only the "&" itself is passed, so what follows it is read again by the caller and a
        // quote or "<" there keeps its meaning.
        note(at, QStringLiteral("a \"&\" that starts no reference (write \"&amp;\")"));
        return at + 1;
    }

    // White space in a tag from m_at on; whether there was any.
    bool tagSpace()
    {
        // Characters that get a note still count as white space, so an attribute after a form feed
        // is not also reported as lacking space.
        bool spaced = false;
        while (m_at < m_size) {
            if (isSpace(m_text[m_at])) {
                ++m_at;
            } else if (m_text[m_at] == '\v' || m_text[m_at] == '\f') {
                note(m_at, QStringLiteral("a vertical tab or form feed in a tag (XML allows "
                                          "spaces, tabs and line breaks)"));
                ++m_at;
            } else if (isZeroWidth(m_text, m_size, m_at)) {
                note(m_at, QStringLiteral("a byte-order mark or noncharacter in a tag (XML "
                                          "allows spaces, tabs and line breaks)"));
                m_at += 3;
            } else {
                return spaced;
            }
            spaced = true;
        }
        return spaced;
    }

    void startTag()
    {
        // step() has checked that a name starts after the "<". The loop below reads one attribute
        // per round and leaves at ">", "/>" or an error.
        const qsizetype open = m_at;
        ++m_at;
        while (m_at < m_size && isNameChar(m_text[m_at]))
            ++m_at;
        const QByteArray name(m_text + open + 1, int(m_at - open - 1));
        // This has to come before tagSpace() runs, since a note from inside the tag would move the
        // count past open.
        if (m_rootClosed)
            note(open, QStringLiteral("an element after the root element (XML has one root)"));
        for (;;) {
            const bool spaced = tagSpace();
            if (m_at >= m_size) {
                m_stopped = true; // not closed: the loader says so
                return;
            }
            if (m_text[m_at] == '>' || startsWith(m_at, "/>")) {
                const bool empty = m_text[m_at] == '/';
                m_at += empty ? 2 : 1;
                m_rootSeen = true;
                // An element closed by "/>" never enters m_open; with nothing else open it is
                // itself a complete root.
                if (!empty)
                    m_open.append(name);
                else if (m_open.isEmpty())
                    m_rootClosed = true;
                return;
            }
            const qsizetype attribute = m_at;
            while (m_at < m_size && isNameChar(m_text[m_at]))
                ++m_at;
            // A "/" without ">" after it also ends up here, as it starts no name.
            if (m_at == attribute) {
                m_stopped = true; // no attribute: an error the loader reports
                return;
            }
            // Only a quoted value can be followed directly by a name: in "a='1'b='2'" the closing
            // quote after 1 is passed, tagSpace() finds nothing, and the note points at b.
            if (!spaced)
                note(attribute, QStringLiteral("an attribute without white space before it"));
            tagSpace();
            if (m_at >= m_size || m_text[m_at] != '=') {
                m_stopped = true;
                return;
            }
            ++m_at;
            tagSpace();
            if (m_at < m_size && (m_text[m_at] == '"' || m_text[m_at] == '\'')) {
                const char quote = m_text[m_at++];
                while (m_at < m_size && m_text[m_at] != quote) {
                    if (m_text[m_at] == '&') {
                        // The returned offset may be that of the closing quote, as in "x&", so the
                        // loop must test it again instead of stepping on.
                        m_at = reference(m_at);
                        continue;
                    }
                    if (m_text[m_at] == '<')
                        note(m_at, QStringLiteral("a \"<\" in a value (write \"&lt;\")"));
                    else if (m_text[m_at] == '\0')
                        return stopAtNul();
                    ++m_at;
                }
                if (m_at >= m_size) {
                    m_stopped = true;
                    return;
                }
                ++m_at;
            } else {
                note(m_at, QStringLiteral("a value without quotes"));
                // A "&" is not looked at here, because references in unquoted values are not
                // expanded. In "a=b/>" the value ends before the "/", which the next round reads
                // as the end of the tag.
                while (m_at < m_size && !isSpace(m_text[m_at]) && m_text[m_at] != '/' &&
                       m_text[m_at] != '>')
                    ++m_at;
            }
        }
    }

    void endTag()
    {
        const qsizetype open = m_at;
        m_at += 2;
        while (m_at < m_size && isNameChar(m_text[m_at]))
            ++m_at;
        const QByteArray name(m_text + open + 2, int(m_at - open - 2));
        // One that closes nothing, or another element: the loader reports it.
        if (m_open.isEmpty() || m_open.constLast() != name) {
            m_stopped = true;
            return;
        }
        m_open.removeLast();
        // In "<a><b/></a>" the root stays open after b, because a is still in m_open; "</a>"
        // empties the list and closes it.
        m_rootClosed = m_open.isEmpty();
        tagSpace();
        if (m_at >= m_size || m_text[m_at] != '>') {
            m_stopped = true;
            return;
        }
        ++m_at;
    }

    // A document type: to its ">", past quoted texts and an internal subset.
    void documentType()
    {
        if (m_rootSeen)
            note(m_at, QStringLiteral("a document type after the first element"));
        int brackets = 0;
        char quote = 0;
        // In "<!DOCTYPE a [<!ELEMENT a ANY>]>" the first ">" is passed while brackets is 1, and
        // the last one ends the type after "]" brings it back to 0. Without an end, m_at reaches
        // m_size and the scan is over.
        for (++m_at; m_at < m_size; ++m_at) {
            const char c = m_text[m_at];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++m_at;
                return;
            }
        }
    }

    void stopAtNul()
    {
        note(m_at, QStringLiteral("a NUL byte (the loader reads no further)"));
        m_stopped = true;
    }

    void step()
    {
        const char c = m_text[m_at];
        if (c == '\0')
            return stopAtNul();
        if (c == '&') {
            m_at = reference(m_at);
            return;
        }
        if (c != '<') {
            // Inside an element, text is passed byte by byte; outside, only white space may stand.
            if (m_open.isEmpty() && !isSpace(c)) {
                // The loader's text ends here: nothing after it is read.
                note(m_at, m_rootSeen ? QStringLiteral("text after the root element")
                                      : QStringLiteral("text before the root element"));
                m_stopped = true;
            }
            ++m_at;
            return;
        }
        if (startsWith(m_at, "<!--")) {
            // The search starts behind the opening, so the dashes of "<!-->" cannot also close the
            // comment.
            const qsizetype end = find(m_at + 4, "-->");
            // Where no end is found, end is -1 and m_at gets a meaningless offset; m_stopped must
            // be set so that run() does not read on from it.
            m_stopped = end < 0;
            m_at = end + 3;
        } else if (startsWith(m_at, "<![CDATA[")) {
            if (m_open.isEmpty())
                note(m_at, QStringLiteral("a CDATA section outside the root element"));
            const qsizetype end = find(m_at + 9, "]]>");
            m_stopped = end < 0;
            m_at = end + 3;
        } else if (startsWith(m_at, "<?")) {
            const qsizetype end = find(m_at + 2, "?>");
            if (end < 0) {
                note(m_at, QStringLiteral("a \"<?\" without \"?>\""));
                m_stopped = true;
                return;
            }
            m_at = end + 2;
        } else if (startsWith(m_at, "<!DOCTYPE")) {
            documentType();
        } else if (startsWith(m_at, "</")) {
            endTag();
        } else if (m_at + 1 < m_size && isNameStart(m_text[m_at + 1])) {
            startTag();
        } else {
            // Reached by "< a>", "<1>" or "<!x>", for instance; all up to the next ">" is skipped
            // unread, so nothing inside gets a note of its own.
            note(m_at, QStringLiteral("a \"<\" that starts no element (write \"&lt;\")"));
            const qsizetype end = find(m_at + 1, ">");
            m_stopped = end < 0;
            m_at = end + 1;
        }
    }

    const char *m_text;
    qsizetype m_size;
    qsizetype m_at = 0;
    bool m_stopped = false;
    // Set once a start tag is complete; it tells text before the root from text after it.
    bool m_rootSeen = false;
    bool m_rootClosed = false;
    // Innermost element last; an end tag may only close that one.
    QVector<QByteArray> m_open;
    QVector<OrvexXmlLeniency> m_found;
    // Where note() has counted positions to.
    qsizetype m_counted = 0;
    // Both count from 0 and describe the place m_counted has reached; note() adds 1 to each.
    int m_line = 0;
    int m_column = 0;
};

} // namespace

QVector<OrvexXmlLeniency> OrvexXmlLeniency::scan(const QByteArray &text)
{
    // The temporary scanner borrows text only for this call. An empty text gives an empty list.
    return Scanner(text).run();
}

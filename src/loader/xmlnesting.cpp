#include "xmlnesting.h"

#include <algorithm>
#include <cstring>

namespace {

class Scanner
{
public:
    Scanner(const char *data, qsizetype size) : m_begin(data), m_end(data + size), m_p(data) {}

    bool atEnd() const { return m_p >= m_end; }
    char peek(qsizetype ahead = 0) const { return m_end - m_p > ahead ? m_p[ahead] : '\0'; }
    const char *position() const { return m_p; }

    // Moves to the next "<", or to the end.
    void skipToMarkup()
    {
        const void *found = std::memchr(m_p, '<', size_t(m_end - m_p));
        m_p = found ? static_cast<const char *>(found) : m_end;
    }
    // Moves past the next occurrence of \a terminator, or to the end.
    void skipPast(const char *terminator)
    {
        const size_t n = std::strlen(terminator);
        const char *found = std::search(m_p, m_end, terminator, terminator + n);
        m_p = found == m_end ? m_end : found + n;
    }
    // Moves past the ">" that closes a start tag, honouring quoted attribute values.
    // Returns true when the tag closes itself ("/>").
    bool skipTag()
    {
        char quote = '\0';
        char previous = '\0';
        for (; m_p < m_end; ++m_p) {
            const char c = *m_p;
            if (quote) {
                if (c == quote)
                    quote = '\0';
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                ++m_p;
                return previous == '/';
            }
            previous = c;
        }
        return false;
    }
    void advance(qsizetype n) { m_p = std::min(m_p + n, m_end); }

    // 1-based line and column of \a where; only worked out when a limit is hit.
    void locate(const char *where, int *line, int *column) const
    {
        *line = 1 + int(std::count(m_begin, where, '\n'));
        const char *lineStart = where;
        while (lineStart > m_begin && lineStart[-1] != '\n')
            --lineStart;
        *column = int(where - lineStart) + 1;
    }

private:
    const char *m_begin;
    const char *m_end;
    const char *m_p;
};

bool startsWith(const Scanner &in, const char *text)
{
    for (qsizetype i = 0; text[i]; ++i) {
        if (in.peek(i) != text[i])
            return false;
    }
    return true;
}

// What may begin an element name, for either parser: an ASCII letter, "_", ":", or any byte
// of a multi-byte character (TinyXML takes every byte above 127 for a letter).
bool startsName(char c)
{
    const uchar u = uchar(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

} // namespace

XmlNesting measureXmlNesting(const char *data, qsizetype size, int limit)
{
    XmlNesting result;
    if (!data || size <= 0)
        return result;

    Scanner in(data, size);
    int depth = 0;
    for (in.skipToMarkup(); !in.atEnd(); in.skipToMarkup()) {
        if (startsWith(in, "<!--")) {
            in.skipPast("-->");
        } else if (startsWith(in, "<![CDATA[")) {
            in.skipPast("]]>");
        } else if (in.peek(1) == '!' || in.peek(1) == '?') {
            in.skipPast(">");
        } else if (in.peek(1) == '/') {
            in.skipPast(">");
            if (depth > 0)
                --depth;
        } else if (!startsName(in.peek(1))) {
            // "< 2" or "<<": the parsers take no element start there and go no deeper.
            in.advance(1);
        } else {
            // An empty element still takes the parser one level down.
            const int level = depth + 1;
            if (level > limit) {
                result.depth = level;
                result.exceeded = true;
                in.locate(in.position(), &result.line, &result.column);
                return result;
            }
            if (level > result.depth)
                result.depth = level;
            in.advance(1);
            if (!in.skipTag())
                depth = level;
        }
    }
    return result;
}

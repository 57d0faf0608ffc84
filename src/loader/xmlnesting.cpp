#include "xmlnesting.h"

#include <cstring>

namespace {

class Scanner
{
public:
    Scanner(const char *data, qsizetype size) : m_data(data), m_end(data + size), m_p(data) {}

    bool atEnd() const { return m_p >= m_end; }
    char peek(qsizetype ahead = 0) const { return m_p + ahead < m_end ? m_p[ahead] : '\0'; }
    bool startsWith(const char *text) const
    {
        const qsizetype n = qsizetype(std::strlen(text));
        return m_end - m_p >= n && std::memcmp(m_p, text, size_t(n)) == 0;
    }
    void advance(qsizetype n = 1)
    {
        for (; n > 0 && m_p < m_end; --n, ++m_p) {
            if (*m_p == '\n') {
                ++m_line;
                m_lineStart = m_p + 1;
            }
        }
    }
    // Moves past the next occurrence of \a terminator, or to the end.
    void skipPast(const char *terminator)
    {
        const qsizetype n = qsizetype(std::strlen(terminator));
        while (!atEnd() && !startsWith(terminator))
            advance();
        advance(n);
    }
    // Moves past the ">" that closes a start tag, honouring quoted attribute values.
    // Returns true when the tag closes itself ("/>").
    bool skipTag()
    {
        char quote = '\0';
        char previous = '\0';
        while (!atEnd()) {
            const char c = peek();
            advance();
            if (quote) {
                if (c == quote)
                    quote = '\0';
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return previous == '/';
            }
            previous = c;
        }
        return false;
    }
    int line() const { return m_line; }
    int column() const { return int(m_p - m_lineStart) + 1; }

private:
    const char *m_data;
    const char *m_end;
    const char *m_p;
    const char *m_lineStart = m_data;
    int m_line = 1;
};

} // namespace

XmlNesting measureXmlNesting(const char *data, qsizetype size, int limit)
{
    XmlNesting result;
    if (!data || size <= 0)
        return result;

    Scanner in(data, size);
    int depth = 0;
    while (!in.atEnd()) {
        if (in.peek() != '<') {
            in.advance();
            continue;
        }
        if (in.startsWith("<!--")) {
            in.skipPast("-->");
        } else if (in.startsWith("<![CDATA[")) {
            in.skipPast("]]>");
        } else if (in.peek(1) == '!' || in.peek(1) == '?') {
            in.skipPast(">");
        } else if (in.peek(1) == '/') {
            in.skipPast(">");
            if (depth > 0)
                --depth;
        } else {
            // An empty element still takes the parser one level down.
            const int level = depth + 1;
            if (level > limit) {
                result.depth = level;
                result.exceeded = true;
                result.line = in.line();
                result.column = in.column();
                return result;
            }
            if (level > result.depth)
                result.depth = level;
            if (!in.skipTag())
                depth = level;
        }
    }
    return result;
}

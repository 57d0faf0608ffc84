#include "xmlnesting.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Works on bytes (UTF-8 and its ASCII subset, what the UI parser reads) and on UTF-16 units (the
// decoded text QDom reads): markup is ASCII in both, and no other unit equals one of it.
template<typename Char>
class Scanner
{
public:
    Scanner(const Char *data, qsizetype size) : m_begin(data), m_end(data + size), m_p(data) {}

    bool atEnd() const { return m_p >= m_end; }
    Char peek(qsizetype ahead = 0) const { return m_end - m_p > ahead ? m_p[ahead] : Char(0); }
    const Char *position() const { return m_p; }

    // Moves to the next "<", or to the end.
    void skipToMarkup() { m_p = std::find(m_p, m_end, Char('<')); }
    // Moves past the next occurrence of \a terminator, or to the end.
    void skipPast(const char *terminator)
    {
        const size_t n = std::strlen(terminator);
        const Char *found = std::search(m_p, m_end, terminator, terminator + n,
                                        [](Char c, char t) { return c == Char(t); });
        m_p = found == m_end ? m_end : found + n;
    }
    // Moves past the ">" that closes a start tag, honouring quoted attribute values.
    // Returns true when the tag closes itself ("/>").
    bool skipTag()
    {
        Char quote = 0;
        Char previous = 0;
        for (; m_p < m_end; ++m_p) {
            const Char c = *m_p;
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == Char('"') || c == Char('\'')) {
                quote = c;
            } else if (c == Char('>')) {
                ++m_p;
                return previous == Char('/');
            }
            previous = c;
        }
        return false;
    }
    void advance(qsizetype n) { m_p = std::min(m_p + n, m_end); }

    // 1-based line and column of \a where; only worked out when a limit is hit.
    void locate(const Char *where, int *line, int *column) const
    {
        *line = 1 + int(std::count(m_begin, where, Char('\n')));
        const Char *lineStart = where;
        while (lineStart > m_begin && lineStart[-1] != Char('\n'))
            --lineStart;
        *column = int(where - lineStart) + 1;
    }

private:
    const Char *m_begin;
    const Char *m_end;
    const Char *m_p;
};

template<typename Char>
bool startsWith(const Scanner<Char> &in, const char *text)
{
    for (qsizetype i = 0; text[i]; ++i) {
        if (in.peek(i) != Char(text[i]))
            return false;
    }
    return true;
}

// What may begin an element name, for either parser: an ASCII letter, "_", ":", or any unit
// of a non-ASCII character (the UI parser takes every byte above 127 for a name character).
template<typename Char>
bool startsName(Char c)
{
    const uint u = uint(std::make_unsigned_t<Char>(c));
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

template<typename Char>
XmlNesting measure(const Char *data, qsizetype size, int limit)
{
    XmlNesting result;
    if (!data || size <= 0)
        return result;

    Scanner<Char> in(data, size);
    int depth = 0;
    for (in.skipToMarkup(); !in.atEnd(); in.skipToMarkup()) {
        if (startsWith(in, "<!--")) {
            in.skipPast("-->");
        } else if (startsWith(in, "<![CDATA[")) {
            in.skipPast("]]>");
        } else if (in.peek(1) == Char('!') || in.peek(1) == Char('?')) {
            in.skipPast(">");
        } else if (in.peek(1) == Char('/')) {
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

} // namespace

XmlNesting measureXmlNesting(const char *data, qsizetype size, int limit)
{
    return measure(data, size, limit);
}

XmlNesting measureXmlNesting(QStringView text, int limit)
{
    return measure(reinterpret_cast<const char16_t *>(text.data()), text.size(), limit);
}

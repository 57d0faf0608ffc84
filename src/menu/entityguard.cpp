/*
 * Decides whether a document's entity declarations and references stay within given limits, by
 * working out the size of the expansions without building them. One cursor runs over the text
 * once: the prolog is read first and its entity declarations are stored, then the rest is searched
 * for references to those names. Each reference found is measured recursively, and results are
 * kept by name so that repeated references cost little. The first breach ends the run with a
 * reason and a 1-based position; otherwise the result carries the deepest markup nesting that a
 * reference can bring in.
 */
#include "entityguard.h"

#include "reading/xmlnesting.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

namespace {

// Just these four count as space, so a no-break space, for instance, is a name character to
// isNameChar().
bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A byte-order mark that decoding left in place is no reason to stop reading the prolog.
bool isSpaceOrMark(char16_t c)
{
    return isSpace(c) || c == u'\xfeff';
}

// Characters a name may hold; anything that is not markup or space is taken as one, which
// only errs towards seeing a reference where a parser sees none.
bool isNameChar(char16_t c)
{
    return !isSpace(c) && c != u';' && c != u'&' && c != u'<' && c != u'>' && c != u'"' &&
           c != u'\'' && c != u'%' && c != u'[' && c != u']';
}

// What one entity stands for once every reference inside it is expanded.
struct Expansion
{
    qint64 length = 0;
    int height = 1;      // levels of references, the entity itself counted
    int markupDepth = 0; // element levels its text opens
};

// Made for a single run: the cursor, the declarations and the result are never reset. The stored
// entity values are views into the text, which must therefore outlive the guard.
class Guard
{
public:
    Guard(QStringView text, const EntityLimits &limits) : m_text(text), m_limits(limits) {}

    EntityCheck run()
    {
        // The references can only be judged once all declarations are known, and reading them
        // carries on from where the prolog stopped. A refusal in the prolog skips this step, so
        // its reason and position are not overwritten.
        if (readProlog())
            readReferences();
        return m_result;
    }

private:
    bool at(const char *literal) const
    {
        qsizetype i = m_p;
        for (; *literal; ++literal, ++i) {
            if (i >= m_text.size() || m_text.at(i) != QLatin1Char(*literal))
                return false;
        }
        return true;
    }
    // Gives NUL at the end of the text, so a comparison with a particular character needs no
    // bounds check. NUL passes isNameChar(), though, so loops that run while a character is
    // accepted must test atEnd() as well.
    char16_t current() const { return m_p < m_text.size() ? m_text.at(m_p).unicode() : u'\0'; }
    bool atEnd() const { return m_p >= m_text.size(); }
    void skipSpace()
    {
        while (!atEnd() && isSpaceOrMark(current()))
            ++m_p;
    }
    void skipPast(const char *terminator)
    {
        while (!atEnd() && !at(terminator))
            ++m_p;
        // When the terminator is not found the cursor is already at the end, and the clamp keeps
        // it from going beyond.
        m_p = std::min<qsizetype>(m_p + qsizetype(qstrlen(terminator)), m_text.size());
    }
    // Past a quoted literal starting at the quote; returns what is between the quotes.
    QStringView readQuoted()
    {
        // The cursor must be on the opening quote, since whatever stands there is taken as the
        // closing one too. A literal that is never closed runs to the end of the text.
        const char16_t quote = current();
        const qsizetype start = ++m_p;
        while (!atEnd() && current() != quote)
            ++m_p;
        const QStringView value = m_text.mid(start, m_p - start);
        if (!atEnd())
            ++m_p;
        return value;
    }
    // Past the ">" that ends a declaration; returns whether a quoted literal came before it.
    bool skipDeclaration()
    {
        bool quoted = false;
        while (!atEnd() && current() != u'>') {
            if (current() == u'"' || current() == u'\'') {
                quoted = true;
                // Reading the literal as a whole keeps a ">" inside quotes from ending the
                // declaration early.
                readQuoted();
            } else {
                ++m_p;
            }
        }
        if (!atEnd())
            ++m_p;
        return quoted;
    }
    QStringView readName()
    {
        const qsizetype start = m_p;
        while (!atEnd() && isNameChar(current()))
            ++m_p;
        return m_text.mid(start, m_p - start);
    }

    bool refuse(qsizetype offset, const QString &reason)
    {
        m_result.refused = true;
        m_result.reason = reason;
        m_result.line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < offset && i < m_text.size(); ++i) {
            if (m_text.at(i) == QLatin1Char('\n')) {
                ++m_result.line;
                lineStart = i + 1;
            }
        }
        m_result.column = int(offset - lineStart) + 1;
        return false;
    }

    // Up to the document element. Returns false once something is refused.
    bool readProlog()
    {
        for (;;) {
            skipSpace();
            if (at("<?")) {
                skipPast("?>");
            } else if (at("<!--")) {
                skipPast("-->");
            } else if (at("<!DOCTYPE")) {
                if (!readDocumentType())
                    return false;
            } else {
                // Anything else ends the prolog, be it the root element, stray text or the end of
                // the input.
                return true;
            }
        }
    }

    bool readDocumentType()
    {
        // Steps over the nine characters of "<!DOCTYPE".
        m_p += 9;
        while (!atEnd()) {
            const char16_t c = current();
            if (c == u'"' || c == u'\'') {
                // Quoted identifiers are skipped whole, since a "[" or ">" inside them would
                // otherwise be taken for markup.
                readQuoted();
            } else if (c == u'[') {
                ++m_p;
                if (!readInternalSubset())
                    return false;
            } else if (c == u'>') {
                ++m_p;
                return true;
            } else {
                ++m_p;
            }
        }
        return true;
    }

    bool readInternalSubset()
    {
        for (;;) {
            skipSpace();
            // Taken after the space is skipped, so a refusal points at the declaration itself.
            const qsizetype start = m_p;
            if (atEnd())
                return true; // the parser reports the unfinished document type
            if (current() == u']') {
                ++m_p;
                return true;
            }
            if (at("<!--")) {
                skipPast("-->");
            } else if (at("<?")) {
                skipPast("?>");
            } else if (at("<!ENTITY")) {
                if (!readEntity())
                    return false;
            } else if (at("<!ATTLIST")) {
                // In an attribute list a quoted literal is a default value: one with only #IMPLIED
                // passes, one with "a" is refused.
                if (skipDeclaration())
                    return refuse(start, QStringLiteral("the document type gives attributes "
                                                        "default values; menu files are read "
                                                        "without them"));
            } else if (at("<!ELEMENT") || at("<!NOTATION")) {
                skipDeclaration();
            } else if (current() == u'%') {
                return refuse(start, QStringLiteral("the document type refers to a parameter "
                                                    "entity; menu files are read without them"));
            } else {
                // Refusing whatever is not recognised also guarantees that the loop ends, as every
                // other branch moves the cursor or returns.
                return refuse(start, QStringLiteral("the document type holds markup that "
                                                    "menu files are not read with"));
            }
        }
    }

    bool readEntity()
    {
        const qsizetype start = m_p;
        m_p += 8;
        skipSpace();
        if (current() == u'%')
            return refuse(start, QStringLiteral("the document type declares a parameter "
                                                "entity; menu files are read without them"));
        const QString name = readName().toString();
        skipSpace();
        // An internal entity has its quoted value right after the name. Anything else here, such
        // as SYSTEM or PUBLIC, is treated as external.
        if (current() != u'"' && current() != u'\'')
            return refuse(start, QStringLiteral("the document type declares the external entity "
                                                "\"%1\"; external entities are not read")
                                     .arg(name));
        // Appends instead of replacing, so that expand() can weigh every declaration of a repeated
        // name.
        m_declarations[name].append(readQuoted());
        skipDeclaration();
        // Counts declarations, not distinct names, so repeats use up the limit too. With a limit
        // of 2, the third declaration is refused.
        if (++m_declarationCount > m_limits.maxEntities)
            return refuse(start, QStringLiteral("the document type declares more than %1 "
                                                "entities")
                                     .arg(m_limits.maxEntities));
        return true;
    }

    // The references in the document itself, outside comments, sections and instructions.
    void readReferences()
    {
        qint64 total = 0;
        while (!atEnd()) {
            if (current() == u'<') {
                if (at("<!DOCTYPE")) {
                    // Only where the prolog ended early; a parser might still take it.
                    refuse(m_p, QStringLiteral("a document type where the guard did not "
                                               "expect one"));
                    return;
                }
                if (at("<!--"))
                    skipPast("-->");
                else if (at("<![CDATA["))
                    skipPast("]]>");
                else if (at("<?"))
                    skipPast("?>");
                else
                    ++m_p;
                continue;
            }
            if (current() != u'&') {
                ++m_p;
                continue;
            }
            const qsizetype start = m_p++;
            const QStringView name = readName();
            // The cursor stays where the name ended, so in "&a&b;" the second "&" is looked at
            // next and "b" is still checked.
            if (current() != u';' || !m_declarations.contains(name.toString()))
                continue;
            Expansion expansion;
            m_reference = start;
            if (!expand(name.toString(), 1, &expansion))
                return;
            // Each occurrence counts again: with a maxTotal of 100, an entity of 40 characters is
            // refused at its third reference, when the sum reaches 120.
            total += expansion.length;
            if (total > m_limits.maxTotal) {
                refuse(start, QStringLiteral("entity references expand to more than %1 "
                                             "characters together")
                                  .arg(m_limits.maxTotal));
                return;
            }
            m_result.markupDepth = std::max(m_result.markupDepth, expansion.markupDepth);
        }
    }

    // Measures one entity found at the given level, where 1 is a reference in the document itself.
    // The result must come in freshly constructed, because it is raised by maximum. Recursion
    // alternates with expandValue() and is bounded by maxNesting.
    bool expand(const QString &name, int level, Expansion *result)
    {
        const auto known = m_expanded.constFind(name);
        if (known != m_expanded.constEnd()) {
            *result = *known;
        } else {
            if (level > m_limits.maxNesting)
                return tooDeep();
            // The name is still being expanded further up the call chain, so this reference closes
            // a loop.
            if (m_open.contains(name))
                return refuse(m_reference,
                              QStringLiteral("the entity \"%1\" refers to itself").arg(name));
            m_open.insert(name);
            // Of two declarations of one name, a parser may take either.
            for (const QStringView value : m_declarations.value(name)) {
                Expansion one;
                if (!expandValue(value, level, &one))
                    return false;
                result->length = std::max(result->length, one.length);
                result->height = std::max(result->height, one.height);
                result->markupDepth = std::max(result->markupDepth, one.markupDepth);
            }
            m_open.remove(name);
            // Checked before the result is stored, so no remembered length exceeds maxLength, and
            // the sums built from inner entities grow from bounded parts.
            if (result->length > m_limits.maxLength)
                return refuse(m_reference,
                              QStringLiteral("the entity \"%1\" stands for more than %2 characters")
                                  .arg(name)
                                  .arg(m_limits.maxLength));
            m_expanded.insert(name, *result);
        }
        // Needed for remembered results too, as the same entity may turn up at a deeper level than
        // before. With a maxNesting of 3, an entity of height 2 passes at level 2 (2 + 2 - 1 = 3)
        // and is refused at level 3.
        if (level + result->height - 1 > m_limits.maxNesting)
            return tooDeep();
        return true;
    }

    // Adds up one declared value: plain characters count one each, declared references count their
    // full expansion. If "b" stands for 10 characters, "x&b;y" has length 12 and height 2.
    bool expandValue(QStringView value, int level, Expansion *result)
    {
        int deepestInner = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value.at(i) != QLatin1Char('&') || i + 1 >= value.size() ||
                value.at(i + 1) == QLatin1Char('#')) {
                // Only the "&" is counted here and the loop goes on with the next character, so a
                // character reference counts as written: "&#38;" adds 5.
                ++result->length;
                continue;
            }
            qsizetype end = i + 1;
            while (end < value.size() && isNameChar(value.at(end).unicode()))
                ++end;
            const QStringView name = value.mid(i + 1, end - i - 1);
            const bool reference = end < value.size() && value.at(end) == QLatin1Char(';');
            // A declared name counts even when it is one of the predefined five: a parser
            // may take the declaration.
            if (!reference || !m_declarations.contains(name.toString())) {
                ++result->length;
                continue;
            }
            Expansion inner;
            if (!expand(name.toString(), level + 1, &inner))
                return false;
            result->length += inner.length;
            result->height = std::max(result->height, inner.height + 1);
            deepestInner = std::max(deepestInner, inner.markupDepth);
            // Leaves the index on the ";", which the loop's own increment then passes.
            i = end;
        }
        if (value.contains(QLatin1Char('<')))
            result->markupDepth = measureXmlNesting(value, 1 << 30).depth;
        // Assumes the deepest inner entity sits at the deepest point of this text, which gives an
        // upper bound: own depth 2 and inner depth 3 make 5, even if the reference stands outside
        // the elements.
        result->markupDepth += deepestInner;
        return true;
    }

    bool tooDeep()
    {
        return refuse(m_reference, QStringLiteral("entity references nest deeper than %1 levels")
                                       .arg(m_limits.maxNesting));
    }

    QStringView m_text;
    EntityLimits m_limits;
    qsizetype m_p = 0;
    EntityCheck m_result;
    QHash<QString, QList<QStringView>> m_declarations;
    int m_declarationCount = 0;
    // Finished measurements by name, which keep the work small when entities refer to each other
    // many times over.
    QHash<QString, Expansion> m_expanded;
    // The names on the current path of expansion, not all those seen.
    QSet<QString> m_open;
    // Refusals met deep inside nested entities are reported at this offset, the place in the
    // document that led there.
    qsizetype m_reference = 0; // the reference in the document being expanded
};

} // namespace

EntityCheck checkEntities(QStringView text, const EntityLimits &limits)
{
    return Guard(text, limits).run();
}

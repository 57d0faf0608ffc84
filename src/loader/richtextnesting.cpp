/*
 * Measures how deeply the tags of a text nest in a single forward scan, without building a tree or
 * recursing. The scan hops from one "<" to the next, lets tagEnd() step over the rest of a tag,
 * and raises or lowers a depth counter until the limit is passed or the text ends.
 */
#include "richtextnesting.h"

#include <algorithm>
#include <iterator>

namespace {

bool isVoidElement(const QString &name)
{
    // The comparison is exact, so the name must already be in lower case.
    static const char *const names[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char *known) { return name == QLatin1String(known); });
}

// Index just past the ">" that ends the tag starting at \a from (quotes honoured), or the
// text's size; \a selfClosing tells whether it ends in "/>".
int tagEnd(const QString &text, int from, bool *selfClosing)
{
    // Holds the quote character that is open, if there is one: with title="x>y" the scan goes on
    // past that ">".
    QChar quote;
    QChar previous;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            *selfClosing = previous == QLatin1Char('/');
            return i + 1;
        }
        previous = c;
    }
    *selfClosing = false;
    return text.size();
}

} // namespace

bool richTextNestsDeeperThan(const QString &text, int limit)
{
    int depth = 0;
    // A "<" as the last character has no successor to read, so it ends the loop.
    for (int at = text.indexOf(QLatin1Char('<')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('<'), at)) {
        const QChar next = text.at(at + 1);
        bool selfClosing = false;
        if (next == QLatin1Char('/')) {
            // Stray end tags stop at 0; a negative depth would hide levels opened later.
            depth = std::max(0, depth - 1);
            at = tagEnd(text, at + 1, &selfClosing);
            continue;
        }
        if (!next.isLetter()) {
            at = next == QLatin1Char('!') || next == QLatin1Char('?')
                     ? tagEnd(text, at + 1, &selfClosing)
                     : at + 1;
            continue;
        }
        int nameEnd = at + 1;
        while (nameEnd < text.size() && text.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        const QString name = text.mid(at + 1, nameEnd - at - 1).toLower();
        at = tagEnd(text, nameEnd, &selfClosing);
        if (selfClosing || isVoidElement(name))
            continue;
        // With a limit of 2 the third open level gives 3 > 2 and ends the scan early, while two
        // levels still pass.
        if (++depth > limit)
            return true;
    }
    return false;
}

#ifndef ORVEX_BENCH_PARSERS_H
#define ORVEX_BENCH_PARSERS_H

// What reading a UI file costs with each XML parser the loader could use, before any widget
// is made: every element and attribute visited, and each attribute value turned into the
// QString a property write needs (names stay in the parser's buffer; the loader looks them
// up as they are).

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace OrvexBench {

enum class Parser {
    TinyXml,             //!< TiXmlDocument::Parse with row and column of every node, as loads
                         //!< that collect diagnostics run it
    TinyXmlNoPositions,  //!< the same without positions (SetTabSize(0)), as a silent load
    StreamReader,        //!< QXmlStreamReader, attributes read as views into its buffer
    Pugixml,             //!< pugixml's DOM (positions as byte offsets, lines found on demand)
    Document,            //!< the loader's own: OrvexXmlDocument (pugixml, then reduced to
                         //!< flat arrays) with the line and column of every node
    DocumentNoPositions, //!< the same without positions, as a silent load
};

//! The parsers built into this program (plain pugixml only when it was found).
std::vector<Parser> availableParsers();
const char *parserName(Parser parser);

//! What one parse saw; the same for every parser on a well-formed file.
struct ParseCount
{
    int elements = 0;
    int attributes = 0;
    qint64 valueCharacters = 0; //!< UTF-16 units of every attribute value
    qint64 nameBytes = 0;       //!< tag and attribute name lengths, so nothing is skipped
    bool ok = false;            //!< the parser read the whole file without an error

    bool operator==(const ParseCount &other) const
    {
        return elements == other.elements && attributes == other.attributes &&
               valueCharacters == other.valueCharacters && ok == other.ok;
    }
};

/*!
 * Parses \a text (UTF-8, as the loader hands it to its parser: followed by NUL bytes, which
 * \a size leaves out) with \a parser and walks the whole document.
 */
ParseCount parseAndWalk(Parser parser, const QByteArray &text, qsizetype size);

} // namespace OrvexBench

#endif

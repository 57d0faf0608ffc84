#ifndef ORVEX_XMLLENIENCY_H
#define ORVEX_XMLLENIENCY_H

#include <QByteArray>
#include <QString>
#include <QVector>

/*!
 * What the UI loader reads leniently although it is no XML (see OrvexXmlDocument): a
 * stray "&", values without quotes, attributes without white space between them, a "<"
 * that starts no markup, white space XML does not allow in a tag, text or a second element
 * outside the root, a NUL byte. Editors and schema validators refuse such a file, so that
 * a check that passes it must name each one.
 *
 * The scan is separate from the parse: a load never runs it, and costs nothing for it.
 */
struct OrvexXmlLeniency
{
    int line = 0;   //!< 1-based, counted as the loader counts (CR, LF, CR LF, LF CR)
    int column = 0; //!< 1-based, in characters
    QString message;

    /*!
     * Every lenient construct of \a text, UTF-8 (a leading byte-order mark is skipped), in
     * the order of the text. Stops at an error the loader reports itself (an end tag that
     * matches no start tag, an unclosed comment), and at a NUL byte.
     */
    static QVector<OrvexXmlLeniency> scan(const QByteArray &text);
};

#endif

#ifndef ORVEX_UITEXT_H
#define ORVEX_UITEXT_H

#include <QByteArray>
#include <QString>

/*!
 * The bytes of a UI file made ready for the parser, which always reads UTF-8.
 *
 * A file without a byte-order mark or declaration is UTF-8, as XML itself says. UTF-16
 * (with or without a byte-order mark) and an ISO-8859-1 or US-ASCII declaration are
 * converted to UTF-8 first; any other declared encoding is read as UTF-8 with a note when
 * the file holds bytes outside ASCII.
 *
 * Invalid sequences become U+FFFD before parsing, so that a stray lead byte cannot swallow
 * the quote after it and columns count whole characters, and the text handed on always
 * ends in NUL bytes, where the parser stops whatever the last bytes are.
 */
struct UiText
{
    enum Status {
        Ready,          //!< text() holds UTF-8, NUL-padded
        ReadAsUtf8,     //!< as Ready, but the declared encoding was not honoured (note())
        DeclaresSubset, //!< a document type with an internal subset: refused (note())
    };

    Status status = Ready;
    QByteArray utf8;    //!< the UTF-8 text followed by PaddingBytes NUL bytes
    QString note;       //!< what is wrong, for Status other than Ready
    int subsetLine = 0; //!< 1-based position of the document type, for DeclaresSubset
    int subsetColumn = 0;

    //! NUL bytes after the text: one more than the longest UTF-8 sequence continues.
    static constexpr int PaddingBytes = 4;
};

//! Turns the raw \a bytes of a UI file into UTF-8 for the parser (see UiText).
UiText prepareUiText(QByteArray bytes);

#endif

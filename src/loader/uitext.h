#ifndef ORVEX_UITEXT_H
#define ORVEX_UITEXT_H

#include <QByteArray>
#include <QString>

/*!
 * The bytes of a UI file made ready for TinyXML, which is then always run in its UTF-8
 * mode.
 *
 * TinyXML's automatic detection takes a file without a byte-order mark or declaration for
 * "legacy" 8-bit text: character references such as "&#8230;" then come out as single
 * bytes, and columns count bytes. XML itself says such a file is UTF-8, so it is read as
 * UTF-8. UTF-16 (with or without a byte-order mark) and an ISO-8859-1 or US-ASCII
 * declaration are converted to UTF-8 first; any other declared encoding is read as UTF-8
 * with a note when the file holds bytes outside ASCII.
 *
 * TinyXML's UTF-8 mode also steps over the whole multi-byte sequence a lead byte announces,
 * without looking at what it steps over: a stray lead byte swallows the quote after it, and
 * one at the very end makes it read past the text. Invalid sequences therefore become
 * U+FFFD before parsing, and the text handed on always ends in enough NUL bytes to stop
 * the parser whatever its last bytes are.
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

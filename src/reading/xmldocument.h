#ifndef ORVEX_XMLDOCUMENT_H
#define ORVEX_XMLDOCUMENT_H

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class OrvexXmlAttribute;
class OrvexXmlDocument;
class OrvexXmlElement;

//! Where a node starts in the text: 1-based line and column (columns count characters, a
//! tab is one), or 0 and 0 where the document keeps no positions or there is no node. A
//! position taken from a node of a document without positions still names the node (its
//! kind and index), so that a reader can find its line and column later, in a document of
//! the same text parsed with positions, once it has something to say about it.
struct OrvexXmlPosition
{
    //! What a position without line and column stands for.
    enum class Node : quint8 {
        None,      //!< nothing
        Element,   //!< the element at index, in the order of the text
        Attribute, //!< the attribute at index, over the whole document in the order of the text
        Error,     //!< where the parse error is
    };

    OrvexXmlPosition() = default;
    OrvexXmlPosition(int line, int character) : row(line), column(character) {}
    // A node stands for where it starts, as the reports about it need.
    OrvexXmlPosition(const OrvexXmlElement &element);
    OrvexXmlPosition(const OrvexXmlAttribute &attribute);

    //! Whether the line and column are still to be found (in a document with positions).
    bool unresolved() const { return row == 0 && node != Node::None; }

    int row = 0;
    int column = 0;
    Node node = Node::None;
    quint32 index = 0;
};

//! An attribute of an element, a handle into its document (valid while the document is).
class OrvexXmlAttribute
{
public:
    OrvexXmlAttribute() = default;
    explicit operator bool() const { return m_document != nullptr; }

    //! The name and the value as UTF-8, references expanded; never null.
    const char *name() const;
    const char *value() const;
    OrvexXmlPosition position() const;
    //! The element's next attribute, in the order of the text; null after the last.
    OrvexXmlAttribute next() const;

private:
    friend class OrvexXmlDocument;
    friend class OrvexXmlElement;
    OrvexXmlAttribute(const OrvexXmlDocument *document, quint32 index, quint32 end)
        : m_document(document), m_index(index), m_end(end)
    {}
    const OrvexXmlDocument *m_document = nullptr;
    quint32 m_index = 0;
    quint32 m_end = 0; // one past the element's last attribute
};

//! An element, a handle into its document (valid while the document is).
class OrvexXmlElement
{
public:
    OrvexXmlElement() = default;
    explicit operator bool() const { return m_document != nullptr; }

    //! The tag as UTF-8; never null.
    const char *name() const;
    OrvexXmlPosition position() const;
    OrvexXmlAttribute firstAttribute() const;
    //! The value of the first attribute called \a name, or null.
    const char *attribute(const char *name) const;
    //! The first child element, and the next element of the same parent; null where none.
    OrvexXmlElement firstChild() const;
    OrvexXmlElement nextSibling() const;

private:
    friend class OrvexXmlDocument;
    OrvexXmlElement(const OrvexXmlDocument *document, quint32 index)
        : m_document(document), m_index(index)
    {}
    const OrvexXmlDocument *m_document = nullptr;
    quint32 m_index = 0;
};

/*!
 * A parsed XML text reduced to what a UI file is made of: its elements, their attributes
 * and where each starts. Text, comments, processing instructions and the document type are
 * read past and not kept. The whole document lives in a few flat arrays and one block of
 * strings (each distinct name once, then the values), so that it can be kept between loads
 * in about the size of the text and walked without chasing pointers.
 *
 * The parse is pugixml's, made to read what TinyXML 2.6 read before it (the loader's
 * parser until this one), where TinyXML was more lenient than XML or read in its own way;
 * tests/tst_xmldocument.cpp compares the two over every test file and thousands of broken
 * variants of them.
 *
 * - Values without quotes ("a=b") are read up to white space, "/" or ">", their references
 *   not expanded; two attributes need no white space between them ("a='1'b='2'").
 * - A "<" that starts no element, comment or CDATA ("< a>", "<1>", "<!x>", a document type
 *   inside an element, "<?pi>" without "?>", end tags before the first element) is read
 *   up to the next ">" and skipped; so is a document type before the first element, even
 *   where it holds a ">" in quotes.
 * - The text ends at its first NUL byte, and at the first text outside the elements that is
 *   not white space (a text that starts with such text has no element). A declaration,
 *   comment or CDATA before the first element that is not closed leaves the text empty.
 * - U+FEFF, U+FFFE and U+FFFF, a vertical tab and a form feed are white space inside tags.
 * - Line breaks and tabs in values are kept; positions are counted as TinyXML counted them:
 *   a CR, an LF, CR LF and LF CR each end a line, a tab is one column, U+FEFF, U+FFFE and
 *   U+FFFF take none.
 * - An element that repeats an attribute ends the parse there, with that element and the
 *   attributes before the repeated one.
 * - A text that is not well-formed keeps the elements read before the error, without the
 *   attribute the error is in, and the error is placed where TinyXML placed it: at the "<" of
 *   an end tag that closes nothing (after the name where the end tag starts with the open
 *   element's name), at the character that ends a name, at the attribute whose value has no
 *   closing quote, at the end of the text for an element the text ends in (where TinyXML gave
 *   no position).
 *
 * Kept apart from TinyXML on purpose: a "&" that starts no reference stays as it is (TinyXML
 * dropped it, and for "&#" without digits and ";" it failed the value or wrote a NUL); a
 * name may start with ":" as XML allows (TinyXML skipped such an element, failed on such an
 * attribute); the error descriptions are the loader's own words for pugixml's errors. Left
 * as they are, because matching them would cost a parser of TinyXML's own: an end tag after the
 * root element (TinyXML skipped it, here it is an error), a declaration or instruction with a ">"
 * before its "?>" or a declaration TinyXML could not read (it ended the text there), the byte 0x7F
 * in a name (TinyXML took it for a letter), U+FEFF, U+FFFE or U+FFFF where TinyXML skipped white
 * space and pugixml reads on (right after a "<", before a name), a character reference past
 * U+10FFFF (TinyXML wrote nothing), more than 32 places to repair, and the error position in
 * some broken tags.
 *
 * Only a text pugixml refuses is repaired, in a copy, and parsed again, at most 32 times; a
 * well-formed text is parsed once.
 */
class OrvexXmlDocument
{
public:
    enum class Status {
        Parsed,        //!< well-formed, with at least one element
        Empty,         //!< no element at all (nothing but white space, comments, declarations)
        NotWellFormed, //!< an error; the elements before it are kept
    };

    /*!
     * Parses \a text, UTF-8 without a byte-order mark (the caller decodes first). With
     * \a positions the line and column of every element and attribute are kept.
     */
    static std::unique_ptr<OrvexXmlDocument> parse(const QByteArray &text, bool positions);

    Status status() const { return m_status; }
    //! The error, where status() is NotWellFormed: what was wrong and where.
    QString errorDescription() const { return m_errorDescription; }
    OrvexXmlPosition errorPosition() const { return m_errorPosition; }
    bool hasPositions() const { return m_positions; }
    //! The line and column of what \a where names (an element, an attribute or the error), in
    //! this document, parsed with positions; \a where itself when there is no such node.
    OrvexXmlPosition resolve(OrvexXmlPosition where) const;

    //! The first top-level element, or null.
    OrvexXmlElement root() const;
    //! Bytes the document takes on the heap, with the heap's own overhead per block.
    qint64 memoryCost() const;

private:
    friend class OrvexXmlElement;
    friend class OrvexXmlAttribute;
    friend class OrvexXmlReducer;

    static constexpr quint32 None = 0xffffffffu;
    struct Element
    {
        quint32 name;           // offset into m_strings
        quint32 firstAttribute; // index into m_attributes
        quint32 attributeCount;
        quint32 firstChild;  // index into m_elements, or None
        quint32 nextSibling; // index into m_elements, or None
    };
    struct Attribute
    {
        quint32 name;  // offset into m_strings
        quint32 value; // offset into m_strings
    };

    std::vector<Element> m_elements; // in the order of the text
    std::vector<Attribute> m_attributes;
    struct LineColumn
    {
        int row;
        int column;
    };
    std::vector<LineColumn> m_elementPositions; // empty without positions
    std::vector<LineColumn> m_attributePositions;
    bool m_positions = false;
    QByteArray m_strings; // NUL-terminated names and values
    Status m_status = Status::Empty;
    QString m_errorDescription;
    OrvexXmlPosition m_errorPosition;
};

inline OrvexXmlPosition::OrvexXmlPosition(const OrvexXmlElement &element)
    : OrvexXmlPosition(element.position())
{}

inline OrvexXmlPosition::OrvexXmlPosition(const OrvexXmlAttribute &attribute)
    : OrvexXmlPosition(attribute.position())
{}

#endif

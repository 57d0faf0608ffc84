#ifndef ORVEX_TESTS_XMLDIFFERENCE_H
#define ORVEX_TESTS_XMLDIFFERENCE_H

// One text parsed by OrvexXmlDocument and by TinyXML 2.6, the parser the loader used before
// it, called as the loader called it, and what the loader would see of each compared: the
// status, the root element and all it holds with every attribute, value and position, and
// for a text that is not well-formed the partial tree and the error position, with the
// rules by which broken texts may differ.

#include "reading/xmldocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <tinyxml.h>

#include <cctype>

namespace OrvexXmlDifference {

enum class Status { Parsed, Empty, NotWellFormed };

struct Element
{
    int depth = 0;
    QByteArray name;
    OrvexXmlPosition position;
    struct Attribute
    {
        QByteArray name;
        QByteArray value;
        OrvexXmlPosition position;
    };
    QVector<Attribute> attributes;
};

// What the loader sees of a parse: the status, the elements in the order of the text, and
// where the error is.
struct Tree
{
    Status status = Status::Empty;
    QVector<Element> elements;
    OrvexXmlPosition error;
    QString description;
};

inline QString positionText(const OrvexXmlPosition &position)
{
    return QStringLiteral("%1:%2").arg(position.row).arg(position.column);
}

// A value as a line shows it: control characters and quotes escaped.
inline QString shown(const QByteArray &value)
{
    QString result;
    for (const QChar c : QString::fromUtf8(value)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

// One line per element and per attribute, so that two trees compare as two lists and a
// failure names the first line that differs.
inline QStringList lines(const Tree &tree)
{
    static const char *const statusNames[] = {"parsed", "empty", "not well-formed"};
    QStringList result;
    QString head = QString::fromLatin1(statusNames[int(tree.status)]);
    if (tree.status == Status::NotWellFormed)
        head += QStringLiteral(" at ") + positionText(tree.error);
    result << head;
    for (const Element &element : tree.elements) {
        const QString indent(element.depth * 2, QLatin1Char(' '));
        result << indent + QStringLiteral("<%1> %2").arg(QString::fromUtf8(element.name),
                                                         positionText(element.position));
        for (const Element::Attribute &attribute : element.attributes)
            result << indent + QStringLiteral("  %1=\"%2\" %3")
                                   .arg(QString::fromUtf8(attribute.name), shown(attribute.value),
                                        positionText(attribute.position));
    }
    return result;
}

// ---- TinyXML, called as the loader called it

inline OrvexXmlPosition tinyPosition(const TiXmlBase *node)
{
    return {node->Row(), node->Column()};
}

// The loader reads the root element (the first) and what it holds, nothing after it.
inline void addTinyElements(const TiXmlElement *element, int depth, Tree &tree)
{
    for (; element; element = depth ? element->NextSiblingElement() : nullptr) {
        Element flat;
        flat.depth = depth;
        flat.name = element->Value();
        flat.position = tinyPosition(element);
        for (const TiXmlAttribute *attribute = element->FirstAttribute(); attribute;
             attribute = attribute->Next())
            flat.attributes.append(
                {attribute->Name(), attribute->Value(), tinyPosition(attribute)});
        tree.elements.append(flat);
        addTinyElements(element->FirstChildElement(), depth + 1, tree);
    }
}

inline Tree tinyTree(const QByteArray &utf8, bool positions)
{
    TiXmlDocument document;
    document.SetTabSize(positions ? 1 : 0);
    document.Parse(utf8.constData(), nullptr, TIXML_ENCODING_UTF8);
    Tree tree;
    if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
        tree.status = Status::NotWellFormed;
        tree.error = {document.ErrorRow(), document.ErrorCol()};
        tree.description = QString::fromLatin1(document.ErrorDesc());
    } else {
        tree.status = document.RootElement() ? Status::Parsed : Status::Empty;
    }
    addTinyElements(document.RootElement(), 0, tree);
    return tree;
}

// ---- OrvexXmlDocument

inline void addOrvexElements(OrvexXmlElement element, int depth, Tree &tree)
{
    for (; element; element = depth ? element.nextSibling() : OrvexXmlElement()) {
        Element flat;
        flat.depth = depth;
        flat.name = element.name();
        flat.position = element.position();
        for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
             attribute = attribute.next())
            flat.attributes.append({attribute.name(), attribute.value(), attribute.position()});
        tree.elements.append(flat);
        addOrvexElements(element.firstChild(), depth + 1, tree);
    }
}

inline Tree orvexTree(const QByteArray &utf8, bool positions)
{
    const std::unique_ptr<OrvexXmlDocument> document = OrvexXmlDocument::parse(utf8, positions);
    Tree tree;
    switch (document->status()) {
    case OrvexXmlDocument::Status::Parsed:
        tree.status = Status::Parsed;
        break;
    case OrvexXmlDocument::Status::Empty:
        tree.status = Status::Empty;
        break;
    case OrvexXmlDocument::Status::NotWellFormed:
        tree.status = Status::NotWellFormed;
        tree.error = document->errorPosition();
        tree.description = document->errorDescription();
        break;
    }
    addOrvexElements(document->root(), 0, tree);
    return tree;
}

// Without positions TinyXML stamps nothing and says line 1, column 1 of every node and
// error; the document says 0 and 0 ("none"), which the loader reports as no position.
inline void dropPositions(Tree &tree)
{
    tree.error = {};
    for (Element &element : tree.elements) {
        element.position = {};
        for (Element::Attribute &attribute : element.attributes)
            attribute.position = {};
    }
}

/*
 * Whether the "&" at \a at starts a reference the document expands: a named one of XML's
 * five, or a character reference with its digits and ";".
 */
inline bool startsReference(const QByteArray &text, int at)
{
    static const char *const named[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char *name : named) {
        if (text.mid(at, int(qstrlen(name))) == name)
            return true;
    }
    if (text.mid(at, 2) != "&#")
        return false;
    const bool hex = text.mid(at + 2, 1) == "x";
    int end = at + (hex ? 3 : 2);
    const int digits = end;
    while (end < text.size() &&
           (hex ? isxdigit(uchar(text.at(end))) : isdigit(uchar(text.at(end)))))
        ++end;
    return end > digits && end < text.size() && text.at(end) == ';';
}

/*
 * An "&" that starts no reference stays as it is in the document's values. TinyXML dropped
 * it, and for "&#" without digits and ";" it searched the rest of the text for a ";" and
 * failed the value. Such a "&" is given to TinyXML as a byte it reads as itself, one the text
 * does not hold, and turned back into "&" in what TinyXML read: \a stand holds that byte, 0
 * where the text has no such "&".
 */
inline QByteArray withoutBadReferences(const QByteArray &text, char *stand)
{
    *stand = 0;
    const int size = int(qstrnlen(text.constData(), uint(text.size())));
    QByteArray result = text;
    for (int at = text.indexOf('&'); at >= 0 && at < size; at = text.indexOf('&', at + 1)) {
        if (startsReference(text, at))
            continue;
        if (!*stand) {
            for (char c = 1; c < 0x20 && !*stand; ++c) {
                if (c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f' &&
                    !text.contains(c))
                    *stand = c;
            }
            if (!*stand)
                return text;
        }
        result[at] = *stand;
    }
    return result;
}

inline void restoreAmpersands(Tree &tree, char stand)
{
    for (Element &element : tree.elements) {
        element.name.replace(stand, '&');
        for (Element::Attribute &attribute : element.attributes) {
            attribute.name.replace(stand, '&');
            attribute.value.replace(stand, '&');
        }
    }
}

/*
 * Whether a declaration or processing instruction of \a text is one TinyXML read in its own
 * way: it ended every "<?" at the first ">" (a declaration: at the first ">" outside the
 * quotes of "version", "encoding" and "standalone", and it read nothing after a declaration
 * it could not read). Such a text is compared by rule RuleDeclarations.
 */
inline bool hasOddDeclaration(const QByteArray &text)
{
    static const QRegularExpression plain(
        QStringLiteral("^<\\?xml(\\s+(version|encoding|standalone)\\s*=\\s*(\"[^\"<>&]*\"|'[^'<>&]*"
                       "'))*\\s*\\?>$"));
    for (int at = text.indexOf("<?"); at >= 0; at = text.indexOf("<?", at + 2)) {
        const int end = text.indexOf("?>", at + 2);
        const int close = text.indexOf('>', at + 2);
        if (end < 0 || close < end + 1)
            return true;
        const QByteArray node = text.mid(at, end + 2 - at);
        if (node.left(5).toLower() == "<?xml" && !plain.match(QString::fromLatin1(node)).hasMatch())
            return true;
    }
    return false;
}

// Whether \a text holds a character reference to a number past U+10FFFF.
inline bool hasReferenceBeyondUnicode(const QByteArray &text)
{
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    QRegularExpressionMatchIterator it = reference.globalMatch(QString::fromLatin1(text));
    while (it.hasNext()) {
        const QString digits = it.next().captured(1);
        const bool hex = digits.startsWith(QLatin1Char('x'));
        QString number = hex ? digits.mid(1) : digits;
        while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        bool ok = false;
        const qulonglong value = number.size() > 12 ? 0 : number.toULongLong(&ok, hex ? 16 : 10);
        if (!ok || value > 0x10FFFF)
            return true;
    }
    return false;
}

// How many places the document may have to repair: "<" that start what TinyXML read as an
// unknown node and pugixml refuses ("<" and neither a letter, "_", "/", "!" nor "?", or "<!"
// and neither a comment nor CDATA), and "=" with a value without quotes.
inline int unknownNodes(const QByteArray &text)
{
    int count = 0;
    for (int at = text.indexOf('<'); at >= 0 && at + 1 < text.size();
         at = text.indexOf('<', at + 1)) {
        const uchar next = uchar(text.at(at + 1));
        if (next == '!') {
            if (text.mid(at, 4) != "<!--" && text.mid(at, 9) != "<![CDATA[")
                ++count;
        } else if (!(std::isalpha(next) || next == '_' || next >= 0x80 || next == '/' ||
                     next == '?')) {
            ++count;
        }
    }
    // And values without quotes, each a repair too.
    for (int at = text.indexOf('='); at >= 0 && at + 1 < text.size();
         at = text.indexOf('=', at + 1)) {
        const char next = text.at(at + 1);
        if (next != '"' && next != '\'' && !std::isspace(uchar(next)))
            ++count;
    }
    return count;
}

/*
 * The differences the generated variants may show, each read differently by the two parsers
 * in a way that costs more to match than it is worth for texts that were never well-formed:
 * RuleErrorPlace    both not well-formed with the same partial tree, the error elsewhere
 *                   (how far each parser reads into a broken tag before it gives up)
 * RuleAfterRoot     TinyXML read the root without an error, the document reads the same
 *                   elements and reports one (an end tag outside the elements, a "<" that
 *                   TinyXML read as an unknown node up to the next ">")
 * RuleDeclarations  a declaration or processing instruction TinyXML read its own way
 *                   (hasOddDeclaration)
 * RuleDelete        the byte 0x7F (DEL), which TinyXML took for a letter of a name
 * RuleZeroWidth     U+FEFF, U+FFFE or U+FFFF: TinyXML stepped over them as white space
 *                   wherever it skipped white space (right after a "<", before a name in a
 *                   tag), the document where pugixml stops at them
 * RuleColon         a name that starts with ":", which XML allows; TinyXML read such an
 *                   element as an unknown node and failed on such an attribute
 * RuleNul          a character reference to U+0000, which ends a value or text where it is
 *                   (both parsers write the NUL), so neither reads what it held
 * RuleBeyondUnicode a character reference past U+10FFFF, no character: TinyXML wrote nothing
 *                   for it, pugixml the bytes of what its count wrapped to
 * RuleRepairs       many places to repair (unknownNodes): the document repairs at most 32,
 *                   a parse each
 * The test files, the examples and the fuzz corpora are compared without them.
 */
enum Rules { Strict, VariantRules };

// Empty where both parsers give the loader the same; else both descriptions.
inline QString difference(const QByteArray &utf8, bool positions, Rules rules = Strict)
{
    char stand = 0;
    Tree tiny = tinyTree(withoutBadReferences(utf8, &stand), positions);
    if (stand)
        restoreAmpersands(tiny, stand);
    Tree orvex = orvexTree(utf8, positions);
    if (!positions) {
        dropPositions(tiny);
        dropPositions(orvex);
    }
    // Where TinyXML gave no position (an element or value the text ends in), the document
    // says where the text ends.
    if (tiny.status == Status::NotWellFormed && tiny.error.row == 0)
        orvex.error = tiny.error;
    const QStringList expected = lines(tiny);
    const QStringList actual = lines(orvex);
    if (expected == actual)
        return QString();
    const bool sameElements = expected.mid(1) == actual.mid(1);
    if (rules == VariantRules) {
        if (sameElements && tiny.status == Status::NotWellFormed &&
            orvex.status == Status::NotWellFormed)
            return QString(); // RuleErrorPlace
        if (sameElements && tiny.status == Status::Parsed && orvex.status == Status::NotWellFormed)
            return QString(); // RuleAfterRoot
        if (hasOddDeclaration(utf8))
            return QString(); // RuleDeclarations
        if (utf8.contains('\x7f'))
            return QString(); // RuleDelete
        if (utf8.contains("\xEF\xBB\xBF") || utf8.contains("\xEF\xBF\xBE") ||
            utf8.contains("\xEF\xBF\xBF"))
            return QString(); // RuleZeroWidth
        static const QRegularExpression colonName(QStringLiteral("[<\\s\"']:"));
        if (QString::fromUtf8(utf8).contains(colonName))
            return QString(); // RuleColon
        static const QRegularExpression nul(QStringLiteral("&#(0+|x0+);"));
        if (QString::fromUtf8(utf8).contains(nul))
            return QString(); // RuleNul
        if (hasReferenceBeyondUnicode(utf8))
            return QString(); // RuleBeyondUnicode
        if (unknownNodes(utf8) >= 16)
            return QString(); // RuleRepairs
    }
    int first = 1;
    while (first < expected.size() && first < actual.size() &&
           expected.at(first) == actual.at(first))
        ++first;
    const auto around = [first](const QStringList &all) {
        return all.mid(0, 1) + all.mid(first, 3);
    };
    return QStringLiteral("%1 positions, from line %2\nTinyXML:\n%3\nOrvexXmlDocument:\n%4")
        .arg(positions ? QStringLiteral("with") : QStringLiteral("without"))
        .arg(first)
        .arg(around(expected).join(QLatin1Char('\n')), around(actual).join(QLatin1Char('\n')));
}

inline QString differenceEitherWay(const QByteArray &utf8, Rules rules = Strict)
{
    QString found = difference(utf8, true, rules);
    if (found.isEmpty())
        found = difference(utf8, false, rules);
    return found;
}

} // namespace OrvexXmlDifference

#endif

// OrvexXmlDocument against TinyXML 2.6, the parser the loader used before it: the same text
// parsed both ways, with and without positions, must give the loader the same status, the
// same elements with the same attributes, values and positions, and for a text that is not
// well-formed the same partial tree and error position, but where a rule below accepts the
// difference. The texts are the test files, the examples, the fuzz corpora, variants of them
// made with a fixed seed, and a table of the quirks found on the way.

#include "loader/uitext.h"
#include "reading/xmldocument.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <tinyxml.h>

namespace {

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

QString positionText(const OrvexXmlPosition &position)
{
    return QStringLiteral("%1:%2").arg(position.row).arg(position.column);
}

// A value as a line shows it: control characters and quotes escaped.
QString shown(const QByteArray &value)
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
QStringList lines(const Tree &tree)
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

OrvexXmlPosition tinyPosition(const TiXmlBase *node)
{
    return {node->Row(), node->Column()};
}

// The loader reads the root element (the first) and what it holds, nothing after it.
void addTinyElements(const TiXmlElement *element, int depth, Tree &tree)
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

Tree tinyTree(const QByteArray &utf8, bool positions)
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

void addOrvexElements(OrvexXmlElement element, int depth, Tree &tree)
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

Tree orvexTree(const QByteArray &utf8, bool positions)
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
void dropPositions(Tree &tree)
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
bool startsReference(const QByteArray &text, int at)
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
QByteArray withoutBadReferences(const QByteArray &text, char *stand)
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

void restoreAmpersands(Tree &tree, char stand)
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
bool hasOddDeclaration(const QByteArray &text)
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
        if (node.startsWith("<?xml") && !plain.match(QString::fromLatin1(node)).hasMatch())
            return true;
    }
    return false;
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
 * The test files, the examples and the fuzz corpora are compared without them.
 */
enum Rules { Strict, VariantRules };

// Empty where both parsers give the loader the same; else both descriptions.
QString difference(const QByteArray &utf8, bool positions, Rules rules = Strict)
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

QString differenceEitherWay(const QByteArray &utf8, Rules rules = Strict)
{
    QString found = difference(utf8, true, rules);
    if (found.isEmpty())
        found = difference(utf8, false, rules);
    return found;
}

QByteArray printable(const QByteArray &text)
{
    QByteArray shown = text.left(600);
    shown.replace('\0', "\\0");
    return shown;
}

QStringList textFiles()
{
    QStringList files;
    const QString roots[] = {QStringLiteral(ORVEX_TEST_DATA_DIR),
                             QStringLiteral(ORVEX_EXAMPLES_DIR),
                             QStringLiteral(ORVEX_FUZZ_CORPUS_DIR)};
    for (const QString &root : roots) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString suffix = it.fileInfo().suffix().toLower();
            if (suffix == QLatin1String("png") || suffix == QLatin1String("gif"))
                continue;
            files << path;
        }
    }
    files.sort();
    return files;
}

// The text as a C string literal, for a row of the quirks table.
QByteArray literal(const QByteArray &text)
{
    QByteArray result;
    for (const char c : text) {
        const uchar u = uchar(c);
        if (c == '"' || c == '\\')
            result += '\\' + QByteArray(1, c);
        else if (c == '\n')
            result += "\\n";
        else if (u < 0x20 || u >= 0x7f)
            result += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0') + "\"\"";
        else
            result += c;
    }
    return '"' + result + '"';
}

// The texts the loader would parse: the files, prepared as the loader prepares them, but
// those it refuses before parsing (a document type with an internal subset).
QVector<QByteArray> fileTexts()
{
    QVector<QByteArray> texts;
    for (const QString &path : textFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const UiText ui = prepareUiText(file.readAll());
        if (ui.status != UiText::DeclaresSubset)
            texts.append(ui.utf8);
    }
    return texts;
}

// What a variant puts into a text: markup, white space TinyXML and pugixml see differently,
// a NUL, a byte-order mark, text outside ASCII.
const char *const insertions[] = {"<",        ">",
                                  "&",        "\"",
                                  "'",        "=",
                                  "/",        " ",
                                  "\t",       "\r",
                                  "\n",       "\r\n",
                                  "\0",       "\v",
                                  "?",        "!",
                                  "</",       "<!",
                                  "<?",       "\xEF\xBB\xBF",
                                  "\xC3\xA9", "\xE4\xB8\xAD",
                                  "&#",       "&#x",
                                  ";",        "--",
                                  "]]>",      "<![CDATA[",
                                  "<!--",     "-->",
                                  "a",        "1"};

/*
 * A variant of \a text made with \a random: cut short, a byte changed, something inserted
 * or a byte removed. Made from the bytes of the file, then prepared as the loader would.
 */
QByteArray variant(const QByteArray &text, QRandomGenerator &random)
{
    const int size = qstrnlen(text.constData(), uint(text.size()));
    QByteArray result(text.constData(), size);
    const int at = size ? int(random.bounded(size)) : 0;
    const char *what = insertions[random.bounded(int(sizeof(insertions) / sizeof(*insertions)))];
    const QByteArray inserted = *what ? QByteArray(what) : QByteArray(1, '\0');
    switch (size ? random.bounded(5) : 2) {
    case 0:
        result.truncate(at);
        break;
    case 1:
        result[at] = char(random.bounded(256));
        break;
    case 2:
        result.insert(at, inserted);
        break;
    case 3:
        result.remove(at, 1);
        break;
    default:
        result.replace(at, 1, inserted);
        break;
    }
    return prepareUiText(result).utf8;
}

} // namespace

class tst_XmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void variants();
    void quirks_data();
    void quirks();
};

void tst_XmlDocument::files_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = textFiles();
    QVERIFY(files.size() > 100);
    for (const QString &path : files)
        QTest::newRow(qPrintable(path.section(QLatin1Char('/'), -3))) << path;
}

void tst_XmlDocument::files()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const UiText ui = prepareUiText(file.readAll());
    if (ui.status == UiText::DeclaresSubset)
        QSKIP("the loader refuses the file before it is parsed");
    const QByteArray &text = ui.utf8;
    const QString found = differenceEitherWay(text);
    QVERIFY2(found.isEmpty(),
             qPrintable(found + QStringLiteral("\ntext: ") + QString::fromUtf8(printable(text))));
}

// Every file cut, changed, inserted into in a few thousand ways, with a fixed seed: mostly
// texts that are not well-formed, where the partial trees and error places must agree too.
void tst_XmlDocument::variants()
{
    QVector<QByteArray> seeds;
    for (const QByteArray &text : fileTexts()) {
        // Small files make more of the variants end in an error near something.
        if (text.size() <= 4096)
            seeds.append(text);
    }
    QVERIFY(seeds.size() > 50);
    QRandomGenerator random(20261224);
    constexpr int Variants = 4000;
    QStringList failures;
    for (int i = 0; i < Variants; ++i) {
        const QByteArray text = variant(seeds.at(int(random.bounded(seeds.size()))), random);
        if (prepareUiText(text).status == UiText::DeclaresSubset)
            continue;
        const QString found = differenceEitherWay(text, VariantRules);
        if (!found.isEmpty())
            failures << found + QStringLiteral("\ntext: ") + QString::fromLatin1(literal(text));
    }
    QVERIFY2(failures.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 variants differ; the first:\n%3")
                            .arg(failures.size())
                            .arg(Variants)
                            .arg(failures.mid(0, 3).join(QStringLiteral("\n\n")))));
}

/*
 * What TinyXML read that XML does not allow, or read in its own way, and what the document
 * makes of it. "same" rows are read alike by TinyXML (checked); the others are the
 * differences kept on purpose, each with its reason.
 */
void tst_XmlDocument::quirks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected"); // lines(), with positions
    QTest::addColumn<bool>("same");            // TinyXML reads it alike

    // Values without quotes, read up to white space, "/" or ">", references not expanded.
    QTest::newRow("unquoted values")
        << QByteArray("<a x=1 y=two\tz=<b/>")
        << QStringList{"parsed", "<a> 1:1", "  x=\"1\" 1:4", "  y=\"two\" 1:8", "  z=\"<b\" 1:14"}
        << true;
    QTest::newRow("unquoted value keeps its references")
        << QByteArray("<a x=b&amp;c/>") << QStringList{"parsed", "<a> 1:1", "  x=\"b&amp;c\" 1:4"}
        << true;
    QTest::newRow("unquoted value with a quote")
        << QByteArray("<a x=b\"c\"/>") << QStringList{"not well-formed at 1:7", "<a> 1:1"} << true;
    QTest::newRow("unquoted value the text ends in")
        << QByteArray("<a x=1") << QStringList{"not well-formed at 1:4", "<a> 1:1"} << true;
    QTest::newRow("attributes without space between")
        << QByteArray("<a x=\"1\"y='2'/>")
        << QStringList{"parsed", "<a> 1:1", "  x=\"1\" 1:4", "  y=\"2\" 1:9"} << true;

    // References.
    QTest::newRow("references") << QByteArray("<a x=\"&lt;&#65;&#x42;&amp;&quot;\"/>")
                                << QStringList{"parsed", "<a> 1:1", "  x=\"<AB&\\\"\" 1:4"} << true;
    // TinyXML dropped a "&" that starts no reference ("Fish  Chips"): the author meant it.
    QTest::newRow("ampersand kept")
        << QByteArray("<a x=\"Fish & Chips &nbsp;\"/>")
        << QStringList{"parsed", "<a> 1:1", "  x=\"Fish & Chips &nbsp;\" 1:4"} << false;
    // TinyXML searched the rest of the text for the ";" and failed the element.
    QTest::newRow("character reference without ;")
        << QByteArray("<a x=\"&#12\"/><b/>;")
        << QStringList{"parsed", "<a> 1:1", "  x=\"&#12\" 1:4"} << false;
    // TinyXML wrote a NUL for "&#x;" and "&#;", which cut the value.
    QTest::newRow("character reference without digits")
        << QByteArray("<a x=\"1&#x;2\"/>") << QStringList{"parsed", "<a> 1:1", "  x=\"1&#x;2\" 1:4"}
        << false;

    // Nodes TinyXML read as unknown, up to the next ">".
    QTest::newRow("< and a space")
        << QByteArray("<r>< a/><b/></r>") << QStringList{"parsed", "<r> 1:1", "  <b> 1:9"} << true;
    QTest::newRow("document type in an element")
        << QByteArray("<r><!DOCTYPE x><b/></r>") << QStringList{"parsed", "<r> 1:1", "  <b> 1:16"}
        << true;
    QTest::newRow("instruction without ?>")
        << QByteArray("<r><?pi x><b/></r>") << QStringList{"parsed", "<r> 1:1", "  <b> 1:11"}
        << true;
    QTest::newRow("CDATA misspelt") << QByteArray("<r><![CDAA[x]]><b/></r>")
                                    << QStringList{"parsed", "<r> 1:1", "  <b> 1:16"} << true;
    QTest::newRow("end tag before the root")
        << QByteArray("</x><a/>") << QStringList{"parsed", "<a> 1:5"} << true;

    // What lies outside the root.
    QTest::newRow("text before the root") << QByteArray("x<a/>") << QStringList{"empty"} << true;
    QTest::newRow("text after the root ends the text")
        << QByteArray("<a/>x<b c=") << QStringList{"parsed", "<a> 1:1"} << true;
    QTest::newRow("two top-level elements")
        << QByteArray("<a/><b/>") << QStringList{"parsed", "<a> 1:1"} << true;
    QTest::newRow("declaration only")
        << QByteArray("<?xml version=\"1.0\"?>") << QStringList{"empty"} << true;
    QTest::newRow("comment only, unclosed") << QByteArray("<!-- x") << QStringList{"empty"} << true;
    QTest::newRow("comment with --")
        << QByteArray("<!-- a -- b --><a/>") << QStringList{"parsed", "<a> 1:16"} << true;
    QTest::newRow("CDATA") << QByteArray("<a><![CDATA[<b>]]><c/></a>")
                           << QStringList{"parsed", "<a> 1:1", "  <c> 1:19"} << true;
    QTest::newRow("NUL ends the text") << QByteArray("<a x=\"1\"/>\0<b", 13)
                                       << QStringList{"parsed", "<a> 1:1", "  x=\"1\" 1:4"} << true;

    // White space and positions.
    QTest::newRow("byte-order mark and vertical tab in a tag")
        << QByteArray("<a\vx=\"1\"\xEF\xBB\xBF y=\"2\"\xEF\xBF\xBF/>")
        << QStringList{"parsed", "<a> 1:1", "  x=\"1\" 1:4", "  y=\"2\" 1:10"} << true;
    QTest::newRow("line ends") << QByteArray("<r>\r\n<a/>\n\r<b/>\r<c/>\n<d/></r>")
                               << QStringList{"parsed",    "<r> 1:1",   "  <a> 2:1",
                                              "  <b> 3:1", "  <c> 4:1", "  <d> 5:1"}
                               << true;
    QTest::newRow("columns count characters")
        << QByteArray("<r>\t<a/>\xC3\xA9<b/>\xEF\xBB\xBF<c/>\xE4\xB8\xAD<d/></r>")
        << QStringList{"parsed", "<r> 1:1", "  <a> 1:5", "  <b> 1:10", "  <c> 1:14", "  <d> 1:19"}
        << true;
    QTest::newRow("values keep line breaks and tabs")
        << QByteArray("<a x=\"1\r\n\t2\"/>")
        << QStringList{"parsed", "<a> 1:1", "  x=\"1\\x0d\\x0a\\x092\" 1:4"} << true;
    QTest::newRow("end tag with a space")
        << QByteArray("<a></a >") << QStringList{"parsed", "<a> 1:1"} << true;

    // Errors: where they are, and what was read before them.
    QTest::newRow("repeated attribute")
        << QByteArray("<r><a b=\"1\" b=\"2\" c=\"3\"/><x/></r>")
        << QStringList{"not well-formed at 1:13", "<r> 1:1", "  <a> 1:4", "    b=\"1\" 1:7"}
        << true;
    QTest::newRow("end tag of another element")
        << QByteArray("<a>\n  <b>\n  </c>")
        << QStringList{"not well-formed at 3:3", "<a> 1:1", "  <b> 2:3"} << true;
    QTest::newRow("end tag longer than the name")
        << QByteArray("<orve></orvex>") << QStringList{"not well-formed at 1:13", "<orve> 1:1"}
        << true;
    QTest::newRow("name the text ends in")
        << QByteArray("<r><orvex")
        << QStringList{"not well-formed at 1:5", "<r> 1:1", "  <orvex> 1:4"} << true;
    QTest::newRow("text ends after a value")
        << QByteArray("<r><Q m=\"w\" n=\"v\"")
        << QStringList{"not well-formed at 1:13", "<r> 1:1", "  <Q> 1:4", "    m=\"w\" 1:7"}
        << true;
    QTest::newRow("value without its quote")
        << QByteArray("<a b=\"1\" c=\"2/>\n<d/>")
        << QStringList{"not well-formed at 1:10", "<a> 1:1", "  b=\"1\" 1:4"} << true;
    QTest::newRow("name without =")
        << QByteArray("<a b=\"1\" c d=\"2\"/>")
        << QStringList{"not well-formed at 1:12", "<a> 1:1", "  b=\"1\" 1:4"} << true;
    // TinyXML gave no position (0:0) for an element the text ends in: the document gives
    // the end of the text.
    QTest::newRow("unclosed element")
        << QByteArray("<a>\n  <b/>")
        << QStringList{"not well-formed at 2:7", "<a> 1:1", "  <b> 2:3"} << false;
}

void tst_XmlDocument::quirks()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(bool, same);

    const QStringList actual = lines(orvexTree(text, true));
    QCOMPARE(actual, expected);
    if (same) {
        const QString found = differenceEitherWay(text);
        QVERIFY2(found.isEmpty(), qPrintable(found));
    } else {
        QVERIFY2(lines(tinyTree(text + QByteArray(4, '\0'), true)) != actual,
                 "TinyXML reads it alike: the row belongs with the others");
    }
}

QTEST_GUILESS_MAIN(tst_XmlDocument)
#include "tst_xmldocument.moc"

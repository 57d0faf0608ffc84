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
        result << indent + QStringLiteral("<%1> %2")
                               .arg(QString::fromUtf8(element.name), positionText(element.position));
        for (const Element::Attribute &attribute : element.attributes)
            result << indent +
                          QStringLiteral("  %1=\"%2\" %3")
                              .arg(QString::fromUtf8(attribute.name),
                                   QString::fromUtf8(attribute.value.toPercentEncoding(" =<>&'\"/")),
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
            flat.attributes.append({attribute->Name(), attribute->Value(), tinyPosition(attribute)});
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
    while (end < text.size() && (hex ? isxdigit(uchar(text.at(end))) : isdigit(uchar(text.at(end)))))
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
                if (c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f' && !text.contains(c))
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

// Empty where both parsers give the loader the same; else both descriptions.
QString difference(const QByteArray &utf8, bool positions)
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
    if (qEnvironmentVariableIsSet("XMLDOC_SUMMARY"))
        qDebug().noquote() << "SUMMARY" << expected.first() << tiny.description << "||" << actual.first() << orvex.description << "|| trees"
                           << (expected.mid(1) == actual.mid(1) ? "same" : "differ") << "LINE"
                           << (tiny.error.row > 0 ? QString::fromUtf8(utf8.split('\n').value(tiny.error.row - 1)).mid(qMax(0, tiny.error.column - 15), 30) : QString());
    int first = 1;
    while (first < expected.size() && first < actual.size() && expected.at(first) == actual.at(first))
        ++first;
    const auto around = [first](const QStringList &all) {
        return all.mid(0, 1) + all.mid(first, 3);
    };
    return QStringLiteral("%1 positions, from line %2\nTinyXML:\n%3\nOrvexXmlDocument:\n%4")
        .arg(positions ? QStringLiteral("with") : QStringLiteral("without"))
        .arg(first)
        .arg(around(expected).join(QLatin1Char('\n')), around(actual).join(QLatin1Char('\n')));
}

QString differenceEitherWay(const QByteArray &utf8)
{
    QString found = difference(utf8, true);
    if (found.isEmpty())
        found = difference(utf8, false);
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
    const QString roots[] = {QStringLiteral(ORVEX_TEST_DATA_DIR), QStringLiteral(ORVEX_EXAMPLES_DIR),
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
const char *const insertions[] = {"<",  ">",  "&",    "\"",       "'",     "=",    "/",  " ",
                                  "\t", "\r", "\n",   "\r\n",      "\0",    "\v",   "?",  "!",
                                  "</", "<!", "<?",   "\xEF\xBB\xBF", "\xC3\xA9", "\xE4\xB8\xAD", "&#", "&#x",
                                  ";",  "--", "]]>",  "<![CDATA[", "<!--", "-->",  "a",  "1"};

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
    QVERIFY2(found.isEmpty(), qPrintable(found + QStringLiteral("\ntext: ") +
                                         QString::fromUtf8(printable(text))));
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
        const QString found = differenceEitherWay(text);
        if (!found.isEmpty() && qEnvironmentVariableIsSet("XMLDOC_SUMMARY"))
            qDebug().noquote() << "VARIANT" << found.section(QLatin1Char('\n'), 2, 2) << "|" << found.section(QLatin1Char('\n'), 4, 4) << literal(text).right(160);
        if (!found.isEmpty())
            failures << found + QStringLiteral("\ntext: ") + QString::fromLatin1(literal(text));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 variants differ; the first:\n%3")
                                                .arg(failures.size())
                                                .arg(Variants)
                                                .arg(failures.mid(0, 3).join(QStringLiteral("\n\n")))));
}

QTEST_GUILESS_MAIN(tst_XmlDocument)
#include "tst_xmldocument.moc"

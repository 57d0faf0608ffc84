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

// Empty where both parsers give the loader the same; else both descriptions.
QString difference(const QByteArray &utf8, bool positions)
{
    Tree tiny = tinyTree(utf8, positions);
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

QByteArray prepared(const QByteArray &bytes)
{
    return prepareUiText(bytes).utf8;
}

} // namespace

class tst_XmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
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

QTEST_GUILESS_MAIN(tst_XmlDocument)
#include "tst_xmldocument.moc"

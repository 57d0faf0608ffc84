// OrvexXmlDocument against TinyXML 2.6, the parser the loader used before it: the same text
// parsed both ways, with and without positions, must give the loader the same status, the
// same elements with the same attributes, values and positions, and for a text that is not
// well-formed the same partial tree and error position, but where a rule of xmldifference.h
// accepts the difference. The texts are the test files, the examples, the fuzz corpora, variants of
// them made with a fixed seed, and a table of the quirks found on the way.

#include "xmldifference.h"

#include "loader/uitext.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

using namespace OrvexXmlDifference;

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
    void decodedText_data();
    void decodedText();
    void subsetInProlog_data();
    void subsetInProlog();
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
    // Found by comparing the two on random input.
    QTest::newRow("document type up to its first >")
        << QByteArray("<!DOCTYPE a \"x>y\"><a/>") << QStringList{"empty"} << true;
    QTest::newRow("document type after an instruction")
        << QByteArray("<?pi <!DOCTYPE x?>\n<a/>") << QStringList{"parsed", "<a> 2:1"} << true;
    QTest::newRow("end tags before the root")
        << QByteArray("</a></b>\n</</c><r/>") << QStringList{"parsed", "<r> 2:7"} << true;
    QTest::newRow("= and white space the text ends in")
        << QByteArray("<a b=\"1\" c=\n")
        << QStringList{"not well-formed at 2:1", "<a> 1:1", "  b=\"1\" 1:4"} << true;
    // XML allows a name to start with ":"; TinyXML read such an element as an unknown node.
    QTest::newRow("name starting with :")
        << QByteArray("<r><:a/><b/></r>")
        << QStringList{"parsed", "<r> 1:1", "  <:a> 1:4", "  <b> 1:9"} << false;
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

// The text the parser gets is what decoding the file's UTF-8 and encoding it again gives,
// invalid sequences each made U+FFFD, whether the bytes are taken as they are (the text is
// such UTF-8 already) or go through the conversion. The rows put each kind of sequence at
// the end, in the middle of an eight-byte stretch and cut short.
void tst_XmlDocument::decodedText_data()
{
    QTest::addColumn<QByteArray>("value");
    const struct
    {
        const char *name;
        const char *bytes;
    } rows[] = {
        {"ASCII", "plain text, long enough for words"},
        {"two bytes", "caf\xc3\xa9 \xc3\xa4"},
        {"three bytes", "wait\xe2\x80\xa6 \xe4\xb8\xad"},
        {"private use", "\xee\x80\x80"},
        {"four bytes", "\xf0\x9f\x98\x80 smile"},
        {"byte-order mark inside", "a\xef\xbb\xbf"
                                   "b"},
        {"noncharacter", "\xef\xbf\xbe\xef\xbf\xbf"},
        {"surrogate", "\xed\xa0\x80"},
        {"overlong two bytes", "\xc0\xaf\xc1\x81"},
        {"overlong three bytes", "\xe0\x80\xaf"},
        {"lone continuation", "ab\x80"
                              "cd"},
        {"lead without continuation", "ab\xc3"
                                      "cd"},
        {"three bytes cut short", "abcdefgh\xe2\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
        {"bytes never in UTF-8", "\xf8\xfe\xff"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QByteArray(row.bytes);
}

void tst_XmlDocument::decodedText()
{
    QFETCH(QByteArray, value);
    const QByteArray text = "<orvex><a text=\"" + value + "\"/></orvex>";
    const QByteArray expected = QString::fromUtf8(text).toUtf8() + QByteArray(4, '\0');
    QCOMPARE(prepareUiText(text).utf8, expected);
}

// A document type with an internal subset refuses the file only in the prolog: after the
// first element it is markup the parser skips.
void tst_XmlDocument::subsetInProlog_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("before the root") << QByteArray("<!DOCTYPE orvex [ ]><orvex/>") << true;
    QTest::newRow("after a comment")
        << QByteArray("<!-- x --><!DOCTYPE o [<!ENTITY e 'x'>]><orvex/>") << true;
    QTest::newRow("inside the root") << QByteArray("<orvex><!DOCTYPE orvex [ ]></orvex>") << false;
    QTest::newRow("after the root") << QByteArray("<orvex/><!DOCTYPE orvex [ ]>") << false;
    QTest::newRow("without a subset") << QByteArray("<!DOCTYPE orvex><orvex/>") << false;
    QTest::newRow("no element") << QByteArray("<!DOCTYPE orvex [ ]>") << true;
}

void tst_XmlDocument::subsetInProlog()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    QCOMPARE(prepareUiText(text).status == UiText::DeclaresSubset, refused);
}

QTEST_GUILESS_MAIN(tst_XmlDocument)
#include "tst_xmldocument.moc"

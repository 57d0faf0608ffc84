// The preview tool: --check output and exit codes, screenshots, and live reloading.

#include "orvextest.h"
#include "previewsession.h"

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// Carries what one run of the tool left behind, so that a test can compare exit code, output and
// diagnostics separately. runPreview() fills it, with carriage returns already removed, and the
// expected texts can use plain "\n" on every platform.
struct Run
{
    // Stays -1 when the run timed out, and is set to -1 when it crashed. The tests expect 0, 1 or
    // 2, so neither case can pass for a normal exit.
    int exitCode = -1;
    QString out;
    QString err;
};

// Chooses the environment the child process gets. It says nothing about the test program itself,
// which opens its own windows in the watch tests that use PreviewSession.
enum class WindowSystem {
    Offscreen, // QT_QPA_PLATFORM=offscreen, as the tests run
    None,      // no display and no platform asked for: an editor's linter, a CI job
};

// Runs the tool once as a separate process and blocks until it ends. It suits modes that finish by
// themselves; --watch keeps running, so watchPrintsEachLoadsDiagnostics() drives its own QProcess
// instead.
Run runPreview(const QStringList &arguments, WindowSystem display = WindowSystem::Offscreen)
{
    QProcess process;
    // Starts from a copy of the test's own environment, so that search paths and other settings
    // still reach the child; just the platform variables are changed below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == WindowSystem::Offscreen) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // QT_QPA_PLATFORM has to go along with the two display variables: the tests run with it
        // set to offscreen, and the child would inherit it and never have to choose a platform for
        // itself.
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(variable));
    }
    process.setProcessEnvironment(environment);
    // Keeps stderr out of the text read from stdout. Many tests compare stdout for equality, and a
    // stray message from Qt or the platform plugin mixed into it would make them fail.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(OrvexTest::besideProgram(ORVEX_PREVIEW_FROM_PROGRAM), arguments);
    // Well inside CTest's timeout, so that a run that hangs fails here and says which.
    if (!process.waitForFinished(20000)) {
        qWarning("orvex-preview %s: still running after 20 s", qPrintable(arguments.join(' ')));
        // Leaving here destroys the QProcess, which kills a child that is still running. The
        // caller gets an exit code of -1 and empty texts, so its first comparison with a real exit
        // code fails.
        return Run{};
    }
    // Lines end in "\r\n" on Windows.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char('\r')),
               QString::fromUtf8(process.readAllStandardError()).remove(QLatin1Char('\r'))};
}

QString compiledResources()
{
    return OrvexTest::besideProgram(ORVEX_TEST_RCC_FROM_PROGRAM);
}

// What QFile says when \a path cannot be opened, in the system's own words.
QString openError(const QString &path)
{
    QFile file(path);
    // An empty result means the file could be opened. Asking QFile for the text, rather than
    // spelling it out in the test, keeps the expected diagnostic right on systems that word the
    // error differently.
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// The result serves twice: as the argument given to the tool and as the start of the expected
// diagnostic. The tool repeats the path as it was given, so both must be the same string.
QString checkFile(const QString &name)
{
    return OrvexTest::dataPath(QStringLiteral("check/") + name);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without it. Most tests start the tool through
// runPreview() and judge its exit code and output. Four of the watch tests build a PreviewSession
// inside the test program instead, to look at its window, signals and messages directly.
class tst_OrvexPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void check_data();
    void check();
    void checkCleanExamples();
    void checkNamesWhatIsNoXml_data();
    void checkNamesWhatIsNoXml();
    void checkSeveralFilesTakesTheWorstStatus();
    void checkMenu();
    void loadMakesAProgramsClassesKnown();
    void baseClassWithoutTheLibrary();
    void extractsTheProgramsMarkedTexts();
    void treeShowsEntries();
    void checkEndsOnHostileRichText();
    void strictRefusesAndKeepsTextPlain();
    void checkDesignerForms_data();
    void checkDesignerForms();
    void showsADesignerForm();
    void nestedFilesFromACompiledResourceFile();
    void screenshotHasTheWidgetsSize();
    void fileThatDoesNotLoadFails();
    void treeIsExact();
    void treeLeavesQtsOwnChildrenOut();
    void modesWithoutADisplay_data();
    void modesWithoutADisplay();
    void windowWithoutADisplayFails();
    void watchReloadsAfterAChange();
    void watchFollowsIncludedFiles();
    void watchKeepsLastGoodViewOnBrokenFile_data();
    void watchKeepsLastGoodViewOnBrokenFile();
    void watchPrintsEachLoadsDiagnostics();
    void watchSurvivesARemovedFile();
};

// Qt Test calls this after each test function and after each data row. By then a PreviewSession
// that was local to the test has been destroyed, so the check sees what is left after its
// teardown.
void tst_OrvexPreview::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

// Each row is a file with one problem, and the expected text begins right after the file name. For
// the first row the whole output is the path of unknown-tag.xml, then ":3:5: warning: ...
// [unknown-tag]", then a line break.
void tst_OrvexPreview::check_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // line:column: ... [kind], after the file name
    QTest::addColumn<int>("exitCode");

    QTest::newRow("unknown tag") << "unknown-tag.xml"
                                 << ":3:5: warning: no class is registered under \"QLabell\": "
                                    "the element and its children are skipped; if it is a class "
                                    "of the program, --load the library that registers it "
                                    "[unknown-tag]"
                                 << 1;
    QTest::newRow("unknown property")
        << "unknown-property.xml"
        << ":2:32: warning: QLayoutWidget has no property \"colour\": "
           "the attribute is ignored [unknown-property]"
        << 1;
    QTest::newRow("malformed size")
        << "malformed-size.xml"
        << ":2:18: warning: fixSize=\"100\": 1 part(s) where 2 are needed, the fallback "
           "value is used; expected width,height [malformed-value]"
        << 1;
    QTest::newRow("refused value")
        << "refused-value.xml"
        << ":2:18: warning: property \"margin\" (int) refused the value \"wide\" "
           "[value-refused]"
        << 1;
    // Exit code 1, not 2: the elements before the break are still built, so --check treats the
    // file as loaded with a warning. A PreviewSession is stricter and keeps its last view when a
    // file is not well-formed.
    QTest::newRow("not well-formed")
        << "not-well-formed.xml"
        << ":3:1: warning: not well-formed XML: an end tag that does not match its start tag; the "
           "elements read before this point are built [not-well-formed]"
        << 1;
    QTest::newRow("column under a combo box")
        << "item-misuse.xml"
        << ":4:5: warning: \"model.column\" under QComboBox means nothing: it belongs in a "
           "QTreeWidget or QTableWidget, or a tree's \"model.item\"; the element and its "
           "children are skipped [item-misuse]"
        << 1;
    QTest::newRow("reference to no widget")
        << "unresolved-reference.xml"
        << ":3:31: warning: no widget is called \"hostEdit\" [unresolved-reference]" << 1;
    // The one row that expects 2. The root element is refused, so there is no content to build,
    // whereas the other rows end with a warning about one part of the file and exit with 1.
    QTest::newRow("wrong root")
        << "wrong-root.xml"
        << ":1:1: warning: root element is \"ui\", not \"orvex\" [wrong-root]" << 2;
    // The message names the place where the nested file was looked for, which depends on where the
    // test data lies. DATA stands for that folder until check() puts the real path in.
    QTest::newRow("missing nested file")
        << "missing-nested.xml"
        << ":2:18: warning: xmlPath \"check/missing.xml\": there is no "
           "DATA/check/missing.xml [nested-file-failed]"
        << 1;
}

void tst_OrvexPreview::check()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(int, exitCode);

    // An empty name gives the data folder with its closing slash, and chopped(1) takes the slash
    // off. The expected text writes "DATA/check/missing.xml" with a slash of its own, so leaving
    // it on would double it.
    const QString dataDir = OrvexTest::dataPath(QString()).chopped(1);
    const Run run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir, checkFile(file)});
    QCOMPARE(run.exitCode, exitCode);
    expected.replace(QStringLiteral("DATA"), dataDir);
    // Equality, not a search: the output must be this one diagnostic and its line break. A second
    // warning caused by the same mistake in the file would fail the row.
    QCOMPARE(run.out, checkFile(file) + expected + QLatin1Char('\n'));
}

void tst_OrvexPreview::checkCleanExamples()
{
    const QString examples = OrvexTest::examplesPath(QString()).chopped(1);
    const Run run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"),
                                examples, examples + QStringLiteral("/ui/main.xml"),
                                examples + QStringLiteral("/ui/alltags.xml"),
                                examples + QStringLiteral("/ui/settings.xml")});
    // The output is compared before the exit code, so that a failure prints the unexpected
    // diagnostic itself rather than just 1 against 0.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

void tst_OrvexPreview::checkNamesWhatIsNoXml_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected"); // line:column: what, after "FILE:"

    // Builds the fixed frame around a row's place and wording, for example "1:30: warning: not
    // XML, read leniently: a value without quotes [not-well-formed]". Both arguments go in with
    // one arg() call, so a percent sign in the first could not be taken for a placeholder.
    const auto lenient = [](const char *where, const char *what) {
        return QStringLiteral("%1: warning: not XML, read leniently: %2 [not-well-formed]")
            .arg(QLatin1String(where), QString::fromUtf8(what));
    };
    // The control row, full of things that look wrong but are XML: "<" and "&" inside a comment,
    // decimal and hexadecimal references, double quotes inside a single-quoted value, and a CDATA
    // section. A scan that merely searched for "&" or "<" would report them.
    QTest::newRow("clean, with references")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- a < comment & -->\n"
                      "<orvex><QLabel text=\"Fish &amp; Chips &#233; &#x263A; &lt;&gt;&quot;\" "
                      "toolTip='a \"b\"'/>\n<![CDATA[x]]></orvex>\n")
        << QStringList();
    // Columns count from 1. "<orvex>" takes 1 to 7, the QLabel tag opens at 8, the value's quote
    // is at 21 and "Fish " fills 22 to 26, which puts the "&" at 27.
    QTest::newRow("stray &") << QByteArray("<orvex><QLabel text=\"Fish & Chips\"/></orvex>")
                             << QStringList{lenient("1:27", "a \"&\" that starts no reference "
                                                            "(write \"&amp;\")")};
    QTest::newRow("& in text")
        << QByteArray("<orvex><QLayoutWidget>\n  Fish & Chips</QLayoutWidget></orvex>")
        << QStringList{lenient("2:8", "a \"&\" that starts no reference (write \"&amp;\")")};
    QTest::newRow("HTML entity")
        << QByteArray("<orvex><QLabel text=\"a&nbsp;b\"/></orvex>")
        << QStringList{lenient("1:23", "\"&nbsp;\" names no entity XML knows (write \"&amp;\" "
                                       "for a \"&\")")};
    // The reference is written correctly, but it names U+0001, a control character that XML 1.0
    // does not allow even as a reference. The place given is that of its "&".
    QTest::newRow("reference to no character")
        << QByteArray("<orvex><QLabel text=\"&#1;\"/></orvex>")
        << QStringList{lenient("1:22", "a character reference to no character XML allows")};
    // The place is the first character of the value, not the attribute's name: "layout" starts at
    // column 23, "=" is at 29 and "VBox" begins at 30.
    QTest::newRow("unquoted value") << QByteArray("<orvex><QLayoutWidget layout=VBox/></orvex>")
                                    << QStringList{lenient("1:30", "a value without quotes")};
    QTest::newRow("attributes not separated")
        << QByteArray("<orvex><QLabel text=\"a\"objectName=\"b\"/></orvex>")
        << QStringList{lenient("1:24", "an attribute without white space before it")};
    QTest::newRow("< in a value") << QByteArray("<orvex><QLabel text=\"1 < 2\"/></orvex>")
                                  << QStringList{lenient("1:24", "a \"<\" in a value (write "
                                                                 "\"&lt;\")")};
    // Two faults in one line check that reading goes on after the first. The root tag ends at
    // column 7 and the 16 characters of the widget's tag end at 23, so the stray "<" is at 24 and
    // the "<!" at 28.
    QTest::newRow("< that starts nothing")
        << QByteArray("<orvex><QLayoutWidget/>< b><!x></orvex>")
        << QStringList{lenient("1:24", "a \"<\" that starts no element (write \"&lt;\")"),
                       lenient("1:28", "a \"<\" that starts no element (write \"&lt;\")")};
    QTest::newRow("vertical tab in a tag")
        << QByteArray("<orvex><QLayoutWidget\vlayout=\"VBox\"/></orvex>")
        << QStringList{lenient("1:22", "a vertical tab or form feed in a tag (XML allows spaces, "
                                       "tabs and line breaks)")};
    QTest::newRow("text after the root")
        << QByteArray("<orvex><QLayoutWidget/></orvex>\ntrailing")
        << QStringList{lenient("2:1", "text after the root element")};
    // The root closes at column 31, and the second element is reported where it begins, at 32.
    QTest::newRow("element after the root")
        << QByteArray("<orvex><QLayoutWidget/></orvex><QLabel/>")
        << QStringList{lenient("1:32", "an element after the root element (XML has one root)")};
    QTest::newRow("every one of them")
        << QByteArray("<orvex>\n<QLabel text=\"R&D\"\n  margin=4/>\n</orvex>")
        << QStringList{lenient("2:16", "a \"&\" that starts no reference (write \"&amp;\")"),
                       lenient("3:10", "a value without quotes")};
}

// A file --check passes is one an editor and xmllint accept: each construct the loader
// reads leniently is named, with its place.
void tst_OrvexPreview::checkNamesWhatIsNoXml()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(dir, QStringLiteral("lenient.xml"), text);
    const Run run = runPreview({QStringLiteral("--check"), path});
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Removes "path:" from the lines, so that they begin with line and column as the rows do. The
    // temporary folder has another name on each run, so it could not be part of the expected text.
    lines.replaceInStrings(path + QLatin1Char(':'), QString());
    // Other diagnostics may accompany a broken file, so the lenient ones are picked out before
    // comparing. For the clean row the exit code below closes that gap: it must be 0, so no
    // warning of another kind may be present either.
    QStringList lenient = lines.filter(QStringLiteral("read leniently"));
    QCOMPARE(lenient, expected);
    QCOMPARE(run.exitCode, expected.isEmpty() ? 0 : 1);

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The skip comes after the tool's own result has been checked. On a machine without xmllint a
    // wrong diagnostic still fails the row, and just the comparison with a second parser is left
    // out.
    if (xmllint.isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed");
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(lint.waitForFinished(20000));
    // xmllint exits with 0 for a well-formed file. The two sides must agree both ways: a row with
    // no expected lines has to be accepted by it, and a row with at least one has to be rejected.
    QCOMPARE(lint.exitCode() == 0, expected.isEmpty());
}

void tst_OrvexPreview::checkSeveralFilesTakesTheWorstStatus()
{
    const QString dataDir = OrvexTest::dataPath(QString()).chopped(1);
    // The file with the worse result comes first on purpose. If the last file decided the status,
    // this run would end with 1, from the unknown tag, instead of 2.
    Run run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir,
                          checkFile(QStringLiteral("wrong-root.xml")),
                          checkFile(QStringLiteral("unknown-tag.xml"))});
    QCOMPARE(run.exitCode, 2);
    // Two line breaks mean one diagnostic from each file: the refused root of the first does not
    // keep the second from being checked.
    QCOMPARE(run.out.count(QLatin1Char('\n')), 2);

    // A file that includes itself must be cut off with a warning. If the nesting were followed
    // without end, runPreview() would give up after its time limit or see a crash, and the exit
    // code would be -1.
    run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir,
                      checkFile(QStringLiteral("self-include.xml"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("[include-cycle]")), qPrintable(run.out));
}

// Qt's rich-text engine crashes on 5,000 nested tables once it lays them out; --check shows
// nothing, so nothing is laid out.
void tst_OrvexPreview::checkEndsOnHostileRichText()
{
    QTemporaryDir dir;
    // The markup sits in an attribute value, so each "<" is written as "&lt;", while ">" may stand
    // as it is. The opening and closing tags are repeated equally often, which makes the text
    // balanced and 5,000 tables deep.
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("tables.xml"),
        "<orvex><QLabel text=\"" + QByteArray("&lt;table>&lt;tr>&lt;td>").repeated(5000) +
            QByteArray("&lt;/td>&lt;/tr>&lt;/table>").repeated(5000) + "\"/></orvex>");
    Run run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    // A text edit parses its HTML when it is set: too deep a nesting is skipped.
    const QString edit = OrvexTest::writeFile(
        dir, QStringLiteral("bold.xml"),
        "<orvex><QTextEdit html=\"" + QByteArray("&lt;b>&lt;i>").repeated(50000) +
            QByteArray("&lt;/i>&lt;/b>").repeated(50000) + "\"/></orvex>");
    run = runPreview({QStringLiteral("--check"), edit});
    // 50,000 pairs of two tags make 100,000 levels, far beyond the limit of 1,000 named in the
    // message. The place is that of the attribute: the QTextEdit tag opens at column 8, its name
    // ends at 17 and "html" starts at 19.
    QCOMPARE(run.out, edit + QStringLiteral(":1:19: warning: the HTML of \"html\" nests deeper "
                                            "than 1000 levels; the attribute is skipped "
                                            "[nesting-too-deep]\n"));
    QCOMPARE(run.exitCode, 1);
}

void tst_OrvexPreview::strictRefusesAndKeepsTextPlain()
{
    QTemporaryDir dir;
    // One label carries both things that --strict treats differently: a style sheet that reads a
    // file by absolute path, and 1,900 nested tables, which are 5,700 elements deep. The same file
    // then goes through three runs.
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("skin.xml"),
        "<orvex><QLabel styleSheet=\"background: url(/etc/hostname)\" text=\"" +
            QByteArray("&lt;table>&lt;tr>&lt;td>").repeated(1900) +
            QByteArray("&lt;/td>&lt;/tr>&lt;/table>").repeated(1900) + "\"/></orvex>");
    // The base line without --strict: neither the style sheet nor the text is reported, so the
    // warning in the next run comes from the option alone.
    Run run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--strict"), file});
    // Exactly one line is expected, for the style sheet at column 16. The text is not refused and
    // gives no diagnostic, because strict mode keeps it and changes how it is shown.
    QCOMPARE(run.out, file + QStringLiteral(":1:16: warning: attribute \"styleSheet\" is skipped: "
                                            "the style sheet reads /etc/hostname, outside the "
                                            "resources and the include root [strict-refusal]\n"));
    QCOMPARE(run.exitCode, 1);

    // Shown: laid out and painted as plain text (as rich text it would never finish).
    run = runPreview({QStringLiteral("--tree"), QStringLiteral("--strict"), file});
    // The time limit of runPreview() does part of the work here: a label that still laid its text
    // out as rich text would run into it and return -1.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QLatin1String("QLabel")));
}

void tst_OrvexPreview::checkMenu()
{
    const QString file = checkFile(QStringLiteral("menu-missing-submenu.xml"));
    // With --menu the file is followed by the name of the menu to build from it, here "m".
    Run run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--menu"), file, QStringLiteral("m")});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One missing submenu gives two lines: first the nested file that could not be opened, then
    // the entry that refers to it.
    QCOMPARE(lines.size(), 2);
    // The submenu's name is resolved against the folder of the menu file that mentions it, so the
    // expected path is built from there and not from an include root.
    const QString missing = QFileInfo(file).path() + QStringLiteral("/missing-submenu.xml");
    // Line and column are both 0 because the file was never read, so there is no place in it to
    // point to.
    QCOMPARE(lines.at(0), missing + QStringLiteral(":0:0: warning: cannot be opened: ") +
                              openError(missing) + QStringLiteral(" [file-unreadable]"));
    // QDom places an element near the end of its start tag; the line is what matters.
    QVERIFY2(lines.at(1).startsWith(file + QStringLiteral(":4:")), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith(
        QStringLiteral(": warning: submenu \"missing-submenu.xml\" of \"more\" did not load; "
                       "the entry opens an empty submenu [nested-file-failed]")));

    run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--menu"), file, QStringLiteral("absent")});
    // A menu name the file does not contain gives the tool nothing to check. That is 2, as for a
    // wrong root, and not the 1 of a menu that is built with warnings.
    QCOMPARE(run.exitCode, 2);

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--menu"),
                      OrvexTest::examplesPath(QStringLiteral("menus/menus.xml")),
                      QStringLiteral("fileMenu")});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

// A class of the program that says what it extends still opens without the program's
// library: as its base class, with its layout and children, and --check says so.
void tst_OrvexPreview::baseClassWithoutTheLibrary()
{
    const QString file = checkFile(QStringLiteral("host-fallback.xml"));
    Run run = runPreview({QStringLiteral("--tree"), file});
    // --tree succeeds although the class is unknown, since a tree could be built and printed. The
    // same file under --check exits with 1, because there the warnings decide.
    QCOMPARE(run.exitCode, 0);
    // Depth in the tree is two spaces a level. With the line break in front, the searched text
    // fixes the level too: the swatch is directly under the root, and the caption, with four
    // spaces, is inside the swatch.
    QVERIFY2(run.out.contains(QStringLiteral("\n  QWidget \"swatch\"")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\n    QLabel \"caption\" text=\"Red\"")),
             qPrintable(run.out));

    run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out,
             file +
                 QStringLiteral(":4:7: warning: no class is registered under \"OrvexTestSwatch\": "
                                "built as \"QWidget\", which it extends, with the properties "
                                "\"QWidget\" has; if it is a class of the program, --load the "
                                "library that registers it [base-class-built]\n") +
                 file +
                 QStringLiteral(":4:88: warning: QWidget has no property \"color\": the "
                                "attribute is ignored [unknown-property]\n"));

    // The same file with the library loaded: the line now carries the program's own class name,
    // which shows that the base class was a fallback and not a fixed choice.
    run = runPreview({QStringLiteral("--load"), QStringLiteral(ORVEX_TEST_PLUGIN),
                      QStringLiteral("--tree"), file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("\n  OrvexTestSwatch \"swatch\"")),
             qPrintable(run.out));
}

// A text property the program's class marks (Q_CLASSINFO "QOrvexTexts") goes into the .ts
// file like a label's text; its other strings do not.
void tst_OrvexPreview::extractsTheProgramsMarkedTexts()
{
    QTemporaryDir dir;
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("swatch.xml"),
        R"(<orvex><OrvexTestSwatch caption="Sky blue" toolTip="Pick it" styleSheet="x"/></orvex>)");
    const QString ts = dir.filePath(QStringLiteral("app_de.ts"));
    // The argument after --extract-strings is the file to write, and the XML files to read follow
    // it. The library is loaded as well, because the marking of "caption" is part of the class.
    const Run run = runPreview({QStringLiteral("--load"), QStringLiteral(ORVEX_TEST_PLUGIN),
                                QStringLiteral("--extract-strings"), ts, file});
    QCOMPARE(run.exitCode, 0);
    QFile written(ts);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    QVERIFY2(content.contains("<source>Sky blue</source>"), content.constData());
    QVERIFY(content.contains("<source>Pick it</source>"));
    // The element has three string attributes. The caption and the tool tip were found above, so a
    // count of two shows that the style sheet "x" was left out.
    QCOMPARE(content.count("<source>"), 2);
}

void tst_OrvexPreview::loadMakesAProgramsClassesKnown()
{
    const QString file = checkFile(QStringLiteral("host-classes.xml"));
    const QString plugin = QStringLiteral(ORVEX_TEST_PLUGIN);
    // The first run has no library and shows that the file depends on it: two tags are unknown.
    // Without this, the clean run that follows would prove little.
    Run run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.count(QStringLiteral("[unknown-tag]")), 2);
    QVERIFY2(run.out.contains(QStringLiteral("\"OrvexTestSwatch\"")), qPrintable(run.out));

    // Classes from static registrations and from orvexRegister(), a value form of the
    // library's own and its scoped enum: all known, so the file is clean.
    run = runPreview({QStringLiteral("--load"), plugin, QStringLiteral("--check"), file});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    // Repeatable; a library named twice counts once, one without orvexRegister() is fine.
    run =
        runPreview({QStringLiteral("--load"), plugin, QStringLiteral("--load"), plugin,
                    QStringLiteral("--load"), OrvexTest::besideProgram(ORVEX_LIBRARY_FROM_PROGRAM),
                    QStringLiteral("--tree"), file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("  OrvexTestSwatch \"swatch\"")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("  OrvexTestBadge \"badge\"")), qPrintable(run.out));
    // The program's own properties, as the file wrote them; a class of its that adds none
    // (the badge, a QLabel) shows none.
    QVERIFY2(run.out.contains(QStringLiteral(
                 "  OrvexTestSwatch \"swatch\" [color=\"255,0,0,255\" caption=\"\" anchor=\"0,0\" "
                 "shape=\"Square\" range=\"2..5\"] (")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("  OrvexTestBadge \"badge\" text=\"new\" (")),
             qPrintable(run.out));

    // The program's value form refuses a text in its own words; --check says so.
    const QString refused = checkFile(QStringLiteral("host-refused-value.xml"));
    run = runPreview({QStringLiteral("--load"), plugin, QStringLiteral("--check"), refused});
    QCOMPARE(run.exitCode, 1);
    // Two kinds of refusal from the same value form. "5..2" can be read, but its low end is above
    // its high end; "two to five" cannot be read as numbers at all. The earlier tree shows an
    // accepted value, "2..5".
    QCOMPARE(run.out,
             refused +
                 QStringLiteral(":3:44: warning: range=\"5..2\": the low end 5 is above the "
                                "high end 2; the property keeps its value [malformed-value]\n") +
                 refused +
                 QStringLiteral(":4:41: warning: range=\"two to five\": write low..high, two "
                                "whole numbers; the property keeps its value [malformed-value]\n"));

    QTemporaryDir dir;
    const QString notALibrary = OrvexTest::writeFile(dir, QStringLiteral("lib.so"), "text");
    // One path leads to a text file that merely has a library's name, the other to nothing. Both
    // must fail in the same way.
    for (const QString &library : {notALibrary, dir.filePath(QStringLiteral("absent.so"))}) {
        run = runPreview({QStringLiteral("--load"), library, QStringLiteral("--check"), file});
        QCOMPARE(run.exitCode, 2);
        // Empty output shows that the file was not checked after the failed load. Without the
        // library it would have given the two unknown-tag lines seen at the start of this test.
        QCOMPARE(run.out, QString());
    }
}

void tst_OrvexPreview::treeShowsEntries()
{
    const Run run = runPreview(
        {QStringLiteral("--tree"), QStringLiteral(ORVEX_EXAMPLES_DIR "/ui/alltags.xml")});
    QCOMPARE(run.exitCode, 0);
    for (const QString &line :
         {QStringLiteral("QComboBox \"plan\""), QStringLiteral("QListWidget \"team\""),
          QStringLiteral("QTreeWidget \"regionsPage\""),
          QStringLiteral("QTableWidget \"pricesPage\"")}) {
        // Cuts the one line out of the output, from the class name to the line break. A line that
        // describes entries closes with "}", so checking the last character finds the summary
        // without depending on the geometry before it.
        const int at = run.out.indexOf(line);
        QVERIFY2(at >= 0, qPrintable(line));
        const QString text = run.out.mid(at, run.out.indexOf(QLatin1Char('\n'), at) - at);
        QVERIFY2(text.endsWith(QLatin1Char('}')), qPrintable(text));
    }
    QVERIFY(run.out.contains(QStringLiteral("{3 entries, current 1}")));
    QVERIFY(run.out.contains(QStringLiteral("{2 entries, current 1}")));
    QVERIFY(run.out.contains(QStringLiteral("{2 columns, 1 top-level items}")));
    QVERIFY(run.out.contains(QStringLiteral("{2 rows, 2 columns}")));

    // The texts a person reads, after the object name, each on the one line.
    QTemporaryDir dir;
    // The line break in the title is written as "&#10;" because an XML parser turns a real one
    // inside an attribute value into a space. The tool tip holds a single backslash, which C++
    // writes as two.
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("texts.xml"),
        "<orvex><QGroupBox objectName=\"box\" title=\"Say &quot;hi&quot;&#10;now\" "
        "toolTip=\"a\\b\"><QLineEdit placeholderText=\"Name\" styleSheet=\"color: red\"/>"
        "</QGroupBox></orvex>");
    const Run texts = runPreview({QStringLiteral("--tree"), file});
    QCOMPARE(texts.exitCode, 0);
    // Read without C++ escaping, the title prints as Say \"hi\"\nnow, with the line break shown as
    // a backslash and an n, and the tool tip's one backslash is doubled. That keeps each widget on
    // one line and the quotes unambiguous.
    QVERIFY2(texts.out.startsWith(QStringLiteral("QGroupBox \"box\" title=\"Say \\\"hi\\\"\\nnow\" "
                                                 "toolTip=\"a\\\\b\" (")),
             qPrintable(texts.out));
    // The geometry's bracket follows the placeholder text directly, so the style sheet that was
    // also set on this line edit is not among the texts shown.
    QVERIFY2(texts.out.contains(QStringLiteral("\n  QLineEdit placeholderText=\"Name\" (")),
             qPrintable(texts.out));
}

void tst_OrvexPreview::checkDesignerForms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("expected"); // after "FORM"
    QTest::addColumn<int>("exitCode");

    QTest::newRow("converted whole") << "grid.ui" << QStringList() << 0;
    // The form is converted and loads, yet the exit code is 1: something the form contained is
    // lost, and that counts as a warning even though no element is missing.
    QTest::newRow("form parts dropped")
        << "dropped/formparts.ui"
        << QStringList{":3:2: warning: form setting <layoutdefault> is not converted (1 setting "
                       "dropped)",
                       ":4:2: warning: form setting <pixmapfunction> is not converted (1 setting "
                       "dropped)",
                       ":21:3: warning: resource file icons.qrc is not converted: compile it into "
                       "the "
                       "program; the \":/\" paths of the form are kept (1 resource file dropped)",
                       ":37:2: warning: the form's own signals and slots are not converted (1 "
                       "dropped)"}
        << 1;
    // The conversion keeps the custom class; the load then reports it, at the converted
    // text's line.
    QTest::newRow("custom widget")
        << "dropped/classes.ui"
        << QStringList{":8:3: note: custom widget \"ColourWell\" (a QFrame) needs a creator: "
                       "register one under \"ColourWell\" before loading; until then it is "
                       "built as QFrame",
                       " (converted):4:5: warning: no class is registered under \"ColourWell\": "
                       "built as \"QFrame\", which it extends, with the properties \"QFrame\" "
                       "has; if it is a class of the program, --load the library that registers "
                       "it [base-class-built]"}
        << 1;
}

void tst_OrvexPreview::checkDesignerForms()
{
    QFETCH(QString, form);
    QFETCH(QStringList, expected);
    QFETCH(int, exitCode);
    const QString path = OrvexTest::dataPath(QStringLiteral("designer/") + form);
    const Run run = runPreview({QStringLiteral("--check"), path});
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Strips the path after making sure the line starts with it. What remains begins with ":" when
    // the line number belongs to the form, or with " (converted):" when it belongs to the XML text
    // made from it.
    for (QString &line : lines) {
        QVERIFY2(line.startsWith(path), qPrintable(line));
        line.remove(0, path.size());
    }
    QCOMPARE(lines, expected);
    QCOMPARE(run.exitCode, exitCode);
}

void tst_OrvexPreview::showsADesignerForm()
{
    const QString path = OrvexTest::dataPath(QStringLiteral("designer/grid.ui"));
    const Run run = runPreview({QStringLiteral("--tree"), path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QLatin1String("QDialog \"Connection\"")), qPrintable(run.out));
    QVERIFY(run.out.contains(QLatin1String("QSpinBox \"port\"")));
    QVERIFY(run.out.contains(QLatin1String("QCheckBox \"savePassword\"")));

    QFile broken(QDir::temp().filePath(QStringLiteral("orvex-preview-broken.ui")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<ui>\n");
    // The file is closed before the tool starts, so that the text has left Qt's buffer and the
    // other process reads it complete.
    broken.close();
    const Run check = runPreview({QStringLiteral("--check"), broken.fileName()});
    QCOMPARE(check.out, broken.fileName() +
                            QStringLiteral(":2:0: error: not well-formed XML: Premature end of "
                                           "document.\n"));
    QCOMPARE(check.exitCode, 2);
    // The same form opened for display exits with 1, not the 2 that --check gives. The run uses
    // the offscreen platform, so the code comes from the failed load and not from a missing
    // display.
    QCOMPARE(runPreview({broken.fileName()}).exitCode, 1);
    broken.remove();
}

void tst_OrvexPreview::nestedFilesFromACompiledResourceFile()
{
    QTemporaryDir dir;
    // The nested path is relative and the temporary folder holds no such file, so the first run
    // fails. Just the resource file passed in the later runs can supply it.
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("outer.xml"),
        "<orvex><QLayoutWidget layout=\"VBox\" xmlPath=\"loader/nested_child.xml\"/></orvex>");
    Run run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.exitCode, 1);

    run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--resources"), compiledResources(), file});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    run = runPreview(
        {QStringLiteral("--tree"), QStringLiteral("--resources"), compiledResources(), file});
    QCOMPARE(run.exitCode, 0);
    // A clean check alone could mean that the nested path was ignored; the tree shows that the
    // widget from the resource file is really there.
    QVERIFY2(run.out.contains(QStringLiteral("QLayoutWidget \"nested\"")), qPrintable(run.out));

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--resources"), file, file});
    QCOMPARE(run.exitCode, 1); // not a resource file
}

void tst_OrvexPreview::screenshotHasTheWidgetsSize()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = runPreview({QStringLiteral("--screenshot"), png,
                                OrvexTest::examplesPath(QStringLiteral("ui/main.xml"))});
    QCOMPARE(run.exitCode, 0);
    // A file that is missing or is no readable picture gives a null image, so the next check
    // covers both.
    const QImage image(png);
    QVERIFY(!image.isNull());
    // The picture is measured in device pixels and the expected size in logical ones. Dividing by
    // the ratio makes them comparable; with a ratio of 1 the size stays as it is.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(420, 260)); // the file's fixSize
}

void tst_OrvexPreview::fileThatDoesNotLoadFails()
{
    QTemporaryDir dir;
    const Run run =
        runPreview({QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("x.png")),
                    checkFile(QStringLiteral("wrong-root.xml"))});
    // The modes grade the same file differently: wrong-root.xml gives 2 under --check, but 1 when
    // it was to be shown or captured.
    QCOMPARE(run.exitCode, 1);
    // A failed load must not leave an empty or blank picture behind that a script could take for a
    // result.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

void tst_OrvexPreview::treeIsExact()
{
    // Geometry as the offscreen platform lays it out (its windows have a 2-pixel frame);
    // the window mark goes only on a window inside the tree, not on the top one.
    const Run run = runPreview({QStringLiteral("--tree"), checkFile(QStringLiteral("tree.xml"))});
    QCOMPARE(run.exitCode, 0);
    // The empty last string comes from the line break that ends the output, since split() keeps
    // empty parts here. Across, the numbers follow from the layout: 200 less two margins of 4
    // leaves 192 for the row, and the 40 pixels of "hint" at its right end start at 152.
    QCOMPARE(run.out.split(QLatin1Char('\n')),
             QStringList({
                 QStringLiteral("QLayoutWidget \"top\" (32,42 200x120) "
                                "[vbox margins 4,4,4,4 spacing 6]"),
                 QStringLiteral("  QLayoutWidget \"row\" (4,39 192x30) "
                                "[hbox margins 0,0,0,0 spacing 2]"),
                 QStringLiteral("    QPushButton \"ok\" text=\"OK\" (0,0 50x30)"),
                 QStringLiteral("    QSpacerItemEx (1x1 expanding/expanding)"),
                 QStringLiteral("    QLabel \"hint\" text=\"hint\" (152,0 40x30)"),
                 QStringLiteral("  QDialog \"popup\" (10,20 80x60) window"),
                 QStringLiteral("    QLabel \"inside\" (5,5 30x20)"),
                 QStringLiteral("  QSpacerItemEx (0x12 minimum/fixed)"),
                 QString(),
             }));
}

void tst_OrvexPreview::treeLeavesQtsOwnChildrenOut()
{
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("inside.xml"),
        "<orvex><QWidget><layout.vbox>"
        "<QTabWidget><QLabel objectName=\"tab\" page.title=\"a\"/></QTabWidget>"
        "<QToolBox><QLabel objectName=\"box\" page.title=\"b\"/></QToolBox>"
        "<QScrollArea><QLabel objectName=\"scrolled\" cell.role=\"scrolled\"/></QScrollArea>"
        "<QSpinBox/><QTableWidget/>"
        "<QRadioButton objectName=\"up\" ref.group=\"way\"/>"
        "<QRadioButton objectName=\"down\" ref.group=\"way\"/>"
        "</layout.vbox></QWidget></orvex>");
    // Each line without its geometry, which the style decides.
    const auto lines = [](const QString &out) {
        // Matches a position and a size such as " (32,42 200x120)", with minus signs allowed for
        // positions. It is static so that it is compiled once for both calls of the lambda.
        static const QRegularExpression geometry(QStringLiteral(" \\(-?\\d+,-?\\d+ \\d+x\\d+\\)"));
        QStringList result = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : result)
            line.remove(geometry);
        return result;
    };
    Run run = runPreview({QStringLiteral("--tree"), path});
    QCOMPARE(run.exitCode, 0);
    // Qt puts its own widgets between a tab widget, tool box or scroll area and its page, yet the
    // pages appear one level below. The button group is no widget: the two radio buttons that name
    // "way" create it, and it is listed after the widgets with its members.
    QCOMPARE(
        lines(run.out),
        QStringList(
            {QStringLiteral("QWidget [vbox margins 11,11,11,11 spacing 6]"),
             QStringLiteral("  QTabWidget"), QStringLiteral("    QLabel \"tab\""),
             QStringLiteral("  QToolBox [vbox margins 0,0,0,0 spacing 6]"),
             QStringLiteral("    QLabel \"box\""), QStringLiteral("  QScrollArea"),
             QStringLiteral("    QLabel \"scrolled\""), QStringLiteral("  QSpinBox text=\"0\""),
             QStringLiteral("  QTableWidget {0 rows, 0 columns}"),
             QStringLiteral("  QRadioButton \"up\""), QStringLiteral("  QRadioButton \"down\""),
             QStringLiteral("  QButtonGroup \"way\" {2 buttons, exclusive: up, down}")}));

    // With --internal the same file shows the hidden level: the viewport takes the place at four
    // spaces, and the label moves from four to six. The spin box gains its inner line edit in the
    // same way.
    run = runPreview({QStringLiteral("--tree"), QStringLiteral("--internal"), path});
    QCOMPARE(run.exitCode, 0);
    const QStringList all = lines(run.out);
    QVERIFY(all.contains(QStringLiteral("    QWidget \"qt_scrollarea_viewport\"")));
    QVERIFY(all.contains(QStringLiteral("      QLabel \"scrolled\"")));
    QVERIFY(all.contains(QStringLiteral("    QLineEdit \"qt_spinbox_lineedit\" text=\"0\"")));
}

void tst_OrvexPreview::modesWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT stands for a file in a fresh folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHas");

    const QString example = OrvexTest::examplesPath(QStringLiteral("ui/main.xml"));
    QTest::newRow("--check") << QStringList{QStringLiteral("--check"), example} << 0 << QString();
    QTest::newRow("--check, a problem")
        << QStringList{QStringLiteral("--check"), checkFile(QStringLiteral("unknown-tag.xml"))} << 1
        << checkFile(QStringLiteral("unknown-tag.xml:3:5:"));
    QTest::newRow("--tree") << QStringList{QStringLiteral("--tree"), example} << 0
                            << QStringLiteral("QLayoutWidget");
    QTest::newRow("--screenshot") << QStringList{QStringLiteral("--screenshot"),
                                                 QStringLiteral("OUT"), example}
                                  << 0 << QString();
    // The output text contains OUT as well, because this mode prints the path of the file it has
    // written.
    QTest::newRow("--extract-strings")
        << QStringList{QStringLiteral("--extract-strings"), QStringLiteral("OUT"), example} << 0
        << QStringLiteral("OUT");
    QTest::newRow("--check --menu")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--menu"),
                       OrvexTest::examplesPath(QStringLiteral("menus/menus.xml")),
                       QStringLiteral("fileMenu")}
        << 0 << QString();
    // Its examples under the name it is installed as (orvex-preview-qt6 for Qt 6).
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringLiteral("\n  " ORVEX_TOOL_NAME " examples/ui/main.xml\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral(ORVEX_TOOL_NAME " " QORVEX_VERSION_STRING);
    QTest::newRow("--schema") << QStringList{QStringLiteral("--schema")} << 0
                              << QStringLiteral("<?xml");
}

// Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the tool picks the offscreen
// platform by itself: it neither aborts for want of a display nor waits for one.
void tst_OrvexPreview::modesWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outHas);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // The pattern is anchored, so an argument is replaced when it is exactly OUT; a path that
    // happens to contain those letters is left alone.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), out);
    outHas.replace(QStringLiteral("OUT"), out);

    const Run run = runPreview(arguments, WindowSystem::None);
    // Shows the tool's stderr on failure, where a plain comparison would show two numbers. Without
    // a display, that is where the platform's complaint would be.
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.out.contains(outHas), qPrintable(run.out.left(300)));
    // Covers the modes that write a file. The size of a file that does not exist is 0, so this
    // catches a missing file as well as an empty one.
    if (arguments.contains(out))
        QVERIFY(QFileInfo(out).size() > 0);
}

void tst_OrvexPreview::windowWithoutADisplayFails()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN) || defined(Q_OS_ANDROID)
    QSKIP("only where the window system is found through the environment (X11, Wayland) is "
          "there no display to open a window on");
#endif
    const QString example = OrvexTest::examplesPath(QStringLiteral("ui/main.xml"));
    // Three ways to ask for a window: a plain file, --watch, and --menu by itself. The same menu
    // with --check passes without a display in modesWithoutADisplay(), so it is the wish to show
    // it that fails.
    for (const QStringList &arguments :
         {QStringList{example}, QStringList{QStringLiteral("--watch"), example},
          QStringList{QStringLiteral("--menu"),
                      OrvexTest::examplesPath(QStringLiteral("menus/menus.xml")),
                      QStringLiteral("fileMenu")}}) {
        const Run run = runPreview(arguments, WindowSystem::None);
        // A tool that waited for a display instead of giving up would reach the time limit in
        // runPreview() and return -1.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QLatin1String("no display to open a window on")),
                 qPrintable(run.err));
    }
}

void tst_OrvexPreview::watchReloadsAfterAChange()
{
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("live.xml"),
        "<orvex><QLayoutWidget objectName=\"before\" fixSize=\"50,40\"/></orvex>");
    // Runs the session inside the test program, so the window can be moved and inspected. Its
    // reloads need this program's event loop, which turns during the QTRY macros below.
    PreviewSession session(PreviewSource{path, QString()});
    QVERIFY(session.start());
    QCOMPARE(session.window()->objectName(), QStringLiteral("before"));
    session.window()->move(33, 44);
    // Reads the position back after the move rather than assuming 33,44, since the platform may
    // place the window a little differently.
    const QPoint position = session.window()->pos();

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"after\" fixSize=\"50,40\"/></orvex>");
    // Retries while events are processed, for up to five seconds by default, because the change
    // arrives through the event loop some time after the write. The window is asked for anew on
    // every try, so no pointer is held across the reload.
    QTRY_COMPARE(session.window()->objectName(), QStringLiteral("after"));
    QCOMPARE(session.window()->pos(), position);
    QVERIFY(session.window()->isVisible());
}

void tst_OrvexPreview::watchFollowsIncludedFiles()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("parts"));
    OrvexTest::writeFile(dir, QStringLiteral("parts/inner.xml"),
                         "<orvex><QLayoutWidget objectName=\"inner1\"/></orvex>");
    const QString outer = OrvexTest::writeFile(
        dir, QStringLiteral("outer.xml"),
        "<orvex><QLayoutWidget layout=\"VBox\" xmlPath=\"parts/inner.xml\"/></orvex>");
    // The second value is the folder that "parts/inner.xml" is looked up in; the nested file would
    // not be found without a base for its relative path.
    PreviewSession session(PreviewSource{outer, dir.path()});
    QVERIFY(session.start());
    QVERIFY(session.window()->findChild<QWidget *>(QStringLiteral("inner1")));

    // Just the nested file is written again; outer.xml is not touched. The view can change only if
    // the session also watches the files its document includes.
    OrvexTest::writeFile(dir, QStringLiteral("parts/inner.xml"),
                         "<orvex><QLayoutWidget objectName=\"inner2\"/></orvex>");
    QTRY_VERIFY(session.window()->findChild<QWidget *>(QStringLiteral("inner2")));
}

void tst_OrvexPreview::watchKeepsLastGoodViewOnBrokenFile_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<QString>("reason"); // after "live.xml"

    // The text breaks off after a widget has already been named: "phoneEdit" ends its quotes at
    // column 44 and the wrong "<" is at 46. That makes it possible to check that no half-built
    // widget reaches the window.
    QTest::newRow("not well-formed")
        << QByteArray("<orvex><QLayoutWidget objectName=\"phoneEdit\" <oops/></orvex>")
        << QStringLiteral(":1:46: warning: not well-formed XML");
    // The second line is a complete tag of 16 characters, so the missing end tags are noticed at
    // column 17, right behind it.
    QTest::newRow("unclosed") << QByteArray(
                                     "<orvex><QLayoutWidget objectName=\"half\">\n<QLayoutWidget/>")
                              << QStringLiteral(":2:17: warning: not well-formed XML");
    QTest::newRow("wrong root") << QByteArray("<ui/>")
                                << QStringLiteral(":1:1: warning: root element is \"ui\"");
    // An empty file has no content to point at, so the row asks for nothing beyond the colon after
    // the file name.
    QTest::newRow("empty") << QByteArray() << QStringLiteral(":");
}

void tst_OrvexPreview::watchKeepsLastGoodViewOnBrokenFile()
{
    QFETCH(QByteArray, broken);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("live.xml"), "<orvex><QLayoutWidget objectName=\"good\"/></orvex>");
    PreviewSession session(PreviewSource{path, QString()});
    // Set before start(), so that the first view already has the title that the stale mark is
    // later put in front of and taken from again.
    session.setWindowTitle(QStringLiteral("live"));
    QVERIFY(session.start());
    QCOMPARE(session.staleReason(), QString());
    QVERIFY(!session.window()->findChild<QLabel *>(QStringLiteral("orvexPreviewStale")));
    // Created after start(), so that the first load is not counted and the count of 1 below means
    // the reload of the broken file.
    QSignalSpy reloaded(&session, &PreviewSession::reloaded);

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"), broken);
    QTRY_COMPARE(reloaded.count(), 1);
    // The signal's argument tells whether the new content was taken. The name check that follows
    // shows that the window still holds the last good view.
    QCOMPARE(reloaded.first().first().toBool(), false);
    QCOMPARE(session.window()->objectName(), QStringLiteral("good"));
    QVERIFY(session.window()->findChildren<QWidget *>(QStringLiteral("phoneEdit")).isEmpty());
    // The window says so, and why, with the place in the file.
    QVERIFY2(session.staleReason().contains(path + reason), qPrintable(session.staleReason()));
    QVERIFY2(session.messages().join(QLatin1Char('\n')).contains(path + reason),
             qPrintable(session.messages().join(QLatin1Char('\n'))));
    // The band is searched for again because it did not exist when the test looked before the
    // save. It has to be in the window itself, since that is what a person watching the preview
    // sees.
    const auto *band = session.window()->findChild<QLabel *>(QStringLiteral("orvexPreviewStale"));
    QVERIFY(band);
    QVERIFY(band->isVisible());
    QCOMPARE(band->text(),
             QStringLiteral("Stale, the last save is not shown: ") + session.staleReason());
    QCOMPARE(band->width(), session.window()->width());
    QCOMPARE(session.window()->windowTitle(), QStringLiteral("[stale] live"));

    // A good save must undo everything the broken one did: the reason, the messages, the band and
    // the title mark are checked one after the other.
    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"fixed\"/></orvex>");
    QTRY_COMPARE(session.window()->objectName(), QStringLiteral("fixed"));
    // last(), not first(): the spy still holds the failed reload from before.
    QCOMPARE(reloaded.last().first().toBool(), true);
    QCOMPARE(session.staleReason(), QString());
    QCOMPARE(session.messages(), QStringList());
    QVERIFY(!session.window()->findChild<QLabel *>(QStringLiteral("orvexPreviewStale")));
    QCOMPARE(session.window()->windowTitle(), QStringLiteral("live"));
}

// What --watch prints: each load's diagnostics, at start and after every save.
void tst_OrvexPreview::watchPrintsEachLoadsDiagnostics()
{
    QTemporaryDir dir;
    const QString path =
        OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                             "<orvex><QLayoutWidget objectName=\"good\" colour=\"red\"/></orvex>");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QString err;
    // Collects stderr as it arrives. The text has to be kept for the whole run, because later
    // checks count how often a line has been printed since the start.
    connect(&process, &QProcess::readyReadStandardError, this,
            [&] { err += QString::fromUtf8(process.readAllStandardError()); });
    process.start(OrvexTest::besideProgram(ORVEX_PREVIEW_FROM_PROGRAM),
                  {QStringLiteral("--watch"), path});
    QVERIFY(process.waitForStarted());
    // A watching tool does not end by itself, and a failed check leaves the function early. The
    // guard stops the process on each way out, and as it is declared after "err", text that
    // arrives during the stop still has a live string to go to.
    const auto stop = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    QTRY_VERIFY2(err.contains(path + QStringLiteral(":1:41: warning: QLayoutWidget has no "
                                                    "property \"colour\"")),
                 qPrintable(err));

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"good\" &/></orvex>");
    const QString reason = path + QStringLiteral(":1:41: warning: not well-formed XML");
    // Waiting for this line also makes the count below reliable: it is printed after the plain
    // diagnostic, so both mentions of the reason have arrived by then.
    QTRY_VERIFY2(err.contains(QStringLiteral("keeping the last view: ") + reason), qPrintable(err));
    QCOMPARE(err.count(reason), 2); // the diagnostic, then why the view is stale

    // A different misspelling than at the start. The text collected so far already contains the
    // message about "colour", so repeating that one would not prove that the new load was
    // reported.
    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"good\" margn=\"1\"/></orvex>");
    QTRY_VERIFY2(err.contains(QStringLiteral("has no property \"margn\"")), qPrintable(err));
    QCOMPARE(process.state(), QProcess::Running);
}

void tst_OrvexPreview::watchSurvivesARemovedFile()
{
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("live.xml"), "<orvex><QLayoutWidget objectName=\"first\"/></orvex>");
    PreviewSession session(PreviewSource{path, QString()});
    QVERIFY(session.start());
    QSignalSpy reloaded(&session, &PreviewSession::reloaded);

    // Gone: the reload fails and the last view stays up.
    QVERIFY(QFile::remove(path));
    // Removing a file is reported as a reload that failed, just like saving a broken one, and not
    // passed over in silence.
    QTRY_COMPARE(reloaded.count(), 1);
    QCOMPARE(reloaded.last().first().toBool(), false);
    QCOMPARE(session.window()->objectName(), QStringLiteral("first"));
    QVERIFY(session.window()->isVisible());

    // Back: the file is watched again and the view follows it.
    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"again\"/></orvex>");
    // Writing the file again creates it afresh, so this succeeds only if the session kept looking
    // for the path after the file was gone.
    QTRY_COMPARE(session.window()->objectName(), QStringLiteral("again"));
    QCOMPARE(reloaded.last().first().toBool(), true);
    QVERIFY(session.window()->isVisible());
}

// Supplies main() with a QApplication, which the sessions need for their windows. The moc output
// is included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_OrvexPreview)
#include "tst_orvexpreview.moc"

// The preview tool: --check output and exit codes, screenshots, and live reloading.

#include "orvextest.h"
#include "previewsession.h"

#include <QImage>
#include <QProcess>
#include <QSignalSpy>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
};

Run runPreview(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(ORVEX_PREVIEW_BINARY), arguments);
    if (!process.waitForFinished(120000))
        return Run{};
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput())};
}

QString checkFile(const QString &name)
{
    return OrvexTest::dataPath(QStringLiteral("check/") + name);
}

} // namespace

class tst_OrvexPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void check_data();
    void check();
    void checkCleanExamples();
    void checkSeveralFilesTakesTheWorstStatus();
    void checkMenu();
    void loadMakesAProgramsClassesKnown();
    void treeShowsEntries();
    void nestedFilesFromACompiledResourceFile();
    void screenshotHasTheWidgetsSize();
    void fileThatDoesNotLoadFails();
    void watchReloadsAfterAChange();
    void watchFollowsIncludedFiles();
    void watchKeepsLastGoodViewOnBrokenFile();
};

void tst_OrvexPreview::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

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
    QTest::newRow("not well-formed")
        << "not-well-formed.xml"
        << ":3:1: warning: not well-formed XML: Error reading end tag.; the "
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
    QTest::newRow("wrong root")
        << "wrong-root.xml"
        << ":1:1: warning: root element is \"ui\", not \"orvex\" [wrong-root]" << 2;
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

    const QString dataDir = QStringLiteral(ORVEX_TEST_DATA_DIR);
    const Run run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir, checkFile(file)});
    QCOMPARE(run.exitCode, exitCode);
    expected.replace(QStringLiteral("DATA"), dataDir);
    QCOMPARE(run.out, checkFile(file) + expected + QLatin1Char('\n'));
}

void tst_OrvexPreview::checkCleanExamples()
{
    const QString examples = QStringLiteral(ORVEX_EXAMPLES_DIR);
    const Run run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"),
                                examples, examples + QStringLiteral("/ui/main.xml"),
                                examples + QStringLiteral("/ui/alltags.xml")});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

void tst_OrvexPreview::checkSeveralFilesTakesTheWorstStatus()
{
    const QString dataDir = QStringLiteral(ORVEX_TEST_DATA_DIR);
    Run run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir,
                          checkFile(QStringLiteral("wrong-root.xml")),
                          checkFile(QStringLiteral("unknown-tag.xml"))});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out.count(QLatin1Char('\n')), 2);

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--include-root"), dataDir,
                      checkFile(QStringLiteral("self-include.xml"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("[include-cycle]")), qPrintable(run.out));
}

void tst_OrvexPreview::checkMenu()
{
    const QString file = checkFile(QStringLiteral("menu-missing-submenu.xml"));
    Run run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--menu"), file, QStringLiteral("m")});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             QFileInfo(file).path() +
                 QStringLiteral("/missing-submenu.xml:0:0: warning: cannot be "
                                "opened: No such file or directory [file-unreadable]"));
    // QDom places an element near the end of its start tag; the line is what matters.
    QVERIFY2(lines.at(1).startsWith(file + QStringLiteral(":4:")), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith(
        QStringLiteral(": warning: submenu \"missing-submenu.xml\" of \"more\" did not load; "
                       "the entry opens an empty submenu [nested-file-failed]")));

    run = runPreview(
        {QStringLiteral("--check"), QStringLiteral("--menu"), file, QStringLiteral("absent")});
    QCOMPARE(run.exitCode, 2);

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--menu"),
                      QStringLiteral(ORVEX_EXAMPLES_DIR "/menus/menus.xml"),
                      QStringLiteral("fileMenu")});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
}

void tst_OrvexPreview::loadMakesAProgramsClassesKnown()
{
    const QString file = checkFile(QStringLiteral("host-classes.xml"));
    const QString plugin = QStringLiteral(ORVEX_TEST_PLUGIN);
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
    run = runPreview({QStringLiteral("--load"), plugin, QStringLiteral("--load"), plugin,
                      QStringLiteral("--load"), QStringLiteral(ORVEX_LIBRARY_FILE),
                      QStringLiteral("--tree"), file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("  OrvexTestSwatch \"swatch\"")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("  OrvexTestBadge \"badge\"")), qPrintable(run.out));

    QTemporaryDir dir;
    const QString notALibrary = OrvexTest::writeFile(dir, QStringLiteral("lib.so"), "text");
    for (const QString &library : {notALibrary, dir.filePath(QStringLiteral("absent.so"))}) {
        run = runPreview({QStringLiteral("--load"), library, QStringLiteral("--check"), file});
        QCOMPARE(run.exitCode, 2);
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
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("texts.xml"),
        "<orvex><QGroupBox objectName=\"box\" title=\"Say &quot;hi&quot;&#10;now\" "
        "toolTip=\"a\\b\"><QLineEdit placeholderText=\"Name\" styleSheet=\"color: red\"/>"
        "</QGroupBox></orvex>");
    const Run texts = runPreview({QStringLiteral("--tree"), file});
    QCOMPARE(texts.exitCode, 0);
    QVERIFY2(texts.out.startsWith(QStringLiteral("QGroupBox \"box\" title=\"Say \\\"hi\\\"\\nnow\" "
                                                 "toolTip=\"a\\\\b\" (")),
             qPrintable(texts.out));
    QVERIFY2(texts.out.contains(QStringLiteral("\n  QLineEdit placeholderText=\"Name\" (")),
             qPrintable(texts.out));
}

void tst_OrvexPreview::nestedFilesFromACompiledResourceFile()
{
    QTemporaryDir dir;
    const QString file = OrvexTest::writeFile(
        dir, QStringLiteral("outer.xml"),
        "<orvex><QLayoutWidget layout=\"VBox\" xmlPath=\"loader/nested_child.xml\"/></orvex>");
    Run run = runPreview({QStringLiteral("--check"), file});
    QCOMPARE(run.exitCode, 1);

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--resources"),
                      QStringLiteral(ORVEX_TEST_RCC), file});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    run = runPreview({QStringLiteral("--tree"), QStringLiteral("--resources"),
                      QStringLiteral(ORVEX_TEST_RCC), file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("QLayoutWidget \"nested\"")), qPrintable(run.out));

    run = runPreview({QStringLiteral("--check"), QStringLiteral("--resources"), file, file});
    QCOMPARE(run.exitCode, 1); // not a resource file
}

void tst_OrvexPreview::screenshotHasTheWidgetsSize()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = runPreview(
        {QStringLiteral("--screenshot"), png, QStringLiteral(ORVEX_EXAMPLES_DIR "/ui/main.xml")});
    QCOMPARE(run.exitCode, 0);
    const QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(420, 260)); // the file's fixSize
}

void tst_OrvexPreview::fileThatDoesNotLoadFails()
{
    QTemporaryDir dir;
    const Run run =
        runPreview({QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("x.png")),
                    checkFile(QStringLiteral("wrong-root.xml"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

void tst_OrvexPreview::watchReloadsAfterAChange()
{
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("live.xml"),
        "<orvex><QLayoutWidget objectName=\"before\" fixSize=\"50,40\"/></orvex>");
    PreviewSession session(PreviewSource{path, QString()});
    QVERIFY(session.start());
    QCOMPARE(session.window()->objectName(), QStringLiteral("before"));
    session.window()->move(33, 44);
    const QPoint position = session.window()->pos();

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"after\" fixSize=\"50,40\"/></orvex>");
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
    PreviewSession session(PreviewSource{outer, dir.path()});
    QVERIFY(session.start());
    QVERIFY(session.window()->findChild<QWidget *>(QStringLiteral("inner1")));

    OrvexTest::writeFile(dir, QStringLiteral("parts/inner.xml"),
                         "<orvex><QLayoutWidget objectName=\"inner2\"/></orvex>");
    QTRY_VERIFY(session.window()->findChild<QWidget *>(QStringLiteral("inner2")));
}

void tst_OrvexPreview::watchKeepsLastGoodViewOnBrokenFile()
{
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, QStringLiteral("live.xml"), "<orvex><QLayoutWidget objectName=\"good\"/></orvex>");
    PreviewSession session(PreviewSource{path, QString()});
    QVERIFY(session.start());
    QSignalSpy reloaded(&session, &PreviewSession::reloaded);

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"), "<ui/>");
    QTRY_COMPARE(reloaded.count(), 1);
    QCOMPARE(reloaded.first().first().toBool(), false);
    QCOMPARE(session.window()->objectName(), QStringLiteral("good"));

    OrvexTest::writeFile(dir, QStringLiteral("live.xml"),
                         "<orvex><QLayoutWidget objectName=\"fixed\"/></orvex>");
    QTRY_COMPARE(session.window()->objectName(), QStringLiteral("fixed"));
}

QTEST_MAIN(tst_OrvexPreview)
#include "tst_orvexpreview.moc"

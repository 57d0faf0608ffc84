// What the loader reports, and where, when a host asks for diagnostics.

#include "orvextest.h"

#include <QOrvex>

using Kind = QOrvexDiagnostic::Kind;
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// A load that records everything it can.
struct RecordedLoad
{
    explicit RecordedLoad(const QString &includeRoot = QString())
    {
        options.diagnostics = &diagnostics;
        options.filesRead = &files;
        options.includeRoot = includeRoot;
    }
    QWidget *load(const QString &path)
    {
        diagnostics.clear();
        files.clear();
        return QOrvex::createFromFile(path, nullptr, options);
    }

    QList<QOrvexDiagnostic> diagnostics;
    QStringList files;
    QOrvexLoadOptions options;
};

} // namespace

class tst_QOrvexDiagnostic : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void oneProblemEach_data();
    void oneProblemEach();
    void cleanFileHasNone();
    void nestedFilesReportWithTheirOwnName();
    void includeRootReadsFromDisk();
    void includeRootCannotBeLeft();
    void silentByDefault();
    void formatting();

private:
    QTemporaryDir m_dir;
};

void tst_QOrvexDiagnostic::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QOrvexDiagnostic::oneProblemEach_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("loads");

    QTest::newRow("not well-formed")
        << QByteArray("<orvex>\n  <QLayoutWidget objectName=\"a\">\n  </Wrong>\n</orvex>\n")
        << Kind::NotWellFormed << 3 << 3 << true;
    QTest::newRow("no root element") << QByteArray("  \n") << Kind::WrongRoot << 1 << 1 << false;
    QTest::newRow("wrong root") << QByteArray(
                                       "<?xml version=\"1.0\"?>\n<ui>\n<QLayoutWidget/></ui>")
                                << Kind::WrongRoot << 2 << 1 << false;
    QTest::newRow("root without child")
        << QByteArray("\n\n   <orvex>text</orvex>") << Kind::NoTopElement << 3 << 4 << false;
    QTest::newRow("second top element")
        << QByteArray("<orvex>\n<QLayoutWidget/>\n <QLayoutWidget/>\n</orvex>")
        << Kind::NoTopElement << 3 << 2 << true;
    QTest::newRow("unknown tag") << QByteArray("<orvex>\n<QLayoutWidget layout=\"VBox\">\n    "
                                               "<QLabell text=\"x\"/>\n</QLayoutWidget></orvex>")
                                 << Kind::UnknownTag << 3 << 5 << true;
    QTest::newRow("unknown property")
        << QByteArray("<orvex>\n<QLayoutWidget margin=\"1\" colour=\"red\"/></orvex>")
        << Kind::UnknownProperty << 2 << 27 << true;
    QTest::newRow("value refused: int")
        << QByteArray("<orvex><QLayoutWidget margin=\"wide\"/></orvex>") << Kind::ValueRefused << 1
        << 23 << true;
    QTest::newRow("value refused: enumerator")
        << QByteArray("<orvex><QLayoutWidget layout=\"1\"/></orvex>") << Kind::ValueRefused << 1
        << 23 << true;
    QTest::newRow("size with one part")
        << QByteArray("<orvex><QLayoutWidget fixSize=\"10\"/></orvex>") << Kind::MalformedValue << 1
        << 23 << true;
    QTest::newRow("size with a word")
        << QByteArray("<orvex><QLayoutWidget fixSize=\"10,abc\"/></orvex>") << Kind::MalformedValue
        << 1 << 23 << true;
    QTest::newRow("size with extra parts")
        << QByteArray("<orvex><QLayoutWidget fixSize=\"10,20,30\"/></orvex>")
        << Kind::MalformedValue << 1 << 23 << true;
    QTest::newRow("rect with three parts")
        << QByteArray("<orvex><QLayoutWidget geometry=\"1,2,3\"/></orvex>") << Kind::MalformedValue
        << 1 << 23 << true;
    QTest::newRow("nested file missing")
        << QByteArray("<orvex>\n<QLayoutWidget\n   xmlPath=\"loader/absent.xml\"/></orvex>")
        << Kind::NestedFileFailed << 3 << 4 << true;
    QTest::newRow("include cycle")
        << QByteArray("<orvex><QLayoutWidget xmlPath=\"loader/cycle_self.xml\"/></orvex>")
        << Kind::IncludeCycle << 2 << 50 << true;
    QTest::newRow("nesting too deep")
        << (QByteArray("<orvex>\n") +
            QByteArray("<QLayoutWidget>").repeated(QOrvex::MaxElementDepth) + "</orvex>")
        << Kind::NestingTooDeep << 2 << 1 + 15 * (QOrvex::MaxElementDepth - 1) << false;
}

void tst_QOrvexDiagnostic::oneProblemEach()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(bool, loads);

    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("broken.xml"), content);
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    QCOMPARE(bool(top), loads);

    QCOMPARE(recorded.diagnostics.size(), 1);
    const QOrvexDiagnostic &d = recorded.diagnostics.first();
    // The include cycle is found inside the nested file, one level down.
    QCOMPARE(d.file, kind == Kind::IncludeCycle ? QStringLiteral(":/loader/cycle_self.xml") : path);
    QCOMPARE(d.kind, kind);
    QCOMPARE(d.line, line);
    QCOMPARE(d.column, column);
    QVERIFY(!d.message.isEmpty());
}

void tst_QOrvexDiagnostic::cleanFileHasNone()
{
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(QStringLiteral(":/loader/nested_child.xml")));
    QVERIFY(top);
    QCOMPARE(recorded.diagnostics.size(), 0);
    QCOMPARE(recorded.files, QStringList{QStringLiteral(":/loader/nested_child.xml")});
}

void tst_QOrvexDiagnostic::nestedFilesReportWithTheirOwnName()
{
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(QStringLiteral(":/loader/cycle_a.xml")));
    QVERIFY(top);
    QCOMPARE(recorded.files, (QStringList{QStringLiteral(":/loader/cycle_a.xml"),
                                          QStringLiteral(":/loader/cycle_b.xml")}));
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().kind, Kind::IncludeCycle);
    QCOMPARE(recorded.diagnostics.first().file, QStringLiteral(":/loader/cycle_b.xml"));
}

void tst_QOrvexDiagnostic::includeRootReadsFromDisk()
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("parts")));
    OrvexTest::writeFile(root, QStringLiteral("parts/inner.xml"),
                         "<orvex><QLayoutWidget objectName=\"fromDisk\" bogus=\"1\"/></orvex>");
    const QString outer =
        OrvexTest::writeFile(root, QStringLiteral("outer.xml"),
                             "<orvex><QLayoutWidget xmlPath=\"parts/inner.xml\"/></orvex>");

    RecordedLoad recorded(root.path());
    QScopedPointer<QWidget> top(recorded.load(outer));
    QVERIFY(top);
    QVERIFY(top->findChild<QWidget *>(QStringLiteral("fromDisk")));
    QCOMPARE(recorded.files.size(), 2);
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().file, root.filePath(QStringLiteral("parts/inner.xml")));
    QCOMPARE(recorded.diagnostics.first().kind, Kind::UnknownProperty);

    // Without the root the nested file is a resource, which does not exist.
    RecordedLoad fromResources;
    top.reset(fromResources.load(outer));
    QVERIFY(!top->findChild<QWidget *>(QStringLiteral("fromDisk")));
    QCOMPARE(fromResources.diagnostics.last().kind, Kind::NestedFileFailed);
}

void tst_QOrvexDiagnostic::includeRootCannotBeLeft()
{
    QTemporaryDir root;
    const QString outer =
        OrvexTest::writeFile(root, QStringLiteral("outer.xml"),
                             "<orvex><QLayoutWidget xmlPath=\"../outside.xml\"/></orvex>");
    RecordedLoad recorded(root.path());
    QScopedPointer<QWidget> top(recorded.load(outer));
    QVERIFY(top);
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().kind, Kind::NestedFileFailed);
    QVERIFY(recorded.diagnostics.first().message.contains(QStringLiteral("outside")));
}

void tst_QOrvexDiagnostic::silentByDefault()
{
    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("quiet.xml"), "<orvex><QLayoutWidget colour=\"x\"/><Nope/></orvex>");
    static int messages = 0;
    messages = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &) { ++messages; });
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    qInstallMessageHandler(previous);
    QVERIFY(top);
    QCOMPARE(messages, 0);
}

void tst_QOrvexDiagnostic::formatting()
{
    QOrvexDiagnostic d;
    d.file = QStringLiteral("ui/main.xml");
    d.line = 3;
    d.column = 7;
    d.kind = Kind::UnknownTag;
    d.message = QStringLiteral("no class");
    QCOMPARE(d.toString(), QStringLiteral("ui/main.xml:3:7: warning: no class [unknown-tag]"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(loader);
    tst_QOrvexDiagnostic test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qorvexdiagnostic.moc"

// What the loader reports, and where, when a host asks for diagnostics.

#include "orvextest.h"

#include <MetaFuncWrapper>
#include <QOrvex>

#include <QColor>
#include <QLoggingCategory>

using Kind = QOrvexDiagnostic::Kind;
// Lets QVariant carry the kind, which addColumn() and QFETCH need. The macro specialises a Qt
// template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// No built-in class has a colour property: a host's class with one, registered as hosts do.
class ColourHost : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colour MEMBER m_colour)

public:
    explicit ColourHost(QWidget *parent) : QWidget(parent) {}
    // MEMBER makes moc read and write this field directly, so the property works without a getter
    // or setter.
    QColor m_colour;
};

// A plain function with the signature the registration takes. The new widget belongs to the parent
// passed in, if there is one.
QWidget *createColourHost(QWidget *parent)
{
    return new ColourHost(parent);
}

// Constructed during static initialisation, so the tag is registered before main() starts. No
// QApplication exists at that point, which is fine because just a name and a function pointer are
// handed over and no widget is made.
const MetaFuncRegistration<OrvexWidgetCreator, QString> colourHostRegistration(
    new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("ColourHost"),
                                                                &createColourHost));

// Writes the byte order mark FF FE and then each character as its own byte followed by a zero
// byte, so "<" becomes 3C 00. This holds for Latin-1 input, where the high byte of every UTF-16
// unit is zero.
QByteArray utf16le(const QByteArray &latin1)
{
    QByteArray result("\xff\xfe", 2);
    for (const char c : latin1)
        result += QByteArray(1, c) + QByteArray(1, '\0');
    return result;
}

// A load that records everything it can.
struct RecordedLoad
{
    // The options store the addresses of this object's own lists. Do not copy or move a
    // RecordedLoad: the options of the copy would go on filling the lists of the first object.
    explicit RecordedLoad(const QString &includeRoot = QString())
    {
        options.setDiagnostics(&diagnostics);
        options.setFilesRead(&files);
        // With the default empty root, nested paths are looked up in the resources.
        options.setIncludeRoot(includeRoot);
    }
    QWidget *load(const QString &path)
    {
        // Both lists start empty for each call, so a test can count what one load added.
        diagnostics.clear();
        files.clear();
        // Loaded without a parent, so the caller owns the result. The tests put it in a
        // QScopedPointer.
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
    void loggedByDefault_data();
    void loggedByDefault();
    void formatting();
    void colourForms_data();
    void colourForms();
    void sizeForms_data();
    void sizeForms();
    void enumerationRefusalNamesTheKeys();
    void shouldHaveDefaultValuesOnCreation();
    void copiesAreIndependent();
    void diagnosticsDifferInEachField_data();
    void diagnosticsDifferInEachField();
    void textsDifferInEachField_data();
    void textsDifferInEachField();
    void diagnosticGoesThroughQVariant();

private:
    // Shared by the tests that write a file. Rows of one test overwrite the same name, and the
    // directory goes with the test object.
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
    // Lines and columns count from 1. For a tag the column is that of its opening bracket, for an
    // attribute that of the first letter of its name.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // Whether a widget is returned in spite of the problem.
    QTest::addColumn<bool>("loads");

    // The fault is placed at the wrong end tag, which follows two spaces on the third line. What
    // was built before it is kept.
    QTest::newRow("not well-formed")
        << QByteArray("<orvex>\n  <QLayoutWidget objectName=\"a\">\n  </Wrong>\n</orvex>\n")
        << Kind::NotWellFormed << 3 << 3 << true;
    // With no element to point at, the position is the start of the text.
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
    // The tag and its space fill columns 1 to 15 and margin="1" with its space 16 to 26, so colour
    // starts at 27.
    QTest::newRow("unknown property")
        << QByteArray("<orvex>\n<QLayoutWidget margin=\"1\" colour=\"red\"/></orvex>")
        << Kind::UnknownProperty << 2 << 27 << true;
    // The root tag takes 7 columns and "<QLayoutWidget " the next 15, which puts the attribute at
    // 23. The rows below that give 1 and 23 are built the same way.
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
    // Surplus numbers count as a problem of form, although the first two would make a complete
    // size.
    QTest::newRow("size with extra parts")
        << QByteArray("<orvex><QLayoutWidget fixSize=\"10,20,30\"/></orvex>")
        << Kind::MalformedValue << 1 << 23 << true;
    QTest::newRow("rect with three parts")
        << QByteArray("<orvex><QLayoutWidget geometry=\"1,2,3\"/></orvex>") << Kind::MalformedValue
        << 1 << 23 << true;
    QTest::newRow("nested file missing")
        << QByteArray("<orvex>\n<QLayoutWidget\n   xmlPath=\"loader/absent.xml\"/></orvex>")
        << Kind::NestedFileFailed << 3 << 4 << true;
    // The file written here is not the one at fault. Line and column point into cycle_self.xml, at
    // the place where it includes itself.
    QTest::newRow("include cycle")
        << QByteArray("<orvex><QLayoutWidget xmlPath=\"loader/cycle_self.xml\"/></orvex>")
        << Kind::IncludeCycle << 2 << 50 << true;
    // Each of these once came out as another problem: "no root element" at 1:1 for the
    // first two, "nested too deep" for the third.
    QTest::newRow("entities declared")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE orvex [<!ENTITY a \"x\">]>\n"
                      "<orvex><QLabel text=\"&a;\"/></orvex>")
        << Kind::UnsafeContent << 2 << 1 << false;
    // Columns count characters, not bytes. The tag follows two spaces, which gives column 3, while
    // its byte offset in the line would be twice as far.
    QTest::newRow("UTF-16 with an unknown tag")
        << utf16le("<orvex>\n<QWidget>\n  <QLabell/></QWidget></orvex>") << Kind::UnknownTag << 3
        << 3 << true;
    // The pattern is nine bytes long, so this makes 18,000 bytes of broken markup that still have
    // to end in a single diagnostic.
    QTest::newRow("random bytes") << QByteArray("\x8f<\x01<<\x03<=\xff").repeated(2000)
                                  << Kind::WrongRoot << 1 << 1 << false;
    // The encoding is reported once, at the start of the file, and the tree is still built.
    QTest::newRow("declared encoding not read")
        << QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><orvex><QLabel text=\"\xc1\"/>"
                      "</orvex>")
        << Kind::EncodingNotRead << 1 << 1 << true;
    // The root is level 1, so the last of these tags is the first one past the limit. It has
    // MaxElementDepth - 1 tags of 15 characters before it on its line. With a limit of 3 that
    // would be column 31.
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

    // One fault must give one entry: follow-up reports caused by the same fault would fail here,
    // as would silence.
    QCOMPARE(recorded.diagnostics.size(), 1);
    const QOrvexDiagnostic &d = recorded.diagnostics.first();
    // The include cycle is found inside the nested file, one level down.
    QCOMPARE(d.file(),
             kind == Kind::IncludeCycle ? QStringLiteral(":/loader/cycle_self.xml") : path);
    QCOMPARE(d.kind(), kind);
    QCOMPARE(d.line(), line);
    QCOMPARE(d.column(), column);
    QVERIFY(!d.message().isEmpty());
}

void tst_QOrvexDiagnostic::cleanFileHasNone()
{
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(QStringLiteral(":/loader/nested_child.xml")));
    QVERIFY(top);
    QCOMPARE(recorded.diagnostics.size(), 0);
    // The file asked for is listed itself, under the path as it was given.
    QCOMPARE(recorded.files, QStringList{QStringLiteral(":/loader/nested_child.xml")});
}

void tst_QOrvexDiagnostic::nestedFilesReportWithTheirOwnName()
{
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(QStringLiteral(":/loader/cycle_a.xml")));
    QVERIFY(top);
    // Files are listed in the order they are read, the outer one first. The first file appears
    // once although the second includes it again, because the cycle is cut before another read.
    QCOMPARE(recorded.files, (QStringList{QStringLiteral(":/loader/cycle_a.xml"),
                                          QStringLiteral(":/loader/cycle_b.xml")}));
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().kind(), Kind::IncludeCycle);
    // The report names the file that holds the closing include, not the one the load began with.
    QCOMPARE(recorded.diagnostics.first().file(), QStringLiteral(":/loader/cycle_b.xml"));
}

void tst_QOrvexDiagnostic::includeRootReadsFromDisk()
{
    QTemporaryDir root;
    // Opening a file for writing does not create the directories above it, so the subdirectory is
    // made first.
    QDir().mkpath(root.filePath(QStringLiteral("parts")));
    // The bogus attribute is there to produce one diagnostic, whose file name then shows how the
    // nested path was resolved.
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
    // A nested file is named by the include root joined with the path as written in xmlPath.
    QCOMPARE(recorded.diagnostics.first().file(), root.filePath(QStringLiteral("parts/inner.xml")));
    QCOMPARE(recorded.diagnostics.first().kind(), Kind::UnknownProperty);

    // Without the root the nested file is a resource, which does not exist.
    RecordedLoad fromResources;
    // The same outer file is loaded again straight after the first time, so nothing found through
    // the include root may carry over to a load without one. The reset also deletes the first
    // tree.
    top.reset(fromResources.load(outer));
    QVERIFY(!top->findChild<QWidget *>(QStringLiteral("fromDisk")));
    QCOMPARE(fromResources.diagnostics.last().kind(), Kind::NestedFileFailed);
}

void tst_QOrvexDiagnostic::includeRootCannotBeLeft()
{
    QTemporaryDir root;
    // The path climbs one step, from the include root to its parent directory.
    const QString outer =
        OrvexTest::writeFile(root, QStringLiteral("outer.xml"),
                             "<orvex><QLayoutWidget xmlPath=\"../outside.xml\"/></orvex>");
    RecordedLoad recorded(root.path());
    QScopedPointer<QWidget> top(recorded.load(outer));
    // A refused include leaves the outer tree standing, as a nested file that does not exist does.
    QVERIFY(top);
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().kind(), Kind::NestedFileFailed);
    QVERIFY(recorded.diagnostics.first().message().contains(QStringLiteral("outside")));
}

namespace {

// The warnings of the "qorvex.loader" category, as a host's log would show them.
QStringList s_logged;

void keepLoaderWarnings(QtMsgType type, const QMessageLogContext &where, const QString &message)
{
    // The category can be null and is therefore tested first. The names are compared by content,
    // since equal names need not share an address. Messages that do not match are dropped while
    // this handler is installed.
    if (type == QtWarningMsg && where.category && qstrcmp(where.category, "qorvex.loader") == 0)
        s_logged << message;
}

} // namespace

void tst_QOrvexDiagnostic::loggedByDefault_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fromData");
    QTest::addColumn<int>("expected");

    // The three problems are the colour attribute, the Nope tag and a minimumSize with one part.
    QTest::newRow("unknown tag, attribute and malformed value")
        << QByteArray("<orvex>\n<QLayoutWidget colour=\"x\">\n  <Nope/>\n  <QLabel "
                      "minimumSize=\"3\"/></QLayoutWidget></orvex>")
        << false << 3;
    QTest::newRow("the same, from data")
        << QByteArray("<orvex>\n<QLayoutWidget colour=\"x\">\n  <Nope/>\n  <QLabel "
                      "minimumSize=\"3\"/></QLayoutWidget></orvex>")
        << true << 3;
    QTest::newRow("a repeated attribute")
        << QByteArray("<orvex>\n<QWidget>\n <QLabel text=\"a\"\n  text=\"b\"/></QWidget></orvex>")
        << false << 1;
    // The named buddy can be looked up only when the tree is complete, so this report arises later
    // than those found while elements are read.
    QTest::newRow("a reference to nothing, resolved after the build")
        << QByteArray("<orvex><QWidget><layout.vbox>\n<QLabel ref.buddy=\"none\"/>"
                      "</layout.vbox></QWidget></orvex>")
        << false << 1;
    QTest::newRow("overlapping grid cells, named by the other's line")
        << QByteArray("<orvex><QWidget><layout.grid>\n<QLabel cell.row=\"0\" cell.column=\"0\"/>"
                      "\n\n<QLabel cell.row=\"0\" cell.column=\"0\"/></layout.grid></QWidget>"
                      "</orvex>")
        << false << 1;
}

void tst_QOrvexDiagnostic::loggedByDefault()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fromData);
    QFETCH(int, expected);
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("logged.xml"), content);
    // Data loads are given the file's path as their name, so both ways produce the same diagnostic
    // text.
    const auto load = [&](const QOrvexLoadOptions &options) {
        return fromData ? QOrvex::createFromData(content, path, nullptr, options)
                        : QOrvex::createFromFile(path, nullptr, options);
    };

    // What a host that collects gets, with the positions its plan keeps.
    RecordedLoad recorded;
    // Only the diagnostics are of interest, so the tree is deleted at once.
    delete load(recorded.options);
    QStringList collected;
    for (const QOrvexDiagnostic &d : recorded.diagnostics)
        collected << d.toString();
    QCOMPARE(collected.size(), expected);

    // Without a list the same lines are logged: the plan kept no positions, they are found
    // once there is something to say.
    QOrvex::clearCache();
    s_logged.clear();
    // The handler is process-wide. The previous one is put back before the comparison, because
    // QCOMPARE leaves the function on failure and would otherwise leave this handler installed.
    const QtMessageHandler previous = qInstallMessageHandler(&keepLoaderWarnings);
    delete load(QOrvexLoadOptions());
    delete load(QOrvexLoadOptions()); // from the plan
    qInstallMessageHandler(previous);
    // The two loads have to log the same lines in the same order, whether the plan was just made
    // or taken from the cache.
    QCOMPARE(s_logged, collected + collected);

    // A host turns them off with a rule; a host that collects has them in its list only.
    QLoggingCategory::setFilterRules(QStringLiteral("qorvex.loader.warning=false"));
    s_logged.clear();
    qInstallMessageHandler(&keepLoaderWarnings);
    delete load(QOrvexLoadOptions());
    // The rule is lifted before the second load. If that load stays silent, it is because its
    // options have a list and not because the category is off.
    QLoggingCategory::setFilterRules(QString());
    // This appends to the recorded list again, which does no harm because its texts were already
    // copied to collected.
    delete load(recorded.options);
    qInstallMessageHandler(previous);
    QCOMPARE(s_logged, QStringList());
}

void tst_QOrvexDiagnostic::formatting()
{
    QOrvexDiagnostic d;
    d.setFile(QStringLiteral("ui/main.xml"));
    d.setLine(3);
    d.setColumn(7);
    d.setKind(Kind::UnknownTag);
    d.setMessage(QStringLiteral("no class"));
    // The kind is written in lower case with hyphens, so UnknownTag becomes "unknown-tag".
    QCOMPARE(d.toString(), QStringLiteral("ui/main.xml:3:7: warning: no class [unknown-tag]"));
}

void tst_QOrvexDiagnostic::colourForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // empty: the value is clean

    // Three parts are required and the fourth is an optional alpha, so the fewest needed is 3 and
    // the most taken is 4.
    QTest::newRow("with alpha") << "1,2,3,128" << QString();
    QTest::newRow("without alpha") << "255,0,0" << QString();
    QTest::newRow("a colour name") << "red"
                                   << "colour names and #rrggbb forms are not read";
    QTest::newRow("hexadecimal") << "#ff0000"
                                 << "colour names and #rrggbb forms are not read";
    QTest::newRow("two parts") << "255,0"
                               << "2 part(s) where 3 are needed";
    // Splitting an empty text at commas still gives one empty part, hence the count of 1.
    QTest::newRow("empty") << ""
                           << "1 part(s) where 3 are needed";
    QTest::newRow("a word") << "1,x,3"
                            << "part 2 (\"x\") is not a number";
    // Colour parts have to be whole numbers. The size forms accept fractions, so the two are
    // judged by different rules.
    QTest::newRow("a real") << "1.5,2,3"
                            << "part 1 (\"1.5\") is not a number";
    // A part that is a number but out of range gets a message of its own, with the position
    // counted from 1 and the value.
    QTest::newRow("component too large") << "256,0,0"
                                         << "component 1 is 256, outside 0 to 255";
    QTest::newRow("negative alpha") << "1,2,3,-1"
                                    << "component 4 is -1, outside 0 to 255";
    QTest::newRow("extra part") << "1,2,3,4,5"
                                << "1 part(s) beyond the first 4 are ignored";
}

void tst_QOrvexDiagnostic::sizeForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // empty: the value is clean

    // The plain forms, which are told clean without a conversion, and their neighbours.
    QTest::newRow("whole numbers") << "10,20" << QString();
    QTest::newRow("signs") << "-3,+4" << QString();
    QTest::newRow("fractions") << "1.5,2.25" << QString();
    // Nine digits fit a 32-bit int whatever they are, while ten may not. This row and the next sit
    // on either side of that border and both have to be clean.
    QTest::newRow("nine digits") << "123456789,1" << QString();
    QTest::newRow("ten digits") << "1234567890,1" << QString();
    // Spaces around a part are allowed, both beside the comma and at the ends.
    QTest::newRow("spaces") << " 10 , 20 " << QString();
    QTest::newRow("an exponent") << "1e3,2" << QString();
    QTest::newRow("one part") << "10"
                              << "1 part(s) where 2 are needed";
    QTest::newRow("three parts") << "10,20,30"
                                 << "1 part(s) beyond the first 2 are ignored";
    // The trailing comma makes a second, empty part. The count is therefore right and the
    // complaint is about the number.
    QTest::newRow("an empty part") << "10,"
                                   << "part 2 (\"\") is not a number";
    QTest::newRow("a sign alone") << "-,2"
                                  << "part 1 (\"-\") is not a number";
    QTest::newRow("two points") << "1..5,2"
                                << "part 1 (\"1..5\") is not a number";
    // Only decimal notation is read, so the prefix makes the whole part invalid.
    QTest::newRow("hexadecimal") << "0x10,1"
                                 << "part 1 (\"0x10\") is not a number";
    // Forty ones are about 1.1e39. That is above the largest single-precision value, about 3.4e38,
    // though well within a double. The expected text leaves out the part number and the long
    // value.
    QTest::newRow("too large for a real") << QString(QLatin1String("1")).repeated(40) + ",1"
                                          << "is not a number";
}

void tst_QOrvexDiagnostic::sizeForms()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("size.xml"),
        QStringLiteral("<orvex><QLayoutWidget fixSize=\"%1\"/></orvex>").arg(text).toUtf8());
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    // A malformed size does not stop the widget from being built, so this holds for all rows.
    QVERIFY(top);
    QStringList messages;
    for (const QOrvexDiagnostic &d : recorded.diagnostics)
        messages << d.message();
    if (problem.isEmpty()) {
        // Comparing the lists rather than their sizes makes a failure print the unexpected
        // messages.
        QCOMPARE(messages, QStringList());
        return;
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(problem), qPrintable(messages.first()));
}

void tst_QOrvexDiagnostic::colourForms()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("colour.xml"),
        QStringLiteral("<orvex><ColourHost colour=\"%1\"/></orvex>").arg(text).toUtf8());
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    // The widget is returned for bad colours too, where just the one attribute is at fault.
    QVERIFY(top);
    if (problem.isEmpty()) {
        QCOMPARE(recorded.diagnostics.size(), 0);
        return;
    }
    QCOMPARE(recorded.diagnostics.size(), 1);
    const QOrvexDiagnostic &d = recorded.diagnostics.first();
    QCOMPARE(d.kind(), Kind::MalformedValue);
    // The root tag takes columns 1 to 7 and "<ColourHost " 8 to 19, so the attribute starts at 20.
    QCOMPARE(d.column(), 20);
    // The message opens with the attribute as it was written, so the value can be found in the
    // file by searching for it.
    QVERIFY2(d.message().startsWith(QStringLiteral("colour=\"%1\": ").arg(text)),
             qPrintable(d.message()));
    QVERIFY2(d.message().contains(problem), qPrintable(d.message()));
}

void tst_QOrvexDiagnostic::enumerationRefusalNamesTheKeys()
{
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("grid.xml"),
                                              "<orvex><QLayoutWidget layout=\"Grid\"/></orvex>");
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    QVERIFY(top);
    QCOMPARE(recorded.diagnostics.size(), 1);
    QCOMPARE(recorded.diagnostics.first().kind(), Kind::ValueRefused);
    // The whole sentence is compared, so the order of the keys and the type name without its class
    // are fixed by this test.
    QCOMPARE(recorded.diagnostics.first().message(),
             QStringLiteral("property \"layout\" (LayoutType) refused the value \"Grid\"; write "
                            "one of None, VBox, HBox"));
}

// The defaults hosts relied on while the options were a struct of public members.
void tst_QOrvexDiagnostic::shouldHaveDefaultValuesOnCreation()
{
    const QOrvexLoadOptions options;
    QCOMPARE(options.diagnostics(), nullptr);
    QCOMPARE(options.filesRead(), nullptr);
    QCOMPARE(options.includeRoot(), QString());
    QCOMPARE(options.strict(), false);
    QCOMPARE(options.translate(), true); // once a translator is in use
    QCOMPARE(options.texts(), nullptr);
    QCOMPARE(options.useCache(), true);

    const QOrvexDiagnostic diagnostic;
    QCOMPARE(diagnostic.file(), QString());
    // Lines and columns of a real position count from 1, so zero marks a diagnostic that has not
    // been given one.
    QCOMPARE(diagnostic.line(), 0);
    QCOMPARE(diagnostic.column(), 0);
    QCOMPARE(diagnostic.kind(), Kind::FileUnreadable);
    QCOMPARE(diagnostic.message(), QString());

    const QOrvexTranslatableText text;
    QCOMPARE(text.context(), QString());
    QCOMPARE(text.source(), QString());
    QCOMPARE(text.disambiguation(), QString());
    QCOMPARE(text.file(), QString());
    QCOMPARE(text.line(), 0);
}

// The data is shared between copies until one of them changes: a setter on a copy leaves
// the original alone, and a moved-from object keeps its values.
void tst_QOrvexDiagnostic::copiesAreIndependent()
{
    QList<QOrvexDiagnostic> diagnostics;
    QStringList filesRead;
    QList<QOrvexTranslatableText> texts;
    QOrvexLoadOptions options;
    options.setIncludeRoot(QStringLiteral("root"));
    QOrvexLoadOptions copy = options;
    // The first setter on the copy has to separate it from the original. All seven values are then
    // changed, so that a setter writing to shared data would show in the checks of the original
    // below.
    copy.setDiagnostics(&diagnostics);
    copy.setFilesRead(&filesRead);
    copy.setIncludeRoot(QStringLiteral("other"));
    copy.setStrict(true);
    copy.setTranslate(false);
    copy.setTexts(&texts);
    copy.setUseCache(false);
    QCOMPARE(options.diagnostics(), nullptr);
    QCOMPARE(options.filesRead(), nullptr);
    QCOMPARE(options.includeRoot(), QStringLiteral("root"));
    QVERIFY(!options.strict());
    QVERIFY(options.translate());
    QCOMPARE(options.texts(), nullptr);
    QVERIFY(options.useCache());
    QCOMPARE(copy.diagnostics(), &diagnostics);
    QCOMPARE(copy.filesRead(), &filesRead);
    QCOMPARE(copy.includeRoot(), QStringLiteral("other"));
    QVERIFY(copy.strict());
    QVERIFY(!copy.translate());
    QCOMPARE(copy.texts(), &texts);
    QVERIFY(!copy.useCache());

    const QOrvexLoadOptions moved = std::move(copy);
    QVERIFY(moved.strict());
    QCOMPARE(copy.includeRoot(), QStringLiteral("other")); // NOLINT(bugprone-use-after-move)
    // Assignment replaces every value options had before, and the pointers are copied as they are:
    // both objects now name the same lists.
    options = moved;
    QCOMPARE(options.texts(), &texts);

    const QOrvexDiagnostic diagnostic(Kind::UnknownTag, QStringLiteral("a.xml"), 2, 3,
                                      QStringLiteral("no class"));
    QOrvexDiagnostic changed = diagnostic;
    // Equality compares the contents, which are still the same before the setter runs.
    QCOMPARE(changed, diagnostic);
    changed.setMessage(QStringLiteral("other"));
    QCOMPARE(diagnostic.message(), QStringLiteral("no class"));

    QOrvexTranslatableText text;
    text.setSource(QStringLiteral("Open"));
    QOrvexTranslatableText changedText = text;
    changedText.setSource(QStringLiteral("Close"));
    QCOMPARE(text.source(), QStringLiteral("Open"));
}

void tst_QOrvexDiagnostic::diagnosticsDifferInEachField_data()
{
    QTest::addColumn<QOrvexDiagnostic>("changed");
    const QOrvexDiagnostic base(Kind::UnknownTag, QStringLiteral("a.xml"), 2, 3,
                                QStringLiteral("no class"));
    // d is reset to the base before each change, so every row differs from it in exactly one
    // field. A field left out of the comparison then fails under its own name.
    QOrvexDiagnostic d = base;
    d.setFile(QStringLiteral("b.xml"));
    QTest::newRow("file") << d;
    d = base;
    d.setLine(4);
    QTest::newRow("line") << d;
    d = base;
    d.setColumn(4);
    QTest::newRow("column") << d;
    d = base;
    d.setKind(Kind::UnknownProperty);
    QTest::newRow("kind") << d;
    d = base;
    d.setMessage(QStringLiteral("no property"));
    QTest::newRow("message") << d;
}

// The constructor sets every field, and equality looks at every one.
void tst_QOrvexDiagnostic::diagnosticsDifferInEachField()
{
    QFETCH(QOrvexDiagnostic, changed);
    // Built with setters here and with the constructor in the table. The comparison below shows
    // that both give the same object, and it would fail if the constructor mixed up line and
    // column.
    QOrvexDiagnostic base;
    base.setKind(Kind::UnknownTag);
    base.setFile(QStringLiteral("a.xml"));
    base.setLine(2);
    base.setColumn(3);
    base.setMessage(QStringLiteral("no class"));
    QCOMPARE(QOrvexDiagnostic(Kind::UnknownTag, QStringLiteral("a.xml"), 2, 3,
                              QStringLiteral("no class")),
             base);
    QVERIFY(changed != base);
    // The two operators are checked separately, so that one of them cannot disagree with the other
    // unnoticed.
    QVERIFY(!(changed == base));
    // The formatted line contains all five fields, so a change in any of them has to show in the
    // text as well.
    QVERIFY(changed.toString() != base.toString());
}

void tst_QOrvexDiagnostic::textsDifferInEachField_data()
{
    QTest::addColumn<QOrvexTranslatableText>("changed");
    QOrvexTranslatableText base;
    base.setContext(QStringLiteral("main"));
    base.setSource(QStringLiteral("Open"));
    base.setDisambiguation(QStringLiteral("file"));
    base.setFile(QStringLiteral("main.xml"));
    base.setLine(5);
    // One field is changed at a time and t then goes back to the base, as in the table for
    // diagnostics.
    QOrvexTranslatableText t = base;
    t.setContext(QStringLiteral("other"));
    QTest::newRow("context") << t;
    t = base;
    t.setSource(QStringLiteral("Close"));
    QTest::newRow("source") << t;
    t = base;
    t.setDisambiguation(QStringLiteral("door"));
    QTest::newRow("disambiguation") << t;
    t = base;
    t.setFile(QStringLiteral("other.xml"));
    QTest::newRow("file") << t;
    t = base;
    t.setLine(6);
    QTest::newRow("line") << t;
}

void tst_QOrvexDiagnostic::textsDifferInEachField()
{
    QFETCH(QOrvexTranslatableText, changed);
    // These values have to match the base in the data function. If they drifted apart, the rows
    // would differ in more than one field and a field left out of the comparison could go
    // unnoticed.
    QOrvexTranslatableText base;
    base.setContext(QStringLiteral("main"));
    base.setSource(QStringLiteral("Open"));
    base.setDisambiguation(QStringLiteral("file"));
    base.setFile(QStringLiteral("main.xml"));
    base.setLine(5);
    QVERIFY(base == QOrvexTranslatableText(base));
    QVERIFY(changed != base);
    QVERIFY(!(changed == base));
}

void tst_QOrvexDiagnostic::diagnosticGoesThroughQVariant()
{
    const QOrvexDiagnostic diagnostic(Kind::IncludeCycle, QStringLiteral("a.xml"), 1, 2,
                                      QStringLiteral("back to a.xml"));
    // fromValue() needs the type to be known to the meta-type system, which is also what lets it
    // be a column in the tables above.
    const QVariant variant = QVariant::fromValue(diagnostic);
    QVERIFY(variant.canConvert<QOrvexDiagnostic>());
    // The value taken out is compared by its contents, so all five fields have to survive the
    // round trip.
    QCOMPARE(variant.value<QOrvexDiagnostic>(), diagnostic);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The include tests read ":/loader" paths, so the resources are registered before the first
    // test runs.
    Q_INIT_RESOURCE(loader);
    tst_QOrvexDiagnostic test;
    // The result becomes the exit code, which is not zero when a test fails.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qorvexdiagnostic.moc"

// The generated XML Schema against the loader: xmllint accepts exactly what the loader
// builds without a word about unknown tags, unknown attributes and malformed values, and
// rejects a fault at the line where the loader reports it.

#include "hostlibraries.h"
#include "orvextest.h"

#include <QOrvex>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

using Kind = QOrvexDiagnostic::Kind;

// What the schema speaks about; a file without any of these must validate.
const QSet<int> SchemaKinds = {
    Kind::NotWellFormed, Kind::WrongRoot,        Kind::NoTopElement,        Kind::UnknownTag,
    Kind::NotAWidget,    Kind::UnknownProperty,  Kind::ValueRefused,        Kind::MalformedValue,
    Kind::LayoutMisuse,  Kind::ItemMisuse,       Kind::UnresolvedReference, Kind::BaseClassBuilt,
    Kind::ActionMisuse,  Kind::ConnectionFailed,
};

// What the schema always catches, whatever the rest of the file: such a file never validates.
const QSet<int> ExactKinds = {Kind::NotWellFormed, Kind::WrongRoot,       Kind::NoTopElement,
                              Kind::UnknownTag,    Kind::UnknownProperty, Kind::BaseClassBuilt};

// Searches the PATH and gives an empty string when the program is not there; initTestCase() checks
// for that before any validation.
QString xmllint()
{
    return QStandardPaths::findExecutable(QStringLiteral("xmllint"));
}

// What one run of xmllint said about its files. A file may be missing from both errorLines and
// valid, so "not rejected at a line" and "accepted" are checked separately.
struct Validation
{
    // Stays false when xmllint did not start or did not finish in time; the other fields are then
    // empty and prove nothing, which is why the tests check this one first.
    bool ran = false;
    QHash<QString, QSet<int>> errorLines; //!< per file, the lines xmllint names
    QSet<QString> valid;
    QString output;
};

// One xmllint run over many files (the schema is compiled once).
Validation validate(const QString &schema, const QStringList &files)
{
    QProcess process;
    // The verdicts and errors are read from one text, whichever channel they were written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --huge: the loader's own limit on nesting is deeper than libxml2's default one.
    process.start(xmllint(),
                  QStringList{QStringLiteral("--noout"), QStringLiteral("--huge"),
                              QStringLiteral("--nonet"), QStringLiteral("--schema"), schema} +
                      files);
    Validation result;
    // False for a program that failed to start as well as for one that is still running after two
    // minutes.
    if (!process.waitForFinished(120000))
        return result;
    result.ran = true;
    result.output = QString::fromUtf8(process.readAll());
    for (const QString &file : files) {
        // Matches an error line by its start, as in "/tmp/x/fault.xml:3: ...", and captures the 3.
        // The path is escaped because a dot in it would match any character, and the multiline
        // option lets "^" match at each line instead of only at the start of the output.
        const QRegularExpression error(
            QStringLiteral("^%1:(\\d+): ").arg(QRegularExpression::escape(file)),
            QRegularExpression::MultilineOption);
        auto matches = error.globalMatch(result.output);
        // Several errors on one line count once, since the lines are kept in a set.
        while (matches.hasNext())
            result.errorLines[file].insert(matches.next().captured(1).toInt());
        // xmllint's own closing word on a file; it is looked for in addition to the absence of
        // errors.
        if (result.output.contains(file + QStringLiteral(" validates\n")))
            result.valid.insert(file);
    }
    return result;
}

// libxml2 puts an element, and any problem with its attributes, at the line where its
// start tag ends; the loader at the line of the element's "<" or of the attribute. Maps
// every line inside a start tag to the line where that tag ends.
QHash<int, int> startTagEnds(const QString &path)
{
    QHash<int, int> ends;
    QFile file(path);
    // An empty map is harmless to load(), which then uses the loader's own line.
    if (!file.open(QIODevice::ReadOnly))
        return ends;
    QXmlStreamReader reader(&file);
    // Lines are counted from 1, so the first token begins there.
    int previousEnd = 1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Read after the token, so this is the line where the token ends, not where it starts.
        const int line = int(reader.lineNumber());
        if (token == QXmlStreamReader::StartElement) {
            for (int inside = previousEnd; inside <= line; ++inside)
                ends.insert(inside, line);
        }
        // Updated for every kind of token, so that text and end tags in between are not counted as
        // part of the next start tag.
        previousEnd = line;
    }
    return ends;
}

// The loader's side of the comparison, brought into a form that can be held against Validation.
struct LoaderResult
{
    QList<QOrvexDiagnostic> diagnostics; //!< of the file itself, not of the files it includes
    QSet<int> schemaLines;               //!< lines of SchemaKinds diagnostics, as libxml2 counts
    bool exact = false;                  //!< any of ExactKinds
    bool notWellFormed = false;
};

// Loads the file for its diagnostics only. The lines of those the schema can know about are moved
// to where libxml2 would report them, so that both sides can be compared as sets.
LoaderResult load(const QString &path)
{
    QList<QOrvexDiagnostic> all;
    QOrvexLoadOptions options;
    options.setDiagnostics(&all);
    // The widget itself is not needed; it has no parent, so it is deleted at once, and deleting
    // null is fine when nothing was built.
    delete QOrvex::createFromFile(path, nullptr, options);
    const QHash<int, int> ends = startTagEnds(path);
    LoaderResult result;
    for (const QOrvexDiagnostic &diagnostic : qAsConst(all)) {
        // A file can include others, whose problems xmllint does not see when it reads this one.
        if (diagnostic.file() != path)
            continue;
        result.diagnostics << diagnostic;
        // A line that lies in no start tag is not in the map and stays as it is.
        if (SchemaKinds.contains(diagnostic.kind()))
            result.schemaLines.insert(ends.value(diagnostic.line(), diagnostic.line()));
        // One such diagnostic is enough; the flag is not cleared by later ones.
        result.exact = result.exact || ExactKinds.contains(diagnostic.kind());
        result.notWellFormed = result.notWellFormed || diagnostic.kind() == Kind::NotWellFormed;
    }
    return result;
}

QString describe(const QList<QOrvexDiagnostic> &diagnostics)
{
    QStringList lines;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        lines << diagnostic.toString();
    return lines.join(QLatin1Char('\n'));
}

// Collects the files below a folder that hold widgets, including those in its subfolders, in a
// fixed order.
QStringList uiFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Menu descriptions are another format.
        if (path.contains(QStringLiteral("/menus/")) ||
            QFileInfo(path).fileName().startsWith(QStringLiteral("menu-")))
            continue;
        files << path;
    }
    // The iterator gives no fixed order; sorting makes runs comparable from one machine to the
    // next.
    files.sort();
    return files;
}

// A marked line: the one fault of a generated file stands there.
const char FaultMark[] = "<!--fault-->";

// Gives the line of the first mark, counted from 1, or 0 when there is none. With two line breaks
// before the mark the result is 3.
int markedLine(const QByteArray &document)
{
    const int at = document.indexOf(FaultMark);
    return at < 0 ? 0 : document.left(at).count('\n') + 1;
}

} // namespace

// The functions share one temporary folder and the schema written into it by initTestCase(), which
// Qt Test runs first; without that file no validation has anything to check against.
class tst_Schema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void schemaCompiles();
    void corpusAgreesWithTheLoader();
    void oneFault_data();
    void oneFault();
    void numberRanges_data();
    void numberRanges();
    void schemaLocationIsIgnored();
    void previewWritesTheSchema();

private:
    // Removes the folder and everything written into it when the test object is destroyed.
    QTemporaryDir m_dir;
    // The path of the schema file, not its text.
    QString m_schema;
};

void tst_Schema::initTestCase()
{
#ifdef Q_OS_WIN
    // The Windows build runs under Wine, beside no Windows xmllint; the schema is the same.
    if (xmllint().isEmpty())
        QSKIP("no xmllint for Windows here; the Linux runs compare the schema with the loader");
#endif
    QVERIFY2(!xmllint().isEmpty(), "xmllint (libxml2-utils) is needed for this test");
    // The program library's classes, as orvex-preview --load makes them known.
    QString error;
    // Must come before the schema is generated: the schema describes the classes registered at
    // that moment, and the rows with OrvexTestSwatch need them in it.
    QVERIFY2(loadHostLibrary(QStringLiteral(ORVEX_TEST_PLUGIN), &error), qPrintable(error));
    QVERIFY(m_dir.isValid());
    // Written once and used by all tests, as generating it again would give the same classes.
    m_schema = OrvexTest::writeFile(m_dir, QStringLiteral("orvex.xsd"), QOrvexSchema::generate());
    QVERIFY(!m_schema.isEmpty());
}

void tst_Schema::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_Schema::schemaCompiles()
{
    // A file with only a root still compiles the schema, and is rejected for the missing
    // top widget, as the loader reports it.
    const QString empty = OrvexTest::writeFile(m_dir, QStringLiteral("empty.xml"), "<orvex/>\n");
    // A schema that does not compile would reject every file, so this is checked first, on the
    // smallest input there is.
    const Validation validation = validate(m_schema, {empty});
    QVERIFY(validation.ran);
    // The output is cut to 2000 characters, as a broken schema can cause very long messages.
    QVERIFY2(!validation.output.contains(QStringLiteral("failed to compile")),
             qPrintable(validation.output.left(2000)));
    QCOMPARE(validation.errorLines.value(empty), QSet<int>{1});
    QVERIFY(load(empty).exact);

    const QByteArray schema = QOrvexSchema::generate();
    // The program's own classes, the format's own names and a value form each.
    for (const char *expected :
         {"name=\"OrvexTestSwatch\"", "name=\"OrvexTestBadge\"", "name=\"QSpacerItemEx\"",
          "name=\"layout.grid\"", "name=\"cell.rowSpan\"", "name=\"ref.buddy\"",
          "name=\"model.row\"", "name=\"xmlPath\"", "value=\"Qt::Orientation::Horizontal\"",
          "name=\"enum.OrvexTestSwatch.Shape\""})
        QVERIFY2(schema.contains(expected), expected);
}

// Whether the file is UTF-8 throughout, or UTF-16 with a byte-order mark.
static bool isUtf8OrUtf16(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A byte-order mark of either byte order is taken as enough; the rest of such a file is not
    // examined.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return true;
    // Bytes that are no UTF-8 decode to U+FFFD, which encodes to three other bytes, so the round
    // trip no longer gives the same data.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

void tst_Schema::corpusAgreesWithTheLoader()
{
    const QStringList files =
        uiFiles(QStringLiteral(ORVEX_TEST_DATA_DIR)) + uiFiles(QStringLiteral(ORVEX_EXAMPLES_DIR));
    // Guards against a wrong folder: with no files the loop below would pass without comparing
    // anything.
    QVERIFY(files.size() > 10);
    // All files go into one run, since compiling the schema is the slow part.
    const Validation validation = validate(m_schema, files);
    QVERIFY(validation.ran);
    int validated = 0;
    for (const QString &file : files) {
        // Each file is loaded in this process, where the plugin's classes are registered, so
        // loader and schema know the same tags.
        const LoaderResult loaded = load(file);
        const QSet<int> rejected = validation.errorLines.value(file);
        QString lines;
        for (int line : rejected)
            lines += QString::number(line) + QLatin1Char(' ');
        // Put together before the checks so that any failure shows both sides. The three texts go
        // into a single arg() call, which leaves percent signs inside them alone.
        const QString context = QStringLiteral("%1\nxmllint rejects lines %2\nloader:\n%3")
                                    .arg(file, lines, describe(loaded.diagnostics));
        // The schema is never stricter than the loader: each line it rejects is one the
        // loader has something to say about. (Two parsers stop at broken XML in places
        // of their own; bytes that are no UTF-8 are broken XML to xmllint, while the loader
        // reads them as U+FFFD.)
        const bool broken = loaded.notWellFormed || !isUtf8OrUtf16(file);
        // For a broken file the set is empty and no line is compared, because the two parsers need
        // not stop at the same place.
        for (int line : broken ? QSet<int>() : rejected)
            QVERIFY2(loaded.schemaLines.contains(line), qPrintable(context));
        // And what the loader cannot place anywhere the schema rejects too.
        if (loaded.exact)
            QVERIFY2(!validation.valid.contains(file), qPrintable(context));
        // A clean file validates.
        if (loaded.schemaLines.isEmpty() && !broken) {
            // This direction catches a schema that is too strict without naming a line, which the
            // loop above would miss.
            QVERIFY2(validation.valid.contains(file), qPrintable(context));
            ++validated;
        }
    }
    // The examples and the forms of the tests are clean, and all of them validated.
    QVERIFY(validated >= 8);
}

// Each row is one small case that both the loader and the schema must judge alike. In a faulty row
// the mark stands on the line where the start tag at fault ends, as that is the line libxml2
// names. Line breaks in a row keep neighbouring elements off that line.
void tst_Schema::oneFault_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("faulty");

    // Each row is the inside of a QWidget; a faulty row marks its one faulty line.
    const auto row = [](const char *name, const char *body, bool faulty) {
        // Copies the text into a QByteArray, the type that oneFault() fetches.
        QTest::newRow(name) << QByteArray(body) << faulty;
    };
    row("tag", "<QLabel/>", false);
    row("tag: unknown", "<QLable/><!--fault-->", true);
    // The known label inside adds no second report: the unknown element is skipped with its
    // children, and the mark stays on the line of its start tag.
    row("tag: unknown, with children", "<QNoSuch><!--fault-->\n<QLabel/>\n</QNoSuch>", true);
    row("attribute", "<QLabel text=\"a\" objectName=\"b\"/>", false);
    row("attribute: unknown", "<QLabel colour=\"red\"/><!--fault-->", true);
    // The property exists on QLabel but cannot be written, so a file may not name it.
    row("attribute: read-only property", "<QLabel hasSelectedText=\"true\"/><!--fault-->", true);
    // Loose text between elements is no fault to either side.
    row("text between elements", "text <QLabel/> more", false);
    // Only the two schema location attributes are let through, here on the top element and on an
    // item entry.
    row("schema markup on any element",
        "<QListWidget xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"orvex.xsd\">\n"
        "<model.item xmlns=\"\" xsi:schemaLocation=\"urn:x x.xsd\"/>\n"
        "</QListWidget>",
        false);
    // Shows that the namespace as a whole is not exempt.
    row("attribute: other XML Schema instance markup",
        "<QLabel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:nil=\"true\"/><!--fault-->",
        true);

    // Both parts may be reals, here with a sign and an exponent.
    row("value: QPointF", "<OrvexTestSwatch anchor=\"1.5,-2e1\"/>", false);
    row("value: QPointF, one part", "<OrvexTestSwatch anchor=\"1.5\"/><!--fault-->", true);
    row("value: QPointF, a word", "<OrvexTestSwatch anchor=\"1,y\"/><!--fault-->", true);

    row("enum", "<QSlider orientation=\"Vertical\"/>", false);
    // A key may be written alone, after its enum, or after its full scope; this row and the ones
    // around it cover the three spellings.
    row("enum: Qt 6 spelling", "<QSlider orientation=\"Qt::Orientation::Vertical\"/>", false);
    row("enum: after its enum", "<QSlider orientation=\"Orientation::Vertical\"/>", false);
    // The key exists, but under another scope, so the scope in front is checked and not just cut
    // off.
    row("enum: wrong scope", "<QSlider orientation=\"QSizePolicy::Vertical\"/><!--fault-->", true);
    row("enum: letter case", "<QSlider orientation=\"vertical\"/><!--fault-->", true);
    // Numbers are not taken for enums, even where the number belongs to a key.
    row("enum: a number", "<QSlider orientation=\"1\"/><!--fault-->", true);
    row("enum: a blank before", "<QSlider orientation=\" Vertical\"/><!--fault-->", true);
    row("enum: the program's scoped enum",
        "<OrvexTestSwatch shape=\"OrvexTestSwatch::Shape::Square\"/>", false);
    row("enum: the program's, unknown key", "<OrvexTestSwatch shape=\"Oval\"/><!--fault-->", true);
    // Two spellings mixed, with blanks around the bar, which flags allow while a single enum
    // allows no blank before its key.
    row("flags", "<QLabel alignment=\"Qt::AlignLeft | Qt::AlignmentFlag::AlignTop\"/>", false);
    row("flags: one", "<QDialogButtonBox standardButtons=\"Ok\"/>", false);
    // A bar with nothing after it leaves an empty key, which is a fault and not ignored.
    row("flags: empty key", "<QLabel alignment=\"AlignLeft|\"/><!--fault-->", true);
    row("flags: unknown key", "<QLabel alignment=\"AlignLeft|Centre\"/><!--fault-->", true);
    row("flags: empty", "<QLabel alignment=\"\"/><!--fault-->", true);

    // Blanks at both ends and a plus sign are fine for a whole number.
    row("int", "<QSpinBox maximum=\" +65535 \" minimum=\"-3\"/>", false);
    // A real is refused for a whole number instead of being rounded.
    row("int: a real", "<QSpinBox maximum=\"12.5\"/><!--fault-->", true);
    row("int: text", "<QSpinBox maximum=\"many\"/><!--fault-->", true);
    row("real", "<QDoubleSpinBox maximum=\"1e3\" value=\".5\" minimum=\"-inf\"/>", false);
    // The decimal sign is a point whatever the language of the system.
    row("real: decimal comma", "<QDoubleSpinBox value=\"1,5\"/><!--fault-->", true);
    // Any text is accepted for a bool, so there is no faulty row to go with this one.
    row("bool: any text", "<QCheckBox checked=\"yes\"/>", false);

    // The parts of a size may be reals and may have blanks after the comma.
    row("size", "<QWidget minimumSize=\"320, 140.5\"/>", false);
    row("size: one part", "<QWidget minimumSize=\"320\"/><!--fault-->", true);
    row("size: three parts", "<QWidget minimumSize=\"320,140,1\"/><!--fault-->", true);
    row("size: no number", "<QWidget minimumSize=\"wide,140\"/><!--fault-->", true);
    row("point", "<QWidget pos=\"-10,20\"/>", false);
    row("point: other separator", "<QWidget pos=\"10;20\"/><!--fault-->", true);
    row("rect", "<QWidget geometry=\"20,20,220,30\"/>", false);
    row("rect: three parts", "<QWidget geometry=\"20,20,220\"/><!--fault-->", true);
    row("colour", "<OrvexTestSwatch color=\"255,0,0\"/>", false);
    // Three parts or four, the fourth being alpha; each may have a sign and blanks as long as it
    // lies between 0 and 255.
    row("colour: alpha", "<OrvexTestSwatch color=\"0, 0, +255, 128\"/>", false);
    row("colour: past 255", "<OrvexTestSwatch color=\"256,0,0\"/><!--fault-->", true);
    row("colour: negative", "<OrvexTestSwatch color=\"-1,0,0\"/><!--fault-->", true);
    row("colour: a name", "<OrvexTestSwatch color=\"red\"/><!--fault-->", true);
    row("colour: five parts", "<OrvexTestSwatch color=\"1,2,3,4,5\"/><!--fault-->", true);
    row("the program's own value form", "<OrvexTestSwatch range=\"2..5\"/>", false);
    // Two policies, optionally followed by two stretches; the rows below show that one part and
    // three parts are both refused.
    row("size policy", "<QLineEdit sizePolicy=\"Expanding, QSizePolicy::Fixed,255,0\"/>", false);
    row("size policy: one", "<QLineEdit sizePolicy=\"Expanding\"/><!--fault-->", true);
    row("size policy: letter case", "<QLineEdit sizePolicy=\"expanding,Fixed\"/><!--fault-->",
        true);
    // 255 is the last stretch accepted, as the row above shows, and 256 is the first refused.
    row("size policy: stretch past 255",
        "<QLineEdit sizePolicy=\"Expanding,Fixed,256,0\"/><!--fault-->", true);
    row("size policy: three parts", "<QLineEdit sizePolicy=\"Expanding,Fixed,1\"/><!--fault-->",
        true);

    // The entries refer to each other by name, and "save" exists, so the loader has no open
    // reference to report.
    row("actions and entries",
        "<QAction objectName=\"save\" text=\"Save\" shortcut=\"Save\" data=\"s\"/>\n"
        "<QActionGroup exclusive=\"false\"><QAction checkable=\"true\"/></QActionGroup>\n"
        "<QToolButton ref.defaultAction=\"save\"/>\n"
        "<signal.connect sender=\"save\" signal=\"triggered()\" receiver=\"save\" "
        "slot=\"toggle()\"/>",
        false);
    row("action: unknown property", "<QAction colour=\"red\"/><!--fault-->", true);
    row("action: use without a name", "<action.use/><!--fault-->", true);
    // The label is a known tag, but a group takes no widgets; the breaks keep its line apart from
    // the group's.
    row("action: a widget in a group", "<QActionGroup>\n<QLabel/><!--fault-->\n</QActionGroup>",
        true);
    // "clicked" lacks its parentheses. The receiver "a" does not exist either, but both sides
    // still report this one line.
    row("connection: no signature",
        "<signal.connect signal=\"clicked\" receiver=\"a\" "
        "slot=\"close()\"/><!--fault-->",
        true);
    row("cell: area",
        "<QMainWindow>\n<QToolBar cell.area=\"left\" cell.break=\"true\"/>\n</QMainWindow>", false);
    row("cell: unknown area",
        "<QMainWindow>\n<QToolBar cell.area=\"middle\"/><!--fault-->\n</QMainWindow>", true);
    row("cell: button role",
        "<QDialogButtonBox>\n<QPushButton cell.role=\"ApplyRole\"/>\n"
        "</QDialogButtonBox>",
        false);

    // Takes the limits that are still accepted: stretch 1000, column 999 and a span of 1.
    row("layout",
        "<layout.grid layout.margin=\"4\" spacing=\"2\" layout.rowStretch=\"0,1000\">\n"
        "<QLabel cell.row=\"0\" cell.column=\"999\" "
        "cell.alignment=\"Qt::AlignRight|AlignVCenter\"/>\n"
        "<QLabel cell.row=\"1\" cell.rowSpan=\"1\" cell.columnSpan=\"1\"/>\n"
        "</layout.grid>",
        false);
    row("layout: unknown element", "<layout.flow/><!--fault-->", true);
    row("layout: unknown setting", "<layout.vbox layout.padding=\"2\"/><!--fault-->", true);
    // rowStretch belongs to a grid; a known setting on the wrong kind of layout is a fault as
    // well.
    row("layout: setting of another kind", "<layout.vbox layout.rowStretch=\"1\"/><!--fault-->",
        true);
    row("layout: setting on a widget", "<QLabel layout.margin=\"2\"/><!--fault-->", true);
    // A margin is one number, while layout.margins, two rows down, takes four.
    row("layout: margin of two parts", "<layout.vbox layout.margin=\"2,2\"/><!--fault-->", true);
    row("layout: margins", "<layout.vbox layout.margins=\"1, 2,3,4\"/>", false);
    row("layout: margins of three", "<layout.vbox layout.margins=\"1,2,3\"/><!--fault-->", true);
    // One past the largest stretch. The label is there so that the column exists and only the
    // number is wrong.
    row("layout: stretch past 1000",
        "<layout.grid layout.columnStretch=\"1001\"><QLabel/></layout.grid><!--fault-->", true);
    row("layout: stretch no number",
        "<layout.hbox layout.stretch=\"1,x\"><QLabel/><QLabel/></layout.hbox><!--fault-->", true);
    row("layout: property of the layout", "<layout.form rowWrapPolicy=\"WrapAllRows\"/>", false);
    // A tab widget places its own pages, so a layout inside it is refused.
    row("layout: on a tab widget", "<QTabWidget>\n<layout.vbox/><!--fault-->\n</QTabWidget>", true);
    // Rows count from 0, which makes 999 the last one.
    row("cell: row 1000", "<layout.grid>\n<QLabel cell.row=\"1000\"/><!--fault-->\n</layout.grid>",
        true);
    row("cell: row -1", "<layout.grid>\n<QLabel cell.row=\"-1\"/><!--fault-->\n</layout.grid>",
        true);
    row("cell: span 0",
        "<layout.grid>\n<QLabel cell.columnSpan=\"0\"/><!--fault-->\n</layout.grid>", true);
    // A span may be as large as 1000, while a row index ends at 999.
    row("cell: span 1000", "<layout.grid>\n<QLabel cell.rowSpan=\"1000\"/>\n</layout.grid>", false);
    row("cell: stretch", "<layout.vbox>\n<QLabel cell.stretch=\"1000\"/>\n</layout.vbox>", false);
    row("cell: stretch 1001",
        "<layout.vbox>\n<QLabel cell.stretch=\"1001\"/><!--fault-->\n</layout.vbox>", true);
    row("cell: alignment unknown",
        "<layout.vbox>\n<QLabel cell.alignment=\"Right\"/><!--fault-->\n</layout.vbox>", true);
    row("cell: unknown", "<layout.vbox>\n<QLabel cell.width=\"3\"/><!--fault-->\n</layout.vbox>",
        true);
    // The role depends on the container: "scrolled" is one for a scroll area, "inside" in the next
    // row is not.
    row("cell: role", "<QScrollArea>\n<QWidget cell.role=\"scrolled\"/>\n</QScrollArea>", false);
    row("cell: role unknown",
        "<QScrollArea>\n<QWidget cell.role=\"inside\"/><!--fault-->\n</QScrollArea>", true);
    row("page",
        "<QTabWidget>\n<QWidget page.title=\"&amp;One\" page.toolTip=\"t\"/>\n</QTabWidget>",
        false);
    row("page: unknown", "<QTabWidget>\n<QWidget page.caption=\"One\"/><!--fault-->\n</QTabWidget>",
        true);
    row("spacer",
        "<layout.vbox>\n<QSpacerItemEx orientation=\"Vertical\" sizeType=\"Fixed\" "
        "sizeHint=\"1,2\"/>\n</layout.vbox>",
        false);
    // An unknown tag inside a spacer is no fault, since the spacer's content is not looked at by
    // either side.
    row("spacer: its children are never read",
        "<layout.vbox>\n<QSpacerItemEx><QNoSuch/></QSpacerItemEx>\n</layout.vbox>", false);
    // xmlPath is a name the format knows, but not on a spacer.
    row("spacer: xmlPath",
        "<layout.vbox>\n<QSpacerItemEx xmlPath=\"x.xml\"/><!--fault-->\n"
        "</layout.vbox>",
        true);

    row("items",
        "<QListWidget>\n<model.item text=\"a\" checkState=\"Qt::Checked\" "
        "flags=\"ItemIsEnabled|ItemIsSelectable\" foreground=\"1,2,3\"/>\n</QListWidget>",
        false);
    // A column inside an item is a further cell of that item, while one directly in the tree is a
    // header.
    row("items: tree",
        "<QTreeWidget>\n<model.column text=\"h\"/>\n<model.item text=\"a\">\n"
        "<model.column text=\"b\"/><model.item text=\"c\"/>\n</model.item>\n"
        "</QTreeWidget>",
        false);
    row("items: table",
        "<QTableWidget>\n<model.column text=\"h\"/>\n<model.row text=\"1\">"
        "<model.item text=\"x\" flags=\"NoItemFlags\"/><model.item/></model.row>\n"
        "</QTableWidget>",
        false);
    row("items: unknown tag", "<QComboBox>\n<model.entry text=\"a\"/><!--fault-->\n</QComboBox>",
        true);
    // Items need a parent class that holds items; on any other widget the entry is a fault.
    row("items: under a label", "<QLabel>\n<model.item text=\"a\"/><!--fault-->\n</QLabel>", true);
    row("items: row under a tree", "<QTreeWidget>\n<model.row/><!--fault-->\n</QTreeWidget>", true);
    row("items: check state unknown",
        "<QListWidget>\n<model.item checkState=\"checked\"/><!--fault-->\n</QListWidget>", true);
    row("items: unknown attribute",
        "<QListWidget>\n<model.item colour=\"1,2,3\"/><!--fault-->\n</QListWidget>", true);
    // Headers take some of the attributes of an item but no flags.
    row("items: flags on a header",
        "<QTableWidget>\n<model.column flags=\"NoItemFlags\"/><!--fault-->\n</QTableWidget>", true);
    // Combo entries are flat, so an item within an item is wrong here although a tree allows it.
    row("items: child of a combo entry",
        "<QComboBox>\n<model.item>\n<model.item/><!--fault-->\n</model.item>\n</QComboBox>", true);
    row("items: flags in a font combo",
        "<QFontComboBox>\n<model.item flags=\"NoItemFlags\"/><!--fault-->\n</QFontComboBox>", true);

    // Every name used here is defined in the same row, since an unresolved one would count as a
    // fault.
    row("references",
        "<QLabel text=\"&amp;Name\" ref.buddy=\"name\" ref.tabOrder=\"name, ok\"/>\n"
        "<QLineEdit objectName=\"name\"/>\n"
        "<QRadioButton objectName=\"ok\" ref.group=\"g\"/>",
        false);
    row("dynamic property", "<QLabel><dyn.property name=\"class\" value=\"warning\"/></QLabel>",
        false);
    row("dynamic property, typed",
        "<QLabel><dyn.property name=\"level\" type=\"number\" value=\"3\"/></QLabel>", false);
    // The types have names of their own, such as "number" in the row above; "integer" is none of
    // them.
    row("dynamic property: unknown type",
        "<QLabel><dyn.property name=\"level\" type=\"integer\" value=\"3\"/><!--fault-->"
        "</QLabel>",
        true);
    row("dynamic property: no name", "<QLabel><dyn.property value=\"3\"/><!--fault--></QLabel>",
        true);

    // A tree has one header, so nothing stands between "header." and the property. A table has two
    // and needs "horizontal" or "vertical" as well.
    row("header of a tree",
        "<QTreeWidget header.visible=\"false\" header.stretchLastSection=\"false\"/>", false);
    row("headers of a table",
        "<QTableWidget header.horizontal.visible=\"false\" "
        "header.vertical.defaultSectionSize=\"30\"/>",
        false);
    row("header: no header property", "<QTreeWidget header.colour=\"3\"/><!--fault-->", true);
    row("header: a table's form on a tree",
        "<QTreeWidget header.horizontal.visible=\"false\"/><!--fault-->", true);

    row("references: unknown", "<QLabel ref.friend=\"x\"/><!--fault-->", true);
    // The label "x" exists, which leaves the button as the only thing wrong: it cannot have a
    // buddy.
    row("references: buddy of a button",
        "<QPushButton ref.buddy=\"x\"/><!--fault-->\n<QLabel objectName=\"x\"/>", true);
    row("references: empty name", "<QLabel ref.buddy=\" \"/><!--fault-->", true);
    // Both real names exist, so the fault is the empty part between the two commas.
    row("references: empty name in a tab order",
        "<QLabel ref.tabOrder=\"a,,b\"/><!--fault-->\n<QLabel objectName=\"a\"/>"
        "<QLabel objectName=\"b\"/>",
        true);
}

// Puts the row into a QWidget, then asks loader and xmllint about the same file. A clean row must
// pass both without a word; a faulty one must be reported by both on the marked line and on no
// other.
void tst_Schema::oneFault()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, faulty);

    const QByteArray document = "<orvex>\n<QWidget>\n" + body + "\n</QWidget>\n</orvex>\n";
    // The same file is overwritten for each row, which works because a row is finished with it
    // before the next begins.
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("fault.xml"), document);
    const int line = markedLine(document);
    // Checks the row itself: a row called faulty must carry a mark, and a clean one must not.
    QCOMPARE(line > 0, faulty);

    const LoaderResult loaded = load(path);
    const Validation validation = validate(m_schema, {path});
    QVERIFY(validation.ran);
    const QString context = QString::fromUtf8(document) + QStringLiteral("\nloader:\n") +
                            describe(loaded.diagnostics) + QStringLiteral("\nxmllint:\n") +
                            validation.output;
    if (!faulty) {
        QVERIFY2(loaded.diagnostics.isEmpty(), qPrintable(context));
        QVERIFY2(validation.valid.contains(path), qPrintable(context));
        return;
    }
    // Equal sets, not just a common line, so a second report on another line fails the row.
    QCOMPARE(loaded.schemaLines, QSet<int>{line});
    QVERIFY2(!validation.valid.contains(path), qPrintable(context));
    // QCOMPARE would show the sets but not the document, so the comparison is made inside
    // QVERIFY2.
    QVERIFY2(validation.errorLines.value(path) == QSet<int>{line}, qPrintable(context));
}

// The pattern of the simple type \a name in \a schema, as a regular expression of the whole
// text (XSD patterns are anchored; these use nothing PCRE reads otherwise).
QRegularExpression patternOf(const QByteArray &schema, const QString &name)
{
    QXmlStreamReader reader(schema);
    // True from the start of the wanted type until the next named or unnamed simpleType begins, so
    // patterns of other types are passed over.
    bool inside = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("simpleType"))
            inside = reader.attributes().value(QLatin1String("name")) == name;
        else if (inside && reader.name() == QLatin1String("pattern"))
            return QRegularExpression(
                QStringLiteral("^(?:%1)$").arg(reader.attributes().value(QLatin1String("value"))));
    }
    // No such type, or one without a pattern. The caller must look for an empty pattern, as a
    // default expression is valid and matches any text.
    return QRegularExpression();
}

// Tests the patterns by themselves at their edges, without a file or xmllint. The rows go around
// each place where a digit changes the bound: for 16777215, both 16777209 and 16777216 are tried,
// and shorter numbers made of nines must still be accepted.
void tst_Schema::numberRanges_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // The loader's limits on both sides, with the spellings QString::toInt reads.
    const QString pixels = QStringLiteral("layout.list0to16777215");
    // Lists of numbers up to 1000: "0,1,1000" passes, 1001 does not.
    const QString stretches = QStringLiteral("layout.list0to1000");
    const QString component = QStringLiteral("value.QColor");
    // The type is held by reference to the strings above, so the table can only be used inside
    // this function.
    const struct
    {
        const QString &type;
        const char *text;
        bool accepted;
    } rows[] = {
        {pixels, "0", true},
        {pixels, "9", true},
        {pixels, "10", true},
        {pixels, "1677721", true},
        {pixels, "9999999", true},
        {pixels, "16777199", true},
        {pixels, "16777209", true},
        {pixels, "16777215", true},
        {pixels, "16777216", false},
        {pixels, "16777220", false},
        {pixels, "16777300", false},
        {pixels, "16780000", false},
        {pixels, "20000000", false},
        {pixels, "99999999", false},
        {pixels, "100000000", false},
        {pixels, "0016777215", true},
        {pixels, "+5", true},
        {pixels, "-0", true},
        {pixels, "-1", false},
        {pixels, " 7 , 8", true},
        {pixels, "7,", false},
        {stretches, "1000", true},
        {stretches, "999", true},
        {stretches, "1001", false},
        {stretches, "1010", false},
        {stretches, "2000", false},
        {stretches, "0,1,1000", true},
        {component, "255,255,255", true},
        {component, "199,200,249", true},
        {component, "256,0,0", false},
        {component, "260,0,0", false},
        {component, "300,0,0", false},
        {component, "1,2,3,255", true},
        {component, "1,2,3,256", false},
    };
    // The row name joins type and text, which tells the many rows apart in a report.
    for (const auto &row : rows)
        QTest::addRow("%s %s", qPrintable(row.type), row.text)
            << row.type << QString::fromLatin1(row.text) << row.accepted;
}

void tst_Schema::numberRanges()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Generated once for all rows, as it is the same each time; the first use comes after
    // initTestCase() has loaded the plugin.
    static const QByteArray schema = QOrvexSchema::generate();
    const QRegularExpression pattern = patternOf(schema, type);
    // Both parts are needed: an unknown type gives an expression that is valid but empty, and
    // every "accepted" row would then pass.
    QVERIFY2(pattern.isValid() && !pattern.pattern().isEmpty(), qPrintable(type));
    QCOMPARE(pattern.match(text).hasMatch(), accepted);
}

void tst_Schema::schemaLocationIsIgnored()
{
    // A file that names its schema, as an editor wants it, loads and checks without a word.
    const QByteArray document = "<?xml version=\"1.0\"?>\n"
                                "<orvex xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                "       xsi:noNamespaceSchemaLocation=\"orvex.xsd\">\n"
                                "  <QLabel text=\"hello\"/>\n"
                                "</orvex>\n";
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("located.xml"), document);
    const LoaderResult loaded = load(path);
    QVERIFY2(loaded.diagnostics.isEmpty(), qPrintable(describe(loaded.diagnostics)));
    // Loaded a second time because load() deletes its widget; the scoped pointer deletes this one.
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);

    // xmllint is told which schema to use on its command line; the "orvex.xsd" named in the
    // document happens to be the same file in the same folder.
    QCOMPARE(validate(m_schema, {path}).valid, QSet<QString>{path});

    QProcess process;
    process.start(QStringLiteral(ORVEX_PREVIEW_BINARY), {QStringLiteral("--check"), path});
    QVERIFY(process.waitForFinished(60000));
    // Standard output alone is read here, as the channels are not merged; a file without problems
    // leaves it empty.
    QCOMPARE(process.readAll(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
}

// Runs the preview program as a build step would and compares what it writes with the schema made
// in this process.
void tst_Schema::previewWritesTheSchema()
{
    // One process object serves all runs, one after the other, so the output of each has to be
    // read before the next one starts.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    const auto run = [&process](const QStringList &arguments) {
        process.start(QStringLiteral(ORVEX_PREVIEW_BINARY), arguments);
        // Tells only that the program ended by itself within a minute; whether it was content is
        // left to the exit code, which each run checks.
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    };

    // Without --load the program's classes are not in it; with it they are.
    QVERIFY(run({QStringLiteral("--schema")}));
    QCOMPARE(process.exitCode(), 0);
    // Kept to the end of the test, where a run without any display settings must give the same
    // bytes.
    const QByteArray plain = process.readAllStandardOutput();
    QVERIFY(plain.startsWith("<?xml"));
    QVERIFY(plain.contains("name=\"QLabel\""));
    QVERIFY(!plain.contains("name=\"OrvexTestSwatch\""));

    QVERIFY(run(
        {QStringLiteral("--load"), QStringLiteral(ORVEX_TEST_PLUGIN), QStringLiteral("--schema")}));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray loaded = process.readAllStandardOutput();
    // The same plugin was loaded here by initTestCase(), so both schemas must agree byte for byte,
    // and their order of entries must not depend on the process.
    QCOMPARE(loaded, QOrvexSchema::generate());

    // The same file: accepted with the program's schema, its tags rejected without.
    const QString file = OrvexTest::dataPath(QStringLiteral("check/host-classes.xml"));
    // Saved under its own name so that it does not replace the full schema in m_schema.
    const QString plainSchema = OrvexTest::writeFile(m_dir, QStringLiteral("plain.xsd"), plain);
    QCOMPARE(validate(m_schema, {file}).valid, QSet<QString>{file});
    // libxml2 names the line where the unknown element's start tag ends.
    QCOMPARE(validate(plainSchema, {file}).errorLines.value(file), QSet<int>{4});

    // A file given together with --schema is wrong usage and ends with exit code 1.
    QVERIFY(run({QStringLiteral("--schema"), file}));
    QCOMPARE(process.exitCode(), 1);

    // No display is needed: a build step can write it anywhere.
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(variable));
    // The process holds a copy of the environment, so the removals take effect only once it is set
    // again.
    process.setProcessEnvironment(environment);
    QVERIFY(run({QStringLiteral("--schema")}));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), plain);
}

QTEST_MAIN(tst_Schema)
#include "tst_schema.moc"

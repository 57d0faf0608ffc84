// What one load may spend and reach: elements across files, children per element, attribute
// length, depth and include depth across files, the include root as a folder (links
// followed), how a file's text is decoded, what a strict load allows, and that a build
// leaves no events behind in Qt's queue. Each limit is tried on both sides of its boundary.

#include "orvextest.h"

#include "loader/strictpolicy.h"
#include "loader/textproperties.h"

#include <QOrvex>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>

using Kind = QOrvexDiagnostic::Kind;
// Lets Kind, and lists of it, serve as test data columns, as decoding_data and
// columnsCountCharacters_data use them.
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// Bundles one set of options with the list its diagnostics go to. The options hold the address of
// that list, so an instance must stay where it was constructed: a copy would still report into the
// original.
struct RecordedLoad
{
    explicit RecordedLoad(const QString &includeRoot = QString(), bool strict = false)
    {
        options.setDiagnostics(&diagnostics);
        options.setIncludeRoot(includeRoot);
        options.setStrict(strict);
    }
    // Clears the list first, so one instance can load several files and kinds() describes the
    // latest only. The widget is created without a parent and belongs to the caller; a load that
    // fails gives null.
    QWidget *load(const QString &path)
    {
        diagnostics.clear();
        return QOrvex::createFromFile(path, nullptr, options);
    }
    // Reduces the diagnostics to their kinds in the order reported, so a single comparison checks
    // which came, how many and in what sequence. An empty list means the load had nothing to
    // report.
    QList<Kind> kinds() const
    {
        QList<Kind> result;
        for (const QOrvexDiagnostic &d : diagnostics)
            result << d.kind();
        return result;
    }

    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
};

QByteArray ui(const QByteArray &body)
{
    return "<orvex>" + body + "</orvex>";
}

// A top widget with exactly \a total elements below and including it, in groups that stay
// under the limit of children per element.
QByteArray treeOf(int total)
{
    QByteArray body = "<QWidget objectName=\"top\">";
    // The top widget is already counted. With a total of 20,000, 19,999 remain: two groups of 1 +
    // 9,000 leave 1,997, and a last group of 1 + 1,996 brings it to zero.
    int remaining = total - 1;
    while (remaining > 0) {
        // One is held back for the group element itself. When just one element remains, the group
        // gets no children and still counts, so the total comes out exact.
        const int children = qMin(remaining - 1, 9000);
        body += "<QWidget>" + QByteArray("<QWidget/>").repeated(children) + "</QWidget>";
        remaining -= children + 1;
    }
    return ui(body + "</QWidget>");
}

// The same of a top widget and layout elements: a box holding boxes that hold boxes.
QByteArray layoutTreeOf(int total)
{
    QByteArray body = "<QWidget objectName=\"top\"><layout.vbox>";
    // Two are spent before the loop, the top widget and its outer box. For a total of 10 the loop
    // adds one box holding seven, which makes 2 + 1 + 7.
    int remaining = total - 2;
    while (remaining > 0) {
        const int children = qMin(remaining - 1, 9000);
        body +=
            "<layout.vbox>" + QByteArray("<layout.hbox/>").repeated(children) + "</layout.vbox>";
        remaining -= children + 1;
    }
    return ui(body + "</layout.vbox></QWidget>");
}

// \a levels widgets inside one another; the innermost holds \a inner.
QByteArray nested(int levels, const QByteArray &inner)
{
    // The inner element is itself the last level, hence levels - 1 wrappers: nested(3, x) is two
    // widgets around x. With one level the result is just the inner element.
    return QByteArray("<QWidget>").repeated(levels - 1) + inner +
           QByteArray("</QWidget>").repeated(levels - 1);
}

// Writes each 16-bit code unit as two bytes in the order asked for: U+00E9 becomes E9 00 in
// little-endian and 00 E9 in big-endian. The order is spelled out, so the result does not depend
// on the machine running the test.
QByteArray utf16(const QString &text, bool littleEndian, bool bom)
{
    QByteArray result;
    // The lengths are given explicitly so that exactly the two bytes of the mark are taken.
    if (bom)
        result += littleEndian ? QByteArray("\xff\xfe", 2) : QByteArray("\xfe\xff", 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        result += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                               : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return result;
}

// Counts the layout and polish requests Qt delivers to the widgets below a top widget.
class BuildEventCounter : public QObject
{
public:
    // A QPointer turns null when the tree is destroyed, and the filter checks it before use, so
    // events that arrive after that are not counted.
    QPointer<QWidget> top;
    int delivered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only these two event types are of interest; other posted events may pass without failing
        // the test.
        const bool requested =
            event->type() == QEvent::LayoutRequest || event->type() == QEvent::PolishRequest;
        // isAncestorOf does not count a widget as its own ancestor, so the top widget is compared
        // separately. The isWidgetType test comes first because the filter sees events for every
        // object of the application and the cast is unchecked.
        if (requested && top && watched->isWidgetType() &&
            (watched == top || top->isAncestorOf(static_cast<QWidget *>(watched))))
            ++delivered;
        // False lets the event go on to its receiver, so counting does not alter what Qt does with
        // it.
        return false;
    }
};

} // namespace

class tst_LoadLimits : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void elementBudget_data();
    void elementBudget();
    void fanOutEndsAtTheBudget();
    void dynamicPropertiesCountAgainstTheBudget();
    void budgetEndsBeforeANestedFile_data();
    void budgetEndsBeforeANestedFile();
    void childrenPerElement_data();
    void childrenPerElement();
    void attributeLength_data();
    void attributeLength();
    void depthAcrossFiles_data();
    void depthAcrossFiles();
    void includeDepth_data();
    void includeDepth();
    void includeRootContainment_data();
    void includeRootContainment();
    void selfLinkIsNamed();
    void decoding_data();
    void decoding();
    void columnsCountCharacters_data();
    void columnsCountCharacters();
    void richTextDepth_data();
    void richTextDepth();
    void strictMode_data();
    void strictMode();
    void strictReadsBelowTheIncludeRoot_data();
    void strictReadsBelowTheIncludeRoot();
    void strictModeLimits();
    void strictRules_data();
    void strictRules();
    void strictRulesDecideEveryText();
    void malformedValueWarnsOnce();
    void noBuildEventsLeftBehind();
    void textBrowserSourceOverTheSizeLimit();

private:
    // Creates the folders in the name before writing, since names such as "root/parts/b.xml" lie
    // below folders that do not exist yet. The path returned can go straight to load().
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return OrvexTest::writeFile(m_dir, name, content);
    }

    // One folder serves the whole run, so files from earlier rows are still there in later ones.
    // Tests that need separate surroundings use a subfolder of their own.
    QTemporaryDir m_dir;
};

// Runs after each data row. The tests hold their top widgets in QScopedPointer, so those are
// already deleted here, even when a comparison made the test function return early.
void tst_LoadLimits::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

// The rows come in pairs, the budget itself and one more, first for widgets and then for layout
// elements, because both draw on the same budget.
void tst_LoadLimits::elementBudget_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("layouts"); // layout elements below the top widget, not widgets
    QTest::newRow("at the budget") << QOrvex::MaxElementsPerLoad << false;
    QTest::newRow("one past it") << QOrvex::MaxElementsPerLoad + 1 << false;
    QTest::newRow("layouts at the budget") << QOrvex::MaxElementsPerLoad << true;
    QTest::newRow("layouts one past it") << QOrvex::MaxElementsPerLoad + 1 << true;
}

void tst_LoadLimits::elementBudget()
{
    QFETCH(int, elements);
    QFETCH(bool, layouts);
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(
        write(QStringLiteral("budget.xml"), layouts ? layoutTreeOf(elements) : treeOf(elements))));
    QVERIFY(top);
    // findChildren searches the whole tree but leaves out the object it is called on, hence the
    // added 1 for the top widget. In the layout rows the nested boxes are found because a layout
    // is the parent of the layouts inside it.
    const int built = 1 + (layouts ? top->findChildren<QLayout *>().size()
                                   : top->findChildren<QWidget *>().size());
    // Running out of budget shortens the tree instead of failing the load: one element past the
    // budget still gives a widget, with exactly the budget's number of elements built.
    QCOMPARE(built, qMin(elements, QOrvex::MaxElementsPerLoad));
    const bool over = elements > QOrvex::MaxElementsPerLoad;
    // One diagnostic is expected however many elements were dropped.
    QCOMPARE(recorded.kinds(), over ? QList<Kind>{Kind::LoadBudgetExceeded} : QList<Kind>{});
}

void tst_LoadLimits::fanOutEndsAtTheBudget()
{
    // 24 files, each including the next one twice: 2^24 copies without a budget.
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(QStringLiteral(":/loader/fanout/f00.xml")));
    QVERIFY(top);
    // Equality, not an upper bound: the budget must be used up to its last element across files,
    // and each unit spent must have become a widget.
    QCOMPARE(1 + top->findChildren<QWidget *>().size(), QOrvex::MaxElementsPerLoad);
    // The refusal is reported once for the whole load, not once for each include left unread.
    // Otherwise the diagnostics could grow with the number of includes.
    QCOMPARE(recorded.kinds(), QList<Kind>{Kind::LoadBudgetExceeded});
}

void tst_LoadLimits::dynamicPropertiesCountAgainstTheBudget()
{
    // Six widgets under the top one, each with 9,000 properties of its own: 54,007 elements,
    // so the last ones are not set.
    QByteArray body = "<QWidget objectName=\"top\">";
    // Spread over six widgets so that no single element holds more than 9,000 children; the test
    // is after the budget, not the limit of children per element.
    for (int widget = 0; widget < 6; ++widget) {
        body += "<QWidget>";
        for (int i = 0; i < 9000; ++i)
            body += "<dyn.property name=\"p" + QByteArray::number(i) + "\"/>";
        body += "</QWidget>";
    }
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(
        recorded.load(write(QStringLiteral("dynamic.xml"), ui(body + "</QWidget>"))));
    QVERIFY(top);
    int set = 0;
    for (const QWidget *widget : top->findChildren<QWidget *>())
        set += widget->dynamicPropertyNames().size();
    // Seven elements went to the top widget and its six children, and every remaining unit of the
    // budget must have become a property. The cut therefore falls inside the last widget's list.
    QCOMPARE(set, QOrvex::MaxElementsPerLoad - 7);
    QCOMPARE(recorded.kinds(), QList<Kind>{Kind::LoadBudgetExceeded});
}

// The including element and the nested file's top widget need one unit each, so "before" + 2
// elements are wanted in all. The first row just fits; the second leaves nothing for the nested
// file.
void tst_LoadLimits::budgetEndsBeforeANestedFile_data()
{
    QTest::addColumn<int>("before"); // elements before the one that includes the file
    QTest::newRow("the nested top widget is the budget's last") << QOrvex::MaxElementsPerLoad - 2;
    QTest::newRow("the including element is the budget's last") << QOrvex::MaxElementsPerLoad - 1;
}

void tst_LoadLimits::budgetEndsBeforeANestedFile()
{
    QFETCH(int, before);
    // Both files go into the same folder, and that folder is the include root, so only the budget
    // can keep the nested file out.
    const QString nested =
        write(QStringLiteral("budget/nested.xml"), ui("<QLabel objectName=\"nested\"/>"));
    QByteArray file = treeOf(before);
    file.insert(file.lastIndexOf("</QWidget>"),
                "\n<QWidget objectName=\"includer\" xmlPath=\"nested.xml\"/>");
    const QString path = write(QStringLiteral("budget/outer.xml"), file);
    RecordedLoad recorded(QFileInfo(path).absolutePath());
    QStringList filesRead;
    // The list of files read tells a file that was opened and then dropped from one that was not
    // opened at all; the widget tree would look the same in both cases.
    recorded.options.setFilesRead(&filesRead);
    QScopedPointer<QWidget> top(recorded.load(path));
    QVERIFY(top);
    // The including element must exist in both rows: in the second it takes the budget's last
    // unit, and only its content is missing.
    QVERIFY(top->findChild<QWidget *>(QStringLiteral("includer")));
    // With before = budget - 2 the sum equals the budget and fits; with budget - 1 it is one too
    // many.
    const bool fits = before + 2 <= QOrvex::MaxElementsPerLoad;
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("nested")) != nullptr, fits);
    // Once the budget is spent, the nested file is not even read.
    const QStringList read = fits ? QStringList{path, nested} : QStringList{path};
    QCOMPARE(filesRead, read);
    QCOMPARE(recorded.kinds(), fits ? QList<Kind>() : QList<Kind>{Kind::LoadBudgetExceeded});
    if (!fits)
        QCOMPARE(recorded.diagnostics.first().line(), 2);
}

void tst_LoadLimits::childrenPerElement_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("at the limit") << QOrvex::MaxChildrenPerElement;
    QTest::newRow("one past it") << QOrvex::MaxChildrenPerElement + 1;
}

void tst_LoadLimits::childrenPerElement()
{
    QFETCH(int, children);
    // Spacers count as children too; the last one stands after a cut and must not appear.
    const QByteArray content = ui("<QLayoutWidget layout=\"VBox\">" +
                                  QByteArray("<QSpacerItemEx/>").repeated(children - 1) +
                                  "<QLabel objectName=\"last\"/></QLayoutWidget>");
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(write(QStringLiteral("children.xml"), content)));
    QVERIFY(top);
    const bool over = children > QOrvex::MaxChildrenPerElement;
    // The layout's item count includes spacers, which findChildren for widgets would miss. A cut
    // leaves exactly the permitted number of items and keeps those that came first.
    QCOMPARE(top->layout()->count(), qMin(children, QOrvex::MaxChildrenPerElement));
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("last")) != nullptr, !over);
    QCOMPARE(recorded.kinds(), over ? QList<Kind>{Kind::TooManyChildren} : QList<Kind>{});
    // The label is child number limit + 1 in the row past the limit, so the diagnostic must point
    // at it. The content is a single line of ASCII, so its byte offset plus 1 is the column.
    if (over)
        QCOMPARE(recorded.diagnostics.first().column(),
                 int(content.indexOf("<QLabel objectName")) + 1);
}

void tst_LoadLimits::attributeLength_data()
{
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("length");
    QTest::newRow("at the limit") << false << QOrvex::MaxAttributeLength;
    QTest::newRow("one past it") << false << QOrvex::MaxAttributeLength + 1;
    QTest::newRow("strict, at the limit") << true << QOrvex::StrictMaxAttributeLength;
    QTest::newRow("strict, one past it") << true << QOrvex::StrictMaxAttributeLength + 1;
}

// A value that is too long is dropped whole, not shortened: the text stays empty while the object
// name on the same element is still applied.
void tst_LoadLimits::attributeLength()
{
    QFETCH(bool, strict);
    QFETCH(int, length);
    // The limit follows the mode, so the same comparisons serve all four rows.
    const int limit = strict ? QOrvex::StrictMaxAttributeLength : QOrvex::MaxAttributeLength;
    const QByteArray content =
        ui("<QLabel objectName=\"l\" text=\"" + QByteArray(length, 'x') + "\"/>");
    RecordedLoad recorded(QString(), strict);
    QScopedPointer<QWidget> top(recorded.load(write(QStringLiteral("long.xml"), content)));
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("l"));
    QCOMPARE(static_cast<QLabel *>(top.data())->text().size(), length > limit ? 0 : length);
    QCOMPARE(recorded.kinds(), length > limit ? QList<Kind>{Kind::ValueTooLong} : QList<Kind>{});
}

void tst_LoadLimits::depthAcrossFiles_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    // A file can hold MaxElementDepth - 1 widget levels below its root; a nested file's
    // widgets go on from the element that includes it.
    const int most = QOrvex::MaxElementDepth - 1;
    // 500 outer levels and the remaining inner ones add up to exactly the permitted number; the
    // next row adds one more inner level.
    QTest::newRow("exactly the limit") << 500 << most - 500;
    QTest::newRow("one level past it") << 500 << most - 500 + 1;
    QTest::newRow("two 700-level files") << 700 << 700;
    // With a single outer level the including element is the top widget itself, which shows that
    // the depth is handed on from there too.
    QTest::newRow("included by the top element, at the limit") << 1 << most - 1;
    QTest::newRow("included by the top element, one past it") << 1 << most;
}

void tst_LoadLimits::depthAcrossFiles()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    // The innermost label is the last of the inner file's levels.
    write(QStringLiteral("depth/inner.xml"),
          ui(nested(inner, "<QLabel objectName=\"innermost\"/>")));
    const QString path = write(QStringLiteral("depth/outer.xml"),
                               ui(nested(outer, "<QWidget xmlPath=\"inner.xml\"/>")));
    // The include root is the folder "depth", where both files lie, so no path question can affect
    // the outcome.
    RecordedLoad recorded(m_dir.filePath(QStringLiteral("depth")));
    QScopedPointer<QWidget> top(recorded.load(path));
    QVERIFY(top);
    // The includer is the last of the outer levels and the nested file's top widget is the next
    // one down, so the two numbers simply add.
    const bool fits = outer + inner <= QOrvex::MaxElementDepth - 1;
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("innermost")) != nullptr, fits);
    // The order matters in the comparison: first the reason found in the nested file, then the
    // outer file's report that the include failed.
    const QList<Kind> refused{Kind::NestingTooDeep, Kind::NestedFileFailed};
    QCOMPARE(recorded.kinds(), fits ? QList<Kind>{} : refused);
}

void tst_LoadLimits::includeDepth_data()
{
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("files");
    QTest::newRow("at the limit") << false << QOrvex::MaxIncludeDepth;
    QTest::newRow("one past it") << false << QOrvex::MaxIncludeDepth + 1;
    QTest::newRow("strict, at the limit") << true << QOrvex::StrictMaxIncludeDepth;
    QTest::newRow("strict, one past it") << true << QOrvex::StrictMaxIncludeDepth + 1;
}

// Builds a chain in which f1.xml includes f2.xml and so on, each file holding one widget named
// after it, so the deepest widget found tells how far the load got.
void tst_LoadLimits::includeDepth()
{
    QFETCH(bool, strict);
    QFETCH(int, files);
    const int limit = strict ? QOrvex::StrictMaxIncludeDepth : QOrvex::MaxIncludeDepth;
    // Each chain length gets a folder of its own. Otherwise files of a longer chain from another
    // row could remain beside those of this one.
    const QString folder = QStringLiteral("chain%1").arg(files);
    for (int i = 1; i <= files; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        // The last file names no further one, so the chain ends by itself and only its length can
        // cause a diagnostic.
        const QByteArray next =
            i < files ? " xmlPath=\"f" + QByteArray::number(i + 1) + ".xml\"" : "";
        write(folder + QStringLiteral("/f%1.xml").arg(i),
              ui("<QWidget objectName=\"" + name + "\"" + next + "/>"));
    }
    // The include root is the chain's folder, so strict and normal rows alike may read each file
    // of it.
    RecordedLoad recorded(m_dir.filePath(folder), strict);
    QScopedPointer<QWidget> top(recorded.load(m_dir.filePath(folder + QStringLiteral("/f1.xml"))));
    QVERIFY(top);
    const QString last = QStringLiteral("f%1").arg(files);
    // The first file counts as one. A chain as long as the limit loads to its end; with one file
    // more, the last widget is missing.
    QCOMPARE(top->findChild<QWidget *>(last) != nullptr, files <= limit);
    // Checked in all rows: the refusal must take away only the file past the limit and leave the
    // file at the limit in place.
    QCOMPARE(top->findChild<QWidget *>(QStringLiteral("f%1").arg(limit)) != nullptr, true);
    QCOMPARE(recorded.kinds(), files > limit ? QList<Kind>{Kind::IncludeTooDeep} : QList<Kind>{});
}

// The paths are relative to the folder "root", which is also the include root. What counts is
// where a path ends up after links and ".." are followed, not how it is written.
void tst_LoadLimits::includeRootContainment_data()
{
    QTest::addColumn<QString>("xmlPath");
    QTest::addColumn<bool>("loads");
    QTest::newRow("inside") << "parts/b.xml" << true;
    QTest::newRow("a link that stays inside") << "alias/b.xml" << true;
    // The file is UTF-8 throughout, and so is the path it names.
    QTest::newRow("a name beyond ASCII") << QStringLiteral("parts/caf\u00e9.xml") << true;
    // "root2" begins with the characters of "root": a folder, not a prefix, must decide.
    QTest::newRow("sibling folder with the same prefix") << "../root2/b.xml" << false;
    // Leaves the root and returns to it. The resolved path lies inside, so a ".." alone is no
    // reason to refuse.
    QTest::newRow("up and back in") << "../root/parts/b.xml" << true;
    QTest::newRow("a link that leads out") << "link/b.xml" << false;
    // The leading slash does not mean the file system's root here: the path names the same file as
    // "parts/b.xml".
    QTest::newRow("an absolute path is read below the root") << "/parts/b.xml" << true;
}

void tst_LoadLimits::includeRootContainment()
{
    QFETCH(QString, xmlPath);
    QFETCH(bool, loads);
#ifdef Q_OS_WIN
    if (xmlPath.startsWith(QLatin1String("alias/")) || xmlPath.startsWith(QLatin1String("link/")))
        QSKIP("QFile::link makes shell shortcuts on Windows, not symbolic links");
#endif
    const QByteArray nestedFile = ui("<QLabel objectName=\"nested\"/>");
    // These files are written before the links because writing them creates the folder "root" in
    // which the links are placed.
    write(QStringLiteral("root/parts/b.xml"), nestedFile);
    write(QStringLiteral("root2/b.xml"), nestedFile);
    write(QStringLiteral("root/parts/caf\u00e9.xml"), nestedFile);
    // This link points out of the root and "alias" below points to a folder inside it, so the two
    // differ only in their target.
    QFile::link(m_dir.filePath(QStringLiteral("root2")),
                m_dir.filePath(QStringLiteral("root/link")));
    QFile::link(m_dir.filePath(QStringLiteral("root/parts")),
                m_dir.filePath(QStringLiteral("root/alias")));
    const QString outer = write(QStringLiteral("root/outer.xml"),
                                ui("<QWidget xmlPath=\"" + xmlPath.toUtf8() + "\"/>"));

    RecordedLoad recorded(m_dir.filePath(QStringLiteral("root")));
    QScopedPointer<QWidget> top(recorded.load(outer));
    QVERIFY(top);
    // The outer file loads in all rows; a refused include costs only the nested label and leaves
    // the including widget standing.
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("nested")) != nullptr, loads);
    QCOMPARE(recorded.kinds(), loads ? QList<Kind>{} : QList<Kind>{Kind::NestedFileFailed});
    // NestedFileFailed can have other causes, such as a missing file, so the message is checked as
    // well to make sure the location was the reason.
    if (!loads)
        QVERIFY(recorded.diagnostics.first().message().contains(QStringLiteral("outside")));
}

void tst_LoadLimits::selfLinkIsNamed()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes shell shortcuts on Windows, not symbolic links");
#endif
    const QString link = m_dir.filePath(QStringLiteral("self-link.xml"));
    // The link has itself as its target, so it can never be resolved to a file. Creating it must
    // succeed, or the load would fail merely because nothing is there.
    QVERIFY(QFile::link(link, link));
    RecordedLoad recorded;
    QVERIFY(!recorded.load(link));
    QCOMPARE(recorded.kinds(), QList<Kind>{Kind::FileUnreadable});
    // FileUnreadable also covers a missing or oversized file, so the message must name the link.
    // On failure the actual message is printed.
    QVERIFY2(recorded.diagnostics.first().message().contains(QStringLiteral("symbolic link")),
             qPrintable(recorded.diagnostics.first().message()));
}

void tst_LoadLimits::decoding_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text"); // null: the file does not load
    QTest::addColumn<QList<Kind>>("kinds");

    // The text that the character references in "label" stand for. Several rows feed the same
    // label through different encodings and must all arrive at this string.
    const QString references = QStringLiteral("Browse\u2026 caf\u00e9 \u221e &<>\"'");
    const QByteArray label =
        "<QLabel text=\"Browse&#8230; caf&#233; &#8734; &amp;&lt;&gt;&quot;&apos;\"/>";
    const QList<Kind> none;
    QTest::newRow("no declaration: references") << ui(label) << references << none;
    QTest::newRow("no declaration: hexadecimal references")
        << ui("<QLabel text=\"&#x2026;&#xE9;\"/>") << QStringLiteral("\u2026\u00e9") << none;
    // The raw bytes c3 a9 and e2 88 9e are the UTF-8 forms of U+00E9 and U+221E; without a
    // declaration the file is read as UTF-8.
    QTest::newRow("no declaration: raw UTF-8") << ui("<QLabel text=\"caf\xc3\xa9 \xe2\x88\x9e\"/>")
                                               << QStringLiteral("caf\u00e9 \u221e") << none;
    QTest::newRow("UTF-8 byte-order mark") << "\xef\xbb\xbf" + ui(label) << references << none;
    QTest::newRow("UTF-8 declared")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ui(label) << references << none;
    // Here e9 is a single byte for U+00E9, which would be malformed as UTF-8. The reference
    // &#8734; is independent of the encoding and yields U+221E, a character ISO-8859-1 cannot
    // hold.
    QTest::newRow("ISO-8859-1 declared")
        << "<?xml version='1.0' encoding='ISO-8859-1'?>" + ui("<QLabel text=\"caf\xe9 &#8734;\"/>")
        << QStringLiteral("caf\u00e9 \u221e") << none;
    const QString doc =
        QStringLiteral("<orvex><QLabel text=\"caf\u00e9 \u221e &#8230;\"/></orvex>");
    const QString decoded = QStringLiteral("caf\u00e9 \u221e \u2026");
    QTest::newRow("UTF-16LE with a byte-order mark") << utf16(doc, true, true) << decoded << none;
    QTest::newRow("UTF-16BE with a byte-order mark") << utf16(doc, false, true) << decoded << none;
    // Without a mark the byte order has to be told from the first character, "<": 3c 00 in
    // little-endian and 00 3c in big-endian.
    QTest::newRow("UTF-16LE without one") << utf16(doc, true, false) << decoded << none;
    QTest::newRow("UTF-16BE without one") << utf16(doc, false, false) << decoded << none;
    // Blanks around "=" are XML's: spaces, tabs and line ends.
    QTest::newRow("ISO-8859-1 declared, blanks around =")
        << "<?xml version=\"1.0\" encoding = \"latin1\"?>" + ui("<QLabel text=\"caf\xe9\"/>")
        << QStringLiteral("caf\u00e9") << none;
    QTest::newRow("ISO-8859-1 declared, tabs and a line end around =")
        << "<?xml version=\"1.0\"\nencoding\t=\r\n'ISO-8859-1'?>" + ui("<QLabel text=\"caf\xe9\"/>")
        << QStringLiteral("caf\u00e9") << none;
    // The file still loads, but the byte e9 cannot be read and becomes the replacement character
    // U+FFFD, which the diagnostic accounts for.
    QTest::newRow("an encoding that is not read")
        << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + ui("<QLabel text=\"caf\xe9\"/>")
        << QStringLiteral("caf\ufffd") << QList<Kind>{Kind::EncodingNotRead};
    // The same declaration without a diagnostic: plain ASCII bytes lose nothing, so the file is
    // reported only when reading it otherwise changes the text.
    QTest::newRow("an encoding not read, ASCII only")
        << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + ui("<QLabel text=\"cafe\"/>")
        << QStringLiteral("cafe") << none;
    // TinyXML stepped over the whole sequence a lead byte announces, past the end.
    QTest::newRow("truncated UTF-8 after a byte-order mark")
        << QByteArray("\xef\xbb\xbf<orvex>\xef") << QString()
        << QList<Kind>{Kind::NotWellFormed, Kind::NoTopElement};
    QTest::newRow("truncated UTF-8 after a declaration")
        << QByteArray("<?xml version=\"1.0\"?><orvex>\xef") << QString()
        << QList<Kind>{Kind::NotWellFormed, Kind::NoTopElement};
    QTest::newRow("truncated UTF-8 in a value")
        << QByteArray("<orvex><QLabel text=\"a\xf0\x9f") << QStringLiteral("")
        << QList<Kind>{Kind::NotWellFormed};
    // The look for a document type must skip comments, or this harmless text after the root would
    // be refused like the real declaration in the next row.
    QTest::newRow("a document type in a comment after the root")
        << ui("<QLabel text=\"x\"/><!-- <!DOCTYPE orvex [<!ENTITY e \"x\">]> -->")
        << QStringLiteral("x") << none;
    QTest::newRow("entities declared")
        << "<!DOCTYPE orvex [<!ENTITY e \"x\">]>" + ui("<QLabel text=\"&e;\"/>") << QString()
        << QList<Kind>{Kind::UnsafeContent};
}

void tst_LoadLimits::decoding()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QList<Kind>, kinds);
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(write(QStringLiteral("decoding.xml"), content)));
    QCOMPARE(recorded.kinds(), kinds);
    // A null expected text stands for no widget. isNull is asked rather than isEmpty because a
    // label that did load may well have an empty text.
    QCOMPARE(bool(top), !text.isNull());
    if (top)
        QCOMPARE(static_cast<QLabel *>(top.data())->text(), text);
}

void tst_LoadLimits::columnsCountCharacters_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Editors count characters: the unknown attribute stands at character 29, byte 34.
    QTest::newRow("after two-byte characters")
        << QStringLiteral(
               "<orvex><QLabel text=\"\u00e9\u00e9\u00e9\u00e9\u00e9\" bogus=\"1\"/></orvex>")
               .toUtf8()
        << Kind::UnknownProperty << 1 << 29;
    // The odd byte ends the text as U+FFFD, one character: the end of the text is column 27.
    QTest::newRow("after the odd byte of UTF-16")
        << utf16(QStringLiteral("<orvex><QLabel text=\"x\"/>"), true, true) + 'A'
        << Kind::NotWellFormed << 1 << 27;
    QTest::newRow("after the odd byte of UTF-16 without a byte-order mark")
        << utf16(QStringLiteral("<orvex>\n<QLabel text=\"\u00e9\"/>"), true, false) + 'A'
        << Kind::NotWellFormed << 2 << 20;
    // The document type stands at character 18, byte 34 (a refusal before parsing).
    QTest::newRow("a document type after a comment beyond ASCII")
        << QStringLiteral("<!-- \u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587 -->"
                          "<!DOCTYPE orvex [<!ENTITY e \"x\">]><orvex><QWidget/></orvex>")
               .toUtf8()
        << Kind::UnsafeContent << 1 << 18;
    QTest::newRow("a document type on a later line")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- \xe9\xe9 -->"
                      "<!DOCTYPE orvex [<!ENTITY e \"x\">]><orvex/>")
        << Kind::UnsafeContent << 2 << 12;
}

void tst_LoadLimits::columnsCountCharacters()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(int, line);
    QFETCH(int, column);
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(write(QStringLiteral("columns.xml"), content)));
    // Only the first diagnostic is compared, so a row need not say what follows it. value(0) also
    // copes with an empty list.
    QCOMPARE(recorded.kinds().value(0), kind);
    QCOMPARE(recorded.diagnostics.first().line(), line);
    QCOMPARE(recorded.diagnostics.first().column(), column);
}

void tst_LoadLimits::richTextDepth_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("set");
    const int limit = QOrvex::MaxRichTextDepth;
    // Opens the given number of elements inside one another around a single x, so the depth equals
    // the argument; nestedBold(2) is <b><b>x</b></b>.
    const auto nestedBold = [](int levels) {
        return QStringLiteral("<b>").repeated(levels) + QLatin1Char('x') +
               QStringLiteral("</b>").repeated(levels);
    };
    QTest::newRow("at the limit") << nestedBold(limit) << true;
    QTest::newRow("one past it") << nestedBold(limit + 1) << false;
    // Siblings, void elements and "/>" open nothing that stays open.
    QTest::newRow("many siblings") << QStringLiteral("<p>x</p>").repeated(limit + 1) << true;
    QTest::newRow("many line breaks")
        << QStringLiteral("x<br>y<BR/><img src=\"a.png\"><hr>").repeated(limit + 1) << true;
    // The ">" inside the quotes does not end the tag. Reading it as the end would take the rest of
    // the tag for text.
    QTest::newRow("a quoted > in a tag")
        << QStringLiteral("<span title=\"a>b\">x</span>").repeated(limit + 1) << true;
}

void tst_LoadLimits::richTextDepth()
{
    QFETCH(QString, html);
    QFETCH(bool, set);
    // The markup has to be escaped to stand in an attribute; the XML reader turns it back, so the
    // text edit receives the original string.
    const QString path = write(QStringLiteral("html.xml"),
                               ui("<QTextEdit html=\"" + html.toHtmlEscaped().toUtf8() + "\"/>"));
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    QVERIFY(top);
    // Markup that nests too deeply is not set at all, so the edit stays empty rather than showing
    // a part of it.
    QCOMPARE(static_cast<QTextEdit *>(top.data())->toPlainText().isEmpty(), !set);
    QCOMPARE(recorded.kinds(), set ? QList<Kind>{} : QList<Kind>{Kind::NestingTooDeep});
}

// "refused" separates two ways of being strict: where the value is kept but shown as plain text,
// nothing is reported; where it is dropped, one StrictRefusal is expected.
void tst_LoadLimits::strictMode_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("normal");
    QTest::addColumn<QVariant>("strict");
    QTest::addColumn<bool>("refused");

    // It contains no blank, so convertFromPlainText gives the same string in its default
    // white-space mode as in the normal one.
    const QString rich = QStringLiteral("<b>x</b>");
    QTest::newRow("label text format")
        << QByteArray("<QLabel text=\"&lt;b&gt;x&lt;/b&gt;\"/>") << "textFormat"
        << QVariant(int(Qt::AutoText)) << QVariant(int(Qt::PlainText)) << false;
    // A format the file asks for itself is a refusal, unlike the row above, where strict mode only
    // changes the default.
    QTest::newRow("label text format set by the file")
        << QByteArray("<QLabel textFormat=\"RichText\" text=\"x\"/>") << "textFormat"
        << QVariant(int(Qt::RichText)) << QVariant(int(Qt::PlainText)) << true;
    QTest::newRow("clicked label")
        << QByteArray("<QClickedLabel text=\"&lt;b&gt;x&lt;/b&gt;\"/>") << "textFormat"
        << QVariant(int(Qt::AutoText)) << QVariant(int(Qt::PlainText)) << false;
    // In strict mode the markup itself is what the reader sees: plainText is the source with its
    // tags, not the rendered x.
    QTest::newRow("text edit html")
        << QByteArray("<QTextEdit html=\"&lt;b&gt;x&lt;/b&gt;\"/>") << "plainText"
        << QVariant(QStringLiteral("x")) << QVariant(rich) << false;
    QTest::newRow("text edit markdown")
        << QByteArray("<QTextEdit markdown=\"**x** [link](/etc/passwd)\"/>") << "plainText"
        << QVariant(QStringLiteral("x link"))
        << QVariant(QStringLiteral("**x** [link](/etc/passwd)")) << false;
    QTest::newRow("tool tip") << QByteArray("<QWidget toolTip=\"&lt;b&gt;x&lt;/b&gt;\"/>")
                              << "toolTip" << QVariant(rich)
                              << QVariant(Qt::convertFromPlainText(rich)) << false;
    QTest::newRow("what's this") << QByteArray("<QWidget whatsThis=\"&lt;b&gt;x&lt;/b&gt;\"/>")
                                 << "whatsThis" << QVariant(rich)
                                 << QVariant(Qt::convertFromPlainText(rich)) << false;
    QTest::newRow("style sheet reading a file")
        << QByteArray("<QWidget styleSheet=\"QWidget { background: url(/etc/passwd) }\"/>")
        << "styleSheet" << QVariant(QStringLiteral("QWidget { background: url(/etc/passwd) }"))
        << QVariant(QString()) << true;
    QTest::newRow("style sheet reading a file, quoted and spaced")
        << QByteArray("<QWidget styleSheet=\"*{image: URL ( 'file:///etc/passwd' )}\"/>")
        << "styleSheet" << QVariant(QStringLiteral("*{image: URL ( 'file:///etc/passwd' )}"))
        << QVariant(QString()) << true;
    // The pattern cannot take this url( apart; Qt would read /etc/pa'sswd.
    QTest::newRow("style sheet url with a quote inside the quoted path")
        << QByteArray("<QWidget styleSheet=\"QWidget { background: url(&quot;/etc/pa'sswd&quot;) "
                      "}\"/>")
        << "styleSheet" << QVariant(QStringLiteral("QWidget { background: url(\"/etc/pa'sswd\") }"))
        << QVariant(QString()) << true;
    // The first url() names a resource and would be allowed alone, but one that is not allowed
    // empties the whole style sheet, not just its own rule.
    QTest::newRow("style sheet url with a quote inside, after a resource")
        << QByteArray("<QWidget styleSheet=\"* { image: url(:/common/x.png) } QLabel { "
                      "background: url('/etc/it&quot;s') }\"/>")
        << "styleSheet"
        << QVariant(QStringLiteral(
               "* { image: url(:/common/x.png) } QLabel { background: url('/etc/it\"s') }"))
        << QVariant(QString()) << true;
    // The counterpart of the refused sheets: a url() into the program's resources passes unchanged
    // and without a report.
    QTest::newRow("style sheet reading a resource")
        << QByteArray("<QWidget styleSheet=\"#curly { image: url(:/common/x.png) }\"/>")
        << "styleSheet" << QVariant(QStringLiteral("#curly { image: url(:/common/x.png) }"))
        << QVariant(QStringLiteral("#curly { image: url(:/common/x.png) }")) << false;
    // The property is absent after a strict load, and valueOf turns the invalid variant into 0,
    // which is the strict value given here.
    QTest::newRow("one of Qt's own dynamic properties")
        << QByteArray("<QWidget><dyn.property name=\"_q_hostile\" value=\"1\"/></QWidget>")
        << "_q_hostile" << QVariant(QStringLiteral("1")) << QVariant(0) << true;
    QTest::newRow("text browser source outside")
        << QByteArray("<QTextBrowser source=\"/etc/hostname\"/>") << "source"
        << QVariant(QUrl(QStringLiteral("/etc/hostname"))) << QVariant(QUrl()) << true;
}

void tst_LoadLimits::strictMode()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, property);
    QFETCH(QVariant, normal);
    QFETCH(QVariant, strict);
    QFETCH(bool, refused);
    const QString path = write(QStringLiteral("strict.xml"), ui(element));

    // The normal load comes first as a control: it shows that the file really has the effect that
    // strict mode is to prevent, and that it loads without a diagnostic.
    RecordedLoad plain;
    QScopedPointer<QWidget> top(plain.load(path));
    QVERIFY(top);
    const QByteArray name = property.toLatin1();
    QCOMPARE(plain.kinds(), QList<Kind>{});
    // Strings and URLs are compared as they are and all other values as integers, so a property
    // that does not exist reads as 0.
    const auto valueOf = [&name](const QWidget *widget) {
        const QVariant value = widget->property(name.constData());
        // Enumerations compare as their numbers.
        return value.userType() == QMetaType::QString || value.userType() == QMetaType::QUrl
                   ? value
                   : QVariant(value.toInt());
    };
    QCOMPARE(valueOf(top.data()), normal);

    RecordedLoad strictLoad(QString(), true);
    top.reset(strictLoad.load(path));
    QVERIFY(top);
    QCOMPARE(valueOf(top.data()), strict);
    QCOMPARE(strictLoad.kinds(), refused ? QList<Kind>{Kind::StrictRefusal} : QList<Kind>{});
}

namespace {

using OrvexStrictPolicy::Site;
using OrvexStrictPolicy::Treatment;
using Reader = std::function<QVariant(QWidget *)>;

// One hostile case of a row of the strict table: \a element holds the value at "%1", \a read
// what the value became (for an image, a path or a URL: whether anything was set).
struct StrictCase
{
    Site site;
    // Null for a rule that goes by type alone, such as images and URLs, where the property's name
    // plays no part.
    const char *name;
    // A metatype number, or 0 where the rule goes by site and name alone.
    int type;
    const char *element;
    Reader read;
};

// The returned function keeps only the pointer, so the name must outlive it; the callers pass
// string literals.
Reader property(const char *name)
{
    return [name](QWidget *top) { return top->property(name); };
}

template<typename T>
Reader isSet(const char *name)
{
    return [name](QWidget *top) { return QVariant(!top->property(name).value<T>().isNull()); };
}

Reader plainTextOf()
{
    return [](QWidget *top) { return QVariant(static_cast<QTextEdit *>(top)->toPlainText()); };
}

QList<StrictCase> strictCases()
{
    using T = QMetaType;
    // These helpers are captured by value because the readers outlive this function. The casts are
    // unchecked, so each may be used only with an element of the matching class.
    const auto combo = [](QWidget *top) { return static_cast<QComboBox *>(top); };
    // A model.column directly in the tree is read back from the header at column 0; the one inside
    // a model.item is read at column 1, beside the item's own column 0.
    const auto tree = [](QWidget *top) { return static_cast<QTreeWidget *>(top); };
    const auto tabs = [](QWidget *top) { return static_cast<QTabWidget *>(top); };
    return {
        {Site::Property, "textFormat", 0, "<QLabel textFormat=\"%1\"/>",
         [](QWidget *top) { return QVariant(top->property("textFormat").toInt()); }},
        {Site::Property, "titleFormat", 0, "<QWizard titleFormat=\"%1\"/>",
         [](QWidget *top) { return QVariant(top->property("titleFormat").toInt()); }},
        {Site::Property, "subTitleFormat", 0, "<QWizard subTitleFormat=\"%1\"/>",
         [](QWidget *top) { return QVariant(top->property("subTitleFormat").toInt()); }},
        {Site::Property, "subTitle", T::QString, "<QWizardPage subTitle=\"%1\"/>",
         property("subTitle")},
        {Site::Property, "description", T::QString, "<QCommandLinkButton description=\"%1\"/>",
         property("description")},
        {Site::Property, "emptyLabel", T::QString, "<QUndoView emptyLabel=\"%1\"/>",
         property("emptyLabel")},
        {Site::Property, "iconText", T::QString, "<QWidget><QAction iconText=\"%1\"/></QWidget>",
         [](QWidget *top) { return QVariant(top->findChild<QAction *>()->iconText()); }},
        {Site::Property, "toolTip", T::QString, "<QWidget><QAction toolTip=\"%1\"/></QWidget>",
         [](QWidget *top) { return QVariant(top->findChild<QAction *>()->toolTip()); }},
        {Site::Property, "html", T::QString, "<QTextEdit html=\"%1\"/>", plainTextOf()},
        {Site::Property, "markdown", T::QString, "<QTextEdit markdown=\"%1\"/>", plainTextOf()},
        {Site::Property, "toolTip", T::QString, "<QWidget toolTip=\"%1\"/>", property("toolTip")},
        {Site::Property, "toolTip", T::QString, "<QPushButton toolTip=\"%1\"/>",
         property("toolTip")},
        {Site::Property, "toolTip", T::QString,
         "<QWidget><dyn.property name=\"toolTip\" value=\"%1\"/></QWidget>", property("toolTip")},
        {Site::Property, "whatsThis", T::QString, "<QLabel whatsThis=\"%1\"/>",
         property("whatsThis")},
        {Site::Property, "styleSheet", T::QString, "<QWidget styleSheet=\"%1\"/>",
         property("styleSheet")},
        {Site::Property, "text", T::QString, "<QLabel text=\"%1\"/>", property("text")},
        {Site::Property, "title", T::QString, "<QGroupBox title=\"%1\"/>", property("title")},
        {Site::Property, "statusTip", T::QString, "<QWidget statusTip=\"%1\"/>",
         property("statusTip")},
        {Site::Property, "placeholderText", T::QString, "<QLineEdit placeholderText=\"%1\"/>",
         property("placeholderText")},
        {Site::Property, "windowTitle", T::QString, "<QWidget windowTitle=\"%1\"/>",
         property("windowTitle")},
        {Site::Property, "windowIconText", T::QString, "<QWidget windowIconText=\"%1\"/>",
         property("windowIconText")},
        {Site::Property, "accessibleName", T::QString, "<QWidget accessibleName=\"%1\"/>",
         property("accessibleName")},
        {Site::Property, "accessibleDescription", T::QString,
         "<QWidget accessibleDescription=\"%1\"/>", property("accessibleDescription")},
        {Site::Property, "prefix", T::QString, "<QSpinBox prefix=\"%1\"/>", property("prefix")},
        {Site::Property, "suffix", T::QString, "<QSpinBox suffix=\"%1\"/>", property("suffix")},
        {Site::Property, "specialValueText", T::QString, "<QSpinBox specialValueText=\"%1\"/>",
         property("specialValueText")},
        {Site::Property, "plainText", T::QString, "<QPlainTextEdit plainText=\"%1\"/>",
         property("plainText")},
        {Site::Property, nullptr, T::QIcon, "<QPushButton icon=\"%1\"/>", isSet<QIcon>("icon")},
        {Site::Property, nullptr, T::QIcon, "<QWidget windowIcon=\"%1\"/>",
         isSet<QIcon>("windowIcon")},
        {Site::Property, nullptr, T::QPixmap, "<QLabel pixmap=\"%1\"/>", isSet<QPixmap>("pixmap")},
        {Site::Property, nullptr, T::QUrl, "<QTextBrowser source=\"%1\"/>",
         [](QWidget *top) { return QVariant(!top->property("source").toUrl().isEmpty()); }},
        {Site::Page, "page.title", 0, "<QTabWidget><QWidget page.title=\"%1\"/></QTabWidget>",
         [tabs](QWidget *top) { return QVariant(tabs(top)->tabText(0)); }},
        {Site::Page, "page.toolTip", 0,
         "<QTabWidget><QWidget page.title=\"a\" page.toolTip=\"%1\"/></QTabWidget>",
         [tabs](QWidget *top) { return QVariant(tabs(top)->tabToolTip(0)); }},
        {Site::Page, "page.toolTip", 0,
         "<QToolBox><QWidget page.title=\"a\" page.toolTip=\"%1\"/></QToolBox>",
         [](QWidget *top) { return QVariant(static_cast<QToolBox *>(top)->itemToolTip(0)); }},
        {Site::Page, "page.icon", 0,
         "<QTabWidget><QWidget page.title=\"a\" page.icon=\"%1\"/></QTabWidget>",
         [tabs](QWidget *top) { return QVariant(!tabs(top)->tabIcon(0).isNull()); }},
        {Site::Page, "page.icon", 0,
         "<QToolBox><QWidget page.title=\"a\" page.icon=\"%1\"/></QToolBox>",
         [](QWidget *top) {
             // The page is the only one in the box, so its index is 0.
             return QVariant(!static_cast<QToolBox *>(top)->itemIcon(0).isNull());
         }},
        {Site::Entry, "text", 0, "<QListWidget><model.item text=\"%1\"/></QListWidget>",
         [](QWidget *top) { return QVariant(static_cast<QListWidget *>(top)->item(0)->text()); }},
        {Site::Entry, "statusTip", 0, "<QComboBox><model.item statusTip=\"%1\"/></QComboBox>",
         [combo](QWidget *top) { return combo(top)->itemData(0, Qt::StatusTipRole); }},
        {Site::Entry, "toolTip", 0, "<QComboBox><model.item toolTip=\"%1\"/></QComboBox>",
         [combo](QWidget *top) { return combo(top)->itemData(0, Qt::ToolTipRole); }},
        {Site::Entry, "whatsThis", 0, "<QComboBox><model.item whatsThis=\"%1\"/></QComboBox>",
         [combo](QWidget *top) { return combo(top)->itemData(0, Qt::WhatsThisRole); }},
        {Site::Entry, "toolTip", 0, "<QTreeWidget><model.column toolTip=\"%1\"/></QTreeWidget>",
         [tree](QWidget *top) { return QVariant(tree(top)->headerItem()->toolTip(0)); }},
        {Site::Entry, "toolTip", 0,
         "<QTreeWidget><model.item text=\"a\"><model.column toolTip=\"%1\"/></model.item>"
         "</QTreeWidget>",
         [tree](QWidget *top) { return QVariant(tree(top)->topLevelItem(0)->toolTip(1)); }},
        {Site::Entry, "whatsThis", 0,
         "<QTableWidget><model.row><model.item whatsThis=\"%1\"/></model.row></QTableWidget>",
         [](QWidget *top) {
             // One model.row with one model.item yields the single cell at row 0, column 0.
             return QVariant(static_cast<QTableWidget *>(top)->item(0, 0)->whatsThis());
         }},
        {Site::Entry, "icon", 0, "<QComboBox><model.item icon=\"%1\"/></QComboBox>",
         [combo](QWidget *top) { return QVariant(!combo(top)->itemIcon(0).isNull()); }},
        {Site::Entry, "icon", 0, "<QTreeWidget><model.item icon=\"%1\"/></QTreeWidget>",
         [tree](QWidget *top) { return QVariant(!tree(top)->topLevelItem(0)->icon(0).isNull()); }},
    };
}

// Used for the names of data rows only. A rule without a property name is shown by its type, for
// example "QIcon".
QByteArray ruleName(const OrvexStrictPolicy::Rule &rule)
{
    return rule.name ? QByteArray(rule.name) : QByteArray(QMetaType(rule.type).name());
}

} // namespace

void tst_LoadLimits::strictRules_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("caseIndex");
    // Only the index goes into the data row, and strictRules builds the list again to look it up,
    // so strictCases must return the same order on each call.
    const QList<StrictCase> cases = strictCases();
    const int rules = int(std::size(OrvexStrictPolicy::Rules));
    for (int r = 0; r < rules; ++r) {
        const OrvexStrictPolicy::Rule &rule = OrvexStrictPolicy::Rules[r];
        bool found = false;
        for (int c = 0; c < cases.size(); ++c) {
            const StrictCase &one = cases[c];
            // Wrapping the names in QByteArray compares their characters instead of their
            // addresses, and two null names count as equal, which pairs the rules that go by type
            // alone.
            if (one.site != rule.site || one.type != rule.type ||
                QByteArray(one.name) != QByteArray(rule.name))
                continue;
            found = true;
            // A rule can match several cases, as with toolTip on a widget, a button or an action;
            // each becomes its own row and there is no break after the first.
            QTest::addRow("%s in %s", ruleName(rule).constData(), one.element) << r << c;
        }
        // A row nobody tries is a failure, not a gap.
        if (!found)
            QTest::addRow("%s: no hostile case", ruleName(rule).constData()) << r << -1;
    }
}

void tst_LoadLimits::strictRules()
{
    QFETCH(int, rule);
    QFETCH(int, caseIndex);
    if (caseIndex < 0)
        QFAIL("the strict table has a row that no case of this test tries");
    const OrvexStrictPolicy::Rule &row = OrvexStrictPolicy::Rules[rule];
    const StrictCase one = strictCases().at(caseIndex);

    // The files a hostile value reads: outside the include root unless it is given.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString picture = m_dir.filePath(QStringLiteral("outside.png"));
    // The picture has to be a real, readable image: the normal load must manage to set it, or an
    // empty result in strict mode would prove nothing.
    QVERIFY(image.save(picture));
    const QString page = write(QStringLiteral("outside.html"), "<p>outside</p>");
    // The path is filled in here, before the string takes the place of "%1" in the element, so the
    // two substitutions do not interfere.
    const QString rich = QStringLiteral("<b>bold</b><img src=\"%1\">").arg(picture);

    // The starting values describe Treatment::Plain: both modes keep the string exactly and report
    // nothing. The other treatments change only what differs.
    QString hostile = rich;
    QVariant normal = rich;
    QVariant strict = rich;
    bool refused = false;
    switch (row.treatment) {
    case Treatment::Plain:
        break;
    case Treatment::KeepPlain:
        hostile = QStringLiteral("RichText");
        normal = int(Qt::RichText);
        // The readers of these cases return the enumeration as an int, so the expected values are
        // ints as well.
        strict = int(Qt::PlainText);
        refused = true;
        break;
    case Treatment::SetAsPlainText:
        // An invalid variant marks a result that is not spelled out; further down it switches the
        // check to "differs from the strict value".
        normal = QVariant(); // Qt's rendering of it, whatever it is
        break;
    case Treatment::Escape:
        // The mode is given because this string, unlike the one in strictMode_data, has a blank
        // inside its img tag, which the default mode would convert differently.
        strict = Qt::convertFromPlainText(rich, Qt::WhiteSpaceNormal);
        break;
    case Treatment::ConfineUrls:
        hostile = QStringLiteral("* { background: url(%1) }").arg(picture);
        normal = hostile;
        // The sheet is dropped as a whole, so nothing of it remains to be read.
        strict = QString();
        refused = true;
        break;
    case Treatment::ConfinePath:
        // A URL property gets the HTML page because a text browser shows documents; icons and
        // pixmaps get the picture. The readers report true or false here, hence the boolean
        // expectations.
        hostile = row.type == QMetaType::QUrl ? page : picture;
        normal = true;
        strict = false;
        refused = true;
        break;
    }
    // Escaping keeps the quotes and angle brackets of the value from ending the attribute in which
    // it stands.
    const QByteArray element =
        QByteArray(one.element).replace("%1", hostile.toHtmlEscaped().toUtf8());
    const QString path = write(QStringLiteral("hostile.xml"), ui(element));

    // The control run without strict mode: the value must take full effect and cause no
    // diagnostic, whatever the treatment.
    RecordedLoad usual;
    QScopedPointer<QWidget> top(usual.load(path));
    QVERIFY(top);
    QCOMPARE(usual.kinds(), QList<Kind>{});
    if (normal.isValid())
        QCOMPARE(one.read(top.data()), normal);
    else
        QVERIFY(one.read(top.data()) != strict);

    RecordedLoad strictLoad(QString(), true);
    top.reset(strictLoad.load(path));
    QVERIFY(top);
    QCOMPARE(one.read(top.data()), strict);
    QCOMPARE(strictLoad.kinds(), refused ? QList<Kind>{Kind::StrictRefusal} : QList<Kind>{});

    // The same files below the include root are trusted.
    if (row.treatment == Treatment::ConfinePath || row.treatment == Treatment::ConfineUrls) {
        // Strict mode stays on and only the include root is new, so the location alone must bring
        // back the normal value. Both treatments set a valid "normal", so it can be compared
        // directly.
        RecordedLoad rooted(m_dir.path(), true);
        top.reset(rooted.load(path));
        QVERIFY(top);
        QCOMPARE(one.read(top.data()), normal);
        QCOMPARE(rooted.kinds(), QList<Kind>{});
    }
}

void tst_LoadLimits::strictRulesDecideEveryText()
{
    using OrvexStrictPolicy::ruleFor;
    // Every text a person reads has a row, so that a new one is decided in the table.
    for (const char *name : OrvexTextProperties::TextNames)
        QVERIFY2(ruleFor(Site::Property, name, QMetaType::QString), name);
    for (const char *name : OrvexTextProperties::ItemTextNames)
        QVERIFY2(ruleFor(Site::Entry, name), name);
    for (const char *name : OrvexTextProperties::PageTextNames)
        QVERIFY2(ruleFor(Site::Page, name), name);
    // Every image, pixmap or URL property of every registered class is confined.
    const OrvexCreatorRegistry::Hash *creators = OrvexCreatorRegistry::Handlers();
    for (auto it = creators->cbegin(); it != creators->cend(); ++it) {
        // Each registered class is created once without a parent, just to read its properties, and
        // is deleted at the end of the pass. A creator that gives null is skipped.
        QScopedPointer<QWidget> widget(it.value()->value(nullptr));
        if (!widget)
            continue;
        const QMetaObject *meta = widget->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int type = property.userType();
            // Read-only properties are passed over because a file cannot set them.
            if (!property.isWritable() ||
                (type != QMetaType::QIcon && type != QMetaType::QPixmap && type != QMetaType::QUrl))
                continue;
            // The lookup goes through ruleFor with name and type, as a load would ask, so a rule
            // that goes by type alone also covers properties a new class brings along.
            const OrvexStrictPolicy::Rule *rule = ruleFor(Site::Property, property.name(), type);
            // A rule alone is not enough: it must be ConfinePath. The message names class and
            // property, for example QLabel.pixmap.
            QVERIFY2(rule && rule->treatment == Treatment::ConfinePath,
                     qPrintable(it.key() + QLatin1Char('.') + QLatin1String(property.name())));
        }
    }
}

// The reference is a pattern, made absolute in the test. The "file:" prefix is only a sign to
// build a proper file URL from the rest.
void tst_LoadLimits::strictReadsBelowTheIncludeRoot_data()
{
    QTest::addColumn<QString>("reference"); // below the test's folder; the root is "inc"
    QTest::addColumn<bool>("read");
    QTest::newRow("inside") << "inc/page.html" << true;
    QTest::newRow("inside, as a file URL") << "file:inc/page.html" << true;
    // "inc-evil" begins with the characters of "inc": a folder, not a prefix, must decide.
    QTest::newRow("sibling folder with the same prefix") << "inc-evil/page.html" << false;
    QTest::newRow("sibling folder, as a file URL") << "file:inc-evil/page.html" << false;
    QTest::newRow("up and out") << "inc/../inc-evil/page.html" << false;
    QTest::newRow("a link that leads out") << "inc/link/page.html" << false;
}

void tst_LoadLimits::strictReadsBelowTheIncludeRoot()
{
    QFETCH(QString, reference);
    QFETCH(bool, read);
#ifdef Q_OS_WIN
    if (reference.contains(QLatin1String("link/")))
        QSKIP("QFile::link makes shell shortcuts on Windows, not symbolic links");
#endif
    write(QStringLiteral("inc/page.html"), "<p>inside</p>");
    // The page outside has a different text, so the final comparison would also show it if the
    // wrong file had been read.
    write(QStringLiteral("inc-evil/page.html"), "<p>outside</p>");
    QFile::link(m_dir.filePath(QStringLiteral("inc-evil")),
                m_dir.filePath(QStringLiteral("inc/link")));
    if (reference.startsWith(QLatin1String("file:")))
        reference = QUrl::fromLocalFile(m_dir.filePath(reference.mid(5))).toString();
    else
        reference = m_dir.filePath(reference);
    const QByteArray styleSheet = "QWidget { background: url(" + reference.toUtf8() + ") }";
    // One file tries the same reference in two places, as a browser source and as a url() in a
    // style sheet, since both must come to the same decision.
    const QString path = write(QStringLiteral("inc/strict-root.xml"),
                               ui("<QWidget><QTextBrowser objectName=\"browser\" source=\"" +
                                  reference.toUtf8() + "\"/><QWidget objectName=\"styled\" " +
                                  "styleSheet=\"" + styleSheet + "\"/></QWidget>"));

    RecordedLoad strictLoad(m_dir.filePath(QStringLiteral("inc")), true);
    QScopedPointer<QWidget> top(strictLoad.load(path));
    QVERIFY(top);
    auto *browser = top->findChild<QTextBrowser *>(QStringLiteral("browser"));
    QVERIFY(browser);
    QCOMPARE(browser->source().isEmpty(), !read);
    bool shown = read;
#ifdef Q_OS_WIN
    // Qt takes a drive path given as the source ("C:/...") for a URL of scheme "c" and shows
    // nothing, whatever the load let through.
    shown = read && browser->source().isLocalFile();
#endif
    QCOMPARE(browser->toPlainText(), shown ? QStringLiteral("inside") : QString());
    auto *styled = top->findChild<QWidget *>(QStringLiteral("styled"));
    QVERIFY(styled);
    QCOMPARE(styled->styleSheet(), read ? QString::fromUtf8(styleSheet) : QString());
    // One refusal for the source and one for the style sheet. A named list also avoids a comma
    // inside the QCOMPARE macro.
    const QList<Kind> refused{Kind::StrictRefusal, Kind::StrictRefusal};
    QCOMPARE(strictLoad.kinds(), read ? QList<Kind>() : refused);
}

void tst_LoadLimits::strictModeLimits()
{
    // Each strict limit is tighter than the normal one; the depth, which the normal tests
    // cannot reach cheaply, on both sides here.
    QVERIFY(QOrvex::StrictMaxElementDepth < QOrvex::MaxElementDepth);
    // With the root taking one level, StrictMaxElementDepth - 1 widgets are the most that fit. One
    // more and the strict load gives no widget at all.
    for (const int levels : {QOrvex::StrictMaxElementDepth - 1, QOrvex::StrictMaxElementDepth}) {
        const QString path =
            write(QStringLiteral("strict-depth.xml"), ui(nested(levels, "<QWidget/>")));
        RecordedLoad strictLoad(QString(), true);
        QScopedPointer<QWidget> top(strictLoad.load(path));
        QCOMPARE(bool(top), levels < QOrvex::StrictMaxElementDepth);
        // The same file without strict mode must load in both passes, which shows that the strict
        // limit was the cause.
        RecordedLoad normal;
        top.reset(normal.load(path));
        QVERIFY(top);
    }
    // The file size, with a sparse file one byte past the strict limit.
    const QString big = m_dir.filePath(QStringLiteral("strict-big.xml"));
    {
        // The inner block closes the file before it is loaded. Growing it by resize gives it its
        // length without writing all those bytes.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ui("<QWidget/>"));
        QVERIFY(file.resize(QOrvex::StrictMaxFileSize + 1));
    }
    RecordedLoad strictLoad(QString(), true);
    QVERIFY(!strictLoad.load(big));
    QCOMPARE(strictLoad.kinds(), QList<Kind>{Kind::FileUnreadable});
    // Cutting off one byte puts the file exactly at the limit. Only the widget is checked then;
    // what the padding after the document is reported as is left open.
    QVERIFY(QFile::resize(big, QOrvex::StrictMaxFileSize));
    QScopedPointer<QWidget> top(strictLoad.load(big));
    QVERIFY(top);
}

void tst_LoadLimits::malformedValueWarnsOnce()
{
    // The loader reports the malformed size; Qt's "Negative sizes (-1,-1)" would repeat it.
    const QString path = write(QStringLiteral("malformed.xml"),
                               ui("<QLayoutWidget fixSize=\"10\" minimumSize=\"x\"/>"));
    // A Qt message handler is a plain function pointer, so the lambda cannot capture and has to
    // reach the list as a static. Being static, it is emptied before use.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtWarningMsg)
                warnings << message;
        });
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    // The old handler goes back before the first check, because a failing QVERIFY returns at once
    // and would leave this one installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(top);
    // One diagnostic for each of the two bad sizes. The extra parentheses keep the comma in the
    // braces from splitting the macro's arguments.
    QCOMPARE(recorded.kinds(), (QList<Kind>{Kind::MalformedValue, Kind::MalformedValue}));
    QCOMPARE(warnings, QStringList());
}

void tst_LoadLimits::noBuildEventsLeftBehind()
{
    // Posted events left in Qt's queue make deleting a never-shown tree quadratic.
    const QString path =
        write(QStringLiteral("events.xml"),
              ui("<QLayoutWidget layout=\"VBox\">" +
                 QByteArray("<QLayoutWidget layout=\"HBox\"><QLabel/><QLabel/></QLayoutWidget>")
                     .repeated(50) +
                 "</QLayoutWidget>"));
    BuildEventCounter counter;
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    counter.top = top.data();
    // Installed only after the build, so it sees what is still waiting in the queue and not what
    // was delivered during the load.
    qApp->installEventFilter(&counter);
    // Delivers the waiting events at once. The tree is not shown, so a layout or polish request
    // that arrives now must have been posted while building.
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.delivered, 0);
}

void tst_LoadLimits::textBrowserSourceOverTheSizeLimit()
{
    // A sparse file: one byte past the limit, made at once.
    const QString big = m_dir.filePath(QStringLiteral("big.html"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text at the start would show if the file were read in part, so an empty document
        // means it was not used at all.
        file.write("<p>start</p>");
        QVERIFY(file.resize(QOrvex::MaxFileSize + 1));
    }
    const QString path =
        write(QStringLiteral("browser.xml"), ui("<QTextBrowser source=\"" + big.toUtf8() + "\"/>"));
    RecordedLoad recorded;
    QScopedPointer<QWidget> top(recorded.load(path));
    QVERIFY(top);
    QVERIFY(static_cast<QTextBrowser *>(top.data())->document()->isEmpty());
    QCOMPARE(recorded.kinds(), QList<Kind>{Kind::FileUnreadable});
    // FileUnreadable has several causes; the wording makes sure that the size was the one.
    QVERIFY2(recorded.diagnostics.first().message().contains(QStringLiteral("longer than")),
             qPrintable(recorded.diagnostics.first().message()));

    // The same without diagnostics: the source is not set at all.
    top.reset(QOrvex::createFromFile(path));
    QVERIFY(static_cast<QTextBrowser *>(top.data())->document()->isEmpty());
}

// Written out instead of using QTEST_MAIN because the resource collection has to be initialised
// before the tests run: fanOutEndsAtTheBudget reads its files from a resource path. QApplication
// comes first since the tests create widgets.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(loader);
    tst_LoadLimits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadlimits.moc"

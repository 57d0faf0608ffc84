// orvex-bench: what a widget tree costs when it comes from a UI file through
// QOrvex::createFromFile, from a Designer form through QUiLoader, or from plain code; the
// same for an XML menu; and what loading the library costs.
//
// Every tree is built all three ways and compared before anything is timed. The run ends
// with tables of the figures that compare one way with another (see --orvex-summary).

#include "mainwindow.h"
#include "memory.h"
#include "menutree.h"
#include "parsers.h"
#include "settingsform.h"
#include "summary.h"
#include "uitree.h"

#include <QOrvex>
#include <QXmlMenuEx>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace OrvexBench;

namespace {

struct Options
{
    bool checkOnly = false;
    bool containersOnly = false;
    QString summaryPath;
    QString memoryChild; //!< way name: measure one tree in this process and exit
    QString repeatWay;   //!< way name: build the tree repeatCount times and exit (profiling)
    int repeatCount = 0;
    std::vector<int> sizes{100, 1000, 10000};
    //! Trees of these sizes again with style sheets (styleTree), named "styled-N".
    std::vector<int> styledSizes{1000};
    //! Every tree benchmarked: its name in the benchmarks' names, its widgets, its title.
    struct TreeLabel
    {
        std::string name;
        int size;
        QString title;
    };
    std::vector<TreeLabel> trees;
    int memorySize = 10000;
    int menuItems = 1000;
    int rowCount = 1000;        //!< rows built from one row file per iteration
    qint64 memoryFileBytes = 0; //!< size of the UI file of the memory tree, once it is made
    //! The files of the parse comparison: name, and the hand-written build of the same tree.
    std::vector<std::pair<std::string, std::string>> parseFiles;
    int formWidgets = 0; //!< the settings form's, once it is made
};

// --- Fixtures -------------------------------------------------------------------------

struct Fixture
{
    int size = 0;
    std::string label; //!< the size, or "styled-" and the size
    bool styled = false;
    UiTree tree;
    QString orvexPath;
    QString uiPath;
};

// summaryTables() uses the numeric values 0 to 2 as column indexes of a three-wide array, so a
// further way needs a wider array there and a case in every switch below.
enum class Way { Orvex, UiLoader, Hand };
const Way allWays[] = {Way::Orvex, Way::UiLoader, Way::Hand};

// These strings are part of the benchmark names and the accepted values of --orvex-repeat and
// --orvex-memory-child. summaryOfPlans() and summaryOfGoals() spell them out in their lookups, so
// a changed name has to be changed there too, or the tables lose their rows.
const char *wayName(Way way)
{
    switch (way) {
    case Way::Orvex:
        return "createFromFile";
    case Way::UiLoader:
        return "QUiLoader";
    case Way::Hand:
        return "handWritten";
    }
    return "";
}

// Exact, case-sensitive match. On false \a way is left as it was, which may be uninitialised in
// the caller, so the result must be tested before \a way is used.
bool wayFromName(const QString &name, Way &way)
{
    for (Way candidate : allWays) {
        if (name == QLatin1String(wayName(candidate))) {
            way = candidate;
            return true;
        }
    }
    return false;
}

// The loader is created by the first call. The checks in main() build through it before anything
// is timed, so its constructor is in no benchmark's figure.
QUiLoader &uiLoader()
{
    // Made once, as a host would: its constructor looks for designer plugins.
    static QUiLoader loader;
    return loader;
}

//! \a tree built one of the three ways, from its UI file, its Designer form or by hand.
QWidget *buildTree(Way way, const QString &orvexPath, const QString &uiPath, const UiTree &tree,
                   QWidget *parent)
{
    // The result belongs to \a parent, or to the caller when that is null. Null means that the
    // build failed.
    switch (way) {
    case Way::Orvex:
        return QOrvex::createFromFile(orvexPath, parent);
    case Way::UiLoader: {
        // The form is opened and read on every call, so each QUiLoader figure includes reading its
        // file.
        QFile file(uiPath);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return uiLoader().load(&file, parent);
    }
    case Way::Hand:
        return buildByHand(tree, parent);
    }
    return nullptr;
}

// A top-level tree without a parent: the caller owns it and normally ends it with dispose().
QWidget *build(Way way, const Fixture &fixture)
{
    return buildTree(way, fixture.orvexPath, fixture.uiPath, fixture.tree, nullptr);
}

// The settings dialog: one form of about 300 widgets, built the same three ways.
struct FormFixture
{
    SettingsForm form;
    QString orvexPath;
    QString uiPath;
};

// The same contract as build(): a top-level widget the caller owns, or null when the file cannot
// be opened or loaded.
QWidget *buildForm(Way way, const FormFixture &fixture)
{
    switch (way) {
    case Way::Orvex:
        return QOrvex::createFromFile(fixture.orvexPath, nullptr);
    case Way::UiLoader: {
        QFile file(fixture.uiPath);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return uiLoader().load(&file, nullptr);
    }
    case Way::Hand:
        return buildByHand(fixture.form);
    }
    return nullptr;
}

// The notes editor's main window, built the same three ways (mainwindow.h).
QWidget *buildWindow(Way way)
{
    switch (way) {
    case Way::Orvex:
        return QOrvex::createFromFile(QStringLiteral(ORVEX_BENCH_WINDOW_XML), nullptr);
    case Way::UiLoader: {
        QFile file(QStringLiteral(ORVEX_BENCH_WINDOW_UI));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return uiLoader().load(&file, nullptr);
    }
    case Way::Hand:
        return buildWindowByHand();
    }
    return nullptr;
}

// Showing a top-level window and letting the event loop run once lays it out and paints
// every visible widget into the backing store, as the first frame of a real window.
constexpr QSize windowSize(1280, 800);

// \a top must not be null, as its layout is asked for at once.
void showAndPaint(QWidget *top)
{
    // A window of thousands of widgets would otherwise grow to their minimum size (tens of
    // thousands of pixels); a real window keeps its size and shows what fits.
    if (QLayout *layout = top->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The size is set before show(), so that the first layout already works with 1280 x 800 and
    // every way of building paints the same area.
    top->resize(windowSize);
    top->show();
    // show() leaves layout and painting to events; without this call they would happen after the
    // measured step, or not at all before the window is deleted.
    QCoreApplication::processEvents();
}

// Ends a tree and everything it left in the event queue, so that one build cannot slow the next or
// count in its memory figures. Null is accepted, since deleting null does nothing.
void dispose(QWidget *top)
{
    delete top;
    // processEvents() does not deliver deferred deletions when no event loop is running, so they
    // are sent by hand; otherwise objects given to deleteLater() would pile up from one iteration
    // to the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What createFromFile does before it returns: the polish and layout requests the new widgets
// posted are delivered. Plain code leaves them to the event loop (or to show(), which
// polishes too); the "+delivered" benchmarks add this step to the hand-written build, so
// that the loader's own cost can be told from the work it does early.
void deliverPostedBuildEvents()
{
    // The null receiver means every object in the process. Polishing goes first because it can
    // change fonts and margins and so post further layout requests, which the second call then
    // delivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// True only when the whole of \a data was taken by the file; a file that cannot be opened and a
// short write both give false. An older file at the path is replaced.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

std::unique_ptr<Fixture> makeFixture(int size, const Options &options, const QString &dir,
                                     bool styled = false)
{
    auto fixture = std::make_unique<Fixture>();
    fixture->size = size;
    fixture->styled = styled;
    fixture->label = (styled ? "styled-" : "") + std::to_string(size);
    fixture->tree = generateTree(
        size, 20240508, options.containersOnly ? LeafSet::ContainersOnly : LeafSet::AllKinds);
    if (styled)
        styleTree(fixture->tree);
    const QString name = QString::fromStdString(fixture->label);
    fixture->orvexPath = QDir(dir).filePath(QStringLiteral("tree-%1.xml").arg(name));
    fixture->uiPath = QDir(dir).filePath(QStringLiteral("tree-%1.ui").arg(name));
    if (!writeFile(fixture->orvexPath, toOrvexXml(fixture->tree)) ||
        !writeFile(fixture->uiPath, toDesignerUi(fixture->tree)))
        return nullptr;
    return fixture;
}

// Counts the top widget and all its descendants, including those Qt creates inside its own
// widgets. A null tree counts as 0, so a failed build shows up as a wrong number instead of
// needing its own test.
int countWidgets(const QWidget *top)
{
    return top ? 1 + top->findChildren<QWidget *>().size() : 0;
}

// As makeFixture(), but for the single settings form, so the file names are fixed and there is no
// size to pass.
std::unique_ptr<FormFixture> makeFormFixture(const QString &dir)
{
    auto fixture = std::make_unique<FormFixture>();
    fixture->form = generateSettingsForm();
    fixture->orvexPath = QDir(dir).filePath(QStringLiteral("settings.xml"));
    fixture->uiPath = QDir(dir).filePath(QStringLiteral("settings.ui"));
    if (!writeFile(fixture->orvexPath, toOrvexXml(fixture->form)) ||
        !writeFile(fixture->uiPath, toDesignerUi(fixture->form)))
        return nullptr;
    return fixture;
}

// A list of rows: one 20-widget row file built again and again into one list, as a host
// fills a list or a page of cards with an entry each.
struct RowFixture
{
    UiTree tree;
    QString orvexPath;
    QString uiPath;
    // How often the row is built into one list. It also ends the names of the row benchmarks.
    int rows = 0;
};

// \a rows is only stored here: a single row is generated and written, and buildRows() repeats it.
std::unique_ptr<RowFixture> makeRowFixture(int rows, const QString &dir)
{
    auto fixture = std::make_unique<RowFixture>();
    fixture->tree = generateRow();
    fixture->rows = rows;
    fixture->orvexPath = QDir(dir).filePath(QStringLiteral("row.xml"));
    fixture->uiPath = QDir(dir).filePath(QStringLiteral("row.ui"));
    if (!writeFile(fixture->orvexPath, toOrvexXml(fixture->tree)) ||
        !writeFile(fixture->uiPath, toDesignerUi(fixture->tree)))
        return nullptr;
    return fixture;
}

//! One row, a child of \a list (placed by the caller).
QWidget *buildRow(Way way, const RowFixture &fixture, QWidget *list)
{
    // The row is created as a child of \a list from the start, so it is never a top-level widget
    // of its own.
    return buildTree(way, fixture.orvexPath, fixture.uiPath, fixture.tree, list);
}

//! The list with every row in its layout, or null when a row failed. With \a deliver, the
//! events each row posted are delivered after it, as createFromFile does.
QWidget *buildRows(Way way, const RowFixture &fixture, bool deliver = false)
{
    // The list and its layout exist before the first row, so each row can be given its parent at
    // creation and then merely be placed.
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    for (int i = 0; i < fixture.rows; ++i) {
        QWidget *row = buildRow(way, fixture, list);
        if (!row) {
            // The rows built so far are children of the list and are deleted with it.
            delete list;
            return nullptr;
        }
        // The row already has the list as its parent, so this only adds it to the layout and
        // causes no change of parent.
        layout->addWidget(row);
        if (deliver)
            deliverPostedBuildEvents();
    }
    return list;
}

// A first load: the file at a path no load has seen, in the page cache like the warm case.
// The copy is made, and every plan kept so far dropped, outside the timing.
class FreshPath
{
public:
    // Only the source's name is kept, so the source file has to stay in place as long as next() is
    // called. At most one copy exists at a time, and the destructor removes the last one.
    explicit FreshPath(const QString &source) : m_source(source) {}
    ~FreshPath() { removeCopy(); }

    //! A new copy of the file; the previous copy is removed.
    const QString &next()
    {
        // Has to come before m_path is overwritten, since that is the only record of the previous
        // copy's name.
        removeCopy();
        // The serial number makes each path new within this object: tree-1000.xml is copied to
        // tree-1000.xml.first-1.xml, then to tree-1000.xml.first-2.xml.
        m_path = m_source + QStringLiteral(".first-%1.xml").arg(++m_serial);
        // After a failed copy the path is empty: the load that follows has no file to open, and
        // removeCopy() finds nothing to remove.
        if (!QFile::copy(m_source, m_path))
            m_path.clear();
        // A new path alone would not do: without this, plans of the earlier copies would stay in
        // the cache and grow with every iteration.
        QOrvex::clearCache();
        // The reference is to the member, which the following call changes; a caller that needs
        // the path longer has to copy it.
        return m_path;
    }

private:
    // Does nothing before the first copy, so a FreshPath that was never used can be destroyed.
    void removeCopy()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }

    QString m_source;
    // The current copy; empty before the first next() and after a copy that failed.
    QString m_path;
    int m_serial = 0;
};

// Counts the paint events of the one object it is installed on. An event filter does not see the
// events of child widgets, so only painting of the top widget itself is counted.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to the widget; true would swallow it and the widget would not
        // paint.
        return false;
    }
};

// The three ways must build the same tree, or the figures compare different work.
bool checkFixture(const Fixture &fixture)
{
    QTextStream err(stderr);
    const UiTree &tree = fixture.tree;
    err << "tree " << fixture.size << ": " << tree.widgets << " widgets (" << tree.containers
        << " containers), " << tree.spacers << " spacers, leaves at container depth "
        << tree.minLeafDepth << "-" << tree.maxLeafDepth << "; UI file "
        << QFileInfo(fixture.orvexPath).size() << " bytes, Designer form "
        << QFileInfo(fixture.uiPath).size() << " bytes\n";

    // A generator that misses the size fails the check even if all three ways agree, because every
    // per-widget figure divides by that size.
    bool ok = tree.widgets == fixture.size;
    if (!ok)
        err << "  generator made " << tree.widgets << " widgets\n";

    QString reference;
    // The hand-written build comes first because its description is the reference for the other
    // two; in another order the first comparison would be against an empty string.
    for (Way way : {Way::Hand, Way::Orvex, Way::UiLoader}) {
        QWidget *top = build(way, fixture);
        const QString description = describeTree(top);
        // A build that failed counts as 0 widgets and is reported here.
        if (countWidgets(top) != fixture.size) {
            err << "  " << wayName(way) << ": " << countWidgets(top) << " widgets\n";
            ok = false;
        }
        if (way == Way::Hand) {
            reference = description;
        } else if (description != reference) {
            err << "  " << wayName(way) << " differs from " << wayName(Way::Hand) << " at "
                << firstDifference(reference, description) << '\n';
            ok = false;
        }
        if (top) {
            // Makes sure that showing really paints in this environment; otherwise the
            // BuildShowPaint figures would time a window that never drew its first frame.
            PaintCounter counter;
            top->installEventFilter(&counter);
            showAndPaint(top);
            if (counter.paints == 0) {
                err << "  " << wayName(way) << ": showing the window painted nothing\n";
                ok = false;
            }
            // Taken off again so that the counter sees the showing only and not the events of the
            // deletion below.
            top->removeEventFilter(&counter);
        }
        dispose(top);
    }
    return ok;
}

// The form: the same description and the same number of widgets (Qt's inner ones too)
// whichever way it is built, and the loader reports nothing about its file.
bool checkFormFixture(const FormFixture &fixture)
{
    QTextStream err(stderr);
    err << "settings form: " << fixture.form.widgets << " widgets of its own, "
        << fixture.form.pages.size() + 1 << " tabs; UI file " << QFileInfo(fixture.orvexPath).size()
        << " bytes, Designer form " << QFileInfo(fixture.uiPath).size() << " bytes\n";
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    delete QOrvex::createFromFile(fixture.orvexPath, nullptr, options);
    bool ok = true;
    for (const QOrvexDiagnostic &diagnostic : diagnostics) {
        err << "  " << diagnostic.toString() << '\n';
        ok = false;
    }
    QString reference;
    int referenceCount = 0;
    for (Way way : {Way::Hand, Way::Orvex, Way::UiLoader}) {
        QWidget *top = buildForm(way, fixture);
        const QString description = describeForm(top);
        if (way == Way::Hand) {
            reference = description;
            referenceCount = countWidgets(top);
        } else if (description != reference || countWidgets(top) != referenceCount) {
            err << "  " << wayName(way) << " differs from " << wayName(Way::Hand) << " ("
                << countWidgets(top) << " widgets against " << referenceCount << ") at "
                << firstDifference(reference, description) << '\n';
            ok = false;
        }
        dispose(top);
    }
    return ok;
}

// The window: the loader reports nothing about the example, and each way makes the same
// actions and, but for the status bar's label that a Designer form cannot hold, the same
// widgets.
bool checkWindow()
{
    QTextStream err(stderr);
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    delete QOrvex::createFromFile(QStringLiteral(ORVEX_BENCH_WINDOW_XML), nullptr, options);
    bool ok = true;
    for (const QOrvexDiagnostic &diagnostic : diagnostics) {
        err << "  " << diagnostic.toString() << '\n';
        ok = false;
    }
    int widgets[3] = {};
    int actions[3] = {};
    for (Way way : allWays) {
        QWidget *top = buildWindow(way);
        widgets[int(way)] = countWidgets(top);
        actions[int(way)] = top ? top->findChildren<QAction *>().size() : 0;
        dispose(top);
    }
    err << "main window: " << widgets[int(Way::Orvex)] << " widgets, " << actions[int(Way::Orvex)]
        << " actions\n";
    if (widgets[int(Way::Orvex)] != widgets[int(Way::Hand)] ||
        actions[int(Way::Orvex)] != actions[int(Way::Hand)] ||
        widgets[int(Way::UiLoader)] != widgets[int(Way::Hand)] - 1 ||
        !actions[int(Way::UiLoader)]) {
        err << "  the ways make " << widgets[0] << ", " << widgets[1] << ", " << widgets[2]
            << " widgets and " << actions[0] << ", " << actions[1] << ", " << actions[2]
            << " actions\n";
        ok = false;
    }
    return ok;
}

// One row built each way gives the same description, and a list of them the same number of
// widgets; the loader reports nothing about the row file.
bool checkRowFixture(const RowFixture &fixture)
{
    QTextStream err(stderr);
    err << "row: " << fixture.tree.widgets << " widgets, built " << fixture.rows
        << " times into one list; UI file " << QFileInfo(fixture.orvexPath).size()
        << " bytes, Designer form " << QFileInfo(fixture.uiPath).size() << " bytes\n";
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    delete QOrvex::createFromFile(fixture.orvexPath, nullptr, options);
    bool ok = fixture.tree.widgets == 20;
    for (const QOrvexDiagnostic &diagnostic : diagnostics) {
        err << "  " << diagnostic.toString() << '\n';
        ok = false;
    }
    QString reference;
    for (Way way : {Way::Hand, Way::Orvex, Way::UiLoader}) {
        QWidget list;
        const QString description = describeTree(buildRow(way, fixture, &list));
        if (way == Way::Hand)
            reference = description;
        else if (description != reference) {
            err << "  row " << wayName(way) << " differs from " << wayName(Way::Hand) << " at "
                << firstDifference(reference, description) << '\n';
            ok = false;
        }
        QWidget *rows = buildRows(way, fixture);
        const int expected = 1 + fixture.rows * fixture.tree.widgets;
        if (countWidgets(rows) != expected) {
            err << "  rows " << wayName(way) << ": " << countWidgets(rows) << " widgets, not "
                << expected << '\n';
            ok = false;
        }
        dispose(rows);
    }
    return ok;
}

// Every parser sees the same elements, attributes and values in a file.
struct ParseFixture
{
    std::string name;
    QByteArray text; //!< UTF-8 and NUL padding, as the loader hands it to TinyXML
    // Length of the file itself. The text is four bytes longer because of its padding, so its own
    // size() must not be used for parsing or for the throughput.
    qsizetype size = 0;
    std::string handWritten; //!< the benchmark that builds the same tree by hand
};

// The name has to be set beforehand, since the report prints it. False when the file cannot be
// read, when a parser fails, or when two parsers count differently.
bool makeParseFixture(ParseFixture &fixture, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    fixture.text = file.readAll();
    // Taken before the padding is appended, so that it covers the file only.
    fixture.size = fixture.text.size();
    fixture.text.append(QByteArray(4, '\0'));
    QTextStream err(stderr);
    // Filled when TinyXML's turn comes. A parser listed before it would be compared with this
    // empty count, so availableParsers() has to give TinyXML first.
    ParseCount reference;
    bool ok = true;
    for (Parser parser : availableParsers()) {
        const ParseCount count = parseAndWalk(parser, fixture.text, fixture.size);
        if (parser == Parser::TinyXml) {
            reference = count;
            err << "parse " << QString::fromStdString(fixture.name) << ": " << count.elements
                << " elements, " << count.attributes << " attributes, " << count.valueCharacters
                << " characters of values\n";
        }
        if (!count.ok || !(count == reference)) {
            err << "  " << parserName(parser) << " read " << count.elements << " elements, "
                << count.attributes << " attributes, " << count.valueCharacters << " characters"
                << (count.ok ? "" : " and failed") << '\n';
            ok = false;
        }
    }
    return ok;
}

// --- Benchmarks -----------------------------------------------------------------------

void setWidgetCounters(benchmark::State &state, int widgets)
{
    // \a widgets is the work of one iteration; the library multiplies it by the iterations itself.
    // A build of 1000 widgets that takes 5 ms gives a per_widget of 0.000005 seconds.
    state.counters["widgets"] = widgets;
    // Seconds per widget: the rate of widgets per second, inverted.
    state.counters["per_widget"] = benchmark::Counter(
        widgets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times \a build once per iteration (with \a paint also showing and painting what it made);
// deleting the result is outside the timing. A build that gives nothing ends the benchmark
// with an error.
template<typename Build>
void timeBuilds(benchmark::State &state, Build build, bool paint = false)
{
    // The loop stops by itself once enough time has been measured. \a build has to hand over a
    // widget that nobody else owns, since every result is deleted here.
    for (auto _ : state) {
        QWidget *top = build();
        // Tells the compiler that the pointer is used, so that it cannot drop work whose result
        // looks unused.
        benchmark::DoNotOptimize(top);
        if (top && paint)
            showAndPaint(top);
        // The pause comes before the null test and the deletion, so neither of them is measured.
        state.PauseTiming();
        if (!top) {
            // SkipWithError() only marks the run as failed; the loop has to be left explicitly.
            state.SkipWithError("build gave no widget");
            break;
        }
        dispose(top);
        // Each pass must end with the clock running, or the next build would not be measured.
        state.ResumeTiming();
    }
}

// Common body of the Build and BuildShowPaint benchmarks. The fixture is a plain pointer bound at
// registration, so its owner in main() must keep it until the run is over.
void benchTree(benchmark::State &state, Way way, const Fixture *fixture, bool paint)
{
    timeBuilds(
        state, [&] { return build(way, *fixture); }, paint);
    setWidgetCounters(state, fixture->size);
}

// Per-widget figures divide by the form's own widgets; those that Qt adds inside them are left out
// of the divisor for all three ways alike.
void benchForm(benchmark::State &state, Way way, const FormFixture *fixture, bool paint)
{
    timeBuilds(
        state, [&] { return buildForm(way, *fixture); }, paint);
    setWidgetCounters(state, fixture->form.widgets);
}

void benchBuild(benchmark::State &state, Way way, const Fixture *fixture)
{
    benchTree(state, way, fixture, false);
}

// The hand-written build followed by the delivery createFromFile makes before it returns.
void benchBuildDelivered(benchmark::State &state, const Fixture *fixture)
{
    timeBuilds(state, [&] {
        QWidget *top = buildByHand(fixture->tree);
        // Inside the timed function, so the figure is build plus delivery. The function delivers
        // what is posted to any object, which here is the new tree, as dispose() emptied the queue
        // after the previous pass.
        deliverPostedBuildEvents();
        return top;
    });
    setWidgetCounters(state, fixture->size);
}

void benchBuildShowPaint(benchmark::State &state, Way way, const Fixture *fixture)
{
    benchTree(state, way, fixture, true);
}

// The same UI file loaded with translation on: what keeping every text for a later language
// switch costs (no translator is installed, so every lookup misses, as for the source
// language).
void benchBuildTranslated(benchmark::State &state, const Fixture *fixture)
{
    QOrvexLoadOptions options;
    options.setTranslate(true);
    timeBuilds(state, [&] { return QOrvex::createFromFile(fixture->orvexPath, nullptr, options); });
    setWidgetCounters(state, fixture->size);
}

// A list of rows built from one row file; deleting the list is outside the timing.
void benchRows(benchmark::State &state, Way way, const RowFixture *fixture, bool deliver)
{
    // main() registers this with \a deliver false for all three ways, and once more with true for
    // the hand-written rows only.
    timeBuilds(state, [&] { return buildRows(way, *fixture, deliver); });
    // Only the widgets of the rows count, not the list: 1000 rows of 20 give 20000, where
    // checkRowFixture() expects 20001.
    setWidgetCounters(state, fixture->rows * fixture->tree.widgets);
}

// The same list shown in a window and painted once: what a program pays before its user
// sees the list, polishing included whoever did it.
void benchRowsShowPaint(benchmark::State &state, Way way, const RowFixture *fixture)
{
    // Showing is part of the timed function, so it counts as it does with the paint flag of
    // timeBuilds(). A null list is passed on unshown, so that timeBuilds() reports the failure.
    timeBuilds(state, [&] {
        QWidget *list = buildRows(way, *fixture);
        if (list)
            showAndPaint(list);
        return list;
    });
    setWidgetCounters(state, fixture->rows * fixture->tree.widgets);
}

// The first load of a file: a path never loaded before, and nothing kept from earlier loads.
void benchFirstLoad(benchmark::State &state, const Fixture *fixture)
{
    // Lives as long as the benchmark function, so the last copy is removed when that returns.
    FreshPath fresh(fixture->orvexPath);
    timeBuilds(state, [&] {
        // timeBuilds() has the clock running when it calls this, so it is stopped while the file
        // is copied and the cache emptied, and started again just before the load.
        state.PauseTiming();
        // A copy of the string, since next() returns a reference to a member that changes on each
        // call.
        const QString path = fresh.next();
        state.ResumeTiming();
        return QOrvex::createFromFile(path, nullptr);
    });
    setWidgetCounters(state, fixture->size);
}

// Parses from memory: the text was read when the fixture was made, so no file access is in the
// figure.
void benchParse(benchmark::State &state, Parser parser, const ParseFixture *fixture)
{
    for (auto _ : state) {
        const ParseCount count = parseAndWalk(parser, fixture->text, fixture->size);
        // Using one of the totals is enough to keep the walk over the values from being optimised
        // away.
        benchmark::DoNotOptimize(count.valueCharacters);
    }
    // Gives the throughput in bytes per second, without the padding. The iteration count is
    // widened first, so that the product is computed in 64 bits.
    state.SetBytesProcessed(qint64(state.iterations()) * fixture->size);
}

// A host that builds a tree and drops it without ever running the event loop (a check, a
// test, a tool): both steps timed. Whatever the build leaves in Qt's event queue makes
// every widget's destructor search it, which turns deleting quadratic in the tree's size.
void benchBuildDelete(benchmark::State &state, const QString *path, int widgets)
{
    // There is no pause anywhere in this loop, because the deletion is half of what is measured.
    for (auto _ : state) {
        QWidget *top = QOrvex::createFromFile(*path, nullptr);
        if (!top) {
            state.SkipWithError("build gave no widget");
            break;
        }
        // A plain delete and not dispose(), which would also run the event queue and so time a
        // host that this case is not about.
        delete top;
    }
    setWidgetCounters(state, widgets);
}

// The same from inside a queued call, as a host's QTimer::singleShot(0, ...) or
// QMetaObject::invokeMethod(..., Qt::QueuedConnection) runs it: inside the delivery of a
// posted event, Qt keeps the places of the events taken out of its queue until the delivery
// ends. \a deleteInside: the tree is deleted in the same call (both steps timed); otherwise
// only the load is timed, and the event loop's next pass (which polishes whatever the load
// left in the queue) and the deletion come after it.
void benchBuildQueued(benchmark::State &state, const QString *path, int widgets, bool deleteInside)
{
    for (auto _ : state) {
        QWidget *top = nullptr;
        qint64 nanoseconds = 0;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                QElapsedTimer timer;
                timer.start();
                top = QOrvex::createFromFile(*path, nullptr);
                if (deleteInside) {
                    delete top;
                    top = nullptr;
                }
                nanoseconds = timer.nsecsElapsed();
            },
            Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents();
        state.SetIterationTime(double(nanoseconds) / 1e9);
        if (!deleteInside) {
            if (!top) {
                state.SkipWithError("build gave no widget");
                break;
            }
            QCoreApplication::sendPostedEvents();
            delete top;
        }
        // The event loop's next pass: it drops the places the call's delivery kept, which
        // the next iteration's searches would otherwise walk too.
        QCoreApplication::sendPostedEvents();
    }
    setWidgetCounters(state, widgets);
}

// Rows of 100 labels in horizontal containers inside one vertical one: \a labels labels
// and one container per row, never more children in one element than the loader allows.
QByteArray labelRows(int labels)
{
    // One widget for the outer container, one per row, and the labels: 5000 labels give 50 rows
    // and 1 + 50 + 5000 = 5051 widgets. The number must be a multiple of 100; integer division
    // drops the rest, so 250 would make only 200 labels.
    QByteArray body = "<orvex><QLayoutWidget layout=\"VBox\">";
    for (int row = 0; row < labels / 100; ++row)
        body += "<QLayoutWidget layout=\"HBox\">" +
                QByteArray("<QLabel text=\"x\"/>").repeated(100) + "</QLayoutWidget>";
    return body + "</QLayoutWidget></orvex>";
}

// One fresh process per measurement: the peak of a process only ever grows.
void benchMemory(benchmark::State &state, const char *childMode, int size, const Options *options)
{
    // Runs this same program again in its memory-child mode and reads the figures from its output.
    // The child inherits the environment, including the platform that main() may have set there.
    for (auto _ : state) {
        QStringList arguments{QStringLiteral("--orvex-memory-child=") + QLatin1String(childMode),
                              QStringLiteral("--orvex-memory-size=%1").arg(size)};
        if (options->containersOnly)
            arguments << QStringLiteral("--orvex-containers-only");
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        // Waits without a time limit, as a big tree can take long. A child that could not be
        // started gives false here, and set-up or build errors come back as exit codes 2 and 3.
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("memory child failed");
            break;
        }
        std::map<QString, double> values;
        // The child prints one name=value pair per line. Lines that do not split into exactly two
        // parts are skipped, such as the empty one after the last line break.
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pair = line.trimmed().split('=');
            if (pair.size() == 2)
                values[QString::fromLatin1(pair[0])] = pair[1].toDouble();
        }
        // The build time the child measured itself, so that starting a process and making its
        // fixtures are not in the result.
        state.SetIterationTime(values[QStringLiteral("build_seconds")]);
        // Every other value becomes a counter under the name the child printed, so a new figure
        // needs no change here, only in the summary that looks it up.
        for (const auto &value : values)
            if (value.first != QLatin1String("build_seconds"))
                state.counters[value.first.toStdString()] = value.second;
    }
}

// Kept out of line so that a profiler can collect inside it only.
Q_NEVER_INLINE void buildRepeatedly(Way way, const Fixture &fixture, int count)
{
    // dispose() is part of the loop, so a profile collected in this function contains the deletion
    // as well as the build.
    for (int i = 0; i < count; ++i)
        dispose(build(way, fixture));
}

// One first load, out of line so that a profiler can collect inside it only: the fresh path
// is made before it is called.
Q_NEVER_INLINE QWidget *loadFirstTime(const QString &path)
{
    return QOrvex::createFromFile(path, nullptr);
}

// First loads of each tree's file, each from a path no load has seen and with nothing kept,
// as Build/createFromFile+first times them.
Q_NEVER_INLINE void firstLoadsRepeatedly(const Fixture &fixture, int count)
{
    FreshPath fresh(fixture.orvexPath);
    for (int i = 0; i < count; ++i) {
        const QString &path = fresh.next();
        dispose(loadFirstTime(path));
    }
}

// A function of its own, not an overload, because the profiler selects by name: the pattern
// '*buildRepeatedly*' matches neither this one nor buildFormRepeatedly().
Q_NEVER_INLINE void buildRowsRepeatedly(Way way, const RowFixture &fixture, int count)
{
    for (int i = 0; i < count; ++i)
        dispose(buildRows(way, fixture));
}

Q_NEVER_INLINE void buildFormRepeatedly(Way way, const FormFixture &fixture, int count)
{
    for (int i = 0; i < count; ++i)
        dispose(buildForm(way, fixture));
}

// What the cache keeps for one file: the heap still in use after the tree is built and
// deleted again, and what clearCache() gives back, beside what cacheSize() reports.
int runCacheChild(const Options &options)
{
    // Its output is read by benchMemory(). Returns 2 when a fixture could not be made and 3 when
    // the tree has the wrong number of widgets.
    QTemporaryDir dir;
    auto warmup = makeFixture(100, options, dir.path());
    auto fixture = makeFixture(options.memorySize, options, dir.path());
    if (!warmup || !fixture)
        return 2;
    // A first load of a small tree pays for first-use set-up; the cache is then emptied, so that
    // the small file's plan is not in the baseline.
    dispose(build(Way::Orvex, *warmup));
    QOrvex::clearCache();
    // The same tree by hand first: what Qt itself keeps after such a tree (style sheet and
    // font caches) is paid before the loader's figure is taken, and reported beside it.
    const qint64 heapBeforeHand = heapInUse();
    dispose(build(Way::Hand, *fixture));
    // Heap growth that remains although the hand-written tree is gone and the loader took no part.
    const qint64 heapKeptByQt = heapInUse() - heapBeforeHand;

    // Taken after the hand-written round, so what Qt kept from that tree is already in the
    // baseline and is not put down to the loader.
    const qint64 heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    QWidget *top = build(Way::Orvex, *fixture);
    const qint64 buildNs = timer.nsecsElapsed();
    // Checked after the clock was read. A failed build counts as 0 widgets and ends here too.
    if (countWidgets(top) != options.memorySize)
        return 3;
    // The tree has to be gone before the heap is read, or its widgets would be counted as memory
    // kept by the cache.
    dispose(top);
    const qint64 heapAfter = heapInUse();
    // Has to be asked before clearCache(), which drops what it measures.
    const qint64 cacheBytes = QOrvex::cacheSize();
    QOrvex::clearCache();
    const qint64 heapCleared = heapInUse();
    std::printf("build_seconds=%.9f\n", double(buildNs) / 1e9);
    std::printf("heap_kept_by_hand=%lld\n", static_cast<long long>(heapKeptByQt));
    // The names are the keys that summaryOfPlans() and summaryOfGoals() look up, so both sides
    // have to change together. heap_kept is growth over the baseline, while heap_freed_by_clear is
    // only the drop caused by clearCache().
    std::printf("cache_size=%lld\nheap_kept=%lld\nheap_freed_by_clear=%lld\nfile_bytes=%lld\n",
                static_cast<long long>(cacheBytes), static_cast<long long>(heapAfter - heapBefore),
                static_cast<long long>(heapAfter - heapCleared),
                static_cast<long long>(QFileInfo(fixture->orvexPath).size()));
    return 0;
}

// Measures one tree in this process and prints the figures for benchMemory(). Returns 2 for an
// unknown way or a failed fixture and 3 for a tree of the wrong size.
int runMemoryChild(const Options &options)
{
    if (options.memoryChild == QLatin1String("cache"))
        return runCacheChild(options);
    Way way;
    if (!wayFromName(options.memoryChild, way))
        return 2;
    QTemporaryDir dir;
    // A small tree first, so that the style, the fonts and the loaders' own first-use
    // set-up are paid for before the baseline is taken.
    auto warmup = makeFixture(100, options, dir.path());
    auto fixture = makeFixture(options.memorySize, options, dir.path());
    if (!warmup || !fixture)
        return 2;
    QWidget *first = build(way, *warmup);
    // The small tree is shown as well, so that what the first painting sets up is also in the
    // baseline.
    showAndPaint(first);
    dispose(first);

    const qint64 heapBefore = heapInUse();
    resetPeakResident();
    // VmRSS is the resident memory now, VmHWM its highest value. Both peaks below subtract this
    // figure, so they are growth over the warmed-up process and not totals.
    const qint64 rssBefore = procStatusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    QWidget *top = build(way, *fixture);
    const qint64 buildNs = timer.nsecsElapsed();
    // Read before the tree is shown, so that this peak belongs to the build alone.
    const qint64 peakBuild = procStatusBytes("VmHWM") - rssBefore;
    // Taken while the tree is alive and not yet shown: what its widgets hold, plus what the way of
    // building keeps for itself.
    const qint64 heapRetained = heapInUse() - heapBefore;
    showAndPaint(top);
    // The high-water mark does not fall by itself, so this peak includes the one of the build.
    const qint64 peakShown = procStatusBytes("VmHWM") - rssBefore;
    // The count comes after all measurements, because findChildren() allocates a list of every
    // widget and would add to the peak.
    if (countWidgets(top) != options.memorySize)
        return 3;

    std::printf(
        "build_seconds=%.9f\npeak_rss_build=%lld\npeak_rss_shown=%lld\nheap_retained=%lld\n",
        double(buildNs) / 1e9, static_cast<long long>(peakBuild), static_cast<long long>(peakShown),
        static_cast<long long>(heapRetained));
    dispose(top);
    return 0;
}

// --- Menus ----------------------------------------------------------------------------

struct MenuFixture
{
    // The menu as data, from which both the file and the hand-written QMenu are made.
    MenuTree menu;
    QString path;
    QString styleSheet; //!< what the menu file's style attributes make, for the code path
};

// Both ways pop up at the same point, so that placing the menu costs them the same.
constexpr QPoint menuPosition(100, 100);

// execMenu and QMenu::exec pop the menu up and wait; a zero-time call closes it again as
// soon as the popup's event loop runs, before anything is painted.
void popUpAndClose(QMenu *menu)
{
    // Must be called before exec(), which does not return until the menu is closed. The queued
    // call waits for exec()'s event loop, and with the menu as its context object it is dropped if
    // the menu is deleted first.
    QMetaObject::invokeMethod(
        menu, [menu] { menu->close(); }, Qt::QueuedConnection);
}

// Reads the file into a new menu that the caller owns, without popping it up; null when the file
// or the named menu cannot be read.
Zent::QXmlMenuEx *readMenu(const MenuFixture &fixture)
{
    auto *menu = new Zent::QXmlMenuEx;
    if (!menu->parserXMLMenu(fixture.path, fixture.menu.name)) {
        delete menu;
        return nullptr;
    }
    return menu;
}

// Read, popped up and closed: when this returns, the menu is no longer open but still exists, and
// the caller has to delete it.
QMenu *menuFromFile(const MenuFixture &fixture)
{
    Zent::QXmlMenuEx *menu = readMenu(fixture);
    if (!menu)
        return nullptr;
    // Posted before execMenu() blocks; in the other order nothing would close the menu and the run
    // would hang.
    popUpAndClose(menu);
    menu->execMenu(menuPosition);
    return menu;
}

// Gives a plain QMenu the same name, style sheet and items as the one from the file, so that both
// do equal work when they pop up.
QMenu *menuByHand(const MenuFixture &fixture)
{
    auto *menu = new QMenu;
    menu->setObjectName(fixture.menu.name);
    menu->setStyleSheet(fixture.styleSheet);
    buildMenuByHand(menu, fixture.menu.items);
    popUpAndClose(menu);
    menu->exec(menuPosition);
    return menu;
}

// Empties the event queue after the deletion as dispose() does, and likewise accepts null.
void disposeMenu(QMenu *menu)
{
    delete menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Null when an icon or the menu file cannot be written, or when the file cannot be read back.
std::unique_ptr<MenuFixture> makeMenuFixture(int items, const QString &dir)
{
    QStringList icons;
    static const QRgb colours[] = {0xff2a7ab0, 0xffc0392b, 0xff27ae60,
                                   0xfff39c12, 0xff8e44ad, 0xff7f8c8d};
    for (QRgb colour : colours) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        // The alpha byte is masked off for the name: 0xff2a7ab0 gives icon-2a7ab0.png. The suffix
        // also makes QImage write the PNG format.
        const QString path =
            QDir(dir).filePath(QStringLiteral("icon-%1.png").arg(colour & 0xffffff, 6, 16));
        if (!image.save(path))
            return nullptr;
        icons << path;
    }
    auto fixture = std::make_unique<MenuFixture>();
    fixture->menu = generateMenu(items, icons);
    fixture->path = QDir(dir).filePath(QStringLiteral("menu-%1.xml").arg(items));
    if (!writeFile(fixture->path, toMenuXml(fixture->menu)))
        return nullptr;
    // The file is read back once just to learn the style sheet; the smart pointer deletes this
    // menu when the function returns.
    std::unique_ptr<Zent::QXmlMenuEx> reference(readMenu(*fixture));
    if (!reference)
        return nullptr;
    // menuByHand() depends on this, so it has to be set before the fixture is used to build a menu
    // in code.
    fixture->styleSheet = reference->styleSheet();
    return fixture;
}

bool checkMenuFixture(const MenuFixture &fixture)
{
    QTextStream err(stderr);
    const MenuTree &menu = fixture.menu;
    err << "menu: " << menu.itemCount << " items (" << menu.submenus << " nested submenus, "
        << menu.separators << " separators, " << menu.icons << " icons, " << menu.items.size()
        << " at top level, nesting " << menu.maxDepth + 1 << " deep); file "
        << QFileInfo(fixture.path).size() << " bytes\n";
    // Both menus have been popped up and closed when they are described, so they are compared in
    // the state in which the benchmarks leave them.
    QMenu *fromFile = menuFromFile(fixture);
    QMenu *byHand = menuByHand(fixture);
    const QString expected = describeMenu(byHand);
    const QString actual = describeMenu(fromFile);
    // The null test has to stand first, as the last part of the condition reads the style sheet
    // through the pointer.
    const bool same =
        fromFile && expected == actual && fromFile->styleSheet() == byHand->styleSheet();
    if (!same)
        err << "  the menu from the file differs from the one built in code at "
            << firstDifference(expected, actual) << '\n';
    disposeMenu(fromFile);
    disposeMenu(byHand);
    return same;
}

// The function pointer decides what is timed: reading alone, reading and popping up, or building
// in code. Deleting the menu is outside the timing in all three cases.
void benchMenu(benchmark::State &state, QMenu *(*build)(const MenuFixture &),
               const MenuFixture *fixture)
{
    for (auto _ : state) {
        QMenu *menu = build(*fixture);
        state.PauseTiming();
        if (!menu) {
            state.SkipWithError("no menu");
            // SkipWithError() does not end the loop by itself, as in timeBuilds().
            break;
        }
        disposeMenu(menu);
        state.ResumeTiming();
    }
    // per_item is in seconds, like per_widget: a menu of 1000 items that takes 2 ms gives
    // 0.000002.
    state.counters["items"] = fixture->menu.itemCount;
    state.counters["per_item"] =
        benchmark::Counter(fixture->menu.itemCount, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// Gives readMenu() the return type benchMenu() expects; a pointer to a function returning the
// derived class would not convert.
QMenu *menuReadOnly(const MenuFixture &fixture)
{
    return readMenu(fixture);
}

// A file whose menus each open the next one of the same file twice: no cycle, but twice
// the entries per level, until the entry budget of one build stops it.
QString writeFanOut(int levels, const QString &dir)
{
    // Level i becomes an element <li> whose two entries both open level i + 1, and the last level
    // holds a single leaf. Opened in full, 8 levels lead to 256 copies of the last menu and 16
    // levels to 65536.
    const QString path = QDir(dir).filePath(QStringLiteral("fanout-%1.xml").arg(levels));
    QByteArray content = "<menus>";
    for (int i = 0; i < levels; ++i) {
        // The id is the element name of the next level, and the submenu attribute is the path of
        // this very file, which is why the path is fixed before the content is made.
        const QByteArray entry = "<i id=\"l" + QByteArray::number(i + 1) + "\" submenu=\"" +
                                 QFile::encodeName(path) + "\"/>";
        content += "<l" + QByteArray::number(i) + ">" + entry + entry + "</l" +
                   QByteArray::number(i) + ">";
    }
    content += "<l" + QByteArray::number(levels) + "><i id=\"leaf\"/></l" +
               QByteArray::number(levels) + "></menus>";
    // An empty string stands for a failed write; benchFanOut() tests for it and ends with an
    // error.
    return writeFile(path, content) ? path : QString();
}

// The path is taken by value because writeFanOut() returns a temporary, which would be gone when
// the benchmark runs.
void benchFanOut(benchmark::State &state, QString path)
{
    for (auto _ : state) {
        auto *menu = new Zent::QXmlMenuEx;
        // Reading the file is part of the timing here. The empty path is tested first, so nothing
        // is parsed when the file could not be written.
        if (path.isEmpty() || !menu->parserXMLMenu(path, QStringLiteral("l0"))) {
            state.SkipWithError("no fan-out menu");
            delete menu;
            break;
        }
        // The entries are built by a direct call, as this menu is never popped up.
        menu->buildEntries();
        state.PauseTiming();
        disposeMenu(menu);
        state.ResumeTiming();
    }
}

// --- Library load ---------------------------------------------------------------------

void benchLibraryLoad(benchmark::State &state, const QString *tinyFile)
{
    // Starts orvex-libload once per iteration, since a library is loaded only once in a process.
    // Both macros have to be string literals set by the build.
    std::vector<double> firstCalls;
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral(ORVEX_LIBLOAD_PROGRAM),
                    {QStringLiteral(ORVEX_LIBRARY_FILE), *tinyFile});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("orvex-libload failed");
            break;
        }
        std::map<QByteArray, double> values;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pair = line.trimmed().split('=');
            if (pair.size() == 2)
                values[pair[0]] = pair[1].toDouble();
        }
        // Only the time the child measured around loading counts; starting the process and its
        // QApplication does not.
        state.SetIterationTime(values["load_seconds"]);
        // Collected because a counter holds one value per run; the mean is put into it after the
        // loop.
        firstCalls.push_back(values["first_call_seconds"]);
    }
    double sum = 0;
    for (double value : firstCalls)
        sum += value;
    // Without this test a run whose first child failed would divide zero by zero.
    if (!firstCalls.empty())
        state.counters["first_call"] = sum / double(firstCalls.size());
}

// --- Summary --------------------------------------------------------------------------

QString formatMs(double ns)
{
    // Three decimals below 10 ms and one from there on: 2500000 ns is shown as 2.500 and 12340000
    // ns as 12.3.
    return QString::number(ns / 1e6, 'f', ns < 1e7 ? 3 : 1);
}

QString formatUs(double seconds)
{
    // Takes seconds, unlike formatMs(), which takes nanoseconds: 0.000005 is shown as 5.00.
    return QString::number(seconds * 1e6, 'f', 2);
}

QString formatRatio(double value)
{
    // Rounds for display only. summaryOfGoals() compares the unrounded value, so a ratio of 1.104
    // is shown as 1.10x and still misses a goal of 1.10.
    return QString::number(value, 'f', 2);
}

QString cpuModel()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("unknown");
    // Read in one go because files under /proc report a size of 0. Every logical CPU has its own
    // "model name" line, and the first one is used.
    for (const QByteArray &line : cpuinfo.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("unknown");
}

// -1 stands for a missing result as well as a missing counter; the real figures are not expected
// below zero, and formatBytes() shows it as a dash.
double counter(const Result *result, const char *name)
{
    if (!result)
        return -1;
    const auto it = result->counters.find(name);
    return it == result->counters.end() ? -1 : it->second;
}

QString formatBytes(double bytes)
{
    if (bytes < 0)
        return QStringLiteral("-");
    // From 1 MiB on in MiB with two decimals, below that in KiB with one: 1572864 is shown as 1.50
    // MiB and 2048 as 2.0 KiB.
    return bytes >= 1024 * 1024 ? QString::number(bytes / (1024.0 * 1024.0), 'f', 2) + " MiB"
                                : QString::number(bytes / 1024.0, 'f', 1) + " KiB";
}

// Rows, first and later loads, the parsers and the cache's memory: the figures of build
// plans and of the first parse.
void summaryOfPlans(QTextStream &out, const SummaryReporter &reporter, const Options &options)
{
    const std::string rows = "/" + std::to_string(options.rowCount);
    const Result *rowOrvex = reporter.find("Rows/createFromFile" + rows);
    const Result *rowUi = reporter.find("Rows/QUiLoader" + rows);
    const Result *rowHand = reporter.find("Rows/handWritten" + rows);
    const Result *rowDelivered = reporter.find("Rows/handWritten+delivered" + rows);
    auto msOrDash = [](const Result *result) {
        return result ? formatMs(result->realNs) : QStringLiteral("-");
    };
    auto ratioOrDash = [](const Result *a, const Result *b) {
        return a && b ? formatRatio(a->realNs / b->realNs) : QStringLiteral("-");
    };
    if (rowOrvex && rowHand) {
        out << "\n### A 20-widget row built " << options.rowCount
            << " times into one list (median real time)\n\n"
            << "| createFromFile ms | QUiLoader ms | hand-written ms "
               "| hand-written + delivered ms | createFromFile / hand-written "
               "| createFromFile / hand-written + delivered | QUiLoader / createFromFile |\n"
            << "|---:|---:|---:|---:|---:|---:|---:|\n"
            << "| " << formatMs(rowOrvex->realNs) << " | " << msOrDash(rowUi) << " | "
            << formatMs(rowHand->realNs) << " | " << msOrDash(rowDelivered) << " | "
            << ratioOrDash(rowOrvex, rowHand) << " | " << ratioOrDash(rowOrvex, rowDelivered)
            << " | " << ratioOrDash(rowUi, rowOrvex) << " |\n";
    }
    const Result *shownOrvex = reporter.find("RowsShowPaint/createFromFile" + rows);
    const Result *shownUi = reporter.find("RowsShowPaint/QUiLoader" + rows);
    const Result *shownHand = reporter.find("RowsShowPaint/handWritten" + rows);
    if (shownOrvex && shownHand) {
        out << "\n### The same list shown and painted once (median real time)\n\n"
            << "| createFromFile ms | QUiLoader ms | hand-written ms "
               "| createFromFile / hand-written | QUiLoader / createFromFile |\n"
            << "|---:|---:|---:|---:|---:|\n"
            << "| " << formatMs(shownOrvex->realNs) << " | " << msOrDash(shownUi) << " | "
            << formatMs(shownHand->realNs) << " | " << ratioOrDash(shownOrvex, shownHand) << " | "
            << ratioOrDash(shownUi, shownOrvex) << " |\n";
    }

    bool anyFirst = false;
    for (const Options::TreeLabel &tree : options.trees)
        anyFirst = anyFirst || reporter.find("Build/createFromFile+first/" + tree.name);
    if (anyFirst)
        out << "\n### First and later loads of a file (median real time)\n\n"
            << "| widgets | first load ms | later load ms | hand-written ms "
               "| hand-written + delivered ms | first / hand-written | later / hand-written "
               "| later / hand-written + delivered | QUiLoader / first load |\n"
            << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Options::TreeLabel &tree : options.trees) {
        const std::string suffix = "/" + tree.name;
        const Result *first = reporter.find("Build/createFromFile+first" + suffix);
        const Result *later = reporter.find("Build/createFromFile" + suffix);
        const Result *hand = reporter.find("Build/handWritten" + suffix);
        const Result *ui = reporter.find("Build/QUiLoader" + suffix);
        const Result *delivered = reporter.find("Build/handWritten+delivered" + suffix);
        if (!first || !later || !hand)
            continue;
        out << "| " << QString::fromStdString(tree.name) << " | " << formatMs(first->realNs)
            << " | " << formatMs(later->realNs) << " | " << formatMs(hand->realNs) << " | "
            << msOrDash(delivered) << " | " << ratioOrDash(first, hand) << " | "
            << ratioOrDash(later, hand) << " | " << ratioOrDash(later, delivered) << " | "
            << ratioOrDash(ui, first) << " |\n";
    }

    bool headed = false;
    for (const auto &file : options.parseFiles) {
        const Result *hand = reporter.find(file.second);
        for (Parser parser : availableParsers()) {
            const Result *parse =
                reporter.find(std::string("Parse/") + parserName(parser) + "/" + file.first);
            if (!parse)
                continue;
            if (!headed)
                out << "\n### Parsing alone (median real time; every value made a QString)\n\n"
                    << "| file | parser | ms | share of the hand-written build "
                       "| against TinyXML with positions |\n|---|---|---:|---:|---:|\n";
            headed = true;
            const Result *tiny = reporter.find("Parse/TinyXML/" + file.first);
            out << "| " << QString::fromStdString(file.first) << " | " << parserName(parser)
                << " | " << formatMs(parse->realNs) << " | "
                << (hand ? formatRatio(parse->realNs / hand->realNs) : QStringLiteral("-")) << " | "
                << (tiny ? formatRatio(parse->realNs / tiny->realNs) : QStringLiteral("-"))
                << " |\n";
        }
    }

    const Result *cache = reporter.find("CacheMemory/" + std::to_string(options.memorySize));
    if (cache)
        out << "\n### Memory kept by the cache after one load of the " << options.memorySize
            << "-widget tree (fresh process)\n\n"
            << "| cacheSize() | heap kept after the tree is deleted | heap freed by clearCache() "
               "| the same tree by hand keeps | the UI file |\n|---:|---:|---:|---:|---:|\n"
            << "| " << formatBytes(counter(cache, "cache_size")) << " | "
            << formatBytes(counter(cache, "heap_kept")) << " | "
            << formatBytes(counter(cache, "heap_freed_by_clear")) << " | "
            << formatBytes(counter(cache, "heap_kept_by_hand")) << " | "
            << formatBytes(counter(cache, "file_bytes")) << " |\n";
}

// One row per goal: what was measured against it, and whether it is met.
void summaryOfGoals(QTextStream &out, const SummaryReporter &reporter, const Options &options)
{
    QStringList rows;
    auto row = [&rows](const QString &what, const QString &goal, const QString &measured,
                       bool met) {
        rows << QStringLiteral("| %1 | %2 | %3 | %4 |")
                    .arg(what, goal, measured, met ? QStringLiteral("yes") : QStringLiteral("no"));
    };
    auto ratio = [&reporter](const std::string &a, const std::string &b) {
        const Result *x = reporter.find(a);
        const Result *y = reporter.find(b);
        return x && y && y->realNs > 0 ? x->realNs / y->realNs : -1.0;
    };

    const std::string rowSuffix = "/" + std::to_string(options.rowCount);
    const double rowRatio =
        ratio("Rows/createFromFile" + rowSuffix, "Rows/handWritten" + rowSuffix);
    if (rowRatio > 0)
        row(QStringLiteral("a 20-widget row file built %1 times, against the same rows in C++")
                .arg(options.rowCount),
            QString::fromUtf8("≤ 1.10x"), formatRatio(rowRatio) + "x", rowRatio <= 1.10);
    for (const Options::TreeLabel &tree : options.trees) {
        if (tree.size < 1000)
            continue;
        const std::string suffix = "/" + tree.name;
        const double later = ratio("Build/createFromFile" + suffix, "Build/handWritten" + suffix);
        if (later > 0)
            row(QStringLiteral("%1, second and later loads, against hand-written").arg(tree.title),
                QString::fromUtf8("≤ 1.10x"), formatRatio(later) + "x", later <= 1.10);
    }
    for (const Options::TreeLabel &tree : options.trees) {
        if (tree.size < 1000)
            continue;
        const std::string suffix = "/" + tree.name;
        const double first =
            ratio("Build/createFromFile+first" + suffix, "Build/handWritten" + suffix);
        if (first > 0)
            row(QStringLiteral("%1, first load, against hand-written").arg(tree.title),
                QString::fromUtf8("≤ 1.25x"), formatRatio(first) + "x", first <= 1.25);
    }
    for (const Options::TreeLabel &tree : options.trees) {
        if (tree.size < 1000)
            continue;
        const std::string suffix = "/" + tree.name;
        const double ui = ratio("Build/QUiLoader" + suffix, "Build/createFromFile+first" + suffix);
        if (ui > 0)
            row(QStringLiteral("QUiLoader against the first load, %1").arg(tree.title),
                QString::fromUtf8("≥ 2.5x"), formatRatio(ui) + "x", ui >= 2.5);
    }
    for (const Options::TreeLabel &tree : options.trees) {
        if (tree.size < 1000)
            continue;
        const std::string suffix = "/" + tree.name;
        const double shown =
            ratio("BuildShowPaint/createFromFile" + suffix, "BuildShowPaint/handWritten" + suffix);
        if (shown > 0)
            row(QStringLiteral("%1, built, shown and painted, against hand-written")
                    .arg(tree.title),
                QString::fromUtf8("≤ 1.05x"), formatRatio(shown) + "x", shown <= 1.05);
        const double ui =
            ratio("BuildShowPaint/QUiLoader" + suffix, "BuildShowPaint/createFromFile" + suffix);
        if (ui > 0)
            row(QStringLiteral("QUiLoader against the loader, %1, built, shown and painted")
                    .arg(tree.title),
                QString::fromUtf8("≥ 1.5x"), formatRatio(ui) + "x", ui >= 1.5);
    }
    const double form = ratio("Form/createFromFile/settings", "Form/handWritten/settings");
    if (form > 0)
        row(QStringLiteral("the settings form's build, against hand-written"),
            QString::fromUtf8("≤ 1.2x"), formatRatio(form) + "x", form <= 1.2);
    // The main window takes the goals of the other builds (a later load: its plan is kept).
    const double window =
        ratio("Window/createFromFile/mainwindow", "Window/handWritten/mainwindow");
    if (window > 0)
        row(QStringLiteral("the main window of examples/ui/mainwindow.xml, later loads, against "
                           "hand-written"),
            QString::fromUtf8("≤ 1.10x"), formatRatio(window) + "x", window <= 1.10);
    const double windowUi =
        ratio("Window/QUiLoader/mainwindow", "Window/createFromFile/mainwindow");
    if (windowUi > 0)
        row(QStringLiteral("QUiLoader against the main window's later loads"),
            QString::fromUtf8("≥ 2.5x"), formatRatio(windowUi) + "x", windowUi >= 2.5);
    if (const Result *load = reporter.find("LibraryLoad"))
        row(QStringLiteral("loading the library until createFromFile can be called"),
            QStringLiteral("< 0.8 ms"), QString::number(load->realNs / 1e6, 'f', 3) + " ms",
            load->realNs < 0.8e6);
    if (const Result *cache = reporter.find("CacheMemory/" + std::to_string(options.memorySize))) {
        // What clearing the cache gives back is what it held, whatever cacheSize() says.
        const double kept =
            std::max(counter(cache, "cache_size"), counter(cache, "heap_freed_by_clear"));
        const double file = counter(cache, "file_bytes");
        row(QStringLiteral("memory kept by the cache, %1 widgets").arg(options.memorySize),
            QStringLiteral("at most the file (%1)").arg(formatBytes(file)),
            QStringLiteral("cacheSize() %1, heap freed by clearCache() %2")
                .arg(formatBytes(counter(cache, "cache_size")),
                     formatBytes(counter(cache, "heap_freed_by_clear"))),
            kept <= file);
    }
    if (rows.isEmpty())
        return;
    out << "\n### Against the goals (ratios of medians)\n\n"
        << "| case | goal | measured | met |\n|---|---|---|---|\n"
        << rows.join(QLatin1Char('\n')) << '\n';
}

QString summaryTables(const SummaryReporter &reporter, const Options &options)
{
    QString text;
    QTextStream out(&text);
    out << "### Machine\n\n"
        << "- CPU: " << cpuModel() << ", " << QThread::idealThreadCount()
        << " logical CPUs (nproc)\n"
        << "- Qt " << qVersion() << ", platform " << QGuiApplication::platformName() << ", style "
        << QApplication::style()->objectName() << "\n"
        << "- " << QSysInfo::prettyProductName() << ", kernel " << QSysInfo::kernelVersion()
        << "\n";
    auto name = [](const char *phase, Way way, const std::string &tree) {
        return std::string(phase) + "/" + wayName(way) + "/" + tree;
    };

    for (const char *phase : {"Build", "BuildShowPaint"}) {
        // A run filtered to other benchmarks has no rows for this table.
        bool any = false;
        for (const Options::TreeLabel &tree : options.trees)
            any = any || reporter.find(name(phase, Way::Orvex, tree.name));
        if (!any)
            continue;
        out << "\n### "
            << (std::strcmp(phase, "Build") == 0 ? "Build" : "Build + show + first paint")
            << " (median real time)\n\n"
            << QString::fromUtf8(
                   "| widgets | createFromFile ms | µs/widget | QUiLoader ms | µs/widget "
                   "| hand-written ms | µs/widget | createFromFile / hand-written "
                   "| QUiLoader / createFromFile |\n")
            << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const Options::TreeLabel &tree : options.trees) {
            const Result *orvex = reporter.find(name(phase, Way::Orvex, tree.name));
            const Result *ui = reporter.find(name(phase, Way::UiLoader, tree.name));
            const Result *hand = reporter.find(name(phase, Way::Hand, tree.name));
            if (!orvex || !ui || !hand)
                continue;
            out << "| " << QString::fromStdString(tree.name);
            for (const Result *result : {orvex, ui, hand})
                out << " | " << formatMs(result->realNs) << " | "
                    << formatUs(result->realNs / 1e9 / tree.size);
            out << " | " << formatRatio(orvex->realNs / hand->realNs) << " | "
                << formatRatio(ui->realNs / orvex->realNs) << " |\n";
        }
    }

    // A table of the three ways for one form: its build, then its build, show and first paint.
    auto formTable = [&](const QString &title, const char *build, const char *shown,
                         const std::string &form) {
        const Result *results[2][3] = {};
        bool any = false;
        for (int phase = 0; phase < 2; ++phase)
            for (Way way : allWays) {
                const Result *result =
                    reporter.find(std::string(phase ? shown : build) + wayName(way) + form);
                results[phase][int(way)] = result;
                any = any || result;
            }
        if (!any)
            return;
        out << "\n### " << title << " (median real time)\n\n"
            << "| phase | createFromFile ms | QUiLoader ms | hand-written ms "
               "| createFromFile / hand-written | QUiLoader / createFromFile |\n"
            << "|---|---:|---:|---:|---:|---:|\n";
        for (int phase = 0; phase < 2; ++phase) {
            const Result *orvex = results[phase][int(Way::Orvex)];
            const Result *ui = results[phase][int(Way::UiLoader)];
            const Result *hand = results[phase][int(Way::Hand)];
            if (!orvex || !ui || !hand)
                continue;
            out << "| " << (phase ? "build + show + first paint" : "build") << " | "
                << formatMs(orvex->realNs) << " | " << formatMs(ui->realNs) << " | "
                << formatMs(hand->realNs) << " | " << formatRatio(orvex->realNs / hand->realNs)
                << " | " << formatRatio(ui->realNs / orvex->realNs) << " |\n";
        }
    };
    formTable(QStringLiteral("Settings form of %1 widgets").arg(options.formWidgets), "Form/",
              "FormShowPaint/", "/settings");
    formTable(QStringLiteral("Main window of examples/ui/mainwindow.xml"), "Window/",
              "WindowShowPaint/", "/mainwindow");

    const std::string memorySuffix = "/" + std::to_string(options.memorySize);
    if (reporter.find(std::string("Memory/") + wayName(Way::Hand) + memorySuffix))
        out << "\n### Peak memory of one " << options.memorySize
            << "-widget tree (fresh process each, median)\n\n"
            << "| way | peak RSS growth, build MiB | peak RSS growth, shown MiB "
               "| heap kept by the tree MiB | heap / widget bytes |\n|---|---:|---:|---:|---:|\n";
    for (Way way : allWays) {
        const Result *result = reporter.find(std::string("Memory/") + wayName(way) + "/" +
                                             std::to_string(options.memorySize));
        if (!result)
            continue;
        auto mib = [&](const char *counter) {
            const auto it = result->counters.find(counter);
            return it == result->counters.end() ? 0.0 : it->second / (1024.0 * 1024.0);
        };
        out << "| " << wayName(way) << " | " << QString::number(mib("peak_rss_build"), 'f', 1)
            << " | " << QString::number(mib("peak_rss_shown"), 'f', 1) << " | "
            << QString::number(mib("heap_retained"), 'f', 1) << " | "
            << QString::number(mib("heap_retained") * 1024 * 1024 / options.memorySize, 'f', 0)
            << " |\n";
    }

    const std::string menuSuffix = "/" + std::to_string(options.menuItems);
    const Result *fromFile = reporter.find("Menu/parserXMLMenu+execMenu" + menuSuffix);
    const Result *inCode = reporter.find("Menu/code+exec" + menuSuffix);
    const Result *readOnly = reporter.find("Menu/parserXMLMenu" + menuSuffix);
    if (fromFile && inCode) {
        out << "\n### Menu of " << options.menuItems
            << QString::fromUtf8(" items (median real time; entries built, popped up and closed "
                                 "before the first paint)\n\n")
            << QString::fromUtf8("| parserXMLMenu + execMenu ms | the same QMenu in code + exec ms "
                                 "| file / code | parserXMLMenu alone ms |\n")
            << "|---:|---:|---:|---:|\n"
            << "| " << formatMs(fromFile->realNs) << " | " << formatMs(inCode->realNs) << " | "
            << formatRatio(fromFile->realNs / inCode->realNs) << " | "
            << (readOnly ? formatMs(readOnly->realNs) : QStringLiteral("-")) << " |\n";
    }

    summaryOfPlans(out, reporter, options);

    if (const Result *load = reporter.find("LibraryLoad")) {
        const auto first = load->counters.find("first_call");
        out << "\n### Library load\n\n"
            << "| dlopen of libQOrvex1 until createFromFile can be called | first createFromFile "
               "(one container) |\n|---:|---:|\n"
            << "| " << QString::number(load->realNs / 1e3, 'f', 0) << QString::fromUtf8(" µs | ")
            << (first == load->counters.end()
                    ? QStringLiteral("-")
                    : QString::number(first->second * 1e6, 'f', 0) + QString::fromUtf8(" µs"))
            << " |\n";
    }
    summaryOfGoals(out, reporter, options);
    return text;
}

// --- Start-up -------------------------------------------------------------------------

// The offscreen platform warns on every top-level window it shows; that is noise here.
QtMessageHandler previousHandler = nullptr;

// Drops only messages that begin with this text; everything else goes to the handler that was
// installed before, which main() has saved.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Takes our own options out of argv so that Google Benchmark sees only its own.
Options takeOptions(int &argc, char **argv)
{
    Options options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](const char *prefix) { return arg.mid(int(std::strlen(prefix))); };
        if (arg == QLatin1String("--orvex-check")) {
            options.checkOnly = true;
        } else if (arg == QLatin1String("--orvex-containers-only")) {
            options.containersOnly = true;
        } else if (arg.startsWith(QLatin1String("--orvex-summary="))) {
            options.summaryPath = value("--orvex-summary=");
        } else if (arg.startsWith(QLatin1String("--orvex-memory-child="))) {
            options.memoryChild = value("--orvex-memory-child=");
        } else if (arg.startsWith(QLatin1String("--orvex-memory-size="))) {
            options.memorySize = value("--orvex-memory-size=").toInt();
        } else if (arg.startsWith(QLatin1String("--orvex-repeat="))) {
            const QStringList parts = value("--orvex-repeat=").split(QLatin1Char(','));
            options.repeatWay = parts.value(0);
            options.repeatCount = parts.value(1).toInt();
        } else if (arg.startsWith(QLatin1String("--orvex-styled-sizes="))) {
            options.styledSizes.clear();
            for (const QString &size : value("--orvex-styled-sizes=").split(QLatin1Char(',')))
                if (size.toInt() > 0)
                    options.styledSizes.push_back(size.toInt());
        } else if (arg.startsWith(QLatin1String("--orvex-sizes="))) {
            options.sizes.clear();
            for (const QString &size : value("--orvex-sizes=").split(QLatin1Char(',')))
                if (size.toInt() > 0)
                    options.sizes.push_back(size.toInt());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

void printUsageExtras()
{
    std::fprintf(
        stderr,
        "orvex-bench options, besides Google Benchmark's own:\n"
        "  --orvex-check             build every tree three ways, compare, exit\n"
        "  --orvex-sizes=N,N,...     tree sizes in widgets (default 100,1000,10000)\n"
        "  --orvex-styled-sizes=N,...  the same trees with style sheets (default 1000;\n"
        "                            empty: none)\n"
        "  --orvex-summary=FILE      also write the summary tables to FILE\n"
        "  --orvex-repeat=WAY,N      build each tree, then the settings form, N times\n"
        "                            WAY and exit, for a profiler: valgrind\n"
        "                            --tool=callgrind --toggle-collect='*buildRepeatedly*'\n"
        "                            (the form: '*buildFormRepeatedly*' and --orvex-sizes=,\n"
        "                            the rows: '*buildRowsRepeatedly*');\n"
        "                            WAY createFromFile+first: first loads of each tree\n"
        "                            only ('*loadFirstTime*')\n"
        "  --orvex-containers-only   trees of QLayoutWidget containers only\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0)
            printUsageExtras();

    previousHandler = qInstallMessageHandler(quietMessages);
    Options options = takeOptions(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    if (!options.memoryChild.isEmpty())
        return runMemoryChild(options);

    QTemporaryDir dir;
    std::vector<std::unique_ptr<Fixture>> fixtures;
    bool same = dir.isValid();
    for (int size : options.sizes) {
        fixtures.push_back(makeFixture(size, options, dir.path()));
        same = fixtures.back() && checkFixture(*fixtures.back()) && same;
        options.trees.push_back(
            {std::to_string(size), size, QStringLiteral("%1 widgets").arg(size)});
    }
    for (int size : options.styledSizes) {
        fixtures.push_back(makeFixture(size, options, dir.path(), true));
        same = fixtures.back() && checkFixture(*fixtures.back()) && same;
        options.trees.push_back({"styled-" + std::to_string(size), size,
                                 QStringLiteral("%1 widgets with style sheets").arg(size)});
    }
    auto formFixture = makeFormFixture(dir.path());
    same = formFixture && checkFormFixture(*formFixture) && same;
    if (formFixture)
        options.formWidgets = formFixture->form.widgets;
    auto rowFixture = makeRowFixture(options.rowCount, dir.path());
    same = rowFixture && checkRowFixture(*rowFixture) && same;
    same = checkWindow() && same;
    // The files the parsers read, each with the hand-written build it is compared with.
    std::vector<std::unique_ptr<ParseFixture>> parseFixtures;
    for (const auto &fixture : fixtures) {
        if (fixture && !fixture->styled && fixture->size >= 1000) {
            parseFixtures.push_back(std::make_unique<ParseFixture>());
            parseFixtures.back()->name = std::to_string(fixture->size);
            parseFixtures.back()->handWritten =
                "Build/handWritten/" + std::to_string(fixture->size);
            same = makeParseFixture(*parseFixtures.back(), fixture->orvexPath) && same;
        }
        if (fixture && !fixture->styled && fixture->size == options.memorySize)
            options.memoryFileBytes = QFileInfo(fixture->orvexPath).size();
    }
    if (formFixture) {
        parseFixtures.push_back(std::make_unique<ParseFixture>());
        parseFixtures.back()->name = "settings";
        parseFixtures.back()->handWritten = "Form/handWritten/settings";
        same = makeParseFixture(*parseFixtures.back(), formFixture->orvexPath) && same;
    }
    for (const auto &fixture : parseFixtures)
        options.parseFiles.emplace_back(fixture->name, fixture->handWritten);
    auto menuFixture = makeMenuFixture(options.menuItems, dir.path());
    if (!menuFixture || !checkMenuFixture(*menuFixture))
        same = false;
    if (!same) {
        std::fprintf(stderr, "orvex-bench: the ways of building do not give the same results\n");
        return 1;
    }
    std::fprintf(stderr,
                 "orvex-bench: every tree and menu is the same whichever way it is built\n");
    if (options.checkOnly)
        return 0;
    if (options.repeatWay == QLatin1String("createFromFile+first")) {
        for (const auto &fixture : fixtures)
            firstLoadsRepeatedly(*fixture, options.repeatCount);
        return 0;
    }
    if (!options.repeatWay.isEmpty()) {
        Way way;
        if (!wayFromName(options.repeatWay, way))
            return 2;
        for (const auto &fixture : fixtures) {
            dispose(build(way, *fixture)); // first-use set-up stays out of the profile
            buildRepeatedly(way, *fixture, options.repeatCount);
        }
        dispose(buildForm(way, *formFixture));
        buildFormRepeatedly(way, *formFixture, options.repeatCount);
        dispose(buildRows(way, *rowFixture));
        buildRowsRepeatedly(way, *rowFixture, options.repeatCount);
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    for (const auto &fixture : fixtures) {
        for (Way way : allWays) {
            const std::string suffix = std::string(wayName(way)) + "/" + fixture->label;
            benchmark::RegisterBenchmark(("Build/" + suffix).c_str(), benchBuild, way,
                                         fixture.get())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // Build/createFromFile above is a second or later load of its file (the check before
    // loaded it); this is the first.
    for (const auto &fixture : fixtures) {
        benchmark::RegisterBenchmark(("Build/createFromFile+first/" + fixture->label).c_str(),
                                     benchFirstLoad, fixture.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const auto &fixture : fixtures) {
        benchmark::RegisterBenchmark(("Build/handWritten+delivered/" + fixture->label).c_str(),
                                     benchBuildDelivered, fixture.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (Way way : allWays) {
        benchmark::RegisterBenchmark(
            ("Rows/" + std::string(wayName(way)) + "/" + std::to_string(rowFixture->rows)).c_str(),
            benchRows, way, rowFixture.get(), false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark(
        ("Rows/handWritten+delivered/" + std::to_string(rowFixture->rows)).c_str(), benchRows,
        Way::Hand, rowFixture.get(), true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (Way way : allWays) {
        benchmark::RegisterBenchmark(
            ("RowsShowPaint/" + std::string(wayName(way)) + "/" + std::to_string(rowFixture->rows))
                .c_str(),
            benchRowsShowPaint, way, rowFixture.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const auto &fixture : parseFixtures) {
        for (Parser parser : availableParsers()) {
            benchmark::RegisterBenchmark(
                ("Parse/" + std::string(parserName(parser)) + "/" + fixture->name).c_str(),
                benchParse, parser, fixture.get())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (const auto &fixture : fixtures) {
        benchmark::RegisterBenchmark(("Build/orvex+translate/" + fixture->label).c_str(),
                                     benchBuildTranslated, fixture.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const auto &fixture : fixtures) {
        for (Way way : allWays) {
            const std::string suffix = std::string(wayName(way)) + "/" + fixture->label;
            benchmark::RegisterBenchmark(("BuildShowPaint/" + suffix).c_str(), benchBuildShowPaint,
                                         way, fixture.get())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // Sizes and paths live until the benchmarks have run.
    std::vector<std::pair<int, QString>> dropped;
    for (int labels : {5000, 10000, 20000, 40000}) {
        const QString path = dir.filePath(QStringLiteral("rows-%1.xml").arg(labels));
        writeFile(path, labelRows(labels));
        dropped.emplace_back(1 + labels / 100 + labels, path);
    }
    for (const auto &tree : dropped) {
        benchmark::RegisterBenchmark(
            ("BuildDeleteUnshown/createFromFile/" + std::to_string(tree.first)).c_str(),
            benchBuildDelete, &tree.second, tree.first)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    std::vector<std::pair<int, QString>> queued;
    for (int labels : {1000, 10000, 20000}) {
        const QString path = dir.filePath(QStringLiteral("rows-%1.xml").arg(labels));
        if (!QFile::exists(path))
            writeFile(path, labelRows(labels));
        queued.emplace_back(1 + labels / 100 + labels, path);
    }
    for (int deleteInside = 1; deleteInside >= 0; --deleteInside) {
        for (const auto &tree : queued) {
            benchmark::RegisterBenchmark(
                (std::string(deleteInside ? "BuildDeleteUnshownQueued" : "BuildQueued") +
                 "/createFromFile/" + std::to_string(tree.first))
                    .c_str(),
                benchBuildQueued, &tree.second, tree.first, deleteInside == 1)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
    }
    for (int paint = 0; paint < 2; ++paint) {
        for (Way way : allWays) {
            const std::string name =
                std::string(paint ? "WindowShowPaint/" : "Window/") + wayName(way) + "/mainwindow";
            benchmark::RegisterBenchmark(name.c_str(),
                                         [way, paint](benchmark::State &state) {
                                             timeBuilds(
                                                 state, [way] { return buildWindow(way); },
                                                 paint == 1);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (int paint = 0; paint < 2; ++paint) {
        for (Way way : allWays) {
            const std::string name =
                std::string(paint ? "FormShowPaint/" : "Form/") + wayName(way) + "/settings";
            benchmark::RegisterBenchmark(name.c_str(), benchForm, way, formFixture.get(),
                                         paint == 1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (Way way : allWays) {
        const std::string name =
            std::string("Memory/") + wayName(way) + "/" + std::to_string(options.memorySize);
        benchmark::RegisterBenchmark(name.c_str(), benchMemory, wayName(way), options.memorySize,
                                     &options)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark(("CacheMemory/" + std::to_string(options.memorySize)).c_str(),
                                 benchMemory, "cache", options.memorySize, &options)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);

    const std::string menuSuffix = "/" + std::to_string(options.menuItems);
    benchmark::RegisterBenchmark(("Menu/parserXMLMenu+execMenu" + menuSuffix).c_str(), benchMenu,
                                 &menuFromFile, menuFixture.get())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Menu/code+exec" + menuSuffix).c_str(), benchMenu, &menuByHand,
                                 menuFixture.get())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Menu/parserXMLMenu" + menuSuffix).c_str(), benchMenu,
                                 &menuReadOnly, menuFixture.get())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // 8 levels build in full; 16 run into the entry budget, as a hostile file does.
    for (int levels : {8, 16})
        benchmark::RegisterBenchmark(("Menu/fanOut/" + std::to_string(levels)).c_str(), benchFanOut,
                                     writeFanOut(levels, dir.path()))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();

    const QString tinyFile = dir.filePath(QStringLiteral("tiny.xml"));
    writeFile(tinyFile, "<orvex><QLayoutWidget layout=\"VBox\"/></orvex>\n");
    benchmark::RegisterBenchmark("LibraryLoad", benchLibraryLoad, &tinyFile)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(20);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const QString tables = summaryTables(reporter, options);
    std::fputs(tables.toUtf8().constData(), stdout);
    if (!options.summaryPath.isEmpty() && !writeFile(options.summaryPath, tables.toUtf8()))
        std::fprintf(stderr, "orvex-bench: cannot write %s\n", qPrintable(options.summaryPath));
    return 0;
}

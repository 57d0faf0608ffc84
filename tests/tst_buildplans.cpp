// Build plans: a file loaded again is built from what its first load parsed. Every UI file
// the tests and examples use gives the same tree, diagnostics, texts and files read from
// its plan as from its first load; a plan is dropped when its file changes on disk (or a
// file it includes does), when its resource is registered anew, when a registry changes,
// on clearCache(), and it is never made or used by a load that bypasses the cache. The
// cache keeps at most its limit, least recently used dropped first.
//
// Whether a load used a plan is seen in the "qorvex.loader" category's debug lines
// ("built from its plan" or "read and parsed").

#include "orvextest.h"

#include <QOrvex1/metafuncwrapper.h>
#include <QOrvex1/qorvex.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>

// Which options a load gives: none but filesRead, diagnostics and texts, or strict.
enum class Variant { Quiet, Reporting, Strict };
Q_DECLARE_METATYPE(Variant)

namespace {

// The loader's debug lines, counted while a test runs.
struct PlanLog
{
    static int hits;
    static int parses;
    static QtMessageHandler previous;

    static void handler(QtMsgType type, const QMessageLogContext &where, const QString &message)
    {
        if (type == QtDebugMsg && where.category && qstrcmp(where.category, "qorvex.loader") == 0) {
            if (message.endsWith(QLatin1String("built from its plan")))
                ++hits;
            else if (message.endsWith(QLatin1String("read and parsed")))
                ++parses;
            return;
        }
        if (previous)
            previous(type, where, message);
    }
    static void reset() { hits = parses = 0; }
};
int PlanLog::hits = 0;
int PlanLog::parses = 0;
QtMessageHandler PlanLog::previous = nullptr;

QString valueText(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    // Addresses and icon cache keys name this build's objects, not what was built.
    static const QRegularExpression address(QStringLiteral("0x[0-9a-fA-F]+"));
    return text.replace(address, QStringLiteral("0x"));
}

void dumpModel(const QAbstractItemModel *model, const QModelIndex &parent, const QString &indent,
               QStringList &out)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            cells << valueText(index.data(Qt::DisplayRole)) + QLatin1Char('|') +
                         valueText(index.data(Qt::ToolTipRole)) + QLatin1Char('|') +
                         QString::number(int(index.flags()));
        }
        out << indent + QStringLiteral("row ") + cells.join(QLatin1String(", "));
        dumpModel(model, model->index(row, 0, parent), indent + QLatin1String("  "), out);
    }
}

QString itemText(QLayoutItem *item)
{
    if (QWidget *widget = item->widget())
        return QStringLiteral("widget ") + QLatin1String(widget->metaObject()->className()) +
               QLatin1Char(' ') + widget->objectName();
    if (QLayout *layout = item->layout())
        return QStringLiteral("layout ") + QLatin1String(layout->metaObject()->className());
    return QStringLiteral("spacer ") + valueText(item->sizeHint()) +
           valueText(int(item->expandingDirections()));
}

void dumpLayout(QLayout *layout, const QString &indent, QStringList &out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString place;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            place = QStringLiteral("%1,%2 %3x%4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int row;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            place = QStringLiteral("%1/%2").arg(row).arg(int(role));
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            place = QStringLiteral("stretch %1").arg(box->stretch(i));
        }
        out << indent + QStringLiteral("item ") + place + QLatin1Char(' ') + itemText(item) +
                   QStringLiteral(" align ") + QString::number(int(item->alignment()));
    }
}

// Properties are dumped until the dump is this long; past it (the tens of thousands of
// widgets of a fan-out file) only class, name and place are compared.
constexpr int DetailedLines = 60000;

// Class, name, every readable property, layout items, item models and children in order.
void dumpObject(const QObject *object, const QString &indent, QStringList &out)
{
    const QMetaObject *meta = object->metaObject();
    out << indent + QLatin1String(meta->className()) + QLatin1Char(' ') + object->objectName();
    for (int i = 0; out.size() < DetailedLines && i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable())
            out << indent + QStringLiteral("  .") + QLatin1String(property.name()) +
                       QLatin1Char('=') + valueText(property.read(object));
    }
    if (auto *layout = qobject_cast<QLayout *>(const_cast<QObject *>(object)))
        dumpLayout(layout, indent + QLatin1String("  "), out);
    if (auto *view = qobject_cast<const QAbstractItemView *>(object); view && view->model())
        dumpModel(view->model(), QModelIndex(), indent + QLatin1String("  "), out);
    if (auto *combo = qobject_cast<const QComboBox *>(object); combo && combo->model())
        dumpModel(combo->model(), QModelIndex(), indent + QLatin1String("  "), out);
    for (const QObject *child : object->children())
        dumpObject(child, indent + QLatin1String("  "), out);
}

// One load and everything it tells.
struct Load
{
    QStringList tree;
    QStringList diagnostics;
    QStringList filesRead;
    QStringList texts;
    bool built = false;
};

Load load(const QString &path, const QString &includeRoot, Variant variant, bool useCache = true)
{
    QList<QOrvexDiagnostic> diagnostics;
    QList<QOrvexTranslatableText> texts;
    QStringList filesRead;
    QOrvexLoadOptions options;
    options.setIncludeRoot(includeRoot);
    options.setFilesRead(&filesRead);
    options.setUseCache(useCache);
    if (variant != Variant::Quiet)
        options.setDiagnostics(&diagnostics);
    if (variant == Variant::Reporting)
        options.setTexts(&texts);
    options.setStrict(variant == Variant::Strict);

    Load result;
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
    result.built = bool(top);
    if (top)
        dumpObject(top.data(), QString(), result.tree);
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        result.diagnostics << diagnostic.toString();
    for (const QOrvexTranslatableText &text : texts)
        result.texts << QStringLiteral("%1 %2 %3 %4:%5")
                            .arg(text.context(), text.source(), text.disambiguation(), text.file())
                            .arg(text.line());
    result.filesRead = filesRead;
    return result;
}

void compareLoads(const Load &replayed, const Load &first)
{
    QCOMPARE(replayed.built, first.built);
    QCOMPARE(replayed.diagnostics, first.diagnostics);
    QCOMPARE(replayed.filesRead, first.filesRead);
    QCOMPARE(replayed.texts, first.texts);
    // Line by line, so that a difference shows where it is.
    QCOMPARE(replayed.tree.size(), first.tree.size());
    for (int i = 0; i < first.tree.size(); ++i)
        QCOMPARE(replayed.tree.at(i), first.tree.at(i));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A modification time long enough ago that the stamp alone is trusted.
void ageFile(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QByteArray label(const QByteArray &name, const QByteArray &extra = QByteArray())
{
    return "<orvex><QLabel objectName=\"" + name + "\"" + extra + "/></orvex>";
}

QString builtName(const QString &path, const QOrvexLoadOptions &options = QOrvexLoadOptions())
{
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
    if (!top)
        return QStringLiteral("(null)");
    QStringList names{top->objectName()};
    for (const QWidget *child : top->findChildren<QWidget *>())
        names << child->objectName();
    return names.join(QLatin1Char(' '));
}

} // namespace

class tst_BuildPlans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sameAsFirstLoad_data();
    void sameAsFirstLoad();
    void sameOnDiskAsFirstLoad_data();
    void sameOnDiskAsFirstLoad();
    void hostileFilesFromPlans_data();
    void hostileFilesFromPlans();
    void fileChangedOnDisk_data();
    void fileChangedOnDisk();
    void resourceRegisteredAnew_data();
    void resourceRegisteredAnew();
    void registryChangeDropsPlans();
    void clearAndBypass();
    void leastRecentlyUsedFirst_data();
    void leastRecentlyUsedFirst();
    void planLargerThanTheLimit();
    void limitsOfTheLoad_data();
    void limitsOfTheLoad();

private:
    QTemporaryDir m_dir;
};

void tst_BuildPlans::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("qorvex.loader.debug=true"));
    PlanLog::previous = qInstallMessageHandler(&PlanLog::handler);
}

void tst_BuildPlans::init()
{
    QOrvex::setCacheLimit(QOrvex::DefaultCacheLimit);
    QOrvex::clearCache();
    PlanLog::reset();
}

void tst_BuildPlans::cleanup()
{
    QOrvex::setCacheLimit(QOrvex::DefaultCacheLimit);
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

namespace {

// The files that build thousands of widgets (a fan-out file, its whole element budget) or
// nest hundreds of levels deep: each load of one takes a minute under the sanitizers.
bool isHeavy(const QString &path)
{
    return path.contains(QLatin1String("/fanout/")) || path.contains(QLatin1String("deep_700"));
}

/*!
 * One row per UI file and kind of load: the files of the resources (the tests' copies, which
 * nested files are read from unless an include root is given, and the library's own), or
 * the files on disk below the tests' data and the examples, with their nested files from
 * disk too.
 */
void addSources(bool fromResources)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("includeRoot");
    QTest::addColumn<Variant>("variant");

    struct Source
    {
        QString path;
        QString includeRoot;
        QString tag;
    };
    QVector<Source> sources;
    if (fromResources) {
        QDirIterator files(QStringLiteral(":/"), {QStringLiteral("*.xml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!isHeavy(path))
                sources.append({path, QString(), QStringLiteral("qrc") + path});
        }
    } else {
        const QString data = QDir::cleanPath(OrvexTest::dataPath(QString()));
        const QString examples = QDir::cleanPath(OrvexTest::examplesPath(QString()));
        for (const QString &root : {data, examples}) {
            QDirIterator files(root, {QStringLiteral("*.xml")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (!isHeavy(path))
                    sources.append({path, root, QDir(root).dirName() + path.mid(root.size())});
            }
        }
    }
    QVERIFY(sources.size() >= 10);

    const struct
    {
        const char *name;
        Variant variant;
    } variants[] = {
        {"quiet", Variant::Quiet}, {"reporting", Variant::Reporting}, {"strict", Variant::Strict}};
    for (const Source &source : sources) {
        for (const auto &variant : variants)
            QTest::addRow("%s %s", qPrintable(source.tag), variant.name)
                << source.path << source.includeRoot << variant.variant;
    }
}

/*!
 * Loads \a path without the cache, then with it (keeping plans, and maybe using them
 * already, for a file it includes twice), then again from the plans: all three alike. A
 * load that reports finds a quiet load's plan (made without positions) kept first.
 */
void checkReplay(const QString &path, const QString &includeRoot, Variant variant)
{
    const Load reference = load(path, includeRoot, variant, false);
    QCOMPARE(QOrvex::cacheSize(), 0);
    if (variant == Variant::Reporting)
        load(path, includeRoot, Variant::Quiet);
    compareLoads(load(path, includeRoot, variant), reference);
    const bool kept = QOrvex::cacheSize() > 0;
    PlanLog::reset();
    const Load replayed = load(path, includeRoot, variant);
    if (kept)
        QVERIFY(PlanLog::hits > 0);
    compareLoads(replayed, reference);
}

} // namespace

void tst_BuildPlans::sameAsFirstLoad_data()
{
    addSources(true);
}

void tst_BuildPlans::sameAsFirstLoad()
{
    QFETCH(QString, path);
    QFETCH(QString, includeRoot);
    QFETCH(Variant, variant);
    checkReplay(path, includeRoot, variant);
}

void tst_BuildPlans::sameOnDiskAsFirstLoad_data()
{
    addSources(false);
}

void tst_BuildPlans::sameOnDiskAsFirstLoad()
{
    sameAsFirstLoad();
}

void tst_BuildPlans::hostileFilesFromPlans_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("includeRoot");
    QTest::addColumn<Variant>("variant");
    // 24 files, each including the next twice, cut off at the strict budget (5,000
    // elements; the 50,000 of the others are the same code, ten times longer).
    QTest::newRow("fan-out") << ":/loader/fanout/f00.xml" << QString() << Variant::Strict;
    // Two files of 700 levels, the second refused inside the first.
    QTest::newRow("deep inside deep")
        << ":/loader/deep_700_a.xml" << QString() << Variant::Reporting;
}

void tst_BuildPlans::hostileFilesFromPlans()
{
    sameAsFirstLoad();
}

void tst_BuildPlans::fileChangedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rewritten, other size") << "size";
    QTest::newRow("rewritten, same size and time") << "in place";
    QTest::newRow("replaced by another file") << "replaced";
    QTest::newRow("just written, rewritten within the same tick") << "racy";
    QTest::newRow("nested file rewritten, same size and time") << "nested";
}

void tst_BuildPlans::fileChangedOnDisk()
{
    QFETCH(QString, change);
    const QString folder = m_dir.filePath(change);
    QVERIFY(QDir().mkpath(folder));
    const QString outer = folder + QStringLiteral("/outer.xml");
    const QString inner = folder + QStringLiteral("/inner.xml");
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    writeFile(outer, change == QLatin1String("nested")
                         ? "<orvex><QWidget objectName=\"outer\" xmlPath=\"inner.xml\"/></orvex>"
                         : label("before"));
    writeFile(inner, label("before"));
    if (change != QLatin1String("racy")) {
        ageFile(outer, past);
        ageFile(inner, past);
    }
    QOrvexLoadOptions options;
    options.setIncludeRoot(folder);
    const QString before = builtName(outer, options);
    QCOMPARE(builtName(outer, options), before);
    QVERIFY(PlanLog::hits > 0);

    if (change == QLatin1String("size")) {
        writeFile(outer, label("after, longer"));
        ageFile(outer, past);
    } else if (change == QLatin1String("in place")) {
        // Only the status change time tells this from the first text: wait until it has
        // moved on (it advances in ticks of a few milliseconds).
#ifdef Q_OS_WIN
        // Qt tells no change time here (it gives the write time, set back below); the
        // file system's own moves in ticks of 100 ns.
        QTest::qSleep(20);
        writeFile(outer, label("after_"));
        ageFile(outer, past);
#else
        const QDateTime changed = QFileInfo(outer).metadataChangeTime();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                writeFile(outer, label("after_"));
                ageFile(outer, past);
                return QFileInfo(outer).metadataChangeTime() != changed;
            }(),
            2000);
#endif
    } else if (change == QLatin1String("replaced")) {
        const QString other = folder + QStringLiteral("/other.xml");
        writeFile(other, label("after_"));
        ageFile(other, past);
        QVERIFY(QFile::remove(outer));
        QVERIFY(QFile::rename(other, outer));
    } else if (change == QLatin1String("racy")) {
        writeFile(outer, label("after_"));
    } else {
        writeFile(inner, label("after_"));
        ageFile(inner, past);
    }
    const QString after = builtName(outer, options);
    QVERIFY2(after != before, qPrintable(after));
    QVERIFY(after.contains(QLatin1String("after")));
    // The new text is kept in turn.
    PlanLog::reset();
    QCOMPARE(builtName(outer, options), after);
    QVERIFY(PlanLog::hits > 0);
}

void tst_BuildPlans::resourceRegisteredAnew_data()
{
    QTest::addColumn<bool>("sameAddress");
    QTest::newRow("mapped from another file") << false;
    QTest::newRow("the same memory, rewritten") << true;
}

void tst_BuildPlans::resourceRegisteredAnew()
{
    QFETCH(bool, sameAddress);
    // Two compiled resource files with a file of the same name and size at the same path.
    const QString first = OrvexTest::besideProgram(ORVEX_PLANS_RCC_ONE);
    const QString second = OrvexTest::besideProgram(ORVEX_PLANS_RCC_TWO);
    const QString path = QStringLiteral(":/plans/swap.xml");

    if (!sameAddress) {
        QVERIFY(QResource::registerResource(first));
        QCOMPARE(builtName(path), QStringLiteral("one"));
        QCOMPARE(builtName(path), QStringLiteral("one"));
        QCOMPARE(PlanLog::hits, 1);
        QVERIFY(QResource::unregisterResource(first));
        QVERIFY(QResource::registerResource(second));
        QCOMPARE(builtName(path), QStringLiteral("two"));
        QVERIFY(QResource::unregisterResource(second));
        QCOMPARE(builtName(path), QStringLiteral("(null)"));
        return;
    }

    QFile one(first), two(second);
    QVERIFY(one.open(QIODevice::ReadOnly));
    QVERIFY(two.open(QIODevice::ReadOnly));
    QByteArray memory = one.readAll();
    const QByteArray later = two.readAll();
    QCOMPARE(later.size(), memory.size());
    const auto *data = reinterpret_cast<const uchar *>(memory.constData());
    QVERIFY(QResource::registerResource(data));
    QCOMPARE(builtName(path), QStringLiteral("one"));
    QCOMPARE(builtName(path), QStringLiteral("one"));
    QCOMPARE(PlanLog::hits, 1);
    QVERIFY(QResource::unregisterResource(data));
    std::copy(later.cbegin(), later.cend(), memory.begin());
    QCOMPARE(reinterpret_cast<const uchar *>(memory.constData()), data);
    QVERIFY(QResource::registerResource(data));
    QCOMPARE(builtName(path), QStringLiteral("two"));
    QVERIFY(QResource::unregisterResource(data));
}

namespace {
QWidget *createProbe(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("probe"));
    return label;
}
} // namespace

void tst_BuildPlans::registryChangeDropsPlans()
{
    const QString path = m_dir.filePath(QStringLiteral("registry.xml"));
    writeFile(path, "<orvex><PlanProbe objectName=\"top\"/></orvex>");
    QCOMPARE(builtName(path), QStringLiteral("(null)"));
    QVERIFY(QOrvex::cacheSize() > 0);
    {
        const MetaFuncRegistration<OrvexWidgetCreator, QString> probe(
            new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("PlanProbe"),
                                                                        &createProbe));
        QCOMPARE(QOrvex::cacheSize(), 0);
        PlanLog::reset();
        QCOMPARE(builtName(path), QStringLiteral("top"));
        QCOMPARE(PlanLog::hits, 0);
        QCOMPARE(PlanLog::parses, 1);
        QVERIFY(QOrvex::cacheSize() > 0);
    }
    // Unregistering is a change too.
    QCOMPARE(QOrvex::cacheSize(), 0);
    QCOMPARE(builtName(path), QStringLiteral("(null)"));
}

void tst_BuildPlans::clearAndBypass()
{
    const QString path = m_dir.filePath(QStringLiteral("bypass.xml"));
    writeFile(path, label("bypass"));
    QOrvexLoadOptions bypass;
    bypass.setUseCache(false);

    // A load that bypasses the cache keeps nothing...
    QCOMPARE(builtName(path, bypass), QStringLiteral("bypass"));
    QCOMPARE(QOrvex::cacheSize(), 0);
    // ...and uses nothing kept.
    QCOMPARE(builtName(path), QStringLiteral("bypass"));
    const qint64 kept = QOrvex::cacheSize();
    QVERIFY(kept > 0);
    PlanLog::reset();
    QCOMPARE(builtName(path, bypass), QStringLiteral("bypass"));
    QCOMPARE(PlanLog::hits, 0);
    QCOMPARE(QOrvex::cacheSize(), kept);

    QOrvex::clearCache();
    QCOMPARE(QOrvex::cacheSize(), 0);
    PlanLog::reset();
    QCOMPARE(builtName(path), QStringLiteral("bypass"));
    QCOMPARE(PlanLog::parses, 1);

    // A limit of zero switches the cache off and drops what it held.
    QOrvex::setCacheLimit(0);
    QCOMPARE(QOrvex::cacheLimit(), 0);
    QCOMPARE(QOrvex::cacheSize(), 0);
    PlanLog::reset();
    QCOMPARE(builtName(path), QStringLiteral("bypass"));
    QCOMPARE(builtName(path), QStringLiteral("bypass"));
    QCOMPARE(PlanLog::hits, 0);
    QCOMPARE(QOrvex::cacheSize(), 0);
    QOrvex::setCacheLimit(-5);
    QCOMPARE(QOrvex::cacheLimit(), 0);
}

void tst_BuildPlans::leastRecentlyUsedFirst_data()
{
    // How many plans of one size the limit holds: "n" plans and "delta" bytes more.
    QTest::addColumn<int>("plans");
    QTest::addColumn<int>("delta");
    QTest::newRow("a byte short of one") << 1 << -1;
    QTest::newRow("exactly one") << 1 << 0;
    QTest::newRow("a byte short of two") << 2 << -1;
    QTest::newRow("exactly two") << 2 << 0;
}

void tst_BuildPlans::leastRecentlyUsedFirst()
{
    QFETCH(int, plans);
    QFETCH(int, delta);
    // Three files whose plans take the same room (names of one length, the same text).
    QStringList paths;
    for (const char *name : {"lru_a.xml", "lru_b.xml", "lru_c.xml"}) {
        paths << m_dir.filePath(QLatin1String(name));
        writeFile(paths.last(), label("lru"));
    }
    QCOMPARE(builtName(paths.at(0)), QStringLiteral("lru"));
    const qint64 one = QOrvex::cacheSize();
    QVERIFY(one > 0);
    QOrvex::clearCache();

    const qint64 limit = plans * one + delta;
    QOrvex::setCacheLimit(limit);
    const int held = int(limit / one);
    auto kept = [&](int file) {
        PlanLog::reset();
        builtName(paths.at(file));
        return PlanLog::hits == 1;
    };
    // a, b, then a again (the most recent now), then c: b was used least recently.
    builtName(paths.at(0));
    builtName(paths.at(1));
    QCOMPARE(kept(0), held >= 2);
    builtName(paths.at(2));
    QCOMPARE(QOrvex::cacheSize(), held * one);
    QVERIFY(QOrvex::cacheSize() <= limit);
    QCOMPARE(kept(1), false); // read again and kept: a, the least recent of a and c, goes
    QCOMPARE(kept(1), held >= 1);
    if (held == 2) {
        QCOMPARE(kept(2), true);
        QCOMPARE(kept(0), false);
    }
}

void tst_BuildPlans::planLargerThanTheLimit()
{
    const QString small = m_dir.filePath(QStringLiteral("small.xml"));
    const QString large = m_dir.filePath(QStringLiteral("large.xml"));
    writeFile(small, label("small"));
    writeFile(large, label("large", " text=\"" + QByteArray(4096, 'x') + "\""));
    QCOMPARE(builtName(small), QStringLiteral("small"));
    const qint64 one = QOrvex::cacheSize();
    QCOMPARE(builtName(large), QStringLiteral("large"));
    const qint64 both = QOrvex::cacheSize();
    QVERIFY(both - one > 2 * one);

    // Room for the small plan twice over, not for the large one.
    QOrvex::clearCache();
    QOrvex::setCacheLimit(2 * one);
    QCOMPARE(builtName(small), QStringLiteral("small"));
    PlanLog::reset();
    QCOMPARE(builtName(large), QStringLiteral("large"));
    QCOMPARE(PlanLog::parses, 1);
    QCOMPARE(QOrvex::cacheSize(), one);
    QCOMPARE(builtName(small), QStringLiteral("small"));
    QCOMPARE(builtName(large), QStringLiteral("large"));
    QCOMPARE(PlanLog::hits, 1);
    QCOMPARE(PlanLog::parses, 2);
    QCOMPARE(QOrvex::cacheSize(), one);
}

void tst_BuildPlans::limitsOfTheLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    // A plan made by a load with more room must not let a tighter load build the file.
    QTest::newRow("nested deeper than the file was first") << ":/loader/deep_700_a.xml"
                                                           << ":/loader/deep_700_b.xml"
                                                           << "";
    QTest::newRow("strict depth") << "deep.xml"
                                  << ""
                                  << "strict";
    QTest::newRow("strict file size") << "long.xml"
                                      << ""
                                      << "strict";
}

void tst_BuildPlans::limitsOfTheLoad()
{
    QFETCH(QString, path);
    QFETCH(QString, first);
    QFETCH(QString, then);
    if (path == QLatin1String("deep.xml")) {
        path = m_dir.filePath(path);
        const int depth = QOrvex::StrictMaxElementDepth + 1;
        writeFile(path, "<orvex>" + QByteArray("<QWidget>").repeated(depth - 1) +
                            QByteArray("</QWidget>").repeated(depth - 1) + "</orvex>");
    } else if (path == QLatin1String("long.xml")) {
        path = m_dir.filePath(path);
        const QByteArray text = "<orvex><QLabel text=\"" +
                                QByteArray(int(QOrvex::StrictMaxFileSize), 'x') + "\"/></orvex>";
        writeFile(path, text);
    }
    // Old enough that the stamp alone is trusted: no read of the contents refuses it.
    if (!path.startsWith(QLatin1Char(':')))
        ageFile(path, QDateTime::currentDateTime().addDays(-1));
    const Variant variant = then == QLatin1String("strict") ? Variant::Strict : Variant::Reporting;
    const Load fresh = load(path, QString(), variant);
    QVERIFY(!fresh.diagnostics.isEmpty());

    QOrvex::clearCache();
    load(first.isEmpty() ? path : first, QString(), Variant::Reporting);
    QVERIFY(QOrvex::cacheSize() > 0);
    compareLoads(load(path, QString(), variant), fresh);
}

QTEST_MAIN(tst_BuildPlans)
#include "tst_buildplans.moc"

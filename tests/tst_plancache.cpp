// The cache of build plans on its own, with a file system and a clock the test sets
// (SourceStampSystem): what a real file system does only now and then decides here on every
// run. A file rewritten within one tick of the clock keeps its times, so only the size or,
// for a file modified just before it was read (racy), a compare of the contents tells the
// change; a file modified longer ago is trusted by its stamp. tst_buildplans loads through
// the library; this program builds the cache from its sources, so that its stamps are the
// test's.

#include "loader/buildplancache.h"
#include "reading/boundedread.h"
#include "reading/sourcestamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
constexpr int DepthLeft = 1000;
constexpr qint64 Second = 1000 * 1000 * 1000;
// A time of day long after the epoch, for the clock and the files' times.
constexpr qint64 Noon = 1800000000 * Second;

// Real files (their size, device and inode), with the times the test gives them.
struct TestSystem
{
    static qint64 now;
    static qint64 modified; // every file's modification and status change time

    static OrvexPlatform::FileStatus fileStatus(const QString &path)
    {
        OrvexPlatform::FileStatus status = OrvexPlatform::fileStatus(path);
        if (status.valid)
            status.modifiedNs = status.changedNs = modified;
        return status;
    }
    static qint64 clock() { return now; }
};
qint64 TestSystem::now = Noon;
qint64 TestSystem::modified = Noon;

quint64 registryGeneration = 1;

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QByteArray label(const QByteArray &name)
{
    return "<orvex><QLabel objectName=\"" + name + "\"/></orvex>";
}

// What a load of \a path builds from, as the loader gets it: the plan kept, or one made from
// the file and kept in turn. \a kept tells which.
QByteArray loadName(const QString &path, bool *kept)
{
    OrvexPlanCache::Found found = OrvexPlanCache::find(path, false, DepthLeft, MaxFileSize);
    *kept = bool(found.plan);
    if (!found.plan) {
        const FileRead read = readBoundedFile(path, MaxFileSize);
        if (!read.ok())
            return "(unread)";
        found.plan = OrvexPlanCache::make(path, found.stamp, read.content, false, DepthLeft);
    }
    if (!found.plan->document)
        return "(no document)";
    return found.plan->document->root().firstChild().attribute("objectName");
}

} // namespace

// The registries' generation, which the cache checks (metafuncwrapper.cpp in the library).
quint64 orvexRegistryGeneration()
{
    return registryGeneration;
}

class tst_PlanCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rewrittenWithinOneTick_data();
    void rewrittenWithinOneTick();

private:
    QTemporaryDir m_dir;
};

void tst_PlanCache::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SourceStampSystem system;
    system.fileStatus = &TestSystem::fileStatus;
    system.now = &TestSystem::clock;
    SourceStampSystem::set(system);
}

void tst_PlanCache::init()
{
    OrvexPlanCache::setLimit(32 * 1024 * 1024);
    OrvexPlanCache::clear();
    TestSystem::now = TestSystem::modified = Noon;
}

void tst_PlanCache::cleanupTestCase()
{
    SourceStampSystem::set(SourceStampSystem());
}

void tst_PlanCache::rewrittenWithinOneTick_data()
{
    QTest::addColumn<qint64>("age"); // how long before the first read the file was modified
    QTest::addColumn<QByteArray>("rewritten"); // the name the file gives then
    QTest::addColumn<bool>("kept");            // whether the second load builds from the first plan

    const qint64 window = SourceStamp::RacyWindowNs;
    const qint64 day = 24 * 3600 * Second;
    // "before" and "after_" have one length: the same size, the same times.
    QTest::newRow("just modified, other bytes: compared, rebuilt")
        << qint64(0) << QByteArray("after_") << false;
    QTest::newRow("just modified, the same bytes: compared, kept")
        << qint64(0) << QByteArray("before") << true;
    QTest::newRow("modified at the racy window's end: compared, rebuilt")
        << window << QByteArray("after_") << false;
    QTest::newRow("modified a nanosecond before the window: trusted, kept")
        << window + 1 << QByteArray("after_") << true;
    // The size alone tells, racy or not.
    QTest::newRow("a day ago, other size") << day << QByteArray("after, longer") << false;
    QTest::newRow("just modified, other size") << qint64(0) << QByteArray("after, longer") << false;
    QTest::newRow("a day ago, the same size") << day << QByteArray("after_") << true;
}

void tst_PlanCache::rewrittenWithinOneTick()
{
    QFETCH(qint64, age);
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, kept);

    static int files = 0;
    const QString path = m_dir.filePath(QStringLiteral("file%1.xml").arg(++files));
    writeFile(path, label("before"));
    TestSystem::now = Noon + age;
    bool fromPlan = true;
    QCOMPARE(loadName(path, &fromPlan), QByteArray("before"));
    QVERIFY(!fromPlan);
    const qint64 size = OrvexPlanCache::size();
    QVERIFY(size > 0);
    QCOMPARE(loadName(path, &fromPlan), QByteArray("before"));
    QVERIFY(fromPlan);

    // Within the same tick: the times stay, the clock has not moved either.
    writeFile(path, label(rewritten));
    const OrvexPlanCache::Found found = OrvexPlanCache::find(path, false, DepthLeft, MaxFileSize);
    QCOMPARE(bool(found.plan), kept);
    // A change, found by the stamp or by the compare, drops the plan there and then.
    QCOMPARE(OrvexPlanCache::size(), kept ? size : 0);

    const QByteArray expected = kept ? QByteArray("before") : rewritten;
    QCOMPARE(loadName(path, &fromPlan), expected);
    QCOMPARE(fromPlan, kept);
    // What was read anew is kept in turn.
    QCOMPARE(loadName(path, &fromPlan), expected);
    QVERIFY(fromPlan);
}

QTEST_GUILESS_MAIN(tst_PlanCache)
#include "tst_plancache.moc"

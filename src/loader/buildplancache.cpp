#include "buildplancache.h"

#include "qorvex.h"
#include "reading/boundedread.h"
#include "reading/heapcost.h"
#include "registrygeneration.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

#include <list>

namespace {

using Key = QPair<QString, bool>; // the path as named, whether with positions

struct Entry
{
    QSharedPointer<const OrvexBuildPlan> plan;
    SourceStamp stamp;
    quint64 digest = 0; // of the bytes read, for a racy stamp
    qint64 cost = 0;
    std::list<Key>::iterator use; // place in the order of use
};

class Cache
{
public:
    QMutex mutex;
    qint64 limit = QOrvex::DefaultCacheLimit;
    qint64 size = 0;
    quint64 generation = 0;
    QHash<Key, Entry> entries;
    std::list<Key> uses; // most recent first

    void drop(QHash<Key, Entry>::iterator entry)
    {
        size -= entry->cost;
        uses.erase(entry->use);
        entries.erase(entry);
    }
    void dropAll()
    {
        entries.clear();
        uses.clear();
        size = 0;
    }
    void shrinkTo(qint64 bytes)
    {
        while (size > bytes && !uses.empty())
            drop(entries.find(uses.back()));
    }
    // Plans made under other registrations would build what the registries no longer say.
    void checkGeneration()
    {
        const quint64 now = orvexRegistryGeneration();
        if (now == generation)
            return;
        dropAll();
        generation = now;
    }
};

Q_GLOBAL_STATIC(Cache, planCache)

// Null once the cache is destroyed (at exit, or when the library is unloaded): a load from
// a static destructor after that reads its files anew and keeps nothing.
Cache *cache()
{
    return planCache.isDestroyed() ? nullptr : planCache();
}

// Whether the file at \a path still holds the bytes that gave \a digest.
bool holdsContents(const QString &path, qint64 maxFileSize, quint64 digest)
{
    const FileRead read = readBoundedFile(path, maxFileSize);
    return read.ok() && contentDigest(read.content) == digest;
}

} // namespace

OrvexBuildPlan::OrvexBuildPlan() = default;
OrvexBuildPlan::~OrvexBuildPlan() = default;

qint64 OrvexBuildPlan::memoryCost() const
{
    qint64 cost = heapBlockCost(sizeof(OrvexBuildPlan)) + heapBlockCost(qint64(note.size()) * 2);
    if (document)
        cost += document->memoryCost();
    return cost;
}

QSharedPointer<const OrvexBuildPlan> OrvexBuildPlan::make(QByteArray bytes, bool positions,
                                                          int depthLeft)
{
    // QSharedPointer, not std::make_shared: that one's type tag is a unique symbol, which
    // keeps the library from ever being unloaded.
    QSharedPointer<OrvexBuildPlan> plan(new OrvexBuildPlan);
    plan->positions = positions;
    const UiText text = prepareUiText(std::move(bytes));
    plan->status = text.status;
    plan->note = text.note;
    plan->subsetLine = text.subsetLine;
    plan->subsetColumn = text.subsetColumn;
    if (text.status == UiText::DeclaresSubset)
        return plan;

    // The builder recurses once per level: measure first.
    plan->nesting = measureXmlNesting(text.utf8.constData(),
                                      text.utf8.size() - UiText::PaddingBytes, depthLeft);
    if (plan->nesting.exceeded)
        return plan;

    // Positions only serve diagnostics and the list of texts. With them, columns count
    // characters, as editors do (the text is UTF-8 throughout).
    plan->document = OrvexXmlDocument::parse(text.utf8, positions);
    return plan;
}

OrvexPlanCache::Found OrvexPlanCache::find(const QString &path, bool positions, int depthLeft,
                                           qint64 maxFileSize)
{
    Found found;
    found.stamp = SourceStamp::of(path);
    if (!found.stamp.isValid())
        return found;

    Cache *const c = cache();
    if (!c)
        return found;
    QMutexLocker locker(&c->mutex);
    c->checkGeneration();
    const Key key(path, positions);
    auto entry = c->entries.find(key);
    if (entry == c->entries.end())
        return found;
    if (!entry->stamp.sameAs(found.stamp)) {
        c->drop(entry);
        return found;
    }
    // Such a load refuses the file: it reads it anew and reports where.
    if (!entry->plan->fits(depthLeft) || found.stamp.size > maxFileSize)
        return found;

    QSharedPointer<const OrvexBuildPlan> plan = entry->plan;
    if (entry->stamp.racy) {
        const quint64 digest = entry->digest;
        locker.unlock();
        const bool same = holdsContents(path, maxFileSize, digest);
        locker.relock();
        entry = c->entries.find(key);
        if (entry == c->entries.end() || entry->plan != plan)
            return same ? Found{plan, SourceStamp()} : found;
        if (!same) {
            c->drop(entry);
            return found;
        }
        // Old enough now that a change would move the stamp.
        if (!found.stamp.racy)
            entry->stamp = found.stamp;
    }
    c->uses.splice(c->uses.begin(), c->uses, entry->use);
    return Found{plan, SourceStamp()};
}

QSharedPointer<const OrvexBuildPlan> OrvexPlanCache::make(const QString &path,
                                                          const SourceStamp &stamp,
                                                          QByteArray bytes, bool positions,
                                                          int depthLeft)
{
    const quint64 digest = stamp.racy ? contentDigest(bytes) : 0;
    const auto plan = OrvexBuildPlan::make(std::move(bytes), positions, depthLeft);
    store(path, stamp, digest, plan);
    return plan;
}

void OrvexPlanCache::store(const QString &path, const SourceStamp &stamp, quint64 digest,
                           const QSharedPointer<const OrvexBuildPlan> &plan)
{
    // A refusal for nesting depends on the load's limit: such a plan serves no other load.
    Cache *const c = cache();
    if (!c || !stamp.isValid() || !plan || plan->nesting.exceeded)
        return;
    // The key and the entry count too.
    const qint64 cost = plan->memoryCost() + heapBlockCost(qint64(path.size()) * 2) +
                        heapBlockCost(sizeof(Entry) + sizeof(Key)) + heapBlockCost(sizeof(Key));
    const QMutexLocker locker(&c->mutex);
    c->checkGeneration();
    const Key key(path, plan->positions);
    auto previous = c->entries.find(key);
    if (previous != c->entries.end())
        c->drop(previous);
    if (cost > c->limit)
        return;
    c->uses.push_front(key);
    Entry entry;
    entry.plan = plan;
    entry.stamp = stamp;
    entry.digest = digest;
    entry.cost = cost;
    entry.use = c->uses.begin();
    c->entries.insert(key, entry);
    c->size += cost;
    c->shrinkTo(c->limit);
}

bool OrvexPlanCache::enabled()
{
    Cache *const c = cache();
    if (!c)
        return false;
    const QMutexLocker locker(&c->mutex);
    return c->limit > 0;
}

void OrvexPlanCache::clear()
{
    Cache *const c = cache();
    if (!c)
        return;
    const QMutexLocker locker(&c->mutex);
    c->dropAll();
}

void OrvexPlanCache::setLimit(qint64 bytes)
{
    Cache *const c = cache();
    if (!c)
        return;
    const QMutexLocker locker(&c->mutex);
    c->limit = qMax<qint64>(0, bytes);
    c->shrinkTo(c->limit);
}

qint64 OrvexPlanCache::limit()
{
    Cache *const c = cache();
    if (!c)
        return 0;
    const QMutexLocker locker(&c->mutex);
    return c->limit;
}

qint64 OrvexPlanCache::size()
{
    Cache *const c = cache();
    if (!c)
        return 0;
    const QMutexLocker locker(&c->mutex);
    c->checkGeneration();
    return c->size;
}

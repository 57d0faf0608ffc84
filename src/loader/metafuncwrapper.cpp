#include "metafuncwrapper.h"

#include "registrygeneration.h"

#include <QAtomicInteger>
#include <QAtomicPointer>
#include <QHashFunctions>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace {

// Per-registry storage. Both members are constant-initialised, so Handlers() works from
// any static initialiser, whatever order the translation units are initialised in.
template<class F, class K>
struct RegistryStorage
{
    static QBasicAtomicPointer<typename MetaFuncWrapper<F, K>::Hash> hash;
    static QBasicAtomicInteger<bool> destroyed;
};

template<class F, class K>
QBasicAtomicPointer<typename MetaFuncWrapper<F, K>::Hash>
    RegistryStorage<F, K>::hash = Q_BASIC_ATOMIC_INITIALIZER(nullptr);
template<class F, class K>
QBasicAtomicInteger<bool> RegistryStorage<F, K>::destroyed = Q_BASIC_ATOMIC_INITIALIZER(false);

// Deletes the hash at unload. It is created by the first Handlers() call, which happens
// inside the first registration object's constructor, so it is destroyed after every
// registration object of its registry.
template<class F, class K>
struct RegistryReaper
{
    ~RegistryReaper()
    {
        using Storage = RegistryStorage<F, K>;
        Storage::destroyed.storeRelease(true);
        delete Storage::hash.fetchAndStoreOrdered(nullptr);
    }
};

// Bumped by every registration and unregistration, of any registry.
QBasicAtomicInteger<quint64> registryGeneration = Q_BASIC_ATOMIC_INITIALIZER(0);

// Guards every registry's hash: hosts register from any thread while loads look up. Made on
// first use, before the hash and its reaper, so it outlives both.
template<class F, class K>
QReadWriteLock &registryLock()
{
    static QReadWriteLock lock;
    return lock;
}

} // namespace

template<class F, class K>
typename MetaFuncWrapper<F, K>::Hash *MetaFuncWrapper<F, K>::Handlers()
{
    using Storage = RegistryStorage<F, K>;
    if (Hash *existing = Storage::hash.loadAcquire())
        return existing;
    registryLock<F, K>();
    if (Storage::destroyed.loadAcquire())
        return nullptr;

    Hash *fresh = new Hash;
    if (!Storage::hash.testAndSetOrdered(nullptr, fresh)) {
        delete fresh;
        return Storage::hash.loadAcquire();
    }
    static RegistryReaper<F, K> reaper;
    Q_UNUSED(reaper);
    return fresh;
}

template<class F, class K>
F MetaFuncWrapper<F, K>::Lookup(const K &key)
{
    const Hash *hash = Handlers();
    if (!hash)
        return F();
    const QReadLocker locker(&registryLock<F, K>());
    const Node *node = hash->value(key, nullptr);
    return node ? node->value : F();
}

template<class F, class K>
void MetaFuncWrapper<F, K>::Register(Node *node)
{
    Hash *hash = Handlers();
    if (!hash || !node)
        return;
    const QWriteLocker locker(&registryLock<F, K>());
    hash->insert(node->key, node);
    registryGeneration.fetchAndAddOrdered(1);
}

template<class F, class K>
void MetaFuncWrapper<F, K>::Unregister(const K &key)
{
    Hash *hash = Handlers();
    if (!hash)
        return;
    const QWriteLocker locker(&registryLock<F, K>());
    hash->remove(key);
    registryGeneration.fetchAndAddOrdered(1);
}

quint64 orvexRegistryGeneration()
{
    return registryGeneration.loadAcquire();
}

namespace {

// splitmix64's finaliser: spreads every bit of \a x over the result.
quint64 mixed(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// What the hash of one registry holds: each key with its node and the node's value. A sum,
// so that the order a hash keeps its entries in does not count.
template<class F, class K>
quint64 contentsDigest()
{
    using Storage = RegistryStorage<F, K>;
    const typename MetaFuncWrapper<F, K>::Hash *hash = Storage::hash.loadAcquire();
    if (!hash)
        return 0;
    const QReadLocker locker(&registryLock<F, K>());
    quint64 digest = mixed(quint64(hash->size()));
    for (auto it = hash->cbegin(); it != hash->cend(); ++it) {
        quint64 entry = mixed(quint64(qHash(it.key())) ^ quint64(quintptr(it.value())));
        if (it.value())
            entry = mixed(entry ^ quint64(qHashBits(&it.value()->value, sizeof(F))));
        digest += entry;
    }
    return digest;
}

template<class F, class K>
bool changedSinceLastLook()
{
    static QBasicAtomicInteger<quint64> seen = Q_BASIC_ATOMIC_INITIALIZER(0);
    const quint64 now = contentsDigest<F, K>();
    return seen.fetchAndStoreRelaxed(now) != now;
}

} // namespace

void orvexNoticeRegistryEdits()
{
    // Each registry is looked at, whatever the one before it says.
    const bool creators = changedSinceLastLook<OrvexWidgetCreator, QString>();
    const bool marshals = changedSinceLastLook<ObjectPropertyMarshal, int>();
    const bool items = changedSinceLastLook<OrvexObjectItemCreator, QString>();
    if (creators || marshals || items)
        registryGeneration.fetchAndAddOrdered(1);
}

template class MetaFuncWrapper<OrvexWidgetCreator, QString>;
template class MetaFuncWrapper<ObjectPropertyMarshal, int>;
template class MetaFuncWrapper<OrvexObjectItemCreator, QString>;

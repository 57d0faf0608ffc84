#include "metafuncwrapper.h"

#include "registrygeneration.h"

#include <QAtomicInteger>
#include <QAtomicPointer>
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

template class MetaFuncWrapper<OrvexWidgetCreator, QString>;
template class MetaFuncWrapper<ObjectPropertyMarshal, int>;
template class MetaFuncWrapper<OrvexObjectItemCreator, QString>;

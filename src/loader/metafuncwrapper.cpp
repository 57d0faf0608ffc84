#include "metafuncwrapper.h"

#include <QAtomicInteger>
#include <QAtomicPointer>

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

} // namespace

template<class F, class K>
typename MetaFuncWrapper<F, K>::Hash *MetaFuncWrapper<F, K>::Handlers()
{
    using Storage = RegistryStorage<F, K>;
    if (Hash *existing = Storage::hash.loadAcquire())
        return existing;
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
    const Node *node = hash->value(key, nullptr);
    return node ? node->value : F();
}

template<class F, class K>
void MetaFuncWrapper<F, K>::Register(Node *node)
{
    Hash *hash = Handlers();
    if (hash && node)
        hash->insert(node->key, node);
}

template<class F, class K>
void MetaFuncWrapper<F, K>::Unregister(const K &key)
{
    if (Hash *hash = Handlers())
        hash->remove(key);
}

template class MetaFuncWrapper<OrvexWidgetCreator, QString>;
template class MetaFuncWrapper<ObjectPropertyMarshal, int>;
template class MetaFuncWrapper<OrvexObjectItemCreator, QString>;

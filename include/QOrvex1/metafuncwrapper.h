#ifndef QORVEX1_METAFUNCWRAPPER_H
#define QORVEX1_METAFUNCWRAPPER_H

#include "qorvex1_export.h"

#include <QHash>
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

/*!
 * The text conversion pair for one value type: toString turns a property value into
 * attribute text, fromString turns attribute text into a value the property accepts.
 */
struct ObjectPropertyMarshal
{
    QString (*toString)(const QVariant &value) = nullptr;  //!< value to attribute text
    QVariant (*fromString)(const QString &text) = nullptr; //!< attribute text to value

    //! Whether both functions are set; a pair with either one null is not used.
    bool isValid() const { return toString && fromString; }
};

//! One registry entry, on the heap; it belongs to whoever registered it.
template<class F, class K>
struct OrvexDynamicCreateDataNode
{
    //! A node that enters \a v under \a k.
    OrvexDynamicCreateDataNode(const K &k, const F &v) : key(k), value(v) {}

    K key;   //!< what the entry is looked up by
    F value; //!< what Lookup() returns for the key
};

/*!
 * A process-wide registry from K to F. All operations are static; the hash behind an
 * instance is made on first use and destroyed when the library is unloaded, after which
 * Handlers() returns null.
 *
 * Lookup(), Register() and Unregister() are safe from any thread, also while a load on
 * another thread looks creators and marshals up. The hash that Handlers() returns is not
 * guarded: read it directly only while no other thread registers. Entries put into it or
 * taken out of it directly are seen by the next load, as registrations are.
 *
 * Every operation is defined inside the library only, so every host shares the library's
 * hash instead of instantiating a private copy of it, and reaches the operations through
 * the library's exports (compilers export no inline member of an imported instance).
 */
template<class F, class K>
class MetaFuncWrapper
{
public:
    using Node = OrvexDynamicCreateDataNode<F, K>; //!< one entry
    using Hash = QHash<K, Node *>;                 //!< the entries by key

    //! The hash behind the registry (null once the library is unloaded); unguarded.
    static Hash *Handlers();

    //! The value under \a key, or a value-initialised F (a null function pointer, a marshal
    //! with both functions null) when there is none.
    static F Lookup(const K &key);

    //! Enters \a node under its own key, replacing any node registered there before.
    static void Register(Node *node);

    //! Removes whatever is registered under \a key. Deletes no node.
    static void Unregister(const K &key);
};

/*!
 * Owns one node and keeps it registered for its own lifetime. Make one a static object
 * (or a member of something long-lived) to add an entry.
 */
template<class F, class K>
class MetaFuncRegistration
{
public:
    using Node = OrvexDynamicCreateDataNode<F, K>; //!< the entry kept registered

    //! Takes \a node (made with new) and registers it.
    explicit MetaFuncRegistration(Node *node) : m_node(node)
    {
        MetaFuncWrapper<F, K>::Register(node);
    }
    //! Unregisters the node's key and deletes the node.
    ~MetaFuncRegistration()
    {
        if (!m_node)
            return;
        MetaFuncWrapper<F, K>::Unregister(m_node->key);
        delete m_node;
    }

    MetaFuncRegistration(const MetaFuncRegistration &) = delete;
    MetaFuncRegistration &operator=(const MetaFuncRegistration &) = delete;

private:
    Node *m_node;
};

using OrvexWidgetCreator = QWidget *(*)(QWidget *parent);
using OrvexObjectItemCreator = QObject *(*)(QWidget *parent);

//! Class name to widget creator: the tags a UI file can use.
using OrvexCreatorRegistry = MetaFuncWrapper<OrvexWidgetCreator, QString>;
//! Meta-type id to text conversion pair: how attribute text becomes a property value.
using OrvexMarshalRegistry = MetaFuncWrapper<ObjectPropertyMarshal, int>;

extern template class QORVEX1_EXPORT MetaFuncWrapper<OrvexWidgetCreator, QString>;
extern template class QORVEX1_EXPORT MetaFuncWrapper<ObjectPropertyMarshal, int>;

#endif

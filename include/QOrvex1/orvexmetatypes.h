#ifndef QORVEX1_ORVEXMETATYPES_H
#define QORVEX1_ORVEXMETATYPES_H

#include <QMargins>
#include <QMetaType>

// QMargins as a meta-type: the library registers it under the name "QMargins" at load, and
// a variant holding margins carries that id.
//
// Qt 6 knows every copyable type without a declaration, so there is nothing to declare.
// Qt 5 needs one for qMetaTypeId<QMargins>() and QVariant::fromValue(QMargins). Many hosts
// write their own Q_DECLARE_METATYPE(QMargins), before or after including this file; a
// second declaration here would be a redefinition. So the library's one sits a level below:
// QMetaTypeId<T> derives from QMetaTypeIdQObject<T, 0> unless a host specialises
// QMetaTypeId<QMargins> itself, in which case the host's declaration is used and this one
// is never looked at. Both register the same name and so give the same id.
//! \cond
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
QT_BEGIN_NAMESPACE
template<>
struct QMetaTypeIdQObject<QMargins, 0>
{
    enum { Defined = 1 };
    // A template, so that nothing here instantiates QMetaTypeId<QMargins> before a host's
    // own declaration that follows the include.
    template<typename T = QMargins>
    static int qt_metatype_id()
    {
        static QBasicAtomicInt metatypeId = Q_BASIC_ATOMIC_INITIALIZER(0);
        if (const int id = metatypeId.loadAcquire())
            return id;
        // The dummy pointer stops qRegisterMetaType from asking QMetaTypeId again.
        const int newId = qRegisterMetaType<T>("QMargins", reinterpret_cast<T *>(quintptr(-1)));
        metatypeId.storeRelease(newId);
        return newId;
    }
};
QT_END_NAMESPACE
#endif
//! \endcond

#endif

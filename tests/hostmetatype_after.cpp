// The other order a host may write: the library's headers first, its own declaration after.

#include <QOrvex>

#include <QMargins>
#include <QMetaType>
Q_DECLARE_METATYPE(QMargins)

int marginsIdDeclaredAfterTheHeaders()
{
    return qMetaTypeId<QMargins>();
}

/*
 * Tells a refused value from a usable one by the variant a marshal returned, and fills in a
 * general reason when the refusal carries none.
 */
#include "valuerefusal.h"

#include "propertymarshals.h"
#include "qorvexregistration.h"

#include <QMetaType>

bool OrvexValueRefusal::refused(int typeId, const ObjectPropertyMarshal &marshal,
                                const QVariant &value, QString *reason)
{
    const int refusalType = qMetaTypeId<QOrvexValueRefusal>();
    if (value.userType() == refusalType) {
        *reason = value.value<QOrvexValueRefusal>().reason;
    } else if (value.isValid() || OrvexMarshals::isBuiltinPair(typeId, marshal) ||
               marshal.fromString == &OrvexMarshals::defaultFromString) {
        // An invalid variant from a built-in pair or from the default conversion is not taken as a
        // refusal.
        return false;
    }
    if (reason->isEmpty()) {
        const QByteArray name(QMetaType(typeId).name());
        *reason = QStringLiteral("the program's text form of %1 refused it")
                      .arg(QString::fromLatin1(name));
    }
    return true;
}

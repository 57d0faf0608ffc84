#ifndef ORVEX_PROPERTYMARSHALS_H
#define ORVEX_PROPERTYMARSHALS_H

#include "metafuncwrapper.h"

namespace OrvexMarshals {

QVariant defaultFromString(const QString &text);
QString defaultToString(const QVariant &value);

//! The pair for every type without a valid pair of its own.
inline ObjectPropertyMarshal defaultMarshal()
{
    return ObjectPropertyMarshal{&defaultToString, &defaultFromString};
}

//! The registered meta-type id of QMargins.
int marginsTypeId();

} // namespace OrvexMarshals

#endif

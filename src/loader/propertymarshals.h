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

//! Whether \a marshal is the library's own pair for \a typeId (and not a host's).
bool isBuiltinPair(int typeId, const ObjectPropertyMarshal &marshal);

//! The comma-separated form of \a typeId: how many parts it needs, how many more it reads,
//! and whether they are whole numbers from 0 to 255 (a colour) instead of reals. False when
//! the type has no such form.
bool commaForm(int typeId, int *parts, int *optionalParts, bool *integral);

//! Whether \a marshal is the library's own pair for QSizePolicy ("Expanding,Fixed[,1,0]").
bool isBuiltinSizePolicy(const ObjectPropertyMarshal &marshal);
//! The largest stretch a size policy's text may give.
constexpr int MaxPolicyStretch = 255;

//! Why \a text does not have the comma-separated form of \a typeId, or an empty string
//! when it has (or the type has no such form). The conversion itself never fails; this
//! only says what it made up for.
QString formProblem(int typeId, const QString &text);

//! How to write a value of \a typeId whose text form is not comma-separated numbers, for
//! a diagnostic when the property refused the text; empty when there is nothing to say.
QString formHint(int typeId);

} // namespace OrvexMarshals

#endif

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

/*!
 * One value form the library reads and writes itself: the pair it registers for the type,
 * and what diagnostics and the schema say about the text. Every built-in form is one row
 * of the table in propertymarshals.cpp, registered from there in the table's order.
 */
struct Form
{
    int typeId;        //!< the registry key (see keyOf())
    const char *shape; //!< what the text holds, in order ("width,height"); null: nothing said
    int parts;         //!< comma-separated numbers needed; 0: the text has another shape
    int optionalParts; //!< how many numbers more are read
    bool components;   //!< whole numbers from 0 to 255 (colour components) instead of reals
    QVariant (*fromString)(const QString &text);
    QString (*toString)(const QVariant &value);
    //! Why \a text does not have the form, or an empty string; null: nothing is checked.
    QString (*problem)(const Form &form, const QString &text);
    //! What follows "write <shape>" when a property refused the text; null: no hint.
    const char *hint;
};

//! The type id \a form is registered under.
int keyOf(const Form &form);

//! The library's form for \a typeId, whatever is registered for the type now; null when
//! the library has none.
const Form *formOf(int typeId);

//! The library's form for \a typeId when \a marshal is its own pair (and not a host's).
const Form *builtinForm(int typeId, const ObjectPropertyMarshal &marshal);

//! Whether \a marshal is the library's own pair for \a typeId (and not a host's).
inline bool isBuiltinPair(int typeId, const ObjectPropertyMarshal &marshal)
{
    return builtinForm(typeId, marshal) != nullptr;
}

//! The largest stretch a size policy's text may give.
constexpr int MaxPolicyStretch = 255;

//! Why \a text does not have the form of \a typeId, or an empty string when it has (or the
//! form checks nothing). The conversion itself never fails; this only says what it made up
//! for.
QString formProblem(int typeId, const QString &text);

//! How to write a value of \a typeId, for a diagnostic when the property refused the text;
//! empty when there is nothing to say.
QString formHint(int typeId);

} // namespace OrvexMarshals

#endif

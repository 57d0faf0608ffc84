#ifndef ORVEX_VALUEREFUSAL_H
#define ORVEX_VALUEREFUSAL_H

#include "metafuncwrapper.h"

#include <QString>
#include <QVariant>

//! Whether a program's value form refused the text it was given (qorvexregistration.h).
namespace OrvexValueRefusal {

//! Whether \a value, which \a marshal made for a property of type \a typeId, is no value but
//! a refusal: a QOrvexValueRefusal, or an invalid variant from a form that is not the
//! library's own. \a reason then says why, in the program's words when it gave any.
bool refused(int typeId, const ObjectPropertyMarshal &marshal, const QVariant &value,
             QString *reason);

} // namespace OrvexValueRefusal

#endif

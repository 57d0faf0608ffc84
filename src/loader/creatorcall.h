#ifndef ORVEX_CREATORCALL_H
#define ORVEX_CREATORCALL_H

#include "metafuncwrapper.h"

#include <QString>

/*!
 * Calls a widget creator on behalf of a load, and hears why it made nothing: a creator that
 * returns null may say why first, through orvexRefuseWidget() (qorvexregistration.h).
 * Creators may load files themselves; each call hears only its own creator.
 */
namespace OrvexCreatorCall {

//! What \a create makes with \a parent. When that is null, \a *reason is what the creator gave
//! orvexRefuseWidget(), empty when it gave nothing; a widget made drops any reason given.
QWidget *create(OrvexWidgetCreator create, QWidget *parent, QString *reason);

} // namespace OrvexCreatorCall

#endif

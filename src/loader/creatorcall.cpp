#include "creatorcall.h"

#include "qorvexregistration.h"

#include <utility>

namespace {

// The reason of the creator running now on this thread; null outside a creator's call.
thread_local QString *pendingReason = nullptr;

} // namespace

QWidget *OrvexCreatorCall::create(OrvexWidgetCreator create, QWidget *parent, QString *reason)
{
    QString said;
    QString *const outer = std::exchange(pendingReason, &said);
    QWidget *widget = create(parent);
    pendingReason = outer;
    *reason = widget ? QString() : said;
    return widget;
}

void orvexRefuseWidget(const QString &reason)
{
    if (pendingReason)
        *pendingReason = reason;
}

#ifndef ORVEX_LOADERLOGGING_H
#define ORVEX_LOADERLOGGING_H

#include <QLoggingCategory>

// "qorvex.loader": every diagnostic of the UI and menu readers, off unless enabled with
// QT_LOGGING_RULES="qorvex.loader.warning=true".
Q_DECLARE_LOGGING_CATEGORY(lcOrvexLoader)

#endif

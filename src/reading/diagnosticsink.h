#ifndef ORVEX_DIAGNOSTICSINK_H
#define ORVEX_DIAGNOSTICSINK_H

#include <QLoggingCategory>

// "qorvex.loader": every diagnostic of the UI and menu readers, off unless enabled with
// QT_LOGGING_RULES="qorvex.loader.warning=true".
Q_DECLARE_LOGGING_CATEGORY(lcOrvexLoader)

class QOrvexDiagnostic;
template<typename T>
class QList;

//! Whether a reader should work out diagnostics: somebody collects them or logs them.
bool diagnosticsWanted(const QList<QOrvexDiagnostic> *sink);
//! Logs \a diagnostic to the category and appends it to \a sink when there is one.
void reportDiagnostic(QList<QOrvexDiagnostic> *sink, const QOrvexDiagnostic &diagnostic);

#endif

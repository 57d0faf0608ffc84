#ifndef ORVEX_DIAGNOSTICSINK_H
#define ORVEX_DIAGNOSTICSINK_H

#include <QLoggingCategory>

// "qorvex.loader": every diagnostic of the UI and menu readers that no caller collects, as
// warnings, on unless turned off (QT_LOGGING_RULES="qorvex.loader.warning=false").
Q_DECLARE_LOGGING_CATEGORY(lcOrvexLoader)

class QOrvexDiagnostic;
template<typename T>
class QList;

//! Whether a reader should work out diagnostics: somebody collects them or logs them.
bool diagnosticsWanted(const QList<QOrvexDiagnostic> *sink);
//! Appends \a diagnostic to \a sink, or logs it to the category when there is none.
void reportDiagnostic(QList<QOrvexDiagnostic> *sink, const QOrvexDiagnostic &diagnostic);

#endif

/*
 * Logs each diagnostic and also collects it when the caller passes a list.
 */
#include "diagnosticsink.h"

#include "qorvexdiagnostic.h"

Q_LOGGING_CATEGORY(lcOrvexLoader, "qorvex.loader", QtCriticalMsg)

bool diagnosticsWanted(const QList<QOrvexDiagnostic> *sink)
{
    return sink || lcOrvexLoader().isWarningEnabled();
}

void reportDiagnostic(QList<QOrvexDiagnostic> *sink, const QOrvexDiagnostic &diagnostic)
{
    // noquote() keeps the text free of added quotes and escapes.
    qCWarning(lcOrvexLoader).noquote() << diagnostic.toString();
    if (sink)
        sink->append(diagnostic);
}

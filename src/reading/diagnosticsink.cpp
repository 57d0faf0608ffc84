#include "diagnosticsink.h"

#include "qorvexdiagnostic.h"

Q_LOGGING_CATEGORY(lcOrvexLoader, "qorvex.loader", QtWarningMsg)

bool diagnosticsWanted(const QList<QOrvexDiagnostic> *sink)
{
    return sink || lcOrvexLoader().isWarningEnabled();
}

void reportDiagnostic(QList<QOrvexDiagnostic> *sink, const QOrvexDiagnostic &diagnostic)
{
    if (sink)
        sink->append(diagnostic);
    else
        qCWarning(lcOrvexLoader).noquote() << diagnostic.toString();
}

// orvex-import's conversion on arbitrary bytes: it either refuses the form with one error
// or writes a UI file that the loader reads as well-formed XML, and every message has a
// place in the form. What the converted file builds belongs to the parent and goes with it.

#include "designerform.h"
#include "fuzzsupport.h"

#include <QOrvex>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OrvexFuzz::application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray form(reinterpret_cast<const char *>(data), int(size));
    const DesignerFormConversion conversion = convertDesignerForm(form);
    for (const DesignerFormMessage &message : conversion.messages) {
        ORVEX_FUZZ_CHECK(message.line >= 0 && message.column >= 0);
        ORVEX_FUZZ_CHECK(!message.text.isEmpty());
    }
    if (!conversion.readable) {
        ORVEX_FUZZ_CHECK(conversion.messages.size() == 1 && conversion.uiFile.isEmpty());
        return 0;
    }

    const int windowsBefore = OrvexFuzz::liveWindows();
    {
        QWidget parent;
        QList<QOrvexDiagnostic> diagnostics;
        QOrvexLoadOptions options;
        options.setDiagnostics(&diagnostics);
        QWidget *top = QOrvex::createFromData(conversion.uiFile, QStringLiteral("converted"),
                                              &parent, options);
        ORVEX_FUZZ_CHECK(!top || top->parentWidget() == &parent);
        // The writer escapes what it writes: the loader never finds broken XML.
        for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
            ORVEX_FUZZ_CHECK(diagnostic.kind() != QOrvexDiagnostic::NotWellFormed);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ORVEX_FUZZ_CHECK(OrvexFuzz::liveWindows() == windowsBefore);
    return 0;
}

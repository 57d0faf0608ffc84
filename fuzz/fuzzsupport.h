#ifndef ORVEX_FUZZ_FUZZSUPPORT_H
#define ORVEX_FUZZ_FUZZSUPPORT_H

// Shared by the fuzz programs: one off-screen application for the whole run, Qt's own
// warnings kept quiet (hostile input makes Qt warn on nearly every run and the output
// would drown libFuzzer's), and a hard stop for a broken invariant, which libFuzzer then
// reports as a crash together with the input that caused it.

#include "livewindows.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace OrvexFuzz {

inline void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "qFatal: %s\n", qPrintable(message));
    std::abort();
}

//! Made once and never destroyed: it stays reachable to the end, so the platform plugin's
//! own objects are no leak at exit.
inline QApplication *application()
{
    static QApplication *app = nullptr;
    if (app)
        return app;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ORVEX_FUZZ_VERBOSE"))
        qInstallMessageHandler(&dropMessage);
    static int argc = 1;
    static char name[] = "orvex-fuzz";
    static char *argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    return app;
}

//! Windows alive, without the helpers Qt keeps for itself.
inline int liveWindows()
{
    return OrvexTest::liveTopLevelWidgets();
}

} // namespace OrvexFuzz

#define ORVEX_FUZZ_CHECK(condition)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

#endif

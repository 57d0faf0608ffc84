#include "nativeframe.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <windowsx.h>
#endif

namespace OrvexPlatform {

namespace {

SystemFrameHandler systemFrameHandler = nullptr;

} // namespace

bool windowPlacesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

SystemFrameHandler setSystemFrameHandler(SystemFrameHandler handler)
{
    const SystemFrameHandler previous = systemFrameHandler;
    systemFrameHandler = handler;
    return previous;
}

#ifdef Q_OS_WIN

namespace {

LRESULT hitTestCode(FrameHit hit)
{
    switch (hit) {
    case FrameHit::Caption:
        return HTCAPTION;
    case FrameHit::Left:
        return HTLEFT;
    case FrameHit::Right:
        return HTRIGHT;
    case FrameHit::Top:
        return HTTOP;
    case FrameHit::TopLeft:
        return HTTOPLEFT;
    case FrameHit::TopRight:
        return HTTOPRIGHT;
    case FrameHit::Bottom:
        return HTBOTTOM;
    case FrameHit::BottomLeft:
        return HTBOTTOMLEFT;
    case FrameHit::BottomRight:
        return HTBOTTOMRIGHT;
    case FrameHit::Client:
        break;
    }
    return HTCLIENT;
}

} // namespace

FrameMessage frameMessage(const QByteArray &eventType, void *message)
{
    if (!message || eventType != "windows_generic_MSG")
        return FrameMessage::Other;
    switch (static_cast<const MSG *>(message)->message) {
    case WM_NCHITTEST:
        return FrameMessage::HitTest;
    case WM_GETMINMAXINFO:
        return FrameMessage::GetMinMaxInfo;
    default:
        return FrameMessage::Other;
    }
}

QPoint frameMessageCursor(void *message)
{
    // Both coordinates are signed: on a screen left of or above the primary one they
    // are negative.
    const LPARAM lParam = static_cast<const MSG *>(message)->lParam;
    return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

bool answerFrameHitTest(FrameHit hit, NativeEventResult *result)
{
    if (hit == FrameHit::Client || !result)
        return false;
    *result = NativeEventResult(hitTestCode(hit));
    return true;
}

void answerMinMaxInfo(void *message, const MaximizedFrame &frame)
{
    auto *info = reinterpret_cast<MINMAXINFO *>(static_cast<const MSG *>(message)->lParam);
    if (!info)
        return;
    info->ptMaxPosition.x = frame.maxPosition.x();
    info->ptMaxPosition.y = frame.maxPosition.y();
    info->ptMaxSize.x = frame.maxSize.width();
    info->ptMaxSize.y = frame.maxSize.height();
    info->ptMaxTrackSize.x = frame.maxTrackSize.width();
    info->ptMaxTrackSize.y = frame.maxTrackSize.height();
}

#else

FrameMessage frameMessage(const QByteArray &, void *)
{
    return FrameMessage::Other;
}

QPoint frameMessageCursor(void *)
{
    return QPoint();
}

bool answerFrameHitTest(FrameHit, NativeEventResult *)
{
    return false;
}

void answerMinMaxInfo(void *, const MaximizedFrame &) {}

#endif

bool frameHandledByHitTest()
{
#ifdef Q_OS_WIN
    // Only Qt's Windows platforms (windows, and direct2d built on it) give the window
    // system's messages to the window; under offscreen, minimal or VNC no hit test ever
    // comes, so the bands must be watched as on other systems.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("windows") || platform == QLatin1String("direct2d");
#else
    return false;
#endif
}

bool startSystemFrameAction(QWindow *window, FrameHit hit)
{
    // Where the hit-test answers already make the system move and resize the window,
    // presses in the bands never get here.
    if (!window || hit == FrameHit::Client || frameHandledByHitTest())
        return false;
    const SystemFrameRequest request{window, frameHitEdges(hit)};
    if (systemFrameHandler)
        return systemFrameHandler(request);
    if (!request.edges)
        return window->startSystemMove();
    return window->startSystemResize(request.edges);
}

} // namespace OrvexPlatform

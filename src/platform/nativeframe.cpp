#include "nativeframe.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtMath>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <windowsx.h>
#endif

#ifdef ORVEX_HAVE_XCB
#include <xcb/xcb.h>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#else
#include <QX11Info>
#endif

#include <cstdlib>
#include <memory>
#endif

namespace OrvexPlatform {

namespace {

SystemFrameHandler systemFrameHandler = nullptr;

} // namespace

bool windowPlacesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool stateNeedsFrame()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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

#ifdef ORVEX_HAVE_XCB

// Qt's xcb platform tells the window manager (_NET_WM_MOVERESIZE) that the drag starts
// where the pointer was at the last event the top-level window itself got. That is wrong
// twice over: started at the first motion rather than at the press, the move loses that
// first step; and when native child windows (a video view, and Qt's native siblings of it)
// cover the window, the top-level window gets no pointer events at all, so the stale point
// makes the window jump by the press position. The message is sent here with the press
// point instead; it is the same message Qt sends, on Qt's connection.
namespace {

struct XcbReplyFree
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, XcbReplyFree>;

// Qt's own connection to the X server: the pointer grab to release is held by it.
xcb_connection_t *qtConnection()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#if defined(QT_FEATURE_xcb) && QT_CONFIG(xcb)
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr; // a Qt without its X11 platform
#endif
#else
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
#endif
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the running window manager says it handles _NET_WM_MOVERESIZE.
bool managerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    // The list is a few hundred atoms at most; ask for far more than that.
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The direction codes of _NET_WM_MOVERESIZE (EWMH), 8 being a move.
uint32_t moveResizeDirection(Qt::Edges edges)
{
    const Qt::Edges table[] = {Qt::TopEdge | Qt::LeftEdge,     Qt::TopEdge,
                               Qt::TopEdge | Qt::RightEdge,    Qt::RightEdge,
                               Qt::BottomEdge | Qt::RightEdge, Qt::BottomEdge,
                               Qt::BottomEdge | Qt::LeftEdge,  Qt::LeftEdge};
    for (uint32_t i = 0; i < 8; ++i) {
        if (table[i] == edges)
            return i;
    }
    return 8;
}

// False when anything is missing (no X display, a manager without the message); the
// caller then leaves it to Qt.
bool sendMoveResize(const SystemFrameRequest &request)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    xcb_connection_t *connection = qtConnection();
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const auto window = xcb_window_t(request.window->winId());
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    if (!geometry || !managerSupports(connection, geometry->root, moveResize))
        return false;

    // The message is in the X server's pixels, the device's, and the X server knows where
    // the window's are: the press, exact in the window's logical pixels, is its device pixel
    // there also where it lies between whole logical pixels (mapped from a rounded global
    // point it was one off under a factor of 2). The margin keeps a whole position that the
    // scaling brought back a hair below itself in its pixel.
    const qreal ratio = request.window->devicePixelRatio();
    const QPoint local(qFloor(request.pressedAt.x() * ratio + 1.0 / 64),
                       qFloor(request.pressedAt.y() * ratio + 1.0 / 64));
    const XcbReply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, geometry->root, int16_t(local.x()),
                                  int16_t(local.y())),
        nullptr));
    if (!onRoot)
        return false;
    const QPoint native(onRoot->dst_x, onRoot->dst_y);
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[0] = uint32_t(native.x());
    message.data.data32[1] = uint32_t(native.y());
    message.data.data32[2] = moveResizeDirection(request.edges);
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // from an application
    // Since the press the pointer is grabbed (implicitly, by the press); the window
    // manager can only take it once that grab is gone.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}

} // namespace

#else

namespace {

bool sendMoveResize(const SystemFrameRequest &)
{
    return false;
}

} // namespace

#endif

bool startSystemFrameAction(QWindow *window, FrameHit hit, QPointF pressedAt)
{
    // Where the hit-test answers already make the system move and resize the window,
    // presses in the bands never get here.
    if (!window || hit == FrameHit::Client || frameHandledByHitTest())
        return false;
    const SystemFrameRequest request{window, frameHitEdges(hit), pressedAt};
    if (systemFrameHandler)
        return systemFrameHandler(request);
    if (sendMoveResize(request))
        return true;
    if (!request.edges)
        return window->startSystemMove();
    return window->startSystemResize(request.edges);
}

} // namespace OrvexPlatform

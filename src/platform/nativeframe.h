#ifndef ORVEX_PLATFORM_NATIVEFRAME_H
#define ORVEX_PLATFORM_NATIVEFRAME_H

// A self-drawn frame that the system still moves and resizes. On Windows the window
// answers the system's hit-test and min/max-info messages; elsewhere a press in a band
// is handed to the window manager.

#include "framehittest.h"

#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QtGlobal>

class QWindow;

namespace OrvexPlatform {

//! What QWidget::nativeEvent writes its answer to: long in Qt 5, qintptr in Qt 6.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using NativeEventResult = qintptr;
#else
using NativeEventResult = long;
#endif

enum class FrameMessage {
    Other,
    HitTest,       // the system asks which part of the window is under the cursor
    GetMinMaxInfo, // the system asks for the maximised geometry
};

//! Which frame message a native event is (always Other off Windows).
FrameMessage frameMessage(const QByteArray &eventType, void *message);

//! The cursor position, in screen coordinates, that a HitTest message carries.
QPoint frameMessageCursor(void *message);

//! Answers a HitTest message with \a hit. Client is left to the default processing:
//! the function returns false and does not touch \a result.
bool answerFrameHitTest(FrameHit hit, NativeEventResult *result);

//! Fills the geometry that a GetMinMaxInfo message points to, if it points to any.
void answerMinMaxInfo(void *message, const MaximizedFrame &frame);

//! True where the hit-test answers already make the system move and resize the window,
//! so that presses in the bands never reach the window.
bool frameHandledByHitTest();

//! Lets the window manager move (Caption) or resize (a band) \a window, as if the user had
//! pressed on a system frame there. \a pressedAt is where the left button went down, in
//! the window's coordinates, exactly (under a scale factor it lies between whole logical
//! pixels): where the system can be told, it measures the drag from there, so that a move
//! started after the pointer already left the press point loses nothing, to the device
//! pixel.
//! Returns false when \a hit is Client or the system cannot do it; the caller may then
//! handle the press itself.
bool startSystemFrameAction(QWindow *window, FrameHit hit, QPointF pressedAt);

//! False where a window cannot place itself (Wayland): moving it by hand shows nothing.
bool windowPlacesItself();

//! True where a state the window system configures (activation among them) takes effect
//! only with the window's next frame (Wayland's xdg-shell: the acknowledged configure
//! applies at the next commit). Qt 6.4 acknowledges a configure that keeps the size without
//! committing anything, and until a frame comes the compositor holds the window in its old
//! state: sway for 200 ms, in which a press on the window is the compositor's own (on a
//! floating window, a move). Such a window repaints when its activation changes.
bool stateNeedsFrame();

//! A move (no edges) or a resize from \a edges that a window asks of the window system.
struct SystemFrameRequest
{
    QWindow *window;
    Qt::Edges edges;
    QPointF pressedAt; // in the window, exact
};

//! Takes a request to the window system; true when the system took it.
using SystemFrameHandler = bool (*)(const SystemFrameRequest &request);

//! Replaces the way startSystemFrameAction() reaches the window system, so that tests can
//! see what is asked; null restores Qt's own. Returns the handler it replaces.
SystemFrameHandler setSystemFrameHandler(SystemFrameHandler handler);

} // namespace OrvexPlatform

#endif

#include "qframelessdialog.h"

#include "platform/mouseposition.h"
#include "platform/nativeframe.h"

#include <QMouseEvent>

namespace {

// A maximised or full-screen window stays where the system put it. Moving it by hand would
// make Qt take it for a normal window while the window manager keeps it maximised.
bool keepsItsPlace(const QWidget *dialog)
{
    return dialog->isWindow() &&
           (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

class QFramelessDialogPrivate
{
public:
    // The global pointer position at the press or the last drag step.
    QPoint lastMousePos;
    // The dialog moves itself with the pointer (the window system did not take the drag).
    bool dragging = false;
};

QFramelessDialog::QFramelessDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), d(new QFramelessDialogPrivate)
{}

QFramelessDialog::~QFramelessDialog() = default;

// The handlers keep the events to themselves (no base call): a press that a child ignored
// and that reached the dialog must not travel on to the parent window.
void QFramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || keepsItsPlace(this))
        return;
    d->lastMousePos = OrvexPlatform::globalMousePosition(event);
    // Where the window system moves windows itself it takes the drag from the press on, as
    // from a system title bar: only it can place a window under Wayland.
    d->dragging = !isWindow() || !OrvexPlatform::startSystemFrameAction(
                                     windowHandle(), OrvexPlatform::FrameHit::Caption,
                                     OrvexPlatform::exactPositionInWindow(this, event));
}

void QFramelessDialog::mouseReleaseEvent(QMouseEvent *)
{
    // Any release ends the drag, so a stray right click cannot leave it running.
    d->dragging = false;
}

void QFramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!d->dragging)
        return;
    if (keepsItsPlace(this)) {
        d->dragging = false;
        return;
    }
    // Step by step rather than from the press position, so the cursor keeps its offset
    // to the window corner even if the window was moved by someone else meanwhile.
    move(pos() + OrvexPlatform::globalMousePosition(event) - d->lastMousePos);
    d->lastMousePos = OrvexPlatform::globalMousePosition(event);
}

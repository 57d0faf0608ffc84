#include "qframelessdialog.h"

#include "platform/mouseposition.h"

#include <QMouseEvent>

QFramelessDialog::QFramelessDialog(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint) {}

QFramelessDialog::~QFramelessDialog() = default;

// The handlers keep the events to themselves (no base call): a press that a child ignored
// and that reached the dialog must not travel on to the parent window.
void QFramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastMousePos = OrvexPlatform::globalMousePosition(event);
    m_dragging = true;
}

void QFramelessDialog::mouseReleaseEvent(QMouseEvent *)
{
    // Any release ends the drag, so a stray right click cannot leave it running.
    m_dragging = false;
}

void QFramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Step by step rather than from the press position, so the cursor keeps its offset
    // to the window corner even if the window was moved by someone else meanwhile.
    move(pos() + OrvexPlatform::globalMousePosition(event) - m_lastMousePos);
    m_lastMousePos = OrvexPlatform::globalMousePosition(event);
}

#include "qclickedlabel.h"

#include <QMouseEvent>

namespace Zent {

class QClickedLabelPrivate
{
public:
    bool pressed = false; // a left press armed the click
};

QClickedLabel::QClickedLabel(QWidget *parent)
    : QLabel(parent, Qt::WindowFlags()), d(new QClickedLabelPrivate)
{
    setFocusPolicy(Qt::ClickFocus);
}

QClickedLabel::~QClickedLabel() = default;

// None of the handlers passes the event on to QLabel: the label keeps every press, move
// and release for itself, so they reach neither the parent nor the text interaction.

void QClickedLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        d->pressed = true;
}

void QClickedLabel::mouseMoveEvent(QMouseEvent *event)
{
    // While the left button is held the click follows the pointer: out disarms, back in
    // arms again.
    if (event->buttons() & Qt::LeftButton)
        d->pressed = rect().contains(event->pos());
}

void QClickedLabel::mouseReleaseEvent(QMouseEvent *)
{
    if (!d->pressed)
        return;
    // Disarm before emitting: a slot may delete the label, so nothing touches it after.
    d->pressed = false;
    Q_EMIT clicked();
}

} // namespace Zent

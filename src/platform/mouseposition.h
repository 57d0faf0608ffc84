#ifndef ORVEX_PLATFORM_MOUSEPOSITION_H
#define ORVEX_PLATFORM_MOUSEPOSITION_H

// Where a mouse event happened. Qt 6 reports it as a QPointF (globalPosition) and
// deprecates the QPoint accessors that Qt 5 has. Under a scale factor a logical pixel is
// several device pixels and the exact position lies between whole logical pixels: the
// rounded one names the pixel at the position only half the time.

#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <QtMath>

namespace OrvexPlatform {

//! On the screen, rounded to whole logical pixels: for following the pointer by steps.
inline QPoint globalMousePosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->globalPosition().toPoint();
#else
    return event->globalPos();
#endif
}

//! In the receiver (a widget, or a window for an event filter on it), exactly, for an
//! event as the window system delivered it.
inline QPointF exactLocalMousePosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position();
#else
    return event->localPos();
#endif
}

//! Where \a widget's mouse event happened in its top-level window, exactly. Qt rounds the
//! position of an event it hands on from a child to its parent to whole logical pixels (its
//! global position too, in Qt 6); the position in the native window that got the event
//! keeps the fraction, and that fraction is the same in every window of the tree, as they
//! all lie at whole logical pixels.
inline QPointF exactPositionInWindow(const QWidget *widget, const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPointF scene = event->scenePosition();
    const QPoint local = event->position().toPoint();
#else
    const QPointF scene = event->windowPos();
    const QPoint local = event->pos();
#endif
    return QPointF(widget->mapTo(widget->window(), local)) + (scene - QPointF(scene.toPoint()));
}

//! The logical pixel that holds \a position: the one whose square contains it, where
//! rounding would name the next one for the second half of each pixel.
inline QPoint pixelAt(const QPointF &position)
{
    return QPoint(qFloor(position.x()), qFloor(position.y()));
}

} // namespace OrvexPlatform

#endif

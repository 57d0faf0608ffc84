#ifndef ORVEX_PLATFORM_MOUSEPOSITION_H
#define ORVEX_PLATFORM_MOUSEPOSITION_H

// Where a mouse event happened on the screen, in whole pixels. Qt 6 reports it as a
// QPointF (globalPosition) and deprecates the QPoint accessor that Qt 5 has.

#include <QMouseEvent>
#include <QPoint>

namespace OrvexPlatform {

inline QPoint globalMousePosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->globalPosition().toPoint();
#else
    return event->globalPos();
#endif
}

} // namespace OrvexPlatform

#endif

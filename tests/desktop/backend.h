#ifndef ORVEX_TESTS_DESKTOP_BACKEND_H
#define ORVEX_TESTS_DESKTOP_BACKEND_H

// One window system's way of sending input and measuring windows (see desktop.h).

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <memory>

class QWidget;

namespace DesktopTest {

class Backend
{
public:
    virtual ~Backend() = default;
    //! Empty when the backend can send input, otherwise why not.
    virtual QString failure() const = 0;
    virtual void motion(QPoint global) = 0;
    virtual void button(Qt::MouseButton button, bool down) = 0;
    virtual void key(int evdevCode, bool down) = 0;
    //! In the window system's pixels, which are scale() times Qt's (logical) pixels.
    virtual QRect geometry(const QWidget *window) const = 0;
    virtual qreal scale(const QWidget *window) const = 0;
    virtual bool isShown(const QWidget *window) const = 0;
};

std::unique_ptr<Backend> makeX11Backend();
std::unique_ptr<Backend> makeWaylandBackend();

} // namespace DesktopTest

#endif

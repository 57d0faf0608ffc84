// Real X11 input through the XTest extension, on a connection of its own, and window
// geometry straight from the X server.

#include "backend.h"

#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace DesktopTest {

namespace {

// X keycodes are the evdev codes plus 8 under every evdev-based keymap (Xvfb's included).
constexpr int evdevToX11Offset = 8;

unsigned int x11Button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 1;
    }
}

// A window can go away between the test's question and the server's answer (a message box
// deletes itself); Xlib's default handler would end the program for that.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

class X11Backend : public Backend
{
public:
    X11Backend()
    {
        XSetErrorHandler(ignoreXError);
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            m_failure = QStringLiteral("cannot open the X display");
            return;
        }
        int event, error, major, minor;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
            m_failure = QStringLiteral("the X server has no XTest extension");
    }

    ~X11Backend() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    QString failure() const override { return m_failure; }

    void motion(QPoint global) override
    {
        if (!m_failure.isEmpty())
            return;
        XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
        XSync(m_display, False);
    }

    void button(Qt::MouseButton button, bool down) override
    {
        if (!m_failure.isEmpty())
            return;
        XTestFakeButtonEvent(m_display, x11Button(button), down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    void key(int evdevCode, bool down) override
    {
        if (!m_failure.isEmpty())
            return;
        XTestFakeKeyEvent(m_display, static_cast<unsigned>(evdevCode + evdevToX11Offset),
                          down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    QRect geometry(const QWidget *window) const override
    {
        if (!m_display || !window->internalWinId())
            return QRect();
        const Window id = static_cast<Window>(window->internalWinId());
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, id, &attributes) || attributes.map_state != IsViewable)
            return QRect();
        int x = 0;
        int y = 0;
        Window child;
        if (!XTranslateCoordinates(m_display, id, attributes.root, 0, 0, &x, &y, &child))
            return QRect();
        return QRect(x, y, attributes.width, attributes.height);
    }

    // The X server's pixels are the device's: QT_SCALE_FACTOR scales Qt's over them.
    qreal scale(const QWidget *window) const override
    {
        const QWindow *handle = window->windowHandle();
        return handle ? handle->devicePixelRatio() : 1;
    }

    bool isShown(const QWidget *window) const override
    {
        if (!m_display || !window->internalWinId())
            return false;
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, static_cast<Window>(window->internalWinId()),
                                    &attributes) &&
               attributes.map_state == IsViewable;
    }

private:
    Display *m_display = nullptr;
    QString m_failure;
};

} // namespace

std::unique_ptr<Backend> makeX11Backend()
{
    return std::make_unique<X11Backend>();
}

} // namespace DesktopTest

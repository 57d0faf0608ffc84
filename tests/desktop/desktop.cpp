#include "desktop.h"

#include "backend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace DesktopTest {

namespace {

class NoBackend : public Backend
{
public:
    explicit NoBackend(QString why) : m_why(std::move(why)) {}
    QString failure() const override { return m_why; }
    void motion(QPoint) override {}
    void button(Qt::MouseButton, bool) override {}
    void key(int, bool) override {}
    QRect geometry(const QWidget *) const override { return QRect(); }
    qreal scale(const QWidget *) const override { return 1; }
    bool isShown(const QWidget *) const override { return false; }

private:
    QString m_why;
};

std::unique_ptr<Backend> makeBackend()
{
    const QString platform = QGuiApplication::platformName();
    std::unique_ptr<Backend> backend;
    if (platform == QLatin1String("xcb"))
        backend = makeX11Backend();
    else if (platform.startsWith(QLatin1String("wayland")))
        backend = makeWaylandBackend();
    if (backend)
        return backend;
    return std::make_unique<NoBackend>(
        QStringLiteral("no real input on the platform \"%1\" (run the desktop test scripts)")
            .arg(platform));
}

} // namespace

Desktop &Desktop::instance()
{
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop() : m_backend(makeBackend()) {}

Desktop::~Desktop() = default;

bool Desktop::available() const
{
    return m_backend->failure().isEmpty();
}

QString Desktop::unavailableReason() const
{
    return m_backend->failure();
}

bool Desktop::isWayland() const
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void Desktop::settle(int ms)
{
    QTest::qWait(ms);
}

void Desktop::moveTo(QPoint global)
{
    m_backend->motion(global);
    settle();
}

void Desktop::press(Qt::MouseButton button)
{
    m_backend->button(button, true);
    settle();
}

void Desktop::release(Qt::MouseButton button)
{
    m_backend->button(button, false);
    settle();
}

void Desktop::click(QPoint global, Qt::MouseButton button)
{
    // Arrive with a motion inside the window, as a hand does: Qt tells the widget under
    // the pointer from motions, not from the pointer entering the window.
    moveTo(global - QPoint(2, 0));
    moveTo(global);
    // A press straight after the pointer arrived was lost now and then under sway (for
    // whole runs at a time); with a pause first, as a hand makes, no run here lost one.
    settle(100);
    press(button);
    release(button);
}

void Desktop::doubleClick(QPoint global)
{
    moveTo(global);
    // Well inside any double-click interval: no settling between the two clicks.
    for (int i = 0; i < 2; ++i) {
        m_backend->button(Qt::LeftButton, true);
        m_backend->button(Qt::LeftButton, false);
        settle(15);
    }
    settle();
}

void Desktop::drag(QPoint from, QPoint delta, int steps)
{
    moveTo(from);
    press();
    // The window manager takes over a system move or resize some time after the press;
    // moves before that would be lost to it.
    settle(150);
    for (int i = 1; i <= steps; ++i)
        moveTo(from + delta * i / steps);
    settle(100);
    release();
    settle(100);
}

void Desktop::keyDown(int code)
{
    m_backend->key(code, true);
    settle();
}

void Desktop::keyUp(int code)
{
    m_backend->key(code, false);
    settle();
}

void Desktop::tap(int code)
{
    keyDown(code);
    keyUp(code);
}

QRect Desktop::geometry(const QWidget *window) const
{
    return window ? m_backend->geometry(window) : QRect();
}

QPoint Desktop::toGlobal(const QWidget *widget, QPoint local) const
{
    const QWidget *window = widget->window();
    const QRect placed = geometry(window);
    if (placed.isNull())
        return QPoint();
    return placed.topLeft() + widget->mapTo(window, local) * scale(window);
}

QPoint Desktop::toGlobalInside(const QWidget *widget, QPoint local) const
{
    const QPoint global = toGlobal(widget, local);
    const int inside = int(scale(widget)) / 2;
    return global.isNull() ? global : global + QPoint(inside, inside);
}

qreal Desktop::scale(const QWidget *window) const
{
    return window ? m_backend->scale(window->window()) : 1;
}

QRect Desktop::toWindowSystem(const QRect &logical, const QWidget *window) const
{
    const qreal factor = scale(window);
    const QPoint origin = window->screen()->geometry().topLeft();
    return QRect(origin + (logical.topLeft() - origin) * factor, logical.size() * factor);
}

bool Desktop::isShown(const QWidget *window) const
{
    return window && m_backend->isShown(window);
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QString scaleMismatch()
{
    const QByteArray asked = qgetenv("ORVEX_DESKTOP_SCALE");
    const qreal expected = asked.isEmpty() ? 1 : asked.toDouble();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (qFuzzyCompare(ratio, expected))
        return QString();
    return QStringLiteral("the screen's device pixel ratio is %1, not %2").arg(ratio).arg(expected);
}

bool activate(QWidget *window)
{
    window->show();
    window->raise();
    // Wayland lets no client activate itself; the compositor focuses new windows.
    if (!Desktop::instance().isWayland())
        window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i)
        QTest::qWait(20);
    // The window system places the window some time after it is shown.
    for (int i = 0; i < 100 && Desktop::instance().geometry(window).isNull(); ++i)
        QTest::qWait(20);
    Desktop::settle(100);
    return window->isActiveWindow() && !Desktop::instance().geometry(window).isNull();
}

} // namespace DesktopTest

#ifndef ORVEX_TESTS_DESKTOP_DESKTOP_H
#define ORVEX_TESTS_DESKTOP_DESKTOP_H

// Real input and measured geometry on a running desktop, for the desktop test programs.
//
// Input goes through the window system as a person's would: XTest on X11, a virtual
// pointer and keyboard made through the compositor's protocols on Wayland. Keys are named
// by their evdev code (the physical key; KEY_* of linux/input-event-codes.h), so that a
// test presses the same key whatever layout is active. Geometry is asked from the window
// system (the X server, sway's tree), not from Qt's idea of where a window is.

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class QWidget;

namespace DesktopTest {

// evdev codes of the keys the tests press.
namespace Key {
enum : int {
    Escape = 1,
    Digit1 = 2, // .. Digit9 = 10, Digit0 = 11
    Minus = 12,
    Equal = 13,
    Backspace = 14,
    Tab = 15,
    Q = 16,
    W = 17,
    E = 18,
    Y = 21,
    BracketLeft = 26,
    BracketRight = 27,
    Enter = 28,
    LeftCtrl = 29,
    A = 30,
    S = 31,
    D = 32,
    Semicolon = 39,
    Apostrophe = 40,
    Grave = 41,
    LeftShift = 42,
    Backslash = 43,
    Z = 44,
    M = 50,
    Comma = 51,
    Period = 52,
    Slash = 53,
    RightShift = 54,
    LeftAlt = 56,
    Space = 57,
    F1 = 59,
    F5 = 63,
    RightCtrl = 97,
    RightAlt = 100,
    Delete = 111,
};
} // namespace Key

class Backend;

class Desktop
{
public:
    //! The desktop of the running application's platform (xcb or wayland).
    static Desktop &instance();
    ~Desktop();

    //! False, with a reason, when the platform offers no way to send real input.
    bool available() const;
    QString unavailableReason() const;
    bool isWayland() const;

    //! Pointer, in the window system's global coordinates: device pixels on X11 (where
    //! QT_SCALE_FACTOR makes a logical pixel several of them), the compositor's layout on
    //! Wayland (logical pixels: an output's scale leaves the layout as it is).
    void moveTo(QPoint global);
    void press(Qt::MouseButton button = Qt::LeftButton);
    void release(Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint global, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPoint global);
    //! Left press at \a from, moves by \a delta in \a steps steps, release.
    void drag(QPoint from, QPoint delta, int steps = 5);

    //! Physical keys, by evdev code.
    void keyDown(int code);
    void keyUp(int code);
    void tap(int code);

    //! Where the window system has the top-level \a window (its client area), or a null
    //! rectangle when it does not know the window.
    QRect geometry(const QWidget *window) const;
    //! The global point of \a local (Qt's pixels) in \a widget, from the measured place of
    //! its window, in the window system's pixels.
    QPoint toGlobal(const QWidget *widget, QPoint local) const;
    //! As toGlobal(), but where one of Qt's pixels is several of the window system's, one
    //! inside it that is not its corner: a press there lies between Qt's whole pixels.
    QPoint toGlobalInside(const QWidget *widget, QPoint local) const;
    //! How many of the window system's pixels one of Qt's pixels of \a window is.
    qreal scale(const QWidget *window) const;
    //! \a logical, a rectangle in Qt's global coordinates on the screen of \a window (its
    //! available area, say), in the window system's: scaled about the screen's corner,
    //! which Qt keeps where the window system has it.
    QRect toWindowSystem(const QRect &logical, const QWidget *window) const;
    //! True while the window system shows \a window (mapped on X11, in the tree on Wayland).
    bool isShown(const QWidget *window) const;

    //! Lets the window system and the application handle what was sent.
    static void settle(int ms = 30);

private:
    Desktop();
    std::unique_ptr<Backend> m_backend;
};

//! Polls \a condition, letting events through, until it holds or \a ms have passed.
//! Returns its last value. (QTRY_COMPARE waits three times its timeout on a failure.)
bool waitFor(const std::function<bool()> &condition, int ms = 3000);

// Compares the measured geometry of \a window with \a expected once it reached it or the
// wait ran out; a failure prints both.
#define DESKTOP_COMPARE_GEOMETRY(window, expected)                                                 \
    do {                                                                                           \
        const QRect desktopExpected_ = (expected);                                                 \
        DesktopTest::waitFor([&] {                                                                 \
            return DesktopTest::Desktop::instance().geometry(window) == desktopExpected_;          \
        });                                                                                        \
        QCOMPARE(DesktopTest::Desktop::instance().geometry(window), desktopExpected_);             \
    } while (false)

//! Empty when the screen's device pixel ratio is what the leg asked for (ORVEX_DESKTOP_SCALE,
//! 1 when unset), otherwise what it is: a leg that meant to scale checks that it did.
QString scaleMismatch();

//! Raises and focuses \a window and waits until Qt and the window system agree on it.
bool activate(QWidget *window);

} // namespace DesktopTest

#endif

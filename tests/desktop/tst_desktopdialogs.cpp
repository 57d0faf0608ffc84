// The frameless and the simple dialog on a real desktop: drags, the system's caption move
// and edge resizing, the title buttons and the window states, measured where the window
// system has the window. Places in a dialog are Qt's pixels; drags and geometry are the
// window system's, device pixels on X11: under QT_SCALE_FACTOR=2 the odd distances of the
// drags check that a dialog follows the pointer to the device pixel.

#include "desktop.h"
#include "orvextest.h"

#include <QFramelessDialog>
#include <QPushButton>
#include <QScreen>
#include <QSimpleDialog>
#include <QTest>
#include <QtMath>

using DesktopTest::Desktop;

namespace {

// Both the size each HostDialog is given and the base of the press points in dragAndResize_data():
// with 400, the right edge row presses at x 395. The fixed points there, such as (200, 200), must
// stay inside this size when it changes.
constexpr int dialogWidth = 400;
constexpr int dialogHeight = 300;

// A host dialog as the class is meant to be used: both title buttons shown, resizable
// unless told otherwise.
class HostDialog : public QSimpleDialog
{
public:
    explicit HostDialog(const QString &title, bool nativeChild = false, bool resizable = true)
        : QSimpleDialog(nullptr, title)
    {
        m_resizable = resizable;
        setupUi(QString(), QString());
        setMaxMinBtnVisible(true, true);
        if (nativeChild) {
            // As a video or web view does: the child gets a native window of its own.
            auto *child = new QWidget(m_contentWidget);
            child->setGeometry(0, 0, dialogWidth - 10, dialogHeight - 40);
            // Called for its side effect: asking for the id makes Qt create the native window. The
            // returned id is not needed.
            child->winId();
        }
        resize(dialogWidth, dialogHeight);
        move(200, 150);
    }

    // Looks the button up by object name and gives null when no child has that name; clickButton()
    // turns that into a test failure.
    QPushButton *titleButton(const char *name) const { return findChild<QPushButton *>(name); }
};

// The screen's available area, in the window system's pixels.
QRect screenArea(const QWidget *window)
{
    return Desktop::instance().toWindowSystem(window->screen()->availableGeometry(), window);
}

// The window system's geometry of \a window once it has stopped changing.
QRect settledGeometry(const QWidget *window)
{
    QRect last = Desktop::instance().geometry(window);
    // Two equal readings in a row count as settled. A window that keeps changing ends the loop
    // after 50 rounds, and the last reading is returned without a failure.
    for (int i = 0; i < 50; ++i) {
        Desktop::settle(40);
        const QRect now = Desktop::instance().geometry(window);
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

// QVERIFY2 needs a void function and returns from this helper only: with a missing or hidden
// button the failure is recorded, nothing is clicked, and the calling test runs on.
void clickButton(const QPushButton *button)
{
    QVERIFY2(button && button->isVisible(), "title button missing");
    Desktop::instance().click(Desktop::instance().toGlobal(button, button->rect().center()));
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row;
// maximize() is an ordinary member so that it is not taken for a test. Every test builds its own
// dialog on the stack, so no window state passes from one to the next.
class tst_DesktopDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void framelessDrag();
    void dragAndResize_data();
    void dragAndResize();
    void maximizeAndRestore();
    void restoreAfterContentDrag();
    void captionDoubleClick();
    void minimize();
    void closeButton();

private:
    // Maximises \a dialog with its title button; false when it did not fill the screen.
    bool maximize(HostDialog &dialog);
};

void tst_DesktopDialogs::initTestCase()
{
    QVERIFY2(Desktop::instance().available(), qPrintable(Desktop::instance().unavailableReason()));
    const QString scale = DesktopTest::scaleMismatch();
    QVERIFY2(scale.isEmpty(), qPrintable(scale));
}

void tst_DesktopDialogs::init()
{
    // Off every window, so that no hover state carries over.
    Desktop::instance().moveTo(QPoint(1, 1));
}

void tst_DesktopDialogs::cleanup()
{
    // Runs after the test function has returned, when its stack dialogs are already destroyed.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_DesktopDialogs::framelessDrag()
{
    QFramelessDialog dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("frameless drag"));
    dialog.resize(300, 200);
    dialog.move(200, 150);
    QVERIFY(DesktopTest::activate(&dialog));

    const QRect before = settledGeometry(&dialog);
    const QPoint delta(61, 41);
    Desktop::instance().drag(Desktop::instance().toGlobalInside(&dialog, QPoint(150, 100)), delta);
    DESKTOP_COMPARE_GEOMETRY(&dialog, before.translated(delta));
}

void tst_DesktopDialogs::dragAndResize_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("nativeChild");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QSize>("grown");

    const int w = dialogWidth;
    const int h = dialogHeight;
    struct Row
    {
        const char *name;
        QPoint pressAt;
        QPoint drag;
        QPoint moved;
        QSize grown;
    };
    const Row rows[] = {
        {"caption", {150, 20}, {81, 51}, {81, 51}, {0, 0}},
        {"caption at the left edge of the band", {2, 30}, {41, 21}, {41, 21}, {0, 0}},
        {"content area", {200, 200}, {-51, 31}, {-51, 31}, {0, 0}},
        {"right edge", {w - 5, 150}, {51, 0}, {0, 0}, {51, 0}},
        {"bottom edge", {200, h - 5}, {0, 41}, {0, 0}, {0, 41}},
        {"top edge", {200, 5}, {0, -25}, {0, -25}, {0, 25}},
        {"left edge", {5, 150}, {-31, 0}, {-31, 0}, {31, 0}},
        {"top-left corner", {5, 5}, {-21, -11}, {-21, -11}, {21, 11}},
        {"bottom-right corner", {w - 5, h - 5}, {41, 31}, {0, 0}, {41, 31}},
    };
    for (bool native : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s%s", row.name, native ? ", native child" : "")
                << true << native << row.pressAt << row.drag << row.moved << row.grown;
        }
    }
    // Without resizing the caption and the content area still drag the dialog.
    QTest::newRow("caption, not resizable")
        << false << false << QPoint(150, 20) << QPoint(71, -41) << QPoint(71, -41) << QSize(0, 0);
    QTest::newRow("content area, not resizable")
        << false << false << QPoint(200, 200) << QPoint(-61, 21) << QPoint(-61, 21) << QSize(0, 0);
}

void tst_DesktopDialogs::dragAndResize()
{
    QFETCH(bool, resizable);
    QFETCH(bool, nativeChild);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, drag);
    QFETCH(QPoint, moved);
    QFETCH(QSize, grown);

    HostDialog dialog(QStringLiteral("drag and resize %1").arg(QTest::currentDataTag()),
                      nativeChild, resizable);
    QVERIFY(DesktopTest::activate(&dialog));

    const QRect before = settledGeometry(&dialog);
    Desktop::instance().drag(Desktop::instance().toGlobalInside(&dialog, pressAt), drag);
    const QRect expected(before.topLeft() + moved, before.size() + grown);
    if (grown.isNull()) {
        DESKTOP_COMPARE_GEOMETRY(&dialog, expected);
        return;
    }
    // Qt asks the window manager for sizes in whole logical pixels (its size increment is
    // one of them), so under a scale factor a dragged edge ends within one logical pixel of
    // the pointer; the edges not dragged stay exactly where they were.
    const int slack = qCeil(Desktop::instance().scale(&dialog)) - 1;
    const auto near = [&](const QRect &actual) {
        const bool left = moved.x() != 0;
        const bool top = moved.y() != 0;
        const bool right = grown.width() != 0 && !left;
        const bool bottom = grown.height() != 0 && !top;
        const auto edge = [&](int a, int e, bool dragged) {
            return dragged ? qAbs(a - e) <= slack : a == e;
        };
        return edge(actual.left(), expected.left(), left) &&
               edge(actual.top(), expected.top(), top) &&
               edge(actual.right(), expected.right(), right) &&
               edge(actual.bottom(), expected.bottom(), bottom);
    };
    DesktopTest::waitFor([&] { return near(Desktop::instance().geometry(&dialog)); });
    const QRect actual = settledGeometry(&dialog);
    QVERIFY2(near(actual), qPrintable(QStringLiteral("measured %1,%2 %3x%4, expected %5,%6 %7x%8 "
                                                     "(dragged edges within %9)")
                                          .arg(actual.x())
                                          .arg(actual.y())
                                          .arg(actual.width())
                                          .arg(actual.height())
                                          .arg(expected.x())
                                          .arg(expected.y())
                                          .arg(expected.width())
                                          .arg(expected.height())
                                          .arg(slack)));
}

bool tst_DesktopDialogs::maximize(HostDialog &dialog)
{
    clickButton(dialog.titleButton("btnMax"));
    const QRect area = screenArea(&dialog);
    // Polls because the window system applies the new state some time after the click; it gives up
    // after 100 rounds, and the reading below decides.
    for (int i = 0; i < 100 && Desktop::instance().geometry(&dialog) != area; ++i)
        Desktop::settle(20);
    return Desktop::instance().geometry(&dialog) == area;
}

// Maximises with the title button, or skips where the window system has no maximised state.
#define MAXIMIZE_OR_SKIP(dialog)                                                                   \
    do {                                                                                           \
        if (!maximize(dialog)) {                                                                   \
            if (Desktop::instance().isWayland())                                                   \
                QSKIP("sway keeps a floating window at its size: no maximised state");             \
            QCOMPARE(Desktop::instance().geometry(&dialog), screenArea(&dialog));                  \
        }                                                                                          \
    } while (false)

void tst_DesktopDialogs::maximizeAndRestore()
{
    HostDialog dialog(QStringLiteral("maximise and restore"));
    QVERIFY(DesktopTest::activate(&dialog));
    const QRect normal = settledGeometry(&dialog);

    MAXIMIZE_OR_SKIP(dialog);
    QVERIFY(DesktopTest::waitFor([&] { return dialog.isMaximized(); }));
    // What a host saves while the dialog is maximised: the place it restores to.
    QCOMPARE(Desktop::instance().toWindowSystem(dialog.normalGeometry(), &dialog), normal);

    clickButton(dialog.titleButton("btnMax"));
    DESKTOP_COMPARE_GEOMETRY(&dialog, normal);
    QVERIFY(!dialog.isMaximized());
}

void tst_DesktopDialogs::restoreAfterContentDrag()
{
    HostDialog dialog(QStringLiteral("restore after a drag"));
    QVERIFY(DesktopTest::activate(&dialog));
    const QRect normal = settledGeometry(&dialog);

    MAXIMIZE_OR_SKIP(dialog);
    // A drag on the content area must not move the maximised window...
    Desktop::instance().drag(Desktop::instance().toGlobalInside(&dialog, QPoint(200, 200)),
                             QPoint(51, 31));
    QCOMPARE(settledGeometry(&dialog), screenArea(&dialog));

    // ...and one click on restore restores it.
    clickButton(dialog.titleButton("btnMax"));
    DESKTOP_COMPARE_GEOMETRY(&dialog, normal);
}

void tst_DesktopDialogs::captionDoubleClick()
{
    HostDialog dialog(QStringLiteral("caption double click"));
    QVERIFY(DesktopTest::activate(&dialog));
    const QRect normal = settledGeometry(&dialog);

    Desktop::instance().doubleClick(Desktop::instance().toGlobal(&dialog, QPoint(150, 20)));
    const QRect area = screenArea(&dialog);
    // Skips only when the double click changed nothing; if the geometry did change under Wayland,
    // the full check below still applies.
    if (Desktop::instance().isWayland() && settledGeometry(&dialog) == normal)
        QSKIP("sway keeps a floating window at its size: there is no maximised state");
    DESKTOP_COMPARE_GEOMETRY(&dialog, area);

    // The point is mapped again because the dialog's origin has moved with maximising.
    Desktop::instance().doubleClick(Desktop::instance().toGlobal(&dialog, QPoint(150, 20)));
    DESKTOP_COMPARE_GEOMETRY(&dialog, normal);
}

void tst_DesktopDialogs::minimize()
{
    HostDialog dialog(QStringLiteral("minimise"));
    QVERIFY(DesktopTest::activate(&dialog));
    const QRect normal = settledGeometry(&dialog);

    clickButton(dialog.titleButton("btnMin"));
    if (Desktop::instance().isWayland()) {
        // xdg-shell's minimise is a request that sway does not act on.
        QSKIP("sway has no minimised state");
    }
    // First the window system's view, then Qt's: the two can change at different times.
    QVERIFY(DesktopTest::waitFor([&] { return !Desktop::instance().isShown(&dialog); }));
    QVERIFY(DesktopTest::waitFor([&] { return dialog.isMinimized(); }));

    // Restored from code, as a minimised dialog has no title button on screen to click.
    dialog.showNormal();
    QVERIFY(DesktopTest::waitFor([&] { return Desktop::instance().isShown(&dialog); }));
    DESKTOP_COMPARE_GEOMETRY(&dialog, normal);
}

void tst_DesktopDialogs::closeButton()
{
    HostDialog dialog(QStringLiteral("close"));
    QVERIFY(DesktopTest::activate(&dialog));

    clickButton(dialog.titleButton("pushButtonClose"));
    QVERIFY(DesktopTest::waitFor([&] { return !dialog.isVisible(); }));
    QVERIFY(DesktopTest::waitFor([&] { return !Desktop::instance().isShown(&dialog); }));
    // The cast gives QCOMPARE two operands of the same type, since result() returns an int.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(tst_DesktopDialogs)
#include "tst_desktopdialogs.moc"

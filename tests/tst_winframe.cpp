// The titled dialog's frame as Windows drives it: hit-test and min-max-info messages sent to
// the dialog's own window, answered through Qt's Windows platform and the window procedure,
// as the system sends them when the cursor moves or the window is maximised.
// Windows only; needs Qt's windows platform (WINE_QPA_PLATFORM=windows under Wine).

#include "orvextest.h"

#include <QSimpleDialog>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <qt_windows.h>

namespace {

class ResizableDialog : public QSimpleDialog
{
public:
    explicit ResizableDialog(bool resizable) : QSimpleDialog(nullptr, QStringLiteral("frame"))
    {
        m_resizable = resizable;
        setupUi(QString(), QString());
        setMaxMinBtnVisible(true, true);
    }

    QPushButton *button(const QString &name) const
    {
        return name == QLatin1String("close") ? m_btnClose
               : name == QLatin1String("max") ? m_btnMax
                                              : m_btnMin;
    }
};

HWND windowOf(const QWidget &widget)
{
    return reinterpret_cast<HWND>(widget.winId());
}

// What the system would hear back for the cursor at (dx, dy) from the dialog's corner.
LRESULT sendHitTest(const QWidget &dialog, int dx, int dy)
{
    const QPoint screen = dialog.frameGeometry().topLeft() + QPoint(dx, dy);
    return SendMessageW(windowOf(dialog), WM_NCHITTEST, 0, MAKELPARAM(screen.x(), screen.y()));
}

// The dialog, shown at a known place on the primary screen.
bool showAt(QWidget &dialog, const QRect &geometry)
{
    dialog.setGeometry(geometry);
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

const QRect dialogGeometry(100, 100, 400, 300);

} // namespace

class tst_WinFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hitTest_data();
    void hitTest();
    void titleButtonUnderTheCursor_data();
    void titleButtonUnderTheCursor();
    void closeButtonTakesARealClick();
    void notResizableLeavesHitTestsToTheSystem();
    void minMaxInfo();
};

void tst_WinFrame::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("only Qt's windows platform hands the window's messages to it "
              "(under Wine: WINE_QPA_PLATFORM=windows with a display)");
}

void tst_WinFrame::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_WinFrame::hitTest_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("code");

    const int w = dialogGeometry.width();
    const int h = dialogGeometry.height();
    // Corners and bands, each at both ends of its 5 pixels.
    QTest::newRow("top left") << QPoint(3, 3) << int(HTTOPLEFT);
    QTest::newRow("top left, inner end") << QPoint(7, 7) << int(HTTOPLEFT);
    QTest::newRow("top right") << QPoint(w - 3, 3) << int(HTTOPRIGHT);
    QTest::newRow("top right, inner end") << QPoint(w - 7, 7) << int(HTTOPRIGHT);
    QTest::newRow("bottom left") << QPoint(3, h - 3) << int(HTBOTTOMLEFT);
    QTest::newRow("bottom right") << QPoint(w - 3, h - 3) << int(HTBOTTOMRIGHT);
    QTest::newRow("bottom right, inner end") << QPoint(w - 7, h - 7) << int(HTBOTTOMRIGHT);
    QTest::newRow("bottom") << QPoint(200, h - 3) << int(HTBOTTOM);
    QTest::newRow("bottom, inner end") << QPoint(200, h - 7) << int(HTBOTTOM);
    QTest::newRow("top") << QPoint(200, 3) << int(HTTOP);
    QTest::newRow("top, inner end") << QPoint(200, 7) << int(HTTOP);
    QTest::newRow("left") << QPoint(3, 150) << int(HTLEFT);
    QTest::newRow("left, inner end") << QPoint(7, 150) << int(HTLEFT);
    QTest::newRow("right") << QPoint(w - 3, 150) << int(HTRIGHT);
    QTest::newRow("right, inner end") << QPoint(w - 7, 150) << int(HTRIGHT);
    // The caption band, from 9 to 49 pixels down, outside the side bands.
    QTest::newRow("caption") << QPoint(200, 20) << int(HTCAPTION);
    QTest::newRow("caption, first row") << QPoint(200, 9) << int(HTCAPTION);
    QTest::newRow("caption, last row") << QPoint(200, 49) << int(HTCAPTION);
    QTest::newRow("caption, left of the left band") << QPoint(2, 20) << int(HTCAPTION);
    QTest::newRow("caption, right of the right band") << QPoint(w - 2, 20) << int(HTCAPTION);
    // Everything else is left to the system, which answers client area.
    QTest::newRow("between top band and caption") << QPoint(200, 8) << int(HTCLIENT);
    QTest::newRow("below the caption") << QPoint(200, 50) << int(HTCLIENT);
    QTest::newRow("outside the top band") << QPoint(200, 2) << int(HTCLIENT);
    QTest::newRow("inside the left band") << QPoint(8, 150) << int(HTCLIENT);
    QTest::newRow("outside the bottom band") << QPoint(200, h - 2) << int(HTCLIENT);
    QTest::newRow("content") << QPoint(200, 150) << int(HTCLIENT);
}

void tst_WinFrame::hitTest()
{
    QFETCH(QPoint, offset);
    QFETCH(int, code);

    ResizableDialog dialog(true);
    QVERIFY(showAt(dialog, dialogGeometry));
    // Keep the cursor away, so that no title button counts as under it.
    QCursor::setPos(dialog.frameGeometry().bottomRight() + QPoint(50, 50));
    QCOMPARE(int(sendHitTest(dialog, offset.x(), offset.y())), code);
}

void tst_WinFrame::titleButtonUnderTheCursor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("code");

    QTest::newRow("close") << "close" << true << int(HTCLIENT);
    QTest::newRow("maximise") << "max" << true << int(HTCLIENT);
    QTest::newRow("minimise") << "min" << true << int(HTCLIENT);
    QTest::newRow("hidden minimise button") << "min" << false << int(HTCAPTION);
}

void tst_WinFrame::titleButtonUnderTheCursor()
{
    QFETCH(QString, button);
    QFETCH(bool, shown);
    QFETCH(int, code);

    ResizableDialog dialog(true);
    QVERIFY(showAt(dialog, dialogGeometry));
    QPushButton *target = dialog.button(button);
    const QPoint centre = target->geometry().center(); // also where a hidden one would be
    target->setVisible(shown);

    // The cursor really goes there, from the content area below, as a user moves it: the
    // system asks for the hit test at each step on the way.
    const QPoint origin = dialog.frameGeometry().topLeft();
    QCursor::setPos(origin + QPoint(centre.x(), 150));
    QTest::qWait(50);
    QCursor::setPos(origin + centre);
    QTest::qWait(50);
    QCOMPARE(int(sendHitTest(dialog, centre.x(), centre.y())), code);
    // The band just below the buttons is still the caption.
    QCOMPARE(int(sendHitTest(dialog, centre.x(), 45)), int(HTCAPTION));
}

void tst_WinFrame::closeButtonTakesARealClick()
{
    ResizableDialog dialog(true);
    QVERIFY(showAt(dialog, dialogGeometry));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QPushButton *close = dialog.button(QStringLiteral("close"));
    QCursor::setPos(close->mapToGlobal(close->rect().center()));
    QTest::qWait(50);

    // A press in the caption would start the system's move loop instead.
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    QCOMPARE(SendInput(2, clicks, sizeof(INPUT)), UINT(2));
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_WinFrame::notResizableLeavesHitTestsToTheSystem()
{
    ResizableDialog dialog(false);
    QVERIFY(showAt(dialog, dialogGeometry));
    for (const QPoint &offset : {QPoint(4, 150), QPoint(200, 20), QPoint(3, 3)})
        QCOMPARE(int(sendHitTest(dialog, offset.x(), offset.y())), int(HTCLIENT));
}

void tst_WinFrame::minMaxInfo()
{
    ResizableDialog dialog(true);
    QVERIFY(showAt(dialog, dialogGeometry));

    // What the system hands in; ptMinTrackSize is the system's and stays.
    MINMAXINFO info = {};
    info.ptMaxPosition = {-8, -8};
    info.ptMaxSize = {99999, 99999};
    info.ptMinTrackSize = {123, 45};
    info.ptMaxTrackSize = {99999, 99999};
    SendMessageW(windowOf(dialog), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));

    // One screen: the dialog's screen is the primary one, so the maximised size is its work
    // area, at the screen's corner.
    const QScreen *screen = dialog.screen();
    QCOMPARE(screen, QGuiApplication::primaryScreen());
    const QRect work = screen->availableGeometry();
    QCOMPARE(QPoint(info.ptMaxPosition.x, info.ptMaxPosition.y), QPoint(0, 0));
    QCOMPARE(QSize(info.ptMaxSize.x, info.ptMaxSize.y), work.size());
    QCOMPARE(QSize(info.ptMaxTrackSize.x, info.ptMaxTrackSize.y), work.size());
    QCOMPARE(QSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y), QSize(123, 45));

    // Maximised by the system, the dialog takes exactly that.
    dialog.showMaximized();
    QTRY_COMPARE(dialog.frameGeometry(), QRect(QPoint(0, 0), work.size()));
}

QTEST_MAIN(tst_WinFrame)
#include "tst_winframe.moc"

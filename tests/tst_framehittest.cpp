// The frame hit test and the maximised geometry of a self-drawn frame.

#include "platform/framehittest.h"

#include <QTest>

using OrvexPlatform::FrameHit;

// QTest::addColumn, the rows and QFETCH carry values through QVariant, so both types must be known
// to the meta-type system before the data functions use them. The macro specialises a Qt template
// and therefore has to stay at global scope.
Q_DECLARE_METATYPE(OrvexPlatform::FrameHit)
Q_DECLARE_METATYPE(OrvexPlatform::MaximizedFrame)

namespace QTest {
// QCOMPARE uses this to print both values when a comparison fails, so a failing row shows the
// enumerator's number, not its name. The returned array is owned by QtTest, which releases it.
template<>
char *toString(const OrvexPlatform::FrameHit &hit)
{
    return QTest::toString(int(hit));
}
template<>
char *toString(const OrvexPlatform::MaximizedFrame &f)
{
    // The toLatin1() bytes die at the end of this statement; qstrdup copies them into a new[]
    // array that outlives the call, as QtTest expects.
    return qstrdup(QStringLiteral("pos %1,%2 max %3x%4 track %5x%6")
                       .arg(f.maxPosition.x())
                       .arg(f.maxPosition.y())
                       .arg(f.maxSize.width())
                       .arg(f.maxSize.height())
                       .arg(f.maxTrackSize.width())
                       .arg(f.maxTrackSize.height())
                       .toLatin1()
                       .constData());
}
} // namespace QTest

// QtTest runs the private slots and pairs them by name: a slot ending in _data fills a table
// first, then its partner runs once per row. Renaming one of a pair without the other breaks the
// link.
class tst_FrameHitTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void edgesAndCursors_data();
    void edgesAndCursors();
    void maximizedFrame_data();
    void maximizedFrame();
};

// Values in a row must follow the column order and exact types: dx, dy, size, button flag,
// expected hit.
void tst_FrameHitTest::hitTest_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("buttonUnderMouse");
    QTest::addColumn<FrameHit>("expected");

    // With W 400 and H 300 the right band is 393..397 and the bottom band 293..297.
    const QSize s(400, 300);
    // Side bands: 3..7 from the left, W-7..W-3 from the right; outside them the caption.
    QTest::newRow("dx 2 caption") << 2 << 20 << s << false << FrameHit::Caption;
    // dy 20 lies in the caption rows, so these rows also show that a side band wins over the
    // caption.
    QTest::newRow("dx 3 left") << 3 << 20 << s << false << FrameHit::Left;
    QTest::newRow("dx 7 left") << 7 << 20 << s << false << FrameHit::Left;
    QTest::newRow("dx 8 caption") << 8 << 20 << s << false << FrameHit::Caption;
    QTest::newRow("dx W-8 caption") << 392 << 20 << s << false << FrameHit::Caption;
    QTest::newRow("dx W-7 right") << 393 << 20 << s << false << FrameHit::Right;
    QTest::newRow("dx W-3 right") << 397 << 20 << s << false << FrameHit::Right;
    QTest::newRow("dx W-2 caption") << 398 << 20 << s << false << FrameHit::Caption;
    // Top band and caption band rows.
    QTest::newRow("dy 2 outside") << 200 << 2 << s << false << FrameHit::Client;
    QTest::newRow("dy 3 top") << 200 << 3 << s << false << FrameHit::Top;
    QTest::newRow("dy 7 top") << 200 << 7 << s << false << FrameHit::Top;
    // Row 8 belongs to neither band: the top band ends at 7 and the caption starts at 9.
    QTest::newRow("dy 8 unhandled") << 200 << 8 << s << false << FrameHit::Client;
    QTest::newRow("dy 9 caption") << 200 << 9 << s << false << FrameHit::Caption;
    QTest::newRow("dy 49 caption") << 200 << 49 << s << false << FrameHit::Caption;
    QTest::newRow("dy 50 unhandled") << 200 << 50 << s << false << FrameHit::Client;
    QTest::newRow("content") << 200 << 150 << s << false << FrameHit::Client;
    // Bottom band.
    QTest::newRow("dy H-8 content") << 200 << 292 << s << false << FrameHit::Client;
    QTest::newRow("dy H-7 bottom") << 200 << 293 << s << false << FrameHit::Bottom;
    QTest::newRow("dy H-3 bottom") << 200 << 297 << s << false << FrameHit::Bottom;
    QTest::newRow("dy H-2 outside") << 200 << 298 << s << false << FrameHit::Client;
    // Corners win over edges.
    QTest::newRow("top left") << 3 << 3 << s << false << FrameHit::TopLeft;
    // (7, 7) is the innermost point that is still in both the left and the top band.
    QTest::newRow("top left inner") << 7 << 7 << s << false << FrameHit::TopLeft;
    QTest::newRow("top right") << 397 << 5 << s << false << FrameHit::TopRight;
    QTest::newRow("bottom left") << 5 << 297 << s << false << FrameHit::BottomLeft;
    QTest::newRow("bottom right") << 393 << 293 << s << false << FrameHit::BottomRight;
    // Bottom is tested before left and right: a bottom-band point at dx 2 is bottom.
    QTest::newRow("bottom at dx 2") << 2 << 295 << s << false << FrameHit::Bottom;
    // A title button under the mouse keeps the caption band for the button, not the bands.
    QTest::newRow("button in caption") << 360 << 20 << s << true << FrameHit::Client;
    // 395 lies in 393..397, so the resize band still wins; the flag only takes away the caption
    // result.
    QTest::newRow("button over right band") << 395 << 20 << s << true << FrameHit::Right;
    // Outside the window, and a window smaller than both bands together.
    QTest::newRow("negative") << -5 << -5 << s << false << FrameHit::Client;
    // At 10x10 the near and far bands coincide: W-7..W-3 is also 3..7. Point (5, 5) is in all
    // four, and top left must win.
    QTest::newRow("tiny window") << 5 << 5 << QSize(10, 10) << false << FrameHit::TopLeft;
    QTest::newRow("empty window") << 0 << 0 << QSize(0, 0) << false << FrameHit::Client;
}

void tst_FrameHitTest::hitTest()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QSize, size);
    QFETCH(bool, buttonUnderMouse);
    QFETCH(FrameHit, expected);
    QCOMPARE(OrvexPlatform::frameHitTest(dx, dy, size, buttonUnderMouse), expected);
}

void tst_FrameHitTest::edgesAndCursors_data()
{
    // Edges and cursor are kept as plain int, so flag combinations and cursor shapes compare as
    // numbers; TopEdge | LeftEdge is 1 | 2 = 3.
    QTest::addColumn<FrameHit>("hit");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("cursor");
    QTest::newRow("client") << FrameHit::Client << 0 << int(Qt::ArrowCursor);
    QTest::newRow("caption") << FrameHit::Caption << 0 << int(Qt::ArrowCursor);
    QTest::newRow("left") << FrameHit::Left << int(Qt::LeftEdge) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << FrameHit::Right << int(Qt::RightEdge) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << FrameHit::Top << int(Qt::TopEdge) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << FrameHit::Bottom << int(Qt::BottomEdge) << int(Qt::SizeVerCursor);
    // Opposite corners share a diagonal cursor: top left and bottom right here, the other two
    // below.
    QTest::newRow("top left") << FrameHit::TopLeft << int(Qt::TopEdge | Qt::LeftEdge)
                              << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom right") << FrameHit::BottomRight << int(Qt::BottomEdge | Qt::RightEdge)
                                  << int(Qt::SizeFDiagCursor);
    QTest::newRow("top right") << FrameHit::TopRight << int(Qt::TopEdge | Qt::RightEdge)
                               << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom left") << FrameHit::BottomLeft << int(Qt::BottomEdge | Qt::LeftEdge)
                                 << int(Qt::SizeBDiagCursor);
}

void tst_FrameHitTest::edgesAndCursors()
{
    QFETCH(FrameHit, hit);
    QFETCH(int, edges);
    QFETCH(int, cursor);
    QCOMPARE(int(OrvexPlatform::frameHitEdges(hit)), edges);
    QCOMPARE(int(OrvexPlatform::frameHitCursor(hit)), cursor);
}

void tst_FrameHitTest::maximizedFrame_data()
{
    QTest::addColumn<QRect>("primary");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<OrvexPlatform::MaximizedFrame>("expected");

    const QRect primary(0, 0, 1920, 1080);
    QTest::newRow("primary screen")
        << primary << primary << QRect(0, 0, 1920, 1040)
        << OrvexPlatform::MaximizedFrame{QPoint(0, 0), QSize(1920, 1040), QSize(1920, 1040)};
    // The position stays (0, 0) although the screen starts at x 1920, so it is not a global
    // coordinate. The track size is the full available area, while the maximum size stops at the
    // primary's 1920x1080.
    QTest::newRow("larger screen")
        << primary << QRect(1920, 0, 2560, 1440) << QRect(1920, 0, 2560, 1400)
        << OrvexPlatform::MaximizedFrame{QPoint(0, 0), QSize(1920, 1080), QSize(2560, 1400)};
    QTest::newRow("smaller screen left of primary")
        << primary << QRect(-1280, 0, 1280, 1024) << QRect(-1280, 0, 1280, 984)
        << OrvexPlatform::MaximizedFrame{QPoint(0, 0), QSize(1280, 984), QSize(1280, 984)};
    // Width and height are limited separately: min(2560, 1920) = 1920, but min(1040, 1080) = 1040.
    QTest::newRow("wider, not taller")
        << primary << QRect(1920, 0, 2560, 1080) << QRect(1920, 0, 2560, 1040)
        << OrvexPlatform::MaximizedFrame{QPoint(0, 0), QSize(1920, 1040), QSize(2560, 1040)};
}

void tst_FrameHitTest::maximizedFrame()
{
    QFETCH(QRect, primary);
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(OrvexPlatform::MaximizedFrame, expected);
    // The rectangles are passed in as plain values, so the result does not depend on the monitors
    // of the machine running the test.
    QCOMPARE(OrvexPlatform::maximizedFrame(primary, screen, available), expected);
}

// No application object is created, so the tested functions must work without one, and a case that
// needs a widget cannot be added under this macro.
QTEST_APPLESS_MAIN(tst_FrameHitTest)
#include "tst_framehittest.moc"

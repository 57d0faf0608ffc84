/*
 * Works out which frame part a point of a self-drawn window falls on, and what follows from that
 * part: the edges a resize moves and the cursor to show. The hit value links these functions,
 * which keep no state. A separate calculation derives the maximised geometry from screen
 * rectangles.
 */
#include "framehittest.h"

namespace OrvexPlatform {

namespace {

bool inBand(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

FrameHit frameHitTest(int dx, int dy, const QSize &size, bool titleButtonUnderMouse)
{
    const int w = size.width();
    const int h = size.height();
    const bool left = inBand(dx, FrameBandOuter, FrameBandInner);
    // Mirrors the left band: at width 100 the left band is columns 3 to 7 and this one 93 to 97,
    // ends included.
    const bool right = inBand(dx, w - FrameBandInner, w - FrameBandOuter);
    const bool top = inBand(dy, FrameBandOuter, FrameBandInner);
    const bool bottom = inBand(dy, h - FrameBandInner, h - FrameBandOuter);

    // A corner lies in two bands at once, so it must be tested before the single edges, which
    // would otherwise claim it.
    if (left && top)
        return FrameHit::TopLeft;
    if (right && top)
        return FrameHit::TopRight;
    if (left && bottom)
        return FrameHit::BottomLeft;
    if (right && bottom)
        return FrameHit::BottomRight;
    if (bottom)
        return FrameHit::Bottom;
    if (top)
        return FrameHit::Top;
    if (left)
        return FrameHit::Left;
    if (right)
        return FrameHit::Right;
    // Only the row is checked, so the caption also takes the columns outside the side bands, such
    // as column 1.
    if (inBand(dy, CaptionBandTop, CaptionBandBottom) && !titleButtonUnderMouse)
        return FrameHit::Caption;
    return FrameHit::Client;
}

Qt::Edges frameHitEdges(FrameHit hit)
{
    switch (hit) {
    case FrameHit::Left:
        return Qt::LeftEdge;
    case FrameHit::Right:
        return Qt::RightEdge;
    case FrameHit::Top:
        return Qt::TopEdge;
    case FrameHit::Bottom:
        return Qt::BottomEdge;
    case FrameHit::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case FrameHit::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case FrameHit::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case FrameHit::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case FrameHit::Caption:
    case FrameHit::Client:
        // Both give no edges; startSystemFrameAction() rejects Client first and takes empty edges
        // as a move.
        break;
    }
    return Qt::Edges();
}

Qt::CursorShape frameHitCursor(FrameHit hit)
{
    switch (hit) {
    case FrameHit::Left:
    case FrameHit::Right:
        return Qt::SizeHorCursor;
    case FrameHit::Top:
    case FrameHit::Bottom:
        return Qt::SizeVerCursor;
    case FrameHit::TopLeft:
    case FrameHit::BottomRight:
        return Qt::SizeFDiagCursor;
    case FrameHit::TopRight:
    case FrameHit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case FrameHit::Caption:
    case FrameHit::Client:
        break;
    }
    return Qt::ArrowCursor;
}

MaximizedFrame maximizedFrame(const QRect &primaryScreen, const QRect &windowScreen,
                              const QRect &availableArea)
{
    MaximizedFrame frame;
    frame.maxPosition = QPoint(0, 0);
    // Width and height are decided separately: a 1920x1080 primary, a 2560x1080 screen and a
    // 2560x1040 work area give 1920x1040.
    frame.maxSize.setWidth(windowScreen.width() > primaryScreen.width() ? primaryScreen.width()
                                                                        : availableArea.width());
    frame.maxSize.setHeight(windowScreen.height() > primaryScreen.height()
                                ? primaryScreen.height()
                                : availableArea.height());
    frame.maxTrackSize = availableArea.size();
    return frame;
}

} // namespace OrvexPlatform

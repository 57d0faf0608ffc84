#ifndef ORVEX_PLATFORM_FRAMEHITTEST_H
#define ORVEX_PLATFORM_FRAMEHITTEST_H

// Hit testing and maximised size of a window that draws its own frame. Pure functions,
// shared by the Windows message path and by the system move/resize path elsewhere.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace OrvexPlatform {

enum class FrameHit {
    Client, // not part of the frame: the window's own content handles it
    Caption,
    Left,
    Right,
    Top,
    TopLeft,
    TopRight,
    Bottom,
    BottomLeft,
    BottomRight,
};

// Resize bands are 5 pixels wide, 3 pixels inside the left and top edges and 2 pixels
// inside the right and bottom edges; the caption band lies between these rows.
constexpr int FrameBandOuter = 3;
constexpr int FrameBandInner = 7;
constexpr int CaptionBandTop = 9;
constexpr int CaptionBandBottom = 49;

/*!
 * Classifies the point (\a dx, \a dy), relative to the top-left corner of a \a size window.
 * Corners come first, then bottom, top, left and right edges, then the caption band,
 * which does not count while \a titleButtonUnderMouse is set.
 */
FrameHit frameHitTest(int dx, int dy, const QSize &size, bool titleButtonUnderMouse);

//! The edges a system resize starts from for \a hit; none for Caption and Client.
Qt::Edges frameHitEdges(FrameHit hit);

//! The cursor shown over \a hit: a resize shape over the bands, an arrow otherwise.
Qt::CursorShape frameHitCursor(FrameHit hit);

//! The maximised geometry a window asks the system for.
struct MaximizedFrame
{
    QPoint maxPosition;
    QSize maxSize;
    QSize maxTrackSize;

    bool operator==(const MaximizedFrame &other) const
    {
        return maxPosition == other.maxPosition && maxSize == other.maxSize &&
               maxTrackSize == other.maxTrackSize;
    }
};

/*!
 * Maximised geometry from the primary screen's geometry, the geometry of the screen that
 * holds the window and that screen's available area. The system measures the maximised
 * size against the primary screen: on a screen larger than the primary one the primary's
 * extent is asked for, otherwise the work area's.
 */
MaximizedFrame maximizedFrame(const QRect &primaryScreen, const QRect &windowScreen,
                              const QRect &availableArea);

} // namespace OrvexPlatform

#endif

// resource-generator: draws the images of the library's compiled-in resource tree and of
// the optional host pack, so that every picture in the repository can be remade from code.
//
// Usage: resource-generator LIBRARY_DIR HOSTPACK_DIR
//   LIBRARY_DIR   receives common/ and newMsgBox/ (src/resources in the source tree)
//   HOSTPACK_DIR  receives the images hosts are expected to provide (resources/hostpack)
//
// Everything is drawn with paths only (no fonts), so the output does not depend on the
// fonts installed on the machine that runs it.

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <QtEndian>

#include <cstdio>
#include <functional>

namespace {

using Drawer = std::function<void(QPainter &, const QSize &)>;

// Paths that could not be written, one per line. savePng() and writeIcon() append to it and carry
// on; main() prints the list and turns it into the exit status.
QString g_failed;

// Gives the drawer a canvas with antialiasing on; a drawer that needs hard pixel edges switches it
// off itself.
QImage draw(const QSize &size, const Drawer &drawer)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so what the drawer leaves alone would be garbage without
    // this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawer(painter, size);
    // Ends the drawing before the image is converted, while no painter is active on it any more.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool savePng(const QImage &image, const QString &path)
{
    // Folders are made on demand. A failure here needs no check of its own, since the save below
    // then fails and is recorded.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        g_failed += path + QLatin1Char('\n');
        return false;
    }
    return true;
}

void writePng(const QString &path, const QSize &size, const Drawer &drawer)
{
    savePng(draw(size, drawer), path);
}

// --- shapes ------------------------------------------------------------------------------

void cross(QPainter &p, const QPointF &centre, qreal arm, qreal width, const QColor &colour)
{
    // The arm is half the extent on each axis: 7 around (16,16) runs from (9,9) to (23,23) and
    // across. Flat caps keep the strokes from reaching beyond these points.
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    p.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
}

// The corners are fractions of the box, so the same tick serves several sizes. In a 12-pixel box
// at the origin they are (2.64,6.24), (5.16,8.64) and (9.36,3.6).
void checkMark(QPainter &p, const QRectF &box, qreal width, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
    path.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A brush left by an earlier shape, such as disc(), would fill the open path as if it were
    // closed.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void disc(QPainter &p, const QSize &s, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // One pixel is left free on each side so the smoothed edge is not cut off: in a 32-pixel image
    // the circle runs from 1 to 31.
    p.drawEllipse(QRectF(1, 1, s.width() - 2, s.height() - 2));
}

// A square outline drawn on pixel edges: 'width' pixels wide, inside the image.
void squareOutline(QPainter &p, const QSize &s, int width, const QColor &colour)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const int w = s.width();
    const int h = s.height();
    // The four bars must not overlap, or a translucent colour would be blended twice in the
    // corners. Top and bottom take the corners and the sides fill the rest: at 12 pixels and width
    // 2 the side bars are 8 high. Antialiasing stays off afterwards.
    p.drawRect(0, 0, w, width);
    p.drawRect(0, h - width, w, width);
    p.drawRect(0, width, width, h - 2 * width);
    p.drawRect(w - width, width, width, h - 2 * width);
}

void triangle(QPainter &p, const QSize &s, bool down, const QColor &colour)
{
    // 1-pixel separator at the left edge, then a 10-pixel wide triangle in the centre.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 0, 1, s.height(), colour);
    // Back on for the slanted sides; the separator needed exact pixels.
    p.setRenderHint(QPainter::Antialiasing, true);
    // In a 24-pixel image the centre is (12,12), which gives a downward triangle with the corners
    // (7,9.5), (17,9.5) and (12,14.5).
    const qreal cx = s.width() / 2.0;
    const qreal cy = s.height() / 2.0;
    QPainterPath path;
    if (down) {
        path.moveTo(cx - 5, cy - 2.5);
        path.lineTo(cx + 5, cy - 2.5);
        path.lineTo(cx, cy + 2.5);
    } else {
        path.moveTo(cx - 5, cy + 2.5);
        path.lineTo(cx + 5, cy + 2.5);
        path.lineTo(cx, cy - 2.5);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A speech bubble, the "talk" mark of the window icon and of the logo.
QPainterPath bubble(const QRectF &r)
{
    QPainterPath path;
    // The body takes the upper 78 percent of the height and the tail reaches down to the bottom
    // edge. bubbleDots() depends on this share.
    const QRectF body(r.left(), r.top(), r.width(), r.height() * 0.78);
    path.addRoundedRect(body, r.width() * 0.22, r.height() * 0.22);
    QPainterPath tail;
    // The tail begins one unit inside the body, so the two shapes overlap and united() joins them
    // into one outline.
    tail.moveTo(r.left() + r.width() * 0.22, body.bottom() - 1);
    tail.lineTo(r.left() + r.width() * 0.18, r.bottom());
    tail.lineTo(r.left() + r.width() * 0.46, body.bottom() - 1);
    tail.closeSubpath();
    return path.united(tail);
}

// Three dots inside the bubble body.
QPainterPath bubbleDots(const QRectF &r)
{
    QPainterPath path;
    const qreal radius = r.width() * 0.07;
    // 0.39 is half of the 0.78 that bubble() gives the body, which centres the dots in it
    // vertically. Change both together.
    const qreal y = r.top() + r.height() * 0.39;
    // Runs over -1, 0 and 1: one dot in the middle and one on each side, 24 percent of the width
    // away.
    for (int i = -1; i <= 1; ++i)
        path.addEllipse(QPointF(r.center().x() + i * r.width() * 0.24, y), radius, radius);
    return path;
}

// --- library images ----------------------------------------------------------------------

void windowBackground(QPainter &p, const QSize &)
{
    const QColor blue(0x84, 0xB8, 0xEC);
    // 3 pixels of transparent margin, a rounded blue rectangle, the title band rows 3..34,
    // then a white interior framed by two pixels of blue.
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Fills columns 5 to 42 and rows 35 to 42. The blue rectangle covers 3 to 44 both ways, so two
    // blue pixels remain at the sides and below, and 32 rows above.
    p.fillRect(QRect(5, 35, 38, 8), Qt::white);
}

// Draws the mark in full colour first and then reduces it to a palette, as QPainter cannot paint
// on an indexed image.
QImage logoImage()
{
    const QImage argb = draw(QSize(16, 16), [](QPainter &p, const QSize &) {
        // The dots are cut out as holes, so whatever lies behind the logo shows through them;
        // talkIcon() paints them white instead.
        QPainterPath mark =
            bubble(QRectF(1, 2, 14, 13)).subtracted(bubbleDots(QRectF(1, 2, 14, 13)));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(mark);
    });
    // Palette image: white at 16 alpha levels, entry 0 fully transparent.
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    QVector<QRgb> table;
    // Steps of 17 spread the levels 0 to 15 over the whole alpha range, 0 to 255.
    for (int level = 0; level < 16; ++level)
        table.append(qRgba(255, 255, 255, level * 17));
    indexed.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        // Adding 8 before dividing rounds to the nearest level: alpha 8 gives 0, 9 gives 1, 128
        // gives 8 and 255 gives 15, so the index stays within the table.
        for (int x = 0; x < argb.width(); ++x)
            indexed.setPixel(x, y, uint((qAlpha(argb.pixel(x, y)) + 8) / 17));
    }
    return indexed;
}

void talkIcon(QPainter &p, const QSize &s)
{
    // Both axes are scaled from the width, so the picture fits square images only; writeIcon()
    // asks for no others.
    const qreal w = s.width();
    const QRectF area(w * 0.06, w * 0.10, w * 0.88, w * 0.82);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x32, 0xAC, 0xFB));
    p.drawPath(bubble(area));
    p.setBrush(Qt::white);
    p.drawPath(bubbleDots(area));
}

// One 32-bit DIB entry of an icon file: BITMAPINFOHEADER, bottom-up BGRA rows, AND mask.
QByteArray dibEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, while the numbers in an icon file are
    // little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Mask rows hold one bit per pixel and are padded to a multiple of four bytes: 16 pixels take
    // 4 bytes, 48 take 8 although 6 would hold them.
    const int maskStride = ((w + 31) / 32) * 4;
    // The height is doubled because in an icon it counts the colour rows and the mask rows
    // together. The image size covers both parts as well: at 16 pixels 1024 bytes of colour and 64
    // of mask, 1088 in all.
    out << quint32(40) << qint32(w) << qint32(h * 2) << quint16(1) << quint16(32) << quint32(0)
        << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
        << quint32(0);
    // A positive height in the header means that the last row comes first; the mask below follows
    // the same order.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb px = image.pixel(x, y);
            out << quint8(qBlue(px)) << quint8(qGreen(px)) << quint8(qRed(px))
                << quint8(qAlpha(px));
        }
    }
    // The alpha channel decides; the mask marks fully transparent pixels for old readers.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        // Streaming the array with << would put its length in front of the bytes.
        out.writeRawData(row.constData(), row.size());
    }
    return data;
}

// Encodes into memory, because writeIcon() needs the size of each image before it can write the
// directory.
QByteArray pngEntry(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Qt's icon writer stores one image per file, so the icon with its eight sizes is put
// together here: the 256-pixel image as PNG (as Windows Vista and later store it), the
// others as 32-bit bitmaps.
void writeIcon(const QString &path)
{
    // The directory loop below uses this array and the entries with the same index, so both have
    // to keep the same order.
    const int sizes[] = {256, 128, 96, 64, 48, 32, 24, 16};
    QVector<QByteArray> entries;
    for (int size : sizes) {
        const QImage image = draw(QSize(size, size), talkIcon);
        entries.append(size >= 256 ? pngEntry(image) : dibEntry(image));
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The six-byte file header: a reserved zero, type 1 for an icon, and the number of images.
    out << quint16(0) << quint16(1) << quint16(entries.size());
    // The image data begins after the header and one 16-byte directory record per image: with
    // eight images at byte 134.
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const int size = sizes[i];
        // Width and height have one byte each, and the format writes 256 as 0.
        out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    // The images must follow in directory order without gaps, since the offsets were added up that
    // way.
    for (const QByteArray &entry : entries)
        out.writeRawData(entry.constData(), entry.size());

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure just like a file that cannot be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
        g_failed += path + QLatin1Char('\n');
}

void infoMark(QPainter &p, const QSize &)
{
    // An italic "i": a dot and a slanted stem.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(17.6, 9.5), 2.0, 2.0);
    QPainterPath stem;
    // The stem keeps a width of 3.6 and moves 2.6 to the left over its 11 rows, which gives the
    // slant. The positions are fixed and fit the 32-pixel disc it is drawn on.
    stem.moveTo(15.6, 13.5);
    stem.lineTo(19.2, 13.5);
    stem.lineTo(16.6, 24.5);
    stem.lineTo(13.0, 24.5);
    stem.closeSubpath();
    p.drawPath(stem);
}

void exclamationMark(QPainter &p, const QSize &)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bar and the dot share the centre x = 16 of a 32-pixel image: the bar runs from 14.5 to
    // 17.5 and from row 7 to 19, with the dot below it.
    p.drawRoundedRect(QRectF(14.5, 7, 3, 12), 1.5, 1.5);
    p.drawEllipse(QPointF(16, 23.5), 1.8, 1.8);
}

void closeSquare(QPainter &p, const QSize &s, const QColor &colour, qreal arm, qreal width)
{
    // A square with only its top-right corner rounded, so it fits a window's corner.
    QPainterPath path;
    const qreal r = 4;
    path.moveTo(0, 0);
    path.lineTo(s.width() - r, 0);
    // The control point is the corner itself, so the curve bends from (28,0) to (32,4) in a
    // 32-pixel square.
    path.quadTo(s.width(), 0, s.width(), r);
    path.lineTo(s.width(), s.height());
    path.lineTo(0, s.height());
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    // The centre is fixed, so the cross sits in the middle only when the image is 32 by 32, as it
    // is for the callers here.
    cross(p, QPointF(16, 16), arm, width, Qt::white);
}

void writeLibrary(const QString &root)
{
    const QString common = root + QStringLiteral("/common/");
    const QString msgBox = root + QStringLiteral("/newMsgBox/");
    const QSize box(12, 12);
    const QSize button(32, 32);
    const QSize arrow(24, 24);

    // Drawn once and saved under two names, which keeps the two files identical.
    const QImage background = draw(QSize(48, 48), windowBackground);
    savePng(background, common + QStringLiteral("blue_box_bg_new.png"));
    savePng(background, msgBox + QStringLiteral("common_dialog_background.png"));

    writePng(common + QStringLiteral("btn_choose_normal.png"), box,
             [](QPainter &p, const QSize &s) { squareOutline(p, s, 1, QColor(0xBB, 0xC8, 0xD2)); });
    writePng(common + QStringLiteral("btn_choose_hover.png"), box,
             [](QPainter &p, const QSize &s) { squareOutline(p, s, 1, QColor(0x8B, 0x9D, 0xAE)); });
    // Pressed keeps the hover colour and differs by its outline of two pixels.
    writePng(common + QStringLiteral("btn_choose_pressed.png"), box,
             [](QPainter &p, const QSize &s) { squareOutline(p, s, 2, QColor(0x8B, 0x9D, 0xAE)); });
    writePng(common + QStringLiteral("btn_choose_disable.png"), box,
             [](QPainter &p, const QSize &s) {
                 // The outline is half transparent too and blends with this fill, so the order of
                 // the two steps affects its colour.
                 p.fillRect(QRect(QPoint(0, 0), s), QColor(0xDB, 0xE5, 0xED, 0x80));
                 squareOutline(p, s, 1, QColor(0xBB, 0xC9, 0xD3, 0x80));
             });
    // Builds a drawer for a ticked box. The inner function copies both colours, so it does not
    // depend on how long the arguments live.
    const auto checked = [](const QColor &fill, const QColor &mark) {
        return [fill, mark](QPainter &p, const QSize &s) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(QPoint(0, 0), s), fill);
            // The square needs hard edges and the slanted tick smooth ones, hence the switch
            // between them.
            p.setRenderHint(QPainter::Antialiasing, true);
            checkMark(p, QRectF(QPointF(0, 0), s), 1.6, mark);
        };
    };
    writePng(common + QStringLiteral("btn_choosen_normal.png"), box,
             checked(QColor(0x90, 0xD3, 0x50), Qt::white));
    writePng(common + QStringLiteral("btn_choosen_hover.png"), box,
             checked(QColor(0x99, 0xE4, 0x51), Qt::white));
    writePng(common + QStringLiteral("btn_choosen_pressed.png"), box,
             checked(QColor(0x79, 0xB6, 0x40), Qt::white));
    writePng(common + QStringLiteral("btn_choosen_disable.png"), box,
             checked(QColor(0xD9, 0xE3, 0xEB, 0x80), QColor(0x9A, 0xA4, 0xAD, 0xC0)));

    // The hover and pressed images of this button come from writeHostPack(), with the same arm of
    // 7 and width of 2. Change them together, or the cross will jump between states.
    writePng(common + QStringLiteral("btn_close_normal.png"), button,
             [](QPainter &p, const QSize &) { cross(p, QPointF(16, 16), 7, 2, Qt::white); });

    writePng(common + QStringLiteral("btn_down_normal.png"), arrow,
             [](QPainter &p, const QSize &s) { triangle(p, s, true, QColor(0xCF, 0xCF, 0xCF)); });
    writePng(common + QStringLiteral("btn_down_hover.png"), arrow,
             [](QPainter &p, const QSize &s) { triangle(p, s, true, QColor(0xC8, 0xDF, 0xF7)); });
    // The last number is the alpha: 31 of 255 leaves the arrow about 12 percent opaque.
    writePng(
        common + QStringLiteral("btn_down_disable.png"), arrow,
        [](QPainter &p, const QSize &s) { triangle(p, s, true, QColor(0x52, 0x52, 0x52, 31)); });
    writePng(common + QStringLiteral("btn_up.png"), arrow,
             [](QPainter &p, const QSize &s) { triangle(p, s, false, QColor(0xC8, 0xDF, 0xF7)); });

    savePng(logoImage(), common + QStringLiteral("icon_logo.png"));

    // The normal state is a bare cross on a transparent ground; the other two put the same cross,
    // arm 5 and width 1.2, on a coloured square.
    const QImage closeNormal = draw(
        button, [](QPainter &p, const QSize &) { cross(p, QPointF(16, 16), 5, 1.2, Qt::white); });
    const QImage closeHover = draw(button, [](QPainter &p, const QSize &s) {
        closeSquare(p, s, QColor(0xEE, 0x52, 0x61), 5, 1.2);
    });
    const QImage closePressed = draw(button, [](QPainter &p, const QSize &s) {
        closeSquare(p, s, QColor(0xE3, 0x3B, 0x4B), 5, 1.2);
    });
    // The three images are each saved twice, and the names do not match between the folders: the
    // pressed one ends in "press" here and in "pressed" under newMsgBox.
    savePng(closeNormal, common + QStringLiteral("pop_close_normal.png"));
    savePng(closeHover, common + QStringLiteral("pop_close_hover.png"));
    savePng(closePressed, common + QStringLiteral("pop_close_press.png"));
    savePng(closeNormal, msgBox + QStringLiteral("btn_close_normal.png"));
    savePng(closeHover, msgBox + QStringLiteral("btn_close_hover.png"));
    savePng(closePressed, msgBox + QStringLiteral("btn_close_pressed.png"));

    writeIcon(common + QStringLiteral("talk.ico"));

    // In these four icons the disc has to come first, because the mark is painted over it.
    writePng(msgBox + QStringLiteral("icon_info.png"), button, [](QPainter &p, const QSize &s) {
        disc(p, s, QColor(0x32, 0xAC, 0xFB));
        infoMark(p, s);
    });
    writePng(msgBox + QStringLiteral("icon_success.png"), button, [](QPainter &p, const QSize &s) {
        disc(p, s, QColor(0x90, 0xD3, 0x50));
        checkMark(p, QRectF(4, 4, 24, 24), 2.6, Qt::white);
    });
    writePng(msgBox + QStringLiteral("icon_warning.png"), button, [](QPainter &p, const QSize &s) {
        disc(p, s, QColor(0xF6, 0x63, 0x75));
        exclamationMark(p, s);
    });
    // Shares its red disc with the warning icon, so the two are told apart by the mark alone.
    writePng(msgBox + QStringLiteral("icon_error.png"), button, [](QPainter &p, const QSize &s) {
        disc(p, s, QColor(0xF6, 0x63, 0x75));
        cross(p, QPointF(16, 16), 5.5, 2.6, Qt::white);
    });
    // The same cross as the normal close button, in half-transparent grey.
    writePng(msgBox + QStringLiteral("pop_close_disable.png"), button,
             [](QPainter &p, const QSize &) {
                 cross(p, QPointF(16, 16), 5, 1.2, QColor(0xCC, 0xCC, 0xCC, 0x80));
             });
}

// --- host pack ---------------------------------------------------------------------------

// The title-button states of the host pack: a faint white plate on hover, a stronger one
// when pressed, on top of the white symbol.
void titleButton(QPainter &p, const QSize &s, int state,
                 const std::function<void(QPainter &)> &symbol)
{
    // State 0 gets no plate at all. The alpha values make the plate 20 percent opaque on hover and
    // 33 percent in the other state.
    if (state > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, state == 1 ? 0x33 : 0x55));
        p.drawRect(QRect(QPoint(0, 0), s));
    }
    // The symbols are made of one-pixel lines at whole coordinates, which stay crisp only without
    // smoothing. The symbol goes on last, over the plate.
    p.setRenderHint(QPainter::Antialiasing, false);
    symbol(p);
}

void radio(QPainter &p, const QSize &s, bool on, int state)
{
    // state: 0 normal, 1 hover, 2 pressed (click), 3 disabled
    const QRectF ring = QRectF(QPointF(0, 0), s).adjusted(0.5, 0.5, -0.5, -0.5);
    // The ring is inset by half a pixel, so a one-pixel pen centred on it just stays inside the
    // image: 0.5 to 11.5 at 12 pixels.
    if (!on) {
        const QColor outline = state == 0   ? QColor(0xBB, 0xC8, 0xD2)
                               : state == 3 ? QColor(0xBB, 0xC9, 0xD3, 0x80)
                                            : QColor(0x8B, 0x9D, 0xAE);
        p.setBrush(state == 3 ? QColor(0xDB, 0xE5, 0xED, 0x80) : QColor(Qt::transparent));
        p.setPen(QPen(outline, state == 2 ? 2 : 1));
        // The pressed pen is two pixels wide and needs another half pixel of inset: the line runs
        // at 1 to 11 and its stroke again covers 0 to 12.
        p.drawEllipse(state == 2 ? ring.adjusted(0.5, 0.5, -0.5, -0.5) : ring);
        return;
    }
    const QColor fill = state == 0   ? QColor(0x90, 0xD3, 0x50)
                        : state == 1 ? QColor(0x99, 0xE4, 0x51)
                        : state == 2 ? QColor(0x79, 0xB6, 0x40)
                                     : QColor(0xD9, 0xE3, 0xEB, 0x80);
    // Without a pen the filled disc takes the area within the ring line, 11 pixels across in a
    // 12-pixel image.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(ring);
    p.setBrush(state == 3 ? QColor(0x9A, 0xA4, 0xAD, 0xC0) : QColor(Qt::white));
    // The dot's radius is 18 percent of the size, 2.16 pixels at 12.
    p.drawEllipse(QRectF(QPointF(0, 0), s).center(), s.width() * 0.18, s.height() * 0.18);
}

void writeHostPack(const QString &root)
{
    const QString common = root + QStringLiteral("/common/");
    const QSize button(32, 32);
    // The position in this list is also the state passed to titleButton(), so the order has to
    // stay normal, hover, pressed.
    const char *states[] = {"normal", "hover", "press"};

    for (int state = 0; state < 3; ++state) {
        const QString suffix = QLatin1String(states[state]) + QStringLiteral(".png");
        writePng(common + QStringLiteral("pop_min_") + suffix, button,
                 [state](QPainter &p, const QSize &s) {
                     titleButton(p, s, state,
                                 [](QPainter &q) { q.fillRect(11, 16, 10, 1, Qt::white); });
                 });
        writePng(common + QStringLiteral("pop_max_") + suffix, button,
                 [state](QPainter &p, const QSize &s) {
                     titleButton(p, s, state, [](QPainter &q) {
                         q.setPen(Qt::white);
                         q.setBrush(Qt::NoBrush);
                         // With a one-pixel pen a 9 by 9 rectangle covers ten pixels each way,
                         // columns 11 to 20, the same width as the bar of the minimise symbol.
                         q.drawRect(11, 11, 9, 9);
                     });
                 });
        writePng(common + QStringLiteral("pop_zoom_") + suffix, button,
                 [state](QPainter &p, const QSize &s) {
                     titleButton(p, s, state, [](QPainter &q) {
                         q.setPen(Qt::white);
                         q.setBrush(Qt::NoBrush);
                         // The front window covers columns 11 to 18 and rows 13 to 20. The two
                         // lines show the top and right edges of a second one, shifted two pixels
                         // to the right and up.
                         q.drawRect(11, 13, 7, 7);
                         q.drawLine(13, 11, 20, 11);
                         q.drawLine(20, 11, 20, 18);
                     });
                 });
    }

    writePng(
        common + QStringLiteral("btn_close_hover.png"), button,
        [](QPainter &p, const QSize &s) { closeSquare(p, s, QColor(0xEE, 0x52, 0x61), 7, 2); });
    writePng(
        common + QStringLiteral("btn_close_pressed.png"), button,
        [](QPainter &p, const QSize &s) { closeSquare(p, s, QColor(0xE3, 0x3B, 0x4B), 7, 2); });

    writePng(common + QStringLiteral("menu_icon_arrow.png"), QSize(16, 16),
             [](QPainter &p, const QSize &) {
                 QPainterPath path;
                 // Points to the right: the base runs from row 4 to 12 and the tip lies at (11,8),
                 // halfway down the image.
                 path.moveTo(6, 4);
                 path.lineTo(11, 8);
                 path.lineTo(6, 12);
                 path.closeSubpath();
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0x99, 0x99, 0x99));
                 p.drawPath(path);
             });

    const QSize indicator(12, 12);
    // The order must match the state numbers in radio(): "click" is 2, the pressed state, and
    // "disabled" is 3.
    const char *radioStates[] = {"normal", "hover", "click", "disabled"};
    for (int state = 0; state < 4; ++state) {
        const QString suffix = QLatin1String(radioStates[state]) + QStringLiteral(".png");
        // The names differ by a single letter: without the n the button is off, with it the button
        // is on.
        writePng(common + QStringLiteral("btn_choose2_") + suffix, indicator,
                 [state](QPainter &p, const QSize &s) { radio(p, s, false, state); });
        writePng(common + QStringLiteral("btn_choose2n_") + suffix, indicator,
                 [state](QPainter &p, const QSize &s) { radio(p, s, true, state); });
    }

    // Content picture of icon kind 5: an empty-state drawing, a grey face with a slash.
    writePng(root + QStringLiteral("/newMsgBox/nohorse.png"), QSize(66, 68),
             [](QPainter &p, const QSize &) {
                 const QColor grey(0xB4, 0xBE, 0xC8);
                 p.setPen(QPen(grey, 3));
                 p.setBrush(QColor(0xEE, 0xF2, 0xF6));
                 p.drawEllipse(QRectF(6, 7, 54, 54));
                 p.setPen(Qt::NoPen);
                 p.setBrush(grey);
                 p.drawEllipse(QPointF(24, 28), 3.5, 3.5);
                 p.drawEllipse(QPointF(42, 28), 3.5, 3.5);
                 p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap));
                 p.setBrush(Qt::NoBrush);
                 // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                 // o'clock. Starting at 30 and sweeping 120 degrees gives the upper part of the
                 // ellipse, so the mouth turns down.
                 p.drawArc(QRectF(22, 38, 22, 14), 30 * 16, 120 * 16);
                 // Drawn last so that it crosses the whole face; it passes through the face's
                 // centre at (33,34).
                 p.drawLine(QPointF(14, 15), QPointF(52, 53));
             });
}

} // namespace

// No application object is created, which is enough for painting shapes on a QImage; drawing text
// would need one. The exit status is 2 for wrong arguments, 1 if any image could not be written
// and 0 otherwise.
int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: resource-generator LIBRARY_DIR HOSTPACK_DIR\n");
        return 2;
    }
    // Both trees are written before failures are looked at, so a single run reports every path
    // that failed.
    writeLibrary(QString::fromLocal8Bit(argv[1]));
    writeHostPack(QString::fromLocal8Bit(argv[2]));
    if (!g_failed.isEmpty()) {
        std::fprintf(stderr, "resource-generator: could not write:\n%s", qPrintable(g_failed));
        return 1;
    }
    return 0;
}

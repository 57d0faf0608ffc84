#include "imagevalues.h"

#include "imagepaths.h"
#include "qorvex.h"
#include "reading/boundedread.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// Opens \a reader on \a path after the checks that keep a hostile path harmless: a named
// pipe would block the reader for ever, a device would be read without end, and a small
// file can declare an image of gigabytes.
QString openChecked(QImageReader &reader, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("there is no file %1").arg(path.left(200));
    if (!isReadableFile(path))
        return QStringLiteral("%1 is not a regular file").arg(path.left(200));
    if (info.size() > QOrvex::MaxFileSize)
        return QStringLiteral("%1 is longer than %2 bytes")
            .arg(path.left(200))
            .arg(QOrvex::MaxFileSize);
    reader.setFileName(path);
    if (!reader.canRead())
        return QStringLiteral("%1 is no image Qt can read: %2")
            .arg(path.left(200), reader.errorString());
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > QOrvex::MaxImagePixels)
        return QStringLiteral("%1 is %2x%3 pixels, more than the %4 an image may have")
            .arg(path.left(200))
            .arg(size.width())
            .arg(size.height())
            .arg(QOrvex::MaxImagePixels);
    return QString();
}

QImage readImage(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader;
    if (!openChecked(reader, path).isEmpty())
        return QImage();
    return reader.read();
}

// The highest device pixel ratio of the screens, as QIcon asks it.
qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The "@Nx" image for \a path on the screens there are, or a null image when there is none
// (or it cannot be used).
QImage highDensityImage(const QString &path)
{
    int ratio = 1;
    const QString dense = OrvexImagePaths::highDensityFile(path, screenRatio(), &ratio);
    if (ratio <= 1)
        return QImage();
    QImage image = readImage(dense);
    if (!image.isNull())
        image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QString OrvexImageValues::problem(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QImageReader reader;
    const QString refusal = openChecked(reader, path);
    if (!refusal.isEmpty())
        return refusal;
    // A damaged or cut-off file shows only when decoded.
    if (reader.read().isNull())
        return QStringLiteral("%1 cannot be decoded: %2").arg(path.left(200), reader.errorString());
    return QString();
}

QIcon OrvexImageValues::icon(const QString &path)
{
    // Through a pixmap, not QIcon(path): an icon reads its file when first painted, long
    // after the checks, and the path may name something else by then.
    // Like QIcon(path), it holds the "@Nx" image for the screens there are next to it.
    const QImage image = readImage(path);
    if (image.isNull())
        return QIcon();
    QIcon icon(QPixmap::fromImage(image));
    const QImage dense = highDensityImage(path);
    if (!dense.isNull())
        icon.addPixmap(QPixmap::fromImage(dense));
    return icon;
}

QPixmap OrvexImageValues::pixmap(const QString &path)
{
    // The "@Nx" image where the screens want one, the named one otherwise (and when the
    // dense one cannot be used).
    const QImage image = readImage(path);
    if (image.isNull())
        return QPixmap();
    const QImage dense = highDensityImage(path);
    return QPixmap::fromImage(dense.isNull() ? image : dense);
}

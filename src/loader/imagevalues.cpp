#include "imagevalues.h"

#include "qorvex.h"
#include "reading/boundedread.h"

#include <QFileInfo>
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
    const QImage image = readImage(path);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QPixmap OrvexImageValues::pixmap(const QString &path)
{
    const QImage image = readImage(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

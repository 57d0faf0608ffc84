/*
 * Works out which file to open for an image path written in a UI file, and which "@Nx" file to use
 * on dense screens. Both functions test only whether a file exists; reading and checking the image
 * is left to the caller.
 */
#include "imagepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtMath>

QString OrvexImagePaths::resolve(const QString &written, const QString &uiFile)
{
    if (written.isEmpty() || written.startsWith(QLatin1Char(':')) ||
        QDir::isAbsolutePath(written) || uiFile.isEmpty())
        return written;
    const int slash = uiFile.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return written; // the UI file is in the working folder: the same place
    const QString beside = QDir::cleanPath(uiFile.left(slash + 1) + written);
    return QFileInfo::exists(beside) ? beside : written;
}

QString OrvexImagePaths::highDensityFile(const QString &path, qreal devicePixelRatio, int *ratio)
{
    *ratio = 1;
    int wanted = qRound(devicePixelRatio);
    if (wanted <= 1 || path.isEmpty())
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // In "v1.2/dot" the last dot belongs to the folder, so the whole path is the stem.
    const int stemEnd = dot > slash ? dot : path.size();
    static const QRegularExpression named(QStringLiteral("@[0-9]+x$"));
    const QString stem = path.left(stemEnd);
    if (named.match(stem).hasMatch())
        return path;
    const QString suffix = path.mid(stemEnd);
    for (; wanted > 1; --wanted) {
        const QString candidate = stem + QStringLiteral("@%1x").arg(wanted) + suffix;
        if (QFileInfo::exists(candidate)) {
            *ratio = wanted;
            return candidate;
        }
    }
    return path;
}

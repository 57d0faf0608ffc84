/*
 * Builds comparison keys from paths; the class and the free function share one fallback rule and
 * differ only in caching.
 */
#include "pathkeys.h"

#include <QFileInfo>

namespace {

QString keyOf(const QString &path, const QString &canonical)
{
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

QString fileKey(const QString &path)
{
    return keyOf(path, QFileInfo(path).canonicalFilePath());
}

QString PathKeys::canonicalPath(const QString &path)
{
    // Each answer costs the file system a walk along the path.
    auto found = m_canonicalPaths.constFind(path);
    // Empty answers are cached too, so a file created later still counts as missing here.
    if (found == m_canonicalPaths.constEnd())
        found = m_canonicalPaths.insert(path, QFileInfo(path).canonicalFilePath());
    return *found;
}

QString PathKeys::fileKey(const QString &path)
{
    return keyOf(path, canonicalPath(path));
}

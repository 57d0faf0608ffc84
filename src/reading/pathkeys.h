#ifndef ORVEX_PATHKEYS_H
#define ORVEX_PATHKEYS_H

#include <QHash>
#include <QString>

/*!
 * One name per file, whatever name it was reached under (a relative or absolute path, a
 * symbolic link): the canonical path where the file exists, else the absolute path. Both
 * readers find their cycles (a UI file including itself, a menu opening itself as a
 * submenu) by comparing these keys.
 */
QString fileKey(const QString &path);

/*!
 * The same keys, each path asked of the file system once: a reader that meets the same few
 * paths over and over (a file that includes the next one twice, level after level) keeps one
 * of these for the whole read.
 */
class PathKeys
{
public:
    //! The canonical path of \a path (links followed), empty when there is no such file.
    QString canonicalPath(const QString &path);
    //! fileKey() of \a path, from the cached canonical path.
    QString fileKey(const QString &path);

private:
    QHash<QString, QString> m_canonicalPaths;
};

#endif

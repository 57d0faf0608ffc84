#include "sourcestamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QResource>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr qint64 NsPerMs = 1000 * 1000;
// Coarser than any file system's modification time ticks that matter (FAT: 2 s).
constexpr qint64 RacyWindowNs = 2000 * NsPerMs;

qint64 msToNs(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() * NsPerMs : 0;
}

#ifdef Q_OS_UNIX
qint64 toNs(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000 * NsPerMs + time.tv_nsec;
}
#endif

SourceStamp diskStamp(const QString &path)
{
    SourceStamp stamp;
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.size = qint64(status.st_size);
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
#if defined(Q_OS_DARWIN)
    stamp.modifiedNs = toNs(status.st_mtimespec);
    stamp.changedNs = toNs(status.st_ctimespec);
#else
    stamp.modifiedNs = toNs(status.st_mtim);
    stamp.changedNs = toNs(status.st_ctim);
#endif
#else
    // No inode here: the creation time stands in for the file's identity (a file replaced
    // by another one is created anew), the metadata change time for the status change.
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    stamp.size = info.size();
    stamp.modifiedNs = msToNs(info.lastModified());
    stamp.changedNs = msToNs(info.metadataChangeTime());
    stamp.inode = quint64(msToNs(info.birthTime()));
#endif
    stamp.kind = SourceStamp::Disk;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * NsPerMs;
    stamp.racy = stamp.modifiedNs >= now - RacyWindowNs;
    return stamp;
}

SourceStamp resourceStamp(const QString &path)
{
    SourceStamp stamp;
    const QResource resource(path);
    // A folder has no data.
    if (!resource.isValid() || !resource.data())
        return stamp;
    stamp.kind = SourceStamp::Resource;
    stamp.size = resource.size();
    stamp.modifiedNs = msToNs(resource.lastModified());
    stamp.device = quint64(quintptr(resource.data()));
    stamp.inode = quint64(resource.compressionAlgorithm());
    stamp.digest = contentDigest(reinterpret_cast<const char *>(resource.data()), resource.size());
    return stamp;
}

} // namespace

bool SourceStamp::sameAs(const SourceStamp &other) const
{
    return kind == other.kind && size == other.size && modifiedNs == other.modifiedNs &&
           changedNs == other.changedNs && device == other.device && inode == other.inode &&
           digest == other.digest;
}

SourceStamp SourceStamp::of(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return resourceStamp(path);
    return diskStamp(path);
}

quint64 contentDigest(const char *data, qsizetype size)
{
    // Two seeds, for 64 bits also where Qt's hash is 32 bits wide (Qt 5).
    const quint64 first = quint64(qHashBits(data, size_t(size), 0x9e3779b9u));
    const quint64 second = quint64(qHashBits(data, size_t(size), 0x7f4a7c15u));
    return (second << 32) ^ first;
}

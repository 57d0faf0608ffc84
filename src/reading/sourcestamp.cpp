#include "sourcestamp.h"

#include "platform/filestatus.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QResource>

namespace {

constexpr qint64 NsPerMs = 1000 * 1000;

SourceStampSystem stampSystem;

qint64 msToNs(const QDateTime &time)
{
    // An invalid time becomes 0, so two stamps without a time still match.
    return time.isValid() ? time.toMSecsSinceEpoch() * NsPerMs : 0;
}

SourceStamp diskStamp(const QString &path)
{
    SourceStamp stamp;
    const OrvexPlatform::FileStatus status =
        stampSystem.fileStatus ? stampSystem.fileStatus(path) : OrvexPlatform::fileStatus(path);
    if (!status.valid)
        return stamp;
    stamp.size = status.size;
    stamp.device = status.device;
    stamp.inode = status.identity;
    stamp.modifiedNs = status.modifiedNs;
    stamp.changedNs = status.changedNs;
    stamp.kind = SourceStamp::Disk;
    const qint64 now =
        stampSystem.now ? stampSystem.now() : QDateTime::currentMSecsSinceEpoch() * NsPerMs;
    stamp.racy = stamp.modifiedNs >= now - SourceStamp::RacyWindowNs;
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

void SourceStampSystem::set(const SourceStampSystem &system)
{
    stampSystem = system;
}

bool SourceStamp::sameAs(const SourceStamp &other) const
{
    // Two stamps of kind None compare equal, so check isValid() as well.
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
    // Hashes of 32 bits fill separate halves; with 64-bit ones the shift drops the second's upper
    // half and the XOR mixes the rest into the first.
    return (second << 32) ^ first;
}

#ifndef ORVEX_SOURCESTAMP_H
#define ORVEX_SOURCESTAMP_H

#include "platform/filestatus.h"

#include <QByteArray>
#include <QString>

/*!
 * What identifies the contents of a file without reading it, so that something derived
 * from a file can be kept and trusted later while the file is unchanged.
 *
 * A file on disk is identified by one stat: its device and inode (file id), size,
 * modification time and status change time (which moves on every write, rename, link or
 * change of permissions, and cannot be set back by programs). A resource (":/...") never
 * changes while it is registered, but it can be unregistered and other data registered
 * under the same path, maybe at the same address: it is identified by its data's address,
 * size, compression and modification time, and a digest of its (compressed) bytes, which
 * costs one pass over memory already mapped and no read.
 *
 * A file modified within the last two seconds before it was stamped is "racy": file
 * systems keep modification times in ticks (a few milliseconds on Linux, two seconds on
 * FAT), so a second write in the same tick, of the same size, leaves the stamp unchanged.
 * The contents of a racy file must be compared by digest too.
 */
struct SourceStamp
{
    enum Kind {
        None,     //!< nothing to identify: missing, not a regular file, or an unknown engine
        Disk,     //!< a regular file on disk
        Resource, //!< a file of the resource system
    };

    Kind kind = None;
    qint64 size = 0;
    qint64 modifiedNs = 0; //!< modification time, nanoseconds since the epoch
    qint64 changedNs = 0;  //!< status change time (Disk), nanoseconds since the epoch
    quint64 device = 0;    //!< Disk: device; Resource: address of the data
    quint64 inode = 0;     //!< Disk: inode or file id; Resource: compression algorithm
    quint64 digest = 0;    //!< Resource: contentDigest() of the data
    bool racy = false;     //!< modified shortly before it was stamped (see above)

    //! How shortly: coarser than any file system's ticks that matter (FAT: 2 s). A file
    //! modified this long before it is stamped, or less, is racy.
    static constexpr qint64 RacyWindowNs = 2000 * 1000 * 1000;

    bool isValid() const { return kind != None; }
    //! Whether both name the same contents (racy ignored).
    bool sameAs(const SourceStamp &other) const;

    //! Stamps the file at \a path: one stat for a file on disk, a look-up for a resource.
    static SourceStamp of(const QString &path);
};

/*!
 * Where SourceStamp::of() learns about a file on disk and what time it is: the system's
 * unless set. Tests set their own to make what file systems do only now and then (a file
 * rewritten within one tick of their clock, its times unchanged; time stamps as coarse as
 * FAT's; a file stamped just inside or outside the racy window). Set it before anything is
 * stamped, on one thread: it is not guarded.
 */
struct SourceStampSystem
{
    using FileStatusFunction = OrvexPlatform::FileStatus (*)(const QString &path);
    using ClockFunction = qint64 (*)(); //!< now, nanoseconds since the epoch

    FileStatusFunction fileStatus = nullptr; //!< null: OrvexPlatform::fileStatus()
    ClockFunction now = nullptr;             //!< null: the system's clock

    //! Makes SourceStamp::of() ask \a system; a default one restores the system's own.
    static void set(const SourceStampSystem &system);
};

//! A 64-bit digest of \a size bytes at \a data, for telling contents apart (not secure).
quint64 contentDigest(const char *data, qsizetype size);
inline quint64 contentDigest(const QByteArray &bytes)
{
    return contentDigest(bytes.constData(), bytes.size());
}

#endif

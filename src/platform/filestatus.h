#ifndef ORVEX_PLATFORM_FILESTATUS_H
#define ORVEX_PLATFORM_FILESTATUS_H

#include <QString>

namespace OrvexPlatform {

//! What the file system says of a regular file without reading it: enough to tell whether
//! it is still the file, with the contents, it was.
struct FileStatus
{
    bool valid = false;    //!< a regular file that could be asked
    qint64 size = 0;       //!< bytes
    quint64 device = 0;    //!< the device (Unix) or volume serial number (Windows)
    quint64 identity = 0;  //!< the inode (Unix) or file index (Windows)
    qint64 modifiedNs = 0; //!< last write, nanoseconds since 1970
    qint64 changedNs = 0;  //!< last status change (contents, times, rights, names)
};

//! Asks the file system about \a path; not valid for a folder or a missing file.
FileStatus fileStatus(const QString &path);

} // namespace OrvexPlatform

#endif

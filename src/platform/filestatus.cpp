/*
 * Asks the file system for a file's size, identity and times without reading its contents. One
 * function fills the result through a Windows handle or through stat, and small helpers turn
 * either system's time format into nanoseconds since 1970. The result stays invalid until the
 * queries have succeeded and the path has proved to be a regular file.
 */
#include "filestatus.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <sys/stat.h>
#endif

namespace OrvexPlatform {

namespace {

constexpr qint64 NsPerSecond = 1000 * 1000 * 1000;

#ifdef Q_OS_WIN
// FILETIME counts 100 ns from 1601.
qint64 fileTimeToNs(qint64 ticks)
{
    // 10,000,000 ticks past this offset are one second after 1970 and give 1,000,000,000.
    constexpr qint64 TicksFrom1601To1970 = 116444736000000000LL;
    return (ticks - TicksFrom1601To1970) * 100;
}
#else
qint64 toNs(const struct timespec &time)
{
    return qint64(time.tv_sec) * NsPerSecond + time.tv_nsec;
}
#endif

} // namespace

FileStatus fileStatus(const QString &path)
{
    FileStatus status;
#ifdef Q_OS_WIN
    // The file index and the change time come only through a handle; asking for the
    // attributes alone opens nothing for reading and locks nothing.
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return status;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    // The outcome is kept so that the handle can be closed before any return; a failed query leaks
    // nothing.
    const bool ok = GetFileInformationByHandle(file, &info) &&
                    GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(file);
    // Backup semantics let folders open too, so they are turned away here by attribute.
    if (!ok || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return status;
    status.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.device = info.dwVolumeSerialNumber;
    status.identity = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    status.modifiedNs = fileTimeToNs(basic.LastWriteTime.QuadPart);
    status.changedNs = fileTimeToNs(basic.ChangeTime.QuadPart);
#else
    struct stat info;
    // stat follows symbolic links, so a link to a regular file reports its target.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return status;
    status.size = qint64(info.st_size);
    status.device = quint64(info.st_dev);
    status.identity = quint64(info.st_ino);
#if defined(Q_OS_DARWIN)
    status.modifiedNs = toNs(info.st_mtimespec);
    status.changedNs = toNs(info.st_ctimespec);
#else
    status.modifiedNs = toNs(info.st_mtim);
    status.changedNs = toNs(info.st_ctim);
#endif
#endif
    status.valid = true;
    return status;
}

} // namespace OrvexPlatform

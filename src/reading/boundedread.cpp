#include "boundedread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool readAllBounded(QFile &file, qint64 limit, QByteArray &content)
{
    content.clear();
    // The size the file system reports is only a hint: a device may pass for an empty
    // regular file, and a file may grow while it is read. So every file is read in pieces,
    // and one byte past the limit refuses it.
    if (!file.isSequential()) {
        const qint64 size = file.size();
        if (size > limit)
            return false;
        content.reserve(int(size));
    }
    constexpr qint64 chunk = 64 * 1024;
    for (;;) {
        const QByteArray piece = file.read(qMin(chunk, limit + 1 - content.size()));
        if (piece.isEmpty())
            break;
        content += piece;
        if (content.size() > limit) {
            content.clear();
            return false;
        }
    }
    return true;
}

#ifdef Q_OS_WIN
namespace {

// Windows opens a device for these names in every folder and with any extension
// ("C:\\docs\\nul.txt" is NUL), ignoring case and trailing dots and spaces.
bool isReservedDeviceName(const QString &fileName)
{
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    for (const char *device : devices) {
        if (stem == QLatin1String(device))
            return true;
    }
    // COM1..COM9 and LPT1..LPT9 (and COM0, LPT0, which some versions reserve too).
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3).isDigit();
}

// Paths into the device namespace: \\.\ reaches devices by name, and so does \\?\ unless
// it only lifts the length limit of a drive or network path.
bool isDeviceNamespacePath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\")))
        return true;
    if (!native.startsWith(QLatin1String("\\\\?\\")))
        return false;
    const QString rest = native.mid(4);
    const bool drivePath = rest.size() >= 3 && rest.at(0).isLetter() &&
                           rest.at(1) == QLatin1Char(':') && rest.at(2) == QLatin1Char('\\');
    return !drivePath && !rest.startsWith(QLatin1String("UNC\\"), Qt::CaseInsensitive);
}

} // namespace
#endif

bool isReadableFile(const QString &path)
{
#ifdef Q_OS_WIN
    if (isDeviceNamespacePath(path) || isReservedDeviceName(QFileInfo(path).fileName()))
        return false;
#endif
    return QFileInfo(path).isFile();
}

namespace {

FileRead refused(FileRead::Status status, const QString &reason)
{
    FileRead result;
    result.status = status;
    result.reason = reason;
    return result;
}

QString missingReason(const QString &path)
{
    return QFileInfo(path).isSymLink()
               ? QStringLiteral("a symbolic link that leads nowhere (its target is missing, or "
                                "the link leads back to itself)")
               : QStringLiteral("no such file");
}

} // namespace

FileRead readBoundedFile(const QString &path, qint64 limit, QStringList *filesRead,
                         MissingFile missing)
{
    if (!QFile::exists(path)) {
        if (missing == MissingFile::Named)
            return refused(FileRead::Missing, missingReason(path));
    } else if (!isReadableFile(path)) {
        return refused(FileRead::NotRegular, QStringLiteral("not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return refused(FileRead::CannotOpen,
                       QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    if (filesRead)
        filesRead->append(path);
    FileRead result;
    if (!readAllBounded(file, limit, result.content))
        return refused(FileRead::TooLong,
                       QStringLiteral("longer than %1 bytes; the file is refused").arg(limit));
    return result;
}

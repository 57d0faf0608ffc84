#include "boundedread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

#ifndef ORVEX_BOUNDEDREAD_H
#define ORVEX_BOUNDEDREAD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

/*!
 * Reads all of an open \a file into \a content, or returns false once it holds more than
 * \a limit bytes. Whatever the file reports as its size, it is read in pieces up to the
 * limit: /dev/zero is refused instead of read for ever, also where the system calls it
 * an empty regular file or no file at all.
 */
bool readAllBounded(QFile &file, qint64 limit, QByteArray &content);

/*!
 * Whether \a path names something the readers may open: a regular file or a resource.
 * Opening a named pipe blocks until a writer comes, for ever if none does, and a device
 * is never a UI or menu file. On Windows the reserved device names (NUL, CON, COM1, ...,
 * in any folder and with any extension) and paths through \\.\ are refused as well.
 */
bool isReadableFile(const QString &path);

//! What readBoundedFile() gave.
struct FileRead
{
    enum Status {
        Read,       //!< content holds the file's bytes
        Missing,    //!< nothing there, or a symbolic link that leads nowhere
        NotRegular, //!< a folder, device, pipe or socket: never opened
        CannotOpen, //!< the system would not open it
        TooLong,    //!< longer than the limit: refused
    };

    Status status = Read;
    QByteArray content;
    QString reason; //!< for every status but Read: why, in the words the readers report

    bool ok() const { return status == Read; }
};

//! What readBoundedFile() says of a path where nothing exists.
enum class MissingFile {
    Named,     //!< Missing, with "no such file" or the dangling link named as such
    OpenError, //!< CannotOpen, in the system's words (what the menu reader has always said)
};

/*!
 * Reads the file at \a path the way both readers do before they parse it: it must exist
 * (see \a missing), be a regular file (isReadableFile()), open as text and hold at most
 * \a limit bytes (readAllBounded()). A file that opens is appended to \a filesRead, when
 * given, whether or not it then turns out too long: it was read from.
 */
FileRead readBoundedFile(const QString &path, qint64 limit, QStringList *filesRead = nullptr,
                         MissingFile missing = MissingFile::Named);

#endif

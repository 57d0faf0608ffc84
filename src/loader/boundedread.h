#ifndef ORVEX_BOUNDEDREAD_H
#define ORVEX_BOUNDEDREAD_H

#include <QByteArray>

class QFile;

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

#endif

#ifndef ORVEX_BOUNDEDREAD_H
#define ORVEX_BOUNDEDREAD_H

#include <QByteArray>

class QFile;

/*!
 * Reads all of an open \a file into \a content, or returns false once it holds more than
 * \a limit bytes. Devices and pipes report no size, so they are read in pieces up to the
 * limit: /dev/zero is refused instead of read forever.
 */
bool readAllBounded(QFile &file, qint64 limit, QByteArray &content);

/*!
 * Whether \a path names something the readers may open: a regular file or a resource.
 * Opening a named pipe blocks until a writer comes, for ever if none does, and a device
 * is never a UI or menu file.
 */
bool isReadableFile(const QString &path);

#endif

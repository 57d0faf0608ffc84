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

#endif

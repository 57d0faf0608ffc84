#include "boundedread.h"

#include <QFile>
#include <QFileInfo>

bool readAllBounded(QFile &file, qint64 limit, QByteArray &content)
{
    content.clear();
    if (!file.isSequential()) {
        if (file.size() > limit)
            return false;
        content = file.readAll();
        return true;
    }
    constexpr qint64 chunk = 64 * 1024;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(chunk);
        if (piece.isEmpty())
            break;
        if (content.size() + piece.size() > limit) {
            content.clear();
            return false;
        }
        content += piece;
    }
    return true;
}

bool isReadableFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

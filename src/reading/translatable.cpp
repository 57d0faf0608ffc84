/*
 * Tests a text for letters and picks a file's translation context, in two independent functions
 * without state.
 */
#include "translatable.h"

#include <QFileInfo>

namespace OrvexTranslatable {

bool hasLetter(const QString &text)
{
    // Steps by UTF-16 unit; half a surrogate pair is no letter by itself.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isLetter())
            return true;
        // A letter beyond the Basic Multilingual Plane.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() &&
            QChar::isLetter(QChar::surrogateToUcs4(c, text.at(i + 1))))
            return true;
    }
    return false;
}

QString context(const QString &named, const QString &path)
{
    // Drops the directory and only the last suffix: "dir/a.b.ui" gives "a.b".
    return named.isEmpty() ? QFileInfo(path).completeBaseName() : named;
}

} // namespace OrvexTranslatable

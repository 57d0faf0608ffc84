/*
 * Loads a program's library, lets it register its classes, and remembers its canonical path so
 * that a repeat returns early.
 */
#include "hostlibraries.h"

#include <QFileInfo>
#include <QLibrary>
#include <QSet>

bool loadHostLibrary(const QString &path, QString *error)
{
    static QSet<QString> loaded;
    const QString key = QFileInfo(path).canonicalFilePath();
    // An empty key means no file exists under that path, so it identifies no library.
    if (!key.isEmpty() && loaded.contains(key))
        return true;

    // Not unloaded when the object goes: see the header.
    QLibrary library(path);
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    using Register = void (*)();
    if (const auto registerClasses = reinterpret_cast<Register>(library.resolve("orvexRegister")))
        registerClasses();
    loaded.insert(key);
    return true;
}

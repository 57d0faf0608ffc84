#ifndef ORVEX_HOSTLIBRARIES_H
#define ORVEX_HOSTLIBRARIES_H

#include <QString>

/*!
 * Loads the program library at \a path, so that the classes and value forms it registers
 * (through static registration objects) become known to the loader, and calls the
 * library's exported extern "C" void orvexRegister() when it has one. A library is loaded
 * and registered once however often it is named. It stays loaded until the process ends:
 * widgets of its classes may live that long. False, with \a error set, when the library
 * cannot be loaded.
 */
bool loadHostLibrary(const QString &path, QString *error);

#endif

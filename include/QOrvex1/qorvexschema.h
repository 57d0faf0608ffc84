#ifndef QORVEX1_QORVEXSCHEMA_H
#define QORVEX1_QORVEXSCHEMA_H

#include "qorvex1_export.h"

#include <QByteArray>

/*!
 * An XML Schema (XSD 1.0) of the UI format, made from what the loader knows at the moment
 * of the call: every tag registered in OrvexCreatorRegistry (the library's, the kit's and
 * the program's own) with the writable properties of its class as attributes, the format's
 * own elements and attributes ("layout.*", "cell.*", "page.*", "model.*", "ref.*",
 * "xmlPath"), and a type for every value form the loader checks: enumerations in every
 * spelling it takes, flags, numbers, and the comma-separated forms.
 *
 * Editors that read XSD complete tags and attributes from it and mark a misspelt property
 * as it is typed. Where the loader's rule depends on more than the element itself (a
 * "cell.row" in a box layout, a file path that must exist) the schema is the looser one.
 *
 * Each registered class is created once, without a parent, to read its meta-object, and
 * deleted again: call this with a QApplication, as orvex-preview --schema does.
 */
class QORVEX1_EXPORT QOrvexSchema
{
public:
    //! The schema as UTF-8 text.
    static QByteArray generate();

    QOrvexSchema() = delete;
};

#endif

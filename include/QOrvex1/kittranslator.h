#ifndef QORVEX1_KITTRANSLATOR_H
#define QORVEX1_KITTRANSLATOR_H

#include "qorvex1_export.h"

#include <QCoreApplication>

namespace Zent {

/*!
 * Installs the kit's English texts in \a app: the message box's title and OK text, the
 * hot-key field's text for no hot key, and the accessible names of the dialogs' buttons.
 * Without it the kit shows its Chinese texts. Call it before the kit's widgets are made;
 * widgets made earlier keep their texts.
 *
 * The translation is compiled into the library; the translator belongs to \a app.
 * Returns true once it is installed (a second call installs nothing more), false when
 * \a app is null.
 */
QORVEX1_EXPORT bool installKitTranslator(QCoreApplication *app = QCoreApplication::instance());

} // namespace Zent

#endif

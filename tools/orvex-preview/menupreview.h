#ifndef ORVEX_PREVIEW_MENUPREVIEW_H
#define ORVEX_PREVIEW_MENUPREVIEW_H

#include <QString>

/*!
 * Reads menu \a name from the menu description file \a file and pops it up at the centre
 * of the screen. Relative submenu and icon paths in the file are taken from the file's own
 * folder.
 *
 * Without \a screenshot the chosen id goes to standard output, an empty line when the menu
 * is dismissed. With it the menu is shown off screen, together with the first submenu it
 * can open, saved as a PNG image to \a screenshot and closed again.
 *
 * Returns the process exit status: 0, or 1 when the menu does not load or the image
 * cannot be written.
 */
int runMenuPreview(const QString &file, const QString &name, const QString &screenshot);

/*!
 * Reads menu \a name from \a file and builds its entries, submenus read from other files
 * included, without showing anything, and prints every diagnostic as
 * file:line:column: warning: message. Returns 0 when clean, 1 on problems, 2 when the menu
 * does not load at all.
 */
int checkMenu(const QString &file, const QString &name);

#endif

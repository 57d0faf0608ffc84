#ifndef ORVEX_PLATFORM_MENUSHADOW_H
#define ORVEX_PLATFORM_MENUSHADOW_H

#include <QtGui/qwindowdefs.h>

namespace OrvexPlatform {

/*!
 * Takes the system drop shadow off popup windows of the same kind as \a window.
 *
 * On Windows the shadow is a style of the window class, so clearing it there affects every
 * window of that class in the process, now and later. Other systems draw no shadow of
 * their own for popups, and there is nothing to clear.
 *
 * Returns true when a shadow was switched off by this call.
 */
bool removePopupDropShadow(WId window);

} // namespace OrvexPlatform

#endif

/*
 * Clears the drop-shadow bit in a native window's class style on Windows; elsewhere it changes
 * nothing and returns false.
 */
#include "menushadow.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace OrvexPlatform {

#ifdef Q_OS_WIN

bool removePopupDropShadow(WId window)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    if (!hwnd)
        return false;
    const DWORD style = GetClassLongW(hwnd, GCL_STYLE);
    if (!(style & CS_DROPSHADOW))
        return false;
    // The other class styles keep their values.
    SetClassLongW(hwnd, GCL_STYLE, LONG(style & ~DWORD(CS_DROPSHADOW)));
    return true;
}

#else

bool removePopupDropShadow(WId window)
{
    Q_UNUSED(window)
    return false;
}

#endif

} // namespace OrvexPlatform

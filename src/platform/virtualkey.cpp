#include "virtualkey.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstddef>

namespace OrvexPlatform {

namespace {

struct KeyCode
{
    int qtKey;
    int virtualKey;
};

// Keys of the main block and the function row whose code does not follow from a range.
// Symbols reached with Shift share the code of their unshifted key (US layout).
constexpr KeyCode mainKeys[] = {
    {Qt::Key_Backspace, VirtualKey::Back},
    {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab}, // Shift+Tab
    {Qt::Key_Clear, VirtualKey::Clear},
    {Qt::Key_Return, VirtualKey::Return},
    {Qt::Key_Enter, VirtualKey::Return},
    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Menu},
    {Qt::Key_AltGr, VirtualKey::Menu},
    {Qt::Key_Pause, VirtualKey::Pause},
    {Qt::Key_CapsLock, VirtualKey::Capital},
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_PageUp, VirtualKey::Prior},
    {Qt::Key_PageDown, VirtualKey::Next},
    {Qt::Key_End, VirtualKey::End},
    {Qt::Key_Home, VirtualKey::Home},
    {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Print, VirtualKey::Snapshot},
    {Qt::Key_SysReq, VirtualKey::Snapshot}, // Alt+Print
    {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
    {Qt::Key_Meta, VirtualKey::LWin},
    {Qt::Key_Super_L, VirtualKey::LWin},
    {Qt::Key_Super_R, VirtualKey::RWin},
    {Qt::Key_Menu, VirtualKey::Apps},
    {Qt::Key_Sleep, VirtualKey::Sleep},
    {Qt::Key_NumLock, VirtualKey::NumLock},
    {Qt::Key_ScrollLock, VirtualKey::Scroll},
    {Qt::Key_Back, VirtualKey::BrowserBack},
    {Qt::Key_Forward, VirtualKey::BrowserForward},
    {Qt::Key_Refresh, VirtualKey::BrowserRefresh},
    {Qt::Key_Stop, VirtualKey::BrowserStop},
    {Qt::Key_Search, VirtualKey::BrowserSearch},
    {Qt::Key_Favorites, VirtualKey::BrowserFavorites},
    {Qt::Key_HomePage, VirtualKey::BrowserHome},
    {Qt::Key_VolumeMute, VirtualKey::VolumeMute},
    {Qt::Key_VolumeDown, VirtualKey::VolumeDown},
    {Qt::Key_VolumeUp, VirtualKey::VolumeUp},
    {Qt::Key_MediaNext, VirtualKey::MediaNextTrack},
    {Qt::Key_MediaPrevious, VirtualKey::MediaPrevTrack},
    {Qt::Key_MediaStop, VirtualKey::MediaStop},
    {Qt::Key_MediaPlay, VirtualKey::MediaPlayPause},
    {Qt::Key_MediaTogglePlayPause, VirtualKey::MediaPlayPause},
    {Qt::Key_LaunchMail, VirtualKey::LaunchMail},
    // The digit row, shifted.
    {Qt::Key_ParenRight, VirtualKey::Key0},
    {Qt::Key_Exclam, VirtualKey::Key0 + 1},
    {Qt::Key_At, VirtualKey::Key0 + 2},
    {Qt::Key_NumberSign, VirtualKey::Key0 + 3},
    {Qt::Key_Dollar, VirtualKey::Key0 + 4},
    {Qt::Key_Percent, VirtualKey::Key0 + 5},
    {Qt::Key_AsciiCircum, VirtualKey::Key0 + 6},
    {Qt::Key_Ampersand, VirtualKey::Key0 + 7},
    {Qt::Key_Asterisk, VirtualKey::Key0 + 8},
    {Qt::Key_ParenLeft, VirtualKey::Key0 + 9},
    // Punctuation.
    {Qt::Key_Semicolon, VirtualKey::Oem1},
    {Qt::Key_Colon, VirtualKey::Oem1},
    {Qt::Key_Equal, VirtualKey::OemPlus},
    {Qt::Key_Plus, VirtualKey::OemPlus},
    {Qt::Key_Comma, VirtualKey::OemComma},
    {Qt::Key_Less, VirtualKey::OemComma},
    {Qt::Key_Minus, VirtualKey::OemMinus},
    {Qt::Key_Underscore, VirtualKey::OemMinus},
    {Qt::Key_Period, VirtualKey::OemPeriod},
    {Qt::Key_Greater, VirtualKey::OemPeriod},
    {Qt::Key_Slash, VirtualKey::Oem2},
    {Qt::Key_Question, VirtualKey::Oem2},
    {Qt::Key_QuoteLeft, VirtualKey::Oem3},
    {Qt::Key_AsciiTilde, VirtualKey::Oem3},
    {Qt::Key_BracketLeft, VirtualKey::Oem4},
    {Qt::Key_BraceLeft, VirtualKey::Oem4},
    {Qt::Key_Backslash, VirtualKey::Oem5},
    {Qt::Key_Bar, VirtualKey::Oem5},
    {Qt::Key_BracketRight, VirtualKey::Oem6},
    {Qt::Key_BraceRight, VirtualKey::Oem6},
    {Qt::Key_Apostrophe, VirtualKey::Oem7},
    {Qt::Key_QuoteDbl, VirtualKey::Oem7},
};

// The keypad's own codes. Its navigation keys (Num Lock off) and its Enter report the
// same codes as the main block, so they are left to mainKeys.
constexpr KeyCode keypadKeys[] = {
    {Qt::Key_Asterisk, VirtualKey::Multiply}, {Qt::Key_Plus, VirtualKey::Add},
    {Qt::Key_Minus, VirtualKey::Subtract},    {Qt::Key_Period, VirtualKey::Decimal},
    {Qt::Key_Comma, VirtualKey::Decimal}, // the decimal key of layouts with a decimal comma
    {Qt::Key_Slash, VirtualKey::Divide},
};

template<std::size_t N>
int lookUp(const KeyCode (&table)[N], int qtKey)
{
    for (const KeyCode &entry : table) {
        if (entry.qtKey == qtKey)
            return entry.virtualKey;
    }
    return VirtualKey::None;
}

// --- XKB keyboards (X11, Wayland) ---------------------------------------------------
//
// Key codes are XKB key codes (evdev + 8) of a PC keyboard, named as XKB names them.

namespace Xkb {
enum : quint32 {
    TLDE = 49,
    AE01 = 10, // AE02..AE10 follow: the digit row
    AE10 = 19,
    AE11 = 20,
    AE12 = 21,
    AD01 = 24, // the Q row
    AD11 = 34,
    AD12 = 35,
    AC01 = 38, // the A row
    AC10 = 47,
    AC11 = 48,
    BKSL = 51,
    AB01 = 52, // the Z row
    AB07 = 58,
    AB08 = 59,
    AB09 = 60,
    AB10 = 61,
    LSGT = 94,
    LALT = 64,
    RALT = 108,
    LWIN = 133,
    RWIN = 134,
};
} // namespace Xkb

// Keysyms, as <X11/keysymdef.h> names them. Latin-1 symbols are their code points.
namespace Sym {
enum : quint32 {
    ISO_Level3_Shift = 0xfe03, // AltGr
    dead_grave = 0xfe50,
    dead_acute = 0xfe51,
    dead_circumflex = 0xfe52,
    dead_diaeresis = 0xfe57,
    Shift_L = 0xffe1,
    Shift_R = 0xffe2,
    Control_L = 0xffe3,
    Control_R = 0xffe4,
    Meta_L = 0xffe7,
    Meta_R = 0xffe8,
    Alt_L = 0xffe9,
    Alt_R = 0xffea,
    Super_L = 0xffeb,
    Super_R = 0xffec,
    sterling = 0xa3,
    section = 0xa7,
    degree = 0xb0,
    twosuperior = 0xb2,
    acute = 0xb4,
    mu = 0xb5,
    Adiaeresis = 0xc4,
    Odiaeresis = 0xd6,
    Udiaeresis = 0xdc,
    ssharp = 0xdf,
    adiaeresis = 0xe4,
    odiaeresis = 0xf6,
    ugrave = 0xf9,
    udiaeresis = 0xfc,
};
} // namespace Sym

// The modifier keys by their symbol, whatever key the keymap put them on; Meta is decided
// by the key below.
int xkbModifierKey(quint32 keycode, quint32 keysym)
{
    switch (keysym) {
    case Sym::Shift_L:
    case Sym::Shift_R:
        return VirtualKey::Shift;
    case Sym::Control_L:
    case Sym::Control_R:
        return VirtualKey::Control;
    case Sym::Alt_L:
    case Sym::Alt_R:
    case Sym::ISO_Level3_Shift:
        return VirtualKey::Menu;
    case Sym::Super_L:
        return VirtualKey::LWin;
    case Sym::Super_R:
        return VirtualKey::RWin;
    case Sym::Meta_L:
    case Sym::Meta_R:
        // The common keymap gives Meta for Alt pressed while Shift is held.
        if (keycode == Xkb::LWIN)
            return VirtualKey::LWin;
        if (keycode == Xkb::RWIN)
            return VirtualKey::RWin;
        return VirtualKey::Menu;
    default:
        return VirtualKey::None;
    }
}

// Letter keys of the US layout by position, for layouts whose letters are not Latin.
int usLetterAt(quint32 keycode)
{
    static const char qRow[] = "QWERTYUIOP";
    static const char aRow[] = "ASDFGHJKL";
    static const char zRow[] = "ZXCVBNM";
    if (keycode >= Xkb::AD01 && keycode < Xkb::AD11)
        return qRow[keycode - Xkb::AD01];
    if (keycode >= Xkb::AC01 && keycode < Xkb::AC10)
        return aRow[keycode - Xkb::AC01];
    if (keycode >= Xkb::AB01 && keycode <= Xkb::AB07)
        return zRow[keycode - Xkb::AB01];
    return VirtualKey::None;
}

// One punctuation key of one layout: its two symbols (plain, with Shift) and the code
// Windows gives that key on that layout.
struct LayoutKey
{
    quint32 keycode;
    quint32 plain;
    quint32 shifted;
    int virtualKey;
};

// US first: where two layouts share a symbol at one key, the US code wins. Then German
// (kbdgr) and French (kbdfr).
constexpr LayoutKey layoutKeys[] = {
    // US
    {Xkb::TLDE, '`', '~', VirtualKey::Oem3},
    {Xkb::AE11, '-', '_', VirtualKey::OemMinus},
    {Xkb::AE12, '=', '+', VirtualKey::OemPlus},
    {Xkb::AD11, '[', '{', VirtualKey::Oem4},
    {Xkb::AD12, ']', '}', VirtualKey::Oem6},
    {Xkb::AC10, ';', ':', VirtualKey::Oem1},
    {Xkb::AC11, '\'', '"', VirtualKey::Oem7},
    {Xkb::BKSL, '\\', '|', VirtualKey::Oem5},
    {Xkb::AB08, ',', '<', VirtualKey::OemComma},
    {Xkb::AB09, '.', '>', VirtualKey::OemPeriod},
    {Xkb::AB10, '/', '?', VirtualKey::Oem2},
    {Xkb::LSGT, '<', '>', VirtualKey::Oem102},
    // German
    {Xkb::TLDE, Sym::dead_circumflex, Sym::degree, VirtualKey::Oem5},
    {Xkb::TLDE, '^', Sym::degree, VirtualKey::Oem5},
    {Xkb::AE11, Sym::ssharp, '?', VirtualKey::Oem4},
    {Xkb::AE12, Sym::dead_acute, Sym::dead_grave, VirtualKey::Oem6},
    {Xkb::AE12, Sym::acute, '`', VirtualKey::Oem6},
    {Xkb::AD11, Sym::udiaeresis, Sym::Udiaeresis, VirtualKey::Oem1},
    {Xkb::AD12, '+', '*', VirtualKey::OemPlus},
    {Xkb::AC10, Sym::odiaeresis, Sym::Odiaeresis, VirtualKey::Oem3},
    {Xkb::AC11, Sym::adiaeresis, Sym::Adiaeresis, VirtualKey::Oem7},
    {Xkb::BKSL, '#', '\'', VirtualKey::Oem2},
    {Xkb::AB08, ',', ';', VirtualKey::OemComma},
    {Xkb::AB09, '.', ':', VirtualKey::OemPeriod},
    {Xkb::AB10, '-', '_', VirtualKey::OemMinus},
    // French
    {Xkb::TLDE, Sym::twosuperior, '~', VirtualKey::Oem7},
    {Xkb::AE11, ')', Sym::degree, VirtualKey::Oem4},
    {Xkb::AD11, Sym::dead_circumflex, Sym::dead_diaeresis, VirtualKey::Oem6},
    {Xkb::AD12, '$', Sym::sterling, VirtualKey::Oem1},
    {Xkb::AC11, Sym::ugrave, '%', VirtualKey::Oem3},
    {Xkb::BKSL, '*', Sym::mu, VirtualKey::Oem5},
    {Xkb::AB07, ',', '?', VirtualKey::OemComma},
    {Xkb::AB08, ';', '.', VirtualKey::OemPeriod},
    {Xkb::AB09, ':', '/', VirtualKey::Oem2},
    {Xkb::AB10, '!', Sym::section, VirtualKey::Oem8},
};

// The code of the layout that has \a keysym at \a keycode, on the level that Shift
// selects first and on the other one next (Caps Lock and the like); the US code of the
// key when no layout has it there.
int layoutKey(quint32 keycode, quint32 keysym, bool shifted)
{
    for (const LayoutKey &entry : layoutKeys) {
        if (entry.keycode == keycode && keysym == (shifted ? entry.shifted : entry.plain))
            return entry.virtualKey;
    }
    for (const LayoutKey &entry : layoutKeys) {
        if (entry.keycode == keycode && (keysym == entry.plain || keysym == entry.shifted))
            return entry.virtualKey;
    }
    for (const LayoutKey &entry : layoutKeys) {
        if (entry.keycode == keycode)
            return entry.virtualKey; // the first entry of a key is its US one
    }
    return usLetterAt(keycode);
}

bool isLatinLetter(quint32 keysym)
{
    return (keysym >= 'a' && keysym <= 'z') || (keysym >= 'A' && keysym <= 'Z');
}

#ifndef Q_OS_WIN
// X11 and Wayland deliver XKB codes. The off-screen and minimal platforms have no keyboard:
// an event with native codes there comes from the application itself (a test, a replay
// of recorded input), which has no other kind to give.
bool nativeCodesAreXkb()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")) ||
           platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
#endif

} // namespace

int windowsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);

    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? VirtualKey::Numpad0 : VirtualKey::Key0) + (qtKey - Qt::Key_0);
    // Qt's letter keys are the upper-case letters, which are also their Windows codes.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return VirtualKey::KeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VirtualKey::F1 + (qtKey - Qt::Key_F1);

    if (keypad) {
        if (const int code = lookUp(keypadKeys, qtKey))
            return code;
    }
    return lookUp(mainKeys, qtKey);
}

int windowsVirtualKeyFromXkb(const QKeyEvent *event)
{
    if (!event)
        return VirtualKey::None;
    const quint32 keycode = event->nativeScanCode();
    const quint32 keysym = event->nativeVirtualKey();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    if (const int modifier = xkbModifierKey(keycode, keysym))
        return modifier;
    // The keypad's codes follow Num Lock, which the Qt key already tells.
    if (modifiers.testFlag(Qt::KeypadModifier))
        return windowsVirtualKey(event->key(), modifiers);
    // The digit row gives the digit codes on every layout, French too.
    if (keycode >= Xkb::AE01 && keycode <= Xkb::AE10)
        return keycode == Xkb::AE10 ? VirtualKey::Key0
                                    : VirtualKey::Key0 + 1 + int(keycode - Xkb::AE01);
    if (isLatinLetter(keysym))
        return VirtualKey::KeyA + int((keysym & ~0x20u) - 'A');
    if (const int key = layoutKey(keycode, keysym, modifiers.testFlag(Qt::ShiftModifier)))
        return key;
    // Function, editing, cursor and media keys: the Qt key says which.
    return windowsVirtualKey(event->key(), modifiers);
}

int windowsVirtualKey(const QKeyEvent *event)
{
    if (!event)
        return VirtualKey::None;
#ifdef Q_OS_WIN
    if (const quint32 native = event->nativeVirtualKey())
        return static_cast<int>(native);
#else
    if (event->nativeScanCode() != 0 && nativeCodesAreXkb())
        return windowsVirtualKeyFromXkb(event);
#endif
    return windowsVirtualKey(event->key(), event->modifiers());
}

bool isModifierVirtualKey(int virtualKey)
{
    return virtualKey == VirtualKey::Shift || virtualKey == VirtualKey::Control ||
           virtualKey == VirtualKey::Menu;
}

} // namespace OrvexPlatform

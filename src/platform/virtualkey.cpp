#include "virtualkey.h"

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

int windowsVirtualKey(const QKeyEvent *event)
{
    if (!event)
        return VirtualKey::None;
#ifdef Q_OS_WIN
    if (const quint32 native = event->nativeVirtualKey())
        return static_cast<int>(native);
#endif
    return windowsVirtualKey(event->key(), event->modifiers());
}

} // namespace OrvexPlatform

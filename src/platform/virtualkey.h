#ifndef ORVEX_PLATFORM_VIRTUALKEY_H
#define ORVEX_PLATFORM_VIRTUALKEY_H

#include <Qt>

class QKeyEvent;

namespace OrvexPlatform {

//! Windows virtual-key codes used by the key translation. Declared here so that code on
//! every system can name them without the Windows headers.
namespace VirtualKey {
enum : int {
    None = 0,
    Back = 0x08,
    Tab = 0x09,
    Clear = 0x0C,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Menu = 0x12, // Alt
    Pause = 0x13,
    Capital = 0x14, // Caps Lock
    Escape = 0x1B,
    Space = 0x20,
    Prior = 0x21, // Page Up
    Next = 0x22,  // Page Down
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Snapshot = 0x2C, // Print Screen
    Insert = 0x2D,
    Delete = 0x2E,
    Key0 = 0x30, // '0'..'9' follow
    KeyA = 0x41, // 'A'..'Z' follow
    LWin = 0x5B,
    RWin = 0x5C,
    Apps = 0x5D, // the context-menu key
    Sleep = 0x5F,
    Numpad0 = 0x60, // Numpad1..Numpad9 follow
    Multiply = 0x6A,
    Add = 0x6B,
    Subtract = 0x6D,
    Decimal = 0x6E,
    Divide = 0x6F,
    F1 = 0x70, // F2..F24 follow
    F24 = 0x87,
    NumLock = 0x90,
    Scroll = 0x91,
    BrowserBack = 0xA6,
    BrowserForward = 0xA7,
    BrowserRefresh = 0xA8,
    BrowserStop = 0xA9,
    BrowserSearch = 0xAA,
    BrowserFavorites = 0xAB,
    BrowserHome = 0xAC,
    VolumeMute = 0xAD,
    VolumeDown = 0xAE,
    VolumeUp = 0xAF,
    MediaNextTrack = 0xB0,
    MediaPrevTrack = 0xB1,
    MediaStop = 0xB2,
    MediaPlayPause = 0xB3,
    LaunchMail = 0xB4,
    Oem1 = 0xBA,      // ;:
    OemPlus = 0xBB,   // =+
    OemComma = 0xBC,  // ,<
    OemMinus = 0xBD,  // -_
    OemPeriod = 0xBE, // .>
    Oem2 = 0xBF,      // /?
    Oem3 = 0xC0,      // `~
    Oem4 = 0xDB,      // [{
    Oem5 = 0xDC,      // \|
    Oem6 = 0xDD,      // ]}
    Oem7 = 0xDE,      // '"
    Oem8 = 0xDF,      // the '!' key of French keyboards
    Oem102 = 0xE2,    // the extra key beside the left Shift of ISO keyboards
};
} // namespace VirtualKey

/*!
 * The Windows virtual-key code of the key \a qtKey, as a US keyboard reports it, or 0 for
 * a key that has none.
 *
 * Only Qt::KeypadModifier in \a modifiers is looked at: it tells the keypad's digits and
 * operators from those of the main block. A shifted symbol gives the code of the key that
 * carries it ('!' is the '1' key, '{' the '[' key), since Windows reports keys, not
 * characters.
 */
int windowsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

/*!
 * The Windows virtual-key code of a key event from an XKB keyboard (X11 and Wayland),
 * whose nativeScanCode() is the XKB key code (the evdev code + 8) and whose
 * nativeVirtualKey() is the keysym the key gave. 0 for a key that has none.
 *
 * The physical key decides where the symbol cannot: the Alt keys are Alt (VK_MENU) also
 * when the keymap turns them into Meta because Shift is held, and the digit row gives the
 * digit codes on every layout. Letters give the code of the letter they bear (the key
 * labelled Z is 'Z' on a German keyboard too), and punctuation keys the code Windows gives
 * that key on the layout that bears the symbol: US, German and French are known; a symbol
 * that none of them has at that key gives the US code of the key.
 */
int windowsVirtualKeyFromXkb(const QKeyEvent *event);

/*!
 * The Windows virtual-key code of the key of \a event, or 0 for a key that has none.
 *
 * On Windows that is the code the system delivered with the event. Under X11 and Wayland
 * an event with a native key code is translated by its physical key and keysym (above).
 * An event made by the application itself (which carries no native code) and every other
 * event are translated from their Qt key, so that a code means the same key everywhere.
 */
int windowsVirtualKey(const QKeyEvent *event);

//! True for the codes of the three keys that make a combination: Shift, Ctrl and Alt.
bool isModifierVirtualKey(int virtualKey);

} // namespace OrvexPlatform

#endif

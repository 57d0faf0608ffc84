/*
 * Checks the translation of Qt key presses to Windows virtual-key codes, table by table, with
 * expected codes written as plain numbers. One table feeds the overload that takes a Qt key and
 * modifiers; the others build QKeyEvent objects whose native fields are empty, hold a Windows
 * code, or hold an XKB key code and keysym. Data slots fill the tables, and the slot of the same
 * name without the _data suffix runs once per row. The expected result 0 stands for "no code"
 * throughout. Rows that share a symbol but differ in key position or Shift state pin down which
 * input decides, so they are best read in pairs.
 */
#include "platform/virtualkey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

using OrvexPlatform::windowsVirtualKey;
using OrvexPlatform::windowsVirtualKeyFromXkb;

namespace {

// XKB key codes (evdev + 8) of a PC keyboard, by the name XKB gives the position.
enum XkbKey : quint32 {
    // Positions, not symbols: the value stays the same whatever the layout prints on the key. The
    // digit row runs on without gaps from AE01, so AE01 + 6 = 16 is the 7 key and AE09 = 18 the 9
    // key. The XKB rows cast these to quint32 because the column type has to match exactly.
    TLDE = 49,
    AE01 = 10,
    AE09 = 18,
    AE10 = 19,
    AE11 = 20,
    AE12 = 21,
    AD01 = 24,
    AD06 = 29,
    AD11 = 34,
    AD12 = 35,
    AC01 = 38,
    AC10 = 47,
    AC11 = 48,
    BKSL = 51,
    AB01 = 52,
    AB07 = 58,
    AB08 = 59,
    AB09 = 60,
    AB10 = 61,
    LSGT = 94,
    LFSH = 50,
    RTSH = 62,
    LCTL = 37,
    RCTL = 105,
    LALT = 64,
    RALT = 108,
    LWIN = 133,
    RWIN = 134,
    FK01 = 67,
    KP5 = 84,
    SPCE = 65,
    RTRN = 36,
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test itself: it runs before its partner to fill the
// table, so the two names must stay in step.
class tst_VirtualKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translation_data();
    void translation();
    void event_data();
    void event();
    void nullEvent();
    void xkb_data();
    void xkb();
    void xkbOnlyWithNativeCodes();
};

void tst_VirtualKey::translation_data()
{
    // Column types must match what the rows stream in and what QFETCH asks for, which is why the
    // Qt::Key values are cast to int.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("virtualKey");

    // Typed as flags rather than left as the bare enumerator, since a row value of type
    // Qt::KeyboardModifier would not match the column.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    // Ranges and their ends.
    QTest::newRow("A") << int(Qt::Key_A) << none << 0x41;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 0x5A;
    QTest::newRow("0") << int(Qt::Key_0) << none << 0x30;
    QTest::newRow("9") << int(Qt::Key_9) << none << 0x39;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 0x70;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 0x7B;
    // The function keys count up from F1: 0x70 + 23 = 0x87. F25 would follow at 0x88, but the
    // range has to stop here and give 0 instead.
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 0x87;
    QTest::newRow("F25 has no code") << int(Qt::Key_F25) << none << 0;

    // Modifiers other than the keypad flag do not change the key.
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                  << 0x41;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << 0x10;
    QTest::newRow("Control") << int(Qt::Key_Control) << none << 0x11;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << none << 0x12;
    // Without a native key code Key_Meta means the Windows key. The XKB table has rows where the
    // same Qt key must become Alt.
    QTest::newRow("Meta is the Windows key") << int(Qt::Key_Meta) << none << 0x5B;
    QTest::newRow("Super_R") << int(Qt::Key_Super_R) << none << 0x5C;
    QTest::newRow("Menu") << int(Qt::Key_Menu) << none << 0x5D;

    QTest::newRow("Return") << int(Qt::Key_Return) << none << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 0x1B;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 9;
    // Qt reports Shift+Tab as a key of its own, while Windows has one code for the Tab key with or
    // without Shift.
    QTest::newRow("Backtab is Tab")
        << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 9;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 0x20;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0x08;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << 0x2D;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 0x2E;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 0x24;
    QTest::newRow("End") << int(Qt::Key_End) << none << 0x23;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 0x21;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 0x22;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 0x25;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 0x26;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 0x27;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 0x28;
    QTest::newRow("Print") << int(Qt::Key_Print) << none << 0x2C;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << none << 0x13;
    QTest::newRow("CapsLock") << int(Qt::Key_CapsLock) << none << 0x14;
    // The keypad flag must not make a key without a keypad code fail: Num Lock keeps its one code,
    // as Enter above does.
    QTest::newRow("NumLock") << int(Qt::Key_NumLock) << keypad << 0x90;
    QTest::newRow("ScrollLock") << int(Qt::Key_ScrollLock) << none << 0x91;
    QTest::newRow("VolumeUp") << int(Qt::Key_VolumeUp) << none << 0xAF;

    // The keypad has codes of its own for digits and operators only.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 0x60;
    // Digits are an offset from 0x60, so 9 gives 0x60 + 9 = 0x69. Without the flag the same Qt key
    // gives 0x39.
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 0x69;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << keypad << 0x6A;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 0x6B;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 0x6D;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << keypad << 0x6E;
    // Layouts with a decimal comma send Key_Comma from the key that sends Key_Period elsewhere, so
    // both share 0x6E. The main block keeps them apart as 0xBC and 0xBE.
    QTest::newRow("keypad , (decimal comma)") << int(Qt::Key_Comma) << keypad << 0x6E;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << keypad << 0x6F;
    // The flag is set but there is no keypad code for Home, so the result is that of the ordinary
    // key, 0x24.
    QTest::newRow("keypad Home (Num Lock off)") << int(Qt::Key_Home) << keypad << 0x24;
    QTest::newRow("keypad Clear (Num Lock off)") << int(Qt::Key_Clear) << keypad << 0x0C;
    QTest::newRow("keypad A is still A") << int(Qt::Key_A) << keypad << 0x41;

    // US punctuation: both symbols of a key give its code.
    QTest::newRow(";") << int(Qt::Key_Semicolon) << none << 0xBA;
    QTest::newRow(":") << int(Qt::Key_Colon) << none << 0xBA;
    QTest::newRow("=") << int(Qt::Key_Equal) << none << 0xBB;
    // Same Qt key as the "keypad +" row, where the flag turns the result into 0x6B.
    QTest::newRow("+") << int(Qt::Key_Plus) << none << 0xBB;
    QTest::newRow(",") << int(Qt::Key_Comma) << none << 0xBC;
    QTest::newRow("<") << int(Qt::Key_Less) << none << 0xBC;
    QTest::newRow("-") << int(Qt::Key_Minus) << none << 0xBD;
    QTest::newRow("_") << int(Qt::Key_Underscore) << none << 0xBD;
    QTest::newRow(".") << int(Qt::Key_Period) << none << 0xBE;
    QTest::newRow(">") << int(Qt::Key_Greater) << none << 0xBE;
    QTest::newRow("/") << int(Qt::Key_Slash) << none << 0xBF;
    QTest::newRow("?") << int(Qt::Key_Question) << none << 0xBF;
    QTest::newRow("`") << int(Qt::Key_QuoteLeft) << none << 0xC0;
    QTest::newRow("~") << int(Qt::Key_AsciiTilde) << none << 0xC0;
    QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << 0xDB;
    QTest::newRow("{") << int(Qt::Key_BraceLeft) << none << 0xDB;
    QTest::newRow("backslash") << int(Qt::Key_Backslash) << none << 0xDC;
    QTest::newRow("|") << int(Qt::Key_Bar) << none << 0xDC;
    QTest::newRow("]") << int(Qt::Key_BracketRight) << none << 0xDD;
    QTest::newRow("}") << int(Qt::Key_BraceRight) << none << 0xDD;
    QTest::newRow("'") << int(Qt::Key_Apostrophe) << none << 0xDE;
    QTest::newRow("\"") << int(Qt::Key_QuoteDbl) << none << 0xDE;

    // Shifted digits are the digit keys.
    QTest::newRow("!") << int(Qt::Key_Exclam) << none << 0x31;
    QTest::newRow("@") << int(Qt::Key_At) << none << 0x32;
    QTest::newRow("#") << int(Qt::Key_NumberSign) << none << 0x33;
    QTest::newRow("$") << int(Qt::Key_Dollar) << none << 0x34;
    QTest::newRow("%") << int(Qt::Key_Percent) << none << 0x35;
    QTest::newRow("^") << int(Qt::Key_AsciiCircum) << none << 0x36;
    QTest::newRow("&") << int(Qt::Key_Ampersand) << none << 0x37;
    // Without the keypad flag the asterisk is Shift+8 of a US keyboard, hence the code of 8 and
    // not 0x6A.
    QTest::newRow("* (main block)") << int(Qt::Key_Asterisk) << none << 0x38;
    QTest::newRow("(") << int(Qt::Key_ParenLeft) << none << 0x39;
    // The 0 key sits at the end of the row but its code comes first: 0x30, not 0x39 + 1.
    QTest::newRow(")") << int(Qt::Key_ParenRight) << none << 0x30;

    // Keys a US keyboard does not have, and nonsense.
    QTest::newRow("a-umlaut") << int(Qt::Key_Adiaeresis) << none << 0;
    // Key_unknown is a large value outside the mapped ranges; it must end in 0 and not in a
    // truncated number.
    QTest::newRow("Key_unknown") << int(Qt::Key_unknown) << none << 0;
    QTest::newRow("0 (no key)") << 0 << none << 0;
    QTest::newRow("negative") << -1 << none << 0;
    // Qt letter keys use the upper-case values, so 'a' (0x61) is not a Qt key. Passed through
    // unchanged it would be mistaken for keypad 1, which is 0x60 + 1 = 0x61.
    QTest::newRow("lower-case letter code") << int('a') << none << 0;
}

// Runs once per row of translation_data(). QFETCH looks columns up by name, so the local names
// here must equal the column names there.
void tst_VirtualKey::translation()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, virtualKey);

    QCOMPARE(windowsVirtualKey(qtKey, modifiers), virtualKey);
}

void tst_VirtualKey::event_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Holds what the platform would put into QKeyEvent::nativeVirtualKey(). The rows use unsigned
    // literals such as 0u to match quint32.
    QTest::addColumn<quint32>("nativeVirtualKey");
    QTest::addColumn<int>("virtualKey");

    // Events made by the application (QTest among them) carry no native code: translated.
    QTest::newRow("no native code") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << 0u << 0x70;
    // Shows that the modifiers of the event reach the translation: with the flag 5 gives 0x60 + 5
    // = 0x65, without it 0x35.
    QTest::newRow("keypad flag of the event")
        << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0u << 0x65;
    // Windows delivers virtual-key codes and they are taken as they are; elsewhere the
    // native code is an X keysym or similar, and the Qt key decides.
#ifdef Q_OS_WIN
    QTest::newRow("native code") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0xE2u << 0xE2;
#else
    // 0x61 is the keysym of a lower-case a. Taken as a virtual-key code it would mean keypad 1;
    // the Qt key gives 0x41.
    QTest::newRow("native keysym ignored")
        << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0x61u << 0x41;
#endif
}

void tst_VirtualKey::event()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, nativeVirtualKey);
    QFETCH(int, virtualKey);

    // The fourth argument is the native scan code. Leaving it 0 means the event names no key
    // position, so off Windows the Qt key decides even when a keysym is present.
    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, 0, nativeVirtualKey, 0);
    QCOMPARE(windowsVirtualKey(&press), virtualKey);
    // A release must give the same code as its press, or a receiver that pairs the two by code
    // would see the key as still held.
    const QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, 0, nativeVirtualKey, 0);
    QCOMPARE(windowsVirtualKey(&release), virtualKey);
}

void tst_VirtualKey::nullEvent()
{
    // A missing event gives the same 0 as a key without a code, so callers cannot tell the two
    // apart by the result.
    QCOMPARE(windowsVirtualKey(nullptr), 0);
}

// There is no layout column: the translation sees just the key code, keysym, Qt key and modifiers,
// and has to work out from those which code a national keyboard would give. The layout names in
// the row titles are for the reader.
void tst_VirtualKey::xkb_data()
{
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("virtualKey");

    // Default-constructed flags are empty, the same value as Qt::NoModifier.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);

    // Modifiers by what they are, whatever the keymap calls them.
    QTest::newRow("Shift_L") << quint32(LFSH) << 0xffe1u << int(Qt::Key_Shift) << none << 0x10;
    // Left and right Shift, Control and Alt share one code each, unlike the Windows keys further
    // down, which keep 0x5B and 0x5C.
    QTest::newRow("Shift_R") << quint32(RTSH) << 0xffe2u << int(Qt::Key_Shift) << none << 0x10;
    QTest::newRow("Control_L") << quint32(LCTL) << 0xffe3u << int(Qt::Key_Control) << none << 0x11;
    QTest::newRow("Control_R") << quint32(RCTL) << 0xffe4u << int(Qt::Key_Control) << none << 0x11;
    QTest::newRow("Alt_L") << quint32(LALT) << 0xffe9u << int(Qt::Key_Alt) << none << 0x12;
    QTest::newRow("Alt_R") << quint32(RALT) << 0xffeau << int(Qt::Key_Alt) << none << 0x12;
    // With Shift held the Alt key can yield a Meta keysym, and Qt then reports Key_Meta. Going by
    // the Qt key would give 0x5B, the Windows key, so the key position has to correct it to 0x12.
    QTest::newRow("Alt_L with Shift held is Meta_L")
        << quint32(LALT) << 0xffe7u << int(Qt::Key_Meta) << shift << 0x12;
    QTest::newRow("Alt_R with Shift held is Meta_R")
        << quint32(RALT) << 0xffe8u << int(Qt::Key_Meta) << shift << 0x12;
    // Key code 200 is none of the named positions. A Meta keysym there counts as Alt; it takes the
    // position of a Windows key, as in the rows below, to give 0x5B or 0x5C.
    QTest::newRow("Meta_L on an unknown key is Alt")
        << 200u << 0xffe7u << int(Qt::Key_Meta) << none << 0x12;
    QTest::newRow("AltGr (ISO_Level3_Shift)")
        << quint32(RALT) << 0xfe03u << int(Qt::Key_AltGr) << none << 0x12;
    QTest::newRow("Windows key (Super_L)")
        << quint32(LWIN) << 0xffebu << int(Qt::Key_Super_L) << none << 0x5B;
    QTest::newRow("Windows key as Meta_L")
        << quint32(LWIN) << 0xffe7u << int(Qt::Key_Meta) << none << 0x5B;
    QTest::newRow("right Windows key as Meta_R")
        << quint32(RWIN) << 0xffe8u << int(Qt::Key_Meta) << none << 0x5C;
    // Here the keysym beats the position: a Caps Lock key remapped to Control acts as Control,
    // 0x11, and not as Caps Lock, 0x14.
    QTest::newRow("Control_L on the Caps Lock key")
        << 66u << 0xffe3u << int(Qt::Key_Control) << none << 0x11;

    // Keys whose code the Qt key already tells.
    QTest::newRow("F1") << quint32(FK01) << 0xffbeu << int(Qt::Key_F1) << ctrl << 0x70;
    QTest::newRow("Space") << quint32(SPCE) << 0x20u << int(Qt::Key_Space) << none << 0x20;
    QTest::newRow("Return") << quint32(RTRN) << 0xff0du << int(Qt::Key_Return) << none << 13;
    QTest::newRow("keypad 5") << quint32(KP5) << 0xffb5u << int(Qt::Key_5)
                              << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0x65;
    // Same position as the row above but a different code: with Num Lock off the key is Clear, so
    // keypad results follow the Qt key and not the key code.
    QTest::newRow("keypad 5, Num Lock off") << quint32(KP5) << 0xff9du << int(Qt::Key_Clear)
                                            << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0x0C;

    // US layout.
    QTest::newRow("us a") << quint32(AC01) << quint32('a') << int(Qt::Key_A) << none << 0x41;
    QTest::newRow("us Shift+a") << quint32(AC01) << quint32('A') << int(Qt::Key_A) << shift << 0x41;
    QTest::newRow("us y") << quint32(AD06) << quint32('y') << int(Qt::Key_Y) << none << 0x59;
    QTest::newRow("us 1") << quint32(AE01) << quint32('1') << int(Qt::Key_1) << none << 0x31;
    // The symbol '!' leads back to the 1 key, so a key gives one code whether or not Shift is
    // held.
    QTest::newRow("us Shift+1") << quint32(AE01) << quint32('!') << int(Qt::Key_Exclam) << shift
                                << 0x31;
    QTest::newRow("us 0") << quint32(AE10) << quint32('0') << int(Qt::Key_0) << none << 0x30;
    QTest::newRow("us `") << quint32(TLDE) << quint32('`') << int(Qt::Key_QuoteLeft) << none
                          << 0xC0;
    QTest::newRow("us Shift+` (~)")
        << quint32(TLDE) << quint32('~') << int(Qt::Key_AsciiTilde) << shift << 0xC0;
    QTest::newRow("us -") << quint32(AE11) << quint32('-') << int(Qt::Key_Minus) << none << 0xBD;
    QTest::newRow("us =") << quint32(AE12) << quint32('=') << int(Qt::Key_Equal) << none << 0xBB;
    QTest::newRow("us [") << quint32(AD11) << quint32('[') << int(Qt::Key_BracketLeft) << none
                          << 0xDB;
    QTest::newRow("us ]") << quint32(AD12) << quint32(']') << int(Qt::Key_BracketRight) << none
                          << 0xDD;
    QTest::newRow("us ;") << quint32(AC10) << quint32(';') << int(Qt::Key_Semicolon) << none
                          << 0xBA;
    QTest::newRow("us Shift+' (\")")
        << quint32(AC11) << quint32('"') << int(Qt::Key_QuoteDbl) << shift << 0xDE;
    QTest::newRow("us backslash") << quint32(BKSL) << quint32('\\') << int(Qt::Key_Backslash)
                                  << none << 0xDC;
    QTest::newRow("us ,") << quint32(AB08) << quint32(',') << int(Qt::Key_Comma) << none << 0xBC;
    QTest::newRow("us .") << quint32(AB09) << quint32('.') << int(Qt::Key_Period) << none << 0xBE;
    QTest::newRow("us /") << quint32(AB10) << quint32('/') << int(Qt::Key_Slash) << none << 0xBF;
    QTest::newRow("us Shift+/ (?)")
        << quint32(AB10) << quint32('?') << int(Qt::Key_Question) << shift << 0xBF;
    // The Qt key alone would give 0xBC, the US comma key. Position 94 marks the extra key beside
    // the left Shift, which has its own code.
    QTest::newRow("us 102nd key") << quint32(LSGT) << quint32('<') << int(Qt::Key_Less) << none
                                  << 0xE2;

    // German QWERTZ (what kbdgr gives).
    QTest::newRow("de z (US y key)")
        << quint32(AD06) << quint32('z') << int(Qt::Key_Z) << none << 0x5A;
    // Letters follow the symbol, not the position: this key types z on a US keyboard (0x5A) but y
    // here, so the code is 0x59.
    QTest::newRow("de y (US z key)")
        << quint32(AB01) << quint32('y') << int(Qt::Key_Y) << none << 0x59;
    QTest::newRow("de Shift+1 (!)")
        << quint32(AE01) << quint32('!') << int(Qt::Key_Exclam) << shift << 0x31;
    // AE01 + 6 = 16 is the 7 key, hence 0x37. From the Qt key alone the slash would become 0xBF,
    // which on this layout belongs to the # key.
    QTest::newRow("de Shift+7 (/)")
        << quint32(AE01 + 6) << quint32('/') << int(Qt::Key_Slash) << shift << 0x37;
    // A dead key arrives with its own keysym and Qt key. The US code of this position would be
    // 0xC0.
    QTest::newRow("de ^ (dead)") << quint32(TLDE) << 0xfe52u << int(Qt::Key_Dead_Circumflex) << none
                                 << 0xDC;
    QTest::newRow("de ss") << quint32(AE11) << 0xdfu << int(Qt::Key_ssharp) << none << 0xDB;
    QTest::newRow("de Shift+ss (?)")
        << quint32(AE11) << quint32('?') << int(Qt::Key_Question) << shift << 0xDB;
    // The position that is '=' (0xBB) on a US keyboard; the German code 0xBB sits on the + key
    // instead.
    QTest::newRow("de acute (dead)")
        << quint32(AE12) << 0xfe51u << int(Qt::Key_Dead_Acute) << none << 0xDD;
    QTest::newRow("de u-umlaut") << quint32(AD11) << 0xfcu << int(Qt::Key_Udiaeresis) << none
                                 << 0xBA;
    QTest::newRow("de +") << quint32(AD12) << quint32('+') << int(Qt::Key_Plus) << none << 0xBB;
    // Shift must not change the code of the + key. Read as a US symbol the asterisk would be
    // Shift+8, 0x38.
    QTest::newRow("de Shift++ (*)")
        << quint32(AD12) << quint32('*') << int(Qt::Key_Asterisk) << shift << 0xBB;
    QTest::newRow("de o-umlaut") << quint32(AC10) << 0xf6u << int(Qt::Key_Odiaeresis) << none
                                 << 0xC0;
    // The same Qt key gives 0 in translation_data(), where no position is known. With the key code
    // and keysym it can be resolved.
    QTest::newRow("de a-umlaut") << quint32(AC11) << 0xe4u << int(Qt::Key_Adiaeresis) << none
                                 << 0xDE;
    // Differs from the plain translation, which takes '#' for US Shift+3 and gives 0x33.
    QTest::newRow("de #") << quint32(BKSL) << quint32('#') << int(Qt::Key_NumberSign) << none
                          << 0xBF;
    QTest::newRow("de Shift+# (')")
        << quint32(BKSL) << quint32('\'') << int(Qt::Key_Apostrophe) << shift << 0xBF;
    // The same key code and keysym occur again in the French "fr :" row, without Shift, and there
    // the result is 0xBF. The Shift state is the one thing that tells the two layouts apart, so it
    // must stay part of the decision.
    QTest::newRow("de Shift+. (:)")
        << quint32(AB09) << quint32(':') << int(Qt::Key_Colon) << shift << 0xBE;
    QTest::newRow("de -") << quint32(AB10) << quint32('-') << int(Qt::Key_Minus) << none << 0xBD;
    QTest::newRow("de <") << quint32(LSGT) << quint32('<') << int(Qt::Key_Less) << none << 0xE2;

    // French AZERTY (what kbdfr gives): the digit row is digits, shifted or not.
    QTest::newRow("fr a (US q key)")
        << quint32(AD01) << quint32('a') << int(Qt::Key_A) << none << 0x41;
    QTest::newRow("fr q (US a key)")
        << quint32(AC01) << quint32('q') << int(Qt::Key_Q) << none << 0x51;
    // A letter on a key that holds punctuation on a US keyboard: the letter wins, 0x4D and not
    // 0xBA.
    QTest::newRow("fr m (US ; key)")
        << quint32(AC10) << quint32('m') << int(Qt::Key_M) << none << 0x4D;
    // Unshifted '&' is the 1 key here, while on a US keyboard it is Shift+7 and would give 0x37.
    QTest::newRow("fr & (the 1 key)")
        << quint32(AE01) << quint32('&') << int(Qt::Key_Ampersand) << none << 0x31;
    // The symbol has no digit to point to, so the position supplies it: key code 18 is the 9 key,
    // 0x30 + 9 = 0x39.
    QTest::newRow("fr c-cedilla (the 9 key)")
        << quint32(AE09) << 0xe7u << int(Qt::Key_Ccedilla) << none << 0x39;
    QTest::newRow("fr Shift+a-grave (0)")
        << quint32(AE10) << quint32('0') << int(Qt::Key_0) << shift << 0x30;
    // One position, three results by keysym: '`' gives 0xC0 (US), the dead circumflex 0xDC
    // (German), and superscript two 0xDE.
    QTest::newRow("fr twosuperior")
        << quint32(TLDE) << 0xb2u << int(Qt::Key_twosuperior) << none << 0xDE;
    QTest::newRow("fr )") << quint32(AE11) << quint32(')') << int(Qt::Key_ParenRight) << none
                          << 0xDB;
    QTest::newRow("fr =") << quint32(AE12) << quint32('=') << int(Qt::Key_Equal) << none << 0xBB;
    // The German row with the same keysym sits at TLDE and expects 0xDC. A keysym without its
    // position is therefore not enough.
    QTest::newRow("fr ^ (dead)") << quint32(AD11) << 0xfe52u << int(Qt::Key_Dead_Circumflex) << none
                                 << 0xDD;
    QTest::newRow("fr $") << quint32(AD12) << quint32('$') << int(Qt::Key_Dollar) << none << 0xBA;
    QTest::newRow("fr u-grave") << quint32(AC11) << 0xf9u << int(Qt::Key_Ugrave) << none << 0xC0;
    // The asterisk on its third kind of key: 0x38 for US Shift+8, 0xBB on the German + key, 0xDC
    // here.
    QTest::newRow("fr *") << quint32(BKSL) << quint32('*') << int(Qt::Key_Asterisk) << none << 0xDC;
    QTest::newRow("fr , (US m key)")
        << quint32(AB07) << quint32(',') << int(Qt::Key_Comma) << none << 0xBC;
    // Semicolon and, with Shift, the full stop are one key here, so both rows expect 0xBE although
    // a US semicolon is 0xBA.
    QTest::newRow("fr ;") << quint32(AB08) << quint32(';') << int(Qt::Key_Semicolon) << none
                          << 0xBE;
    QTest::newRow("fr Shift+; (.)")
        << quint32(AB08) << quint32('.') << int(Qt::Key_Period) << shift << 0xBE;
    // Counterpart of "de Shift+. (:)": the key code and the keysym are equal, and the missing
    // Shift selects 0xBF instead of 0xBE.
    QTest::newRow("fr :") << quint32(AB09) << quint32(':') << int(Qt::Key_Colon) << none << 0xBF;
    QTest::newRow("fr !") << quint32(AB10) << quint32('!') << int(Qt::Key_Exclam) << none << 0xDF;

    // A layout whose letters are not Latin: the US letter of the key.
    QTest::newRow("ru short i (US q key)")
        << quint32(AD01) << 0x6cau << int(Qt::Key_unknown) << none << 0x51;
    // A symbol no known layout has at that key: the key's US code.
    QTest::newRow("unknown symbol on the ; key")
        << quint32(AC10) << 0x13bdu << int(Qt::Key_unknown) << none << 0xBA;
}

// Runs each row through the XKB function directly, and off Windows also through the general one,
// which must reach the same result. The last two rows carry Key_unknown, so a translation by Qt
// key would yield 0 and the expected codes have to come from the position.
void tst_VirtualKey::xkb()
{
    QFETCH(quint32, keycode);
    QFETCH(quint32, keysym);
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, virtualKey);

    // The XKB key code travels as the native scan code and the keysym as the native virtual key,
    // which is how Qt fills these fields on X11.
    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, keycode, keysym, 0);
    QCOMPARE(windowsVirtualKeyFromXkb(&press), virtualKey);
#ifndef Q_OS_WIN
    // The platform of this test has no keyboard: native codes it sees are taken as XKB's.
    // (On Windows native codes are virtual-key codes already: tst_winhotkey.)
    QCOMPARE(windowsVirtualKey(&press), virtualKey);
#endif
}

// Guards the fallback from the other side: the xkb() rows with this keysym and a real key code
// expect Alt or a Windows key, depending on the position.
void tst_VirtualKey::xkbOnlyWithNativeCodes()
{
    // Without a native key code the Qt key decides, here and on the desktop alike.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Meta, Qt::ShiftModifier, 0, 0xffe7u, 0);
#ifndef Q_OS_WIN // there the native code is a virtual-key code, taken as it is
    // Key_Meta, Shift and keysym 0xffe7 match the "Alt_L with Shift held" row, which expects 0x12.
    // With key code 0 there is no position to correct the Qt key, so the plain result 0x5B stands.
    QCOMPARE(windowsVirtualKey(&press), 0x5B);
#endif
    // The XKB function accepts a null event on its own account and does not depend on
    // windowsVirtualKey() having checked it.
    QCOMPARE(windowsVirtualKeyFromXkb(nullptr), 0);
}

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file, and that generated code
// needs the complete class above it.
QTEST_MAIN(tst_VirtualKey)

#include "tst_virtualkey.moc"

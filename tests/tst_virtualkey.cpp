#include "platform/virtualkey.h"

#include <QKeyEvent>
#include <QTest>

using OrvexPlatform::windowsVirtualKey;

class tst_VirtualKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translation_data();
    void translation();
    void event_data();
    void event();
    void nullEvent();
};

void tst_VirtualKey::translation_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("virtualKey");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    // Ranges and their ends.
    QTest::newRow("A") << int(Qt::Key_A) << none << 0x41;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 0x5A;
    QTest::newRow("0") << int(Qt::Key_0) << none << 0x30;
    QTest::newRow("9") << int(Qt::Key_9) << none << 0x39;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 0x70;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 0x7B;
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
    QTest::newRow("Meta is the Windows key") << int(Qt::Key_Meta) << none << 0x5B;
    QTest::newRow("Super_R") << int(Qt::Key_Super_R) << none << 0x5C;
    QTest::newRow("Menu") << int(Qt::Key_Menu) << none << 0x5D;

    QTest::newRow("Return") << int(Qt::Key_Return) << none << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 0x1B;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 9;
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
    QTest::newRow("NumLock") << int(Qt::Key_NumLock) << keypad << 0x90;
    QTest::newRow("ScrollLock") << int(Qt::Key_ScrollLock) << none << 0x91;
    QTest::newRow("VolumeUp") << int(Qt::Key_VolumeUp) << none << 0xAF;

    // The keypad has codes of its own for digits and operators only.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 0x60;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 0x69;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << keypad << 0x6A;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 0x6B;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 0x6D;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << keypad << 0x6E;
    QTest::newRow("keypad , (decimal comma)") << int(Qt::Key_Comma) << keypad << 0x6E;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << keypad << 0x6F;
    QTest::newRow("keypad Home (Num Lock off)") << int(Qt::Key_Home) << keypad << 0x24;
    QTest::newRow("keypad Clear (Num Lock off)") << int(Qt::Key_Clear) << keypad << 0x0C;
    QTest::newRow("keypad A is still A") << int(Qt::Key_A) << keypad << 0x41;

    // US punctuation: both symbols of a key give its code.
    QTest::newRow(";") << int(Qt::Key_Semicolon) << none << 0xBA;
    QTest::newRow(":") << int(Qt::Key_Colon) << none << 0xBA;
    QTest::newRow("=") << int(Qt::Key_Equal) << none << 0xBB;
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
    QTest::newRow("* (main block)") << int(Qt::Key_Asterisk) << none << 0x38;
    QTest::newRow("(") << int(Qt::Key_ParenLeft) << none << 0x39;
    QTest::newRow(")") << int(Qt::Key_ParenRight) << none << 0x30;

    // Keys a US keyboard does not have, and nonsense.
    QTest::newRow("a-umlaut") << int(Qt::Key_Adiaeresis) << none << 0;
    QTest::newRow("Key_unknown") << int(Qt::Key_unknown) << none << 0;
    QTest::newRow("0 (no key)") << 0 << none << 0;
    QTest::newRow("negative") << -1 << none << 0;
    QTest::newRow("lower-case letter code") << int('a') << none << 0;
}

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
    QTest::addColumn<quint32>("nativeVirtualKey");
    QTest::addColumn<int>("virtualKey");

    // Events made by the application (QTest among them) carry no native code: translated.
    QTest::newRow("no native code") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << 0u << 0x70;
    QTest::newRow("keypad flag of the event")
        << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0u << 0x65;
    // Windows delivers virtual-key codes and they are taken as they are; elsewhere the
    // native code is an X keysym or similar, and the Qt key decides.
#ifdef Q_OS_WIN
    QTest::newRow("native code") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0xE2u << 0xE2;
#else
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

    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, 0, nativeVirtualKey, 0);
    QCOMPARE(windowsVirtualKey(&press), virtualKey);
    const QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, 0, nativeVirtualKey, 0);
    QCOMPARE(windowsVirtualKey(&release), virtualKey);
}

void tst_VirtualKey::nullEvent()
{
    QCOMPARE(windowsVirtualKey(nullptr), 0);
}

QTEST_APPLESS_MAIN(tst_VirtualKey)

#include "tst_virtualkey.moc"

/*
 * Feeds key, focus, context menu and input method events to a line edit that captures a hot key,
 * then compares its text, GetHotKey() and the values sent by sigHotKey. A hot key is one integer:
 * the key code in the low bits, Shift in bit 16, Ctrl in bit 17, Alt in bit 18. Presses leave the
 * display alone; releases refresh it and may emit. Events come from QTest, which also types the
 * modifier keys, from sendKey() as one bare event, or from typeXkb() with native codes. Log
 * records, message handler and standard output are process-wide state.
 */
#include "orvextest.h"

#include <QHotKeyLineEdit>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

using Zent::QHotKeyLineEdit;
using HotKeys = QList<quint64>;

namespace {

// Key names by key code, as handed to the field. Codes left out, such as 0x42 for B, drive the
// unnamed key rows: with a modifier they show a bare prefix like "Alt+".
const std::map<int, std::string> keyNames = {{0x41, "A"}, {0x70, "F1"}, {13, "Enter"}};

// What the field shows when it holds no hot key.
QString noHotKey()
{
    return QString(QChar(0x65E0)); // 无
}

// A braced list cannot do this: HotKeys{4, 0x70070} holds the two values 4 and 0x70070, while
// repeated(4, 0x70070) holds 0x70070 four times.
HotKeys repeated(int count, quint64 value)
{
    HotKeys values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

// Flattens the spy, which stores one argument list per emission, into the first argument of each,
// oldest first. Comparing the result checks the number and the values of the signals at once.
HotKeys emitted(const QSignalSpy &spy)
{
    HotKeys values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.at(0).value<quint64>();
    return values;
}

// Delivers exactly one event, synchronously, so the event may live on the stack. QTest::keyPress()
// with Ctrl would first send a press of the Ctrl key itself; here the modifiers are just a flag in
// the event.
void sendKey(QWidget *widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A key as an XKB keyboard (X11, Wayland) reports it: its key code and keysym.
struct XkbKey
{
    int qtKey;
    // Goes into QKeyEvent as the native scan code; the keysym goes in as the native virtual key.
    quint32 keycode;
    quint32 keysym;
};

const XkbKey xkbShift{Qt::Key_Shift, 50, 0xffe1};
const XkbKey xkbCtrl{Qt::Key_Control, 37, 0xffe3};
// Has the same key code, 64, as xkbAltAsMeta below: one physical key under two keysyms, so the key
// code tells that both are Alt.
const XkbKey xkbAlt{Qt::Key_Alt, 64, 0xffe9};
// The common X11 keymap turns Alt into Meta while Shift is held.
const XkbKey xkbAltAsMeta{Qt::Key_Meta, 64, 0xffe7};
const XkbKey xkbF1{Qt::Key_F1, 67, 0xffbe};
const XkbKey xkbA{Qt::Key_A, 38, 'a'};
using XkbKeys = QList<XkbKey>;

// Maps a modifier key to the flag it sets while held. Other keys give NoModifier, so typeXkb() can
// add and remove their bit without changing its state.
Qt::KeyboardModifiers modifierOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// Presses \a keys in order and releases them in reverse, with the modifier state that the
// X server reports: the state before the event, in which Alt (even as Meta) counts as Alt.
// QKeyEvent::modifiers() then toggles the modifier of a modifier key itself, as under X11.
void typeXkb(QWidget *widget, const XkbKeys &keys)
{
    // Trace for Shift, Alt as Meta, A: the presses carry nothing, Shift, then Shift and Alt. The
    // releases of A and Alt carry Shift and Alt, and that of Shift carries Shift.
    Qt::KeyboardModifiers state;
    // Meta stands for Alt here because the one Meta key typed is xkbAltAsMeta; plain modifierOf()
    // would put MetaModifier into the events that follow.
    auto stateBit = [](const XkbKey &key) {
        return key.qtKey == Qt::Key_Meta ? Qt::AltModifier : modifierOf(key.qtKey);
    };
    for (const XkbKey &key : keys) {
        QKeyEvent press(QEvent::KeyPress, key.qtKey, state, key.keycode, key.keysym, 0);
        QApplication::sendEvent(widget, &press);
        // Added after sending, since an event carries the state from before its own key.
        state |= stateBit(key);
    }
    // The index is signed, so an empty list starts at -1 and sends nothing.
    for (int i = keys.size() - 1; i >= 0; --i) {
        const XkbKey &key = keys.at(i);
        QKeyEvent release(QEvent::KeyRelease, key.qtKey, state, key.keycode, key.keysym, 0);
        QApplication::sendEvent(widget, &release);
        // Removed after sending: the release of a modifier still reports it as held.
        state &= ~stateBit(key);
    }
}

// Sends the C standard output to a temporary file for the lifetime of the object.
class StdoutCapture
{
public:
    // Swaps the file descriptor under stdio, so output through printf() and through the descriptor
    // is caught alike. If the temporary file does not open, m_saved stays -1 and nothing is
    // redirected.
    StdoutCapture()
    {
        if (!m_file.open())
            return;
        // Text still buffered in stdio must go to the old output, or it would show up in the
        // capture.
        std::fflush(stdout);
        // Without this copy there would be no descriptor left from which restore() could bring the
        // old output back.
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    // Ends the capture and returns what was written. restore() has to come first, because it
    // flushes stdio into the file; output after take() goes to the real standard output.
    QByteArray take()
    {
        restore();
        // The redirected descriptor shares its offset with m_file, which therefore stands behind
        // the last byte written.
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    // Runs from take() and again from the destructor; m_saved tells whether there is something to
    // undo, so the second call returns at once.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Must precede dup2(): bytes still in the buffer belong to the capture and would otherwise
        // land on the real output.
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    // Destroyed after the destructor body, so the old output is back before the file is closed and
    // removed.
    QTemporaryFile m_file;
    // The saved descriptor, owned by this object and closed in restore(), or -1 while nothing is
    // redirected.
    int m_saved = -1;
};

// Records the mouse presses it receives.
class PressRecorder : public QWidget
{
public:
    // Copies from the event, which does not outlive its handler. The member order must match the
    // braced list in mousePressEvent().
    struct Press
    {
        QPoint pos;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    QList<Press> presses;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        presses.append({event->pos(), event->button(), event->buttons(), event->modifiers()});
    }
};

} // namespace

// Lets addColumn() and QFETCH carry QList<XkbKey>, which Qt registers once the element type is
// declared. The macro must stand at global scope, outside the unnamed namespace. HotKeys needs
// none, as quint64 is built in.
Q_DECLARE_METATYPE(XkbKey)

class tst_QHotKeyLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. It finds the rows of a test
    // in the slot of the same name with _data at the end.
    void cleanup();

    void construction();
    void outcomeAtRelease_data();
    void outcomeAtRelease();
    void unknownKeyClears();
    void setHotKey_data();
    void setHotKey();
    void releaseWithoutPress();
    void typingNeverEditsText();
    void keyEventsAreConsumed();
    void noContextMenu();
    void modifierOrders_data();
    void modifierOrders();
    void autoRepeatIgnored();
    void capturesShortcutsWhileFocused();
    void inputMethodsOff();
    void logsOneLinePerKeyPress();
    void focusInPressesParent();
    void focusInWithoutParent();
};

// By now the widgets on the stack of the finished test are gone, so a top-level widget that
// remains was left behind by it.
void tst_QHotKeyLineEdit::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QHotKeyLineEdit::construction()
{
    QWidget parent;
    // Owned by parent, which deletes it at the end of the test.
    auto *field = new QHotKeyLineEdit(&parent, keyNames);

    QCOMPARE(field->parentWidget(), &parent);
    QCOMPARE(field->metaObject()->className(), "Zent::QHotKeyLineEdit");
    // indexOfSignal() returns -1 for an unknown signature, so a changed argument type fails here
    // as well as a changed name.
    QVERIFY(field->metaObject()->indexOfSignal("sigHotKey(quint64)") >= 0);
    QVERIFY(field->text().isEmpty());
    QCOMPARE(field->GetHotKey(), quint64(0));
    QCOMPARE(field->contextMenuPolicy(), Qt::NoContextMenu);
    // The three hints by name: Qt 5 numbers them 0x45 (Qt 4 had 0x23).
    const Qt::InputMethodHints hints =
        Qt::ImhHiddenText | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    // Masked, so the three hints must be present while further ones do not matter.
    QCOMPARE(field->inputMethodHints() & hints, hints);
}

// The value is the sum of flags and key code: 0x70070 is 0x40000 for Alt, 0x20000 for Ctrl,
// 0x10000 for Shift and 0x70 for F1. Its four keys come up one by one, hence four emissions.
void tst_QHotKeyLineEdit::outcomeAtRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("hotKey");
    // One refresh per released key: the key, then each modifier held (QTest order).
    QTest::addColumn<HotKeys>("emissions");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers all(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);

    QTest::newRow("Ctrl+A, Ctrl released last emits again")
        << int(Qt::Key_A) << ctrl << "Ctrl+A" << quint64(0x20041) << HotKeys{0x20041, 0x20041};
    QTest::newRow("Ctrl+Shift+Alt+F1") << int(Qt::Key_F1) << all << "Ctrl+Shift+Alt+F1"
                                       << quint64(0x70070) << repeated(4, 0x70070);
    // The text order is Ctrl, Shift, Alt whatever the flags were combined in. The value is 0x40000
    // + 0x10000 + 0x41 = 0x50041.
    QTest::newRow("prefixes in fixed order")
        << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
        << "Shift+Alt+A" << quint64(0x50041) << repeated(3, 0x50041);
    QTest::newRow("A alone") << int(Qt::Key_A) << none << "A" << quint64(0x41) << HotKeys{0x41};
    QTest::newRow("Enter alone clears")
        << int(Qt::Key_Return) << none << noHotKey() << quint64(0) << HotKeys{0};
    // KeypadModifier is a flag without a key, so QTest types no extra key and one emission is
    // expected, not two.
    QTest::newRow("keypad Enter alone clears")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << noHotKey()
        << quint64(0) << HotKeys{0};
    // Enter is refused only when alone: with Ctrl it forms 0x20000 + 13 = 0x2000D.
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << "Ctrl+Enter" << quint64(0x2000D)
                                << repeated(2, 0x2000D);
    QTest::newRow("unnamed key alone clears")
        << int(Qt::Key_B) << none << noHotKey() << quint64(0) << HotKeys{0};
    // 0x42 has no name, so the text ends after the prefix, yet the value keeps the code: 0x40000 +
    // 0x42.
    QTest::newRow("Alt+unnamed key") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::AltModifier)
                                     << "Alt+" << quint64(0x40042) << repeated(2, 0x40042);
    // Qt reports the shifted character, but the value holds the code of the unshifted key, 0x31,
    // plus 0x10000 for Shift.
    QTest::newRow("Shift+1 is the 1 key")
        << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Shift+"
        << quint64(0x10031) << repeated(2, 0x10031);
    QTest::newRow("Backspace clears")
        << int(Qt::Key_Backspace) << none << noHotKey() << quint64(0) << HotKeys{0};
    // A modifier does not turn Backspace into a hot key, and the releases of both keys emit 0.
    QTest::newRow("Ctrl+Backspace clears")
        << int(Qt::Key_Backspace) << ctrl << noHotKey() << quint64(0) << HotKeys{0, 0};
    QTest::newRow("Delete clears")
        << int(Qt::Key_Delete) << none << noHotKey() << quint64(0) << HotKeys{0};
    QTest::newRow("Ctrl+Shift+Alt+Delete clears")
        << int(Qt::Key_Delete) << all << noHotKey() << quint64(0) << repeated(4, 0);
    // Unlike a clear, this resets text and value without sending a signal.
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << none << noHotKey() << quint64(0)
                                << HotKeys();
    QTest::newRow("Ctrl then Shift, modifiers only")
        << int(Qt::Key_Shift) << ctrl << noHotKey() << quint64(0) << HotKeys();
    // Meta adds neither prefix nor flag, but its release still refreshes the field, hence the
    // second 0x41.
    QTest::newRow("Windows key is not a modifier")
        << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << "A" << quint64(0x41)
        << HotKeys{0x41, 0x41};
    QTest::newRow("key without a code alone clears")
        << int(Qt::Key_Adiaeresis) << none << noHotKey() << quint64(0) << HotKeys{0};
    // A key with code 0 adds nothing to Ctrl, so this ends like modifiers alone, without a signal,
    // while the row above emits 0.
    QTest::newRow("Ctrl+key without a code")
        << int(Qt::Key_Adiaeresis) << ctrl << noHotKey() << quint64(0) << HotKeys();
}

// Press and release are sent apart so the state between them can be checked. The field starts with
// 0x20070, shown as Ctrl+F1; no row expects that result, so a missing refresh cannot pass.
void tst_QHotKeyLineEdit::outcomeAtRelease()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(quint64, hotKey);
    QFETCH(HotKeys, emissions);

    QHotKeyLineEdit field(nullptr, keyNames);
    // A value from earlier must not survive a refresh.
    field.SetHotKey(0x20070, std::string());
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);

    QTest::keyPress(&field, Qt::Key(key), modifiers);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+F1")); // a press changes nothing shown
    QCOMPARE(spy.count(), 0);

    QTest::keyRelease(&field, Qt::Key(key), modifiers);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.GetHotKey(), hotKey);
    QCOMPARE(emitted(spy), emissions);
}

// The events carry the Ctrl flag, but no press of the Ctrl key precedes them, and 0 is emitted
// once. The row "Ctrl+key without a code" does press Ctrl and expects no signal.
void tst_QHotKeyLineEdit::unknownKeyClears()
{
    // QTest cannot type a key without a Qt code; a platform plugin can deliver one.
    QHotKeyLineEdit field(nullptr, keyNames);
    field.SetHotKey(0x20041, std::string());
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);

    sendKey(&field, QEvent::KeyPress, 0, Qt::ControlModifier);
    sendKey(&field, QEvent::KeyRelease, 0, Qt::ControlModifier);

    QCOMPARE(field.text(), noHotKey());
    QCOMPARE(field.GetHotKey(), quint64(0));
    QCOMPARE(emitted(spy), HotKeys{0});
}

// The text argument counts only for value 0: it is shown as given, or replaced by the noHotKey()
// text if empty. For other values the display is made from bits 16 to 18 and the key name.
void tst_QHotKeyLineEdit::setHotKey_data()
{
    QTest::addColumn<quint64>("hotKey");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0, empty text") << quint64(0) << QByteArray() << noHotKey();
    QTest::newRow("0, text") << quint64(0) << QByteArray("none") << "none";
    // The escaped bytes are U+65E0 in UTF-8, the character of noHotKey(). The space also ends the
    // last hex escape, which would otherwise swallow hex digits after it.
    QTest::newRow("0, UTF-8 text") << quint64(0) << QByteArray("\xE6\x97\xA0 set")
                                   << QString(noHotKey() + QStringLiteral(" set"));
    QTest::newRow("Ctrl+A, text ignored") << quint64(0x20041) << QByteArray("ignored") << "Ctrl+A";
    QTest::newRow("Ctrl+Shift+A") << quint64(0x30041) << QByteArray() << "Ctrl+Shift+A";
    QTest::newRow("all modifiers") << quint64(0x70070) << QByteArray() << "Ctrl+Shift+Alt+F1";
    QTest::newRow("unnamed key") << quint64(0x10042) << QByteArray() << "Shift+";
    // Setting differs from typing: typed alone, an unnamed key clears to 0, but here 0x42 is kept
    // behind an empty display.
    QTest::newRow("unnamed key alone shows nothing") << quint64(0x42) << QByteArray() << "";
    // GetHotKey() must return the value unmasked. Q_UINT64_C gives the literal the type of the
    // column, which QTest requires to match.
    QTest::newRow("bits above 18 kept, not shown")
        << Q_UINT64_C(0xFFF0000000020041) << QByteArray() << "Ctrl+A";
}

// SetHotKey() must not emit, so a receiver of sigHotKey can write a value back without starting a
// loop.
void tst_QHotKeyLineEdit::setHotKey()
{
    QFETCH(quint64, hotKey);
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);

    QHotKeyLineEdit field(nullptr, keyNames);
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);

    field.SetHotKey(hotKey, text.toStdString());

    QCOMPARE(field.text(), shown);
    QCOMPARE(field.GetHotKey(), hotKey);
    QCOMPARE(spy.count(), 0);
}

void tst_QHotKeyLineEdit::releaseWithoutPress()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);

    // Before any press: the release (of the Tab that moved the focus here, say) clears.
    field.SetHotKey(0x20041, std::string());
    QTest::keyRelease(&field, Qt::Key_Tab);
    QCOMPARE(field.text(), noHotKey());
    QCOMPARE(field.GetHotKey(), quint64(0));
    QCOMPARE(emitted(spy), HotKeys{0});

    // After one, the last capture comes back over a value set in between.
    QTest::keyClick(&field, Qt::Key_F1, Qt::ControlModifier);
    field.SetHotKey(0x41, std::string());
    QCOMPARE(field.text(), QStringLiteral("A"));
    // Drops the two emissions of the Ctrl+F1 click, one per released key, so that just the Tab
    // release is counted.
    spy.clear();
    QTest::keyRelease(&field, Qt::Key_Tab);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+F1"));
    QCOMPARE(field.GetHotKey(), quint64(0x20070));
    QCOMPARE(emitted(spy), HotKeys{0x20070});
}

// The clipboard is filled so that Ctrl+V would have something to insert if the paste of QLineEdit
// were still reached.
void tst_QHotKeyLineEdit::typingNeverEditsText()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    field.SetHotKey(0, "kept");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    // Presses only: the display changes at releases, and never by editing.
    QTest::keyPress(&field, Qt::Key_X);
    QTest::keyPress(&field, Qt::Key_Y, Qt::ShiftModifier);
    QTest::keyPress(&field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyPress(&field, Qt::Key_Backspace);
    QTest::keyPress(&field, Qt::Key_Home);
    QTest::keyPress(&field, Qt::Key_Delete);
    QCOMPARE(field.text(), QStringLiteral("kept"));
    // Setting the text from code leaves no undo step, so an available undo would mean that the
    // line edit's own editing ran.
    QVERIFY(!field.isUndoAvailable());

    // The release of C comes last and decides: A is named and would show, but an unnamed key alone
    // clears.
    QTest::keyClicks(&field, QStringLiteral("abc"));
    QCOMPARE(field.text(), noHotKey());
    QTest::keyClick(&field, Qt::Key_A);
    QCOMPARE(field.text(), QStringLiteral("A"));
    QVERIFY(!field.isUndoAvailable());
}

void tst_QHotKeyLineEdit::keyEventsAreConsumed()
{
    QWidget parent;
    auto *field = new QHotKeyLineEdit(&parent, keyNames);

    // Keys a QLineEdit would ignore and pass on to its parent (F1, Escape, Up, Enter).
    for (int key : {int(Qt::Key_F1), int(Qt::Key_Escape), int(Qt::Key_Up), int(Qt::Key_Return)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Key events start out accepted. With the flag cleared, finding it set afterwards shows
        // that the receiver accepted the event.
        press.ignore();
        QApplication::sendEvent(field, &press);
        QVERIFY2(press.isAccepted(), qPrintable(QString::number(key, 16)));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        release.ignore();
        QApplication::sendEvent(field, &release);
        QVERIFY2(release.isAccepted(), qPrintable(QString::number(key, 16)));
    }
}

// The window is exposed first, so that a menu could really open. One is then looked for both as a
// child of the field and as the active popup.
void tst_QHotKeyLineEdit::noContextMenu()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            field.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&field, &event);

    QMenu *menu = field.findChild<QMenu *>();
    // Fetched before the delete below; after it both pointers are only tested for null, never
    // followed.
    QWidget *popup = QApplication::activePopupWidget();
    delete menu; // only there if the test fails; keeps cleanup() quiet then
    QVERIFY(!menu);
    QVERIFY(!popup);
}

// The F1 rows cover the six orders of three modifiers. They use xkbAltAsMeta exactly where Shift
// is already down when Alt is pressed.
void tst_QHotKeyLineEdit::modifierOrders_data()
{
    QTest::addColumn<XkbKeys>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<HotKeys>("emissions");

    // Every order of Ctrl, Shift and Alt gives what Windows gives: Alt stays Alt when it
    // comes after Shift and the keymap calls it Meta.
    const HotKeys all = repeated(4, 0x70070);
    QTest::newRow("Ctrl Shift Alt F1")
        << XkbKeys{xkbCtrl, xkbShift, xkbAltAsMeta, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    QTest::newRow("Ctrl Alt Shift F1")
        << XkbKeys{xkbCtrl, xkbAlt, xkbShift, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    QTest::newRow("Shift Ctrl Alt F1")
        << XkbKeys{xkbShift, xkbCtrl, xkbAltAsMeta, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    QTest::newRow("Shift Alt Ctrl F1")
        << XkbKeys{xkbShift, xkbAltAsMeta, xkbCtrl, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    QTest::newRow("Alt Ctrl Shift F1")
        << XkbKeys{xkbAlt, xkbCtrl, xkbShift, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    QTest::newRow("Alt Shift Ctrl F1")
        << XkbKeys{xkbAlt, xkbShift, xkbCtrl, xkbF1} << "Ctrl+Shift+Alt+F1" << all;
    // Taken as the Windows key, Meta would add nothing and leave Shift+A, 0x10041; as Alt it gives
    // 0x40000 + 0x10000 + 0x41 = 0x50041.
    QTest::newRow("Shift Alt A") << XkbKeys{xkbShift, xkbAltAsMeta, xkbA} << "Shift+Alt+A"
                                 << repeated(3, 0x50041);
    // Modifiers alone never form a value: no Windows key, no signal.
    QTest::newRow("Shift Alt") << XkbKeys{xkbShift, xkbAltAsMeta} << noHotKey() << HotKeys();
    QTest::newRow("Alt Shift") << XkbKeys{xkbAlt, xkbShift} << noHotKey() << HotKeys();
    QTest::newRow("Ctrl Shift Alt")
        << XkbKeys{xkbCtrl, xkbShift, xkbAltAsMeta} << noHotKey() << HotKeys();
}

// The text is read once all keys are up, so the modifier releases must not alter the value formed
// with F1 or A.
void tst_QHotKeyLineEdit::modifierOrders()
{
    QFETCH(XkbKeys, keys);
    QFETCH(QString, text);
    QFETCH(HotKeys, emissions);
#ifdef Q_OS_WIN
    QSKIP("XKB key codes are what X11 and Wayland deliver; on Windows the events carry "
          "virtual-key codes, whose modifier orders tst_winhotkey types");
#endif

    QHotKeyLineEdit field(nullptr, keyNames);
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);
    typeXkb(&field, keys);

    QCOMPARE(field.text(), text);
    QCOMPARE(emitted(spy), emissions);
}

void tst_QHotKeyLineEdit::autoRepeatIgnored()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    QSignalSpy spy(&field, &QHotKeyLineEdit::sigHotKey);

    // Holding Ctrl+A: the held key repeats as release and press pairs marked auto-repeated.
    QTest::keyPress(&field, Qt::Key_Control);
    // QTest presses Ctrl once more before A, so the field also sees a second press of a held
    // modifier.
    QTest::keyPress(&field, Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as auto-repeated, which is all that tells this release
        // from the real one below.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(&field, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(&field, &press);
    }
    QCOMPARE(emitted(spy), HotKeys());

    // Releases A only. QTest::keyRelease() would release Ctrl too and cause a second 0x20041.
    sendKey(&field, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+A"));
    QCOMPARE(emitted(spy), HotKeys{0x20041});
}

// Qt offers a key to the focus widget as a ShortcutOverride event before it looks for shortcuts; a
// widget that accepts it gets a normal press instead. The order of creation matters as well: after
// follows field, which makes it the next stop for Tab.
void tst_QHotKeyLineEdit::capturesShortcutsWhileFocused()
{
    QWidget window;
    auto *save = new QAction(&window);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    window.addAction(save);
    auto *other = new QLineEdit(&window);
    auto *field = new QHotKeyLineEdit(&window, keyNames);
    field->move(0, 40);
    auto *after = new QLineEdit(&window);
    after->move(0, 80);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy triggered(save, &QAction::triggered);

    // Elsewhere in the window Ctrl+S is the shortcut.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);

    // In the field it is a hot key.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    // 0x20000 for Ctrl plus 0x53 for S. The trigger count of 1 still stems from the click in
    // other.
    QCOMPARE(field->GetHotKey(), quint64(0x20053));

    // Tab still leaves the field.
    QTest::keyClick(field, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
}

void tst_QHotKeyLineEdit::inputMethodsOff()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    field.SetHotKey(0x20041, std::string());
    QVERIFY(!field.testAttribute(Qt::WA_InputMethodEnabled));

    // QLineEdit switches input methods on again when it becomes editable.
    field.setReadOnly(true);
    field.setReadOnly(false);
    QVERIFY(!field.testAttribute(Qt::WA_InputMethodEnabled));

    // What the platform's input context asks before it filters a key (Qt 6's compose
    // context swallows dead keys and the letters after them where the answer is yes).
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&field, &query);
    QCOMPARE(query.value(Qt::ImEnabled), QVariant(false));

    // Whatever an input method still delivers edits nothing.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你好"));
    QApplication::sendEvent(&field, &commit);
    // Text still being composed, as opposed to the committed text above.
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(&field, &preedit);
    QCOMPARE(field.text(), QStringLiteral("Ctrl+A"));
    QCOMPARE(field.displayText(), QStringLiteral("Ctrl+A"));
}

namespace {

// Holds copies, because the category pointer and the message belong to the caller of the handler.
struct LogRecord
{
    QByteArray category;
    QString message;
};
// Global because a message handler is a plain function and cannot carry state of its own. It keeps
// its records between tests, so clear it before use.
QList<LogRecord> logRecords;

// Drops the other message types without output, so warnings are silent while this handler is
// installed.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        logRecords.append({QByteArray(context.category), message});
}

} // namespace

// Types the same keys twice, first with the category at its default, then with debug output
// switched on. Each run makes five presses, counting the one QTest adds for Ctrl; releases must
// log nothing.
void tst_QHotKeyLineEdit::logsOneLinePerKeyPress()
{
    auto typeSome = [](QWidget *field) {
        QTest::keyPress(field, Qt::Key_A, Qt::ControlModifier); // Ctrl, then A
        QTest::keyRelease(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Adiaeresis);
    };
    QHotKeyLineEdit field(nullptr, keyNames);
    logRecords.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);

    // Off by default, and never on the standard output.
    QByteArray output;
    {
        StdoutCapture capture;
        typeSome(&field);
        output = capture.take();
    }
    QCOMPARE(output, QByteArray());
    // Taken now, because the second run appends to the same list.
    const int whileOff = logRecords.size();

    QLoggingCategory::setFilterRules(QStringLiteral("qorvex.hotkey.debug=true"));
    typeSome(&field);
    // Filter rules and handler outlive the function, so both are reset before the remaining
    // checks, which return early on failure.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    QCOMPARE(whileOff, 0);
    QStringList expected;
    // One code per press, in typing order. arg() writes decimal, so 0x11 is expected as 17 and
    // 0x41 as 65.
    for (int code : {0x11, 0x41, 0x08, 13, 0})
        expected << QStringLiteral("----------------virtual key code is--------------%1").arg(code);
    QStringList messages;
    for (const LogRecord &record : qAsConst(logRecords)) {
        QCOMPARE(record.category, QByteArray("qorvex.hotkey"));
        messages << record.message;
    }
    QCOMPARE(messages, expected);
}

// Gaining focus must give the parent a left press at the cursor. The cursor is put at 17, 23,
// above the field, which starts at y 50, so the position cannot come from the field.
void tst_QHotKeyLineEdit::focusInPressesParent()
{
    PressRecorder parent;
    parent.resize(200, 100);
    auto *other = new QLineEdit(&parent);
    auto *field = new QHotKeyLineEdit(&parent, keyNames);
    field->move(0, 50);
    parent.show();
    QApplication::setActiveWindow(&parent);
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    other->setFocus();
    // Lets events posted during show and activation arrive, so that the record cleared next stays
    // empty until the field takes the focus.
    QCoreApplication::processEvents();
    parent.presses.clear();

    QCursor::setPos(parent.mapToGlobal(QPoint(17, 23)));
    field->setFocus(Qt::MouseFocusReason);
    QVERIFY(field->hasFocus());
    QCOMPARE(parent.presses.size(), 0); // posted, not sent

    QTRY_COMPARE(parent.presses.size(), 1);
    const PressRecorder::Press press = parent.presses.first();
    QCOMPARE(press.pos, QPoint(17, 23));
    QCOMPARE(press.button, Qt::LeftButton);
    QCOMPARE(press.buttons, Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(press.modifiers, Qt::KeyboardModifiers());
    // The attribute must be off afterwards, or later clicks on the field would go to its parent.
    QVERIFY(!field->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// There is no parent to receive a press here; the test passes if gaining focus and handling the
// posted events does not crash.
void tst_QHotKeyLineEdit::focusInWithoutParent()
{
    QHotKeyLineEdit field(nullptr, keyNames);
    field.show();
    QApplication::setActiveWindow(&field);
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QTRY_VERIFY(field.hasFocus());
    QCoreApplication::processEvents();
}

// Defines main(), which creates the QApplication before any test builds a widget. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_QHotKeyLineEdit)

#include "tst_qhotkeylineedit.moc"

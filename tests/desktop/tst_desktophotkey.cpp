// The hot-key field under real key input: every order of the modifiers, the keyboard
// layouts, auto-repeat and the host's shortcuts. The layout is the one the leg script
// set (ORVEX_DESKTOP_LAYOUT: us, de or fr; us when unset).

#include "desktop.h"
#include "orvextest.h"

#include <QAction>
#include <QHotKeyLineEdit>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <string>

using DesktopTest::Desktop;
namespace Key = DesktopTest::Key;

namespace {

// A name for every code, so that the value and the text come from the key alone.
std::map<int, std::string> keyNames()
{
    std::map<int, std::string> names;
    for (int code = 1; code < 0xFF; ++code)
        names[code] = QStringLiteral("K%1").arg(code, 2, 16, QLatin1Char('0')).toStdString();
    for (int letter = 'A'; letter <= 'Z'; ++letter)
        names[letter] = std::string(1, char(letter));
    for (int digit = '0'; digit <= '9'; ++digit)
        names[digit] = std::string(1, char(digit));
    for (int f = 0; f < 12; ++f)
        names[0x70 + f] = "F" + std::to_string(f + 1);
    names[0x0D] = "Enter";
    return names;
}

QByteArray layout()
{
    const QByteArray name = qgetenv("ORVEX_DESKTOP_LAYOUT");
    return name.isEmpty() ? QByteArray("us") : name;
}

// A window with the field, focused, as a host's settings page has it.
class HotKeyWindow : public QWidget
{
public:
    explicit HotKeyWindow(const QString &title)
    {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        field = new Zent::QHotKeyLineEdit(this, keyNames());
        layout->addWidget(field);
        resize(300, 80);
    }

    bool ready()
    {
        if (!DesktopTest::activate(this))
            return false;
        field->setFocus();
        QTest::qWait(50);
        return field->hasFocus();
    }

    Zent::QHotKeyLineEdit *field = nullptr;
};

// Presses the keys in order, then releases them in the opposite order.
void pressTogether(const QList<int> &keys)
{
    for (int key : keys)
        Desktop::instance().keyDown(key);
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        Desktop::instance().keyUp(*it);
    Desktop::settle(50);
}

QString hex(quint64 value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

QString emitted(const QSignalSpy &spy)
{
    QStringList values;
    for (const QList<QVariant> &arguments : spy)
        values << hex(arguments.at(0).toULongLong());
    return values.join(QLatin1Char(' '));
}

} // namespace

class tst_DesktopHotKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void combinations_data();
    void combinations();
    void layoutKeys_data();
    void layoutKeys();
    void inputMethod();
    void autoRepeat();
    void shortcutOverride();
};

void tst_DesktopHotKey::initTestCase()
{
    QVERIFY2(Desktop::instance().available(), qPrintable(Desktop::instance().unavailableReason()));
}

void tst_DesktopHotKey::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_DesktopHotKey::combinations_data()
{
    QTest::addColumn<QList<int>>("keys");
    // 0 with an empty text: modifiers alone, which leave "无" and emit nothing.
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("text");

    if (layout() != "us") {
        QTest::newRow("not the US layout") << QList<int>() << quint64(0) << QString();
        return;
    }

    const int ctrl = Key::LeftCtrl;
    const int shift = Key::LeftShift;
    const int alt = Key::LeftAlt;
    const QList<QList<int>> threeOrders = {{ctrl, shift, alt}, {ctrl, alt, shift},
                                           {shift, ctrl, alt}, {shift, alt, ctrl},
                                           {alt, ctrl, shift}, {alt, shift, ctrl}};
    const QHash<int, const char *> names = {{ctrl, "Ctrl"}, {shift, "Shift"}, {alt, "Alt"}};
    auto orderName = [&](const QList<int> &keys) {
        QStringList parts;
        for (int key : keys)
            parts << QString::fromLatin1(names.value(key));
        return parts.join(QLatin1String(" then "));
    };

    // Every order gives what Windows gives: the modifiers are the keys, not their order.
    for (const QList<int> &order : threeOrders) {
        QTest::addRow("%s, F1", qPrintable(orderName(order)))
            << (order + QList<int>{Key::F1}) << quint64(0x70070)
            << QStringLiteral("Ctrl+Shift+Alt+F1");
    }
    const struct
    {
        QList<int> modifiers;
        quint64 value;
        const char *text;
    } pairs[] = {
        {{shift, alt}, 0x50041, "Shift+Alt+A"},   {{alt, shift}, 0x50041, "Shift+Alt+A"},
        {{ctrl, alt}, 0x60041, "Ctrl+Alt+A"},     {{alt, ctrl}, 0x60041, "Ctrl+Alt+A"},
        {{ctrl, shift}, 0x30041, "Ctrl+Shift+A"}, {{shift, ctrl}, 0x30041, "Ctrl+Shift+A"},
    };
    for (const auto &pair : pairs) {
        QTest::addRow("%s, A", qPrintable(orderName(pair.modifiers)))
            << (pair.modifiers + QList<int>{Key::A}) << pair.value
            << QString::fromLatin1(pair.text);
    }

    QTest::newRow("A") << QList<int>{Key::A} << quint64(0x41) << QStringLiteral("A");
    QTest::newRow("F5") << QList<int>{Key::F5} << quint64(0x74) << QStringLiteral("F5");
    QTest::newRow("Ctrl+A") << QList<int>{ctrl, Key::A} << quint64(0x20041)
                            << QStringLiteral("Ctrl+A");
    QTest::newRow("right Ctrl+A") << QList<int>{Key::RightCtrl, Key::A} << quint64(0x20041)
                                  << QStringLiteral("Ctrl+A");
    QTest::newRow("right Shift, right Alt, A") << QList<int>{Key::RightShift, Key::RightAlt, Key::A}
                                               << quint64(0x50041) << QStringLiteral("Shift+Alt+A");
    QTest::newRow("Ctrl+Shift+1") << QList<int>{ctrl, shift, Key::Digit1} << quint64(0x30031)
                                  << QStringLiteral("Ctrl+Shift+1");
    QTest::newRow("Ctrl+Enter") << QList<int>{ctrl, Key::Enter} << quint64(0x2000D)
                                << QStringLiteral("Ctrl+Enter");

    // Keys that clear the hot key: "无", and sigHotKey(0) at every release.
    QTest::newRow("Enter alone") << QList<int>{Key::Enter} << quint64(0) << QStringLiteral("无");
    QTest::newRow("Ctrl+Backspace")
        << QList<int>{ctrl, Key::Backspace} << quint64(0) << QStringLiteral("无");

    // Modifiers alone: no hot key and no signal, whatever the order.
    QTest::newRow("Shift then Alt alone") << QList<int>{shift, alt} << quint64(0) << QString();
    QTest::newRow("Alt then Shift alone") << QList<int>{alt, shift} << quint64(0) << QString();
    QTest::newRow("Ctrl, Shift, Alt alone")
        << QList<int>{ctrl, shift, alt} << quint64(0) << QString();
}

void tst_DesktopHotKey::combinations()
{
    QFETCH(QList<int>, keys);
    QFETCH(quint64, value);
    QFETCH(QString, text);
    if (keys.isEmpty())
        QSKIP("the combinations are written for the US layout");

    HotKeyWindow window(QStringLiteral("hot key %1").arg(QTest::currentDataTag()));
    QVERIFY(window.ready());
    QSignalSpy spy(window.field, &Zent::QHotKeyLineEdit::sigHotKey);

    pressTogether(keys);

    const bool modifiersOnly = text.isEmpty();
    QCOMPARE(window.field->text(), modifiersOnly ? QStringLiteral("无") : text);
    QCOMPARE(hex(window.field->GetHotKey()), hex(value));
    // One refresh per release, each with the same value; none for modifiers alone.
    QString expectedSignals;
    if (!modifiersOnly) {
        QStringList each;
        for (int i = 0; i < keys.size(); ++i)
            each << hex(value);
        expectedSignals = each.join(QLatin1Char(' '));
    }
    QCOMPARE(emitted(spy), expectedSignals);
}

void tst_DesktopHotKey::layoutKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<quint64>("value");

    // The code Windows gives for the physical key on each layout: that of the key bearing
    // the character there (dead keys left out: they type nothing on their own).
    const struct
    {
        const char *layout;
        const char *name;
        int key;
        int value;
    } rows[] = {
        {"us", "Q", Key::Q, 0x51},
        {"us", "W", Key::W, 0x57},
        {"us", "Y", Key::Y, 0x59},
        {"us", "Z", Key::Z, 0x5A},
        {"us", "A", Key::A, 0x41},
        {"us", "M", Key::M, 0x4D},
        {"us", "1", Key::Digit1, 0x31},
        {"us", "0", Key::Digit1 + 9, 0x30},
        {"us", "-", Key::Minus, 0xBD},
        {"us", "=", Key::Equal, 0xBB},
        {"us", "[", Key::BracketLeft, 0xDB},
        {"us", "]", Key::BracketRight, 0xDD},
        {"us", ";", Key::Semicolon, 0xBA},
        {"us", "'", Key::Apostrophe, 0xDE},
        {"us", "`", Key::Grave, 0xC0},
        {"us", "backslash", Key::Backslash, 0xDC},
        {"us", ",", Key::Comma, 0xBC},
        {"us", ".", Key::Period, 0xBE},
        {"us", "/", Key::Slash, 0xBF},

        {"de", "Z on the Y key", Key::Y, 0x5A},
        {"de", "Y on the Z key", Key::Z, 0x59},
        {"de", "Q", Key::Q, 0x51},
        {"de", "A", Key::A, 0x41},
        {"de", "M", Key::M, 0x4D},
        {"de", "1", Key::Digit1, 0x31},
        {"de", "0", Key::Digit1 + 9, 0x30},
        {"de", "sharp s", Key::Minus, 0xDB},
        {"de", "u umlaut", Key::BracketLeft, 0xBA},
        {"de", "+", Key::BracketRight, 0xBB},
        {"de", "o umlaut", Key::Semicolon, 0xC0},
        {"de", "a umlaut", Key::Apostrophe, 0xDE},
        {"de", "#", Key::Backslash, 0xBF},
        {"de", ",", Key::Comma, 0xBC},
        {"de", ".", Key::Period, 0xBE},
        {"de", "-", Key::Slash, 0xBD},

        {"fr", "A on the Q key", Key::Q, 0x41},
        {"fr", "Z on the W key", Key::W, 0x5A},
        {"fr", "Q on the A key", Key::A, 0x51},
        {"fr", "W on the Z key", Key::Z, 0x57},
        {"fr", "M on the ; key", Key::Semicolon, 0x4D},
        {"fr", "1 (&)", Key::Digit1, 0x31},
        {"fr", "2 (e acute)", Key::Digit1 + 1, 0x32},
        {"fr", "0 (a grave)", Key::Digit1 + 9, 0x30},
        {"fr", ")", Key::Minus, 0xDB},
        {"fr", "=", Key::Equal, 0xBB},
        {"fr", "$", Key::BracketRight, 0xBA},
        {"fr", "u grave", Key::Apostrophe, 0xC0},
        {"fr", "*", Key::Backslash, 0xDC},
        {"fr", "superscript 2", Key::Grave, 0xDE},
        {"fr", ", on the M key", Key::M, 0xBC},
        {"fr", ";", Key::Comma, 0xBE},
        {"fr", ":", Key::Period, 0xBF},
        {"fr", "!", Key::Slash, 0xDF},
    };
    const QByteArray active = layout();
    for (const auto &row : rows) {
        if (active == row.layout)
            QTest::addRow("%s %s", row.layout, row.name) << row.key << quint64(row.value);
    }
}

void tst_DesktopHotKey::layoutKeys()
{
    QFETCH(int, key);
    QFETCH(quint64, value);

    HotKeyWindow window(QStringLiteral("layout %1").arg(QTest::currentDataTag()));
    QVERIFY(window.ready());
    QSignalSpy spy(window.field, &Zent::QHotKeyLineEdit::sigHotKey);

    pressTogether({key});
    QCOMPARE(hex(window.field->GetHotKey()), hex(value));
    QCOMPARE(emitted(spy), hex(value));

    // With Ctrl the same key gives the same code.
    spy.clear();
    pressTogether({Key::LeftCtrl, key});
    QCOMPARE(hex(window.field->GetHotKey()), hex(value | 0x20000));
}

// Qt's compose input method (the default under X11 without another) turns a dead key and
// a letter into text, which it hands to the focused field as an input-method event.
void tst_DesktopHotKey::inputMethod()
{
    if (layout() != "de")
        QSKIP("run under the German layout, whose ^ key is a dead key");

    HotKeyWindow window(QStringLiteral("input method"));
    QVERIFY(window.ready());

    Desktop::instance().tap(Key::Grave); // dead circumflex
    Desktop::instance().keyDown(Key::A);
    // Between the press and its release only an input method could have set the text.
    const QString whileHeld = window.field->text();
    Desktop::instance().keyUp(Key::A);
    const QChar composed(0xE2); // a with circumflex
    QVERIFY2(!whileHeld.contains(composed), qPrintable(whileHeld));
    // The letter reached the field as a key.
    QCOMPARE(hex(window.field->GetHotKey()), hex(0x41));
    QCOMPARE(window.field->text(), QStringLiteral("A"));
}

// Counts the auto-repeated presses that reach a widget, to tell that the desktop repeats.
class RepeatCounter : public QObject
{
public:
    int repeats = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++repeats;
        return false;
    }
};

void tst_DesktopHotKey::autoRepeat()
{
    if (layout() != "us")
        QSKIP("run under the US layout");
    HotKeyWindow window(QStringLiteral("auto-repeat"));
    QVERIFY(window.ready());
    QSignalSpy spy(window.field, &Zent::QHotKeyLineEdit::sigHotKey);
    RepeatCounter counter;
    window.field->installEventFilter(&counter);

    Desktop::instance().keyDown(Key::LeftCtrl);
    Desktop::instance().keyDown(Key::A);
    // Well past the repeat delay of X servers (660 ms) and of sway (600 ms).
    QTest::qWait(1500);
    Desktop::instance().keyUp(Key::A);
    Desktop::instance().keyUp(Key::LeftCtrl);
    Desktop::settle(50);

    QVERIFY2(counter.repeats > 0, "the desktop did not repeat the held key");
    QCOMPARE(emitted(spy), QStringLiteral("0x20041 0x20041"));
}

void tst_DesktopHotKey::shortcutOverride()
{
    if (layout() != "us")
        QSKIP("run under the US layout");
    HotKeyWindow window(QStringLiteral("shortcut override"));
    QAction save(QStringLiteral("Save"), &window);
    save.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    window.addAction(&save);
    QSignalSpy triggered(&save, &QAction::triggered);
    QVERIFY(window.ready());

    pressTogether({Key::LeftCtrl, Key::S});
    QCOMPARE(hex(window.field->GetHotKey()), hex(0x20053));
    QCOMPARE(triggered.count(), 0);

    // Without the focus in the field the shortcut works as before.
    window.field->clearFocus();
    window.setFocus();
    Desktop::settle(50);
    pressTogether({Key::LeftCtrl, Key::S});
    QCOMPARE(triggered.count(), 1);
}

QTEST_MAIN(tst_DesktopHotKey)
#include "tst_desktophotkey.moc"

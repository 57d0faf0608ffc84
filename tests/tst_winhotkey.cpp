// The hot-key field fed by the system's own keyboard input: SendInput puts virtual-key
// codes into the input queue, Windows turns them into WM_KEYDOWN/WM_SYSKEYDOWN messages and
// key state, Qt's Windows platform into key events. Alt arrives as VK_MENU, and with it every
// other key as a system key.
// Windows only; needs Qt's windows platform (WINE_QPA_PLATFORM=windows under Wine).

#include "orvextest.h"

#include <QHotKeyLineEdit>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <qt_windows.h>

#include <vector>

namespace {

INPUT keyInput(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Presses \a keys in order, then releases them in \a releaseOrder (the keys' indices).
void typeChord(const QList<int> &keys, const QList<int> &releaseOrder)
{
    std::vector<INPUT> inputs;
    for (const int key : keys)
        inputs.push_back(keyInput(WORD(key), false));
    for (const int index : releaseOrder)
        inputs.push_back(keyInput(WORD(keys.at(index)), true));
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The keys go to the focus window only: the field's window must be the active one.
class Form : public QWidget
{
public:
    Form()
    {
        auto *layout = new QVBoxLayout(this);
        field = new Zent::QHotKeyLineEdit(this, {{0x41, "A"}, {0x70, "F1"}, {0x0D, "Enter"}});
        layout->addWidget(field);
        resize(240, 60);
    }
    Zent::QHotKeyLineEdit *field;
};

} // namespace

class tst_WinHotKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void chord_data();
    void chord();
};

void tst_WinHotKey::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("only Qt's windows platform delivers the system's key messages "
              "(under Wine: WINE_QPA_PLATFORM=windows with a display)");
}

void tst_WinHotKey::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_WinHotKey::chord_data()
{
    QTest::addColumn<QList<int>>("keys");         // virtual-key codes, pressed in this order
    QTest::addColumn<QList<int>>("releaseOrder"); // indices into keys
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("hotKey");

    const QList<int> together{0, 1, 2, 3};
    // Ctrl, Shift and Alt in each of their six orders, released in reverse or in order.
    const struct
    {
        const char *name;
        QList<int> modifiers;
    } orders[] = {
        {"Ctrl Shift Alt", {VK_CONTROL, VK_SHIFT, VK_MENU}},
        {"Ctrl Alt Shift", {VK_CONTROL, VK_MENU, VK_SHIFT}},
        {"Shift Ctrl Alt", {VK_SHIFT, VK_CONTROL, VK_MENU}},
        {"Shift Alt Ctrl", {VK_SHIFT, VK_MENU, VK_CONTROL}},
        {"Alt Ctrl Shift", {VK_MENU, VK_CONTROL, VK_SHIFT}},
        {"Alt Shift Ctrl", {VK_MENU, VK_SHIFT, VK_CONTROL}},
    };
    for (const auto &order : orders) {
        QTest::addRow("%s F1, released in reverse", order.name)
            << (order.modifiers + QList<int>{VK_F1}) << QList<int>{3, 2, 1, 0}
            << "Ctrl+Shift+Alt+F1" << quint64(0x70070);
        QTest::addRow("%s A, released in order", order.name)
            << (order.modifiers + QList<int>{'A'}) << together << "Ctrl+Shift+Alt+A"
            << quint64(0x70041);
    }
    // Alt with one other modifier, either way round; the key let go first or last.
    QTest::newRow("Alt Shift A") << QList<int>{VK_MENU, VK_SHIFT, 'A'} << QList<int>{2, 1, 0}
                                 << "Shift+Alt+A" << quint64(0x50041);
    QTest::newRow("Shift Alt A") << QList<int>{VK_SHIFT, VK_MENU, 'A'} << QList<int>{0, 1, 2}
                                 << "Shift+Alt+A" << quint64(0x50041);
    QTest::newRow("Alt Ctrl A") << QList<int>{VK_MENU, VK_CONTROL, 'A'} << QList<int>{2, 0, 1}
                                << "Ctrl+Alt+A" << quint64(0x60041);
    QTest::newRow("Ctrl Alt A") << QList<int>{VK_CONTROL, VK_MENU, 'A'} << QList<int>{1, 2, 0}
                                << "Ctrl+Alt+A" << quint64(0x60041);
    QTest::newRow("Alt F1") << QList<int>{VK_MENU, VK_F1} << QList<int>{1, 0} << "Alt+F1"
                            << quint64(0x40070);
    // A key without a name, with Alt: the prefix only, and the key's own code.
    QTest::newRow("Alt B") << QList<int>{VK_MENU, 'B'} << QList<int>{1, 0} << "Alt+"
                           << quint64(0x40042);
    QTest::newRow("Ctrl Shift A") << QList<int>{VK_CONTROL, VK_SHIFT, 'A'} << QList<int>{2, 1, 0}
                                  << "Ctrl+Shift+A" << quint64(0x30041);
    QTest::newRow("A") << QList<int>{'A'} << QList<int>{0} << "A" << quint64(0x41);
    QTest::newRow("Ctrl Enter") << QList<int>{VK_CONTROL, VK_RETURN} << QList<int>{1, 0}
                                << "Ctrl+Enter" << quint64(0x2000D);
    // Modifiers alone and clearing keys leave no hot key.
    QTest::newRow("Alt alone") << QList<int>{VK_MENU} << QList<int>{0} << "无" << quint64(0);
    QTest::newRow("Alt Shift alone")
        << QList<int>{VK_MENU, VK_SHIFT} << QList<int>{1, 0} << "无" << quint64(0);
    QTest::newRow("Ctrl Backspace")
        << QList<int>{VK_CONTROL, VK_BACK} << QList<int>{1, 0} << "无" << quint64(0);
}

void tst_WinHotKey::chord()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, releaseOrder);
    QFETCH(QString, text);
    QFETCH(quint64, hotKey);

    Form form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.field->setFocus();
    QTRY_VERIFY(form.field->hasFocus());
    QSignalSpy emitted(form.field, &Zent::QHotKeyLineEdit::sigHotKey);
    // A value that no chord gives, so that the field must really change.
    form.field->SetHotKey(0x20070, std::string());

    typeChord(keys, releaseOrder);
    // Every release refreshes the field: the last one judges by the last press.
    QTRY_COMPARE(form.field->text(), text);
    QTRY_COMPARE(form.field->GetHotKey(), hotKey);
    if (hotKey)
        QTRY_COMPARE(emitted.count(), keys.size());
    QVERIFY(!emitted.isEmpty() || !hotKey);
    for (const QList<QVariant> &arguments : qAsConst(emitted)) {
        // Releases before the chord's key is pressed cannot happen here; all carry the value.
        QCOMPARE(arguments.first().value<quint64>(), hotKey);
    }
    // The system's keyboard state is clean again for the next row.
    for (const int key : keys)
        QVERIFY2(!(GetAsyncKeyState(key) & 0x8000), qPrintable(QString::number(key, 16)));
}

QTEST_MAIN(tst_WinHotKey)
#include "tst_winhotkey.moc"

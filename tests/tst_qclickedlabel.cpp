/*
 * Drives a clickable label inside a small window with simulated mouse and key input, and checks
 * when clicked() is emitted and who gets focus. The interactive tests build a Fixture, show it,
 * and send input through its QWindow, so Qt itself chooses the receiving widget as it would for
 * real input. The click rules live in a table of small step scripts: stateTable_data() writes them
 * and stateTable() interprets them against a signal spy. The window doubles as a recorder, which
 * shows whether the label let a mouse event through to its parent.
 */
#include "orvextest.h"

#include <QOrvex1/QClickedLabel>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

//! The label's parent: counts every mouse event that reaches it.
class MouseRecorder : public QWidget
{
public:
    // Qt passes a mouse event that a widget ignores on to its parent, so a count of 0 means the
    // label accepted what it was sent.
    int events = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++events; }
    void mouseReleaseEvent(QMouseEvent *) override { ++events; }
    void mouseMoveEvent(QMouseEvent *) override { ++events; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++events; }
};

//! A window with a line edit, the label away from the window's origin, and a second line
//! edit, in that tab order.
struct Fixture
{
    // The children are created in tab order, since Qt appends each new widget to the focus chain.
    // They belong to window, which deletes them when the fixture goes out of scope.
    Fixture()
    {
        window.resize(300, 200);
        before = new QLineEdit(&window);
        before->setGeometry(0, 0, 100, 24);
        label = new Zent::QClickedLabel(&window);
        label->setText(QStringLiteral("Click me"));
        label->setGeometry(60, 50, 100, 40);
        after = new QLineEdit(&window);
        after->setGeometry(0, 150, 100, 24);
    }

    // False if the window does not become active within Qt's timeout. Callers wrap it in QVERIFY,
    // because the focus checks need an active window.
    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    // Null until show() has created the native window, so call it after show().
    QWindow *handle() const { return window.windowHandle(); }

    //! A point named in the label's own coordinates, as a point of the window.
    QPoint at(const QString &where) const
    {
        // With the label at (60, 50) and 100 by 40 in size, "in" is (49, 19) locally and (109, 69)
        // in the window; "corner" is (99, 39), giving (159, 89); "beyond" gives (160, 90); "out"
        // gives (30, 20), which lies over the first line edit. Any other word leaves (0, 0), the
        // label's top left pixel.
        QPoint local;
        if (where == QLatin1String("in"))
            local = label->rect().center();
        else if (where == QLatin1String("corner"))
            local = label->rect().bottomRight(); // the last pixel still inside
        else if (where == QLatin1String("beyond"))
            local = label->rect().bottomRight() + QPoint(1, 1);
        else if (where == QLatin1String("out"))
            local = QPoint(-30, -30);
        return label->mapTo(&window, local);
    }

    MouseRecorder window;
    QLineEdit *before = nullptr;
    Zent::QClickedLabel *label = nullptr;
    QLineEdit *after = nullptr;
};

// Any name other than left or right means the middle button, so a misspelt step is not reported.
Qt::MouseButton buttonNamed(const QString &name)
{
    if (name == QLatin1String("left"))
        return Qt::LeftButton;
    if (name == QLatin1String("right"))
        return Qt::RightButton;
    return Qt::MiddleButton;
}

} // namespace

class tst_QClickedLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void construction();
    void stateTable_data();
    void stateTable();
    void textInteractionSeesNoMouse();
    void clickFocusOnly();
    void slotMayDeleteTheLabel();
};

// Qt Test runs this after each test function and each data row, when the locals of that run are
// already destroyed.
void tst_QClickedLabel::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QClickedLabel::construction()
{
    // The parent is declared first so that the label on the stack is destroyed before it. In the
    // reverse order the parent would delete an object it did not allocate.
    QWidget parent;
    Zent::QClickedLabel label(&parent);
    QCOMPARE(QByteArray(label.metaObject()->className()), QByteArray("Zent::QClickedLabel"));
    QCOMPARE(label.parentWidget(), &parent);
    QCOMPARE(label.windowType(), Qt::Widget);
    QCOMPARE(label.focusPolicy(), Qt::ClickFocus);
    QVERIFY(label.text().isEmpty());
}

void tst_QClickedLabel::stateTable_data()
{
    // Steps: "press BUTTON WHERE", "release BUTTON WHERE", "move WHERE", "dclick BUTTON
    // WHERE", and "=N": clicked() has been emitted N times so far.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("click") << QStringList{"press left in", "=0", "release left in", "=1"};
    QTest::newRow("drag out, release outside")
        << QStringList{"press left in", "move out", "release left out", "=0"};
    QTest::newRow("drag out and back")
        << QStringList{"press left in", "move out", "move in", "release left in", "=1"};
    QTest::newRow("drag out, back, out again") << QStringList{
        "press left in", "move out", "move in", "move out", "release left out", "=0"};
    QTest::newRow("last pixel is inside")
        << QStringList{"press left in", "move corner", "release left corner", "=1"};
    QTest::newRow("one past the last pixel")
        << QStringList{"press left in", "move beyond", "release left beyond", "=0"};
    QTest::newRow("right button alone") << QStringList{"press right in", "release right in", "=0"};
    QTest::newRow("middle button alone")
        << QStringList{"press middle in", "release middle in", "=0"};
    // Only a left press arms the label, but the release of another button inside it completes the
    // click. That also disarms it, so the left release that follows adds nothing and the count
    // stays at 1.
    QTest::newRow("right release while armed") << QStringList{
        "press left in", "press right in", "=0", "release right in", "=1", "release left in", "=1"};
    QTest::newRow("right held, left click") << QStringList{
        "press right in", "press left in", "release left in", "=1", "release right in", "=1"};
    // The left release has already used up the click. Dragging out and back in with the right
    // button still held must not arm the label again.
    QTest::newRow("moves with the right button only")
        << QStringList{"press left in", "press right in", "release left in",  "=1",
                       "move out",      "move in",        "release right in", "=1"};
    // QTest::mouseDClick on a QWidget sends a lone double-click event, which no real
    // double click is. Through the window it sends press, release, press, release, and
    // Qt turns the second press into a press and a double-click event, as for real input.
    QTest::newRow("double click") << QStringList{"dclick left in", "=2"};
    QTest::newRow("two clicks") << QStringList{"press left in", "release left in", "press left in",
                                               "release left in", "=2"};
}

void tst_QClickedLabel::stateTable()
{
    QFETCH(QStringList, steps);

    Fixture fixture;
    QVERIFY(fixture.show());
    QSignalSpy clicked(fixture.label, &Zent::QClickedLabel::clicked);

    for (const QString &step : qAsConst(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &action = words.at(0);
        if (action.startsWith(QLatin1Char('='))) {
            // The count is cumulative from the start of the row, not since the previous "=N" step.
            QVERIFY2(clicked.count() == action.mid(1).toInt(), qPrintable(step));
            continue;
        }
        if (action == QLatin1String("move")) {
            // After a press Qt keeps sending moves to the pressed widget while the button is held,
            // so a point outside the label still reaches it.
            QTest::mouseMove(fixture.handle(), fixture.at(words.at(1)));
            continue;
        }
        const Qt::MouseButton button = buttonNamed(words.at(1));
        const QPoint pos = fixture.at(words.at(2));
        if (action == QLatin1String("press"))
            QTest::mousePress(fixture.handle(), button, Qt::NoModifier, pos);
        else if (action == QLatin1String("release"))
            QTest::mouseRelease(fixture.handle(), button, Qt::NoModifier, pos);
        else
            QTest::mouseDClick(fixture.handle(), button, Qt::NoModifier, pos);
    }
    // The label kept every event, including those outside it while a button was held.
    QCOMPARE(fixture.window.events, 0);
}

void tst_QClickedLabel::textInteractionSeesNoMouse()
{
    Fixture fixture;
    fixture.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QVERIFY(fixture.show());

    // The drag runs along the label's middle line, from (62, 70) to (158, 70) in the window,
    // across the text. An ordinary QLabel with this flag would start a selection there.
    const QPoint start = fixture.label->mapTo(&fixture.window, QPoint(2, 20));
    const QPoint end = fixture.label->mapTo(&fixture.window, QPoint(98, 20));
    QTest::mousePress(fixture.handle(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(fixture.handle(), end);
    QTest::mouseRelease(fixture.handle(), Qt::LeftButton, Qt::NoModifier, end);
    QVERIFY(!fixture.label->hasSelectedText());
}

void tst_QClickedLabel::clickFocusOnly()
{
    Fixture fixture;
    QVERIFY(fixture.show());
    fixture.before->setFocus();
    QTRY_VERIFY(fixture.before->hasFocus());

    // Tab has to skip the label, which sits between the two line edits in the focus chain and
    // would be next if it accepted tab focus.
    QTest::keyClick(fixture.before, Qt::Key_Tab);
    QTRY_VERIFY(fixture.after->hasFocus());
    QVERIFY(!fixture.label->hasFocus());

    QTest::mouseClick(fixture.handle(), Qt::LeftButton, Qt::NoModifier, fixture.at("in"));
    QTRY_VERIFY(fixture.label->hasFocus());
}

void tst_QClickedLabel::slotMayDeleteTheLabel()
{
    Fixture fixture;
    QVERIFY(fixture.show());
    // The QPointer turns null when the label is destroyed, which is what the last check reads. The
    // slot runs directly inside the emission, so the label is deleted while its own mouse handler
    // is still on the stack; that handler must not touch members after emitting. A deleted child
    // also leaves its parent's list, so the fixture does not delete it twice.
    QPointer<Zent::QClickedLabel> label = fixture.label;
    connect(label, &Zent::QClickedLabel::clicked, label, [&label] { delete label; });

    QTest::mouseClick(fixture.handle(), Qt::LeftButton, Qt::NoModifier, fixture.at("in"));
    QVERIFY(label.isNull());
}

QTEST_MAIN(tst_QClickedLabel)
#include "tst_qclickedlabel.moc"

// Dragging a frameless dialog with the mouse.

#include "orvextest.h"

#include <QFramelessDialog>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Mouse events with explicit screen positions, as the window system would deliver them.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local position is worked out at the moment of sending, so it follows a dialog that has
    // moved since the last event. If the grab was at (50, 40) and the dialog has already shifted
    // by (10, 5), a cursor at grab + (30, 20) is at (70, 55) locally.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(QWidget *target, const QPoint &global, Qt::MouseButton button = Qt::LeftButton)
{
    // For a press, the set of held buttons already includes the one going down.
    sendMouse(target, QEvent::MouseButtonPress, global, button, button);
}

void moveTo(QWidget *target, const QPoint &global, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move has no button of its own; what is held goes in the button set.
    sendMouse(target, QEvent::MouseMove, global, Qt::NoButton, buttons);
}

// The held set describes the state after the event, so it is empty here.
void release(QWidget *target, const QPoint &global, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(target, QEvent::MouseButtonRelease, global, button, Qt::NoButton);
}

} // namespace

class tst_QFramelessDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hasNoFrame();
    void dragByButton_data();
    void dragByButton();
    void anyReleaseEndsDrag();
    void childrenDecide();

private:
    QFramelessDialog *m_dialog = nullptr;
};

// Runs before each test function and each data row, so every drag starts from a new dialog that
// has no drag in progress.
void tst_QFramelessDialog::init()
{
    m_dialog = new QFramelessDialog(nullptr);
    m_dialog->setGeometry(100, 100, 200, 150);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void tst_QFramelessDialog::cleanup()
{
    // The dialog has no parent and is a top-level widget itself, so it must go before the leak
    // check.
    delete m_dialog;
    m_dialog = nullptr;
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QFramelessDialog::hasNoFrame()
{
    QVERIFY(m_dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(m_dialog->windowType(), Qt::Dialog);
}

void tst_QFramelessDialog::dragByButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("expectedShift");
    QTest::newRow("left") << int(Qt::LeftButton) << QPoint(30, 20);
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
    QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(0, 0);
}

void tst_QFramelessDialog::dragByButton()
{
    QFETCH(int, button);
    QFETCH(QPoint, expectedShift);
    const auto b = Qt::MouseButton(button);

    const QPoint start = m_dialog->pos();
    const QPoint grab = start + QPoint(50, 40);
    press(m_dialog, grab, b);
    moveTo(m_dialog, grab + QPoint(10, 5), b);
    // The shift is measured from the grab point, not added up from move to move: the expected
    // result is (30, 20), not (40, 25).
    moveTo(m_dialog, grab + QPoint(30, 20), b);
    QCOMPARE(m_dialog->pos(), start + expectedShift);
    release(m_dialog, grab + QPoint(30, 20), b);
    // After the release, movement does nothing.
    moveTo(m_dialog, grab + QPoint(80, 80), Qt::NoButton);
    QCOMPARE(m_dialog->pos(), start + expectedShift);
}

void tst_QFramelessDialog::anyReleaseEndsDrag()
{
    const QPoint start = m_dialog->pos();
    const QPoint grab = start + QPoint(20, 20);
    press(m_dialog, grab);
    moveTo(m_dialog, grab + QPoint(5, 5));
    // The left button started the drag and the right one is released. The next move still reports
    // the left button as held, yet the dialog must stay at the (5, 5) it had reached.
    release(m_dialog, grab + QPoint(5, 5), Qt::RightButton);
    moveTo(m_dialog, grab + QPoint(50, 50));
    QCOMPARE(m_dialog->pos(), start + QPoint(5, 5));
}

void tst_QFramelessDialog::childrenDecide()
{
    // A label ignores presses, so they reach the dialog; a button keeps them.
    auto *label = new QLabel(QStringLiteral("label"), m_dialog);
    label->setGeometry(10, 10, 80, 20);
    auto *button = new QPushButton(QStringLiteral("button"), m_dialog);
    button->setGeometry(10, 60, 80, 30);
    label->show();
    button->show();

    QPoint start = m_dialog->pos();
    // (20, 70) falls on the button, which covers y from 60 to 89. The button accepts the press, so
    // the move sent straight to the dialog finds no drag to continue.
    QPoint grab = m_dialog->mapToGlobal(QPoint(20, 70));
    press(button, grab);
    moveTo(m_dialog, grab + QPoint(15, 15));
    QCOMPARE(m_dialog->pos(), start);
    release(button, grab);

    grab = m_dialog->mapToGlobal(QPoint(20, 15));
    // Sent to the label, but QApplication hands an ignored press up to the parent with its
    // position remapped, so the dialog starts a drag from it.
    press(label, grab);
    moveTo(m_dialog, grab + QPoint(15, 15));
    QCOMPARE(m_dialog->pos(), start + QPoint(15, 15));
    release(m_dialog, grab);
}

QTEST_MAIN(tst_QFramelessDialog)
#include "tst_qframelessdialog.moc"

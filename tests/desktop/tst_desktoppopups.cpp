// The message box and the XML menu run modally under real clicks and keys: a timer drives
// each exec() from inside its event loop, the way a person would.

#include "desktop.h"
#include "orvextest.h"

#include <CommonDialog>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlMenuEx>

#include <functional>

using DesktopTest::Desktop;
namespace Key = DesktopTest::Key;

namespace {

// Runs \a drive from inside the modal loop that the caller enters next.
void driveModal(std::function<void()> drive)
{
    QTimer::singleShot(0, std::move(drive));
}

Zent::CommonDialog *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<Zent::CommonDialog *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The global point (the window system's) of \a local (Qt's) in a popup, from its measured
// place or else from that of \a anchor: Wayland places popups relative to their parent
// window and tells no client where they are.
QPoint popupPoint(const QWidget *popup, QPoint local, const QWidget *anchor)
{
    const qreal scale = Desktop::instance().scale(popup);
    const QRect measured = Desktop::instance().geometry(popup);
    if (!measured.isNull())
        return measured.topLeft() + local * scale;
    const QRect anchorPlace = Desktop::instance().geometry(anchor);
    return anchorPlace.topLeft() +
           (popup->geometry().topLeft() - anchor->geometry().topLeft() + local) * scale;
}

QAction *entry(const QMenu *menu, const QString &id)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == id)
            return action;
    }
    return nullptr;
}

const char menuFile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<menus>
    <testMenu menu-width="160" item-width="120" item-height="26" separator-height="2">
        <item id="first" text="First"/>
        <item id="second" text="Second"/>
        <item sep="true"/>
        <item id="more" text="More">
            <item id="inner1" text="Inner one"/>
            <item id="inner2" text="Inner two"/>
        </item>
    </testMenu>
</menus>
)";

} // namespace

class tst_DesktopPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageBox_data();
    void messageBox();
    void messageBoxDrag();
    void menu_data();
    void menu();
};

void tst_DesktopPopups::initTestCase()
{
    QVERIFY2(Desktop::instance().available(), qPrintable(Desktop::instance().unavailableReason()));
    const QString scale = DesktopTest::scaleMismatch();
    QVERIFY2(scale.isEmpty(), qPrintable(scale));
}

void tst_DesktopPopups::init()
{
    Desktop::instance().moveTo(QPoint(1, 1));
}

void tst_DesktopPopups::cleanup()
{
    // The box deletes itself later than exec() returns.
    QTRY_COMPARE(OrvexTest::liveTopLevelWidgets(), 0);
}

void tst_DesktopPopups::messageBox_data()
{
    QTest::addColumn<bool>("withCheckBox");
    // What the person does: click a child (by object name), tick the box first, or a key.
    QTest::addColumn<QStringList>("gesture");
    QTest::addColumn<int>("result");

    const QString ok = QStringLiteral("commonDialogMsgBoxBtnOk");
    const QString cancel = QStringLiteral("commonDialogMsgBoxBtnCancel");
    const QString close = QStringLiteral("msgBoxBtnClose");
    const QString check = QStringLiteral("msgBoxCheck");
    QTest::newRow("showMsgBox, OK") << false << QStringList{ok} << 2;
    QTest::newRow("showMsgBox, Cancel") << false << QStringList{cancel} << 1;
    QTest::newRow("showMsgBox, close button") << false << QStringList{close} << 0;
    QTest::newRow("showMsgBox, Escape") << false << QStringList{QStringLiteral("key:Escape")} << 0;
    QTest::newRow("check box ticked, OK") << true << QStringList{check, ok} << 3;
    QTest::newRow("check box ticked twice, OK") << true << QStringList{check, check, ok} << 2;
    QTest::newRow("check box ticked, Cancel") << true << QStringList{check, cancel} << 1;
}

void tst_DesktopPopups::messageBox()
{
    QFETCH(bool, withCheckBox);
    QFETCH(QStringList, gesture);
    QFETCH(int, result);

    const QString title = QStringLiteral("message box %1").arg(QTest::currentDataTag());
    QString failure;
    driveModal([&] {
        QPointer<Zent::CommonDialog> box;
        for (int i = 0; i < 100 && !box; ++i) {
            box = shownBox();
            QTest::qWait(20);
        }
        if (!box || !DesktopTest::activate(box)) {
            failure = QStringLiteral("the message box did not show");
            if (box)
                box->done(-1);
            return;
        }
        for (const QString &step : gesture) {
            if (step == QLatin1String("key:Escape")) {
                Desktop::instance().tap(Key::Escape);
                continue;
            }
            const QWidget *target = box ? box->findChild<QWidget *>(step) : nullptr;
            if (!target || !target->isVisible()) {
                failure = QStringLiteral("no visible %1 in the box").arg(step);
                break;
            }
            Desktop::instance().click(
                Desktop::instance().toGlobal(target, target->rect().center()));
        }
        // Whatever happened, the modal loop must end.
        for (int i = 0; i < 100 && box && box->isVisible(); ++i)
            QTest::qWait(20);
        if (box && box->isVisible()) {
            failure += QStringLiteral(" (the box stayed open)");
            box->done(-1);
        }
    });

    int code = -1;
    if (withCheckBox) {
        auto *box = new Zent::CommonDialog(nullptr, true);
        box->setWindowTitle(title);
        box->setContext(QStringLiteral("Delete the file?"));
        box->setButtonText(QStringLiteral("OK"), QStringLiteral("Cancel"));
        box->setCheckBoxText(QStringLiteral("Do not ask again"));
        box->setCheckBoxVisible(true);
        code = box->exec();
    } else {
        code = Zent::CommonDialog::showMsgBox(nullptr, QStringLiteral("Delete the file?"),
                                              QStringLiteral("OK"), QStringLiteral("Cancel"), 1,
                                              title);
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(code, result);
}

// The box moves with a left drag in its title band and stays put for one lower down (on
// Wayland too: the band hands the drag to the compositor).
void tst_DesktopPopups::messageBoxDrag()
{
    auto *box = new Zent::CommonDialog(nullptr, false);
    box->setWindowTitle(QStringLiteral("message box drag"));
    box->setContext(QStringLiteral("Drag me"));
    box->move(300, 200);
    // Closed on every way out, so that a failed check does not leave it to the next test.
    const QPointer<Zent::CommonDialog> guarded(box);
    const auto closeBox = qScopeGuard([&guarded] {
        if (guarded)
            guarded->close();
    });
    QVERIFY(DesktopTest::activate(box));

    const QRect before = Desktop::instance().geometry(box);
    // An odd distance: under a scale factor the box follows to the device pixel.
    Desktop::instance().drag(Desktop::instance().toGlobalInside(box, QPoint(150, 30)),
                             QPoint(41, 25));
    DESKTOP_COMPARE_GEOMETRY(box, before.translated(41, 25));

    // Below the band (y 50 and lower) a press starts no drag.
    const QRect moved = Desktop::instance().geometry(box);
    Desktop::instance().drag(Desktop::instance().toGlobal(box, QPoint(60, 60)), QPoint(40, 25));
    Desktop::settle(200);
    QCOMPARE(Desktop::instance().geometry(box), moved);
}

void tst_DesktopPopups::menu_data()
{
    // Entries hovered in order (by id); the last is clicked. "key:Escape" and "outside"
    // close the menu without a choice.
    QTest::addColumn<QStringList>("gesture");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("entry") << QStringList{QStringLiteral("second")} << QStringLiteral("second");
    QTest::newRow("first entry") << QStringList{QStringLiteral("first")} << QStringLiteral("first");
    QTest::newRow("submenu entry") << QStringList{QStringLiteral("more"), QStringLiteral("inner2")}
                                   << QStringLiteral("inner2");
    QTest::newRow("Escape") << QStringList{QStringLiteral("key:Escape")} << QString();
    QTest::newRow("click outside") << QStringList{QStringLiteral("outside")} << QString();
}

void tst_DesktopPopups::menu()
{
    QFETCH(QStringList, gesture);
    QFETCH(QString, chosen);

    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(dir, QStringLiteral("menu.xml"), menuFile);
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(path, QStringLiteral("testMenu")));

    // The window the menu pops up over, as a host's.
    QWidget host;
    host.setWindowTitle(QStringLiteral("menu host %1").arg(QTest::currentDataTag()));
    host.resize(500, 400);
    QVERIFY(DesktopTest::activate(&host));
    // A click into the host first, as a person's right click would be: a popup needs an
    // input event of its window on Wayland.
    Desktop::instance().click(Desktop::instance().toGlobal(&host, QPoint(450, 350)));

    QString failure;
    driveModal([&] {
        for (int i = 0; i < 100 && QApplication::activePopupWidget() != &menu; ++i)
            QTest::qWait(20);
        if (QApplication::activePopupWidget() != &menu) {
            failure = QStringLiteral("the menu did not pop up");
            menu.close();
            return;
        }
        Desktop::settle(200);
        const QMenu *current = &menu;
        for (int step = 0; step < gesture.size(); ++step) {
            const QString &id = gesture.at(step);
            if (id == QLatin1String("key:Escape")) {
                Desktop::instance().tap(Key::Escape);
                break;
            }
            if (id == QLatin1String("outside")) {
                Desktop::instance().click(Desktop::instance().toGlobal(&host, QPoint(480, 380)));
                break;
            }
            QAction *action = entry(current, id);
            if (!action) {
                failure = QStringLiteral("no entry %1").arg(id);
                break;
            }
            const QPoint at = popupPoint(current, current->actionGeometry(action).center(), &host);
            if (step + 1 < gesture.size()) {
                // QMenu ignores the first few motions after it pops up (a popup opened under
                // the cursor must not choose what lies there).
                for (int i = 0; i < 8; ++i)
                    Desktop::instance().moveTo(at + QPoint(i, 0));
                // The submenu opens after a hover delay.
                for (int i = 0; i < 100 && !(action->menu() && action->menu()->isVisible()); ++i)
                    QTest::qWait(20);
                if (!action->menu() || !action->menu()->isVisible()) {
                    failure = QStringLiteral("the submenu of %1 did not open").arg(id);
                    break;
                }
                Desktop::settle(200);
                current = action->menu();
                continue;
            }
            Desktop::instance().click(at);
        }
        for (int i = 0; i < 100 && menu.isVisible(); ++i)
            QTest::qWait(20);
        if (menu.isVisible()) {
            failure += QStringLiteral(" (the menu stayed open)");
            menu.close();
        }
    });

    const QPoint popAt = host.mapToGlobal(QPoint(40, 40));
    const QString result = menu.execMenu(popAt);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(result.isNull(), chosen.isNull());
    QCOMPARE(result, chosen);
}

QTEST_MAIN(tst_DesktopPopups)
#include "tst_desktoppopups.moc"

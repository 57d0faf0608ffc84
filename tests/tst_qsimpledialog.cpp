// The titled dialog: chrome geometry, button looks, keys and the system frame bands.

#include "orvextest.h"

#include <QSimpleDialog>

#include "QGui/systemframehandler.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// A host dialog: calls setupUi in its constructor, as derived dialogs do.
class HostDialog : public QSimpleDialog
{
public:
    // setupUi runs in the body of the derived constructor, where virtual calls already reach
    // HostDialog's overrides; from the base constructor they would not. m_resizable is set before
    // it, so the set-up can already see the value.
    HostDialog(const QString &background, const QString &inner, bool resizable = false)
        : QSimpleDialog(nullptr, QStringLiteral("标题 Title"))
    {
        m_resizable = resizable;
        setupUi(background, inner);
    }

    using QSimpleDialog::setMaxBtnStyleSheet;
    using QSimpleDialog::setMaxMinBtnVisible;

    // These accessors hand out the base's own pointers to its chrome. The dialog keeps ownership,
    // so a test must not use them once the dialog is gone.
    QPushButton *minButton() const { return m_btnMin; }
    QPushButton *maxButton() const { return m_btnMax; }
    QPushButton *closeButton() const { return m_btnClose; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *logoLabel() const { return m_logoLabel; }
    QWidget *content() const { return m_contentWidget; }
    QWidget *fill() const { return m_fillWidget; }
    // Null unless both a background and an inner style were given; chrome() checks this for each
    // combination.
    QWidget *secondBg() const { return m_secondBg; }

    int closeCalls = 0;
    // Set to false, this makes onClose count the call and leave the dialog open, so a test can
    // tell the call from its effect.
    bool closeByBase = true;

protected:
    // Counts before passing on, so closeCalls is right whether or not the base then closes the
    // dialog.
    void onClose() override
    {
        ++closeCalls;
        if (closeByBase)
            QSimpleDialog::onClose();
    }
};

// A dialog that makes its own background: setupUi must call the override.
class OwnBackgroundDialog : public QSimpleDialog
{
public:
    // By the time the constructor body runs, backgrounds is initialised and the object is an
    // OwnBackgroundDialog, so the virtual call made within setupUi lands in the override below and
    // can append to the list.
    OwnBackgroundDialog() : QSimpleDialog(nullptr, QStringLiteral("own"))
    {
        setupUi(QString(), QString());
    }

    // Each call adds two entries, the background style and then the inner one, so a size of 2
    // means exactly one call.
    QStringList backgrounds;
    QWidget *fill() const { return m_fillWidget; }

private:
    void setDialogBackground(const QString &backgroundStyle,
                             const QString &innerBackgroundStyle) override
    {
        // Records the styles and builds nothing, which is why fill() stays null for this dialog.
        // Being private does not stop the override: access is checked against the class the caller
        // names, not against the one that answers.
        backgrounds << backgroundStyle << innerBackgroundStyle;
    }
};

// A dialog that is never set up: its operations must not touch the missing chrome.
class BareDialog : public QSimpleDialog
{
public:
    BareDialog() : QSimpleDialog(nullptr, QStringLiteral("bare")) {}
    using QSimpleDialog::setMaxBtnStyleSheet;
    using QSimpleDialog::setMaxMinBtnVisible;
};

const QString innerStyle = QStringLiteral("QWidget{background:#ffffff;}");
const QString outerStyle = QStringLiteral("QWidget{background:#84B8EC;}");

// Builds the expected sheet of a button selected by its object name. The four-argument arg() fills
// the places in one pass, so a "%" sequence within a path is not replaced again. The sheets are
// compared as whole strings, so the spaces and the \r\n at each line end count.
QString imageSheet(const QString &name, const QString &normal, const QString &hover,
                   const QString &pressed)
{
    return QStringLiteral("QPushButton#%1{ border-image: url(%2); } \r\n"
                          "QPushButton#%1:hover{ border-image: url(%3); } \r\n"
                          "QPushButton#%1:pressed{ border-image: url(%4); } \r\n")
        .arg(name, normal, hover, pressed);
}

// Expected sheet of the maximise button, which differs from imageSheet in form: no object name, a
// double colon before the state and plain \n. The stem "pop_max" gives
// :/common/pop_max_normal.png, _hover.png and _press.png; "pop_zoom" gives the set used while
// maximised.
QString maxLook(const QString &stem)
{
    return QStringLiteral("QPushButton\n{\n\tborder-image: url(:/common/%1_normal.png);\n}\n"
                          "QPushButton::hover\n{\n\tborder-image: url(:/common/%1_hover.png);\n}\n"
                          "QPushButton::pressed\n{\n\tborder-image: url(:/common/%1_press.png);\n}")
        .arg(stem);
}

// What the dialogs ask of the window system, recorded in place of it.
struct FrameRequests
{
    QList<Qt::Edges> asked; // empty edges: a move
    QList<QPointF> pressedAt;
    // The answer given to the dialog. True means the window system has taken over the drag; false
    // means it refused, and the request is recorded all the same.
    bool accept = true;
} frameRequests;

// Stands in for the window system once passed to setSystemFrameHandler. It has no object to write
// to, hence the file-level frameRequests. Both lists grow together, so entries with the same index
// belong to one request.
bool recordFrameRequest(const OrvexPlatform::SystemFrameRequest &request)
{
    frameRequests.asked.append(request.edges);
    frameRequests.pressedAt.append(request.pressedAt);
    return frameRequests.accept;
}

using EdgesList = QList<Qt::Edges>;

// A shown 400x300 resizable dialog at (50, 50) with both title buttons.
struct ShownDialog
{
    // The size and the buttons are set before show(), so the first layout is already the final
    // one. The positions in the data tables count on 400 by 300. The constructor does not wait for
    // the window to appear: tests that send it events call qWaitForWindowExposed themselves.
    explicit ShownDialog(bool resizable = true) : dialog(QString(), QString(), resizable)
    {
        dialog.setMaxMinBtnVisible(true, true);
        dialog.setGeometry(50, 50, 400, 300);
        dialog.show();
    }
    // Held by value, so the dialog is destroyed with the struct at the end of the test, before
    // cleanup() looks for widgets left over.
    HostDialog dialog;
};

} // namespace

// Needed to carry the list through the test data as a QVariant. The macro specialises a Qt
// template, so it stands outside the unnamed namespace, and before the first column of this type.
Q_DECLARE_METATYPE(EdgesList)

class tst_QSimpleDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void chrome_data();
    void chrome();
    void geometry_data();
    void geometry();
    void buttonImageSheets();
    void maximizeAndRestoreLooks();
    void maxButtonToggles();
    void keys_data();
    void keys();
    void closeButtonCallsOnClose();
    void titleSlotsByName_data();
    void titleSlotsByName();
    void ownBackground();
    void setTitle();
    void withoutSetupUi();
    void frameBands_data();
    void frameBands();
    void systemFrameRequests_data();
    void systemFrameRequests();
    void noResizeCursorWhileButtonHeld();
    void maximizedIsNotDragged();
    void maximizedHasNoBands();
    void captionDoubleClick_data();
    void captionDoubleClick();
    void nativeChildWindows();
    void accessibleButtonNames();
};

void tst_QSimpleDialog::cleanup()
{
    // Runs after a failed test too. The handler and the records are shared by the whole file:
    // frameBands and maximizedIsNotDragged install no handler and count on finding none from an
    // earlier test, and maximizedHasNoBands leaves accept at false.
    QOrvexInternal::setSystemFrameHandler(nullptr);
    frameRequests = FrameRequests();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QSimpleDialog::chrome_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("expectedFill");
    QTest::addColumn<bool>("hasSecondBg");
    // Picks the image set of the close button: "pop" for a dialog with one background, "btn" when
    // there is an inner one.
    QTest::addColumn<QString>("closeStem");

    // The leading tab is part of the sheet; chrome() compares the whole string.
    const QString defaultSheet =
        QStringLiteral("\tQWidget{border-image: url(:/common/blue_box_bg_new.png) 37 20 9 20; "
                       "border-width: 37 20 9 20; }");
    QTest::newRow("default") << QString() << QString() << defaultSheet << false << "pop";
    // Without a background of its own the dialog takes the default one and drops the inner style:
    // no second background is made and the close button keeps the "pop" images.
    QTest::newRow("default ignores inner")
        << QString() << innerStyle << defaultSheet << false << "pop";
    QTest::newRow("own background") << outerStyle << QString() << outerStyle << false << "pop";
    QTest::newRow("inner background") << outerStyle << innerStyle << outerStyle << true << "btn";
}

void tst_QSimpleDialog::chrome()
{
    QFETCH(QString, background);
    QFETCH(QString, inner);
    QFETCH(QString, expectedFill);
    QFETCH(bool, hasSecondBg);
    QFETCH(QString, closeStem);

    HostDialog dialog(background, inner);
    QCOMPARE(dialog.fill()->objectName(), QStringLiteral("FillWidget"));
    QCOMPARE(dialog.fill()->styleSheet(), expectedFill);
    QCOMPARE(dialog.secondBg() != nullptr, hasSecondBg);
    // Searching by object name as well proves that no such widget exists under the dialog, not
    // merely that the pointer is null.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("secondBg")) != nullptr, hasSecondBg);
    if (hasSecondBg)
        QCOMPARE(dialog.secondBg()->styleSheet(), inner);

    // Both sets are spelled out because their names do not follow one pattern: the pressed image
    // ends in _press.png in one and in _pressed.png in the other.
    const QString close = closeStem == QLatin1String("pop")
                              ? imageSheet(QStringLiteral("pushButtonClose"),
                                           QStringLiteral(":/common/pop_close_normal.png"),
                                           QStringLiteral(":/common/pop_close_hover.png"),
                                           QStringLiteral(":/common/pop_close_press.png"))
                              : imageSheet(QStringLiteral("pushButtonClose"),
                                           QStringLiteral(":/common/btn_close_normal.png"),
                                           QStringLiteral(":/common/btn_close_hover.png"),
                                           QStringLiteral(":/common/btn_close_pressed.png"));
    QCOMPARE(dialog.closeButton()->styleSheet(), close);

    // The rest of the chrome does not depend on the background.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("标题 Title"));
    QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("标题 Title"));
    QCOMPARE(dialog.titleLabel()->objectName(), QStringLiteral("captionTitle"));
    QVERIFY(!dialog.logoLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(dialog.logoLabel()->geometry(), QRect(14, 11, 16, 16));
    QVERIFY(!dialog.windowIcon().isNull());
    QVERIFY(dialog.styleSheet().contains(QLatin1String("QProgressBar::chunk")));
    // isHidden() is asked because the dialog has not been shown: isVisible() would be false for
    // the close button too and could not tell the three apart.
    QVERIFY(dialog.minButton()->isHidden());
    QVERIFY(dialog.maxButton()->isHidden());
    QVERIFY(!dialog.closeButton()->isHidden());
    for (QPushButton *button : {dialog.minButton(), dialog.maxButton(), dialog.closeButton()}) {
        QCOMPARE(button->size(), QSize(32, 32));
        // A click on a title button must not take the keyboard focus away from the content.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    // Widgets created later lie above: the content area is on top of the background.
    const QObjectList children = dialog.children();
    QVERIFY(children.indexOf(dialog.fill()) < children.indexOf(dialog.content()));
}

void tst_QSimpleDialog::geometry_data()
{
    QTest::addColumn<bool>("inner");
    QTest::addColumn<bool>("maxVisible");
    QTest::addColumn<QPoint>("closePos");
    QTest::addColumn<QPoint>("maxPos");
    QTest::addColumn<QPoint>("minPos");

    // At width 400 the close button is 3 from the right edge: 400 - 3 - 32 = 365. The others
    // follow to the left in steps of their width, 365 - 32 = 333 and 333 - 32 = 301.
    QTest::newRow("plain, both buttons")
        << false << true << QPoint(365, 3) << QPoint(333, 3) << QPoint(301, 3);
    // With the maximise button hidden, the minimise button moves up into its place at 333. The
    // empty maxPos is not compared.
    QTest::newRow("plain, max hidden")
        << false << false << QPoint(365, 3) << QPoint() << QPoint(333, 3);
    // An inner background moves the row in to 5 from the right and top: 400 - 5 - 32 = 363, then
    // 331 and 299.
    QTest::newRow("inner, both buttons")
        << true << true << QPoint(363, 5) << QPoint(331, 5) << QPoint(299, 5);
    QTest::newRow("inner, max hidden")
        << true << false << QPoint(363, 5) << QPoint() << QPoint(331, 5);
}

void tst_QSimpleDialog::geometry()
{
    QFETCH(bool, inner);
    QFETCH(bool, maxVisible);
    QFETCH(QPoint, closePos);
    QFETCH(QPoint, maxPos);
    QFETCH(QPoint, minPos);

    HostDialog dialog(inner ? outerStyle : QString(), inner ? innerStyle : QString());
    // Before the first resize the title label sits at y 8.
    QCOMPARE(dialog.titleLabel()->y(), 8);
    // The first argument is for the maximise button, the second for the minimise button.
    dialog.setMaxMinBtnVisible(maxVisible, true);
    dialog.resize(400, 300);
    dialog.show();
    // A resize made while hidden is delivered when the widget is shown, so positions are read
    // after that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.closeButton()->pos(), closePos);
    QCOMPARE(dialog.minButton()->pos(), minPos);
    QCOMPARE(dialog.maxButton()->isVisible(), maxVisible);
    if (maxVisible)
        QCOMPARE(dialog.maxButton()->pos(), maxPos);
    QVERIFY(dialog.minButton()->isVisible());
    // The width follows the dialog, 400 - 104 = 296, and is the same in each row: a hidden button
    // or an inner background does not change it.
    QCOMPARE(dialog.titleLabel()->geometry(), QRect(36, 11, 296, 16));
    // 5 is left free at the sides and bottom and 35 at the top: 400 - 10 = 390 and 300 - 35 - 5 =
    // 260. After the resize to 500 by 360 below, the same margins give 490 and 320.
    QCOMPARE(dialog.content()->geometry(), QRect(5, 35, 390, 260));
    QCOMPARE(dialog.fill()->geometry(), QRect(0, 0, 400, 300));
    if (inner)
        QCOMPARE(dialog.secondBg()->geometry(), QRect(5, 5, 390, 290));

    // The layout follows every resize.
    dialog.resize(500, 360);
    // The button hangs on the right edge, so 100 more in width moves it by 100 and leaves y alone.
    // The content needs no waiting of its own after this.
    QTRY_COMPARE(dialog.closeButton()->pos(), closePos + QPoint(100, 0));
    QCOMPARE(dialog.content()->geometry(), QRect(5, 35, 490, 320));
}

void tst_QSimpleDialog::buttonImageSheets()
{
    HostDialog dialog{QString(), QString()};
    QCOMPARE(dialog.minButton()->styleSheet(),
             imageSheet(QStringLiteral("btnMin"), QStringLiteral(":/common/pop_min_normal.png"),
                        QStringLiteral(":/common/pop_min_hover.png"),
                        QStringLiteral(":/common/pop_min_press.png")));
    // The argument of setMaxBtnStyleSheet says whether the dialog is maximised; a new dialog
    // starts with the false look. Going there and back shows that the sheet is replaced, not added
    // to.
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_max")));
    dialog.setMaxBtnStyleSheet(true);
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_zoom")));
    dialog.setMaxBtnStyleSheet(false);
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_max")));
}

void tst_QSimpleDialog::maximizeAndRestoreLooks()
{
    HostDialog dialog{QString(), QString()};
    dialog.setMaxMinBtnVisible(true, true);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The state is changed from code, without a click on the button, so the look has to follow the
    // window state itself.
    dialog.showMaximized();
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_zoom")));
    // Minimising leaves the look as it was.
    dialog.showMinimized();
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_zoom")));
    dialog.showNormal();
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_max")));
}

void tst_QSimpleDialog::maxButtonToggles()
{
    HostDialog dialog{QString(), QString()};
    dialog.setMaxMinBtnVisible(true, false);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // click() goes through the button's own connection. The same button maximises and restores,
    // depending on the state it finds.
    dialog.maxButton()->click();
    QVERIFY(dialog.isMaximized());
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_zoom")));
    dialog.maxButton()->click();
    QVERIFY(!dialog.isMaximized());
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_max")));
}

void tst_QSimpleDialog::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("defaultClicked");
    QTest::addColumn<bool>("rejected");

    // A plain QDialog would click its default button for the first three.
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << false << false;
    // Keypad Enter arrives with KeypadModifier, which a plain QDialog accepts as Enter; hence rows
    // with and without it.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
                                  << false;
    QTest::newRow("keypad enter with shift")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ShiftModifier) << false << false;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 0 << false << false;
    QTest::newRow("ctrl return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                                 << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << false << true;
}

void tst_QSimpleDialog::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, defaultClicked);
    QFETCH(bool, rejected);

    HostDialog dialog{QString(), QString()};
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog.content());
    // Sets up what QDialog looks for on Enter: a default button in the dialog. NoFocus keeps the
    // button from getting the key as the focus widget, which leaves the dialog's own key handling
    // as the one way to click it.
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::NoFocus);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);

    // The event is sent by hand rather than with QTest::keyClick, so that its accepted flag can
    // still be read at the end.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&dialog, &event);
    QTest::qWait(200); // longer than the default button's animated click
    QCOMPARE(clicked.count(), defaultClicked ? 1 : 0);
    QCOMPARE(finished.count(), rejected ? 1 : 0);
    if (rejected)
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    if (key == Qt::Key_Return && modifiers == 0)
        QVERIFY(!event.isAccepted());
}

void tst_QSimpleDialog::closeButtonCallsOnClose()
{
    HostDialog dialog{QString(), QString()};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);

    // With the base call left out the dialog stays open, which shows that the button does nothing
    // to close it besides calling onClose.
    dialog.closeByBase = false;
    dialog.closeButton()->click();
    QCOMPARE(dialog.closeCalls, 1);
    QVERIFY(dialog.isVisible());

    dialog.closeByBase = true;
    dialog.closeButton()->click();
    QCOMPARE(dialog.closeCalls, 2);
    QVERIFY(!dialog.isVisible());
    // One signal for two clicks: the first, held back by the override, must not have finished the
    // dialog.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_QSimpleDialog::titleSlotsByName_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("closeCalls");
    QTest::addColumn<int>("state");

    QTest::newRow("close") << QByteArray("onClickClose") << 1 << int(Qt::WindowNoState);
    QTest::newRow("minimize") << QByteArray("onBtnClickMin") << 0 << int(Qt::WindowMinimized);
    QTest::newRow("maximize") << QByteArray("onBtnClickMax") << 0 << int(Qt::WindowMaximized);
}

// The title buttons' slots stay in the meta-object, for hosts that reach them by name.
void tst_QSimpleDialog::titleSlotsByName()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, closeCalls);
    QFETCH(int, state);

    HostDialog dialog{QString(), QString()};
    // Keeps the dialog open in the "close" row, so that closeCalls and the window state can be
    // read from a dialog that is still showing.
    dialog.closeByBase = false;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // indexOfSlot wants the normalised signature with its parentheses, while invokeMethod below
    // takes the bare name.
    const QByteArray signature = slot + "()";
    const int index = dialog.metaObject()->indexOfSlot(signature.constData());
    QVERIFY(index >= 0);
    // invokeMethod works by name and does not heed C++ access, so private slots can be called this
    // way. Renaming one would compile and then fail here.
    QCOMPARE(dialog.metaObject()->method(index).access(), QMetaMethod::Private);
    QVERIFY(QMetaObject::invokeMethod(&dialog, slot.constData()));
    QCOMPARE(dialog.closeCalls, closeCalls);
    QCOMPARE(int(dialog.windowState()), state);
}

// setDialogBackground is virtual: a derived dialog's own background replaces the default one.
void tst_QSimpleDialog::ownBackground()
{
    OwnBackgroundDialog dialog;
    QCOMPARE(dialog.backgrounds.size(), 2);
    // setupUi was given an empty background, yet the override receives the default sheet: the
    // default is put in before the virtual call, not inside the method being replaced.
    QVERIFY(dialog.backgrounds.at(0).contains(QStringLiteral("blue_box_bg_new.png")));
    QVERIFY(dialog.backgrounds.at(1).isEmpty());
    QVERIFY(!dialog.fill());
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("FillWidget")));
}

void tst_QSimpleDialog::setTitle()
{
    HostDialog dialog{QString(), QString()};
    // cacheKey() identifies the pixmap's content, so an unchanged key later shows that the logo
    // was not replaced.
    const qint64 logo = dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey();

    // An empty logo path means a new title with the old logo.
    dialog.setTitle(QStringLiteral("New"), QString());
    QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("New"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey(), logo);

    // A path that cannot be loaded leaves the old logo in place rather than an empty label.
    dialog.setTitle(QStringLiteral("Missing"), QStringLiteral(":/no/such.png"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey(), logo);

    // The new pixmap is held at its 32 by 32 size, although chrome() finds the label itself to be
    // 16 by 16.
    dialog.setTitle(QStringLiteral("Info"), QStringLiteral(":/newMsgBox/icon_info.png"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));
}

void tst_QSimpleDialog::withoutSetupUi()
{
    // Nothing is built yet: these calls must not reach for the chrome.
    BareDialog dialog;
    // The image path is one that chrome dialogs could use, but there is no label to show it; the
    // window title must be set all the same.
    dialog.setTitle(QStringLiteral("t"), QStringLiteral(":/common/icon_logo.png"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("t"));
    dialog.setMaxMinBtnVisible(true, true);
    dialog.setMaxBtnStyleSheet(true);
    // Resizing, showing and changing the state bring in the events that otherwise place the chrome
    // and switch the button's look, here with nothing to place or switch.
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showMaximized();
    dialog.showNormal();
    // Children of another kind are allowed. A push button would mean that one of the calls above
    // had started to build the chrome.
    QVERIFY(dialog.children().isEmpty() || !dialog.findChild<QPushButton *>());
}

void tst_QSimpleDialog::frameBands_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QPoint>("pos");
    // The expected Qt::CursorShape, or -1 where the arrow must stay.
    QTest::addColumn<int>("cursor");

    QTest::newRow("left band") << true << QPoint(4, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom right") << true << QPoint(395, 295) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top band") << true << QPoint(200, 5) << int(Qt::SizeVerCursor);
    QTest::newRow("caption") << true << QPoint(200, 20) << -1;
    QTest::newRow("content") << true << QPoint(200, 150) << -1;
    // The same point as the left band row: without resizing, the edge is ordinary surface.
    QTest::newRow("not resizable") << false << QPoint(4, 150) << -1;
}

void tst_QSimpleDialog::frameBands()
{
    QFETCH(bool, resizable);
    QFETCH(QPoint, pos);
    QFETCH(int, cursor);
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the system takes the bands from the hit-test answers "
              "(tst_winframe)");

    HostDialog dialog(QString(), QString(), resizable);
    dialog.setGeometry(50, 50, 400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Mouse events are sent to the QWindow, not to the widget, so they take the path of real ones
    // and first meet whichever child lies under the point.
    QWindow *window = dialog.windowHandle();

    // Events come from the window system, over the children that cover the surface.
    QTest::mouseMove(window, pos);
    if (cursor < 0) {
        QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    } else {
        QTRY_COMPARE(int(dialog.cursor().shape()), cursor);
        // Leaving the band gives the normal cursor back.
        QTest::mouseMove(window, QPoint(200, 150));
        QTRY_COMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    }

    // Where the window system cannot move the window (as here, off screen), a press in the
    // bands goes on to the dialog's own drag.
    const QPoint start = dialog.pos();
    // No handler is installed in this test. The press is followed by one move of (10, 10), and the
    // dialog has to travel by that same amount in each row, in the bands as well.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseMove(window, pos + QPoint(10, 10));
    QTRY_COMPARE(dialog.pos(), start + QPoint(10, 10));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pos + QPoint(10, 10));
}

void tst_QSimpleDialog::systemFrameRequests_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QPoint>("pos");
    // An empty list means that nothing was asked. A list holding one empty Qt::Edges means that a
    // move was asked for once.
    QTest::addColumn<EdgesList>("asked");
    // How far the dialog moves itself. It is zero throughout, since the recording handler accepts
    // what it is asked.
    QTest::addColumn<QPoint>("byHand");

    // Default-constructed flags have no edge set, which is how a move is told from a resize.
    const Qt::Edges move;
    const QPoint none;
    // The caption of a resizable dialog hands its drag over at the first step, telling the
    // window system where the press was: the dialog moves nothing itself.
    QTest::newRow("caption") << true << QPoint(200, 20) << EdgesList{move} << none;
    QTest::newRow("caption, not resizable") << false << QPoint(200, 20) << EdgesList{move} << none;
    QTest::newRow("content") << true << QPoint(200, 150) << EdgesList{move} << none;
    QTest::newRow("left") << true << QPoint(4, 150) << EdgesList{Qt::LeftEdge} << none;
    QTest::newRow("right") << true << QPoint(395, 150) << EdgesList{Qt::RightEdge} << none;
    QTest::newRow("top") << true << QPoint(200, 4) << EdgesList{Qt::TopEdge} << none;
    QTest::newRow("bottom") << true << QPoint(200, 295) << EdgesList{Qt::BottomEdge} << none;
    QTest::newRow("top left") << true << QPoint(4, 4) << EdgesList{Qt::TopEdge | Qt::LeftEdge}
                              << none;
    QTest::newRow("top right") << true << QPoint(395, 4) << EdgesList{Qt::TopEdge | Qt::RightEdge}
                               << none;
    QTest::newRow("bottom left") << true << QPoint(4, 295)
                                 << EdgesList{Qt::BottomEdge | Qt::LeftEdge} << none;
    QTest::newRow("bottom right") << true << QPoint(395, 295)
                                  << EdgesList{Qt::BottomEdge | Qt::RightEdge} << none;
    // Not resizable: the bands are surface like any other, and drag the dialog.
    QTest::newRow("left band, not resizable") << false << QPoint(4, 150) << EdgesList{move} << none;
    // A title button takes its press, also without the pointer having entered it first.
    QTest::newRow("close button") << true << QPoint(380, 18) << EdgesList() << none;
}

void tst_QSimpleDialog::systemFrameRequests()
{
    QFETCH(bool, resizable);
    QFETCH(QPoint, pos);
    QFETCH(EdgesList, asked);
    QFETCH(QPoint, byHand);
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the system moves and resizes by the hit-test answers "
              "(tst_winframe); nothing is asked of it here");

    QOrvexInternal::setSystemFrameHandler(recordFrameRequest);
    ShownDialog shown(resizable);
    HostDialog &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow *window = dialog.windowHandle();
    const QPoint start = dialog.pos();

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseMove(window, pos + QPoint(10, 10));
    QTest::mouseMove(window, pos + QPoint(20, 20));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pos + QPoint(20, 20));

    QCOMPARE(frameRequests.asked, asked);
    // The window system measures from the press (told in the window), also when asked only
    // at the first step.
    const QList<QPointF> pressedAt = frameRequests.pressedAt;
    for (const QPointF &point : pressedAt)
        QCOMPARE(point, QPointF(pos));
    // The window system took it: the dialog does not go on moving itself.
    QTRY_COMPARE(dialog.pos(), start + byHand);
}

void tst_QSimpleDialog::noResizeCursorWhileButtonHeld()
{
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the system moves and resizes by the hit-test answers "
              "(tst_winframe); nothing is asked of it here");
    QOrvexInternal::setSystemFrameHandler(recordFrameRequest);
    ShownDialog shown;
    HostDialog &dialog = shown.dialog;
    auto *slider = new QWidget(dialog.content()); // takes the press, as a slider does
    slider->setGeometry(0, 0, 390, 260);
    // Stops the press from going on to the parents, so the dialog's own drag does not start. What
    // is left to test is the pointer passing the bands with a button down.
    slider->setAttribute(Qt::WA_NoMousePropagation);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow *window = dialog.windowHandle();

    // Dragging from inside across the left band and out again keeps the arrow.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(window, QPoint(4, 150));
    QTest::mouseMove(window, QPoint(4, 4));
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    // Crossing the bands with the button held must not be taken for a press in them.
    QCOMPARE(frameRequests.asked, EdgesList());

    // Without a button the band shows its cursor.
    QTest::mouseMove(window, QPoint(4, 150));
    QTRY_COMPARE(dialog.cursor().shape(), Qt::SizeHorCursor);
}

void tst_QSimpleDialog::maximizedIsNotDragged()
{
    // The system refuses to move (off screen), so the dialog would move itself.
    for (bool resizable : {false, true}) {
        // No handler is set here, so the dialog's own drag would come into play. Both kinds of
        // dialog are tried, as they treat presses at the edges differently.
        ShownDialog shown(resizable);
        HostDialog &dialog = shown.dialog;
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect normal = dialog.geometry();
        dialog.maxButton()->click();
        QVERIFY(dialog.isMaximized());
        // The state flag is set at once, while the new geometry may arrive later through the event
        // loop.
        QTRY_VERIFY(dialog.geometry() != normal);
        const QRect maximized = dialog.geometry();
        // Hosts save the geometry the dialog restores to.
        QCOMPARE(dialog.normalGeometry(), normal);

        QWindow *window = dialog.windowHandle();
        // One drag starts in the content and one in the caption. Each has two moves, so a dialog
        // that gave way at the second step would be caught too.
        for (const QPoint &from : {QPoint(200, 150), QPoint(200, 20)}) {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(window, from + QPoint(30, 20));
            QTest::mouseMove(window, from + QPoint(60, 40));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 40));
        }
        QVERIFY(dialog.isMaximized());
        QCOMPARE(dialog.geometry(), maximized);

        // One click on restore restores.
        dialog.maxButton()->click();
        QTRY_VERIFY(!dialog.isMaximized());
        QTRY_COMPARE(dialog.geometry(), normal);
    }
}

void tst_QSimpleDialog::maximizedHasNoBands()
{
    QOrvexInternal::setSystemFrameHandler(recordFrameRequest);
    // A refused request is still recorded, so the empty list at the end shows that nothing was
    // asked, not just that nothing was granted.
    frameRequests.accept = false;
    ShownDialog shown;
    HostDialog &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showMaximized();
    // Waits until the window has left the geometry ShownDialog gave it, because the point on the
    // left edge is computed from the new height.
    QTRY_VERIFY(dialog.geometry() != QRect(50, 50, 400, 300));
    QWindow *window = dialog.windowHandle();

    // The edges of a maximised window resize nothing and show no resize cursor.
    const QPoint left(4, dialog.height() / 2);
    QTest::mouseMove(window, left);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, left);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(frameRequests.asked, EdgesList());
}

void tst_QSimpleDialog::captionDoubleClick_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("toggles");

    QTest::newRow("caption") << true << QPoint(200, 20) << true;
    // The title label covers x 36 to 331 and y 11 to 26, so this double click lands on a child and
    // must still count as one on the caption.
    QTest::newRow("caption over the title") << true << QPoint(100, 15) << true;
    QTest::newRow("content") << true << QPoint(200, 150) << false;
    QTest::newRow("left band") << true << QPoint(4, 150) << false;
    // Even a shown maximise button does not make the caption of a dialog that is not resizable
    // react to a double click.
    QTest::newRow("not resizable") << false << QPoint(200, 20) << false;
}

void tst_QSimpleDialog::captionDoubleClick()
{
    QFETCH(bool, resizable);
    QFETCH(QPoint, pos);
    QFETCH(bool, toggles);
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the system moves and resizes by the hit-test answers "
              "(tst_winframe); nothing is asked of it here");

    QOrvexInternal::setSystemFrameHandler(recordFrameRequest);
    ShownDialog shown(resizable);
    HostDialog &dialog = shown.dialog;
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow *window = dialog.windowHandle();

    // mouseDClick sends two presses with their releases and no movement between them.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTRY_COMPARE(dialog.isMaximized(), toggles);
    if (!toggles)
        return;
    QCOMPARE(dialog.maxButton()->styleSheet(), maxLook(QStringLiteral("pop_zoom")));
    // Presses without a drag ask the window system for nothing: a move it had started at
    // the first press would swallow the second.
    QCOMPARE(frameRequests.asked, EdgesList());

    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTRY_VERIFY(!dialog.isMaximized());
    // Restoring returns to the geometry that ShownDialog set, so the two double clicks have not
    // shifted the dialog.
    QCOMPARE(dialog.geometry(), QRect(50, 50, 400, 300));
}

void tst_QSimpleDialog::nativeChildWindows()
{
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the system moves and resizes by the hit-test answers "
              "(tst_winframe); nothing is asked of it here");
    QOrvexInternal::setSystemFrameHandler(recordFrameRequest);
    ShownDialog shown;
    HostDialog &dialog = shown.dialog;
    // A video or web view makes itself a native window, and Qt its siblings with it: the
    // events then go to their windows, not to the dialog's.
    auto *view = new QWidget(dialog.content());
    view->setGeometry(0, 0, 390, 260);
    // Called for its effect: asking for the id forces a native window, and Qt then makes the
    // siblings and parents native as well.
    view->winId();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow *viewWindow = view->windowHandle();
    QWindow *titleWindow = dialog.titleLabel()->windowHandle();
    // The title's window was not asked for; its presence shows that the siblings did turn native
    // and that the events below really go past the dialog's window.
    QVERIFY(viewWindow && titleWindow && viewWindow != dialog.windowHandle());

    // The left band over the view (dialog x 6 is view x 1).
    QTest::mouseMove(viewWindow, QPoint(1, 100));
    QTRY_COMPARE(dialog.cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(viewWindow, Qt::LeftButton, Qt::NoModifier, QPoint(1, 100));
    QTest::mouseRelease(viewWindow, Qt::LeftButton, Qt::NoModifier, QPoint(1, 100));
    QCOMPARE(frameRequests.asked, EdgesList{Qt::LeftEdge});

    // The caption, over the title's window.
    frameRequests.asked.clear();
    // The title's window starts at (36, 11) in the dialog, so this press is at (136, 19), in the
    // caption. The step of (10, 4) is long enough to count as a drag.
    QTest::mousePress(titleWindow, Qt::LeftButton, Qt::NoModifier, QPoint(100, 8));
    QTest::mouseMove(titleWindow, QPoint(110, 12));
    QTest::mouseRelease(titleWindow, Qt::LeftButton, Qt::NoModifier, QPoint(110, 12));
    // One entry without edges, that is, one move; not the same as an empty list.
    QCOMPARE(frameRequests.asked, EdgesList{Qt::Edges()});
}

void tst_QSimpleDialog::accessibleButtonNames()
{
    ShownDialog shown;
    HostDialog &dialog = shown.dialog;
    // A missing interface gives an empty name, so the comparison fails with a readable message
    // instead of following a null pointer.
    auto name = [](QWidget *button) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        return face ? face->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(dialog.minButton()), QStringLiteral("Minimize"));
    QCOMPARE(name(dialog.maxButton()), QStringLiteral("Maximize"));
    QCOMPARE(name(dialog.closeButton()), QStringLiteral("Close"));
    // The maximise button says what it does next.
    dialog.showMaximized();
    // The state is changed from code here, so the name has to follow the window state and not the
    // clicks on the button.
    QCOMPARE(name(dialog.maxButton()), QStringLiteral("Restore"));
    dialog.showNormal();
    QCOMPARE(name(dialog.maxButton()), QStringLiteral("Maximize"));
}

// Builds a main with a QApplication, which widget tests need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_QSimpleDialog)
#include "tst_qsimpledialog.moc"

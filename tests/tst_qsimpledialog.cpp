// The titled dialog: chrome geometry, button looks, keys and the system frame bands.

#include "orvextest.h"

#include <QSimpleDialog>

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
    HostDialog(const QString &background, const QString &inner, bool resizable = false)
        : QSimpleDialog(nullptr, QStringLiteral("标题 Title"))
    {
        m_resizable = resizable;
        setupUi(background, inner);
    }

    using QSimpleDialog::setMaxBtnStyleSheet;
    using QSimpleDialog::setMaxMinBtnVisible;

    QPushButton *minButton() const { return m_btnMin; }
    QPushButton *maxButton() const { return m_btnMax; }
    QPushButton *closeButton() const { return m_btnClose; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *logoLabel() const { return m_logoLabel; }
    QWidget *content() const { return m_contentWidget; }
    QWidget *fill() const { return m_fillWidget; }
    QWidget *secondBg() const { return m_secondBg; }

    int closeCalls = 0;
    bool closeByBase = true;

protected:
    void onClose() override
    {
        ++closeCalls;
        if (closeByBase)
            QSimpleDialog::onClose();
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

QString imageSheet(const QString &name, const QString &normal, const QString &hover,
                   const QString &pressed)
{
    return QStringLiteral("QPushButton#%1{ border-image: url(%2); } \r\n"
                          "QPushButton#%1:hover{ border-image: url(%3); } \r\n"
                          "QPushButton#%1:pressed{ border-image: url(%4); } \r\n")
        .arg(name, normal, hover, pressed);
}

QString maxLook(const QString &stem)
{
    return QStringLiteral("QPushButton\n{\n\tborder-image: url(:/common/%1_normal.png);\n}\n"
                          "QPushButton::hover\n{\n\tborder-image: url(:/common/%1_hover.png);\n}\n"
                          "QPushButton::pressed\n{\n\tborder-image: url(:/common/%1_press.png);\n}")
        .arg(stem);
}

} // namespace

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
    void setTitle();
    void withoutSetupUi();
    void frameBands_data();
    void frameBands();
};

void tst_QSimpleDialog::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QSimpleDialog::chrome_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("expectedFill");
    QTest::addColumn<bool>("hasSecondBg");
    QTest::addColumn<QString>("closeStem");

    const QString defaultSheet =
        QStringLiteral("\tQWidget{border-image: url(:/common/blue_box_bg_new.png) 37 20 9 20; "
                       "border-width: 37 20 9 20; }");
    QTest::newRow("default") << QString() << QString() << defaultSheet << false << "pop";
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
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("secondBg")) != nullptr, hasSecondBg);
    if (hasSecondBg)
        QCOMPARE(dialog.secondBg()->styleSheet(), inner);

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
    QVERIFY(dialog.minButton()->isHidden());
    QVERIFY(dialog.maxButton()->isHidden());
    QVERIFY(!dialog.closeButton()->isHidden());
    for (QPushButton *button : {dialog.minButton(), dialog.maxButton(), dialog.closeButton()}) {
        QCOMPARE(button->size(), QSize(32, 32));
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

    QTest::newRow("plain, both buttons")
        << false << true << QPoint(365, 3) << QPoint(333, 3) << QPoint(301, 3);
    QTest::newRow("plain, max hidden")
        << false << false << QPoint(365, 3) << QPoint() << QPoint(333, 3);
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
    dialog.setMaxMinBtnVisible(maxVisible, true);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.closeButton()->pos(), closePos);
    QCOMPARE(dialog.minButton()->pos(), minPos);
    QCOMPARE(dialog.maxButton()->isVisible(), maxVisible);
    if (maxVisible)
        QCOMPARE(dialog.maxButton()->pos(), maxPos);
    QVERIFY(dialog.minButton()->isVisible());
    QCOMPARE(dialog.titleLabel()->geometry(), QRect(36, 11, 296, 16));
    QCOMPARE(dialog.content()->geometry(), QRect(5, 35, 390, 260));
    QCOMPARE(dialog.fill()->geometry(), QRect(0, 0, 400, 300));
    if (inner)
        QCOMPARE(dialog.secondBg()->geometry(), QRect(5, 5, 390, 290));

    // The layout follows every resize.
    dialog.resize(500, 360);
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
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::NoFocus);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);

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

    dialog.closeByBase = false;
    dialog.closeButton()->click();
    QCOMPARE(dialog.closeCalls, 1);
    QVERIFY(dialog.isVisible());

    dialog.closeByBase = true;
    dialog.closeButton()->click();
    QCOMPARE(dialog.closeCalls, 2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_QSimpleDialog::setTitle()
{
    HostDialog dialog{QString(), QString()};
    const qint64 logo = dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey();

    dialog.setTitle(QStringLiteral("New"), QString());
    QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("New"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey(), logo);

    dialog.setTitle(QStringLiteral("Missing"), QStringLiteral(":/no/such.png"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).cacheKey(), logo);

    dialog.setTitle(QStringLiteral("Info"), QStringLiteral(":/newMsgBox/icon_info.png"));
    QCOMPARE(dialog.logoLabel()->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));
}

void tst_QSimpleDialog::withoutSetupUi()
{
    // Nothing is built yet: these calls must not reach for the chrome.
    BareDialog dialog;
    dialog.setTitle(QStringLiteral("t"), QStringLiteral(":/common/icon_logo.png"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("t"));
    dialog.setMaxMinBtnVisible(true, true);
    dialog.setMaxBtnStyleSheet(true);
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showMaximized();
    dialog.showNormal();
    QVERIFY(dialog.children().isEmpty() || !dialog.findChild<QPushButton *>());
}

void tst_QSimpleDialog::frameBands_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("cursor");

    QTest::newRow("left band") << true << QPoint(4, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom right") << true << QPoint(395, 295) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top band") << true << QPoint(200, 5) << int(Qt::SizeVerCursor);
    QTest::newRow("caption") << true << QPoint(200, 20) << -1;
    QTest::newRow("content") << true << QPoint(200, 150) << -1;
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
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseMove(window, pos + QPoint(10, 10));
    QTRY_COMPARE(dialog.pos(), start + QPoint(10, 10));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pos + QPoint(10, 10));
}

QTEST_MAIN(tst_QSimpleDialog)
#include "tst_qsimpledialog.moc"

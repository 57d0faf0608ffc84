// The message box: results of showMsgBox, its buttons, icons, text sizing, drag band and
// self-deletion. Modal runs are driven by a timer that acts once the box is on screen.

#include "orvextest.h"

#include <CommonDialog>

#include "QGui/systemframehandler.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QTest>
#include <QTimer>

#include <functional>

using Zent::CommonDialog;

namespace {

// Finds the box through the application's list of top-level widgets, because showMsgBox creates
// its box internally and gives the caller no pointer. Returns null while no box is visible.
CommonDialog *visibleBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<CommonDialog *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Searches all descendants by object name and returns null when none matches. The names are thus
// part of what these tests fix.
QPushButton *button(CommonDialog *box, const char *name)
{
    return box->findChild<QPushButton *>(QLatin1String(name));
}

QLabel *label(CommonDialog *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name));
}

// Runs \a action on the first message box that shows. Should the action leave the box
// open, it is closed after a while so that a failing test cannot hang.
void whenShown(const std::function<void(CommonDialog *)> &action)
{
    // Must be started before exec() or showMsgBox(), which block the caller. The timer has no
    // parent and deletes itself once it has found a box.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // The action is captured by value because whenShown returns long before it runs. Polling every
    // 5 ms simply goes on until a box is visible.
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        CommonDialog *box = visibleBox();
        if (!box)
            return;
        // Stopped before the action runs, since a click may process events and a second timeout
        // would then start the action again. deleteLater is needed because this is the timer's own
        // handler.
        timer->stop();
        timer->deleteLater();
        // The action usually closes the box, which then deletes itself. The guarded pointer turns
        // null in that case, and the delayed reject() does nothing.
        QPointer<CommonDialog> guard(box);
        action(box);
        QTimer::singleShot(2000, [guard]() {
            if (guard)
                guard->reject();
        });
    });
    timer->start();
}

// Delivers one mouse event straight to the widget, without the window system. For a move, button
// is NoButton and buttons holds what is pressed; for a release, buttons no longer includes the
// released one.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position is worked out from where the target is now. Once a box has moved, the
    // same local point stands for another point on the screen.
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

bool sameImage(const QLabel *label, const QString &path)
{
    // A label without a pixmap, for instance one painted by the style sheet, gives a null pixmap
    // here and so never counts as equal. The file is converted to the pixmap's format because
    // QImage's comparison takes the format into account.
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    return !pixmap.isNull() &&
           pixmap.toImage() == QImage(path).convertToFormat(pixmap.toImage().format());
}

// Pixels of the information icon's blue (#32ACFB) in \a image, composed over white.
int infoBluePixels(const QImage &image)
{
    // Painting over white first gives transparent pixels a defined colour, so that colour values
    // hidden under zero alpha are not counted.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the pixels are read.
    QPainter(&flat).drawImage(0, 0, image);
    int count = 0;
    for (int y = 0; y < flat.height(); ++y) {
        for (int x = 0; x < flat.width(); ++x) {
            const QRgb p = flat.pixel(x, y);
            // Each channel may differ by up to 39, which admits red 11 to 89, green 133 to 211 and
            // blue from 212 up. Softened edge pixels still count, while white fails on red alone.
            if (qAbs(qRed(p) - 0x32) < 40 && qAbs(qGreen(p) - 0xAC) < 40 &&
                qAbs(qBlue(p) - 0xFB) < 40)
                ++count;
        }
    }
    return count;
}

// The box around everything that is not white or transparent in \a image.
QRect drawnRect(const QImage &image)
{
    // Starts as a null rectangle and grows by one pixel at a time. It stays null when nothing is
    // drawn.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A visible pixel counts as soon as one channel is below 250, so (255, 255, 249) is
            // drawn and (250, 250, 250) passes as white.
            if (qAlpha(p) > 0 && (qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250))
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

} // namespace

// Tests come in two kinds. Modal ones run exec() or showMsgBox() and act through whenShown; the
// others take a box from shownBox(), work on it directly and leave closing it to cleanup().
class tst_CommonDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showMsgBox_data();
    void showMsgBox();
    void checkBoxTickedGivesThree();
    void initialState();
    void setButtonVisible();
    void contentIcons_data();
    void contentIcons();
    void contentIconShowsOneImage_data();
    void contentIconShowsOneImage();
    void textSizing_data();
    void textSizing();
    void dragBand_data();
    void dragBand();
    void dragByWindowSystem();
    void logoutRejects();
    void titles();
    void accessibleButtonNames();

private:
    //! A box built directly, shown without exec(); deleted at the end of the test.
    CommonDialog *shownBox();
    // Set by shownBox() only. It clears itself when the box is deleted, so a value left at the end
    // of a test means there is a box to close.
    QPointer<CommonDialog> m_box;
};

void tst_CommonDialog::cleanup()
{
    // Closing comes before the leak check, as the box would otherwise be reported.
    // WA_DeleteOnClose deletes it later from the event loop, which is why the next check waits
    // instead of testing once.
    if (m_box) {
        m_box->close();
        QTRY_VERIFY(m_box.isNull());
    }
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

CommonDialog *tst_CommonDialog::shownBox()
{
    // Allocated on the heap because the box deletes itself on closing. With false as second
    // argument it is not modal, as initialState() confirms.
    m_box = new CommonDialog(nullptr, false);
    m_box->show();
    // A null result makes the caller's QVERIFY fail, while m_box still holds the box for cleanup()
    // to close.
    if (!QTest::qWaitForWindowExposed(m_box))
        return nullptr;
    return m_box;
}

// Hosts compare with the numbers the box always returned: the names keep them.
static_assert(CommonDialog::ClosedResult == 0 && CommonDialog::CancelResult == 1 &&
                  CommonDialog::OkResult == 2 && CommonDialog::OkCheckedResult == 3,
              "showMsgBox's result codes");
// The value 2 has no name here; contentIcons_data() shows that it gives the information icon like
// other unlisted kinds.
static_assert(CommonDialog::InformationIcon == 0 && CommonDialog::SuccessIcon == 1 &&
                  CommonDialog::WarningIcon == 3 && CommonDialog::ErrorIcon == 4 &&
                  CommonDialog::HostPictureIcon == 5,
              "showMsgBox's icon kinds");

// Each row pairs the two button texts with one way of ending the box. An empty text is expected to
// hide its button, and both the close button and Escape must give ClosedResult, which differs from
// CancelResult.
void tst_CommonDialog::showMsgBox_data()
{
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("cancelShown");

    const QString ok = QStringLiteral("确定");
    const QString cancel = QStringLiteral("取消");
    // QTest stores a bare string literal as a QString, so it fits the "action" column.
    QTest::newRow("ok") << ok << cancel << "ok" << int(CommonDialog::OkResult) << true << true;
    QTest::newRow("cancel") << ok << cancel << "cancel" << int(CommonDialog::CancelResult) << true
                            << true;
    QTest::newRow("close button") << ok << cancel << "close" << int(CommonDialog::ClosedResult)
                                  << true << true;
    QTest::newRow("escape") << ok << cancel << "escape" << int(CommonDialog::ClosedResult) << true
                            << true;
    QTest::newRow("only ok, ok") << ok << QString() << "ok" << int(CommonDialog::OkResult) << true
                                 << false;
    QTest::newRow("only ok, close")
        << ok << QString() << "close" << int(CommonDialog::ClosedResult) << true << false;
    QTest::newRow("no buttons, close")
        << QString() << QString() << "close" << int(CommonDialog::ClosedResult) << false << false;
    QTest::newRow("no buttons, escape")
        << QString() << QString() << "escape" << int(CommonDialog::ClosedResult) << false << false;
}

// Samples the state of the box while it is open, ends it in the way the row names, and compares
// after showMsgBox has returned. Nothing can be read from the box by then, because it no longer
// exists.
void tst_CommonDialog::showMsgBox()
{
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    QFETCH(QString, action);
    QFETCH(int, expected);
    QFETCH(bool, okShown);
    QFETCH(bool, cancelShown);

    QPointer<CommonDialog> seen;
    bool okVisible = false;
    bool cancelVisible = false;
    // Starts as true, the opposite of what is expected, and modality likewise starts as NonModal.
    // If the action never ran, the checks at the end would fail instead of passing on defaults.
    bool checkBoxVisible = true;
    Qt::WindowModality modality = Qt::NonModal;
    // Capturing by reference is fine because showMsgBox blocks until the box is closed, so these
    // locals outlive the call. The visibility is read before the click, as the click ends the box.
    whenShown([&](CommonDialog *box) {
        seen = box;
        okVisible = button(box, "commonDialogMsgBoxBtnOk")->isVisible();
        cancelVisible = button(box, "commonDialogMsgBoxBtnCancel")->isVisible();
        checkBoxVisible = box->findChild<QCheckBox *>(QStringLiteral("msgBoxCheck"))->isVisible();
        modality = box->windowModality();
        if (action == QLatin1String("ok"))
            QTest::mouseClick(button(box, "commonDialogMsgBoxBtnOk"), Qt::LeftButton);
        else if (action == QLatin1String("cancel"))
            QTest::mouseClick(button(box, "commonDialogMsgBoxBtnCancel"), Qt::LeftButton);
        else if (action == QLatin1String("close"))
            QTest::mouseClick(button(box, "msgBoxBtnClose"), Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });

    // Blocks in its own event loop, in which the timer from whenShown fires. The check box is
    // expected to stay hidden, since nothing on this path asks for it.
    const int result = CommonDialog::showMsgBox(nullptr, QStringLiteral("内容 text"), okText,
                                                cancelText, 1, QStringLiteral("标题"));
    QCOMPARE(result, expected);
    QCOMPARE(okVisible, okShown);
    QCOMPARE(cancelVisible, cancelShown);
    QVERIFY(!checkBoxVisible);
    QCOMPARE(modality, Qt::WindowModal);
    // The box deleted itself when exec() returned.
    QVERIFY(seen.isNull());
}

// OK gives 2 when the check box is clear and 3 when it is ticked, so both cases run through the
// same steps and differ in one click.
void tst_CommonDialog::checkBoxTickedGivesThree()
{
    for (const bool ticked : {false, true}) {
        // The box must come from new, because it deletes itself when exec() returns, as the guard
        // confirms below.
        auto *box = new CommonDialog(nullptr, true);
        QPointer<CommonDialog> guard(box);
        box->setCheckBoxText(QStringLiteral("不再提示"));
        box->setCheckBoxVisible(true);
        whenShown([ticked](CommonDialog *shown) {
            // The click goes to x 6 at half height, onto the indicator at the left edge. The
            // widget's centre, QTest's default, may lie beyond the indicator and the text.
            auto *check = shown->findChild<QCheckBox *>(QStringLiteral("msgBoxCheck"));
            if (ticked)
                QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, check->height() / 2));
            // A failing QCOMPARE leaves only this lambda, so OK is not clicked. The delayed
            // reject() then ends exec(), and the comparison of its result fails too.
            QCOMPARE(check->isChecked(), ticked);
            button(shown, "commonDialogMsgBoxBtnOk")->click();
        });
        QCOMPARE(box->exec(), ticked ? 3 : 2);
        QVERIFY(guard.isNull());
    }
}

// Records the defaults of a box on which no setter has been called: geometry, window flags, texts
// and visible parts.
void tst_CommonDialog::initialState()
{
    CommonDialog *box = shownBox();
    QVERIFY(box);
    QCOMPARE(box->size(), QSize(324, 184));
    // Equal limits mean that the box cannot be resized.
    QCOMPARE(box->minimumSize(), box->maximumSize());
    // cleanup() and the self-deletion checks depend on this attribute.
    QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(box->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(box->windowFlags(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(box->styleSheet().contains(QLatin1String("commonDialogMsgBoxBtnCancel:disabled")));

    QCOMPARE(label(box, "msgBoxLabelTitle")->text(), QStringLiteral("提示"));
    QCOMPARE(label(box, "msgBoxlabelBackGround")->geometry(), QRect(0, 0, 324, 184));
    QCOMPARE(button(box, "commonDialogMsgBoxBtnOk")->text(), QStringLiteral("确定"));
    QVERIFY(button(box, "commonDialogMsgBoxBtnOk")->isVisible());
    QVERIFY(button(box, "commonDialogMsgBoxBtnCancel")->isVisible());
    // A new box shows Cancel even without a text. Only a call to setButtonText() ties visibility
    // to the text, as setButtonVisible() tests.
    QVERIFY(button(box, "commonDialogMsgBoxBtnCancel")->text().isEmpty());
    QCOMPARE(button(box, "commonDialogMsgBoxBtnOk")->size(), QSize(76, 22));
    // The button ends at x 321 in a box 324 wide, which leaves 3 pixels on the right, the same as
    // above it.
    QCOMPARE(button(box, "msgBoxBtnClose")->geometry(), QRect(289, 3, 32, 32));
    QVERIFY(!box->findChild<QCheckBox *>(QStringLiteral("msgBoxCheck"))->isVisible());
    // The style sheet paints the logo and the information icon; no pixmaps are set.
    QCOMPARE(label(box, "msgBoxlabelIcon")->size(), QSize(16, 16));
    QVERIFY(label(box, "msgBoxlabelIcon")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(label(box, "msgBoxContentIcon")->pixmap(Qt::ReturnByValue).isNull());
}

void tst_CommonDialog::setButtonVisible()
{
    CommonDialog *box = shownBox();
    QVERIFY(box);
    QPushButton *ok = button(box, "commonDialogMsgBoxBtnOk");
    QPushButton *cancel = button(box, "commonDialogMsgBoxBtnCancel");

    // An empty text hides its button, and setButtonVisible() may then show it again without giving
    // it a text.
    box->setButtonText(QStringLiteral("好"), QString());
    QVERIFY(ok->isVisible());
    QVERIFY(!cancel->isVisible());
    box->setButtonVisible(true, true);
    QVERIFY(cancel->isVisible());
    QVERIFY(cancel->text().isEmpty());
    // Hiding a button must not clear its text, so OK still reads the same afterwards.
    box->setButtonVisible(false, true);
    QVERIFY(!ok->isVisible());
    QCOMPARE(ok->text(), QStringLiteral("好"));
}

// Kinds without an image of their own, here 0, 2, 6 and -1, all expect the information icon. An
// empty image name marks the host picture, which takes the other branch of the test.
void tst_CommonDialog::contentIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("image");
    const QString info = QStringLiteral(":/newMsgBox/icon_info.png");
    QTest::newRow("0") << 0 << info;
    QTest::newRow("1 success") << 1 << ":/newMsgBox/icon_success.png";
    QTest::newRow("2") << 2 << info;
    QTest::newRow("3 warning") << 3 << ":/newMsgBox/icon_warning.png";
    QTest::newRow("4 error") << 4 << ":/newMsgBox/icon_error.png";
    QTest::newRow("5 host picture") << 5 << QString();
    QTest::newRow("6") << 6 << info;
    QTest::newRow("-1") << -1 << info;
}

void tst_CommonDialog::contentIcons()
{
    QFETCH(int, kind);
    QFETCH(QString, image);

    CommonDialog *box = shownBox();
    QVERIFY(box);
    QLabel *icon = label(box, "msgBoxContentIcon");
    box->setContentIcon(kind);
    if (image.isEmpty()) {
        // Not in the library's tree: no pixmap, only the fixed size.
        QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(icon->size(), QSize(66, 68));
        QCOMPARE(icon->minimumSize(), QSize(66, 68));
    } else {
        QVERIFY(sameImage(icon, image));
    }
    // Hiding must work for every kind, with or without a pixmap.
    box->setContentIconVisible(false);
    QVERIFY(!icon->isVisible());
}

void tst_CommonDialog::contentIconShowsOneImage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hostPicture");
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<QString>("image");

    const QString info = QStringLiteral(":/newMsgBox/icon_info.png");
    const QString picture = QStringLiteral(":/newMsgBox/nohorse.png");
    // Every case runs with and without the check box, whose appearance changes the layout around
    // the icon. addRow formats the name, giving "info" and "info, check box".
    for (bool checkBox : {false, true}) {
        const char *with = checkBox ? ", check box" : "";
        QTest::addRow("info%s", with) << 0 << false << checkBox << info;
        QTest::addRow("success%s", with)
            << 1 << false << checkBox << QStringLiteral(":/newMsgBox/icon_success.png");
        QTest::addRow("warning%s", with)
            << 3 << false << checkBox << QStringLiteral(":/newMsgBox/icon_warning.png");
        // Without the host's picture the sheet's information icon stands in, once.
        QTest::addRow("picture missing%s", with) << 5 << false << checkBox << info;
        QTest::addRow("host picture%s", with) << 5 << true << checkBox << picture;
    }
}

// Compares what is really painted with the image file, because the icon may come from a pixmap or
// from the style sheet and looking at the label's pixmap would miss the second.
void tst_CommonDialog::contentIconShowsOneImage()
{
    QFETCH(int, kind);
    QFETCH(bool, hostPicture);
    QFETCH(bool, checkBox);
    QFETCH(QString, image);

    const QString pack = QStringLiteral(ORVEX_HOSTPACK_RCC);
    // The pack must be registered before setContentIcon() looks for the picture, and may be
    // removed only after the grab and the loading of the expected image.
    if (hostPicture)
        QVERIFY(QResource::registerResource(pack));
    CommonDialog *box = shownBox();
    QVERIFY(box);
    box->setContentIcon(kind);
    box->setContext(QStringLiteral("确定要退出吗？"));
    box->setCheckBoxText(QStringLiteral("不再提示"));
    box->setCheckBoxVisible(checkBox);
    // Lets pending layout work finish, so that the icon has its final place before the box is
    // grabbed.
    QCoreApplication::processEvents();
    // Both images are brought to the same format, so that their pixels are read alike by the
    // helpers.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(image).convertToFormat(QImage::Format_ARGB32);
    if (hostPicture)
        QResource::unregisterResource(pack);

    // Exactly the one image, centred in the icon's place: no tiles of the sheet's
    // information icon beside it, behind it or above and below it.
    const QLabel *icon = label(box, "msgBoxContentIcon");
    const QImage place = shown.copy(icon->geometry());
    // A second copy of the information icon would raise the count above that of the file, even
    // where it is partly covered.
    QCOMPARE(infoBluePixels(place), infoBluePixels(expected));
    const QRect drawn = drawnRect(place);
    const QRect drawnInImage = drawnRect(expected);
    QCOMPARE(drawn.size(), drawnInImage.size());
    // The empty margin inside the file is subtracted, which leaves the position of the whole
    // image. An image of 40 by 40 in a place of 66 by 68 would have to start at (13, 14).
    const QPoint offset = drawn.topLeft() - drawnInImage.topLeft();
    QCOMPARE(offset, QPoint((place.width() - expected.width()) / 2,
                            (place.height() - expected.height()) / 2));
}

void tst_CommonDialog::textSizing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("短文本");
    QTest::newRow("long") << QStringLiteral(
        "这是一段很长的提示文字，它的宽度一定超过二百二十个像素，"
        "所以应该换行显示。");
    QTest::newRow("empty") << QString();
}

// Text narrower than 220 pixels keeps one line and its own width as minimum; from 220 on, the
// label is fixed at 220 and wraps.
void tst_CommonDialog::textSizing()
{
    QFETCH(QString, text);

    CommonDialog *box = shownBox();
    QVERIFY(box);
    QLabel *content = label(box, "msgBoxContentText");
    box->setContext(text);
    QCOMPARE(content->text(), text);
    // Measured with the label's own font, so the branch taken follows the fonts of the machine and
    // not the row's name.
    const int width = content->fontMetrics().horizontalAdvance(text);
    if (width >= 220) {
        QVERIFY(content->wordWrap());
        QCOMPARE(content->minimumWidth(), 220);
        QCOMPARE(content->maximumWidth(), 220);
        // The limits are set at once, but the actual width changes only when the layout runs,
        // hence the retrying check.
        QTRY_COMPARE(content->width(), 220);
    } else {
        QVERIFY(!content->wordWrap());
        QCOMPARE(content->minimumWidth(), width);
        // The upper limit stays at 220 for short text too. An empty text has width 0, so its
        // minimum is 0.
        QCOMPARE(content->maximumWidth(), 220);
        QTRY_VERIFY(content->width() >= width);
    }
}

// The band that can be dragged ends between y 49 and y 50, so the rows test both sides of that
// border. The last row lies inside the band but uses the wrong button.
void tst_CommonDialog::dragBand_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("drags");
    QTest::newRow("y 10") << 10 << int(Qt::LeftButton) << true;
    QTest::newRow("y 49") << 49 << int(Qt::LeftButton) << true;
    QTest::newRow("y 50") << 50 << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << 20 << int(Qt::RightButton) << false;
}

void tst_CommonDialog::dragBand()
{
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(bool, drags);

    CommonDialog *box = shownBox();
    QVERIFY(box);
    box->move(100, 100);
    // Read back instead of assumed, because the window system may place the box elsewhere than
    // asked.
    const QPoint start = box->pos();
    const auto b = Qt::MouseButton(button);
    // x 150 keeps the point well away from the close button, which begins at x 289.
    const QPoint grab(150, y);
    sendMouse(box, QEvent::MouseButtonPress, grab, b, b);
    // A move without a button held (its release went elsewhere) does not drag. Qt drops
    // such moves unless the mouse is tracked, as a host may have it.
    box->setMouseTracking(true);
    sendMouse(box, QEvent::MouseMove, grab + QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    QCOMPARE(box->pos(), start);
    // A move to the point of the press has no distance and must leave the box in place. The next
    // one is 12 right and 7 down, so a box at (100, 100) ends at (112, 107).
    sendMouse(box, QEvent::MouseMove, grab, Qt::NoButton, b);
    sendMouse(box, QEvent::MouseMove, grab + QPoint(12, 7), Qt::NoButton, b);
    QCOMPARE(box->pos(), drags ? start + QPoint(12, 7) : start);
    sendMouse(box, QEvent::MouseButtonRelease, grab + QPoint(12, 7), b, Qt::NoButton);

    // After the release, and for moves without a held button, nothing moves.
    const QPoint after = box->pos();
    // The left button is reported as held, but no press in the band came before it since the
    // release. Dragging must therefore depend on the press and not on the button state of a move
    // alone.
    sendMouse(box, QEvent::MouseMove, grab + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(box->pos(), after);
}

namespace {

// Kept outside the test class so that the free function below can record each request for the test
// to read.
QList<Qt::Edges> systemRequests;

// Stands in for the window system: it notes the edges and returns true without moving anything, so
// any change of position would come from the box itself.
bool acceptFrameRequest(const OrvexPlatform::SystemFrameRequest &request)
{
    systemRequests.append(request.edges);
    return true;
}

} // namespace

void tst_CommonDialog::dragByWindowSystem()
{
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Qt's windows platform the box moves itself; nothing is asked of the system");
    // Where the window system moves windows, the title band asks it to, and the box does
    // not move itself as well.
    systemRequests.clear();
    // Replaces the handler for the whole process, so it is set back to null below, before the
    // results are compared.
    QOrvexInternal::setSystemFrameHandler(acceptFrameRequest);
    CommonDialog *box = shownBox();
    QVERIFY(box);
    const QPoint start = box->pos();
    sendMouse(box, QEvent::MouseButtonPress, QPoint(150, 60), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(systemRequests.size(), 0); // below the band
    // A complete drag of 20 pixels each way inside the band. Without the handler this is what
    // makes the box move itself.
    sendMouse(box, QEvent::MouseButtonPress, QPoint(150, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, QPoint(170, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(170, 30), Qt::LeftButton, Qt::NoButton);
    QOrvexInternal::setSystemFrameHandler(nullptr);
    // Exactly one request is expected for press, move and release together. Its empty set of edges
    // stands for moving the window, as no edge is being pulled.
    QCOMPARE(systemRequests, QList<Qt::Edges>{Qt::Edges()});
    QCOMPARE(box->pos(), start);
}

// onLogout() must end a running exec() with 0, the same result as closing, and the box must delete
// itself as usual.
void tst_CommonDialog::logoutRejects()
{
    auto *box = new CommonDialog(nullptr, true);
    QPointer<CommonDialog> guard(box);
    whenShown([](CommonDialog *shown) { shown->onLogout(); });
    QCOMPARE(box->exec(), 0);
    QVERIFY(guard.isNull());
}

void tst_CommonDialog::titles()
{
    QString title;
    QString windowTitle;
    whenShown([&](CommonDialog *box) {
        // Both titles are read before setTitle() is called, so they show what showMsgBox set from
        // its empty title.
        title = label(box, "msgBoxLabelTitle")->text();
        windowTitle = box->windowTitle();
        box->setTitle(QStringLiteral("改"));
        QCOMPARE(label(box, "msgBoxLabelTitle")->text(), QStringLiteral("改"));
        // setTitle() changes the label in the box but leaves the window title as it was.
        QCOMPARE(box->windowTitle(), windowTitle);
        // A path that cannot be loaded leaves the label without a pixmap, so the logo painted by
        // the style sheet is not replaced by an empty image.
        box->setTitleIcon(QStringLiteral(":/no/such.png"));
        QVERIFY(label(box, "msgBoxlabelIcon")->pixmap(Qt::ReturnByValue).isNull());
        box->setTitleIcon(QStringLiteral(":/common/icon_logo.png"));
        QVERIFY(!label(box, "msgBoxlabelIcon")->pixmap(Qt::ReturnByValue).isNull());
        box->reject();
    });
    // An empty title replaces the default one too.
    QCOMPARE(CommonDialog::showMsgBox(nullptr, QStringLiteral("x"), QStringLiteral("OK"), QString(),
                                      0, QString()),
             0);
    QCOMPARE(title, QString());
    QCOMPARE(windowTitle, QString());
}

// Reads the names as a screen reader would get them, first in the initial state, then with new
// texts, then with none.
void tst_CommonDialog::accessibleButtonNames()
{
    CommonDialog *box = shownBox();
    QVERIFY(box);
    auto name = [box](const char *objectName) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button(box, objectName));
        // Without an interface the name is empty, which fails the comparison instead of
        // dereferencing null.
        return face ? face->text(QAccessible::Name) : QString();
    };
    // The close button has no text; OK and Cancel are named by their texts, or by their
    // roles when shown without one.
    QCOMPARE(name("msgBoxBtnClose"), QStringLiteral("Close"));
    QCOMPARE(name("commonDialogMsgBoxBtnOk"), QStringLiteral("确定"));
    QCOMPARE(name("commonDialogMsgBoxBtnCancel"), QStringLiteral("Cancel"));
    box->setButtonText(QStringLiteral("退出"), QStringLiteral("取消"));
    QCOMPARE(name("commonDialogMsgBoxBtnOk"), QStringLiteral("退出"));
    QCOMPARE(name("commonDialogMsgBoxBtnCancel"), QStringLiteral("取消"));
    box->setButtonText(QString(), QString());
    // Needed after the line above, because empty texts hide both buttons and the names are to be
    // checked on visible ones.
    box->setButtonVisible(true, true);
    QCOMPARE(name("commonDialogMsgBoxBtnOk"), QStringLiteral("OK"));
    QCOMPARE(name("commonDialogMsgBoxBtnCancel"), QStringLiteral("Cancel"));
}

// Provides the application object that the boxes and their timers run on, and is followed by the
// moc output for the class declared in this source.
QTEST_MAIN(tst_CommonDialog)
#include "tst_commondialog.moc"

#include "commondialog.h"

#include "platform/mouseposition.h"
#include "platform/nativeframe.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextStream>

namespace Zent {

namespace {

constexpr int boxWidth = 324;
constexpr int boxHeight = 184;
// Both the widest the text label gets and the width at which setContext() starts to wrap.
constexpr int textWrapWidth = 220;
constexpr int dragBandHeight = 50;

// The caller must add the spacer to a layout, which then owns and deletes it.
QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The box's sheet gives the content icon the information icon as its background, which
// Qt tiles over the label. The label's own sheet shows it once, centred, while there is no
// picture, and not at all under a picture (it would show through transparent parts; Qt
// does not take "background-image: none", the shorthand does it).
const char iconBackgroundOnce[] =
    "QLabel#msgBoxContentIcon{background-repeat: no-repeat; background-position: center;}";
const char iconBackgroundNone[] = "QLabel#msgBoxContentIcon{background: none;}";

} // namespace

class CommonDialogPrivate
{
public:
    // A button's text is its accessible name; one without text (shown by
    // setButtonVisible) is named after its role.
    void nameButtons();

    // Plain pointers: the widgets are children of the dialog, which deletes them.
    QLabel *labelBackground = nullptr;
    QLabel *labelIcon = nullptr;
    QLabel *labelTitle = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *contentIcon = nullptr;
    QLabel *contentText = nullptr;
    QCheckBox *checkBox = nullptr;
    // True only while the box moves itself; it stays false when the window system has taken the
    // drag.
    bool dragging = false;
    // In global coordinates, and meaningful only while dragging is true.
    QPoint lastMousePos;
};

void CommonDialogPrivate::nameButtons()
{
    // An empty accessible name lets Qt report the button's own text, so the fallback is set only
    // for a button without one. It has to run again after each change of a button text.
    btnOk->setAccessibleName(btnOk->text().isEmpty() ? CommonDialog::tr("OK") : QString());
    btnCancel->setAccessibleName(btnCancel->text().isEmpty() ? CommonDialog::tr("Cancel")
                                                             : QString());
}

CommonDialog::CommonDialog(QWidget *parent, bool modal)
    : QDialog(parent, Qt::FramelessWindowHint), d(new CommonDialogPrivate)
{
    // The dialog deletes itself when it closes, so it must be created with new, and a pointer to
    // it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before the dialog is shown, as a change of modality has no effect on a visible window.
    // Window modality blocks the parent window rather than the whole application.
    if (modal)
        setWindowModality(Qt::WindowModal);
    setUpUi();

    QFile file(QStringLiteral(":/newMsgBox/common_dialog.qss"));
    // Without the sheet the box still works, only unstyled, because the widgets exist already.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    setStyleSheet(stream.readAll());
    file.close();
}

CommonDialog::~CommonDialog() = default;

void CommonDialog::setUpUi()
{
    setWindowIcon(QIcon(QStringLiteral(":/common/talk.ico")));
    // Replaces the flags given to the base constructor, so the frameless hint is repeated here.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(boxWidth, boxHeight);

    // Not in any layout and created first, so it lies under everything else.
    d->labelBackground = new QLabel(this);
    d->labelBackground->setObjectName(QStringLiteral("msgBoxlabelBackGround"));
    // The size of the box is fixed, so this geometry never has to follow a resize.
    d->labelBackground->setGeometry(0, 0, boxWidth, boxHeight);

    d->labelIcon = new QLabel(this);
    d->labelIcon->setObjectName(QStringLiteral("msgBoxlabelIcon"));

    d->labelTitle = new QLabel(tr("提示"), this);
    d->labelTitle->setObjectName(QStringLiteral("msgBoxLabelTitle"));

    d->btnClose = new QPushButton(this);
    d->btnClose->setObjectName(QStringLiteral("msgBoxBtnClose"));
    d->btnClose->setCursor(Qt::PointingHandCursor);
    d->btnClose->setAccessibleName(tr("Close"));
    // Also outside the layouts. It relies on setFixedSize() above having resized the box already:
    // 324 - 35 puts the left edge at 289.
    d->btnClose->move(width() - 35, 3);
    connect(d->btnClose, &QPushButton::clicked, this, &CommonDialog::onBtnCloseClicked);

    d->btnOk = new QPushButton(this);
    d->btnOk->setObjectName(QStringLiteral("commonDialogMsgBoxBtnOk"));
    d->btnOk->setText(tr("确定"));
    d->btnOk->setFixedSize(76, 22);
    connect(d->btnOk, &QPushButton::clicked, this, &CommonDialog::onBtnOkClicked);

    d->btnCancel = new QPushButton(this);
    d->btnCancel->setFixedSize(76, 22);
    d->btnCancel->setObjectName(QStringLiteral("commonDialogMsgBoxBtnCancel"));
    connect(d->btnCancel, &QPushButton::clicked, this, &CommonDialog::onBtnCancelClicked);
    d->nameButtons();

    d->contentIcon = new QLabel(this);
    d->contentIcon->setObjectName(QStringLiteral("msgBoxContentIcon"));
    d->contentIcon->setAlignment(Qt::AlignCenter);
    d->contentIcon->setStyleSheet(QLatin1String(iconBackgroundOnce));

    d->contentText = new QLabel(this);
    d->contentText->setObjectName(QStringLiteral("msgBoxContentText"));
    d->contentText->setAlignment(Qt::AlignVCenter);
    d->contentText->setMaximumWidth(textWrapWidth);
    d->contentText->setWordWrap(true);

    d->checkBox = new QCheckBox(this);
    d->checkBox->setObjectName(QStringLiteral("msgBoxCheck"));
    // A hidden widget takes no room in its layout, so the text stands alone until
    // setCheckBoxVisible(true).
    d->checkBox->hide();

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->setContentsMargins(15, 11, 12, 0);
    titleRow->addWidget(d->labelIcon, 0, Qt::AlignTop);
    titleRow->addWidget(d->labelTitle, 0, Qt::AlignTop);

    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(d->contentText);
    textColumn->addWidget(d->checkBox);

    auto *contentRow = new QHBoxLayout;
    contentRow->setSpacing(5);
    contentRow->setContentsMargins(20, 0, 20, 0);
    contentRow->addItem(expandingSpacer());
    // Centred, not stretched to the height of the text and check box beside it.
    contentRow->addWidget(d->contentIcon, 0, Qt::AlignVCenter);
    contentRow->addLayout(textColumn);
    contentRow->addItem(expandingSpacer());

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(20);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // The spacers at both ends keep the buttons centred, also when one of them is hidden.
    buttonRow->addItem(expandingSpacer());
    buttonRow->addWidget(d->btnOk, 0, Qt::AlignBottom);
    buttonRow->addWidget(d->btnCancel, 0, Qt::AlignBottom);
    buttonRow->addItem(expandingSpacer());

    auto *mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(titleRow);
    mainLayout->addItem(new QSpacerItem(1, 14, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // This spacer and the one below the content share the spare height, which centres the content
    // between title and buttons.
    mainLayout->addItem(expandingSpacer());
    mainLayout->addLayout(contentRow);
    mainLayout->addItem(expandingSpacer());
    mainLayout->addLayout(buttonRow);
    mainLayout->addItem(new QSpacerItem(1, 24, QSizePolicy::Minimum, QSizePolicy::Fixed));
    setLayout(mainLayout);
}

// Blocks until the box closes. Returns 2 for OK, 3 for OK with the check box ticked, 1 for Cancel
// and 0 when the box is closed or rejected. An empty okText or cancelText leaves that button out.
int CommonDialog::showMsgBox(QWidget *parent, const QString &text, const QString &okText,
                             const QString &cancelText, int iconKind, const QString &title)
{
    auto *box = new CommonDialog(parent, true);
    box->setWindowTitle(title);
    box->setContentIcon(iconKind);
    box->setContext(text);
    box->d->labelTitle->setText(title);
    box->setButtonText(okText, cancelText);
    // exec() deletes the box on return, as it is marked delete-on-close.
    return box->exec();
}

void CommonDialog::setTitle(QString title)
{
    d->labelTitle->setText(title);
}

// A path that does not load gives a null pixmap, which leaves the label without a picture.
void CommonDialog::setTitleIcon(QString path)
{
    d->labelIcon->setPixmap(QPixmap(path));
}

void CommonDialog::setContentIcon(int kind)
{
    QString path;
    switch (kind) {
    case SuccessIcon:
        path = QStringLiteral(":/newMsgBox/icon_success.png");
        break;
    case WarningIcon:
        path = QStringLiteral(":/newMsgBox/icon_warning.png");
        break;
    case ErrorIcon:
        path = QStringLiteral(":/newMsgBox/icon_error.png");
        break;
    case HostPictureIcon:
        // The host's own picture, larger than the round icons.
        path = QStringLiteral(":/newMsgBox/nohorse.png");
        d->contentIcon->setFixedSize(66, 68);
        break;
    default:
        path = QStringLiteral(":/newMsgBox/icon_info.png");
        break;
    }
    const QPixmap pixmap(path);
    d->contentIcon->setPixmap(pixmap);
    d->contentIcon->setStyleSheet(
        QLatin1String(pixmap.isNull() ? iconBackgroundOnce : iconBackgroundNone));
}

void CommonDialog::setContentIconVisible(bool visible)
{
    d->contentIcon->setVisible(visible);
}

void CommonDialog::setContext(QString text)
{
    d->contentText->clear();
    // Measure in the font the style sheet gives the label, not the one it has before its
    // first polish.
    d->contentText->ensurePolished();
    const int textWidth = d->contentText->fontMetrics().horizontalAdvance(text);
    // A text 219 pixels wide stays on one line with that minimum width; from 220 on it wraps in a
    // label fixed at 220.
    const bool wide = textWidth >= textWrapWidth;
    d->contentText->setWordWrap(wide);
    if (wide)
        d->contentText->setFixedWidth(textWrapWidth);
    else
        d->contentText->setMinimumWidth(textWidth);
    d->contentText->setText(text);
    update();
}

// Holds until the next setContext(), which chooses the wrapping again from the text width.
void CommonDialog::setContextWordWrap(bool wrap)
{
    d->contentText->setWordWrap(wrap);
}

void CommonDialog::setContentTextFormat(Qt::TextFormat format)
{
    d->contentText->setTextFormat(format);
}

void CommonDialog::setButtonText(QString okText, QString cancelText)
{
    d->btnOk->setText(okText);
    d->btnCancel->setText(cancelText);
    // An empty text hides its button. setButtonVisible() can show it again afterwards, and the
    // accessible name set below then identifies it.
    d->btnOk->setVisible(!okText.isEmpty());
    d->btnCancel->setVisible(!cancelText.isEmpty());
    d->nameButtons();
}

void CommonDialog::setButtonVisible(bool okVisible, bool cancelVisible)
{
    d->btnOk->setVisible(okVisible);
    d->btnCancel->setVisible(cancelVisible);
}

void CommonDialog::setCheckBoxText(QString text)
{
    d->checkBox->setText(text);
}

void CommonDialog::setCheckBoxVisible(bool visible)
{
    d->checkBox->setVisible(visible);
}

void CommonDialog::onLogout()
{
    // Ends with result 0, which differs from Cancel's 1.
    reject();
}

void CommonDialog::onBtnOkClicked()
{
    done(d->checkBox->isChecked() ? OkCheckedResult : OkResult);
}

void CommonDialog::onBtnCancelClicked()
{
    done(CancelResult);
}

void CommonDialog::onBtnCloseClicked()
{
    // QDialog turns closing a visible dialog into a rejection, so the result is 0.
    close();
}

void CommonDialog::mousePressEvent(QMouseEvent *event)
{
    // Only the title band moves the box; the window system takes the drag where it can,
    // as for the frameless dialogs. The band is judged by the pixel under the pointer, which
    // a rounded position names only for the first half of each logical pixel under a scale
    // factor.
    const QPointF exact = OrvexPlatform::exactPositionInWindow(this, event);
    if (event->button() != Qt::LeftButton || OrvexPlatform::pixelAt(exact).y() >= dragBandHeight)
        return;
    d->lastMousePos = OrvexPlatform::globalMousePosition(event);
    d->dragging = !OrvexPlatform::startSystemFrameAction(windowHandle(),
                                                         OrvexPlatform::FrameHit::Caption, exact);
}

void CommonDialog::mouseReleaseEvent(QMouseEvent *)
{
    d->dragging = false;
}

void CommonDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Without a button held the release went elsewhere: nothing moves.
    if (!d->dragging || event->buttons() == Qt::NoButton)
        return;
    // Global positions are needed because local ones shift with the window. With the box at (300,
    // 200), a mouse going from (100, 100) to (108, 97) moves it to (308, 197).
    move(pos() + OrvexPlatform::globalMousePosition(event) - d->lastMousePos);
    // Each step is measured from the previous event, so the position has to be renewed after every
    // move.
    d->lastMousePos = OrvexPlatform::globalMousePosition(event);
}

void CommonDialog::showEvent(QShowEvent *event)
{
    // A translucent window restored by the system may come back with stale contents.
    if (event->spontaneous())
        repaint();
}

} // namespace Zent

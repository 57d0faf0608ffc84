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
constexpr int textWrapWidth = 220;
constexpr int dragBandHeight = 50;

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

CommonDialog::CommonDialog(QWidget *parent, bool modal) : QDialog(parent, Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        setWindowModality(Qt::WindowModal);
    setUpUi();

    QFile file(QStringLiteral(":/newMsgBox/common_dialog.qss"));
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
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(boxWidth, boxHeight);

    // Not in any layout and created first, so it lies under everything else.
    m_labelBackground = new QLabel(this);
    m_labelBackground->setObjectName(QStringLiteral("msgBoxlabelBackGround"));
    m_labelBackground->setGeometry(0, 0, boxWidth, boxHeight);

    m_labelIcon = new QLabel(this);
    m_labelIcon->setObjectName(QStringLiteral("msgBoxlabelIcon"));

    m_labelTitle = new QLabel(tr("提示"), this);
    m_labelTitle->setObjectName(QStringLiteral("msgBoxLabelTitle"));

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("msgBoxBtnClose"));
    m_btnClose->setCursor(Qt::PointingHandCursor);
    m_btnClose->setAccessibleName(tr("Close"));
    m_btnClose->move(width() - 35, 3);
    connect(m_btnClose, &QPushButton::clicked, this, &CommonDialog::onBtnCloseClicked);

    m_btnOk = new QPushButton(this);
    m_btnOk->setObjectName(QStringLiteral("commonDialogMsgBoxBtnOk"));
    m_btnOk->setText(tr("确定"));
    m_btnOk->setFixedSize(76, 22);
    connect(m_btnOk, &QPushButton::clicked, this, &CommonDialog::onBtnOkClicked);

    m_btnCancel = new QPushButton(this);
    m_btnCancel->setFixedSize(76, 22);
    m_btnCancel->setObjectName(QStringLiteral("commonDialogMsgBoxBtnCancel"));
    connect(m_btnCancel, &QPushButton::clicked, this, &CommonDialog::onBtnCancelClicked);
    nameButtons();

    m_contentIcon = new QLabel(this);
    m_contentIcon->setObjectName(QStringLiteral("msgBoxContentIcon"));
    m_contentIcon->setAlignment(Qt::AlignCenter);
    m_contentIcon->setStyleSheet(QLatin1String(iconBackgroundOnce));

    m_contentText = new QLabel(this);
    m_contentText->setObjectName(QStringLiteral("msgBoxContentText"));
    m_contentText->setAlignment(Qt::AlignVCenter);
    m_contentText->setMaximumWidth(textWrapWidth);
    m_contentText->setWordWrap(true);

    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("msgBoxCheck"));
    m_checkBox->hide();

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->setContentsMargins(15, 11, 12, 0);
    titleRow->addWidget(m_labelIcon, 0, Qt::AlignTop);
    titleRow->addWidget(m_labelTitle, 0, Qt::AlignTop);

    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(m_contentText);
    textColumn->addWidget(m_checkBox);

    auto *contentRow = new QHBoxLayout;
    contentRow->setSpacing(5);
    contentRow->setContentsMargins(20, 0, 20, 0);
    contentRow->addItem(expandingSpacer());
    // Centred, not stretched to the height of the text and check box beside it.
    contentRow->addWidget(m_contentIcon, 0, Qt::AlignVCenter);
    contentRow->addLayout(textColumn);
    contentRow->addItem(expandingSpacer());

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(20);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addItem(expandingSpacer());
    buttonRow->addWidget(m_btnOk, 0, Qt::AlignBottom);
    buttonRow->addWidget(m_btnCancel, 0, Qt::AlignBottom);
    buttonRow->addItem(expandingSpacer());

    auto *mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(titleRow);
    mainLayout->addItem(new QSpacerItem(1, 14, QSizePolicy::Minimum, QSizePolicy::Fixed));
    mainLayout->addItem(expandingSpacer());
    mainLayout->addLayout(contentRow);
    mainLayout->addItem(expandingSpacer());
    mainLayout->addLayout(buttonRow);
    mainLayout->addItem(new QSpacerItem(1, 24, QSizePolicy::Minimum, QSizePolicy::Fixed));
    setLayout(mainLayout);
}

int CommonDialog::showMsgBox(QWidget *parent, const QString &text, const QString &okText,
                             const QString &cancelText, int iconKind, const QString &title)
{
    auto *box = new CommonDialog(parent, true);
    box->setWindowTitle(title);
    box->setContentIcon(iconKind);
    box->setContext(text);
    box->m_labelTitle->setText(title);
    box->setButtonText(okText, cancelText);
    // exec() deletes the box on return, as it is marked delete-on-close.
    return box->exec();
}

void CommonDialog::setTitle(QString title)
{
    m_labelTitle->setText(title);
}

void CommonDialog::setTitleIcon(QString path)
{
    m_labelIcon->setPixmap(QPixmap(path));
}

void CommonDialog::setContentIcon(int kind)
{
    QString path;
    switch (kind) {
    case 1:
        path = QStringLiteral(":/newMsgBox/icon_success.png");
        break;
    case 3:
        path = QStringLiteral(":/newMsgBox/icon_warning.png");
        break;
    case 4:
        path = QStringLiteral(":/newMsgBox/icon_error.png");
        break;
    case 5:
        // The host's own picture, larger than the round icons.
        path = QStringLiteral(":/newMsgBox/nohorse.png");
        m_contentIcon->setFixedSize(66, 68);
        break;
    default:
        path = QStringLiteral(":/newMsgBox/icon_info.png");
        break;
    }
    const QPixmap pixmap(path);
    m_contentIcon->setPixmap(pixmap);
    m_contentIcon->setStyleSheet(
        QLatin1String(pixmap.isNull() ? iconBackgroundOnce : iconBackgroundNone));
}

void CommonDialog::setContentIconVisible(bool visible)
{
    m_contentIcon->setVisible(visible);
}

void CommonDialog::setContext(QString text)
{
    m_contentText->clear();
    // Measure in the font the style sheet gives the label, not the one it has before its
    // first polish.
    m_contentText->ensurePolished();
    const int textWidth = m_contentText->fontMetrics().horizontalAdvance(text);
    const bool wide = textWidth >= textWrapWidth;
    m_contentText->setWordWrap(wide);
    if (wide)
        m_contentText->setFixedWidth(textWrapWidth);
    else
        m_contentText->setMinimumWidth(textWidth);
    m_contentText->setText(text);
    update();
}

void CommonDialog::setContextWordWrap(bool wrap)
{
    m_contentText->setWordWrap(wrap);
}

void CommonDialog::setContentTextFormat(Qt::TextFormat format)
{
    m_contentText->setTextFormat(format);
}

void CommonDialog::setButtonText(QString okText, QString cancelText)
{
    m_btnOk->setText(okText);
    m_btnCancel->setText(cancelText);
    m_btnOk->setVisible(!okText.isEmpty());
    m_btnCancel->setVisible(!cancelText.isEmpty());
    nameButtons();
}

void CommonDialog::nameButtons()
{
    // A button's text is its accessible name; one without text (shown by
    // setButtonVisible) is named after its role.
    m_btnOk->setAccessibleName(m_btnOk->text().isEmpty() ? tr("OK") : QString());
    m_btnCancel->setAccessibleName(m_btnCancel->text().isEmpty() ? tr("Cancel") : QString());
}

void CommonDialog::setButtonVisible(bool okVisible, bool cancelVisible)
{
    m_btnOk->setVisible(okVisible);
    m_btnCancel->setVisible(cancelVisible);
}

void CommonDialog::setCheckBoxText(QString text)
{
    m_checkBox->setText(text);
}

void CommonDialog::setCheckBoxVisible(bool visible)
{
    m_checkBox->setVisible(visible);
}

void CommonDialog::onLogout()
{
    reject();
}

void CommonDialog::onBtnOkClicked()
{
    done(m_checkBox->isChecked() ? 3 : 2);
}

void CommonDialog::onBtnCancelClicked()
{
    done(1);
}

void CommonDialog::onBtnCloseClicked()
{
    close();
}

void CommonDialog::mousePressEvent(QMouseEvent *event)
{
    // Only the title band moves the box; the window system takes the drag where it can,
    // as for the frameless dialogs.
    if (event->button() != Qt::LeftButton || event->pos().y() >= dragBandHeight)
        return;
    m_lastMousePos = OrvexPlatform::globalMousePosition(event);
    m_dragging = !OrvexPlatform::startSystemFrameAction(
        windowHandle(), OrvexPlatform::FrameHit::Caption, m_lastMousePos);
}

void CommonDialog::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void CommonDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Without a button held the release went elsewhere: nothing moves.
    if (!m_dragging || event->buttons() == Qt::NoButton)
        return;
    move(pos() + OrvexPlatform::globalMousePosition(event) - m_lastMousePos);
    m_lastMousePos = OrvexPlatform::globalMousePosition(event);
}

void CommonDialog::showEvent(QShowEvent *event)
{
    // A translucent window restored by the system may come back with stale contents.
    if (event->spontaneous())
        repaint();
}

} // namespace Zent

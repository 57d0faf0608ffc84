#include "qsimpledialog.h"

#include "platform/mouseposition.h"
#include "platform/nativeframe.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTextStream>
#include <QWindow>

namespace {

const char defaultBackground[] =
    "\tQWidget{border-image: url(:/common/blue_box_bg_new.png) 37 20 9 "
    "20; border-width: 37 20 9 20; }";

const char maximizeLook[] = "QPushButton\n"
                            "{\n"
                            "\tborder-image: url(:/common/pop_max_normal.png);\n"
                            "}\n"
                            "QPushButton::hover\n"
                            "{\n"
                            "\tborder-image: url(:/common/pop_max_hover.png);\n"
                            "}\n"
                            "QPushButton::pressed\n"
                            "{\n"
                            "\tborder-image: url(:/common/pop_max_press.png);\n"
                            "}";

const char restoreLook[] = "QPushButton\n"
                           "{\n"
                           "\tborder-image: url(:/common/pop_zoom_normal.png);\n"
                           "}\n"
                           "QPushButton::hover\n"
                           "{\n"
                           "\tborder-image: url(:/common/pop_zoom_hover.png);\n"
                           "}\n"
                           "QPushButton::pressed\n"
                           "{\n"
                           "\tborder-image: url(:/common/pop_zoom_press.png);\n"
                           "}";

constexpr int titleButtonSize = 32;

// Reads the whole file as text and gives it to \a widget; false, changing nothing, when it
// cannot be read.
bool setStyleSheetFile(QWidget *widget, const QString &styleSheetPath)
{
    QFile file(styleSheetPath);
    if (!widget || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    widget->setStyleSheet(stream.readAll());
    file.close();
    return true;
}

// Three rules for the button's object name (set before): normal, hover and pressed image.
void setButtonImages(QPushButton *button, const QString &normal, const QString &hover,
                     const QString &pressed)
{
    const QString name = button->objectName();
    const QString rule = QStringLiteral("QPushButton#%1%2{ border-image: url(%3); } \r\n");
    button->setStyleSheet(rule.arg(name, QString(), normal) +
                          rule.arg(name, QStringLiteral(":hover"), hover) +
                          rule.arg(name, QStringLiteral(":pressed"), pressed));
}

// The events by which the frame bands are worked.
bool isFrameEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

} // namespace

class QSimpleDialogPrivate
{
public:
    explicit QSimpleDialogPrivate(QSimpleDialog *dialog) : q(dialog) {}

    // The title buttons' slots.
    void onClickClose();
    void onBtnClickMin();
    void onBtnClickMax();

    bool titleButtonAt(const QPoint &pos) const;
    bool isOwnNativeWindow(QObject *object) const;
    QPoint offsetInDialog(QObject *window) const;
    bool handleSystemFrame(QObject *watched, QEvent *event);
    bool pressCaption(const QMouseEvent *mouse, const QPoint &global, const QPointF &exact);
    bool dragByCaption(const QPoint &global);
    void setFrameCursor(Qt::CursorShape shape);

    // A caption press not handed to the window system yet is Pressed; at the first move it
    // is handed over, or else goes on ByHand, the dialog following the pointer itself.
    enum class CaptionDrag { None, Pressed, ByHand };

    QSimpleDialog *const q;
    // A resize cursor of the frame bands is set, to be taken back off them.
    bool frameCursorSet = false;
    CaptionDrag captionDrag = CaptionDrag::None;
    QPoint captionLastPos;
    // The last caption press, to tell a double click by.
    bool captionPressed = false;
    ulong captionPressTime = 0;
    QPoint captionPressPos;
    // The same in the dialog (its window), exactly: where the window system is told the drag
    // started.
    QPointF captionPressExact;
};

QSimpleDialog::QSimpleDialog(QWidget *parent, const QString &title)
    : QFramelessDialog(parent), m_title(title), d(new QSimpleDialogPrivate(this))
{}

QSimpleDialog::~QSimpleDialog() = default;

void QSimpleDialog::setupUi(const QString &backgroundStyle, const QString &innerBackgroundStyle)
{
    setWindowIcon(QIcon(QStringLiteral(":/common/talk.ico")));

    if (backgroundStyle.isEmpty())
        setDialogBackground(QString::fromLatin1(defaultBackground), QString());
    else
        setDialogBackground(backgroundStyle, innerBackgroundStyle);

    m_logoLabel = new QLabel(this);
    m_logoLabel->setGeometry(14, 11, 16, 16);
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/common/icon_logo.png")));

    m_titleLabel = new QLabel(this);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel#captionTitle {color:#ffffff;font-family: \"Microsoft YaHei\"; font-size:12px; "
        "font-weight:bold;}"));
    m_titleLabel->setObjectName(QStringLiteral("captionTitle"));
    m_titleLabel->setGeometry(36, 8, width() - 104, 16);
    m_titleLabel->setText(m_title);
    setWindowTitle(m_title);

    m_btnMin = new QPushButton(this);
    connect(m_btnMin, &QPushButton::clicked, this, [this] { d->onBtnClickMin(); });
    m_btnMin->setObjectName(QStringLiteral("btnMin"));
    setButtonImages(m_btnMin, QStringLiteral(":/common/pop_min_normal.png"),
                    QStringLiteral(":/common/pop_min_hover.png"),
                    QStringLiteral(":/common/pop_min_press.png"));
    m_btnMin->setFixedSize(titleButtonSize, titleButtonSize);
    m_btnMin->hide();
    m_btnMin->setFocusPolicy(Qt::NoFocus);
    m_btnMin->setAccessibleName(tr("Minimize"));

    m_btnMax = new QPushButton(this);
    connect(m_btnMax, &QPushButton::clicked, this, [this] { d->onBtnClickMax(); });
    m_btnMax->setObjectName(QStringLiteral("btnMax"));
    m_btnMax->setFixedSize(titleButtonSize, titleButtonSize);
    m_btnMax->hide();
    m_btnMax->setFocusPolicy(Qt::NoFocus);
    setMaxBtnStyleSheet(false);

    m_btnClose = new QPushButton(this);
    m_btnClose->setFixedSize(titleButtonSize, titleButtonSize);
    m_btnClose->setObjectName(QStringLiteral("pushButtonClose"));
    if (m_secondBg) {
        setButtonImages(m_btnClose, QStringLiteral(":/common/btn_close_normal.png"),
                        QStringLiteral(":/common/btn_close_hover.png"),
                        QStringLiteral(":/common/btn_close_pressed.png"));
    } else {
        setButtonImages(m_btnClose, QStringLiteral(":/common/pop_close_normal.png"),
                        QStringLiteral(":/common/pop_close_hover.png"),
                        QStringLiteral(":/common/pop_close_press.png"));
    }

    m_contentWidget = new QWidget(this);
    m_contentWidget->setGeometry(5, m_captionHeight, width() - 10, height() - m_captionHeight - 5);

    connect(m_btnClose, &QPushButton::clicked, this, [this] { d->onClickClose(); });
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setAccessibleName(tr("Close"));

    // The dialog keeps its per-widget sheets if the shared one cannot be read.
    setStyleSheetFile(this, QStringLiteral(":/common/common.qss"));
}

void QSimpleDialog::setDialogBackground(const QString &backgroundStyle,
                                        const QString &innerBackgroundStyle)
{
    m_fillWidget = new QWidget(this);
    m_fillWidget->setObjectName(QStringLiteral("FillWidget"));
    m_fillWidget->setGeometry(0, 0, width(), height());
    m_fillWidget->setStyleSheet(backgroundStyle);

    if (innerBackgroundStyle.isEmpty())
        return;
    m_secondBg = new QWidget(this);
    m_secondBg->setObjectName(QStringLiteral("secondBg"));
    m_secondBg->setGeometry(5, 5, width() - 10, height() - 10);
    m_secondBg->setStyleSheet(innerBackgroundStyle);
}

void QSimpleDialog::setTitle(const QString &title, const QString &iconPath)
{
    m_title = title;
    setWindowTitle(title);
    // Before setupUi there are no labels yet; the title is used when they are built.
    if (m_titleLabel)
        m_titleLabel->setText(title);
    if (iconPath.isEmpty() || !m_logoLabel)
        return;
    const QPixmap logo(iconPath);
    if (!logo.isNull())
        m_logoLabel->setPixmap(logo);
}

void QSimpleDialog::setMaxMinBtnVisible(bool maxVisible, bool minVisible)
{
    if (m_btnMax)
        m_btnMax->setVisible(maxVisible);
    if (m_btnMin)
        m_btnMin->setVisible(minVisible);
    m_maxBtnVisible = maxVisible;
    m_minBtnVisible = minVisible;
}

void QSimpleDialog::setMaxBtnStyleSheet(bool maximized)
{
    // State changes can arrive before setupUi has built the button.
    if (!m_btnMax)
        return;
    m_btnMax->setStyleSheet(QString::fromLatin1(maximized ? restoreLook : maximizeLook));
    m_btnMax->setAccessibleName(maximized ? tr("Restore") : tr("Maximize"));
}

void QSimpleDialogPrivate::onClickClose()
{
    q->onClose();
}

void QSimpleDialogPrivate::onBtnClickMin()
{
    q->showMinimized();
}

void QSimpleDialogPrivate::onBtnClickMax()
{
    if (q->isMaximized()) {
        q->window()->showNormal();
        q->setMaxBtnStyleSheet(false);
    } else {
        q->window()->showMaximized();
        q->setMaxBtnStyleSheet(true);
    }
}

void QSimpleDialog::onClose()
{
    close();
}

void QSimpleDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool enterKey = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool plain = modifiers == Qt::NoModifier ||
                       (key == Qt::Key_Enter && modifiers.testFlag(Qt::KeypadModifier));
    // Return and Enter must not trigger a default button or accept the dialog: leave them
    // to whoever handles them further up.
    if (enterKey && plain) {
        event->ignore();
        return;
    }
    QFramelessDialog::keyPressEvent(event);
}

void QSimpleDialog::resizeEvent(QResizeEvent *)
{
    const int w = width();
    const int h = height();
    const int o = m_secondBg ? 2 : 0;

    if (m_titleLabel)
        m_titleLabel->setGeometry(36, 11, w - 104, 16);
    if (m_contentWidget)
        m_contentWidget->setGeometry(5, m_captionHeight, w - 10, h - m_captionHeight - 5);
    if (m_fillWidget)
        m_fillWidget->setGeometry(0, 0, w, h);
    if (m_secondBg)
        m_secondBg->setGeometry(5, 5, w - 10, h - 10);
    if (m_btnMin)
        m_btnMin->move((m_maxBtnVisible ? w - 99 : w - 67) - o, 3 + o);
    if (m_btnMax && m_maxBtnVisible)
        m_btnMax->move(w - 67 - o, 3 + o);
    if (m_btnClose)
        m_btnClose->move(w - 35 - o, 3 + o);
}

void QSimpleDialog::changeEvent(QEvent *event)
{
    // Maximising by any means (caption double click, keyboard, the system) keeps the
    // button's look right; minimising leaves it as it was.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        setMaxBtnStyleSheet(windowState().testFlag(Qt::WindowMaximized));
    QWidget::changeEvent(event);
}

// Whether a shown title button lies under \a pos (in the dialog's coordinates). Judged by
// geometry, not by Qt::WA_UnderMouse: on Windows the system asks for the hit test before
// the window sees the cursor move, and while the answer is the caption no move reaches the
// button, so it would never count as under the mouse and could never be clicked.
bool QSimpleDialogPrivate::titleButtonAt(const QPoint &pos) const
{
    for (const QPushButton *button : {q->m_btnClose, q->m_btnMin, q->m_btnMax}) {
        if (button && button->isVisible() && button->geometry().contains(pos))
            return true;
    }
    return false;
}

bool QSimpleDialog::nativeEvent(const QByteArray &eventType, void *message,
                                OrvexPlatform::NativeEventResult *result)
{
    if (!m_resizable)
        return QFramelessDialog::nativeEvent(eventType, message, result);

    using namespace OrvexPlatform;
    switch (frameMessage(eventType, message)) {
    case FrameMessage::GetMinMaxInfo: {
        const QScreen *primary = QGuiApplication::primaryScreen();
        const QScreen *current = screen();
        if (primary && current) {
            answerMinMaxInfo(message, maximizedFrame(primary->geometry(), current->geometry(),
                                                     current->availableGeometry()));
        }
        return QFramelessDialog::nativeEvent(eventType, message, result);
    }
    case FrameMessage::HitTest: {
        const QPoint offset = frameMessageCursor(message) - frameGeometry().topLeft();
        return answerFrameHitTest(
            frameHitTest(offset.x(), offset.y(), size(), d->titleButtonAt(offset)), result);
    }
    case FrameMessage::Other:
        break;
    }
    return QFramelessDialog::nativeEvent(eventType, message, result);
}

bool QSimpleDialog::event(QEvent *event)
{
    // The bands are watched on the dialog's native windows: they see every press and move
    // before the child widgets that cover the surface. Watched from the application, so
    // that native child windows (a video or web view) are covered too; only while shown.
    const bool watchFrame = m_resizable && !OrvexPlatform::frameHandledByHitTest();
    if (event->type() == QEvent::Show && watchFrame)
        qApp->installEventFilter(this);
    else if (event->type() == QEvent::Hide)
        qApp->removeEventFilter(this);
    // A frame commits the activation the compositor configured; before it comes, sway takes
    // a press in a resize band as a press on the window's (absent) title bar and moves it.
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (activation && isVisible() && OrvexPlatform::stateNeedsFrame())
        update();
    return QFramelessDialog::event(event);
}

bool QSimpleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_resizable && isFrameEvent(event) && d->isOwnNativeWindow(watched) &&
        d->handleSystemFrame(watched, event))
        return true;
    return QFramelessDialog::eventFilter(watched, event);
}

bool QSimpleDialogPrivate::isOwnNativeWindow(QObject *object) const
{
    if (!object->isWindowType())
        return false;
    if (object == q->windowHandle())
        return true;
    const QWidget *widget = QWidget::find(static_cast<QWindow *>(object)->winId());
    return widget && widget->window() == q;
}

// Where the native window \a window (the dialog's own or a native child's) lies in the dialog.
QPoint QSimpleDialogPrivate::offsetInDialog(QObject *window) const
{
    if (window == q->windowHandle())
        return QPoint();
    const QWidget *widget = QWidget::find(static_cast<QWindow *>(window)->winId());
    return widget ? widget->mapTo(q, QPoint()) : QPoint();
}

void QSimpleDialogPrivate::setFrameCursor(Qt::CursorShape shape)
{
    if (shape != Qt::ArrowCursor) {
        q->setCursor(shape);
        frameCursorSet = true;
    } else if (frameCursorSet) {
        q->unsetCursor();
        frameCursorSet = false;
    }
}

// Where the system frame is not driven by hit-test answers, the same bands hand presses to
// the window manager and show resize cursors; a press the system does not take goes on to
// the widgets, and so to the dialog's own drag. The caption is the dialog's own, as a title
// bar is the system's: its presses reach no child, a double click maximises and restores.
// Where a window places itself (X11) its drag is handed to the window system at the first
// step, told where the press was, so that no move is running when the second press of a
// double click comes; under Wayland the move can only start at the press.
bool QSimpleDialogPrivate::handleSystemFrame(QObject *watched, QEvent *event)
{
    using namespace OrvexPlatform;
    if (event->type() == QEvent::Leave) {
        setFrameCursor(Qt::ArrowCursor);
        return false;
    }

    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = globalMousePosition(mouse);
    // The pixel under the pointer, in the dialog's coordinates, also when a native child
    // window got the event. From the exact position in the window that got it: under a
    // scale factor the pointer lies between whole logical pixels, and the window's place
    // in logical pixels may be off by a part of one.
    const QPointF exact = exactLocalMousePosition(mouse) + QPointF(offsetInDialog(watched));
    const QPoint pos = pixelAt(exact);
    // The buttons by place: a press can come without the pointer having entered them.
    FrameHit hit = frameHitTest(pos.x(), pos.y(), q->size(), titleButtonAt(pos));
    // A maximised window has no edges to resize it by.
    if (q->isMaximized() && hit != FrameHit::Caption)
        hit = FrameHit::Client;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (hit == FrameHit::Caption)
            return pressCaption(mouse, global, exact);
        return frameHitEdges(hit) && startSystemFrameAction(q->windowHandle(), hit, exact);
    case QEvent::MouseButtonDblClick:
        // The second press already toggled (pressCaption); the double click that Qt makes
        // of it must not reach the widgets under the caption.
        return mouse->button() == Qt::LeftButton && hit == FrameHit::Caption;
    case QEvent::MouseButtonRelease:
        if (captionDrag == CaptionDrag::None)
            return false;
        captionDrag = CaptionDrag::None;
        return true;
    case QEvent::MouseMove:
        if (captionDrag != CaptionDrag::None && (mouse->buttons() & Qt::LeftButton))
            return dragByCaption(global);
        captionDrag = CaptionDrag::None;
        // While a button is held the press went elsewhere (a slider, a text selection):
        // crossing a band then must not change the cursor.
        if (mouse->buttons() == Qt::NoButton)
            setFrameCursor(frameHitCursor(hit));
        return false;
    default:
        return false;
    }
}

// The double click is told from the presses themselves, not from Qt's double-click event:
// under Wayland the first press hands the pointer to the compositor's move, and whether Qt
// then still makes a double click of the second press is up to the compositor.
bool QSimpleDialogPrivate::pressCaption(const QMouseEvent *mouse, const QPoint &global,
                                        const QPointF &exact)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const bool second =
        captionPressed &&
        mouse->timestamp() - captionPressTime < ulong(hints->mouseDoubleClickInterval()) &&
        (global - captionPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    captionPressed = !second;
    captionPressTime = mouse->timestamp();
    captionPressPos = global;
    captionPressExact = exact;
    captionLastPos = global;
    captionDrag = CaptionDrag::None;
    if (second) {
        // As Windows does on a caption double click.
        onBtnClickMax();
        return true;
    }
    // A maximised dialog stays where it is.
    if (q->isMaximized())
        return true;
    const bool startsAtPress = !OrvexPlatform::windowPlacesItself();
    if (!startsAtPress ||
        !OrvexPlatform::startSystemFrameAction(q->windowHandle(), OrvexPlatform::FrameHit::Caption,
                                               captionPressExact))
        captionDrag = CaptionDrag::Pressed;
    return true;
}

bool QSimpleDialogPrivate::dragByCaption(const QPoint &global)
{
    if (captionDrag == CaptionDrag::Pressed) {
        // The window system measures the move from the press, so nothing is lost by
        // starting it only now.
        captionDrag = CaptionDrag::ByHand;
        if (OrvexPlatform::startSystemFrameAction(
                q->windowHandle(), OrvexPlatform::FrameHit::Caption, captionPressExact)) {
            captionDrag = CaptionDrag::None;
            return true;
        }
    }
    q->move(q->pos() + global - captionLastPos);
    captionLastPos = global;
    return true;
}

// The private slots call into QSimpleDialogPrivate, so the meta-object code needs it whole.
#include "moc_qsimpledialog.cpp"

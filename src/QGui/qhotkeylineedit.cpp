#include "qhotkeylineedit.h"

#include "platform/virtualkey.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>

// The code of every key press, for finding out what a keyboard delivers. Off by default:
// what a user types into the field is no business of the host's terminal or log.
Q_LOGGING_CATEGORY(lcOrvexHotKey, "qorvex.hotkey", QtInfoMsg)

namespace Zent {

namespace {

// Modifier bits of a hot-key value: the Win32 hot-key control's flags, above the key code.
constexpr quint32 ShiftBit = 0x1 << 16;
constexpr quint32 ControlBit = 0x2 << 16;
constexpr quint32 AltBit = 0x4 << 16;
constexpr quint64 KeyCodeMask = 0xFFFF;

const QLatin1String ctrlPrefix("Ctrl+");
const QLatin1String shiftPrefix("Shift+");
const QLatin1String altPrefix("Alt+");

QString noHotKeyText()
{
    return QHotKeyLineEdit::tr("无");
}

// Tab and Shift+Tab move the focus (QWidget::event does it before the field sees them).
bool movesFocus(const QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

class QHotKeyLineEditPrivate
{
public:
    QHotKeyLineEditPrivate(QHotKeyLineEdit *edit, const std::map<int, std::string> &names)
        : q(edit), keyNames(names)
    {}

    QString transferKeyText(const QString &capture) const;
    quint32 getVirtualCode(const QString &capture) const;
    // Turns the last key press into the display, the value and sigHotKey().
    void setLineEditText();
    QString keyName(int code) const;

    QHotKeyLineEdit *const q;
    std::map<int, std::string> keyNames;
    // The last key press: the modifier prefixes held, then the key's code in decimal.
    QString captureText;
    // Code of the last key pressed, -1 when it was a modifier alone or a clearing key.
    int virtualKey = -1;
    quint64 hotKey = 0;
};

QHotKeyLineEdit::QHotKeyLineEdit(QWidget *parent, const std::map<int, std::string> &keyNames)
    : QLineEdit(parent), d(new QHotKeyLineEditPrivate(this, keyNames))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setInputMethodHints(inputMethodHints() | Qt::ImhHiddenText | Qt::ImhNoAutoUppercase |
                        Qt::ImhNoPredictiveText);
    // Keys are captured, not typed: an input method must not compose text into the field.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QHotKeyLineEdit::~QHotKeyLineEdit() = default;

quint64 QHotKeyLineEdit::GetHotKey() const
{
    return d->hotKey;
}

void QHotKeyLineEdit::SetHotKey(quint64 hotKey, std::string text)
{
    d->hotKey = hotKey;

    if (hotKey == 0) {
        setText(text.empty() ? noHotKeyText() : QString::fromStdString(text));
        return;
    }

    QString display;
    if (hotKey & ControlBit)
        display += ctrlPrefix;
    if (hotKey & ShiftBit)
        display += shiftPrefix;
    if (hotKey & AltBit)
        display += altPrefix;
    display += d->keyName(static_cast<int>(hotKey & KeyCodeMask));
    setText(display);
}

bool QHotKeyLineEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // While the field has focus it records combinations that the host window uses
        // as shortcuts (Ctrl+S with a Save action), as key-sequence editors do.
        if (!movesFocus(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::InputMethodQuery: {
        // QLineEdit answers that it takes input methods whenever it is editable, whatever
        // Qt::WA_InputMethodEnabled says, and the platform's input context asks before it
        // filters a key: Qt 6's compose context then swallows a dead key and the letter
        // after it, and the field never sees the keys.
        const bool handled = QLineEdit::event(event);
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        return handled;
    }
    case QEvent::ReadOnlyChange: {
        // QLineEdit switches input methods back on when it becomes editable.
        const bool handled = QLineEdit::event(event);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        return handled;
    }
    default:
        break;
    }
    return QLineEdit::event(event);
}

void QHotKeyLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The field takes every key press that reaches it; none edits the text.
    event->accept();
    // Holding a combination records it once.
    if (event->isAutoRepeat())
        return;
    d->captureText.clear();
    d->virtualKey = -1;

    const int virtualKey = OrvexPlatform::windowsVirtualKey(event);
    qCDebug(lcOrvexHotKey, "----------------virtual key code is--------------%d", virtualKey);

    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == 0)
        return;

    // For the press of a modifier key, Qt already counts that key as held.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier)
        d->captureText += ctrlPrefix;
    if (modifiers & Qt::ShiftModifier)
        d->captureText += shiftPrefix;
    if (modifiers & Qt::AltModifier)
        d->captureText += altPrefix;

    // Only Shift, Ctrl and Alt make a combination; any other key, the Windows key too, is
    // its key.
    if (OrvexPlatform::isModifierVirtualKey(virtualKey))
        return;

    d->captureText += QString::number(virtualKey);
    d->virtualKey = virtualKey;
}

void QHotKeyLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    d->setLineEditText();
}

void QHotKeyLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Input methods are off for the field; whatever still arrives edits nothing.
    event->accept();
}

void QHotKeyLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);

    QWidget *parent = parentWidget();
    if (!parent)
        return;

    // Posted, not sent: the parent sees the press after the focus change has settled.
    const QPoint global = QCursor::pos();
    auto *press = new QMouseEvent(QEvent::MouseButtonPress, parent->mapFromGlobal(global),
                                  parent->window()->mapFromGlobal(global), global, Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::postEvent(parent, press);
}

QString QHotKeyLineEditPrivate::keyName(int code) const
{
    const auto it = keyNames.find(code);
    if (it == keyNames.end())
        return QString();
    return QString::fromLocal8Bit(it->second.data(), static_cast<int>(it->second.size()));
}

QString QHotKeyLineEditPrivate::transferKeyText(const QString &capture) const
{
    QString text;
    if (capture.contains(QLatin1String("Ctrl")))
        text += ctrlPrefix;
    if (capture.contains(QLatin1String("Shift")))
        text += shiftPrefix;
    if (capture.contains(QLatin1String("Alt")))
        text += altPrefix;

    // Enter on its own confirms a dialog rather than naming a hot key.
    if (text.isEmpty() && virtualKey == OrvexPlatform::VirtualKey::Return)
        return text;

    if (virtualKey > 0)
        return text + keyName(virtualKey);

    // Modifiers alone: drop the trailing "+".
    text.chop(1);
    return text;
}

quint32 QHotKeyLineEditPrivate::getVirtualCode(const QString &capture) const
{
    if (virtualKey <= 0)
        return 0;

    quint32 code = static_cast<quint32>(virtualKey) & KeyCodeMask;
    if (capture.contains(QLatin1String("Shift")))
        code |= ShiftBit;
    if (capture.contains(QLatin1String("Ctrl")))
        code |= ControlBit;
    if (capture.contains(QLatin1String("Alt")))
        code |= AltBit;
    return code;
}

void QHotKeyLineEditPrivate::setLineEditText()
{
    const QString display = transferKeyText(captureText);
    if (display.isEmpty()) {
        hotKey = 0;
        q->setText(noHotKeyText());
        Q_EMIT q->sigHotKey(0);
        return;
    }

    q->setText(display);
    hotKey = getVirtualCode(captureText);
    if (hotKey != 0) {
        Q_EMIT q->sigHotKey(hotKey);
        return;
    }
    // Modifiers alone never stay on display.
    q->setText(noHotKeyText());
}

} // namespace Zent

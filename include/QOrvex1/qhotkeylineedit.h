#ifndef QORVEX1_QHOTKEYLINEEDIT_H
#define QORVEX1_QHOTKEYLINEEDIT_H

#include "qorvex1_export.h"

#include <QLineEdit>

#include <map>
#include <memory>
#include <string>

namespace Zent {

class QHotKeyLineEditPrivate;

/*!
 * A line edit in which the user sets a hot key by pressing it.
 *
 * The field shows the combination in words ("Ctrl+Shift+A") and keeps it as a hot-key
 * value: the Windows virtual-key code of the key in bits 0-15 (the same codes on every
 * system), and the modifiers held in bit 16 (Shift), bit 17 (Ctrl) and bit 18 (Alt).
 * 0 means no hot key; the field then shows "无".
 *
 * A key press only records the combination; the display, the value and sigHotKey() follow
 * at the next key release. Backspace, Delete, Enter alone and a key without a name and
 * without modifiers clear the hot key. Typing never edits the text, input methods are off,
 * auto-repeated presses are ignored, and while the field has focus it records combinations
 * that the window uses as shortcuts. Tab and Shift+Tab still move the focus.
 *
 * The code of each key press goes to the logging category "qorvex.hotkey" (debug, off by
 * default).
 */
class QORVEX1_EXPORT QHotKeyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    //! \a keyNames gives the display name of each key by virtual-key code, in the local
    //! 8-bit encoding. The field starts empty.
    QHotKeyLineEdit(QWidget *parent, const std::map<int, std::string> &keyNames);
    //! Destroys the field.
    ~QHotKeyLineEdit() override;

    //! The hot-key value the field holds; 0 for none.
    quint64 GetHotKey() const;
    //! Stores and shows \a hotKey without emitting sigHotKey(). For 0 the field shows
    //! \a text (UTF-8), or "无" when it is empty; otherwise it shows the combination and
    //! ignores \a text.
    void SetHotKey(quint64 hotKey, std::string text);

Q_SIGNALS:
    //! A key release set the hot key to \a hotKey (0: cleared). Emitted at every release
    //! that forms a value, also when the value did not change.
    void sigHotKey(quint64 hotKey);

protected:
    //! Takes shortcut overrides, so that the window's shortcuts reach the field as keys.
    bool event(QEvent *event) override;
    //! Records the combination pressed.
    void keyPressEvent(QKeyEvent *event) override;
    //! Turns the combination recorded into the display, the value and sigHotKey().
    void keyReleaseEvent(QKeyEvent *event) override;
    //! Ignores input-method text.
    void inputMethodEvent(QInputMethodEvent *event) override;
    //! Also forwards a left-button press at the cursor to the parent widget, so that a
    //! click that focuses the field reaches the widget around it as well.
    void focusInEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<QHotKeyLineEditPrivate> const d;
};

} // namespace Zent

#endif

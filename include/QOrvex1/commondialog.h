#ifndef QORVEX1_COMMONDIALOG_H
#define QORVEX1_COMMONDIALOG_H

#include "qorvex1_export.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Zent {

class CommonDialogPrivate;

/*!
 * The styled message box: a fixed-size frameless, translucent, always-on-top dialog with
 * a blue title band, a content icon and text, an optional check box and OK and Cancel
 * buttons. It deletes itself when it is closed.
 *
 * Result codes: 0 closed without a choice (close button, Escape, onLogout()), 1 Cancel,
 * 2 OK, 3 OK with the check box ticked.
 */
class QORVEX1_EXPORT CommonDialog : public QDialog
{
    Q_OBJECT

public:
    CommonDialog(QWidget *parent, bool modal);
    ~CommonDialog() override;

    /*!
     * Builds a window-modal box with \a title, \a text and the content icon \a iconKind,
     * runs it and returns its result code. A button whose text is empty is not shown.
     */
    static int showMsgBox(QWidget *parent, const QString &text, const QString &okText,
                          const QString &cancelText, int iconKind, const QString &title);

    void setTitle(QString title);
    void setTitleIcon(QString path);
    //! 1 success, 3 warning, 4 error, 5 the host's picture (66×68), anything else information.
    void setContentIcon(int kind);
    void setContentIconVisible(bool visible);
    //! Sets the content text; a text of 220 pixels or more wraps at 220 pixels.
    void setContext(QString text);
    void setContextWordWrap(bool wrap);
    void setContentTextFormat(Qt::TextFormat format);
    //! Sets both button texts; a button shows when its text is not empty.
    void setButtonText(QString okText, QString cancelText);
    void setButtonVisible(bool okVisible, bool cancelVisible);
    void setCheckBoxText(QString text);
    void setCheckBoxVisible(bool visible);
    //! Closes the box without a choice (result 0).
    void onLogout();

protected:
    void setUpUi();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void onBtnOkClicked();
    void onBtnCancelClicked();
    void onBtnCloseClicked();

private:
    std::unique_ptr<CommonDialogPrivate> const d;
};

} // namespace Zent

#endif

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
 * Result codes (MsgBoxResult): 0 closed without a choice (close button, Escape,
 * onLogout()), 1 Cancel, 2 OK, 3 OK with the check box ticked. Compare with the names:
 * QDialog::Accepted (1) is Cancel's code here, not OK's.
 *
 * \code
 * using Zent::CommonDialog;
 * const int choice = CommonDialog::showMsgBox(this, tr("Delete the file?"), tr("Delete"),
 *                                             tr("Keep"), CommonDialog::WarningIcon, tr("Files"));
 * if (choice == CommonDialog::OkResult || choice == CommonDialog::OkCheckedResult)
 *     removeFile();
 * \endcode
 */
class QORVEX1_EXPORT CommonDialog : public QDialog
{
    Q_OBJECT

public:
    //! What showMsgBox() and exec() return; the values are those the box always returned.
    enum MsgBoxResult {
        ClosedResult = 0,   //!< closed without a choice: close button, Escape, onLogout()
        CancelResult = 1,   //!< Cancel
        OkResult = 2,       //!< OK, the check box not ticked (or not shown)
        OkCheckedResult = 3 //!< OK with the check box ticked
    };
    //! The content icon, for showMsgBox() and setContentIcon(); any other value shows
    //! InformationIcon.
    enum IconKind {
        InformationIcon = 0, //!< a blue "i"
        SuccessIcon = 1,     //!< a green tick
        WarningIcon = 3,     //!< an orange "!"
        ErrorIcon = 4,       //!< a red cross
        HostPictureIcon = 5  //!< the host's own 66×68 picture, ":/newMsgBox/nohorse.png"
    };

    //! A box over \a parent, window-modal when \a modal is true; not shown yet.
    CommonDialog(QWidget *parent, bool modal);
    //! Destroys the box and its widgets.
    ~CommonDialog() override;

    /*!
     * Builds a window-modal box with \a title, \a text and the content icon \a iconKind
     * (an IconKind), runs it and returns its result code (a MsgBoxResult). A button whose
     * text is empty is not shown.
     */
    static int showMsgBox(QWidget *parent, const QString &text, const QString &okText,
                          const QString &cancelText, int iconKind, const QString &title);

    //! Sets the text of the title band.
    void setTitle(QString title);
    //! Shows the picture at \a path (file or resource) left of the title.
    void setTitleIcon(QString path);
    //! Shows the content icon \a kind (an IconKind): 1 success, 3 warning, 4 error, 5 the
    //! host's picture (66×68), anything else information.
    void setContentIcon(int kind);
    //! Shows or hides the content icon.
    void setContentIconVisible(bool visible);
    //! Sets the content text; a text of 220 pixels or more wraps at 220 pixels.
    void setContext(QString text);
    //! Lets the content text wrap (true) or keeps it on one line.
    void setContextWordWrap(bool wrap);
    //! How the content text is read: plain, rich or guessed (QLabel::setTextFormat()).
    void setContentTextFormat(Qt::TextFormat format);
    //! Sets both button texts; a button shows when its text is not empty.
    void setButtonText(QString okText, QString cancelText);
    //! Shows or hides OK and Cancel, whatever their texts.
    void setButtonVisible(bool okVisible, bool cancelVisible);
    //! Sets the check box's text; it stays hidden until setCheckBoxVisible().
    void setCheckBoxText(QString text);
    //! Shows or hides the check box.
    void setCheckBoxVisible(bool visible);
    //! Closes the box without a choice (ClosedResult).
    void onLogout();

protected:
    //! Makes the box's widgets and layouts; the constructor calls it once.
    void setUpUi();

    //! A left press in the top 50 pixels moves the box: through the window system where it
    //! can, else by the mouse moves that follow.
    void mousePressEvent(QMouseEvent *event) override;
    //! Ends a drag.
    void mouseReleaseEvent(QMouseEvent *event) override;
    //! Moves the box while it is dragged.
    void mouseMoveEvent(QMouseEvent *event) override;
    //! Repaints a box the window system shows again, which may come back with stale contents.
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    //! Closes the box with OkResult, or OkCheckedResult when the check box is ticked.
    void onBtnOkClicked();
    //! Closes the box with CancelResult.
    void onBtnCancelClicked();
    //! Closes the box with ClosedResult.
    void onBtnCloseClicked();

private:
    std::unique_ptr<CommonDialogPrivate> const d;
};

} // namespace Zent

#endif

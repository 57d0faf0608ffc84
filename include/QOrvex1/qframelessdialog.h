#ifndef QORVEX1_QFRAMELESSDIALOG_H
#define QORVEX1_QFRAMELESSDIALOG_H

#include "qorvex1_export.h"

#include <QDialog>

#include <memory>

class QFramelessDialogPrivate;

/*!
 * A dialog without the system frame and title bar. The user drags it across the screen
 * with the left mouse button anywhere on its surface (wherever no child takes the press).
 *
 * The drag is handed to the window system where it can move windows itself (X11 window
 * managers, Wayland compositors); elsewhere the dialog moves itself. A maximised or
 * full-screen dialog is not moved.
 */
class QORVEX1_EXPORT QFramelessDialog : public QDialog
{
    Q_OBJECT

public:
    //! A frameless dialog over \a parent (which may be null).
    explicit QFramelessDialog(QWidget *parent);
    //! Destroys the dialog.
    ~QFramelessDialog() override;

protected:
    //! A left press starts moving the dialog.
    void mousePressEvent(QMouseEvent *event) override;
    //! Any release ends the move.
    void mouseReleaseEvent(QMouseEvent *event) override;
    //! Moves the dialog with the pointer while a move runs.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<QFramelessDialogPrivate> const d;
};

#endif

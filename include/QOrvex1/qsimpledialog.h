#ifndef QORVEX1_QSIMPLEDIALOG_H
#define QORVEX1_QSIMPLEDIALOG_H

#include "qframelessdialog.h"
#include "qorvex1_export.h"

#include <QString>

#include <memory>

class QLabel;
class QMouseEvent;
class QPushButton;
class QSimpleDialogPrivate;

/*!
 * A frameless dialog that draws its own chrome: a blue title band with logo and title,
 * minimise, maximise/restore and close buttons, and a content area below the band.
 *
 * Host dialogs derive from it and call setupUi() once in their constructor, then fill
 * m_contentWidget and choose the title buttons with setMaxMinBtnVisible(). A derived
 * dialog that sets m_resizable (before setupUi) can be resized at its edges through the
 * system, also over native child windows, and a double click on its caption maximises and
 * restores it. Every dialog is moved by its caption and content as QFramelessDialog is.
 * While maximised, normalGeometry() gives the geometry it restores to.
 */
class QORVEX1_EXPORT QSimpleDialog : public QFramelessDialog
{
    Q_OBJECT

public:
    //! A dialog over \a parent titled \a title; its chrome comes with setupUi().
    QSimpleDialog(QWidget *parent, const QString &title);
    //! Destroys the dialog with its chrome.
    ~QSimpleDialog() override;

    //! Sets the title text and the window title; shows \a iconPath as logo if it loads.
    void setTitle(const QString &title, const QString &iconPath);

protected:
    /*!
     * Builds the chrome. An empty \a backgroundStyle gives the default blue background
     * (and \a innerBackgroundStyle is then ignored); otherwise \a backgroundStyle styles
     * the full-size background and a non-empty \a innerBackgroundStyle adds an inner
     * background inset by 5 pixels.
     */
    virtual void setupUi(const QString &backgroundStyle, const QString &innerBackgroundStyle);
    //! Shows or hides the maximise and minimise buttons; their places follow at the next
    //! resize.
    void setMaxMinBtnVisible(bool maxVisible, bool minVisible);
    //! The restore look when \a maximized, the maximise look otherwise.
    void setMaxBtnStyleSheet(bool maximized);
    //! What the close button does; closes the dialog by default.
    virtual void onClose();

    //! While a resizable dialog is shown, watches the application's events for its frame.
    bool event(QEvent *event) override;
    //! Resizes and moves a resizable dialog by its frame and caption.
    bool eventFilter(QObject *watched, QEvent *event) override;
    //! Leaves Return and Enter to the widgets further up: no default button, no accept.
    void keyPressEvent(QKeyEvent *event) override;
    //! Lays the chrome out for the new size.
    void resizeEvent(QResizeEvent *event) override;
    //! Answers the window system's frame questions for a resizable dialog on Windows.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#else
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
#endif
    //! Keeps the maximise button's look in step with the window state.
    void changeEvent(QEvent *event) override;

private:
    // Makes the background widgets; a derived dialog may override it to make its own.
    virtual void setDialogBackground(const QString &backgroundStyle,
                                     const QString &innerBackgroundStyle);

    // The title buttons' slots, in the meta-object under these names.
    Q_PRIVATE_SLOT(d, void onClickClose())
    Q_PRIVATE_SLOT(d, void onBtnClickMin())
    Q_PRIVATE_SLOT(d, void onBtnClickMax())

protected:
    QLabel *m_titleLabel = nullptr;     //!< the title text, "captionTitle"
    QLabel *m_logoLabel = nullptr;      //!< the 16 by 16 logo left of the title
    QPushButton *m_btnMin = nullptr;    //!< the minimise button, "btnMin"
    QPushButton *m_btnMax = nullptr;    //!< the maximise and restore button, "btnMax"
    QPushButton *m_btnClose = nullptr;  //!< the close button, "pushButtonClose"
    QString m_title;                    //!< the title text
    QWidget *m_contentWidget = nullptr; //!< covers the area below the title band
    QWidget *m_fillWidget = nullptr;    //!< the full-size background, "FillWidget"
    QWidget *m_secondBg = nullptr;      //!< the inner background, "secondBg", if any
    int m_captionHeight = 35;           //!< top edge of the content area; derived dialogs set it
    bool m_maxBtnVisible = false;       //!< the maximise button is shown
    bool m_minBtnVisible = false;       //!< the minimise button is shown
    bool m_resizable = false;           //!< native edge resizing and caption dragging are on;
                                        //!< derived dialogs set it in their constructor

private:
    friend class QSimpleDialogPrivate;
    std::unique_ptr<QSimpleDialogPrivate> const d;
};

#endif

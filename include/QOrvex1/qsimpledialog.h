#ifndef QORVEX1_QSIMPLEDIALOG_H
#define QORVEX1_QSIMPLEDIALOG_H

#include "qframelessdialog.h"
#include "qorvex1_export.h"

#include <QString>

class QLabel;
class QMouseEvent;
class QPushButton;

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
    QSimpleDialog(QWidget *parent, const QString &title);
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
    void setMaxMinBtnVisible(bool maxVisible, bool minVisible);
    //! The restore look when \a maximized, the maximise look otherwise.
    void setMaxBtnStyleSheet(bool maximized);
    //! What the close button does; closes the dialog by default.
    virtual void onClose();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#else
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
#endif
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onClickClose();
    void onBtnClickMin();
    void onBtnClickMax();

private:
    virtual void setDialogBackground(const QString &backgroundStyle,
                                     const QString &innerBackgroundStyle);
    bool setStyleSheetFile(QWidget *widget, const QString &styleSheetPath);
    void setButtonImages(QPushButton *button, const QString &normal, const QString &hover,
                         const QString &pressed);
    bool titleButtonAt(const QPoint &pos) const;
    static bool isFrameEvent(const QEvent *event);
    bool isOwnNativeWindow(QObject *object) const;
    bool handleSystemFrame(QEvent *event);
    bool pressCaption(const QMouseEvent *mouse, const QPoint &global);
    bool dragByCaption(const QPoint &global);
    void setFrameCursor(Qt::CursorShape shape);

protected:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_logoLabel = nullptr;
    QPushButton *m_btnMin = nullptr;
    QPushButton *m_btnMax = nullptr;
    QPushButton *m_btnClose = nullptr;
    QString m_title;
    QWidget *m_contentWidget = nullptr;
    QWidget *m_fillWidget = nullptr;
    QWidget *m_secondBg = nullptr;
    int m_captionHeight = 35;
    bool m_maxBtnVisible = false;
    bool m_minBtnVisible = false;
    bool m_resizable = false;

private:
    enum class CaptionDrag { None, Pressed, ByHand };

    bool m_frameCursorSet = false;
    CaptionDrag m_captionDrag = CaptionDrag::None;
    QPoint m_captionLastPos;
    // The last caption press, to tell a double click by.
    bool m_captionPressed = false;
    ulong m_captionPressTime = 0;
    QPoint m_captionPressPos;
};

#endif

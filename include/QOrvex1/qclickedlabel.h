#ifndef QORVEX1_QCLICKEDLABEL_H
#define QORVEX1_QCLICKEDLABEL_H

#include "qorvex1_export.h"

#include <QLabel>

#include <memory>

namespace Zent {

class QClickedLabelPrivate;

/*!
 * A label that emits clicked() for a click with the left mouse button.
 *
 * A left press arms the click; dragging out of the label with the left button held
 * disarms it and dragging back in arms it again; the next release of any button reports
 * an armed click. The label consumes every press, move and release it gets: none reaches
 * the parent, and QLabel's own text interaction sees none of them. A double click with
 * the left button reports two clicks.
 *
 * The label takes focus when clicked, not by tabbing.
 */
class QORVEX1_EXPORT QClickedLabel : public QLabel
{
    Q_OBJECT

public:
    //! An empty label in \a parent (which may be null).
    explicit QClickedLabel(QWidget *parent);
    //! Destroys the label.
    ~QClickedLabel() override;

Q_SIGNALS:
    //! The left button was pressed and released on the label.
    void clicked();

protected:
    //! A left press arms the click.
    void mousePressEvent(QMouseEvent *event) override;
    //! Emits clicked() for an armed click.
    void mouseReleaseEvent(QMouseEvent *event) override;
    //! With the left button held, arms the click inside the label and disarms it outside.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<QClickedLabelPrivate> const d;
};

} // namespace Zent

#endif

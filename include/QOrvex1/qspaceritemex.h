#ifndef QORVEX1_QSPACERITEMEX_H
#define QORVEX1_QSPACERITEMEX_H

#include "qorvex1_export.h"

#include <QObject>
#include <QSpacerItem>

#include <memory>

class QWidget;
class QSpacerItemExPrivate;

/*!
 * A layout spacer that is also a QObject, so that UI files can size it through
 * properties.
 *
 * A new spacer expands in both directions and pushes its neighbours apart; setting
 * fixWidth or fixHeight turns it into a fixed gap. Each of those two replaces the whole
 * size and both size policies, so only the last one set takes effect.
 *
 * As Designer's spacers, it can also be described by orientation, sizeType and sizeHint:
 * with an orientation, the spacer takes sizeType (Expanding unless set) along it and
 * Minimum across it; without one (the default) it takes sizeType both ways. fixWidth(w) is
 * the horizontal, Fixed spacer of w by 0, fixHeight(h) the vertical, Fixed one of 0 by h.
 *
 * The QObject parent owns the spacer; once added to a box layout the layout owns it as
 * well. A widget deletes its layout before its children, and a deleted spacer leaves its
 * parent's children, so it is deleted exactly once. Asked for "QSpacerItem" through
 * qt_metacast() it answers with its spacer part.
 */
class QORVEX1_EXPORT QSpacerItemEx : public QObject, public QSpacerItem
{
    Q_OBJECT
    Q_PROPERTY(int fixHeight READ fixHeight WRITE setFixHeight)
    Q_PROPERTY(int fixWidth READ fixWidth WRITE setFixWidth)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QSizePolicy::Policy sizeType READ sizeType WRITE setSizeType)
    Q_PROPERTY(QSize sizeHint READ sizeHint WRITE setSizeHint)

public:
    //! A 1 by 1 spacer that expands both ways, owned by \a parent (which may be null).
    explicit QSpacerItemEx(QWidget *parent);
    //! Leaves the parent's children; a layout that holds the spacer must not outlive it.
    ~QSpacerItemEx() override;

    //! A gap \a h high and 0 wide: fixed vertically, minimum horizontally.
    void setFixHeight(int h);
    //! A gap \a w wide and 0 high: fixed horizontally, minimum vertically.
    void setFixWidth(int w);

    //! The direction the spacer expands in, or Qt::Orientation(0) for both (the default).
    Qt::Orientation orientation() const;
    //! Expands along \a orientation only (by sizeType) and takes Minimum across it.
    void setOrientation(Qt::Orientation orientation);
    //! The policy along the orientation (both ways without one); Expanding for a new spacer.
    QSizePolicy::Policy sizeType() const;
    //! The policy along the orientation (both ways without one).
    void setSizeType(QSizePolicy::Policy type);
    //! The spacer's size, kept with its policies.
    void setSizeHint(const QSize &size);

private:
    int fixHeight() const { return sizeHint().height(); }
    int fixWidth() const { return sizeHint().width(); }

    std::unique_ptr<QSpacerItemExPrivate> const d;
};

#endif

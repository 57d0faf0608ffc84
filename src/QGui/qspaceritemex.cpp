/*
 * A spacer that is also a QObject, so its orientation, size type and size can be set one at a
 * time. The first two are kept in the private object, the size in QSpacerItem itself. The general
 * setters recombine all three through apply(), while the fixed ones call changeSize() directly.
 */
#include "qspaceritemex.h"

#include <QWidget>

class QSpacerItemExPrivate
{
public:
    explicit QSpacerItemExPrivate(QSpacerItemEx *spacer) : q(spacer) {}

    // Gives the spacer \a size with the policies its orientation and size type ask for.
    void apply(const QSize &size);

    QSpacerItemEx *const q;
    Qt::Orientation orientation = Qt::Orientation(0);
    QSizePolicy::Policy sizeType = QSizePolicy::Expanding;
};

QSpacerItemEx::QSpacerItemEx(QWidget *parent)
    : QObject(parent), QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding),
      d(new QSpacerItemExPrivate(this))
{}

Qt::Orientation QSpacerItemEx::orientation() const
{
    return d->orientation;
}

QSizePolicy::Policy QSpacerItemEx::sizeType() const
{
    return d->sizeType;
}

QSpacerItemEx::~QSpacerItemEx() = default;

void QSpacerItemEx::setFixHeight(int h)
{
    d->orientation = Qt::Vertical;
    d->sizeType = QSizePolicy::Fixed;
    // Any width set earlier is lost here.
    changeSize(0, h, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void QSpacerItemEx::setFixWidth(int w)
{
    d->orientation = Qt::Horizontal;
    d->sizeType = QSizePolicy::Fixed;
    changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void QSpacerItemEx::setOrientation(Qt::Orientation orientation)
{
    d->orientation = orientation;
    d->apply(sizeHint());
}

void QSpacerItemEx::setSizeType(QSizePolicy::Policy type)
{
    d->sizeType = type;
    d->apply(sizeHint());
}

void QSpacerItemEx::setSizeHint(const QSize &size)
{
    d->apply(size);
}

void QSpacerItemExPrivate::apply(const QSize &size)
{
    const QSizePolicy::Policy along = sizeType;
    // The initial orientation, 0, matches neither test, so both axes take the size type. Vertical
    // with Fixed gives Minimum across and Fixed down.
    const QSizePolicy::Policy horizontal =
        orientation == Qt::Vertical ? QSizePolicy::Minimum : along;
    const QSizePolicy::Policy vertical =
        orientation == Qt::Horizontal ? QSizePolicy::Minimum : along;
    // An invalid QSize(), -1 by -1, becomes 0 by 0.
    q->changeSize(qMax(0, size.width()), qMax(0, size.height()), horizontal, vertical);
}

#include "qspaceritemex.h"

#include <QWidget>

QSpacerItemEx::QSpacerItemEx(QWidget *parent)
    : QObject(parent), QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding)
{}

QSpacerItemEx::~QSpacerItemEx() = default;

void QSpacerItemEx::setFixHeight(int h)
{
    m_orientation = Qt::Vertical;
    m_sizeType = QSizePolicy::Fixed;
    changeSize(0, h, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void QSpacerItemEx::setFixWidth(int w)
{
    m_orientation = Qt::Horizontal;
    m_sizeType = QSizePolicy::Fixed;
    changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void QSpacerItemEx::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    apply(sizeHint());
}

void QSpacerItemEx::setSizeType(QSizePolicy::Policy type)
{
    m_sizeType = type;
    apply(sizeHint());
}

void QSpacerItemEx::setSizeHint(const QSize &size)
{
    apply(size);
}

void QSpacerItemEx::apply(const QSize &size)
{
    const QSizePolicy::Policy along = m_sizeType;
    const QSizePolicy::Policy horizontal =
        m_orientation == Qt::Vertical ? QSizePolicy::Minimum : along;
    const QSizePolicy::Policy vertical =
        m_orientation == Qt::Horizontal ? QSizePolicy::Minimum : along;
    changeSize(qMax(0, size.width()), qMax(0, size.height()), horizontal, vertical);
}

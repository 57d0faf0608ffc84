#include "qspaceritemex.h"

#include <QWidget>

QSpacerItemEx::QSpacerItemEx(QWidget *parent)
    : QObject(parent), QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding)
{}

QSpacerItemEx::~QSpacerItemEx() = default;

void QSpacerItemEx::setFixHeight(int h)
{
    changeSize(0, h, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void QSpacerItemEx::setFixWidth(int w)
{
    changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

/*
 * A widget that owns one horizontal or vertical box layout and passes child operations on to it.
 * Margin and spacing are first only stored in the private object; construct() copies them into the
 * layout, and doConstruct() lets that happen once. So setLayoutType() has to come before
 * doConstruct(): without a layout, construct() applies nothing and a later doConstruct() does not
 * try again.
 */
#include "qlayoutwidget.h"
#include "qlayoutwidget_p.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOption>

// The widget keeps ownership of the returned object, so the pointer is valid only while the widget
// lives.
QLayoutWidgetPrivate *QLayoutWidgetPrivate::get(QLayoutWidget *widget)
{
    return widget->d.get();
}

void QLayoutWidgetPrivate::doConstruct(QLayoutWidget *widget)
{
    widget->doConstruct();
}

QLayoutWidget::QLayoutWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags()), d(new QLayoutWidgetPrivate)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QLayoutWidget::~QLayoutWidget() = default;

QLayoutWidget::LayoutType QLayoutWidget::layoutType() const
{
    return d->layoutType;
}

int QLayoutWidget::margin() const
{
    return d->margin;
}

void QLayoutWidget::setMargin(int margin)
{
    // Only stored: a layout that construct() has already set up keeps its old margins.
    d->margin = margin;
}

int QLayoutWidget::spacing() const
{
    return d->spacing;
}

void QLayoutWidget::setSpacing(int spacing)
{
    d->spacing = spacing;
}

void QLayoutWidget::setLayoutType(LayoutType type)
{
    if (type == VBox || type == HBox)
        d->layoutType = type;

    // A widget keeps the first layout it gets; asking Qt for a second one only warns.
    if (!layout()) {
        if (type == VBox)
            new QVBoxLayout(this);
        else
            new QHBoxLayout(this);
    }
    // Replaces the style's default margins and spacing with zero until construct() applies the
    // stored values.
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
}

void QLayoutWidget::setFixSize(const QSize &size)
{
    setMaximumSize(size);
    setMinimumSize(size);
}

void QLayoutWidget::setFixHeight(int height)
{
    setMaximumHeight(height);
    setMinimumHeight(height);
}

void QLayoutWidget::setFixWidth(int width)
{
    setMaximumWidth(width);
    setMinimumWidth(width);
}

static QBoxLayout *boxLayoutOf(const QWidget *widget)
{
    // Null both without a layout and with one that is not a box; the add and insert methods then
    // do nothing, and the caller still owns what it passed.
    return qobject_cast<QBoxLayout *>(widget->layout());
}

void QLayoutWidget::addWidget(QWidget *widget)
{
    if (QBoxLayout *box = boxLayoutOf(this))
        box->addWidget(widget);
}

void QLayoutWidget::insertWidget(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (QBoxLayout *box = boxLayoutOf(this))
        box->insertWidget(index, widget, stretch, alignment);
}

void QLayoutWidget::addSpacerItem(QSpacerItem *item)
{
    if (QBoxLayout *box = boxLayoutOf(this))
        box->addSpacerItem(item);
}

void QLayoutWidget::insertSpacerItem(int index, QSpacerItem *item)
{
    if (QBoxLayout *box = boxLayoutOf(this))
        box->insertSpacerItem(index, item);
}

void QLayoutWidget::insertLayout(int index, QLayout *nested, int stretch)
{
    if (QBoxLayout *box = boxLayoutOf(this))
        box->insertLayout(index, nested, stretch);
}

void QLayoutWidget::removeItem(QLayoutItem *item)
{
    // Qt only takes the item out of the layout; deleting it is up to the caller.
    if (layout())
        layout()->removeItem(item);
}

void QLayoutWidget::removeWidget(QWidget *widget)
{
    if (layout())
        layout()->removeWidget(widget);
}

int QLayoutWidget::childCount() const
{
    // Spacers and nested layouts count too, so this can exceed the number of child widgets.
    return layout() ? layout()->count() : 0;
}

QLayoutItem *QLayoutWidget::itemAt(int index) const
{
    return layout() ? layout()->itemAt(index) : nullptr;
}

void QLayoutWidget::doConstruct()
{
    if (d->constructed)
        return;
    // Set before the call, so a doConstruct() reached from within construct() returns at once.
    d->constructed = true;
    construct();
}

void QLayoutWidget::construct()
{
    QLayout *box = layout();
    if (!box)
        return;
    box->setSpacing(d->spacing);
    box->setContentsMargins(d->margin, d->margin, d->margin, d->margin);
}

void QLayoutWidget::paintEvent(QPaintEvent *)
{
    // Style sheets draw a widget's background only when the widget asks for PE_Widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

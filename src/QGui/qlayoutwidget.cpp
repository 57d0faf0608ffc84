#include "qlayoutwidget.h"

#include "metafuncwrapper.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOption>

QLayoutWidget::QLayoutWidget(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QLayoutWidget::~QLayoutWidget() = default;

void QLayoutWidget::setLayoutType(LayoutType type)
{
    if (type == VBox || type == HBox)
        m_layoutType = type;

    // A widget keeps the first layout it gets; asking Qt for a second one only warns.
    if (!layout()) {
        if (type == VBox)
            new QVBoxLayout(this);
        else
            new QHBoxLayout(this);
    }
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
    return layout() ? layout()->count() : 0;
}

QLayoutItem *QLayoutWidget::itemAt(int index) const
{
    return layout() ? layout()->itemAt(index) : nullptr;
}

void QLayoutWidget::doConstruct()
{
    if (m_constructed)
        return;
    m_constructed = true;
    construct();
}

void QLayoutWidget::construct()
{
    QLayout *box = layout();
    if (!box)
        return;
    box->setSpacing(m_spacing);
    box->setContentsMargins(m_margin, m_margin, m_margin, m_margin);
}

void QLayoutWidget::paintEvent(QPaintEvent *)
{
    // Style sheets draw a widget's background only when the widget asks for PE_Widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

namespace {
QWidget *createLayoutWidget(QWidget *parent)
{
    return new QLayoutWidget(parent);
}

const MetaFuncRegistration<OrvexWidgetCreator, QString>
    layoutWidgetRegistration(new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(
        QString::fromLatin1("QLayoutWidget"), &createLayoutWidget));
} // namespace

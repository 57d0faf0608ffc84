#include "buildevents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Qt returns at once for an object with nothing posted; otherwise it searches the queue.
void withdraw(QWidget *widget)
{
    QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
    // A shown widget (a host's creator may show one) is laid out by its request.
    if (!widget->isVisible())
        QCoreApplication::removePostedEvents(widget, QEvent::LayoutRequest);
}

void withdrawAll(QWidget *widget)
{
    withdraw(widget);
    for (QObject *child : widget->children())
        if (child->isWidgetType())
            withdrawAll(static_cast<QWidget *>(child));
}

} // namespace

void OrvexBuildEvents::finishElement(QWidget *widget)
{
    withdrawBelow(widget);
    m_finished.insert(widget);
}

void OrvexBuildEvents::withdrawBelow(QWidget *widget)
{
    withdraw(widget);
    for (QObject *child : widget->children())
        if (child->isWidgetType() && !m_finished.contains(child))
            withdrawBelow(static_cast<QWidget *>(child));
}

void OrvexBuildEvents::finishTree(QWidget *top)
{
    if (top)
        withdrawAll(top);
}

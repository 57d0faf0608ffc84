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
    if (m_leaving)
        return;
    if (++m_elements == 1)
        m_clock.start();
    if (m_elements % SampleInterval == 0)
        withdrawTimed(widget);
    else
        withdraw(widget);
    withdrawUnfinishedBelow(widget);
    m_finished.insert(widget);
}

void OrvexBuildEvents::withdrawTimed(QWidget *widget)
{
    // What SampleInterval elements cost at best so far, their withdrawals included: the
    // cheapest stretch, as the thread may lose its core in any of them.
    const qint64 before = m_clock.nsecsElapsed();
    const qint64 stretch = before - m_lastSample;
    if (m_cheapestStretch < 0 || stretch < m_cheapestStretch)
        m_cheapestStretch = stretch;
    // Only the searches are timed: what else an element costs is spread over its children.
    withdraw(widget);
    m_lastSample = m_clock.nsecsElapsed();
    const qint64 cost = m_lastSample - before;
    if (cost * CostShare * SampleInterval <= m_cheapestStretch) {
        m_costlyInARow = 0;
        return;
    }
    // One slow sample may be the thread losing its core; a queue that has grown long makes
    // every later one slow.
    if (++m_costlyInARow < CostlySamples)
        return;
    m_leaving = true;
    m_finished = {};
}

void OrvexBuildEvents::withdrawUnfinishedBelow(QWidget *widget)
{
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !m_finished.contains(child)) {
            withdraw(static_cast<QWidget *>(child));
            withdrawUnfinishedBelow(static_cast<QWidget *>(child));
        }
    }
}

void OrvexBuildEvents::finishTree(QWidget *top)
{
    if (top && !m_leaving)
        withdrawAll(top);
}

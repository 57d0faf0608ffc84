#ifndef ORVEX_BUILDEVENTS_H
#define ORVEX_BUILDEVENTS_H

#include <QElapsedTimer>
#include <QSet>

class QObject;
class QWidget;

/*!
 * The polish and layout requests Qt posts to the widgets a load builds, taken back out of the
 * queue as the load goes, while doing so is cheap.
 *
 * Every widget posts itself a polish request when it is made, and a layout posts one layout
 * request to its widget when it is first changed. Left in the queue, they make deleting a tree
 * that was never shown quadratic: each widget's destructor searches the whole queue for its
 * own events. Qt can only take back the events of one object per search, so they are taken
 * back while the queue holds few of them: each element's once it is built, the rest once the
 * load is. Nothing is delivered, the widgets stay unpolished until they are shown (showing
 * polishes a widget and lays it out anyway), and no other object's events are touched.
 *
 * Each search walks the whole queue, and the queue is not always short: inside the delivery of
 * a posted event (a queued call, a zero timer's slot in Qt 5) Qt keeps the place of every
 * event taken out until the delivery ends, so each search also walks all the load took out
 * before; and a host may have thousands of events pending. Taking every request back would
 * then grow with the square of the tree. So every SampleInterval-th element's withdrawal is
 * timed, and once CostlySamples samples in a row cost more than a CostShare-th of what
 * building an element costs (over the cheapest stretch of SampleInterval elements so far),
 * the load leaves the rest of its requests in the queue, as hand-written code does: the event
 * loop polishes the tree then, and deleting it before the event loop has run costs what it
 * costs for a hand-written tree.
 */
class OrvexBuildEvents
{
public:
    //! \a widget, an element's widget, is built: takes back its requests and those of the
    //! widgets below it that no element built (a scroll area's viewport, a tab widget's stack).
    void finishElement(QWidget *widget);
    //! The load is built: takes back what was posted to any widget of the tree since, unless
    //! the load has stopped taking its requests back.
    void finishTree(QWidget *top);

    static constexpr int SampleInterval = 32;
    static constexpr int CostlySamples = 4;
    static constexpr int CostShare = 4;

private:
    void withdrawTimed(QWidget *widget);
    void withdrawUnfinishedBelow(QWidget *widget);

    //! The elements' widgets done with (their subtrees were searched when they finished).
    QSet<const QObject *> m_finished;
    //! Runs from the first element finished.
    QElapsedTimer m_clock;
    qint64 m_lastSample = 0;
    qint64 m_cheapestStretch = -1;
    int m_elements = 0;
    int m_costlyInARow = 0;
    bool m_leaving = false;
};

#endif

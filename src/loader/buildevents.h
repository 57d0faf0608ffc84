#ifndef ORVEX_BUILDEVENTS_H
#define ORVEX_BUILDEVENTS_H

#include <QSet>

class QObject;
class QWidget;

/*!
 * The polish and layout requests Qt posts to the widgets a load builds, taken back out of the
 * queue as the load goes.
 *
 * Every widget posts itself a polish request when it is made, and a layout posts one layout
 * request to its widget when it is first changed. Left in the queue, they make deleting a tree
 * that was never shown quadratic: each widget's destructor searches the whole queue for its
 * own events. Qt can only take back the events of one object per search, so they are taken
 * back while the queue holds few of them: each element's once it is built, the rest once the
 * load is. Nothing is delivered, the widgets stay unpolished until they are shown (showing
 * polishes a widget and lays it out anyway), and no other object's events are touched.
 */
class OrvexBuildEvents
{
public:
    //! \a widget, an element's widget, is built: takes back its requests and those of the
    //! widgets below it that no element built (a scroll area's viewport, a tab widget's stack).
    void finishElement(QWidget *widget);
    //! The load is built: takes back what was posted to any widget of the tree since.
    static void finishTree(QWidget *top);

private:
    void withdrawBelow(QWidget *widget);

    //! The elements' widgets done with (their subtrees were searched when they finished).
    QSet<const QObject *> m_finished;
};

#endif

// What a load leaves in Qt's queue of posted events: none of its own polish and layout
// requests (so that deleting a tree that was never shown stays linear), everything posted to
// other objects, and the events a host's own class posts. Its widgets are polished when they
// are shown, not inside the load.

#include "orvextest.h"

#include <QOrvex>

#include <QHash>
#include <QLabel>
#include <QPair>
#include <QPointer>
#include <QScopedPointer>
#include <QVBoxLayout>

namespace {

// The events delivered to each object while it is installed on the application, by type.
class EventTally : public QObject
{
public:
    EventTally() { qApp->installEventFilter(this); }
    ~EventTally() override { qApp->removeEventFilter(this); }

    int count(const QObject *receiver, QEvent::Type type) const
    {
        return m_counts.value(qMakePair(receiver, int(type)));
    }
    //! Over \a top and every widget below it.
    int countInTree(const QWidget *top, QEvent::Type type) const
    {
        int total = count(top, type);
        for (const QWidget *widget : top->findChildren<QWidget *>())
            total += count(widget, type);
        return total;
    }
    //! The widgets of the tree (\a top included) that received no \a type.
    QStringList missing(const QWidget *top, QEvent::Type type) const
    {
        QStringList names;
        QList<QWidget *> widgets = top->findChildren<QWidget *>();
        widgets.prepend(const_cast<QWidget *>(top));
        for (const QWidget *widget : widgets)
            if (count(widget, type) == 0)
                names << QLatin1String(widget->metaObject()->className());
        return names;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        ++m_counts[qMakePair(static_cast<const QObject *>(watched), int(event->type()))];
        return false;
    }

private:
    QHash<QPair<const QObject *, int>, int> m_counts;
};

// A host's class that posts itself an event of its own when it is made.
const QEvent::Type HostEvent = QEvent::Type(QEvent::User + 28);

QWidget *createPostingWidget(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("posting"));
    QCoreApplication::postEvent(widget, new QEvent(HostEvent));
    return widget;
}

QByteArray labelRows(int rows)
{
    return "<orvex><QLayoutWidget layout=\"VBox\">" +
           QByteArray("<QLayoutWidget layout=\"HBox\"><QLabel/><QLabel/></QLayoutWidget>")
               .repeated(rows) +
           "</QLayoutWidget></orvex>";
}

// \a rows rows of \a perRow labels: 1 + rows + rows * perRow widgets.
QByteArray wideRows(int rows, int perRow)
{
    return "<orvex><QLayoutWidget layout=\"VBox\">" +
           ("<QLayoutWidget layout=\"HBox\">" + QByteArray("<QLabel/>").repeated(perRow) +
            "</QLayoutWidget>")
               .repeated(rows) +
           "</QLayoutWidget></orvex>";
}

// Runs \a call inside the delivery of a posted event, as a queued call or a zero timer runs it.
template<typename Call>
void callFromPostedEvent(Call call)
{
    QMetaObject::invokeMethod(qApp, call, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

} // namespace

class tst_BuildEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void noRequestsLeftBehind_data();
    void noRequestsLeftBehind();
    void otherObjectsKeepTheirEvents_data();
    void otherObjectsKeepTheirEvents();
    void polishedWhenShown();
    void largeLoadLeavesItsRequests_data();
    void largeLoadLeavesItsRequests();

private:
    QString write(const QString &name, const QByteArray &content)
    {
        return OrvexTest::writeFile(m_dir, name, content);
    }

    QTemporaryDir m_dir;
    OrvexCreatorRegistry::Node m_posting{QStringLiteral("PostingWidget"), &createPostingWidget};
};

void tst_BuildEvents::initTestCase()
{
    QVERIFY(m_dir.isValid());
    OrvexCreatorRegistry::Register(&m_posting);
}

void tst_BuildEvents::cleanupTestCase()
{
    OrvexCreatorRegistry::Unregister(m_posting.key);
}

void tst_BuildEvents::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_BuildEvents::noRequestsLeftBehind_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("insidePostedEvent");
    QTest::addColumn<int>("minimumWidgets");

    QTest::newRow("rows of boxes") << labelRows(50) << false << 151;
    // Small enough that taking every request back stays cheap inside a delivery too.
    QTest::newRow("rows of boxes, loaded from a queued call") << labelRows(50) << true << 151;
    // Called directly, the queue stays short however large the tree.
    QTest::newRow("5,000 labels") << wideRows(50, 100) << false << 5051;
    // Pages, panes and a scrolled widget sit inside widgets no element made: a tab widget's
    // stack and bar, a scroll area's viewport and scroll bars, a splitter's handles.
    QTest::newRow("containers with widgets of their own")
        << QByteArray("<orvex><QWidget><layout.vbox>"
                      "<QTabWidget><QWidget page.title=\"a\"><layout.hbox><QLabel/><QPushButton/>"
                      "</layout.hbox></QWidget><QLabel page.title=\"b\"/></QTabWidget>"
                      "<QScrollArea><QWidget cell.role=\"scrolled\"><layout.vbox><QLineEdit/>"
                      "</layout.vbox></QWidget></QScrollArea>"
                      "<QSplitter><QLabel/><QStackedWidget><QLabel/><QLabel/></QStackedWidget>"
                      "</QSplitter>"
                      "<QComboBox editable=\"true\"/><QSpinBox/>"
                      "</layout.vbox></QWidget></orvex>")
        << false << 20;
}

void tst_BuildEvents::noRequestsLeftBehind()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, insidePostedEvent);
    QFETCH(int, minimumWidgets);
    const QString path = write(QStringLiteral("tree.xml"), file);

    // Inside the delivery of a posted event, Qt's queue keeps the places of the events taken
    // out until the delivery ends.
    QScopedPointer<QWidget> top;
    if (insidePostedEvent) {
        callFromPostedEvent([&] { top.reset(QOrvex::createFromFile(path)); });
    } else {
        top.reset(QOrvex::createFromFile(path));
    }
    QVERIFY(top);
    QVERIFY2(top->findChildren<QWidget *>().size() + 1 >= minimumWidgets,
             qPrintable(QString::number(top->findChildren<QWidget *>().size())));

    // Left in the queue, each would make its widget's destructor search the whole queue.
    EventTally tally;
    QCoreApplication::sendPostedEvents();
    QCOMPARE(tally.countInTree(top.data(), QEvent::PolishRequest), 0);
    QCOMPARE(tally.countInTree(top.data(), QEvent::LayoutRequest), 0);
}

void tst_BuildEvents::otherObjectsKeepTheirEvents_data()
{
    QTest::addColumn<bool>("asParent");
    QTest::newRow("another window") << false;
    QTest::newRow("the parent of the loaded tree") << true;
}

void tst_BuildEvents::otherObjectsKeepTheirEvents()
{
    QFETCH(bool, asParent);
    const QString path = write(
        QStringLiteral("host.xml"),
        "<orvex><QLayoutWidget layout=\"VBox\"><QLabel/><PostingWidget/></QLayoutWidget></orvex>");

    // A window the host made and has not shown yet: its polish request, a layout request and
    // an event of the host's wait in the queue.
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    layout->addWidget(new QLabel(QStringLiteral("host")));
    QCoreApplication::postEvent(&other, new QEvent(HostEvent));

    EventTally tally;
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, asParent ? &other : nullptr));
    QVERIFY(top);
    QCOMPARE(tally.count(&other, QEvent::PolishRequest), 0);
    QCOMPARE(tally.count(&other, QEvent::LayoutRequest), 0);
    QCOMPARE(tally.count(&other, HostEvent), 0);

    // They arrive at the event loop, and so does what the host's class posted itself.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(tally.count(&other, QEvent::PolishRequest), 1);
    QCOMPARE(tally.count(&other, QEvent::LayoutRequest), 1);
    QCOMPARE(tally.count(&other, HostEvent), 1);
    auto *posting = top->findChild<QWidget *>(QStringLiteral("posting"));
    QVERIFY(posting);
    QCOMPARE(tally.count(posting, HostEvent), 1);
    QCOMPARE(tally.countInTree(top.data(), QEvent::PolishRequest), 0);
}

void tst_BuildEvents::polishedWhenShown()
{
    const QString path =
        write(QStringLiteral("styled.xml"),
              "<orvex><QLayoutWidget layout=\"VBox\" styleSheet=\"QLabel { font-size: 31px; }\">"
              "<QLabel objectName=\"title\" text=\"t\"/><QLayoutWidget layout=\"HBox\">"
              "<QPushButton/><QCheckBox/></QLayoutWidget></QLayoutWidget></orvex>");
    EventTally tally;
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    auto *title = top->findChild<QLabel *>(QStringLiteral("title"));
    QVERIFY(title);

    // Not inside the load, and not by the event loop either: the polish requests are gone.
    QCOMPARE(tally.countInTree(top.data(), QEvent::Polish), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(tally.countInTree(top.data(), QEvent::Polish), 0);
    QVERIFY(title->font().pixelSize() != 31);

    // Showing polishes every widget of the tree, style sheets applied.
    top->show();
    QCOMPARE(tally.missing(top.data(), QEvent::Polish), QStringList());
    QCOMPARE(title->font().pixelSize(), 31);
}

void tst_BuildEvents::largeLoadLeavesItsRequests_data()
{
    QTest::addColumn<bool>("insidePostedEvent");
    QTest::addColumn<int>("pendingEvents");
    // Inside a delivery every request taken out leaves its place in the queue, and each search
    // walks them all.
    QTest::newRow("inside a posted event") << true << 0;
    // Called directly, behind what a host left pending, every search is long from the start.
    QTest::newRow("behind 20,000 pending events") << false << 20000;
}

void tst_BuildEvents::largeLoadLeavesItsRequests()
{
    // Once taking back costs more than building, the load leaves its requests to the event
    // loop, as a hand-written tree's are.
    QFETCH(bool, insidePostedEvent);
    QFETCH(int, pendingEvents);
    const QString path = write(QStringLiteral("wide.xml"), wideRows(100, 100));
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    layout->addWidget(new QLabel(QStringLiteral("host")));
    QCoreApplication::postEvent(&other, new QEvent(HostEvent));
    QObject busy;
    for (int i = 0; i < pendingEvents; ++i)
        QCoreApplication::postEvent(&busy, new QEvent(HostEvent));

    EventTally tally;
    QScopedPointer<QWidget> top;
    const auto load = [&] {
        top.reset(QOrvex::createFromFile(path));
        QVERIFY(top);
        QCOMPARE(tally.countInTree(top.data(), QEvent::Polish), 0);
    };
    if (insidePostedEvent)
        callFromPostedEvent(load);
    else
        load();
    QVERIFY(top);
    QCoreApplication::removePostedEvents(&busy);
    QCOMPARE(top->findChildren<QWidget *>().size(), 10100);
    QCOMPARE(tally.count(&other, QEvent::PolishRequest), 0);
    QCOMPARE(tally.count(&other, HostEvent), 0);
    QCOMPARE(tally.countInTree(top.data(), QEvent::Polish), 0);

    // The event loop delivers the other window's events once, and polishes the whole tree.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(tally.count(&other, QEvent::PolishRequest), 1);
    QCOMPARE(tally.count(&other, QEvent::LayoutRequest), 1);
    QCOMPARE(tally.count(&other, HostEvent), 1);
    const bool left = tally.countInTree(top.data(), QEvent::PolishRequest) > 0;
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer records a whole stack at every allocation and free here
    // (fast_unwind_on_malloc=0): building and taking back slow down far more than Qt's search
    // of the queue does, so taking everything back stays cheap by comparison.
    QVERIFY(left);
#endif
    if (left)
        QCOMPARE(tally.missing(top.data(), QEvent::Polish), QStringList());
    else
        QCOMPARE(tally.countInTree(top.data(), QEvent::Polish), 0);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tst_BuildEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buildevents.moc"

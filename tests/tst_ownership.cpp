// Who destroys what the library creates: everything a UI file builds dies with its top
// widget (or the parent given for it), and a menu takes its entries, nested submenus and
// the submenus read from other files with it. Leaks of objects outside these trees are the
// sanitizer build's and memcheck's to find; these tests follow every object that is inside.

#include "orvextest.h"

#include <CommonDialog>
#include <QOrvex>
#include <QXmlMenuEx>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

// Qt's hooks for tools such as debuggers: called in every QObject's constructor and
// destructor (indices 3 and 4 of the table, stable since Qt 5.4).
extern quintptr Q_DECL_IMPORT qtHookData[];

namespace {

// Counts the QObjects made and destroyed while it lives, across the whole program.
class ObjectCensus
{
public:
    ObjectCensus()
    {
        s_made = s_destroyed = 0;
        m_previousAdd = qtHookData[AddQObject];
        m_previousRemove = qtHookData[RemoveQObject];
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&made);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&destroyed);
    }
    ~ObjectCensus()
    {
        qtHookData[AddQObject] = m_previousAdd;
        qtHookData[RemoveQObject] = m_previousRemove;
    }
    static int alive() { return s_made - s_destroyed; }

private:
    enum { AddQObject = 3, RemoveQObject = 4 };
    static void made(QObject *) { ++s_made; }
    static void destroyed(QObject *) { ++s_destroyed; }
    static int s_made;
    static int s_destroyed;
    quintptr m_previousAdd;
    quintptr m_previousRemove;
};

int ObjectCensus::s_made = 0;
int ObjectCensus::s_destroyed = 0;

// Every object below and including the roots, watched two ways: a pointer that goes null
// and a count of destroyed() signals (which also sees an object deleted twice).
class Tracker
{
public:
    void watch(QObject *object)
    {
        if (!object || m_seen.contains(object))
            return;
        m_seen.insert(object);
        m_objects.append(object);
        // Through a context object: a failed check may leave objects behind the tracker.
        QObject::connect(object, &QObject::destroyed, &m_context, [this] { ++m_destroyed; });
    }
    void watchTree(QObject *root)
    {
        watch(root);
        for (QObject *child : root->findChildren<QObject *>())
            watch(child);
    }
    // Actions and submenus of a menu, also those that are nobody's child.
    void watchMenu(QMenu *menu)
    {
        watchTree(menu);
        for (QAction *action : menu->actions()) {
            watch(action);
            if (action->menu() && !m_seen.contains(action->menu()))
                watchMenu(action->menu());
        }
    }

    int watched() const { return m_objects.size(); }
    int destroyed() const { return m_destroyed; }
    int alive() const
    {
        int count = 0;
        for (const QPointer<QObject> &object : m_objects)
            count += object ? 1 : 0;
        return count;
    }

private:
    QList<QPointer<QObject>> m_objects;
    QSet<QObject *> m_seen;
    int m_destroyed = 0;
    QObject m_context;
};

} // namespace

class tst_Ownership : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void uiTreeDiesWithItsOwner_data();
    void uiTreeDiesWithItsOwner();

    void menuTakesItsEntriesWithIt_data();
    void menuTakesItsEntriesWithIt();
    void rebuildingEntriesDestroysTheOldOnes();

    void messageBoxDeletesItself_data();
    void messageBoxDeletesItself();

    void loadWithoutResultLeavesNothing_data();
    void loadWithoutResultLeavesNothing();

private:
    QString m_menuDir;
};

void tst_Ownership::initTestCase()
{
    m_menuDir = OrvexTest::dataPath(QStringLiteral("menus"));
}

void tst_Ownership::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_Ownership::loadWithoutResultLeavesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // The spacer has no parent widget to own it: the loader must free it itself.
    QTest::newRow("spacer as the top element") << QByteArray("<orvex><QSpacerItemEx/></orvex>");
    QTest::newRow("spacer with attributes as the top element")
        << QByteArray("<orvex><QSpacerItemEx fixWidth=\"3\" xmlPath=\"x.xml\"/></orvex>");
    QTest::newRow("unregistered top element") << QByteArray("<orvex><NoSuchTag/></orvex>");
}

void tst_Ownership::loadWithoutResultLeavesNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(dir, QStringLiteral("none.xml"), content);
    // Once first, so that whatever Qt makes on first use is made before counting.
    QVERIFY(!QOrvex::createFromFile(path));
    const ObjectCensus census;
    QVERIFY(!QOrvex::createFromFile(path));
    QCOMPARE(ObjectCensus::alive(), 0);
}

void tst_Ownership::uiTreeDiesWithItsOwner_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<int>("leastObjects"); // a floor, so that a file that stops loading fails

    const QString allTags = OrvexTest::examplesPath(QStringLiteral("ui/alltags.xml"));
    const QString main = OrvexTest::examplesPath(QStringLiteral("ui/main.xml"));
    const QString nested = QStringLiteral(":/loader/cycle_a.xml");
    for (const bool withParent : {true, false}) {
        const char *owner = withParent ? "parent" : "caller";
        QTest::addRow("every tag, owned by the %s", owner) << allTags << withParent << 30;
        QTest::addRow("example form, owned by the %s", owner) << main << withParent << 10;
        QTest::addRow("nested files, owned by the %s", owner) << nested << withParent << 4;
    }
}

void tst_Ownership::uiTreeDiesWithItsOwner()
{
    QFETCH(QString, path);
    QFETCH(bool, withParent);
    QFETCH(int, leastObjects);

    const int widgetsBefore = QApplication::allWidgets().size();
    std::unique_ptr<QWidget> parent(withParent ? new QWidget : nullptr);
    QWidget *built = QOrvex::createFromFile(path, parent.get());
    std::unique_ptr<QWidget> top(parent ? nullptr : built); // else the parent's
    QVERIFY(built);
    QCOMPARE(built->parentWidget(), parent.get());

    Tracker tracker;
    tracker.watchTree(built);
    QVERIFY2(tracker.watched() >= leastObjects, qPrintable(QString::number(tracker.watched())));
    // Nothing the load made lives outside the top widget's tree, but for the title bar
    // controls a QMdiSubWindow keeps without a parent for a maximised window's menu bar (it
    // deletes them itself).
    int qtHelpers = 0;
    for (const QWidget *widget : QApplication::allWidgets()) {
        if (!widget->parent() && QByteArray(widget->metaObject()->className()).startsWith("QMdi::"))
            ++qtHelpers;
    }
    QCOMPARE(QApplication::allWidgets().size() - widgetsBefore - qtHelpers,
             built->findChildren<QWidget *>().size() + 1 + (parent ? 1 : 0));

    parent.reset();
    top.reset();
    QCOMPARE(tracker.alive(), 0);
    QCOMPARE(tracker.destroyed(), tracker.watched());
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

void tst_Ownership::menuTakesItsEntriesWithIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<int>("leastObjects");

    // Nested submenus, a submenu file, separators, icons.
    QTest::newRow("entries of every kind") << "main.xml"
                                           << "fileMenu" << 10;
    // The cycle is cut with an empty submenu, which belongs to the menu all the same.
    QTest::newRow("submenu cycle") << "cycle_a.xml"
                                   << "loop" << 5;
}

void tst_Ownership::menuTakesItsEntriesWithIt()
{
    QFETCH(QString, file);
    QFETCH(QString, menuName);
    QFETCH(int, leastObjects);

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_menuDir)); // submenu paths are relative to it
    const int widgetsBefore = QApplication::allWidgets().size();

    std::unique_ptr<Zent::QXmlMenuEx> menu(new Zent::QXmlMenuEx);
    QVERIFY(menu->parserXMLMenu(file, menuName));
    menu->buildEntries();
    Tracker tracker;
    tracker.watchMenu(menu.get());
    QVERIFY2(tracker.watched() >= leastObjects, qPrintable(QString::number(tracker.watched())));

    menu.reset();
    QDir::setCurrent(previous);
    QCOMPARE(tracker.alive(), 0);
    QCOMPARE(tracker.destroyed(), tracker.watched());
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

void tst_Ownership::rebuildingEntriesDestroysTheOldOnes()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_menuDir));
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));
    menu.buildEntries();
    const int widgetsAfterFirst = QApplication::allWidgets().size();

    Tracker first;
    for (QAction *action : menu.actions())
        first.watch(action);
    for (QAction *action : menu.actions()) {
        if (action->menu())
            first.watchMenu(action->menu());
    }
    QVERIFY(first.watched() > menu.actions().size());

    menu.buildEntries();
    QDir::setCurrent(previous);
    QCOMPARE(first.alive(), 0);
    QCOMPARE(first.destroyed(), first.watched());
    // The same entries again, not twice as many.
    QCOMPARE(QApplication::allWidgets().size(), widgetsAfterFirst);
}

void tst_Ownership::messageBoxDeletesItself_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QString>("button"); // what closes it
    QTest::newRow("ok, with parent") << true << "commonDialogMsgBoxBtnOk";
    QTest::newRow("close button, with parent") << true << "msgBoxBtnClose";
    QTest::newRow("cancel, without parent") << false << "commonDialogMsgBoxBtnCancel";
}

void tst_Ownership::messageBoxDeletesItself()
{
    QFETCH(bool, withParent);
    QFETCH(QString, button);

    std::unique_ptr<QWidget> parent(withParent ? new QWidget : nullptr);
    const int widgetsBefore = QApplication::allWidgets().size();
    Tracker tracker;
    bool clicked = false;
    // Runs inside the box's own event loop, once it is shown.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<Zent::CommonDialog *>(window);
            if (!box)
                continue;
            tracker.watchTree(box);
            if (auto *closing = box->findChild<QPushButton *>(button)) {
                closing->click();
                clicked = true;
            }
        }
    });
    Zent::CommonDialog::showMsgBox(parent.get(), QStringLiteral("text"), QStringLiteral("OK"),
                                   QStringLiteral("Cancel"), 1, QStringLiteral("title"));
    QVERIFY(clicked);
    QVERIFY(tracker.watched() > 5);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(tracker.alive(), 0);
    QCOMPARE(tracker.destroyed(), tracker.watched());
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

QTEST_MAIN(tst_Ownership)
#include "tst_ownership.moc"

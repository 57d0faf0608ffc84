// The notes editor of examples/ui/mainwindow.xml against the same main window written in
// C++ the way a developer would: every widget (Qt's own inner ones too) and action with its
// class, name, parent and every property, the entries of each menu, menu bar and tool bar
// in their order, the parts of the window and their areas, what each connection does when
// its signal fires, and the geometry of every visible widget at two sizes.

#include "formcompare.h"
#include "mainwindow.h"
#include "orvextest.h"

#include <QOrvex1/qorvex.h>

#include <QAction>
#include <QDebug>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// ORVEX_EXAMPLES_DIR has to be a string literal, because QStringLiteral joins it with the rest of
// the path at compile time.
const QString windowFile = QStringLiteral(ORVEX_EXAMPLES_DIR "/ui/mainwindow.xml");

// The same window in C++, as the benchmarks build it.
using OrvexBench::buildWindowByHand;
using namespace OrvexFormCompare;

// ---- describing a window

// An entry of a widget's actions: its name, a separator or section, or a submenu.
QString entryText(const QAction *action)
{
    // A submenu's entry is the action its QMenu owns, so the menu is named here instead of that
    // action. This test comes first, before the separator and plain cases.
    if (const QMenu *menu = action->menu())
        return QStringLiteral("menu ") + nameOf(menu);
    // A section is a separator that carries text, so the text is kept: a plain separator gives
    // separator "", a section its title between the quotes.
    if (action->isSeparator())
        return QStringLiteral("separator \"%1\"").arg(action->text());
    return nameOf(action);
}

// Appends the action's line, its properties, then its shortcuts and data. The last two need lines
// of their own because QAction has no property for them: its shortcut property holds just the
// first key sequence.
void describeAction(const QAction *action, const QString &path, QStringList &lines)
{
    const QString here = path + QStringLiteral("/action ") + nameOf(action);
    lines << here;
    describeProperties(action, here, lines);
    QStringList keys;
    // PortableText keeps the key names independent of locale and platform. The order counts, as
    // the first sequence is the primary one.
    for (const QKeySequence &key : action->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    lines << here + QStringLiteral(" shortcuts ") + keys.join(QLatin1Char(';'));
    lines << here + QStringLiteral(" data ") + valueText(action->data());
}

// Walks the tree depth first, appending to lines as it goes. Each line starts with the path of
// names from the top, so a mismatch in a flat list still tells which object it belongs to. Child
// order matters: the same children in another order give a different list.
void describeWidget(const QWidget *widget, const QString &path, QStringList &lines)
{
    const QString here = path + QLatin1Char('/') + nameOf(widget);
    lines << here;
    describeProperties(widget, here, lines);
    QStringList entries;
    // An action is listed here for each widget that shows it, but described in full just under its
    // QObject parent, so one shared by a menu and a tool bar is not described twice.
    for (const QAction *action : widget->actions())
        entries << entryText(action);
    lines << here + QStringLiteral(" entries: ") + entries.join(QStringLiteral(", "));
    if (const auto *window = qobject_cast<const QMainWindow *>(widget)) {
        // menuWidget() and findChild() look without side effects, whereas menuBar() and
        // statusBar() would create a missing bar and so change the window being described.
        lines << here + QStringLiteral(" menu bar %1, status bar %2, central %3")
                            .arg(nameOf(window->menuWidget()),
                                 nameOf(window->findChild<QStatusBar *>()),
                                 nameOf(window->centralWidget()));
        for (QToolBar *bar : window->findChildren<QToolBar *>())
            lines << here + QStringLiteral(" tool bar %1 area %2 break %3")
                                .arg(nameOf(bar))
                                .arg(int(window->toolBarArea(bar)))
                                .arg(window->toolBarBreak(bar));
        // tabifiedDockWidgets() leaves out the dock it is asked about, so two docks sharing one
        // tab group report 1 each and a dock on its own reports 0.
        for (QDockWidget *dock : window->findChildren<QDockWidget *>())
            lines << here + QStringLiteral(" dock %1 area %2 tabified %3")
                                .arg(nameOf(dock))
                                .arg(int(window->dockWidgetArea(dock)))
                                .arg(window->tabifiedDockWidgets(dock).size());
    }
    if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
        const QTreeWidgetItem *header = tree->headerItem();
        for (int c = 0; c < header->columnCount(); ++c)
            lines << here + QStringLiteral(" header %1 \"%2\"").arg(c).arg(header->text(c));
        // A std::function, since a lambda held in auto could not call itself by name. Each level
        // adds two spaces to the prefix, so the nesting of the items shows in the text as well as
        // their order.
        std::function<void(const QTreeWidgetItem *, const QString &)> walk =
            [&](const QTreeWidgetItem *item, const QString &at) {
                lines << at + QStringLiteral("item \"%1\" flags %2")
                                  .arg(item->text(0))
                                  .arg(int(item->flags()));
                for (int i = 0; i < item->childCount(); ++i)
                    walk(item->child(i), at + QStringLiteral("  "));
            };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), here + QLatin1Char(' '));
    }
    // Children that are neither widgets nor actions, such as layouts, are passed over here;
    // loadsClean() still counts them.
    for (const QObject *child : widget->children()) {
        if (child->isWidgetType())
            describeWidget(static_cast<const QWidget *>(child), here, lines);
        else if (const auto *action = qobject_cast<const QAction *>(child))
            describeAction(action, here, lines);
    }
}

QStringList describeWindow(const QWidget *top)
{
    QStringList lines;
    describeWidget(top, QString(), lines);
    return lines;
}

// Emits the signal \a signature of the object called \a sender below \a top, with \a on as
// its bool argument when it takes one.
bool emitSignal(QWidget *top, const char *sender, const char *signature, bool on)
{
    // findChild() searches the descendants but not the object it is called on, so the top itself
    // is checked first.
    QObject *object = top->objectName() == QLatin1String(sender)
                          ? top
                          : top->findChild<QObject *>(QLatin1String(sender));
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    // moc also records triggered(bool checked = false) as triggered() without arguments, so both
    // spellings can be looked up. A signature the object lacks gives -1.
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0)
        return false;
    const QMetaMethod signal = meta->method(index);
    // Invoking a signal emits it without touching the sender's state: toggled(false) sent this way
    // does not itself uncheck the action. What changes afterwards comes from the connections.
    return signal.parameterCount() == 0
               ? signal.invoke(object, Qt::DirectConnection)
               : signal.invoke(object, Qt::DirectConnection, Q_ARG(bool, on));
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row gets a fresh pair of
// windows and a signal fired in one row cannot affect the next.
class tst_MainWindowForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadsClean();
    void sameTreeAsCode();
    void sameConnectionsAsCode_data();
    void sameConnectionsAsCode();
    void sameGeometryAsCode_data();
    void sameGeometryAsCode();

private:
    // Both windows are created without a parent, so these pointers are their owners.
    std::unique_ptr<QWidget> m_loaded;
    std::unique_ptr<QWidget> m_coded;
};

void tst_MainWindowForm::init()
{
    m_loaded.reset(QOrvex::createFromFile(windowFile, nullptr));
    m_coded.reset(buildWindowByHand());
    // A failure here stops the test function from running, which lets the tests use m_loaded
    // without checking it again.
    QVERIFY(m_loaded);
}

void tst_MainWindowForm::cleanup()
{
    // The windows are top-level widgets themselves, so they must be deleted before the leak check
    // runs.
    m_loaded.reset();
    m_coded.reset();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_MainWindowForm::loadsClean()
{
    std::unique_ptr<QWidget> top;
    QCOMPARE(loadProblems(windowFile, top), QStringList());
    QVERIFY(top);
    // This counts all descendants of any QObject type, which catches a surplus or missing object
    // that describeWidget() does not list.
    QCOMPARE(top->findChildren<QObject *>().size(), m_coded->findChildren<QObject *>().size());
}

void tst_MainWindowForm::sameTreeAsCode()
{
    QCOMPARE(describeWindow(m_loaded.get()), describeWindow(m_coded.get()));
}

// Each connection of the file, fired in both windows: they must end up alike, and unlike
// what they were before (a connection that does nothing would prove nothing).
void tst_MainWindowForm::sameConnectionsAsCode_data()
{
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("on");

    // The on column has no effect in the triggered() rows, since emitSignal() passes it just to
    // signals that take an argument.
    QTest::newRow("quit closes") << QByteArray("actionQuit") << QByteArray("triggered()") << false;
    QTest::newRow("files hides the dock")
        << QByteArray("actionShowFiles") << QByteArray("toggled(bool)") << false;
    QTest::newRow("tool bar") << QByteArray("actionShowToolBar") << QByteArray("toggled(bool)")
                              << false;
    QTest::newRow("status bar") << QByteArray("actionShowStatusBar") << QByteArray("toggled(bool)")
                                << false;
    // No text is selected in this row: copyAvailable(true) is emitted directly, as a selection
    // would cause it.
    QTest::newRow("select all then copy enables cut")
        << QByteArray("editor") << QByteArray("copyAvailable(bool)") << true;
    QTest::newRow("undo available")
        << QByteArray("editor") << QByteArray("undoAvailable(bool)") << true;
    QTest::newRow("redo available")
        << QByteArray("editor") << QByteArray("redoAvailable(bool)") << true;
    QTest::newRow("new clears") << QByteArray("actionNew") << QByteArray("triggered()") << false;
    QTest::newRow("select all") << QByteArray("actionSelectAll") << QByteArray("triggered()")
                                << false;
}

void tst_MainWindowForm::sameConnectionsAsCode()
{
    QFETCH(QByteArray, sender);
    QFETCH(QByteArray, signal);
    QFETCH(bool, on);
    QStringList before;
    for (QWidget *top : {m_loaded.get(), m_coded.get()}) {
        // Size, visibility and text are brought to the same state in both windows, so that a later
        // difference can come from the signal alone. The text also gives "new clears" something to
        // clear.
        top->resize(800, 600);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        top->findChild<QPlainTextEdit *>(QStringLiteral("editor"))
            ->setPlainText(QStringLiteral("Milk\nBread"));
        // Each pass overwrites before, so after the loop it describes the window built in C++, the
        // last in the list.
        before = describeWindow(top);
    }
    // emitSignal() returns false for an unknown object or signal, so a renamed sender fails here
    // instead of passing unnoticed.
    QVERIFY(emitSignal(m_loaded.get(), sender.constData(), signal.constData(), on));
    QVERIFY(emitSignal(m_coded.get(), sender.constData(), signal.constData(), on));
    const QStringList loaded = describeWindow(m_loaded.get());
    QCOMPARE(loaded, describeWindow(m_coded.get()));
    QVERIFY(loaded != before);
}

void tst_MainWindowForm::sameGeometryAsCode_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("minimum size") << QSize(640, 420);
    QTest::newRow("1024x700") << QSize(1024, 700);
}

void tst_MainWindowForm::sameGeometryAsCode()
{
    QFETCH(QSize, size);
    for (QWidget *top : {m_loaded.get(), m_coded.get()}) {
        top->resize(size);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
    }
    // resize() is bounded by a window's minimum size. If both windows refused 640x420 in the same
    // way, their geometries would still match, so the size reached is checked first.
    QCOMPARE(m_loaded->size(), size);
    QCOMPARE(m_coded->size(), size);
    QCOMPARE(geometry(m_loaded.get()), geometry(m_coded.get()));
    // sameTreeAsCode() compares windows that were never shown; this repeats the comparison once
    // showing and layout have settled the properties that depend on them.
    QCOMPARE(describeWindow(m_loaded.get()), describeWindow(m_coded.get()));
}

QTEST_MAIN(tst_MainWindowForm)
#include "tst_mainwindowform.moc"

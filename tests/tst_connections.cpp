// Connections in UI files (signal.connect), made once the whole load is built, and slots
// connected by name to a loaded tree.

#include "orvextest.h"
#include "snippet.h"

#include <QOrvex>

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>

using Kind = QOrvexDiagnostic::Kind;

namespace {

// Joins the diagnostics into one text, a line for each, so that a QVERIFY2 that fails shows what
// the load reported and not just that the list was not empty.
QString locations(const QList<QOrvexDiagnostic> &diagnostics)
{
    QStringList lines;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        lines << diagnostic.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

//! A window class of a program, whose slots connectSlotsByName finds.
class Window : public QWidget
{
    Q_OBJECT
public:
    // A count and not a flag: if the slot were connected twice, one click would leave 2 here and
    // the comparison with 1 would fail.
    int saved = 0;
    QString typed;

public Q_SLOTS:
    // Qt splits the name at the underscores into object "save" and signal clicked(), so renaming
    // the slot or the button in the form breaks the connection without a compile error.
    void on_save_clicked() { ++saved; }
    void on_name_textChanged(const QString &text) { typed = text; }
};

//! A controller that owns no widget.
class Controller : public QObject
{
    Q_OBJECT
public:
    // Read by two tests: once through a connection written in a UI file and once through a
    // connection by name.
    int quits = 0;
    bool wrapped = false;

public Q_SLOTS:
    // hostReceiver's UI file also names this slot as text, with its parentheses, so a new name or
    // signature has to be changed there as well.
    void on_actionQuit_triggered() { ++quits; }
    void on_actionWrap_toggled(bool on) { wrapped = on; }
    // Has to stay unmatched: connectSlotsByNameOnAController expects 2 connections out of this
    // class's four slots.
    void on_nothing_clicked() {}
    void on_actionQuit_destroyedTwice() {}
};

// The tests share m_dir and m_diagnostics. Those that go through load() find what was reported in
// m_diagnostics, which cleanup() empties again; hostReceiver passes the same list through its own
// options.
class tst_Connections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void connectsAndFires();
    void acrossNestedFiles();
    void problems_data();
    void problems();
    void strictLoadKeepsQObjectSlots();
    void hostReceiver_data();
    void hostReceiver();
    void connectSlotsByNameOnTheParent();
    void connectSlotsByNameOnAController();

private:
    // The returned tree has no parent, so the caller owns it; the tests put it in a QScopedPointer
    // at once.
    QWidget *load(const QByteArray &body, bool strict = false);

    // Lives as long as the test object, so a file written by one test is still there for the next.
    QTemporaryDir m_dir;
    QList<QOrvexDiagnostic> m_diagnostics;
};

QWidget *tst_Connections::load(const QByteArray &body, bool strict)
{
    // m_dir is the directory handed over with the snippet, which is how xmlPath="part.xml" in
    // acrossNestedFiles finds the file that the test wrote there.
    return OrvexTest::loadSnippet(body, m_dir.path(), &m_diagnostics, strict);
}

void tst_Connections::cleanup()
{
    // Cleared ahead of the leak check, so the next test or data row starts with an empty list even
    // if that check fails.
    m_diagnostics.clear();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_Connections::connectsAndFires()
{
    // Names before and after the connection, a signal to a signal, a sender left out.
    QScopedPointer<QWidget> top(load(
        "<QMainWindow objectName=\"window\">\n"
        "  <signal.connect sender=\"actionQuit\" signal=\"triggered()\" receiver=\"window\"\n"
        "                  slot=\"close()\"/>\n"
        "  <QAction objectName=\"actionQuit\" text=\"Quit\"/>\n"
        "  <QAction objectName=\"actionFiles\" checkable=\"true\" checked=\"true\"/>\n"
        "  <QDockWidget objectName=\"files\"/>\n"
        "  <signal.connect sender=\"actionFiles\" signal=\"toggled(bool)\" receiver=\"files\"\n"
        "                  slot=\"setVisible(bool)\"/>\n"
        "  <QWidget cell.role=\"central\">\n"
        "    <QPushButton objectName=\"go\">\n"
        "      <signal.connect signal=\"clicked()\" receiver=\"actionQuit\" slot=\"trigger()\"/>\n"
        "    </QPushButton>\n"
        "    <QLineEdit objectName=\"field\"/>\n"
        "    <QLineEdit objectName=\"copy\"/>\n"
        "    <signal.connect sender=\"field\" signal=\"textChanged(QString)\" receiver=\"copy\"\n"
        "                    slot=\"setText(QString)\"/>\n"
        "    <signal.connect sender=\"field\" signal=\"returnPressed()\" receiver=\"go\"\n"
        "                    slot=\"clicked()\"/>\n"
        "  </QWidget>\n"
        "</QMainWindow>\n"));
    QVERIFY(top);
    // The first connection names actionQuit ahead of the element that creates it. Were names
    // looked up while reading, the sender would be reported as missing here.
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    // isVisible() is true only when the parents are shown too, so without this the dock would
    // count as hidden before the action was touched.
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top.data()));
    auto *files = top->findChild<QDockWidget *>(QStringLiteral("files"));
    QVERIFY(files->isVisible());
    // The action starts checked, so toggle() emits toggled(false), which reaches the dock as
    // setVisible(false).
    top->findChild<QAction *>(QStringLiteral("actionFiles"))->toggle();
    QVERIFY(!files->isVisible());

    auto *field = top->findChild<QLineEdit *>(QStringLiteral("field"));
    // setText() emits textChanged even when called from code, so no key presses are needed for
    // this connection.
    field->setText(QStringLiteral("typed"));
    QCOMPARE(top->findChild<QLineEdit *>(QStringLiteral("copy"))->text(), QStringLiteral("typed"));

    // The spy has to exist before the key is pressed, because it records just the signals emitted
    // after it was made.
    QSignalSpy quit(top->findChild<QAction *>(QStringLiteral("actionQuit")), &QAction::triggered);
    // Enter in the field clicks "go", which triggers Quit, which closes the window.
    QTest::keyClick(field, Qt::Key_Return);
    // The key gives returnPressed(), which is connected to the signal clicked() of "go" and not to
    // its click() slot; that signal calls trigger() once.
    QCOMPARE(quit.count(), 1);
    // close() hides a window that is not set to delete itself on closing, so top can still be
    // asked here.
    QVERIFY(!top->isVisible());
}

void tst_Connections::acrossNestedFiles()
{
    // The part's "ok" is its own; the window's receiver is found outside the part.
    OrvexTest::writeFile(m_dir, QStringLiteral("part.xml"),
                         "<orvex><QWidget objectName=\"part\">\n"
                         "  <QPushButton objectName=\"ok\"/>\n"
                         "  <signal.connect sender=\"ok\" signal=\"clicked()\" receiver=\"flag\"\n"
                         "                  slot=\"toggle()\"/>\n"
                         "</QWidget></orvex>\n");
    // Both files have a button "ok", but there is one check box "flag", so the part's connection
    // has a single receiver to find.
    QScopedPointer<QWidget> top(load("<QWidget>\n"
                                     "  <QCheckBox objectName=\"flag\"/>\n"
                                     "  <QPushButton objectName=\"ok\"/>\n"
                                     "  <QWidget xmlPath=\"part.xml\"/>\n"
                                     "</QWidget>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *flag = top->findChild<QCheckBox *>(QStringLiteral("flag"));
    // The search starts at "part", because one that started at the top could meet the window's own
    // "ok" instead.
    top->findChild<QWidget *>(QStringLiteral("part"))
        ->findChild<QPushButton *>(QStringLiteral("ok"))
        ->click();
    QVERIFY(flag->isChecked());
    // Restricted to direct children, which leaves out the part's button one level further down.
    top->findChild<QPushButton *>(QStringLiteral("ok"), Qt::FindDirectChildrenOnly)->click();
    // Still checked from the first click. A connection made to this button as well would have
    // toggled the box back to unchecked.
    QVERIFY(flag->isChecked());
}

void tst_Connections::problems_data()
{
    // The attributes of one signal.connect element; problems() puts them right behind "
    // <signal.connect ".
    QTest::addColumn<QByteArray>("connection");
    // Counted from 1. The text in front of the attributes is 18 characters long, so the first
    // attribute starts at 19; sender="ok" and a blank take 12 more, which puts signal at 31.
    QTest::addColumn<int>("column");
    // The beginning of the message is enough, since problems() compares with startsWith().
    QTest::addColumn<QString>("message");

    // The objects: a button "ok", a line edit "edit", two labels called "twice".
    QTest::newRow("no such sender")
        << QByteArray("sender=\"missing\" signal=\"clicked()\" receiver=\"edit\" slot=\"clear()\"")
        << 19 << "no object of the load is called \"missing\" (the sender)";
    QTest::newRow("no such receiver")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" receiver=\"missing\" slot=\"clear()\"")
        << 50 << "no object of the load is called \"missing\" (the receiver)";
    // A name that fits two objects is refused instead of going to the first one found.
    QTest::newRow("two receivers of that name")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" receiver=\"twice\" slot=\"clear()\"")
        << 50 << "2 objects are called \"twice\" (the receiver)";
    QTest::newRow("no such signal")
        << QByteArray("sender=\"ok\" signal=\"pushed()\" receiver=\"edit\" slot=\"clear()\"") << 31
        << "QPushButton has no signal \"pushed()\"";
    // A signal is named by its full signature. The bare name is refused, and the message lists the
    // signatures that would have matched.
    QTest::newRow("a signal without its arguments")
        << QByteArray("sender=\"ok\" signal=\"clicked\" receiver=\"edit\" slot=\"clear()\"") << 31
        << "QPushButton has no signal \"clicked\" (it has clicked(bool), clicked())";
    QTest::newRow("no such slot")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" receiver=\"edit\" slot=\"wipe()\"") << 66
        << "QLineEdit has no slot or signal \"wipe()\"";
    // toggled(bool) is four characters longer than clicked(), which moves the slot attribute from
    // column 66 to 70.
    QTest::newRow("arguments that do not fit")
        << QByteArray("sender=\"ok\" signal=\"toggled(bool)\" receiver=\"edit\" "
                      "slot=\"setText(QString)\"")
        << 70 << "the arguments of toggled(bool) do not fit those of setText(QString)";
    // A slot may take fewer arguments than the signal sends but not more, and clicked() has no
    // text to give setText().
    QTest::newRow("more arguments than the signal has")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" receiver=\"edit\" "
                      "slot=\"setText(QString)\"")
        << 66 << "the arguments of clicked() do not fit those of setText(QString)";
    // A missing attribute has no position of its own, so the diagnostic points at the "<" of the
    // element, behind two blanks.
    QTest::newRow("no slot given")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" receiver=\"edit\"") << 3
        << "signal.connect has no slot";
    QTest::newRow("no receiver given")
        << QByteArray("sender=\"ok\" signal=\"clicked()\" slot=\"clear()\"") << 3
        << "signal.connect has no receiver";
}

void tst_Connections::problems()
{
    QFETCH(QByteArray, connection);
    QFETCH(int, column);
    QFETCH(QString, message);
    // The button is checkable because the row with toggled(bool) would otherwise prove nothing: a
    // click on a plain button does not emit that signal.
    QScopedPointer<QWidget> top(
        load("<QWidget>\n"
             "  <QPushButton objectName=\"ok\" checkable=\"true\"/>\n"
             "  <QLineEdit objectName=\"edit\" text=\"kept\"/>\n"
             "  <QLabel objectName=\"twice\"/><QLabel objectName=\"twice\"/>\n"
             "  <signal.connect " +
             connection +
             "/>\n"
             "  <QLabel objectName=\"after\"/>\n"
             "</QWidget>\n"));
    QVERIFY(top);
    // The label comes after the faulty element, so finding it shows that the load went on.
    QVERIFY(top->findChild<QLabel *>(QStringLiteral("after")));
    // Has to hold before first() is called below, which needs a list that is not empty.
    QVERIFY2(m_diagnostics.size() == 1, qPrintable(locations(m_diagnostics)));
    const QOrvexDiagnostic &problem = m_diagnostics.first();
    QCOMPARE(problem.kind(), Kind::ConnectionFailed);
    // The connection is the fifth line of the body, and one line stands ahead of the body in the
    // document that is loaded.
    QCOMPARE(problem.line(), 6);
    QCOMPARE(problem.column(), column);
    QVERIFY2(problem.message().startsWith(message), qPrintable(problem.message()));
    // Nothing is connected: the line edit keeps its text.
    top->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    // The rows that name "edit" use clear(), setText() or a slot that does not exist; a wrongly
    // made connection to clear() would leave the text empty.
    QCOMPARE(top->findChild<QLineEdit *>(QStringLiteral("edit"))->text(), QStringLiteral("kept"));
}

void tst_Connections::strictLoadKeepsQObjectSlots()
{
    // deleteLater() would delete a widget the host holds; a strict load does not connect it.
    const QByteArray body = "<QWidget>\n"
                            "  <QPushButton objectName=\"ok\"/>\n"
                            "  <QLineEdit objectName=\"edit\"/>\n"
                            "  <signal.connect sender=\"ok\" signal=\"clicked()\" "
                            "receiver=\"edit\" slot=\"deleteLater()\"/>\n"
                            "</QWidget>\n";
    for (const bool strict : {false, true}) {
        // cleanup() runs after the whole function and not between the two passes, so the first
        // pass must not leave its diagnostics to the second.
        m_diagnostics.clear();
        QScopedPointer<QWidget> top(load(body, strict));
        QVERIFY(top);
        // A QPointer turns null when its object is deleted, so it can be checked after the edit
        // may be gone.
        QPointer<QLineEdit> edit = top->findChild<QLineEdit *>(QStringLiteral("edit"));
        top->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        // deleteLater() merely posts an event, and no event loop runs here to deliver it. Without
        // this line the edit would outlive the click in both passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Not strict: connected, so the click deletes the edit. Strict: refused with one
        // diagnostic, so the edit survives.
        QCOMPARE(edit.isNull(), !strict);
        QCOMPARE(m_diagnostics.size(), strict ? 1 : 0);
        if (strict)
            QCOMPARE(m_diagnostics.first().kind(), Kind::ConnectionFailed);
    }
}

void tst_Connections::hostReceiver_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("quits");
    QTest::newRow("given") << true << false << 1;
    // A strict load still connects to a slot that the host's own class declares.
    QTest::newRow("given, strict load") << true << true << 1;
    QTest::newRow("not given") << false << false << 0;
}

void tst_Connections::hostReceiver()
{
    QFETCH(bool, given);
    QFETCH(bool, strict);
    QFETCH(int, quits);
    Controller controller;
    // The file's receiver="controller" refers to the host's object by this name, as no element of
    // the file has it.
    controller.setObjectName(QStringLiteral("controller"));
    QOrvexLoadOptions options;
    options.setDiagnostics(&m_diagnostics);
    options.setStrict(strict);
    if (given)
        options.setReceiver(&controller);
    QCOMPARE(options.receiver(), given ? &controller : nullptr);
    // "wrap" is the file's own check box and wins over anything of the host's name.
    QScopedPointer<QWidget> top(QOrvex::createFromData(
        "<orvex><QWidget>\n"
        "  <QPushButton objectName=\"quit\"/>\n"
        "  <QCheckBox objectName=\"actionWrap\"/>\n"
        "  <signal.connect sender=\"quit\" signal=\"clicked()\" receiver=\"controller\"\n"
        "                  slot=\"on_actionQuit_triggered()\"/>\n"
        "  <signal.connect sender=\"quit\" signal=\"clicked()\" receiver=\"actionWrap\"\n"
        "                  slot=\"toggle()\"/>\n"
        "</QWidget></orvex>\n",
        QStringLiteral("host.xml"), nullptr, options));
    QVERIFY(top);
    // One click fires both connections. In the row without a receiver the check box still toggles,
    // so one failed connection does not cost the other.
    top->findChild<QPushButton *>(QStringLiteral("quit"))->click();
    QCOMPARE(controller.quits, quits);
    QVERIFY(top->findChild<QCheckBox *>(QStringLiteral("actionWrap"))->isChecked());
    QCOMPARE(m_diagnostics.size(), given ? 0 : 1);
    if (!given)
        QCOMPARE(m_diagnostics.first().line(), 4);

    // A receiver deleted before the load is none.
    auto *gone = new Controller;
    options.setReceiver(gone);
    delete gone;
    // The options have to notice the deletion themselves; a plain pointer would still hold the old
    // address.
    QCOMPARE(options.receiver(), nullptr);
}

void tst_Connections::connectSlotsByNameOnTheParent()
{
    // Loaded as the window's child: Qt's own connectSlotsByName finds the objects.
    Window window;
    QOrvexLoadOptions options;
    // The form becomes a child of window and is deleted with it, so it needs no scoped pointer.
    QWidget *form = QOrvex::createFromData("<orvex><QWidget>\n"
                                           "  <layout.vbox>\n"
                                           "    <QLineEdit objectName=\"name\"/>\n"
                                           "    <QPushButton objectName=\"save\"/>\n"
                                           "  </layout.vbox>\n"
                                           "</QWidget></orvex>\n",
                                           QStringLiteral("form.xml"), &window, options);
    QVERIFY(form);
    // Has to come after the load, because Qt searches the children that exist at the time of the
    // call.
    QMetaObject::connectSlotsByName(&window);
    form->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Ada"));
    form->findChild<QPushButton *>(QStringLiteral("save"))->click();
    QCOMPARE(window.saved, 1);
    QCOMPARE(window.typed, QStringLiteral("Ada"));
}

void tst_Connections::connectSlotsByNameOnAController()
{
    Controller controller;
    // The text edit has no name and brings inner objects of Qt's own; none of them may add to the
    // count below.
    QScopedPointer<QWidget> top(load("<QMainWindow objectName=\"window\">\n"
                                     "  <QAction objectName=\"actionQuit\"/>\n"
                                     "  <QAction objectName=\"actionWrap\" checkable=\"true\"/>\n"
                                     "  <QTextEdit/>\n"
                                     "</QMainWindow>\n"));
    QVERIFY(top);
    // on_nothing_clicked names no object, on_actionQuit_destroyedTwice no signal.
    QCOMPARE(QOrvex::connectSlotsByName(top.data(), &controller), 2);
    top->findChild<QAction *>(QStringLiteral("actionQuit"))->trigger();
    // The action starts unchecked, so this sends toggled(true), and the slot stores that value.
    top->findChild<QAction *>(QStringLiteral("actionWrap"))->toggle();
    QCOMPARE(controller.quits, 1);
    QVERIFY(controller.wrapped);
    // With either argument null there is nothing to connect, and the result is 0.
    QCOMPARE(QOrvex::connectSlotsByName(nullptr, &controller), 0);
    QCOMPARE(QOrvex::connectSlotsByName(top.data(), nullptr), 0);
}

// The .moc include that follows is needed because the classes with Q_OBJECT are defined in this
// source file and not in a header.
QTEST_MAIN(tst_Connections)
#include "tst_connections.moc"

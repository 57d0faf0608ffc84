// Whole main windows in UI files: actions and action groups, menus and menu bars, tool
// bars, the status bar and dock widgets, and what a file that uses them wrongly gets.

#include "orvextest.h"
#include "snippet.h"

#include <QOrvex>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

using Kind = QOrvexDiagnostic::Kind;
// Registers the enum with Qt's meta-type system so that a Kind can travel in a QVariant.
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// Puts a prefix before every text of the context "main", as a language would.
class PrefixTranslator : public QTranslator
{
public:
    explicit PrefixTranslator(const QString &prefix) : m_prefix(prefix) {}
    // A QTranslator that has loaded no file reports itself empty, and installTranslator() sends no
    // LanguageChange event for an empty one. Without this override the switch to the second
    // language in textsAreTranslated() would go unannounced.
    bool isEmpty() const override { return false; }
    // Answers from the source text alone, with no catalogue. A null QString means "no translation
    // here", so texts of another context fall through to the next translator or to their source
    // text.
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "main") != 0)
            return QString();
        // With the prefix "de:" the source "Save" becomes "de:Save", so a test can tell from the
        // text alone which translator produced it. The source bytes are read as UTF-8.
        return m_prefix + QString::fromUtf8(source);
    }

private:
    QString m_prefix;
};

// The entries of \a widget as the tests write them: an action's objectName (its text when
// it has none), "-" for a separator, "[text]" for a section and "menu:NAME" for a submenu.
QStringList entries(const QWidget *widget)
{
    // The order of the checks matters: a section is a separator that carries a text, so it has to
    // be caught in the first branch, where the text decides between "-" and "[Export]". A submenu
    // shows up as the action that opens it, hence the step from action to menu() for the name.
    QStringList names;
    for (const QAction *action : widget->actions()) {
        if (action->isSeparator())
            names << (action->text().isEmpty() ? QStringLiteral("-")
                                               : QLatin1Char('[') + action->text() + ']');
        else if (const QMenu *menu = action->menu())
            names << QStringLiteral("menu:") + menu->objectName();
        else
            names << (action->objectName().isEmpty() ? action->text() : action->objectName());
    }
    return names;
}

// Puts one diagnostic on each line. The tests pass the result to QVERIFY2 as the failure message,
// so a failing run shows what the loader reported and where. An empty list gives an empty string.
QString locations(const QList<QOrvexDiagnostic> &diagnostics)
{
    QStringList lines;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        lines << diagnostic.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Most tests here load a piece of XML, require the diagnostics to be empty or to match a list, and
// then look up the built objects by objectName. The slots whose names end in _data fill the tables
// for the test of the same name, which Qt Test runs once per row. Diagnostics gather in one
// member, so cleanup() has to empty it between runs.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void actionProperties();
    void shortcuts_data();
    void shortcuts();
    void actionGroups();
    void actionsOfAPlainWidget();
    void menusAndMenuBar();
    void mainWindowParts();
    void toolButtonsAndMenus();
    void actionsAcrossNestedFiles();
    void buttonBoxButtons();
    void problems_data();
    void problems();
    void actionsCountAgainstTheBudget_data();
    void actionsCountAgainstTheBudget();
    void documentedWindowLoadsClean();
    void textsAreTranslated();
    void strictLoadKeepsActionTextsPlain();
    void loadIntoAMainWindow();

private:
    // Builds \a body and leaves what the loader reported in m_diagnostics. The caller owns the
    // returned widget and puts it in a QScopedPointer. The result is null when the top element
    // can't be built, so tests check it before using it.
    QWidget *load(const QByteArray &body, bool strict = false);

    // The directory handed to the snippet loader. A test that writes another file here can name it
    // by a relative xmlPath. It lives as long as the test object, so files written by one test are
    // still there for the next.
    QTemporaryDir m_dir;
    // Filled by load(), or by tests that pass its address to QOrvexLoadOptions themselves. It has
    // to outlive the load, which writes through the pointer.
    QList<QOrvexDiagnostic> m_diagnostics;
};

QWidget *tst_MainWindow::load(const QByteArray &body, bool strict)
{
    return OrvexTest::loadSnippet(body, m_dir.path(), &m_diagnostics, strict);
}

void tst_MainWindow::cleanup()
{
    // Qt Test calls cleanup() after each test function and each data row, also when a check
    // failed. By then the function has returned and its scoped pointers have deleted their
    // windows, so a window that is still there was really left behind.
    m_diagnostics.clear();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_MainWindow::actionProperties()
{
    // "checked" before "checkable" still checks: it waits for the rest.
    QScopedPointer<QWidget> top(load(
        "<QMainWindow>\n"
        "  <QAction objectName=\"wrap\" checked=\"true\" checkable=\"true\" text=\"&amp;Wrap\"\n"
        "           iconText=\"Wrap\" toolTip=\"Wrap lines\" statusTip=\"Wraps long lines\"\n"
        "           whatsThis=\"Long lines wrap\" shortcutContext=\"WidgetShortcut\"\n"
        "           menuRole=\"PreferencesRole\" priority=\"LowPriority\" autoRepeat=\"false\"\n"
        "           enabled=\"false\" visible=\"false\" data=\"wrap-mode\"/>\n"
        "  <QTextEdit/>\n"
        "</QMainWindow>\n"));
    // A failed QVERIFY returns from the test function, so the lines below may dereference top. The
    // same check guards the other tests.
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *wrap = top->findChild<QAction *>(QStringLiteral("wrap"));
    QVERIFY(wrap);
    // The parent is the window itself, so the action is deleted along with it and needs no owner
    // of its own.
    QCOMPARE(wrap->parent(), top.data());
    QVERIFY(wrap->isCheckable());
    QVERIFY(wrap->isChecked());
    // The XML entity is decoded before the property is set: "&amp;Wrap" in the file arrives as
    // "&Wrap", where "&" marks the mnemonic.
    QCOMPARE(wrap->text(), QStringLiteral("&Wrap"));
    QCOMPARE(wrap->iconText(), QStringLiteral("Wrap"));
    QCOMPARE(wrap->toolTip(), QStringLiteral("Wrap lines"));
    QCOMPARE(wrap->statusTip(), QStringLiteral("Wraps long lines"));
    QCOMPARE(wrap->whatsThis(), QStringLiteral("Long lines wrap"));
    // Enum values are written in the file by their bare key, without the scope: "WidgetShortcut"
    // stands for Qt::WidgetShortcut.
    QCOMPARE(wrap->shortcutContext(), Qt::WidgetShortcut);
    QCOMPARE(wrap->menuRole(), QAction::PreferencesRole);
    QCOMPARE(wrap->priority(), QAction::LowPriority);
    QVERIFY(!wrap->autoRepeat());
    QVERIFY(!wrap->isEnabled());
    QVERIFY(!wrap->isVisible());
    // QAction::data is a QVariant; the attribute's text comes through in a form that converts back
    // to the same string.
    QCOMPARE(wrap->data().toString(), QStringLiteral("wrap-mode"));
    // A main window keeps the actions it defines; its menus and tool bars show them.
    QVERIFY(top->actions().isEmpty());
}

void tst_MainWindow::shortcuts_data()
{
    // The first column is the attribute's text as written in the file, the second the complete
    // list that QAction::shortcuts() must return, in order.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QKeySequence>>("keys");

    QTest::newRow("portable text")
        << QByteArray("Ctrl+S") << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_S)};
    QTest::newRow("any letter case")
        << QByteArray("ctrl+shift+s")
        << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+S"))};
    // A comma joins chords within one sequence, so this is a list of one QKeySequence with two
    // chords. A semicolon, as in the next row, separates whole sequences and gives a list of two.
    QTest::newRow("chords") << QByteArray("Ctrl+K, Ctrl+C")
                            << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+K, Ctrl+C"))};
    QTest::newRow("several") << QByteArray("Ctrl+S; F2")
                             << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_S),
                                                    QKeySequence(Qt::Key_F2)};
    // The first semicolon is the key and the second the separator, so the text splits into
    // "Ctrl+;" and "F2". A plain split at every semicolon would give "Ctrl+", an empty part and
    // "F2".
    QTest::newRow("the semicolon key")
        << QByteArray("Ctrl+;;F2")
        << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+;")), QKeySequence(Qt::Key_F2)};
    // The bindings of a standard key differ between platforms, so the expected list is asked from
    // Qt instead of being written out.
    QTest::newRow("standard key") << QByteArray("Save")
                                  << QKeySequence::keyBindings(QKeySequence::Save);
    // The scoped spelling must give the same as the bare one. Where a platform binds nothing to
    // Quit the expected list is empty, but the load must still report no problem.
    QTest::newRow("standard key, scoped")
        << QByteArray("QKeySequence::Quit") << QKeySequence::keyBindings(QKeySequence::Quit);
    // A standard key expands to all its bindings and the remaining sequences follow them.
    // "Ctrl+Insert" and "Ctrl+Ins" name the same key. The expected list isn't thinned out: where
    // Copy already includes Ctrl+Ins, that sequence stands in it twice.
    QTest::newRow("standard key and another")
        << QByteArray("Copy;Ctrl+Insert")
        << QKeySequence::keyBindings(QKeySequence::Copy) +
               QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Ins"))};
    // A bare word can be a standard key's name or a key's own name. "F1" has to be read as the
    // key, which gives exactly one sequence.
    QTest::newRow("a function key is no standard key")
        << QByteArray("F1") << QList<QKeySequence>{QKeySequence(Qt::Key_F1)};
    // An empty attribute is a valid value that means no shortcut, not a malformed key sequence.
    QTest::newRow("empty clears") << QByteArray("") << QList<QKeySequence>{};
}

void tst_MainWindow::shortcuts()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QKeySequence>, keys);
    // The row's text goes into the XML unescaped, so a new row must write "&", "<" and the double
    // quote as entities.
    QScopedPointer<QWidget> top(
        load("<QWidget>\n  <QAction objectName=\"a\" shortcut=\"" + text + "\"/>\n</QWidget>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    // The whole list is compared, so the order counts too; QAction treats the first entry as its
    // primary shortcut.
    QCOMPARE(top->findChild<QAction *>(QStringLiteral("a"))->shortcuts(), keys);
}

void tst_MainWindow::actionGroups()
{
    // Four groups: one with the default policy, one that isn't exclusive, one that is optional and
    // disabled, and one written inside a menu, where its actions must also become menu entries.
    QScopedPointer<QWidget> top(
        load("<QMainWindow>\n"
             "  <QActionGroup objectName=\"align\">\n"
             "    <QAction objectName=\"left\" checkable=\"true\" checked=\"true\"/>\n"
             "    <QAction objectName=\"right\" checkable=\"true\"/>\n"
             "  </QActionGroup>\n"
             "  <QActionGroup objectName=\"views\" exclusive=\"false\">\n"
             "    <QAction objectName=\"tree\" checkable=\"true\" checked=\"true\"/>\n"
             "    <QAction objectName=\"list\" checkable=\"true\" checked=\"true\"/>\n"
             "  </QActionGroup>\n"
             "  <QActionGroup objectName=\"optional\" exclusionPolicy=\"ExclusiveOptional\"\n"
             "                enabled=\"false\">\n"
             "    <QAction objectName=\"bold\" checkable=\"true\"/>\n"
             "  </QActionGroup>\n"
             "  <QMenuBar>\n"
             "    <QMenu objectName=\"format\">\n"
             "      <QActionGroup objectName=\"inPlace\"><QAction objectName=\"one\"/><QAction "
             "objectName=\"two\"/></QActionGroup>\n"
             "    </QMenu>\n"
             "  </QMenuBar>\n"
             "</QMainWindow>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *align = top->findChild<QActionGroup *>(QStringLiteral("align"));
    QVERIFY(align);
    QCOMPARE(align->parent(), top.data());
    // The file sets no policy on this group, so this is QActionGroup's own default.
    QVERIFY(align->isExclusive());
    QCOMPARE(align->actions().size(), 2);
    QCOMPARE(align->checkedAction()->objectName(), QStringLiteral("left"));
    // Triggering a checkable action checks it, and the exclusive group then unchecks "left". This
    // shows that the actions are really members of the group and not just written inside it.
    top->findChild<QAction *>(QStringLiteral("right"))->trigger();
    QVERIFY(!top->findChild<QAction *>(QStringLiteral("left"))->isChecked());

    auto *views = top->findChild<QActionGroup *>(QStringLiteral("views"));
    // The group must have stopped being exclusive before its actions are checked. If "list" were
    // checked while the default policy still held, "tree" would lose its check mark and the next
    // line would fail.
    QVERIFY(!views->isExclusive());
    QVERIFY(top->findChild<QAction *>(QStringLiteral("tree"))->isChecked());
    QVERIFY(top->findChild<QAction *>(QStringLiteral("list"))->isChecked());

    auto *optional = top->findChild<QActionGroup *>(QStringLiteral("optional"));
    QCOMPARE(optional->exclusionPolicy(), QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The file sets enabled="false" on the group alone; the action gets its disabled state from
    // there.
    QVERIFY(!top->findChild<QAction *>(QStringLiteral("bold"))->isEnabled());

    // A group in a menu adds its actions to the menu.
    auto *format = top->findChild<QMenu *>(QStringLiteral("format"));
    // The group itself is no entry of the menu: its two actions stand there directly, in file
    // order.
    QCOMPARE(entries(format), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    QCOMPARE(top->findChild<QAction *>(QStringLiteral("one"))->actionGroup(),
             top->findChild<QActionGroup *>(QStringLiteral("inPlace")));
}

void tst_MainWindow::actionsOfAPlainWidget()
{
    // "copy" is defined before its use and "paste" after it, so both directions of lookup are
    // covered. Unlike a main window, a plain widget takes the actions defined in it into its own
    // actions() list, where ActionsContextMenu finds them.
    QScopedPointer<QWidget> top(
        load("<QWidget contextMenuPolicy=\"ActionsContextMenu\">\n"
             "  <QAction objectName=\"copy\" text=\"Copy\"/>\n"
             "  <action.separator/>\n"
             "  <action.use name=\"paste\"/>\n"
             "  <QLineEdit objectName=\"field\" contextMenuPolicy=\"ActionsContextMenu\">\n"
             "    <action.use name=\"copy\"/>\n"
             "  </QLineEdit>\n"
             "  <QAction objectName=\"paste\" text=\"Paste\"/>\n"
             "</QWidget>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    // An action stands once in a widget: the use holds its place, the later definition adds
    // it no second time.
    QCOMPARE(entries(top.data()),
             (QStringList{QStringLiteral("copy"), QStringLiteral("-"), QStringLiteral("paste")}));
    // Defined once, used in two widgets.
    auto *field = top->findChild<QLineEdit *>(QStringLiteral("field"));
    // The lists compare pointers, so the field must hold the very same QAction as the window, not
    // a second one with equal texts.
    QCOMPARE(field->actions(), QList<QAction *>{top->findChild<QAction *>(QStringLiteral("copy"))});
}

void tst_MainWindow::menusAndMenuBar()
{
    // Actions used before and after they are defined, a submenu used by name in a tool bar.
    QScopedPointer<QWidget> top(
        load("<QMainWindow objectName=\"window\">\n"
             "  <QMenuBar objectName=\"bar\">\n"
             "    <QMenu objectName=\"fileMenu\" title=\"&amp;File\">\n"
             "      <action.use name=\"open\"/>\n"
             "      <QMenu objectName=\"recent\" title=\"Open &amp;Recent\">\n"
             "        <QAction objectName=\"first\" text=\"a.txt\"/>\n"
             "      </QMenu>\n"
             "      <action.section text=\"Export\"/>\n"
             "      <QAction objectName=\"pdf\" text=\"As PDF\"/>\n"
             "      <action.separator/>\n"
             "      <action.use name=\"quit\"/>\n"
             "    </QMenu>\n"
             "    <QMenu objectName=\"helpMenu\" title=\"&amp;Help\"/>\n"
             "  </QMenuBar>\n"
             "  <QAction objectName=\"open\" text=\"&amp;Open\" shortcut=\"Open\"/>\n"
             "  <QAction objectName=\"quit\" text=\"&amp;Quit\" shortcut=\"Quit\"/>\n"
             "  <QToolBar objectName=\"tools\">\n"
             "    <action.use name=\"open\"/>\n"
             "    <action.use name=\"recent\"/>\n"
             "  </QToolBar>\n"
             "  <QTextEdit objectName=\"editor\"/>\n"
             "</QMainWindow>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    // The cast gives null if the top widget is no QMainWindow. findChild() works on any object,
    // but menuBar() and centralWidget() need the real type.
    auto *window = qobject_cast<QMainWindow *>(top.data());
    auto *bar = top->findChild<QMenuBar *>(QStringLiteral("bar"));
    QCOMPARE(window->menuBar(), bar);
    QCOMPARE(entries(bar),
             (QStringList{QStringLiteral("menu:fileMenu"), QStringLiteral("menu:helpMenu")}));
    auto *fileMenu = top->findChild<QMenu *>(QStringLiteral("fileMenu"));
    QCOMPARE(fileMenu->title(), QStringLiteral("&File"));
    // "open" and "quit" are defined after the menu bar, yet they must stand where the menu uses
    // them and not at its end. The submenu and the section keep their places between them in the
    // same way.
    QCOMPARE(entries(fileMenu), (QStringList{QStringLiteral("open"), QStringLiteral("menu:recent"),
                                             QStringLiteral("[Export]"), QStringLiteral("pdf"),
                                             QStringLiteral("-"), QStringLiteral("quit")}));
    QCOMPARE(entries(top->findChild<QMenu *>(QStringLiteral("recent"))),
             QStringList{QStringLiteral("first")});
    auto *tools = top->findChild<QToolBar *>(QStringLiteral("tools"));
    // Using a menu by name puts the menu's own action into the tool bar, so entries() reports the
    // same submenu here as in the File menu.
    QCOMPARE(entries(tools), (QStringList{QStringLiteral("open"), QStringLiteral("menu:recent")}));
    // The text edit has no cell.role here, unlike in mainWindowParts(), and still becomes the
    // central widget.
    QCOMPARE(window->centralWidget(), top->findChild<QWidget *>(QStringLiteral("editor")));
    // Nothing of the stand-ins that held the places is left behind.
    for (const QAction *action : top->findChildren<QAction *>())
        QVERIFY(action->isVisible());
}

void tst_MainWindow::mainWindowParts()
{
    // Covers the placing attributes together: some parts name their area and others leave it out,
    // so the defaults are checked as well. The order of the elements matters, because a break or a
    // tab relates to the part before it.
    QScopedPointer<QWidget> top(
        load("<QMainWindow dockOptions=\"AnimatedDocks|AllowTabbedDocks\">\n"
             "  <QTextEdit objectName=\"editor\" cell.role=\"central\"/>\n"
             "  <QToolBar objectName=\"file\" movable=\"false\" iconSize=\"16,16\"\n"
             "            toolButtonStyle=\"ToolButtonTextBesideIcon\"/>\n"
             "  <QToolBar objectName=\"edit\"/>\n"
             "  <QToolBar objectName=\"format\" cell.break=\"true\">\n"
             "    <QLineEdit objectName=\"font\"/>\n"
             "  </QToolBar>\n"
             "  <QToolBar objectName=\"side\" cell.area=\"left\" floatable=\"false\"/>\n"
             "  <QStatusBar objectName=\"status\">\n"
             "    <QLabel objectName=\"message\" text=\"Ready\" cell.stretch=\"1\"/>\n"
             "    <QLabel objectName=\"position\" text=\"Ln 1\" cell.role=\"permanent\"/>\n"
             "  </QStatusBar>\n"
             "  <QDockWidget objectName=\"files\" windowTitle=\"Files\"\n"
             "               features=\"DockWidgetMovable\" "
             "allowedAreas=\"LeftDockWidgetArea|RightDockWidgetArea\">\n"
             "    <QTreeWidget objectName=\"tree\"/>\n"
             "  </QDockWidget>\n"
             "  <QDockWidget objectName=\"outline\" cell.area=\"right\"/>\n"
             "  <QDockWidget objectName=\"symbols\" cell.area=\"right\" cell.tabbed=\"true\"/>\n"
             "  <QDockWidget objectName=\"log\" cell.area=\"bottom\"/>\n"
             "</QMainWindow>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *window = qobject_cast<QMainWindow *>(top.data());
    // A flags value is written as key names joined by "|", and the result must hold exactly those
    // flags.
    QCOMPARE(window->dockOptions(), QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    QCOMPARE(window->centralWidget(), top->findChild<QWidget *>(QStringLiteral("editor")));

    // Looks a tool bar up by name. It returns null for a name that isn't there, and the checks
    // below dereference it directly, so the names must match the file.
    const auto bar = [&](const char *name) {
        return top->findChild<QToolBar *>(QLatin1String(name));
    };
    // No area is given for this bar, so it goes to the top.
    QCOMPARE(window->toolBarArea(bar("file")), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(bar("edit")), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(bar("format")), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(bar("side")), Qt::LeftToolBarArea);
    // toolBarBreak() tells whether a break comes before the given bar. "file" and "edit" share the
    // first row, and cell.break starts a new one at "format".
    QVERIFY(!window->toolBarBreak(bar("edit")));
    QVERIFY(window->toolBarBreak(bar("format")));
    QVERIFY(!bar("file")->isMovable());
    QVERIFY(!bar("side")->isFloatable());
    QCOMPARE(bar("file")->iconSize(), QSize(16, 16));
    QCOMPARE(bar("file")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The file sets no orientation: the bar turns vertical because it is docked at the left.
    QCOMPARE(bar("side")->orientation(), Qt::Vertical);
    auto *font = top->findChild<QLineEdit *>(QStringLiteral("font"));
    // A tool bar wraps a plain widget in an action, so the line edit is found through the bar's
    // actions and not as an entry of its own. value(0) gives null for an empty list, where at(0)
    // would assert.
    QVERIFY(bar("format")->actionAt(font->geometry().center()) ||
            bar("format")->widgetForAction(bar("format")->actions().value(0)) == font);

    auto *status = top->findChild<QStatusBar *>(QStringLiteral("status"));
    QCOMPARE(window->statusBar(), status);
    // The window gets a fixed size and is shown first, because the geometry of the labels means
    // nothing until the status bar's layout has run.
    window->resize(640, 480);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *message = top->findChild<QLabel *>(QStringLiteral("message"));
    auto *position = top->findChild<QLabel *>(QStringLiteral("position"));
    QCOMPARE(message->parentWidget(), status);
    // Permanent widgets stand to the right of the normal ones. The strict comparison also rules
    // out that the two labels overlap.
    QVERIFY(message->geometry().right() < position->geometry().left());
    // The stretching label takes what the permanent one leaves.
    QVERIFY(message->width() > status->width() / 2);
    // A temporary message hides normal widgets, never permanent ones.
    status->showMessage(QStringLiteral("Saved"));
    // Polls while events are processed, so the check also passes when the label is hidden a little
    // later.
    QTRY_VERIFY(!message->isVisible());
    QVERIFY(position->isVisible());

    const auto dock = [&](const char *name) {
        return top->findChild<QDockWidget *>(QLatin1String(name));
    };
    // No cell.area is given for this dock, so it goes to the left, which its allowedAreas permit.
    QCOMPARE(window->dockWidgetArea(dock("files")), Qt::LeftDockWidgetArea);
    QCOMPARE(dock("files")->widget(), top->findChild<QWidget *>(QStringLiteral("tree")));
    // Naming a single feature switches the others off: this dock can't be closed or floated.
    QCOMPARE(dock("files")->features(), QDockWidget::DockWidgetMovable);
    QCOMPARE(dock("files")->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(dock("outline")), Qt::RightDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(dock("log")), Qt::BottomDockWidgetArea);
    // tabifiedDockWidgets() leaves out the dock it is asked about, so only "symbols" is expected.
    // cell.tabbed has put it on top of "outline", the dock before it.
    QCOMPARE(window->tabifiedDockWidgets(dock("outline")), QList<QDockWidget *>{dock("symbols")});
    // "log" follows a tabbed dock but doesn't ask for a tab itself, so it shares its area with no
    // other dock.
    QVERIFY(window->tabifiedDockWidgets(dock("log")).isEmpty());
}

void tst_MainWindow::toolButtonsAndMenus()
{
    // Menus inside the two kinds of button, and a menu bar and a tool bar outside a main window,
    // where they are ordinary items of a layout.
    QScopedPointer<QWidget> top(
        load("<QLayoutWidget layout=\"HBox\">\n"
             "  <QAction objectName=\"refresh\" text=\"Refresh\"/>\n"
             "  <QToolButton objectName=\"tool\" ref.defaultAction=\"refresh\">\n"
             "    <QMenu objectName=\"toolMenu\"><QAction objectName=\"hard\"/></QMenu>\n"
             "  </QToolButton>\n"
             "  <QPushButton objectName=\"push\">\n"
             "    <QMenu objectName=\"pushMenu\"><action.use name=\"refresh\"/></QMenu>\n"
             "  </QPushButton>\n"
             "  <QMenuBar objectName=\"inLayout\"><QMenu objectName=\"m\"/></QMenuBar>\n"
             "  <QToolBar objectName=\"barInLayout\"><action.use name=\"refresh\"/></QToolBar>\n"
             "</QLayoutWidget>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *refresh = top->findChild<QAction *>(QStringLiteral("refresh"));
    auto *tool = top->findChild<QToolButton *>(QStringLiteral("tool"));
    QCOMPARE(tool->defaultAction(), refresh);
    // The file gives the button no text: QToolButton takes it from its default action.
    QCOMPARE(tool->text(), QStringLiteral("Refresh"));
    // The nested menu and the default action are independent of each other, and setting one must
    // not displace the other.
    QCOMPARE(tool->menu(), top->findChild<QMenu *>(QStringLiteral("toolMenu")));
    QCOMPARE(top->findChild<QPushButton *>(QStringLiteral("push"))->menu(),
             top->findChild<QMenu *>(QStringLiteral("pushMenu")));
    // The action takes no place in the layout, so counting starts at the tool button: "tool" is 0,
    // "push" 1, "inLayout" 2 and "barInLayout" 3.
    QCOMPARE(top->layout()->indexOf(top->findChild<QWidget *>(QStringLiteral("inLayout"))), 2);
    QCOMPARE(top->layout()->indexOf(top->findChild<QWidget *>(QStringLiteral("barInLayout"))), 3);
}

void tst_MainWindow::actionsAcrossNestedFiles()
{
    // The part uses an action of the window, the window one of the part; the part's own
    // "close" wins inside it over the window's.
    OrvexTest::writeFile(m_dir, QStringLiteral("part.xml"),
                         "<orvex><QWidget objectName=\"part\">\n"
                         "  <QAction objectName=\"find\" text=\"Find\"/>\n"
                         "  <QAction objectName=\"close\" text=\"Close part\"/>\n"
                         "  <QToolBar objectName=\"partBar\" cell.area=\"top\"/>\n"
                         "  <QMenu objectName=\"partMenu\"/>\n"
                         "  <layout.vbox><QToolBar objectName=\"partTools\">\n"
                         "    <action.use name=\"save\"/><action.use name=\"close\"/>\n"
                         "  </QToolBar></layout.vbox>\n"
                         "</QWidget></orvex>\n");
    // "find" is used before the element that loads part.xml, so it can't be resolved until the
    // nested file has been read. That file is found by its bare name because load() works in
    // m_dir.
    QScopedPointer<QWidget> top(
        load("<QMainWindow>\n"
             "  <QAction objectName=\"save\" text=\"Save\"/>\n"
             "  <QAction objectName=\"close\" text=\"Close\"/>\n"
             "  <QToolBar objectName=\"bar\"><action.use name=\"find\"/><action.use "
             "name=\"close\"/></QToolBar>\n"
             "  <QWidget xmlPath=\"part.xml\" cell.role=\"central\"/>\n"
             "</QMainWindow>\n"));
    QVERIFY(top);
    auto *partTools = top->findChild<QToolBar *>(QStringLiteral("partTools"));
    QVERIFY(partTools);
    QCOMPARE(partTools->actions().size(), 2);
    QCOMPARE(partTools->actions().at(0)->text(), QStringLiteral("Save"));
    QCOMPARE(partTools->actions().at(1)->text(), QStringLiteral("Close part"));
    // From the window "find" is the part's, "close" its own: a file's own actions come first.
    auto *bar = top->findChild<QToolBar *>(QStringLiteral("bar"));
    QCOMPARE(bar->actions().size(), 2);
    QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("Find"));
    QCOMPARE(bar->actions().at(1)->text(), QStringLiteral("Close"));
    // The part's tool bar and menu stand in a plain widget: refused there, with their line.
    QStringList problems;
    // Only the file name is kept, because the temporary directory changes from run to run.
    for (const QOrvexDiagnostic &diagnostic : qAsConst(m_diagnostics))
        problems << QStringLiteral("%1:%2 %3")
                        .arg(QFileInfo(diagnostic.file()).fileName())
                        .arg(diagnostic.line())
                        .arg(QOrvexDiagnostic::kindName(diagnostic.kind()));
    QCOMPARE(problems, (QStringList{QStringLiteral("part.xml:4 layout-misuse"),
                                    QStringLiteral("part.xml:5 layout-misuse")}));
}

void tst_MainWindow::buttonBoxButtons()
{
    QScopedPointer<QWidget> top(
        load("<QDialog objectName=\"dialog\">\n"
             "  <layout.vbox>\n"
             "    <QDialogButtonBox objectName=\"box\" standardButtons=\"Ok|Cancel\">\n"
             "      <QPushButton objectName=\"later\" text=\"Remind me later\" "
             "cell.role=\"RejectRole\"/>\n"
             "      <QPushButton objectName=\"apply\" text=\"Apply\" "
             "cell.role=\"QDialogButtonBox::ApplyRole\"/>\n"
             "      <QCheckBox objectName=\"again\" text=\"Ask again\" cell.role=\"ActionRole\"/>\n"
             "      <signal.connect signal=\"accepted()\" receiver=\"dialog\" slot=\"accept()\"/>\n"
             "      <signal.connect signal=\"rejected()\" receiver=\"dialog\" slot=\"reject()\"/>\n"
             "    </QDialogButtonBox>\n"
             "  </layout.vbox>\n"
             "</QDialog>\n"));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *box = top->findChild<QDialogButtonBox *>(QStringLiteral("box"));
    // Returns QAbstractButton and not QPushButton, because one of the three is a check box.
    const auto button = [&](const char *name) {
        return top->findChild<QAbstractButton *>(QLatin1String(name));
    };
    // Ok and Cancel from standardButtons, plus the three written as children.
    QCOMPARE(box->buttons().size(), 5);
    QCOMPARE(box->buttonRole(button("later")), QDialogButtonBox::RejectRole);
    QCOMPARE(box->buttonRole(button("apply")), QDialogButtonBox::ApplyRole);
    QCOMPARE(box->buttonRole(button("again")), QDialogButtonBox::ActionRole);
    QCOMPARE(box->buttonRole(box->button(QDialogButtonBox::Ok)), QDialogButtonBox::AcceptRole);
    // A button of a role emits its box's signal, which the file connected to the dialog.
    auto *dialog = qobject_cast<QDialog *>(top.data());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    qobject_cast<QPushButton *>(button("later"))->click();
    // QDialog::Rejected is 0, which is also the result of a dialog that was never closed. The
    // visibility check on the next line is what shows that reject() really ran.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // The click on "later" hid the dialog, so it is shown again for the accepting path. Ok has the
    // AcceptRole, and the result must change to Accepted.
    dialog->show();
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void tst_MainWindow::problems_data()
{
    // Each row is a body with a single fault and the one diagnostic expected for it. Lines count
    // from the body's first line and columns from 1. A column points at the offending attribute
    // when one attribute is to blame, and otherwise at the element.
    QTest::addColumn<QByteArray>("body");
    // The kind travels as an int, and problems() casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // An object that the rest of the file still built.
    QTest::addColumn<QString>("built");

    // Most rows put their fault between these two pieces. "after" comes behind the fault, so
    // finding it proves that the loader went on.
    const QByteArray window = "<QMainWindow>\n";
    const QByteArray end = "  <QTextEdit objectName=\"after\"/>\n</QMainWindow>\n";
    // "<QToolBar>" fills columns 3 to 12 and "<action.use " columns 13 to 24, so the name
    // attribute starts at 25. The next row has no name to point at and reports the element at 13.
    QTest::newRow("used, never defined")
        << window + "  <QToolBar><action.use name=\"missing\"/></QToolBar>\n" + end
        << int(Kind::UnresolvedReference) << 2 << 25 << "after";
    QTest::newRow("used without a name") << window + "  <QToolBar><action.use/></QToolBar>\n" + end
                                         << int(Kind::UnresolvedReference) << 2 << 13 << "after";
    QTest::newRow("defined twice")
        << window + "  <QAction objectName=\"a\"/>\n  <QAction objectName=\"a\"/>\n" + end
        << int(Kind::ActionMisuse) << 3 << 3 << "a";
    // "<QAction " fills columns 3 to 11 and the objectName attribute columns 12 to 25, so the
    // attribute after it starts at 27. The bad value costs the action its shortcut, not its
    // existence.
    QTest::newRow("no key sequence")
        << window + "  <QAction objectName=\"a\" shortcut=\"Ctrl+Nothing\"/>\n" + end
        << int(Kind::MalformedValue) << 2 << 27 << "a";
    // One bad part makes the whole attribute malformed. It is reported once and at the attribute's
    // column, not at the position of "Hyper+Q".
    QTest::newRow("one of several is no key sequence")
        << window + "  <QAction objectName=\"a\" shortcut=\"Ctrl+S;Hyper+Q\"/>\n" + end
        << int(Kind::MalformedValue) << 2 << 27 << "a";
    // The text is a valid boolean, so this isn't a malformed value: the action refuses it because
    // nothing makes it checkable.
    QTest::newRow("checked, not checkable")
        << window + "  <QAction objectName=\"a\" checked=\"true\"/>\n" + end
        << int(Kind::ValueRefused) << 2 << 27 << "a";
    QTest::newRow("unknown action property")
        << window + "  <QAction objectName=\"a\" colour=\"red\"/>\n" + end
        << int(Kind::UnknownProperty) << 2 << 27 << "a";
    QTest::newRow("cell attribute on an action")
        << window + "  <QAction objectName=\"a\" cell.row=\"1\"/>\n" + end
        << int(Kind::ActionMisuse) << 2 << 27 << "a";
    // The column is 27 again, but this time it is where the child element starts, right after the
    // action's closing bracket at 26.
    QTest::newRow("an action holds no children")
        << window + "  <QAction objectName=\"a\"><QMenu/></QAction>\n" + end
        << int(Kind::ActionMisuse) << 2 << 27 << "a";
    QTest::newRow("action in a layout element")
        << QByteArray("<QWidget>\n  <layout.vbox>\n    <QAction objectName=\"a\"/>\n"
                      "    <QLabel objectName=\"after\"/>\n  </layout.vbox>\n</QWidget>\n")
        << int(Kind::ActionMisuse) << 3 << 5 << "after";
    // The empty last column tells problems() that nothing may be built at all.
    QTest::newRow("action as the top element")
        << QByteArray("<QAction objectName=\"a\"/>\n") << int(Kind::ActionMisuse) << 1 << 1 << "";
    QTest::newRow("unknown action element") << window + "  <action.add name=\"a\"/>\n" + end
                                            << int(Kind::ActionMisuse) << 2 << 3 << "after";
    QTest::newRow("separator in a main window")
        << window + "  <action.separator/>\n" + end << int(Kind::ActionMisuse) << 2 << 3 << "after";
    QTest::newRow("separator with an attribute")
        << QByteArray("<QMenu>\n  <action.separator text=\"x\"/>\n  <QAction "
                      "objectName=\"after\"/>\n</QMenu>\n")
        << int(Kind::ActionMisuse) << 2 << 21 << "after";
    QTest::newRow("group holds a widget")
        << window + "  <QActionGroup objectName=\"g\"><QLabel/></QActionGroup>\n" + end
        << int(Kind::ActionMisuse) << 2 << 32 << "g";
    QTest::newRow("menu in a plain widget")
        << QByteArray("<QWidget>\n  <QMenu objectName=\"m\"/>\n  <QLabel objectName=\"after\"/>\n"
                      "</QWidget>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    QTest::newRow("menu in a layout element")
        << QByteArray("<QWidget>\n  <layout.vbox>\n    <QMenu/>\n  </layout.vbox>\n"
                      "  <QLabel objectName=\"after\"/>\n</QWidget>\n")
        << int(Kind::LayoutMisuse) << 3 << 5 << "after";
    QTest::newRow("menu straight in a main window") << window + "  <QMenu title=\"File\"/>\n" + end
                                                    << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    // The use sits two levels down, so comparing it with the direct parent wouldn't be enough: "m"
    // holds "sub", and "sub" would hold "m" again.
    QTest::newRow("menu used inside itself")
        << QByteArray("<QMenuBar>\n  <QMenu objectName=\"m\">\n    <QMenu objectName=\"sub\">\n"
                      "      <action.use name=\"m\"/>\n    </QMenu>\n  </QMenu>\n"
                      "  <QMenu objectName=\"after\"/>\n</QMenuBar>\n")
        << int(Kind::ActionMisuse) << 4 << 19 << "after";
    // A QMainWindow has a single menu bar and setMenuBar() replaces the old one, so a second one
    // has to be refused before it gets that far.
    QTest::newRow("second menu bar")
        << window + "  <QMenuBar/>\n  <QMenuBar objectName=\"second\"/>\n" + end
        << int(Kind::LayoutMisuse) << 3 << 3 << "after";
    QTest::newRow("second status bar") << window + "  <QStatusBar/>\n  <QStatusBar/>\n" + end
                                       << int(Kind::LayoutMisuse) << 3 << 3 << "after";
    QTest::newRow("tool bar in a plain widget")
        << QByteArray("<QWidget>\n  <QToolBar/>\n  <QLabel objectName=\"after\"/>\n</QWidget>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    QTest::newRow("widget in a menu")
        << QByteArray("<QMenu>\n  <QLabel/>\n  <QAction objectName=\"after\"/>\n</QMenu>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    QTest::newRow("layout on a tool bar")
        << window + "  <QToolBar><layout.hbox/></QToolBar>\n" + end << int(Kind::LayoutMisuse) << 2
        << 13 << "after";
    // "<QDockWidget>" fills columns 3 to 15 and the first label 16 to 24, so the report at 25 is
    // about the second label. A dock holds one widget.
    QTest::newRow("dock with two widgets")
        << window + "  <QDockWidget><QLabel/><QLabel objectName=\"x\"/></QDockWidget>\n" + end
        << int(Kind::LayoutMisuse) << 2 << 25 << "after";
    // An unknown role is reported at the label's own column, 15, whereas the unknown area in the
    // next row is reported at its attribute.
    QTest::newRow("unknown status bar role")
        << window + "  <QStatusBar><QLabel cell.role=\"right\"/></QStatusBar>\n" + end
        << int(Kind::LayoutMisuse) << 2 << 15 << "after";
    QTest::newRow("unknown area") << window +
                                         "  <QToolBar objectName=\"t\" cell.area=\"middle\"/>\n" +
                                         end
                                  << int(Kind::MalformedValue) << 2 << 28 << "t";
    QTest::newRow("break is true or false")
        << window + "  <QToolBar objectName=\"t\" cell.break=\"yes\"/>\n" + end
        << int(Kind::MalformedValue) << 2 << 28 << "t";
    // With no earlier dock there is nothing to tab onto. The dock is reported but still built.
    QTest::newRow("tabbed with no dock before")
        << window + "  <QDockWidget objectName=\"d\" cell.tabbed=\"true\"/>\n" + end
        << int(Kind::LayoutMisuse) << 2 << 31 << "d";
    QTest::newRow("area on a status bar")
        << window + "  <QStatusBar objectName=\"s\" cell.area=\"left\"/>\n" + end
        << int(Kind::LayoutMisuse) << 2 << 30 << "s";
    // The button named here is the faulty one itself: without a role it is reported, yet it still
    // exists below the box.
    QTest::newRow("button-box child without a role")
        << QByteArray("<QDialogButtonBox>\n  <QPushButton objectName=\"after\"/>\n"
                      "</QDialogButtonBox>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    QTest::newRow("button-box role that is none")
        << QByteArray("<QDialogButtonBox>\n  <QPushButton cell.role=\"OkRole\"/>\n"
                      "  <QPushButton objectName=\"after\" cell.role=\"HelpRole\"/>\n"
                      "</QDialogButtonBox>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    QTest::newRow("button-box child that is no button")
        << QByteArray("<QDialogButtonBox>\n  <QLabel cell.role=\"HelpRole\"/>\n"
                      "  <QPushButton objectName=\"after\" cell.role=\"HelpRole\"/>\n"
                      "</QDialogButtonBox>\n")
        << int(Kind::LayoutMisuse) << 2 << 3 << "after";
    // This row closes the window itself instead of using the shared ending, because the button is
    // already called "after" and a second object of that name would make the lookup ambiguous.
    QTest::newRow("default action names no action")
        << window + "  <QToolButton objectName=\"after\" ref.defaultAction=\"nothing\"/>\n"
                    "</QMainWindow>\n"
        << int(Kind::UnresolvedReference) << 2 << 35 << "after";
    QTest::newRow("default action on a push button")
        << window + "  <QPushButton objectName=\"after\" ref.defaultAction=\"a\"/>\n"
                    "</QMainWindow>\n"
        << int(Kind::UnresolvedReference) << 2 << 35 << "after";
}

void tst_MainWindow::problems()
{
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, built);
    // The file's line 1 is "<orvex>".
    QScopedPointer<QWidget> top(load(body));
    // Exactly one: a fault that sets off a second report fails its row too, and the message then
    // lists them all.
    QVERIFY2(m_diagnostics.size() == 1, qPrintable(locations(m_diagnostics)));
    const QOrvexDiagnostic &problem = m_diagnostics.first();
    // Compares the names and not the numbers, so that a failure shows readable kinds.
    QCOMPARE(QOrvexDiagnostic::kindName(problem.kind()), QOrvexDiagnostic::kindName(Kind(kind)));
    // The wrapper's first line pushes the body down by one, so a row that says 2 is reported at 3.
    // The columns don't shift, because the body starts on a line of its own.
    QCOMPARE(problem.line(), line + 1);
    QCOMPARE(problem.column(), column);
    // A file whose top element is refused gives no widget, and there is nothing to search.
    if (built.isEmpty()) {
        QVERIFY(!top);
        return;
    }
    QVERIFY(top);
    // Searches for a QObject because the rows name widgets, menus, actions and action groups
    // alike. findChild() looks below the top widget only, so a row can't name the top element
    // itself.
    QVERIFY(top->findChild<QObject *>(built));
}

void tst_MainWindow::actionsCountAgainstTheBudget_data()
{
    // The number of actions to write, and whether that number goes beyond what one strict load may
    // build.
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("spent");
    // In groups of 900 (an element holds at most StrictMaxChildrenPerElement): the top
    // widget and the six groups are elements too.
    const int room = QOrvex::StrictMaxElementsPerLoad - 7;
    // The 7 holds only while there are six groups, that is, for 4501 to 5400 actions at 900 a
    // group. If StrictMaxElementsPerLoad changes so that either row leaves that range, the 7 has
    // to change with it.
    QTest::newRow("at the limit") << room << false;
    QTest::newRow("one past it") << room + 1 << true;
}

void tst_MainWindow::actionsCountAgainstTheBudget()
{
    QFETCH(int, actions);
    QFETCH(bool, spent);
    QByteArray body = "<QWidget>";
    // The outer loop writes one group per 900 actions. qMin() ends the last group at the total, so
    // it may be shorter than the others.
    for (int i = 0; i < actions; i += 900) {
        body += "<QActionGroup>";
        for (int j = i; j < qMin(actions, i + 900); ++j)
            body += "<QAction/>";
        body += "</QActionGroup>";
    }
    body += "</QWidget>\n";
    // The limit under test belongs to strict loading, hence the second argument.
    QScopedPointer<QWidget> top(load(body, true));
    QVERIFY(top);
    // The groups pass their actions on to the plain widget around them, so its own list counts
    // them all. One element past the limit costs exactly one action, and what was built before it
    // stays.
    QCOMPARE(top->actions().size(), spent ? actions - 1 : actions);
    // Must come before the check below, because first() needs a list that isn't empty.
    QCOMPARE(m_diagnostics.size(), spent ? 1 : 0);
    if (spent)
        QCOMPARE(m_diagnostics.first().kind(), Kind::LoadBudgetExceeded);
}

void tst_MainWindow::documentedWindowLoadsClean()
{
    // The path macro is a string literal, so the compiler joins it with the rest. The docs
    // directory is expected next to the examples.
    QFile page(QStringLiteral(ORVEX_EXAMPLES_DIR "/../docs/ui-format.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    // The search for the XML block starts at this heading, so that a block from an earlier section
    // isn't picked up.
    const int section = text.indexOf("## Main windows");
    QVERIFY(section >= 0);
    // The 7 skips the opening fence: three backquotes, "xml" and the line break. If there is no
    // fence, indexOf() gives -1 and start becomes 6, which the check below rejects because it
    // isn't past the heading.
    const int start = text.indexOf("```xml\n", section) + 7;
    const int end = text.indexOf("```", start);
    QVERIFY(start > section && end > start);
    // The block goes to createFromData() as it stands and not through load(), which would put a
    // wrapper around it.
    QOrvexLoadOptions options;
    options.setDiagnostics(&m_diagnostics);
    // Without a parent the window belongs to the caller, here the scoped pointer.
    QScopedPointer<QWidget> top(QOrvex::createFromData(
        text.mid(start, end - start), QStringLiteral("notes.xml"), nullptr, options));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    auto *window = qobject_cast<QMainWindow *>(top.data());
    QVERIFY(window);
    QCOMPARE(entries(top->findChild<QMenu *>(QStringLiteral("viewMenu"))),
             (QStringList{QStringLiteral("actionWrap"), QStringLiteral("[Text size]"),
                          QStringLiteral("actionSmall"), QStringLiteral("actionLarge")}));
    // The window has to be visible first, or the last check would pass without the action having
    // done anything.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    top->findChild<QAction *>(QStringLiteral("actionQuit"))->trigger();
    QVERIFY(!window->isVisible());
}

void tst_MainWindow::textsAreTranslated()
{
    // A complete file and not a snippet, because the translation context is an attribute of the
    // root element, which load() writes itself.
    const QByteArray file =
        "<orvex tr.context=\"main\">\n"
        "  <QMainWindow>\n"
        "    <QAction objectName=\"save\" text=\"Save\" iconText=\"Store\"\n"
        "             toolTip=\"Save it\" statusTip=\"Saves it\" whatsThis=\"Saving\"/>\n"
        "    <QAction objectName=\"id\" text=\"%1\" tr.notr.text=\"true\"/>\n"
        "    <QMenuBar>\n"
        "      <QMenu objectName=\"file\" title=\"File\" toolTip=\"Files\">\n"
        "        <action.section text=\"Recent\"/>\n"
        "        <action.use name=\"save\"/>\n"
        "      </QMenu>\n"
        "    </QMenuBar>\n"
        "    <QDockWidget objectName=\"dock\" windowTitle=\"Folders\"/>\n"
        "    <QToolBar objectName=\"bar\" windowTitle=\"Main\"/>\n"
        "  </QMainWindow>\n"
        "</orvex>\n";
    // On the stack, so each translator has to be removed from the application before its life
    // ends.
    PrefixTranslator german(QStringLiteral("de:"));
    // Installed before the load, so that the texts are already translated when they are first set.
    QCoreApplication::installTranslator(&german);
    // Receives the translatable texts through a pointer, so it has to live at least as long as the
    // load.
    QList<QOrvexTranslatableText> texts;
    QOrvexLoadOptions options;
    options.setDiagnostics(&m_diagnostics);
    options.setTranslate(true);
    options.setTexts(&texts);
    QScopedPointer<QWidget> top(
        QOrvex::createFromData(file, QStringLiteral("main.xml"), nullptr, options));
    QVERIFY(top);
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    QStringList sources;
    for (const QOrvexTranslatableText &text : qAsConst(texts))
        sources << QStringLiteral("%1 %2").arg(text.line()).arg(text.source());
    // What --extract-strings writes for the translators, with the lines.
    QCOMPARE(sources, (QStringList{QStringLiteral("3 Save"), QStringLiteral("3 Store"),
                                   QStringLiteral("4 Save it"), QStringLiteral("4 Saves it"),
                                   QStringLiteral("4 Saving"), QStringLiteral("7 File"),
                                   QStringLiteral("7 Files"), QStringLiteral("8 Recent"),
                                   QStringLiteral("12 Folders"), QStringLiteral("13 Main")}));

    auto *save = top->findChild<QAction *>(QStringLiteral("save"));
    auto *menu = top->findChild<QMenu *>(QStringLiteral("file"));
    auto *dock = top->findChild<QDockWidget *>(QStringLiteral("dock"));
    // Reads the texts anew at each call and in a fixed order, so the same list serves before and
    // after the change of language. The menu's first action is the section, which has no name to
    // look it up by.
    const auto shown = [&] {
        return QStringList{save->text(),
                           save->iconText(),
                           save->toolTip(),
                           save->statusTip(),
                           save->whatsThis(),
                           top->findChild<QAction *>(QStringLiteral("id"))->text(),
                           menu->title(),
                           menu->toolTip(),
                           menu->actions().first()->text(),
                           dock->windowTitle(),
                           top->findChild<QToolBar *>(QStringLiteral("bar"))->windowTitle()};
    };
    QCOMPARE(shown(), (QStringList{QStringLiteral("de:Save"), QStringLiteral("de:Store"),
                                   QStringLiteral("de:Save it"), QStringLiteral("de:Saves it"),
                                   QStringLiteral("de:Saving"), QStringLiteral("%1"),
                                   QStringLiteral("de:File"), QStringLiteral("de:Files"),
                                   QStringLiteral("de:Recent"), QStringLiteral("de:Folders"),
                                   QStringLiteral("de:Main")}));

    // Another language: the window sets every text again.
    PrefixTranslator french(QStringLiteral("fr:"));
    // The first translator is taken out before the second goes in, so that only one can answer for
    // the context.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::installTranslator(&french);
    // Polls, because the window may set its texts only once events are processed.
    QTRY_COMPARE(save->text(), QStringLiteral("fr:Save"));
    // Copied while the French translator is still installed: removing it is another change of
    // language and may set the texts again.
    const QStringList retranslated = shown();
    QCoreApplication::removeTranslator(&french);
    // Each text must carry the new prefix. "%1" is the one exception, because the file excludes it
    // from translation.
    for (const QString &text : retranslated)
        QVERIFY2(text.startsWith(QLatin1String("fr:")) || text == QLatin1String("%1"),
                 qPrintable(text));
}

void tst_MainWindow::strictLoadKeepsActionTextsPlain()
{
    // A tool tip is rich text wherever Qt shows it; a strict load escapes it, as on widgets.
    const QByteArray body =
        "<QMainWindow>\n"
        "  <QAction objectName=\"a\" text=\"&lt;b&gt;Bold&lt;/b&gt;\"\n"
        "           toolTip=\"&lt;img src=x&gt;\" whatsThis=\"&lt;b&gt;w&lt;/b&gt;\"/>\n"
        "  <QTextEdit/>\n"
        "</QMainWindow>\n";
    // Loads the same body in both modes, so the non-strict pass shows that the markup really
    // arrives when nothing escapes it.
    for (const bool strict : {false, true}) {
        QScopedPointer<QWidget> top(load(body, strict));
        QVERIFY(top);
        auto *action = top->findChild<QAction *>(QStringLiteral("a"));
        // The file's entities are decoded by the XML reader, so the text holds real angle
        // brackets. It must be the same in both modes, since escaping is for the rich-text
        // properties.
        QCOMPARE(action->text(), QStringLiteral("<b>Bold</b>"));
        // In a strict load the "<" of the tag is escaped, so "<img" no longer occurs in the tool
        // tip.
        QCOMPARE(action->toolTip().contains(QLatin1String("<img")), !strict);
        QCOMPARE(action->whatsThis().contains(QLatin1String("<b>")), !strict);
    }
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
}

// A program's own main window filled from the example, as setupUi(this) fills it.
void tst_MainWindow::loadIntoAMainWindow()
{
    // Here the caller owns the window and the loader only fills it. What it adds becomes part of
    // the window and is destroyed with it at the end of the function.
    QMainWindow window;
    QOrvexLoadOptions options;
    options.setDiagnostics(&m_diagnostics);
    QVERIFY(QOrvex::loadInto(&window, QStringLiteral(ORVEX_EXAMPLES_DIR "/ui/mainwindow.xml"),
                             options));
    QVERIFY2(m_diagnostics.isEmpty(), qPrintable(locations(m_diagnostics)));
    // QMainWindow::menuBar() creates an empty bar when there is none, so a null check would prove
    // nothing. The name shows that this one comes from the file.
    QCOMPARE(window.menuBar()->objectName(), QStringLiteral("menuBar"));
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("editor"));
    // The parent is the window that was passed in, just as a created window is the parent of its
    // own actions.
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("actionQuit"))->parent(), &window);
    // Both checks below look for something that is no longer visible, so the window must have been
    // on screen first.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // toggle() flips the check state, and the connection in the example has to carry that on to
    // the dock and hide it.
    window.findChild<QAction *>(QStringLiteral("actionShowFiles"))->toggle();
    QVERIFY(!window.findChild<QDockWidget *>(QStringLiteral("filesDock"))->isVisible());
    window.findChild<QAction *>(QStringLiteral("actionQuit"))->trigger();
    QVERIFY(!window.isVisible());
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"

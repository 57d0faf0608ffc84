/*
 * Puts together a complete notes editor window from plain Qt Widgets calls and returns it without
 * showing it. The actions come first because the menus and the tool bar share the same action
 * objects; the bars, the dock and the editor follow, and the connections come last, once their
 * senders and receivers exist. Everything made here ends up below the window in the ownership
 * tree, so deleting the window frees it all.
 */
#include "mainwindow.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace OrvexBench {

namespace {

// Creates a widget below its parent and names it in one step. W needs a constructor that accepts
// just a parent, and the name must be Latin-1 because it is decoded as such.
template<class W>
W *make(const char *name, QWidget *parent)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The parent only owns the action. Its shortcuts start to work once the action is added to a
// widget, which happens here when the menus are filled.
QAction *action(const char *name, const QString &text, QObject *parent)
{
    auto *made = new QAction(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    return made;
}

} // namespace

// The window as uic would write it, in the order of the file (tst_mainwindowform compares
// it with the example, so the benchmark builds what the file describes).
QMainWindow *buildWindowByHand()
{
    auto *window = make<QMainWindow>("mainWindow", nullptr);
    window->setWindowTitle(QStringLiteral("Notes"));
    window->setMinimumSize(640, 420);
    // This replaces the whole set of dock options, so nested docks stay off.
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    QAction *newAction = action("actionNew", QStringLiteral("&New"), window);
    // A standard key brings the platform's full list of bindings for the command, whereas
    // setShortcut installs a single sequence.
    newAction->setShortcuts(QKeySequence::New);
    newAction->setStatusTip(QStringLiteral("Start a new note"));
    QAction *open = action("actionOpen", QStringLiteral("&Open\u2026"), window);
    // Tool buttons show the icon text, so the button reads "Open" while the menu entry keeps its
    // mnemonic and ellipsis.
    open->setIconText(QStringLiteral("Open"));
    open->setShortcuts(QKeySequence::Open);
    open->setStatusTip(QStringLiteral("Open a note"));
    QAction *save = action("actionSave", QStringLiteral("&Save"), window);
    save->setShortcuts(QKeySequence::Save);
    save->setStatusTip(QStringLiteral("Save the note"));
    QAction *saveAs = action("actionSaveAs", QStringLiteral("Save &As\u2026"), window);
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction *quit = action("actionQuit", QStringLiteral("&Quit"), window);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // On macOS the role moves the entry into the application menu; stating it avoids relying on a
    // match by the entry's text.
    quit->setMenuRole(QAction::QuitRole);
    quit->setStatusTip(QStringLiteral("Close the window"));

    QAction *undo = action("actionUndo", QStringLiteral("&Undo"), window);
    undo->setShortcuts(QKeySequence::Undo);
    // A new editor has nothing to undo, redo, cut or copy, so these four actions start disabled.
    // The editor's availability signals, connected at the end, switch them from then on.
    undo->setEnabled(false);
    QAction *redo = action("actionRedo", QStringLiteral("&Redo"), window);
    redo->setShortcuts(QKeySequence::Redo);
    redo->setEnabled(false);
    QAction *cut = action("actionCut", QStringLiteral("Cu&t"), window);
    cut->setShortcuts(QKeySequence::Cut);
    cut->setEnabled(false);
    QAction *copy = action("actionCopy", QStringLiteral("&Copy"), window);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setEnabled(false);
    QAction *paste = action("actionPaste", QStringLiteral("&Paste"), window);
    paste->setShortcuts(QKeySequence::Paste);
    QAction *selectAll = action("actionSelectAll", QStringLiteral("Select &All"), window);
    selectAll->setShortcuts(QKeySequence::SelectAll);

    QAction *showFiles = action("actionShowFiles", QStringLiteral("&Files"), window);
    // Either key toggles the dock; the first one is the primary shortcut, the one a menu displays.
    showFiles->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::Key_F9)});
    showFiles->setCheckable(true);
    // Checked before toggled is connected, so no slot runs here. The state has to match the dock,
    // which starts out visible in the window.
    showFiles->setChecked(true);
    showFiles->setStatusTip(QStringLiteral("Show or hide the notes folder"));
    QAction *showToolBar = action("actionShowToolBar", QStringLiteral("&Tool Bar"), window);
    showToolBar->setCheckable(true);
    showToolBar->setChecked(true);
    QAction *showStatusBar = action("actionShowStatusBar", QStringLiteral("&Status Bar"), window);
    showStatusBar->setCheckable(true);
    showStatusBar->setChecked(true);
    QAction *about = action("actionAbout", QStringLiteral("&About Notes"), window);
    about->setMenuRole(QAction::AboutRole);

    auto *menuBar = make<QMenuBar>("menuBar", window);
    window->setMenuBar(menuBar);
    auto *fileMenu = make<QMenu>("fileMenu", menuBar);
    fileMenu->setTitle(QStringLiteral("&File"));
    // Being a child of the menu bar does not make a menu appear in it; adding the menu's own
    // action does, and the order of these calls is the order of the menus.
    menuBar->addAction(fileMenu->menuAction());
    fileMenu->addAction(newAction);
    fileMenu->addAction(open);
    fileMenu->addAction(save);
    fileMenu->addAction(saveAs);
    fileMenu->addSeparator();
    fileMenu->addAction(quit);
    auto *editMenu = make<QMenu>("editMenu", menuBar);
    editMenu->setTitle(QStringLiteral("&Edit"));
    menuBar->addAction(editMenu->menuAction());
    editMenu->addAction(undo);
    editMenu->addAction(redo);
    editMenu->addSeparator();
    editMenu->addAction(cut);
    editMenu->addAction(copy);
    editMenu->addAction(paste);
    editMenu->addSeparator();
    editMenu->addAction(selectAll);
    auto *viewMenu = make<QMenu>("viewMenu", menuBar);
    viewMenu->setTitle(QStringLiteral("&View"));
    menuBar->addAction(viewMenu->menuAction());
    // A section is a separator with a title; some styles draw only the line.
    viewMenu->addSection(QStringLiteral("Panels"));
    viewMenu->addAction(showFiles);
    viewMenu->addAction(showToolBar);
    viewMenu->addAction(showStatusBar);
    auto *helpMenu = make<QMenu>("helpMenu", menuBar);
    helpMenu->setTitle(QStringLiteral("&Help"));
    menuBar->addAction(helpMenu->menuAction());
    helpMenu->addAction(about);

    auto *toolBar = make<QToolBar>("mainToolBar", window);
    toolBar->setWindowTitle(QStringLiteral("Main"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->addAction(newAction);
    toolBar->addAction(open);
    toolBar->addAction(save);
    toolBar->addSeparator();
    toolBar->addAction(undo);
    toolBar->addAction(redo);

    auto *statusBar = make<QStatusBar>("statusBar", window);
    window->setStatusBar(statusBar);
    auto *position = make<QLabel>("cursorPosition", statusBar);
    position->setText(QStringLiteral("Ln 1, Col 1"));
    // A permanent widget is not covered by temporary messages, so the label stays visible while
    // status tips are shown.
    statusBar->addPermanentWidget(position);

    auto *dock = new QDockWidget(window, Qt::WindowFlags());
    dock->setObjectName(QStringLiteral("filesDock"));
    dock->setWindowTitle(QStringLiteral("Files"));
    // The floatable feature is left out, so the dock can change sides or be closed but not become
    // a window of its own.
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto *tree = make<QTreeWidget>("fileTree", dock);
    tree->setHeaderHidden(true);
    tree->setHeaderLabels({QStringLiteral("Name")});
    // An item attaches itself to the tree or item passed as its parent, which then owns it. That
    // is why the file entries need no variable.
    auto *notes = new QTreeWidgetItem(tree, {QStringLiteral("Notes")});
    new QTreeWidgetItem(notes, {QStringLiteral("groceries.txt")});
    new QTreeWidgetItem(notes, {QStringLiteral("ideas.txt")});
    auto *drafts = new QTreeWidgetItem(tree, {QStringLiteral("Drafts")});
    new QTreeWidgetItem(drafts, {QStringLiteral("letter.txt")});
    dock->setWidget(tree);

    auto *editor = make<QPlainTextEdit>("editor", window);
    editor->setPlaceholderText(QStringLiteral("Write here\u2026"));
    window->setCentralWidget(editor);

    QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
    // Clearing the editor also drops its undo history, so New cannot be undone.
    QObject::connect(newAction, &QAction::triggered, editor, &QPlainTextEdit::clear);
    QObject::connect(undo, &QAction::triggered, editor, &QPlainTextEdit::undo);
    QObject::connect(redo, &QAction::triggered, editor, &QPlainTextEdit::redo);
    QObject::connect(cut, &QAction::triggered, editor, &QPlainTextEdit::cut);
    QObject::connect(copy, &QAction::triggered, editor, &QPlainTextEdit::copy);
    QObject::connect(paste, &QAction::triggered, editor, &QPlainTextEdit::paste);
    QObject::connect(selectAll, &QAction::triggered, editor, &QPlainTextEdit::selectAll);
    // These signals carry a bool that feeds straight into setEnabled. copyAvailable follows the
    // selection and drives both cut and copy.
    QObject::connect(editor, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    QObject::connect(editor, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    QObject::connect(editor, &QPlainTextEdit::copyAvailable, cut, &QAction::setEnabled);
    QObject::connect(editor, &QPlainTextEdit::copyAvailable, copy, &QAction::setEnabled);
    // toggled fires for clicks and for setChecked calls alike, so changing an action in code moves
    // its panel too.
    QObject::connect(showFiles, &QAction::toggled, dock, &QWidget::setVisible);
    QObject::connect(showToolBar, &QAction::toggled, toolBar, &QWidget::setVisible);
    QObject::connect(showStatusBar, &QAction::toggled, statusBar, &QWidget::setVisible);
    // The window has no parent, so the caller owns it.
    return window;
}

} // namespace OrvexBench

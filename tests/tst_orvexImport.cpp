// orvex-import: every form of tests/data/designer built by QUiLoader and, converted, by the
// loader must give the same widgets, texts, states, items, references and geometry; the
// forms in designer/dropped give exactly the warnings and exit status the tool promises.

#include "designerform.h"
#include "orvextest.h"

#include <QOrvex>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QPixmap>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>
#include <QUiLoader>
#include <QWizard>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// An empty name gives the designer directory itself, which roundTrip_data() lists to find its
// forms.
QString designerPath(const QString &name)
{
    return OrvexTest::dataPath(QStringLiteral("designer/") + name);
}

// A file that cannot be opened reads as empty bytes, not as an error. The converter refuses an
// empty form as XML that ends too early, so a missing form still fails the test that asked for it,
// at its check that the form was readable.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The widgets a form names, by name: Qt's own inner widgets (unnamed or "qt_...") left out.
QHash<QString, QWidget *> namedWidgets(QWidget *top)
{
    // Keyed by object name, so two widgets with one name share an entry and the later one found
    // stays. The forms compared here need unique names for each widget to be looked at.
    QHash<QString, QWidget *> widgets;
    // The top widget goes in without the name filter, as findChildren() returns descendants and
    // not the widget itself. It is compared like the others, under its own name.
    widgets.insert(top->objectName(), top);
    // The search is recursive, so pages, panes and widgets inside docks are found at whatever
    // depth they sit.
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            widgets.insert(name, widget);
    }
    return widgets;
}

// Walks up past parents that are unnamed or Qt's own and returns the first name the form could
// have given. A tab page, for example, sits in the tab widget's inner stack, whose name starts
// with "qt_", so the answer is the tab widget's name. A widget with no such ancestor, the top one
// included, gives an empty string.
QString namedParent(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty() &&
            !parent->objectName().startsWith(QLatin1String("qt_")))
            return parent->objectName();
    }
    return QString();
}

// Properties whose values must agree wherever a widget has them.
const char *const ComparedProperties[] = {"text",
                                          "title",
                                          "windowTitle",
                                          "toolTip",
                                          "statusTip",
                                          "placeholderText",
                                          "plainText",
                                          "checked",
                                          "checkable",
                                          "enabled",
                                          "value",
                                          "minimum",
                                          "maximum",
                                          "singleStep",
                                          "currentIndex",
                                          "currentText",
                                          "currentRow",
                                          "alignment",
                                          "font",
                                          "sizePolicy",
                                          "frameShape",
                                          "frameShadow",
                                          "orientation",
                                          "maxLength",
                                          "echoMode",
                                          "standardButtons",
                                          "wordWrap",
                                          "flat",
                                          "date",
                                          "time",
                                          "minimumSize",
                                          "maximumSize",
                                          "widgetResizable",
                                          "count"};

// What item widgets and containers hold, as text lines to compare.
QStringList contents(const QWidget *widget)
{
    // The first chain of casts takes one branch at most and lists items or pages. The checks after
    // it stand alone and add to the same list, so a tree widget gives its items, then its
    // selection line, then its header line. The order of the lines matters, as the two lists are
    // compared whole.
    QStringList lines;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        // QIcon has no equality operator, so an icon is compared just by whether there is one.
        for (int i = 0; i < combo->count(); ++i)
            lines << combo->itemText(i) + QLatin1Char('|') +
                         QString::number(combo->itemIcon(i).isNull());
    } else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem *item = list->item(i);
            // The flags go in as one number, so an item that differs in being editable, enabled or
            // checkable gives a different line.
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(item->text(), item->toolTip())
                         .arg(item->data(Qt::CheckStateRole).toInt())
                         .arg(int(item->flags()));
        }
    } else if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
        // A std::function, since the lambda calls itself by name. It captures walk and lines by
        // reference, so it must not outlive this branch.
        const std::function<void(const QTreeWidgetItem *, int)> walk =
            [&](const QTreeWidgetItem *item, int depth) {
                QStringList columns;
                for (int c = 0; c < item->columnCount(); ++c)
                    columns << item->text(c) + QLatin1Char('/') + item->toolTip(c);
                // The dashes show the depth, so items that moved to another parent do not compare
                // equal. With one column and no tool tips, a top-level item "a" with a child "b"
                // gives "-a/" and then "--b/"; the header item has no dash.
                lines << QString(depth, QLatin1Char('-')) + columns.join(QLatin1Char('|'));
                for (int i = 0; i < item->childCount(); ++i)
                    walk(item->child(i), depth + 1);
            };
        // The header is a tree item too, so the same walk reads its texts and tool tips. It goes
        // in at depth 0, which sets it apart from the top-level items at depth 1.
        walk(tree->headerItem(), 0);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 1);
    } else if (const auto *table = qobject_cast<const QTableWidget *>(widget)) {
        // The size comes first, so a table that has lost an empty row or column still differs.
        lines << QStringLiteral("%1x%2").arg(table->rowCount()).arg(table->columnCount());
        for (int c = 0; c < table->columnCount(); ++c) {
            // A column without a header item returns null here and is written as "-", which keeps
            // it apart from a header item whose text is empty.
            const QTableWidgetItem *header = table->horizontalHeaderItem(c);
            lines << QStringLiteral("column %1: %2").arg(c).arg(header ? header->text() : "-");
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem *header = table->verticalHeaderItem(r);
            // The row's line starts with its header, or "-" for none, and its cells follow in
            // column order.
            QStringList cells{header ? header->text() : QStringLiteral("-")};
            for (int c = 0; c < table->columnCount(); ++c) {
                // A cell nobody filled has no item and gives "-". A cell with text "x" and neither
                // alignment nor colour set gives "x/0/#ff000000", since an unset brush is black;
                // so an item with empty text is not mistaken for a missing one.
                const QTableWidgetItem *item = table->item(r, c);
                cells << (item ? item->text() + QLatin1Char('/') +
                                     QString::number(item->textAlignment()) + QLatin1Char('/') +
                                     item->foreground().color().name(QColor::HexArgb)
                               : QStringLiteral("-"));
            }
            lines << cells.join(QLatin1Char('|'));
        }
    } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        // A page is identified by its object name, as the two widget trees share no pointers. The
        // order of the lines checks the order of the tabs.
        for (int i = 0; i < tabs->count(); ++i)
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(tabs->widget(i)->objectName(), tabs->tabText(i), tabs->tabToolTip(i))
                         .arg(tabs->tabIcon(i).isNull());
    } else if (const auto *box = qobject_cast<const QToolBox *>(widget)) {
        for (int i = 0; i < box->count(); ++i)
            lines << box->widget(i)->objectName() + QLatin1Char('|') + box->itemText(i);
    } else if (const auto *splitter = qobject_cast<const QSplitter *>(widget)) {
        // QSplitter counts its panes and not the handles between them, so the lines are the form's
        // own widgets in order.
        for (int i = 0; i < splitter->count(); ++i)
            lines << splitter->widget(i)->objectName();
    }
    // Not part of the chain above: list, tree and table widgets are item views as well, and need
    // these lines after their items.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        lines << QStringLiteral("selection %1 %2")
                     .arg(view->selectionMode())
                     .arg(view->selectionBehavior());
    // A tree view has one header and a table view two. The horizontal one goes in first, so line n
    // means the same header in both lists that are compared.
    QList<const QHeaderView *> headers;
    if (const auto *tree = qobject_cast<const QTreeView *>(widget))
        headers << tree->header();
    else if (const auto *table = qobject_cast<const QTableView *>(widget))
        headers << table->horizontalHeader() << table->verticalHeader();
    // A header is an inner widget that namedWidgets() may leave out, so its settings are read
    // here, through the view that owns it.
    for (const QHeaderView *header : headers)
        lines << QStringLiteral("header hidden %1 stretch %2 sizes %3-%4 sort %5")
                     .arg(header->isHidden())
                     .arg(header->stretchLastSection())
                     .arg(header->minimumSectionSize())
                     .arg(header->defaultSectionSize())
                     .arg(header->isSortIndicatorShown());
    // The form's widget is the one inside the sub-window. The sub-window is a frame around it, so
    // the inner name is reported next to the frame's title.
    if (const auto *area = qobject_cast<const QMdiArea *>(widget)) {
        for (const QMdiSubWindow *window : area->subWindowList())
            lines << QStringLiteral("sub-window %1|%2")
                         .arg(window->widget()->objectName(), window->windowTitle());
    }
    // The ids are part of the lines because they decide the order in which the wizard runs its
    // pages; the same pages under other ids would not be the same wizard.
    if (const auto *wizard = qobject_cast<const QWizard *>(widget)) {
        for (int id : wizard->pageIds())
            lines << QStringLiteral("page %1 %2|%3|%4")
                         .arg(id)
                         .arg(wizard->page(id)->objectName(), wizard->page(id)->title(),
                              wizard->page(id)->subTitle());
    }
    // A command link button is also a QAbstractButton, so it goes on to get the group and icon
    // lines below.
    if (const auto *link = qobject_cast<const QCommandLinkButton *>(widget))
        lines << link->description();
    // The buddy is compared by name, as each tree has its own widgets. "-" stands for no buddy, so
    // a reference that was lost shows up.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        lines
            << QStringLiteral("buddy %1").arg(label->buddy() ? label->buddy()->objectName() : "-");
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QButtonGroup *group = button->group();
        // Without a group the second value is false by the && and not read from a null pointer, so
        // a lone button gives "group - 0".
        lines << QStringLiteral("group %1 %2")
                     .arg(group ? group->objectName() : QStringLiteral("-"))
                     .arg(group && group->exclusive());
        lines << QStringLiteral("icon null %1").arg(button->icon().isNull());
    }
    // Written for every widget, which means the list is never empty.
    lines << QStringLiteral("cursor %1").arg(widget->cursor().shape());
    return lines;
}

// The named widgets in the order Tab visits them.
QStringList focusChain(QWidget *top)
{
    // The chain holds Qt's inner widgets too, and those the two loaders may create in another
    // order. Leaving out unnamed and "qt_" widgets compares just the order a user would notice
    // among the form's widgets.
    QStringList names;
    QWidget *widget = top;
    // The focus chain is a ring and normally ends the loop by coming back to top. The guard bounds
    // the walk at 1000 steps if it does not.
    for (int guard = 0; guard < 1000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == top)
            break;
        // Qt::TabFocus is one bit of the policy, so strong and wheel focus, which include it,
        // count as well. A widget that takes focus by click alone is skipped.
        if (widget->focusPolicy() & Qt::TabFocus && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            names << widget->objectName();
    }
    return names;
}

// A main window's actions, menus, tool bars, docks and status bar, as text lines: every named
// action with its texts, shortcuts and states, each widget's entries in order, and where the
// window put its parts.
QStringList windowParts(QWidget *top)
{
    // The text form is used twice by roundTrip(): to compare the two windows with each other, and
    // to see whether a connection changed anything. State that a signal may change, such as
    // checked, enabled and visible, therefore has to appear in the lines.
    QStringList lines;
    QList<QAction *> actions;
    // Unnamed actions are passed over: Qt makes some itself, and separators have no name to match
    // them by. Separators still show up below, as "-" among a widget's entries.
    for (QAction *action : top->findChildren<QAction *>()) {
        if (!action->objectName().isEmpty())
            actions << action;
    }
    // findChildren() follows the order of creation, which may differ between the loaders without
    // any visible effect. Sorting by name leaves that difference out; the order that counts is
    // checked through the entries below.
    std::sort(actions.begin(), actions.end(),
              [](QAction *a, QAction *b) { return a->objectName() < b->objectName(); });
    for (const QAction *action : qAsConst(actions)) {
        // PortableText gives the same string whatever the platform and language, and an action may
        // have several shortcuts, joined here with ";".
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        // Four strings fill %1 to %4 in one call, and the calls after it fill %5 to %9 in turn. An
        // action outside any group ends in "group -".
        lines << QStringLiteral("action %1 \"%2\" tip \"%3\" keys %4 checkable %5 checked %6 "
                                "enabled %7 role %8 group %9")
                     .arg(action->objectName(), action->text(), action->statusTip(),
                          keys.join(QLatin1Char(';')))
                     .arg(action->isCheckable())
                     .arg(action->isChecked())
                     .arg(action->isEnabled())
                     .arg(int(action->menuRole()))
                     .arg(action->actionGroup() ? action->actionGroup()->objectName()
                                                : QStringLiteral("-"));
    }
    // A QHash has no fixed order, and two of them with equal keys may list these differently, so
    // the names are sorted before the lines are written.
    const QHash<QString, QWidget *> widgets = namedWidgets(top);
    QStringList names = widgets.keys();
    names.sort();
    for (const QString &name : qAsConst(names)) {
        QWidget *widget = widgets.value(name);
        QStringList entries;
        // The entries keep their order, as it is what a menu or tool bar shows. An action that
        // opens a menu is named after the menu, so a File menu holding one action and a separator
        // reads "menu:..." on the menu bar and "name,-" on the menu itself.
        for (const QAction *action : widget->actions())
            entries << (action->menu() ? QStringLiteral("menu:") + action->menu()->objectName()
                        : action->isSeparator() ? QStringLiteral("-")
                                                : action->objectName());
        // isVisibleTo() tells whether the widget would show along with top, so a widget hidden on
        // purpose is told apart from one whose window is not open.
        lines << QStringLiteral("%1 visible %2 entries %3")
                     .arg(name)
                     .arg(widget->isVisibleTo(top))
                     .arg(entries.join(QLatin1Char(',')));
    }
    // Other top widgets stop after the action and entry lines; the places asked for below exist
    // just in a main window.
    if (auto *window = qobject_cast<QMainWindow *>(top)) {
        // menuWidget() and findChild() look without touching. QMainWindow's menuBar() and
        // statusBar() would create a missing bar, and the comparison would then change the window
        // it describes and hide that the bar was missing.
        lines << QStringLiteral("menu bar %1 status bar %2 central %3")
                     .arg(window->menuWidget() ? window->menuWidget()->objectName() : QString(),
                          window->findChild<QStatusBar *>()
                              ? window->findChild<QStatusBar *>()->objectName()
                              : QString(),
                          window->centralWidget() ? window->centralWidget()->objectName()
                                                  : QString());
        // Tool bars, and the docks after them, are not sorted: they come in the order found, so
        // both windows must have created them in the same order for the lines to match.
        for (QToolBar *bar : window->findChildren<QToolBar *>())
            lines << QStringLiteral("tool bar %1 area %2 break %3")
                         .arg(bar->objectName())
                         .arg(int(window->toolBarArea(bar)))
                         .arg(window->toolBarBreak(bar));
        for (QDockWidget *dock : window->findChildren<QDockWidget *>())
            lines << QStringLiteral("dock %1 area %2")
                         .arg(dock->objectName())
                         .arg(int(window->dockWidgetArea(dock)));
    }
    return lines;
}

// One connection as the form spells it: object names for the two ends and signatures such as
// "clicked()" for signal and slot. emitSignal() takes the first two fields.
struct FormConnection
{
    QString sender, signal, receiver, slot;
};

// The connections a Designer form lists.
QVector<FormConnection> formConnections(const QByteArray &form)
{
    QVector<FormConnection> connections;
    QXmlStreamReader reader(form);
    FormConnection current;
    // A form that is not well-formed ends the loop too, since the reader counts as at its end
    // after an error; the connections read up to there are returned.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Taken once per start tag. A <connection> clears what was collected, so a field missing
        // in one connection is not filled from the one before it.
        const auto name = reader.name();
        if (name == QLatin1String("connection"))
            current = FormConnection();
        else if (name == QLatin1String("sender"))
            current.sender = reader.readElementText();
        else if (name == QLatin1String("signal"))
            current.signal = reader.readElementText();
        else if (name == QLatin1String("receiver"))
            current.receiver = reader.readElementText();
        else if (name == QLatin1String("slot")) {
            // The slot comes last of the four in a Designer connection, so reading it completes
            // the entry. Hints and other children that follow add nothing.
            current.slot = reader.readElementText();
            connections << current;
        }
    }
    return connections;
}

// Emits \a signal of the object \a name of \a top, with false for a bool argument.
bool emitSignal(QWidget *top, const QString &name, const QString &signal)
{
    // findChild() searches below top and not top itself, so a form whose own window is the sender
    // needs the first test.
    QObject *object = top->objectName() == name ? top : top->findChild<QObject *>(name);
    if (!object)
        return false;
    // The meta-object knows signals by their normalised signature: "toggled( bool )" has to become
    // "toggled(bool)" to be found. Signals inherited from base classes are found too.
    const int index = object->metaObject()->indexOfSignal(
        QMetaObject::normalizedSignature(signal.toLatin1().constData()).constData());
    if (index < 0)
        return false;
    const QMetaMethod method = object->metaObject()->method(index);
    // Invoking a signal's meta-method emits it. The direct connection makes the emission happen
    // before the call returns, so roundTrip() can read the new state at once. A signal whose
    // argument is no bool makes invoke() fail, and the caller's check with it.
    return method.parameterCount() == 0
               ? method.invoke(object, Qt::DirectConnection)
               : method.invoke(object, Qt::DirectConnection, Q_ARG(bool, false));
}

// The size is set before the window appears, and the events are then processed so that the layouts
// have run by the time geometry is read.
void showAt(QWidget *top, const QSize &size)
{
    top->resize(size);
    top->show();
    QApplication::processEvents();
}

// What one run of the tool gave. The exit code starts at -1, a value the tests never expect, so a
// run that did not start, crashed or took too long cannot pass for a result of 0, 1 or 2.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// As an editor, a build step or a CI job runs it: with no display and no platform asked for.
ToolRun runImport(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The three variables are taken out of a copy of the environment, so the child process sees
    // them unset while the test keeps its own display.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVEX_IMPORT_BINARY), arguments);
    // False both when the binary did not start and when it ran for more than two minutes. The
    // default result with exit code -1 is returned, and the process object ends the child as it
    // goes out of scope.
    if (!process.waitForFinished(120000))
        return ToolRun{};
    // After a crash the exit code has no meaning, so it is replaced by -1. The output is read
    // after the process has finished, when all of it has arrived.
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// QTest calls the private slots itself, and one that has a partner ending in _data runs once per
// row of it. Most tests call convertDesignerForm() in this process and look at its messages and
// bytes, or load the bytes and look at the widgets. Those using runImport() start the real binary
// instead, which is where exit codes, output channels and the -o option can be checked.
class tst_OrvexImport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void convertedFilesAreClean();
    void diagnostics_data();
    void diagnostics();
    void unreadableForms_data();
    void unreadableForms();
    void nestingLimit_data();
    void nestingLimit();
    void namesAndDuplicates_data();
    void namesAndDuplicates();
    void colourAlpha_data();
    void colourAlpha();
    void layoutMargins_data();
    void layoutMargins();
    void tableCellLimit_data();
    void tableCellLimit();
    void writesTheOutputFile();
    void sameAsQUiLoader_data();
    void sameAsQUiLoader();
    void promotedClassesConvertAsTheirBase();
    void promotedWindowPartsStayWindowParts();
    void helpNamesTheInstalledTool();
    void customWidgetsExtend_data();
    void customWidgetsExtend();
    void themeIcons_data();
    void themeIcons();
};

// QTest runs this after each test function and each data row. The tests keep what they build in
// scoped pointers or on the stack, so those widgets are already gone by then, also when a check
// made the test return early.
void tst_OrvexImport::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_OrvexImport::roundTrip_data()
{
    QTest::addColumn<QString>("form");
    // One row per form lying directly in the directory, so a new form file is tested without a
    // change here. The listing does not go into subdirectories, which keeps the forms of dropped/
    // out: they are made to give warnings, and roundTrip() accepts none.
    const QStringList forms =
        QDir(designerPath(QString())).entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
    // With a wrong path the list would be empty and no form would be tested, without a failure to
    // say so.
    QVERIFY(!forms.isEmpty());
    for (const QString &form : forms)
        QTest::newRow(qPrintable(form)) << form;
}

// Builds the form twice and compares from the outside in: messages, window size, names, then
// widget by widget, then focus order and window parts. The connections come last, because emitting
// signals changes both windows and may close them.
void tst_OrvexImport::roundTrip()
{
    QFETCH(QString, form);
    const DesignerFormConversion conversion = convertDesignerForm(readAll(designerPath(form)));
    QVERIFY(conversion.readable);
    QStringList messages;
    for (const DesignerFormMessage &message : conversion.messages)
        messages << message.toString(form);
    // Notes count here as well as warnings, so a form in this directory has to convert without a
    // word.
    QCOMPARE(messages, QStringList());

    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    // With a diagnostics list set, what the loader objects to ends up in it. The list is checked
    // before the pointer, so a failed load is reported with its reasons first.
    QScopedPointer<QWidget> converted(
        QOrvex::createFromData(conversion.uiFile, form, nullptr, options));
    QStringList problems;
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        problems << diagnostic.toString();
    QCOMPARE(problems, QStringList());
    QVERIFY(converted);

    // QUiLoader sets the standard: whatever it builds from the same file is what the converted
    // form has to match.
    QUiLoader loader;
    QFile file(designerPath(form));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> designed(loader.load(&file));
    QVERIFY2(designed, qPrintable(loader.errorString()));

    // Both windows get one size, and it must not be below what the content needs, or a layout
    // could push one of them larger. expandedTo() takes the larger value per direction: a form of
    // 200x100 with a hint of 240x80 is shown at 240x100.
    const QSize size = designed->size().expandedTo(designed->minimumSizeHint());
    showAt(designed.data(), size);
    showAt(converted.data(), size);
    QCOMPARE(converted->size(), designed->size());

    const QHash<QString, QWidget *> expected = namedWidgets(designed.data());
    const QHash<QString, QWidget *> actual = namedWidgets(converted.data());
    // The keys come out of the hashes in no fixed order, so both lists are sorted first. Their
    // equality also guards the loop below, which looks up each expected name in actual and uses
    // the pointer without a test for null.
    QStringList expectedNames = expected.keys();
    QStringList actualNames = actual.keys();
    expectedNames.sort();
    actualNames.sort();
    QCOMPARE(actualNames, expectedNames);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString &name = it.key();
        QWidget *want = it.value();
        QWidget *got = actual.value(name);
        // Designer's "Line" is a QFrame drawn as a line.
        const QString wantClass = QString::fromLatin1(want->metaObject()->className());
        // The name stands on both sides so that a failure says which widget it was. For a Designer
        // line called "sep", both sides read "QFrame sep".
        QCOMPARE(QString::fromLatin1(got->metaObject()->className()) + QLatin1Char(' ') + name,
                 (wantClass == QLatin1String("Line") ? QStringLiteral("QFrame") : wantClass) +
                     QLatin1Char(' ') + name);
        // The nearest named parent is compared and not the direct one, as unnamed containers in
        // between are no part of the form.
        QCOMPARE(namedParent(got), namedParent(want));
        for (const char *property : ComparedProperties) {
            // The list covers many classes, and a widget is asked just for the properties its
            // class declares.
            if (want->metaObject()->indexOfProperty(property) < 0)
                continue;
            // The strings are compared first because a mismatch then prints name, property and
            // both values.
            QCOMPARE(name + QLatin1Char('.') + property + QLatin1Char('=') +
                         got->property(property).toString(),
                     name + QLatin1Char('.') + property + QLatin1Char('=') +
                         want->property(property).toString());
            // Types without a text form, such as a size policy, turn into an empty string on both
            // sides and pass the check above. Comparing the variants themselves catches a
            // difference there.
            QVERIFY2(got->property(property) == want->property(property),
                     qPrintable(name + QLatin1Char('.') + QLatin1String(property)));
        }
        QCOMPARE(contents(got), contents(want));
        // Each widget is asked relative to its own window, so a page behind another tab counts as
        // hidden in both.
        QCOMPARE(got->isVisibleTo(converted.data()), want->isVisibleTo(designed.data()));
        // A page that is not shown has not been laid out, by either.
        if (!want->isVisibleTo(designed.data()))
            continue;
        // Mapped to the window's coordinates, so the result does not depend on how many containers
        // lie between a widget and its top.
        const QRect wantGeometry(want->mapTo(designed.data(), QPoint()), want->size());
        const QRect gotGeometry(got->mapTo(converted.data(), QPoint()), got->size());
        // Up to two pixels apart is accepted for each of x, y, width and height: 10 against 12
        // passes, 10 against 13 fails.
        const auto near = [](int a, int b) { return qAbs(a - b) <= 2; };
        QVERIFY2(near(gotGeometry.x(), wantGeometry.x()) &&
                     near(gotGeometry.y(), wantGeometry.y()) &&
                     near(gotGeometry.width(), wantGeometry.width()) &&
                     near(gotGeometry.height(), wantGeometry.height()),
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5, QUiLoader %6,%7 %8x%9")
                                .arg(name)
                                .arg(gotGeometry.x())
                                .arg(gotGeometry.y())
                                .arg(gotGeometry.width())
                                .arg(gotGeometry.height())
                                .arg(wantGeometry.x())
                                .arg(wantGeometry.y())
                                .arg(wantGeometry.width())
                                .arg(wantGeometry.height())));
    }
    // Checked while both windows are still as loaded; the connections below may change what is
    // shown or enabled.
    QCOMPARE(focusChain(converted.data()), focusChain(designed.data()));
    QCOMPARE(windowParts(converted.data()), windowParts(designed.data()));

    // Each connection does in both what it did in the form.
    for (const FormConnection &connection : formConnections(readAll(designerPath(form)))) {
        // The windows are not reset between connections, so each one starts from the state the
        // last one left. The snapshot is therefore taken anew every time round.
        const QStringList before = windowParts(designed.data());
        QVERIFY(emitSignal(designed.data(), connection.sender, connection.signal));
        QVERIFY(emitSignal(converted.data(), connection.sender, connection.signal));
        const QStringList after = windowParts(designed.data());
        // A signal that changes nothing in the QUiLoader window would make the comparison below
        // prove nothing, so a visible effect is required. The second condition covers a connection
        // that closes the window.
        QVERIFY2(after != before || !designed->isVisible(),
                 qPrintable(connection.sender + QLatin1Char(' ') + connection.signal));
        QCOMPARE(windowParts(converted.data()), after);
        // Compared apart from the lines, since they describe the parts relative to the window and
        // not whether the window itself is open.
        QCOMPARE(converted->isVisible(), designed->isVisible());
    }
}

// The tool itself says nothing about the round-trip forms and exits 0; its output is what
// the conversion gives in memory.
void tst_OrvexImport::convertedFilesAreClean()
{
    const QString form = designerPath(QStringLiteral("boxes.ui"));
    // With a form as its one argument the tool writes the converted file to standard output, which
    // is compared byte for byte with the in-memory result below.
    const ToolRun run = runImport({form});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.toUtf8(), convertDesignerForm(readAll(form)).uiFile);
}

void tst_OrvexImport::diagnostics_data()
{
    // The expected lines leave out the file's path, which depends on where the test data lies.
    // They hold line, column, severity and text, in the order the tool prints them. Exit code 1
    // goes with dropped content, 0 with a run that gave just a note.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("expected"); // after "FORM:"
    QTest::addColumn<int>("exitCode");

    // Menus, actions, tool and status bars and docks are converted; only what a main window
    // does not take is dropped.
    QTest::newRow("main window: an attribute it does not take")
        << "dropped/mainwindow.ui"
        << QStringList{"41:3: warning: attribute \"unused\" of \"Editor\" is not converted (1 "
                       "attribute dropped)"}
        << 1;
    // Settings and resource files hold no widgets, yet leaving them out counts as a loss like any
    // other and gives exit code 1.
    QTest::newRow("form parts: connections, resources, settings")
        << "dropped/formparts.ui"
        << QStringList{"3:2: warning: form setting <layoutdefault> is not converted (1 setting "
                       "dropped)",
                       "4:2: warning: form setting <pixmapfunction> is not converted (1 setting "
                       "dropped)",
                       "21:3: warning: resource file icons.qrc is not converted: compile it into "
                       "the "
                       "program; the \":/\" paths of the form are kept (1 resource file dropped)",
                       "37:2: warning: the form's own signals and slots are not converted (1 "
                       "dropped)"}
        << 1;
    // The QQuickWidget element stays in the output but still counts as dropped, since a load skips
    // it. The custom widget in the next row has a known base to be built as, so it gets a note and
    // exit code 0.
    QTest::newRow("classes and values without a text form")
        << "dropped/values.ui"
        << QStringList{"5:3: warning: property \"palette\" of type palette is not converted (1 "
                       "property "
                       "dropped)",
                       "10:5: warning: no creator is registered under \"QQuickWidget\": the "
                       "element "
                       "is "
                       "kept, and a load skips it unless the program registers one (1 widget "
                       "dropped)",
                       "17:6: warning: property \"icon\": only the icon's normal image is "
                       "converted (1 "
                       "other image dropped)",
                       "39:4: warning: button group \"options\" is not exclusive, and groups of UI "
                       "files are: its buttons are left ungrouped (1 button group dropped)"}
        << 1;
    // A custom class is kept, not dropped: the program registers its creator.
    QTest::newRow("custom widget")
        << "dropped/classes.ui"
        << QStringList{"8:3: note: custom widget \"ColourWell\" (a QFrame) needs a creator: "
                       "register one under \"ColourWell\" before loading; until then it is "
                       "built as QFrame"}
        << 0;
}

void tst_OrvexImport::diagnostics()
{
    QFETCH(QString, form);
    QFETCH(QStringList, expected);
    QFETCH(int, exitCode);
    const QString path = designerPath(form);
    const ToolRun run = runImport({path});
    // The output ends with a newline, which would otherwise give an empty last entry.
    QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        // Tested before the cut below, as remove() would take the same number of characters from a
        // line that starts otherwise.
        QVERIFY2(line.startsWith(path + QLatin1Char(':')), qPrintable(line));
        // Cuts the path and its colon: "/data/x.ui:41:3: warning: ..." becomes "41:3: warning:
        // ...", the form used in the data rows.
        line.remove(0, path.size() + 1);
    }
    // The whole list is compared, so a message too many, one missing or a changed order fails as
    // well.
    QCOMPARE(lines, expected);
    QCOMPARE(run.exitCode, exitCode);
    // What was kept is a UI file the loader reads.
    QVERIFY(run.out.startsWith(QLatin1String("<?xml")));
    // A conversion that kept nothing writes "<orvex/>", as the rows of namesAndDuplicates_data()
    // show, so this also asks for content inside the root.
    QVERIFY(run.out.contains(QLatin1String("<orvex>")));
}

void tst_OrvexImport::unreadableForms_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("expected");

    // The words after "not well-formed XML:" are those of Qt's XML reader, and so is the position.
    // These rows depend on its wording.
    QTest::newRow("not XML") << QByteArray("<ui><widget class=\"QWidget\">\n</ui>")
                             << "2:5: error: not well-formed XML: Opening and ending tag "
                                "mismatch.";
    QTest::newRow("empty") << QByteArray()
                           << "1:0: error: not well-formed XML: Premature end of document.";
    QTest::newRow("a UI file, not a form")
        << QByteArray("<orvex><QWidget/></orvex>")
        << "1:1: error: root element is <orvex>, not <ui>: no Designer form";
    // Well-formed and with the right root, so it passes the checks of the rows above. The position
    // is that of the root element, there being no widget to point at.
    QTest::newRow("no widget") << QByteArray("<ui version=\"4.0\">\n <class>X</class>\n</ui>")
                               << "1:1: error: the form has no widget";
    // The first root alone would be a form without a widget. The expected message is the XML
    // error, so the document has to be judged as a whole before its content is.
    QTest::newRow("two roots") << QByteArray("<ui/><ui/>")
                               << "1:10: error: not well-formed XML: Extra content at end of "
                                  "document.";
    // One byte past the limit of 67108864, which is 64 * 1024 * 1024. The blanks are no XML
    // either, so the expected text also shows that the length is checked before parsing; 0:0
    // stands for a message without a place in the text.
    QTest::newRow("too long") << QByteArray(int(MaxDesignerFormSize) + 1, ' ')
                              << "0:0: error: longer than 67108864 bytes; the form is refused";
}

void tst_OrvexImport::unreadableForms()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, expected);
    const DesignerFormConversion conversion = convertDesignerForm(form);
    QVERIFY(!conversion.readable);
    // A refusal gives exactly one message and no output, so a caller cannot take half a file for a
    // result.
    QCOMPARE(conversion.messages.size(), 1);
    QCOMPARE(conversion.messages.constFirst().toString(QStringLiteral("f.ui")),
             QStringLiteral("f.ui:") + expected);
    QVERIFY(conversion.uiFile.isEmpty());
}

void tst_OrvexImport::nestingLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("readable");
    // <ui> and its <widget> count as two levels.
    QTest::newRow("at the limit") << MaxDesignerFormDepth << true;
    // The two rows are the last depth accepted and the first refused, so a change of the limit's
    // comparison by one fails one of them.
    QTest::newRow("past it") << MaxDesignerFormDepth + 1 << false;
}

void tst_OrvexImport::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, readable);
    QByteArray form = "<ui><widget class=\"QWidget\">";
    // Starts at 2 for the <ui> and <widget> already written. A depth of 5 adds three <a> elements,
    // for i = 2, 3 and 4, and the deepest of them is at level 5.
    for (int i = 2; i < depth; ++i)
        form += "<a>";
    for (int i = 2; i < depth; ++i)
        form += "</a>";
    form += "</widget></ui>";
    const DesignerFormConversion conversion = convertDesignerForm(form);
    // Nothing is said about messages here, as the <a> elements are no part of a form; the test is
    // about the form being accepted or refused.
    QCOMPARE(conversion.readable, readable);
}

void tst_OrvexImport::namesAndDuplicates_data()
{
    QTest::addColumn<QByteArray>("widget"); // inside <ui>, on line 2
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("kept"); // in the converted file

    const QByteArray text = "<string>x</string>";
    // Column 33 is where the <property> tag begins: <widget class="QLabel" name="l"> takes up
    // columns 1 to 32. The label itself is kept, without the property.
    QTest::newRow("empty property name")
        << "<widget class=\"QLabel\" name=\"l\"><property name=\"\">" + text +
               "</property></widget>"
        << "2:33: warning: \"\" is no property name (1 property dropped)"
        << "<QLabel objectName=\"l\"/>";
    // Attributes with a dot, such as class.extends or theme.icon, carry a meaning of their own in
    // the converted file. A form property of that shape would be read as one of them.
    QTest::newRow("dotted property name: the format's own")
        << "<widget class=\"QLabel\" name=\"l\"><property name=\"ref.buddy\">" + text +
               "</property></widget>"
        << "2:33: warning: \"ref.buddy\" is no property name (1 property dropped)"
        << "<QLabel objectName=\"l\"/>";
    // With the one widget dropped the root stays empty. The form still counts as readable, since
    // the XML was in order.
    QTest::newRow("class name with a blank")
        << QByteArray("<widget class=\"Q Label\" name=\"l\"/>")
        << "2:1: warning: \"Q Label\" is no class name: the widget is not converted (1 widget "
           "dropped)"
        << "<orvex/>";
    // A warning names the line and column where the start tag begins.
    QTest::newRow("class name with a blank, the tag over three lines")
        << QByteArray("<widget\n  class=\"Q Label\"\n  name=\"l\"/>")
        << "2:1: warning: \"Q Label\" is no class name: the widget is not converted (1 widget "
           "dropped)"
        << "<orvex/>";
    QTest::newRow("empty property name, the tag over two lines")
        << "<widget class=\"QLabel\" name=\"l\"><property\n name=\"\">" + text +
               "</property></widget>"
        << "2:33: warning: \"\" is no property name (1 property dropped)"
        << "<QLabel objectName=\"l\"/>";
    // An XML element must not have one attribute twice, so the values have to be merged before
    // writing. The warning points at the widget, at 2:1, and not at either property.
    QTest::newRow("a property twice: the last counts")
        << "<widget class=\"QLabel\" name=\"l\"><property name=\"text\"><string>a</string>"
           "</property><property name=\"text\">" +
               text + "</property></widget>"
        << "2:1: warning: \"text\" is given twice for \"l\"; the last value is kept (1 value "
           "dropped)"
        << "<QLabel objectName=\"l\" text=\"x\"/>";
    // The widget's name attribute is written as objectName, so a property of that name meets it in
    // the same attribute. The property comes later and wins.
    QTest::newRow("objectName as a property too")
        << QByteArray("<widget class=\"QLabel\" name=\"l\"><property name=\"objectName\">"
                      "<string>m</string></property></widget>")
        << "2:1: warning: \"objectName\" is given twice for \"l\"; the last value is kept (1 "
           "value dropped)"
        << "<QLabel objectName=\"m\"/>";
}

// Names from the form become XML names: what is no name is dropped, and nothing is written
// twice, so the converted file is always XML the loader reads.
void tst_OrvexImport::namesAndDuplicates()
{
    QFETCH(QByteArray, widget);
    QFETCH(QString, warning);
    QFETCH(QString, kept);
    const DesignerFormConversion conversion = convertDesignerForm("<ui>\n" + widget + "</ui>");
    QVERIFY(conversion.readable);
    QCOMPARE(conversion.messages.size(), 1);
    QCOMPARE(conversion.messages.constFirst().toString(QStringLiteral("f.ui")),
             QStringLiteral("f.ui:") + warning);
    // On failure the whole converted file is printed, which shows what was written in place of the
    // expected element.
    QVERIFY2(conversion.uiFile.contains(kept.toUtf8()), conversion.uiFile.constData());
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> top(
        QOrvex::createFromData(conversion.uiFile, QStringLiteral("f.xml"), nullptr, options));
    // Other diagnostics are allowed, and so is a null result, as "<orvex/>" holds no widget. The
    // one thing ruled out is output that is not well-formed.
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        QVERIFY2(diagnostic.kind() != QOrvexDiagnostic::NotWellFormed,
                 qPrintable(diagnostic.toString()));
}

void tst_OrvexImport::colourAlpha_data()
{
    QTest::addColumn<QByteArray>("value"); // the <property>'s value
    QTest::addColumn<QString>("text");     // what the converted file gives the property

    const QByteArray rgb = "<red>10</red><green>20</green><blue>30</blue>";
    QTest::newRow("half transparent") << "<color alpha=\"128\">" + rgb + "</color>"
                                      << "10,20,30,128";
    QTest::newRow("transparent") << "<color alpha=\"0\">" + rgb + "</color>"
                                 << "10,20,30,0";
    // Full opacity is the default, so alpha 255 is written like a colour without alpha, as three
    // numbers.
    QTest::newRow("opaque") << "<color alpha=\"255\">" + rgb + "</color>"
                            << "10,20,30";
    QTest::newRow("no alpha") << "<color>" + rgb + "</color>"
                              << "10,20,30";
    // A solid brush says no more than its colour, so it is written as one, its alpha of 64
    // included.
    QTest::newRow("a solid brush")
        << "<brush brushstyle=\"SolidPattern\"><color alpha=\"64\">" + rgb + "</color></brush>"
        << "10,20,30,64";
}

void tst_OrvexImport::colourAlpha()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    const DesignerFormConversion conversion = convertDesignerForm(
        "<ui>\n<widget class=\"QWidget\" name=\"w\"><property name=\"swatch\">" + value +
        "</property></widget></ui>");
    QVERIFY(conversion.readable);
    QCOMPARE(conversion.messages.size(), 0);
    // The closing quote belongs to the text searched for. Without it "10,20,30" would also be
    // found in "10,20,30,128", and the two opaque rows could not fail on a surplus alpha.
    QVERIFY2(conversion.uiFile.contains("swatch=\"" + text.toUtf8() + "\""),
             conversion.uiFile.constData());
}

void tst_OrvexImport::layoutMargins_data()
{
    QTest::addColumn<QByteArray>("sides"); // of the layout, in the form's order
    QTest::addColumn<QMargins>("margins"); // -1: the style's

    // The numbers 1 to 4 differ from side to side, so margins that were swapped cannot compare
    // equal. The next row gives the same sides in reverse and expects the same result.
    QTest::newRow("all four, in order")
        << QByteArray("left 1 top 2 right 3 bottom 4") << QMargins(1, 2, 3, 4);
    QTest::newRow("all four, the other way round")
        << QByteArray("bottom 4 right 3 top 2 left 1") << QMargins(1, 2, 3, 4);
    // The side left out is -1 in the expected margins. The others must be kept without disturbing
    // it.
    QTest::newRow("three of them") << QByteArray("top 2 left 1 bottom 4") << QMargins(1, 2, -1, 4);
    QTest::newRow("one") << QByteArray("right 3") << QMargins(-1, -1, 3, -1);
}

void tst_OrvexImport::layoutMargins()
{
    QFETCH(QByteArray, sides);
    QFETCH(QMargins, margins);
    QByteArray properties;
    const QList<QByteArray> words = sides.split(' ');
    // The words are taken in pairs, a side and its value: "right 3" becomes a property rightMargin
    // holding the number 3. The order of the text is kept, as the order is part of what is tested.
    for (int i = 0; i + 1 < words.size(); i += 2)
        properties += "<property name=\"" + words.at(i) + "Margin\"><number>" + words.at(i + 1) +
                      "</number></property>";
    const DesignerFormConversion conversion = convertDesignerForm(
        "<ui>\n<widget class=\"QWidget\" name=\"w\"><layout class=\"QVBoxLayout\" "
        "name=\"box\">" +
        properties + "<item><widget class=\"QLabel\" name=\"l\"/></item></layout></widget></ui>");
    QVERIFY(conversion.readable);
    QCOMPARE(conversion.messages.size(), 0);

    QScopedPointer<QWidget> top(QOrvex::createFromData(conversion.uiFile, QStringLiteral("f.xml"),
                                                       nullptr, QOrvexLoadOptions()));
    QVERIFY(top);
    QVERIFY(top->layout());
    // A bare widget with the same kind of layout and, like the converted one, no parent shows
    // which margins the current style gives. The layout belongs to the widget, which deletes it.
    QWidget plain;
    const QMargins style = (new QVBoxLayout(&plain))->contentsMargins();
    // Picks the expected value per side. For the row "right 3" this gives 3 on the right and the
    // style's margin on the other three; a margin of 0 would count as given, as just negative
    // values fall back.
    const auto side = [](int wanted, int fallback) { return wanted < 0 ? fallback : wanted; };
    QCOMPARE(top->layout()->contentsMargins(),
             QMargins(side(margins.left(), style.left()), side(margins.top(), style.top()),
                      side(margins.right(), style.right()),
                      side(margins.bottom(), style.bottom())));
}

void tst_OrvexImport::tableCellLimit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("kept");
    // Rows count from 0, so 9999 is the ten thousandth and the last accepted; 10000 is the first
    // refused.
    QTest::newRow("last row kept") << 9999 << true;
    QTest::newRow("past the limit") << 10000 << false;
    QTest::newRow("hostile") << 2000000000 << false;
    QTest::newRow("negative") << -1 << false;
}

// A cell far down a table must not make the converter write rows up to it.
void tst_OrvexImport::tableCellLimit()
{
    QFETCH(int, row);
    QFETCH(bool, kept);
    // The newline before <item> puts the cell at 2:1, the position the warning below names.
    const QByteArray form = QStringLiteral("<ui><widget class=\"QTableWidget\" name=\"t\">\n"
                                           "<item row=\"%1\" column=\"0\"><property name=\"text\">"
                                           "<string>x</string></property></item></widget></ui>")
                                .arg(row)
                                .toUtf8();
    const DesignerFormConversion conversion = convertDesignerForm(form);
    QVERIFY(conversion.readable);
    QCOMPARE(conversion.droppedSomething(), !kept);
    // The file holds a row element for every row down to the cell: a cell in row 9999 needs 10000
    // of them. That is why the row has to be limited, and a refused cell must leave none at all.
    QCOMPARE(conversion.uiFile.count("<model.row"), kept ? row + 1 : 0);
    if (!kept)
        QCOMPARE(conversion.messages.constFirst().toString(QStringLiteral("f.ui")),
                 QStringLiteral("f.ui:2:1: warning: table cell %1,0 is out of range (1 item "
                                "dropped)")
                     .arg(row));
}

void tst_OrvexImport::sameAsQUiLoader_data()
{
    // The properties column takes three kinds of names: ordinary properties, "layout margins", and
    // names starting with "header.". sameAsQUiLoader() reads each kind in its own way.
    QTest::addColumn<QByteArray>("widgets"); // the top widget's children in the form
    QTest::addColumn<QString>("name");       // of the widget compared
    QTest::addColumn<QStringList>("properties");

    // frameShape and frameShadow are not in the form: they follow from the line's orientation. The
    // tool tip comes first, so the orientation has to be found wherever it stands.
    QTest::newRow("line: properties before its orientation")
        << QByteArray("<widget class=\"Line\" name=\"line\">"
                      "<property name=\"toolTip\"><string>a tip</string></property>"
                      "<property name=\"orientation\"><enum>Qt::Vertical</enum></property>"
                      "</widget>")
        << "line" << QStringList{"toolTip", "frameShape", "frameShadow"};
    QTest::newRow("line: horizontal")
        << QByteArray("<widget class=\"Line\" name=\"line\">"
                      "<property name=\"orientation\"><enum>Qt::Horizontal</enum></property>"
                      "<property name=\"enabled\"><bool>false</bool></property>"
                      "</widget>")
        << "line" << QStringList{"enabled", "frameShape"};
    // QLabel declares none of these five, so they exist just if the loader creates them. They
    // cover a text, a bool, a whole number, a fraction and a size, because the type of the value
    // has to survive as well as its text.
    QTest::newRow("dynamic properties")
        << QByteArray("<widget class=\"QLabel\" name=\"label\">"
                      "<property name=\"class\" stdset=\"0\"><string>warning</string></property>"
                      "<property name=\"flat\" stdset=\"0\"><bool>true</bool></property>"
                      "<property name=\"level\" stdset=\"0\"><number>3</number></property>"
                      "<property name=\"ratio\" stdset=\"0\"><double>2.5</double></property>"
                      "<property name=\"box\" stdset=\"0\"><size><width>4</width>"
                      "<height>5</height></size></property>"
                      "</widget>")
        << "label" << QStringList{"class", "flat", "level", "ratio", "box"};
    QTest::newRow("Qt 4 numeric size policies")
        << QByteArray("<widget class=\"QLabel\" name=\"label\"><property name=\"sizePolicy\">"
                      "<sizepolicy><hsizetype>7</hsizetype><vsizetype>5</vsizetype>"
                      "<horstretch>1</horstretch><verstretch>0</verstretch></sizepolicy>"
                      "</property></widget>")
        << "label" << QStringList{"sizePolicy"};
    // Leaves out the two stretch elements that the row above gives, so their defaults are compared
    // too.
    QTest::newRow("Qt 4 numeric size policies: fixed, ignored")
        << QByteArray("<widget class=\"QLabel\" name=\"label\"><property name=\"sizePolicy\">"
                      "<sizepolicy><hsizetype>0</hsizetype><vsizetype>13</vsizetype>"
                      "</sizepolicy></property></widget>")
        << "label" << QStringList{"sizePolicy"};
    // The form gives no margins here, so the comparison is about the margins QUiLoader picks for a
    // plain widget that just holds a layout.
    QTest::newRow("splitter pane: a layout-only widget")
        << QByteArray("<layout class=\"QVBoxLayout\" name=\"outer\"><item>"
                      "<widget class=\"QSplitter\" name=\"splitter\">"
                      "<widget class=\"QWidget\" name=\"pane\"><layout class=\"QVBoxLayout\" "
                      "name=\"paneLayout\"><item><widget class=\"QLabel\" name=\"label\"/>"
                      "</item></layout></widget></widget></item></layout>")
        << "pane" << QStringList{"layout margins"};
    // One side is given and three are not, so the given value and the default for such a widget
    // have to be combined.
    QTest::newRow("layout-only widget with one margin given")
        << QByteArray("<widget class=\"QWidget\" name=\"holder\"><layout class=\"QHBoxLayout\" "
                      "name=\"holderLayout\"><property name=\"leftMargin\"><number>4</number>"
                      "</property><item><widget class=\"QLabel\" name=\"label\"/></item>"
                      "</layout></widget>")
        << "holder" << QStringList{"layout margins"};
    // The one "margin" property gives all four sides. The page is a plain widget with a layout,
    // like the pane above, but sits in a tab widget.
    QTest::newRow("a page keeps its margins")
        << QByteArray("<layout class=\"QVBoxLayout\" name=\"outer\"><item>"
                      "<widget class=\"QTabWidget\" name=\"tabs\">"
                      "<widget class=\"QWidget\" name=\"page\"><attribute name=\"title\">"
                      "<string>P</string></attribute><layout class=\"QVBoxLayout\" "
                      "name=\"pageLayout\"><property name=\"margin\"><number>9</number></property>"
                      "<item><widget class=\"QLabel\" name=\"label\"/></item></layout></widget>"
                      "</widget></item></layout>")
        << "page" << QStringList{"layout margins"};
    // The same name from the attribute and the property. Unlike the row in
    // namesAndDuplicates_data() where they differ, nothing is lost, and the test accepts no
    // message.
    QTest::newRow("a name written twice alike")
        << QByteArray("<widget class=\"QLabel\" name=\"label\"><property name=\"objectName\">"
                      "<string>label</string></property></widget>")
        << "label" << QStringList{"objectName"};
    QTest::newRow("tree header settings")
        << QByteArray("<widget class=\"QTreeWidget\" name=\"tree\">"
                      "<attribute name=\"headerVisible\"><bool>false</bool></attribute>"
                      "<attribute name=\"headerStretchLastSection\"><bool>false</bool></attribute>"
                      "<attribute name=\"headerDefaultSectionSize\"><number>70</number></attribute>"
                      "<column><property name=\"text\"><string>a</string></property></column>"
                      "</widget>")
        << "tree"
        << QStringList{"header.visible", "header.stretchLastSection", "header.defaultSectionSize"};
    // One attribute is marked stdset="0" and the others are not, and all have to reach the header
    // alike. The settings are split between the two headers, so mixing these up shows.
    QTest::newRow("table header settings")
        << QByteArray("<widget class=\"QTableWidget\" name=\"table\">"
                      "<attribute name=\"horizontalHeaderStretchLastSection\"><bool>true</bool>"
                      "</attribute>"
                      "<attribute name=\"horizontalHeaderShowSortIndicator\" stdset=\"0\">"
                      "<bool>true</bool></attribute>"
                      "<attribute name=\"verticalHeaderVisible\"><bool>false</bool></attribute>"
                      "<attribute name=\"verticalHeaderMinimumSectionSize\"><number>12</number>"
                      "</attribute></widget>")
        << "table"
        << QStringList{"header.horizontal.stretchLastSection",
                       "header.horizontal.showSortIndicator", "header.vertical.visible",
                       "header.vertical.minimumSectionSize"};
    // QLabel does declare text, so in spite of stdset="0" the value has to end up in the real
    // property and not beside it.
    QTest::newRow("a declared property written as dynamic")
        << QByteArray("<widget class=\"QLabel\" name=\"label\">"
                      "<property name=\"text\" stdset=\"0\"><string>Hello</string></property>"
                      "</widget>")
        << "label" << QStringList{"text"};
}

// Small forms, built by QUiLoader and converted: the named properties come out the same.
void tst_OrvexImport::sameAsQUiLoader()
{
    QFETCH(QByteArray, widgets);
    QFETCH(QString, name);
    QFETCH(QStringList, properties);
    const QByteArray form =
        "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"top\">" + widgets + "</widget></ui>";
    const DesignerFormConversion conversion = convertDesignerForm(form);
    QVERIFY(conversion.readable);
    QStringList messages;
    for (const DesignerFormMessage &message : conversion.messages)
        messages << message.toString(QStringLiteral("f.ui"));
    // None of these forms may give a message, so the comparison below never covers up something
    // that was dropped.
    QCOMPARE(messages, QStringList());

    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> converted(
        QOrvex::createFromData(conversion.uiFile, QStringLiteral("f.xml"), nullptr, options));
    QStringList problems;
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        problems << diagnostic.toString();
    QCOMPARE(problems, QStringList());
    QVERIFY(converted);

    QUiLoader loader;
    QBuffer buffer;
    // QUiLoader reads from a device, so the same bytes that were converted are handed to it
    // through a buffer.
    buffer.setData(form);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> designed(loader.load(&buffer));
    QVERIFY2(designed, qPrintable(loader.errorString()));

    // Looked up below the top widget, so a data row has to name one of its descendants and not
    // "top".
    QWidget *got = converted->findChild<QWidget *>(name);
    QWidget *want = designed->findChild<QWidget *>(name);
    QVERIFY(got && want);
    for (const QString &property : properties) {
        // Not a property: the margins of the widget's own layout.
        if (property == QLatin1String("layout margins")) {
            // Without a layout there are no margins to read, and a missing one is a difference in
            // itself.
            QVERIFY(got->layout() && want->layout());
            QCOMPARE(got->layout()->contentsMargins(), want->layout()->contentsMargins());
            continue;
        }
        // The loader's own header forms: what the header shows.
        if (property.startsWith(QLatin1String("header."))) {
            // A tree has one header, so its names have two parts. A table has two, and the middle
            // part of the name picks one: "header.vertical.visible" reads the vertical header,
            // "header.horizontal.showSortIndicator" the horizontal one.
            const auto headerOf = [&property](QWidget *view) -> QHeaderView * {
                if (auto *tree = qobject_cast<QTreeView *>(view))
                    return tree->header();
                auto *table = qobject_cast<QTableView *>(view);
                return property.startsWith(QLatin1String("header.vertical."))
                           ? table->verticalHeader()
                           : table->horizontalHeader();
            };
            // The part after the last dot is the header's own property name:
            // "header.horizontal.stretchLastSection" gives "stretchLastSection".
            const QByteArray setting = property.section(QLatin1Char('.'), -1).toLatin1();
            const auto read = [&](QWidget *view) {
                QHeaderView *header = headerOf(view);
                // These windows are never shown, so the header's own visible property would be
                // false in both. Asking relative to the view tells a hidden header from one that
                // is just not on screen yet.
                return setting == "visible" ? QVariant(header->isVisibleTo(view))
                                            : header->property(setting.constData());
            };
            QCOMPARE(property + QLatin1Char('=') + read(got).toString(),
                     property + QLatin1Char('=') + read(want).toString());
            continue;
        }
        const QByteArray key = property.toLatin1();
        const QVariant wanted = want->property(key.constData());
        // A property that does not exist reads as an invalid variant on either side, and two of
        // those would compare equal. This check makes sure that QUiLoader's widget really has it.
        QVERIFY2(wanted.isValid(), key.constData());
        QCOMPARE(property + QLatin1Char('=') + got->property(key.constData()).toString(),
                 property + QLatin1Char('=') + wanted.toString());
        // Compares type and value after the strings agreed; a size, for one, has no text that
        // would tell a difference.
        QVERIFY2(got->property(key.constData()) == wanted, key.constData());
    }
}

namespace {

// These three functions have the form the creator registration takes. They return the plain Qt
// classes, so a custom class name leads to the same widget that QUiLoader builds as its base.
QWidget *createTree(QWidget *parent)
{
    return new QTreeWidget(parent);
}
QWidget *createTable(QWidget *parent)
{
    return new QTableWidget(parent);
}
QWidget *createTabs(QWidget *parent)
{
    return new QTabWidget(parent);
}

} // namespace

void tst_OrvexImport::promotedWindowPartsStayWindowParts()
{
    // A main window's promoted status bar and dock are parts of the window, as their base
    // classes are, not further central widgets.
    const QByteArray form =
        "<ui version=\"4.0\"><widget class=\"QMainWindow\" name=\"window\">"
        "<widget class=\"QWidget\" name=\"central\"/>"
        "<widget class=\"MyStatus\" name=\"status\"/>"
        "<widget class=\"MyDock\" name=\"dock\">"
        "<attribute name=\"dockWidgetArea\"><number>2</number></attribute>"
        "<widget class=\"QWidget\" name=\"dockContents\"/></widget>"
        "</widget><customwidgets>"
        "<customwidget><class>MyStatus</class><extends>QStatusBar</extends></customwidget>"
        "<customwidget><class>MyDock</class><extends>QDockWidget</extends></customwidget>"
        "</customwidgets></ui>";
    const DesignerFormConversion conversion = convertDesignerForm(form);
    // One widget alone may have the central role. A promoted status bar or dock taken for an
    // ordinary child would be written with it too, and the count would be higher.
    QVERIFY2(conversion.uiFile.count("cell.role=\"central\"") == 1, conversion.uiFile.constData());
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> converted(
        QOrvex::createFromData(conversion.uiFile, QStringLiteral("f.xml"), nullptr, options));
    auto *window = qobject_cast<QMainWindow *>(converted.data());
    QVERIFY(window);
    // Nothing is registered for MyStatus and MyDock, so the loader says that it built their base
    // classes. Those remarks are expected here; a diagnostic of another kind is not.
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        QCOMPARE(diagnostic.kind(), QOrvexDiagnostic::BaseClassBuilt);
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("central"));
    QVERIFY(window->statusBar());
    // statusBar() creates an empty bar when the window has none, so the name is what shows that
    // this is the one from the form.
    QCOMPARE(window->statusBar()->objectName(), QStringLiteral("status"));
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("dock"));
    QVERIFY(dock);
    // The form gives the area as the number 2, which is the value of Qt::RightDockWidgetArea.
    QCOMPARE(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QCOMPARE(dock->widget()->objectName(), QStringLiteral("dockContents"));
}

void tst_OrvexImport::promotedClassesConvertAsTheirBase()
{
    // Custom classes extending an item view or a container, registered as a host would;
    // QUiLoader builds their base classes.
    using Node = OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>;
    // The three registrations are named objects, so they are in scope for both the conversion and
    // the load below. With them in place the load has to give no diagnostics at all, in contrast
    // to promotedWindowPartsStayWindowParts().
    const MetaFuncRegistration<OrvexWidgetCreator, QString> treeClass(
        new Node(QStringLiteral("FolderTree"), &createTree));
    const MetaFuncRegistration<OrvexWidgetCreator, QString> tableClass(
        new Node(QStringLiteral("PriceTable"), &createTable));
    const MetaFuncRegistration<OrvexWidgetCreator, QString> tabsClass(
        new Node(QStringLiteral("SideTabs"), &createTabs));
    const QByteArray form =
        "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"top\">"
        "<layout class=\"QVBoxLayout\" name=\"box\">"
        "<item><widget class=\"FolderTree\" name=\"tree\">"
        "<column><property name=\"text\"><string>Name</string></property></column>"
        "<column><property name=\"text\"><string>Size</string></property></column>"
        "<item><property name=\"text\"><string>a</string></property></item></widget></item>"
        "<item><widget class=\"PriceTable\" name=\"table\">"
        "<row><property name=\"text\"><string>1</string></property></row>"
        "<column><property name=\"text\"><string>Plan</string></property></column>"
        "<item row=\"0\" column=\"0\"><property name=\"text\"><string>Team</string></property>"
        "</item></widget></item>"
        "<item><widget class=\"SideTabs\" name=\"tabs\">"
        "<widget class=\"QWidget\" name=\"first\"><attribute name=\"title\"><string>One</string>"
        "</attribute></widget>"
        "<widget class=\"QWidget\" name=\"second\"><attribute name=\"title\"><string>Two</string>"
        "</attribute></widget></widget></item>"
        "</layout></widget>"
        "<customwidgets>"
        "<customwidget><class>FolderTree</class><extends>QTreeWidget</extends></customwidget>"
        "<customwidget><class>PriceTable</class><extends>QTableWidget</extends></customwidget>"
        "<customwidget><class>SideTabs</class><extends>QTabWidget</extends></customwidget>"
        "</customwidgets></ui>";
    const DesignerFormConversion conversion = convertDesignerForm(form);
    QStringList messages;
    for (const DesignerFormMessage &message : conversion.messages) {
        // Notes are passed over, since the converter may remark that a custom class needs a
        // creator. Warnings would mean that columns, cells or pages were lost.
        if (message.severity == DesignerFormMessage::Warning)
            messages << message.toString(QStringLiteral("f.ui"));
    }
    QCOMPARE(messages, QStringList());
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> converted(
        QOrvex::createFromData(conversion.uiFile, QStringLiteral("f.xml"), nullptr, options));
    QStringList problems;
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        problems << diagnostic.toString();
    QCOMPARE(problems, QStringList());
    QVERIFY(converted);

    QUiLoader loader;
    QBuffer buffer;
    buffer.setData(form);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> designed(loader.load(&buffer));
    QVERIFY(designed);

    // Finds the widgets by base class, which fits both windows. For the form above the lines are
    // "tree 2 columns, 1 items, header Size", "table 1x1, cell Team" and "tabs 2: One, Two";
    // columns, items or pages that were dropped on account of the unknown class names would change
    // them.
    const auto describe = [](QWidget *top) {
        QStringList lines;
        auto *tree = top->findChild<QTreeWidget *>(QStringLiteral("tree"));
        lines << QStringLiteral("tree %1 columns, %2 items, header %3")
                     .arg(tree->columnCount())
                     .arg(tree->topLevelItemCount())
                     .arg(tree->headerItem()->text(1));
        auto *table = top->findChild<QTableWidget *>(QStringLiteral("table"));
        lines << QStringLiteral("table %1x%2, cell %3")
                     .arg(table->rowCount())
                     .arg(table->columnCount())
                     .arg(table->item(0, 0) ? table->item(0, 0)->text() : QString());
        auto *tabs = top->findChild<QTabWidget *>(QStringLiteral("tabs"));
        lines << QStringLiteral("tabs %1: %2, %3")
                     .arg(tabs->count())
                     .arg(tabs->tabText(0), tabs->tabText(1));
        return lines;
    };
    QCOMPARE(describe(converted.data()), describe(designed.data()));
}

void tst_OrvexImport::writesTheOutputFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("boxes.xml"));
    // With -o the converted file goes to the given path, and standard output has to stay empty.
    const ToolRun written = runImport({designerPath(QStringLiteral("boxes.ui")), "-o", out});
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.out, QString());
    // Loading the file from disk checks that it was written completely, which the exit code alone
    // does not tell.
    QScopedPointer<QWidget> top(QOrvex::createFromFile(out));
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("Boxes"));

    // A form that cannot be opened gives exit code 2, apart from the 1 of a conversion that
    // dropped something. A build step can tell the two by the code alone.
    const ToolRun missing = runImport({dir.filePath(QStringLiteral("none.ui"))});
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains(QLatin1String("error: cannot be opened")));
    // The directories on this path do not exist, and the tool is expected to report that and not
    // to create them.
    const ToolRun unwritable = runImport(
        {designerPath(QStringLiteral("boxes.ui")), "-o", dir.filePath("no/such/dir.xml")});
    QCOMPARE(unwritable.exitCode, 2);
    QVERIFY(unwritable.err.contains(QLatin1String("cannot write")));
}

void tst_OrvexImport::helpNamesTheInstalledTool()
{
    const ToolRun help = runImport({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // The tool's name is a string literal from the build, joined with its neighbours at compile
    // time. The newlines and the two blanks around it ask for a line of its own in the help, with
    // exactly this example.
    QVERIFY2(help.out.contains(QLatin1String("\n  " ORVEX_TOOL_NAME " dialog.ui -o dialog.xml\n")),
             qPrintable(help.out));
}

void tst_OrvexImport::customWidgetsExtend_data()
{
    QTest::addColumn<QByteArray>("customWidgets");
    QTest::addColumn<QString>("extends"); // empty: no class.extends written

    const auto custom = [](const char *name, const char *base) {
        return QByteArray("<customwidget><class>") + name + "</class><extends>" + base +
               "</extends></customwidget>";
    };
    QTest::newRow("a Qt class") << custom("ColourWell", "QFrame") << QStringLiteral("QFrame");
    // ColourWell extends Well, Well extends Panel, and Panel extends QGroupBox. The chain has to
    // be followed to its first class that is not itself custom, as the others need a creator as
    // well.
    QTest::newRow("through another custom class")
        << custom("ColourWell", "Well") + custom("Well", "Panel") + custom("Panel", "QGroupBox")
        << QStringLiteral("QGroupBox");
    // The base is named, but nothing could build it, so naming it in the file would not help a
    // load.
    QTest::newRow("a class without a creator") << custom("ColourWell", "QAxWidget") << QString();
    QTest::newRow("no base") << QByteArray("<customwidget><class>ColourWell</class>"
                                           "</customwidget>")
                             << QString();
    // Each class extends the other, so following the chain never reaches a Qt class. The converter
    // has to notice that and end without a base.
    QTest::newRow("a cycle") << custom("ColourWell", "Well") + custom("Well", "ColourWell")
                             << QString();
    QTest::newRow("no class name") << custom("ColourWell", "Q Frame") << QString();
}

void tst_OrvexImport::customWidgetsExtend()
{
    QFETCH(QByteArray, customWidgets);
    QFETCH(QString, extends);

    const QByteArray form = "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"top\">"
                            "<widget class=\"ColourWell\" name=\"well\">"
                            "<widget class=\"QLabel\" name=\"inner\"/></widget></widget>"
                            "<customwidgets>" +
                            customWidgets + "</customwidgets></ui>";
    const DesignerFormConversion conversion = convertDesignerForm(form);
    QVERIFY(conversion.readable);
    const QString text = QString::fromUtf8(conversion.uiFile);
    // Checks both directions: the attribute is there when a base was found, and absent when none
    // was.
    QCOMPARE(text.contains(QStringLiteral("class.extends")), !extends.isEmpty());
    // The rows without a base end here, as the note and the load below depend on one.
    if (extends.isEmpty())
        return;
    QVERIFY2(
        text.contains(
            QStringLiteral("<ColourWell objectName=\"well\" class.extends=\"%1\">").arg(extends)),
        qPrintable(text));
    // The note says what the load builds until the program registers its class.
    QCOMPARE(conversion.messages.size(), 1);
    QVERIFY2(conversion.messages.at(0).text.endsWith(
                 QStringLiteral("; until then it is built as %1").arg(extends)),
             qPrintable(conversion.messages.at(0).text));

    // Without the program's class the form still opens, its children kept.
    QScopedPointer<QWidget> top(
        QOrvex::createFromData(conversion.uiFile, QStringLiteral("custom.xml"), nullptr, {}));
    QVERIFY(top);
    QWidget *well = top->findChild<QWidget *>(QStringLiteral("well"));
    QVERIFY(well);
    // The load had no ColourWell to create, so the widget's real class is the base named in
    // class.extends, and the child inside it has to be there too.
    QCOMPARE(QString::fromLatin1(well->metaObject()->className()), extends);
    QVERIFY(well->findChild<QLabel *>(QStringLiteral("inner")));
}

void tst_OrvexImport::themeIcons_data()
{
    QTest::addColumn<QByteArray>("iconSet");
    QTest::addColumn<QString>("attributes");

    // Here the file name is ".", which is no picture. The expected attributes hold the theme name
    // alone.
    QTest::newRow("Designer's placeholder")
        << QByteArray(R"(<iconset theme="document-save"><normaloff>.</normaloff></iconset>)")
        << QStringLiteral(R"(theme.icon="document-save")");
    // A real file next to the theme name is kept as a second attribute, so the icon has something
    // to fall back on.
    QTest::newRow("with a fallback")
        << QByteArray(R"(<iconset theme="edit-copy"><normaloff>:/icons/copy.png</normaloff>)"
                      R"(</iconset>)")
        << QStringLiteral(R"(theme.icon="edit-copy" icon=":/icons/copy.png")");
    QTest::newRow("theme alone") << QByteArray(R"(<iconset theme="edit-cut"/>)")
                                 << QStringLiteral(R"(theme.icon="edit-cut")");
}

void tst_OrvexImport::themeIcons()
{
    QFETCH(QByteArray, iconSet);
    QFETCH(QString, attributes);

    const DesignerFormConversion conversion = convertDesignerForm(
        "<ui version=\"4.0\"><widget class=\"QToolButton\" name=\"tool\"><property "
        "name=\"icon\">" +
        iconSet + "</property></widget></ui>");
    QVERIFY(conversion.readable);
    QVERIFY(conversion.messages.isEmpty());
    const QString text = QString::fromUtf8(conversion.uiFile);
    // The search includes the closing "/>", so an attribute that does not belong there fails the
    // row. In the placeholder row this is what rules out an icon=".".
    QVERIFY2(text.contains(QStringLiteral("<QToolButton objectName=\"tool\" %1/>").arg(attributes)),
             qPrintable(text));
}

// Provides main() with an application object, which widgets need before the first one is made. The
// test class is declared in a .cpp file, so the code that moc generates for it has to be included
// below, after the class.
QTEST_MAIN(tst_OrvexImport)
#include "tst_orvexImport.moc"

// Real forms in UI files: containers that hold their children themselves, layout elements
// (box, grid, form) on any container, each child's cell, size policies and spacers. Each
// fixture is compared with the same tree written in C++: the same classes, parents,
// layouts, cells, stretch, alignment and policies, and the same geometry once shown at one
// size.

#include "orvextest.h"

#include <QOrvex1/QLayoutWidget>
#include <QOrvex1/QSpacerItemEx>
#include <QOrvex1/metafuncwrapper.h>
#include <QOrvex1/qorvex.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>

#include <memory>

using Kind = QOrvexDiagnostic::Kind;

using Builder = QWidget *(*)();
// Lets a test data column hold a function pointer: QTest stores row values by their meta type, and
// sameAsCode() fetches one of type Builder.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

using OrvexTest::make;

// Adds a text to the two-argument make() from OrvexTest. W has to offer setText(), as labels and
// buttons do; widgets without a text go through the shorter form.
template<class W>
W *make(const char *name, const char *text, QWidget *parent)
{
    W *widget = make<W>(name, parent);
    widget->setText(QLatin1String(text));
    return widget;
}

// ---- the fixtures, written in C++ the way a developer would

QWidget *gridInCode()
{
    // Has no parent, so whoever calls the builder owns the whole tree; sameAsCode() puts it in a
    // unique_ptr.
    auto *top = make<QWidget>("top", nullptr);
    auto *grid = new QGridLayout(top);
    grid->setSpacing(4);
    // In the order left, top, right, bottom. Four different numbers, so that sides mixed up by the
    // loader would show.
    grid->setContentsMargins(5, 6, 7, 8);
    grid->addWidget(make<QLabel>("nameLabel", "Name", top), 0, 0);
    // Row 0, column 1, one row high and two columns wide, so the edit covers columns 1 and 2.
    grid->addWidget(make<QLineEdit>("name", top), 0, 1, 1, 2);
    grid->addWidget(make<QLabel>("notesLabel", "Notes", top), 1, 0, Qt::AlignRight | Qt::AlignTop);
    // Covers rows 1 and 2 of column 1, which leaves (1,2) to the button and (2,2) to the spacer.
    grid->addWidget(make<QTextEdit>("notes", top), 1, 1, 2, 1);
    grid->addWidget(make<QPushButton>("apply", "Apply", top), 1, 2);
    // The 1x1 hint is what a QSpacerItemEx without a size reports, as the first row of
    // spacerDirections_data() expects.
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 2);
    grid->addWidget(make<QCheckBox>("wrap", "Wrap", top), 3, 0);
    auto *row = new QHBoxLayout;
    // The nested layout joins the grid before it is filled. Its widgets still have top as their
    // parent, since a layout is never the parent of a widget.
    grid->addLayout(row, 4, 0, 1, 3);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(make<QPushButton>("ok", "OK", top));
    grid->setColumnStretch(1, 1);
    // Spare width is shared 1 to 2 between columns 1 and 2, while column 0 has no stretch and
    // keeps at least 60 pixels.
    grid->setColumnStretch(2, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnMinimumWidth(0, 60);
    return top;
}

QWidget *formInCode()
{
    auto *top = make<QWidget>("top", nullptr);
    auto *form = new QFormLayout(top);
    form->setContentsMargins(9, 9, 9, 9);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(5);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set outright because the default growth policy depends on the style, and a comparison should
    // not.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Lets the layout hold the widget to its minimum size; describeLayout() prints the constraint
    // along with the margins.
    form->setSizeConstraint(QLayout::SetMinimumSize);
    form->addRow(make<QLabel>("hostLabel", "Host:", top), make<QLineEdit>("host", top));
    auto *port = make<QSpinBox>("port", top);
    // Has to come before setValue(): a QSpinBox stops at 99 by default, so 8080 would be cut to
    // 99.
    port->setMaximum(65535);
    port->setValue(8080);
    form->addRow(make<QLabel>("portLabel", "Port:", top), port);
    // A row with a single widget spans both columns. It is row 2, after host and port.
    form->addRow(make<QCheckBox>("secure", "Use TLS", top));
    // Row 3 does not exist yet, and setWidget() extends the form as far as needed. The field goes
    // in ahead of its label, which addRow() could not do.
    form->setWidget(3, QFormLayout::FieldRole, make<QLineEdit>("user", top));
    form->setWidget(3, QFormLayout::LabelRole, make<QLabel>("userLabel", "User:", top));
    auto *timeout = new QHBoxLayout;
    // Takes the next free row, 4, with a layout in place of a field widget.
    form->addRow(make<QLabel>("timeoutLabel", "Timeout:", top), timeout);
    // The stretch of 1 gives the spin box the spare width, and the "s" behind it keeps its own.
    timeout->addWidget(make<QDoubleSpinBox>("timeout", top), 1);
    timeout->addWidget(make<QLabel>("seconds", "s", top));
    return top;
}

QWidget *boxesInCode()
{
    auto *top = make<QWidget>("top", nullptr);
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(2, 4, 6, 8);
    column->setSpacing(3);
    // The 0 is the stretch; it has to be written to reach the alignment argument.
    column->addWidget(make<QLabel>("title", "Title", top), 0, Qt::AlignHCenter);

    auto *lists = new QHBoxLayout;
    column->addLayout(lists);
    lists->setSpacing(0);
    // The list and the text share the width 1 to 2.
    lists->addWidget(make<QListWidget>("list", top), 1);
    lists->addWidget(make<QTextEdit>("text", top), 2);

    auto *bar = make<QLayoutWidget>("bar", top);
    // Comes before bar->layout() is used below: the static_cast to QBoxLayout relies on this call
    // having given the widget a box layout.
    bar->setLayoutType(QLayoutWidget::HBox);
    bar->setFixHeight(40);
    column->addWidget(bar);
    auto *barBox = static_cast<QBoxLayout *>(bar->layout());
    // These buttons have bar as their parent and not top, because bar's own layout places them.
    barBox->addWidget(make<QPushButton>("left", "Left", bar), 1);
    // A gap of 20 pixels that does not grow: Fixed along the row, with no height asked for.
    barBox->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    barBox->addWidget(make<QPushButton>("right", "Right", bar), 0, Qt::AlignBottom);
    barBox->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding));
    // Index 3 is the expanding spacer, after left (0), the gap (1) and right (2). It gets twice
    // the stretch of "left", which was added with 1.
    barBox->setStretch(3, 2);
    barBox->setSpacing(5);

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto *wide = make<QPushButton>("wide", "Wide", top);
    // describeTree() prints size policies as numbers, so a policy that the loader misses shows up
    // even where the geometry happens to agree.
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(wide);
    buttons->addItem(new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *narrow = make<QPushButton>("narrow", "Narrow", top);
    narrow->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    buttons->addWidget(narrow);
    auto *wider = make<QPushButton>("wider", "Wider", top);
    // setSizePolicy() with two policies has no place for a stretch factor, so a policy object is
    // filled in first.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(2);
    wider->setSizePolicy(policy);
    buttons->addWidget(wider);
    // Index 1 is the row with the list and the text, behind the title. Set at the end, because the
    // stretch applies to an item that is already in the layout.
    column->setStretch(1, 1);
    return top;
}

QWidget *containersInCode()
{
    auto *top = make<QMainWindow>("top", nullptr);
    auto *split = make<QSplitter>("split", top);
    top->setCentralWidget(split);
    // The tree becomes pane 0 and the tabs pane 1; the calls below that take an index or a list of
    // sizes count on this order.
    split->addWidget(make<QTreeWidget>("tree", split));
    auto *tabs = make<QTabWidget>("tabs", split);
    split->addWidget(tabs);
    // Pane 1, the tabs, takes the spare width when the window grows, while the tree stays near its
    // size.
    split->setStretchFactor(1, 1);

    auto *first = make<QWidget>("first", tabs);
    tabs->addTab(first, QStringLiteral("First"));
    // Tool tips are set by index, so the tab has to be there first.
    tabs->setTabToolTip(0, QStringLiteral("The first page"));
    (new QVBoxLayout(first))->addWidget(make<QLabel>("firstText", "One", first));

    auto *second = make<QGroupBox>("second", tabs);
    second->setTitle(QStringLiteral("Options"));
    // The icon comes from the compiled resources, which main() registers. The "&" marks the
    // shortcut letter and stays part of the text that tabText() returns.
    tabs->addTab(second, QIcon(QStringLiteral(":/forms/icon.png")), QStringLiteral("&Second"));
    auto *options = new QVBoxLayout(second);
    options->setContentsMargins(4, 4, 4, 4);
    options->addWidget(make<QRadioButton>("optionA", "A", second));
    options->addWidget(make<QRadioButton>("optionB", "B", second));

    auto *tools = make<QToolBox>("tools", tabs);
    tabs->addTab(tools, QStringLiteral("Tools"));
    tools->addItem(make<QLabel>("toolA", "a", tools), QStringLiteral("Alpha"));
    tools->addItem(make<QLabel>("toolB", "b", tools), QStringLiteral("Beta"));
    // Item 1 is "Beta". Item 0 gets no tip, so a loader that set the tip on the wrong item would
    // be noticed.
    tools->setItemToolTip(1, QStringLiteral("The second tool"));
    // An index without a page cannot become current, so it is set after both items are in. Item 1
    // is chosen because item 0 is current by itself.
    tools->setCurrentIndex(1);
    tabs->setCurrentIndex(1);
    // One width for each pane, in pane order. The size hint depends on the pages, so it is asked
    // for after they have been added.
    split->setSizes({120, tabs->sizeHint().width()});
    return top;
}

QWidget *scrolledInCode()
{
    auto *top = make<QWidget>("top", nullptr);
    auto *row = new QHBoxLayout(top);
    auto *area = make<QScrollArea>("area", top);
    // Lets the area resize inner to its viewport, which makes the geometry of the labels depend on
    // the layouts alone.
    area->setWidgetResizable(true);
    row->addWidget(area);
    auto *inner = make<QWidget>("inner", area);
    // Moves inner from the area to the area's viewport, so the parent it was made with does not
    // last.
    area->setWidget(inner);
    auto *lines = new QVBoxLayout(inner);
    lines->addWidget(make<QLabel>("line0", "zero", inner));
    lines->addWidget(make<QLabel>("line1", "one", inner));
    lines->addWidget(make<QLabel>("line2", "two", inner));
    auto *stack = make<QStackedWidget>("stack", top);
    row->addWidget(stack);
    stack->addWidget(make<QLabel>("page0", "first", stack));
    stack->addWidget(make<QLabel>("page1", "second", stack));
    // A stack shows its first page by default; choosing the second makes a lost currentIndex
    // visible in the comparison.
    stack->setCurrentIndex(1);
    return top;
}

// ---- comparing two trees

QString nameOf(const QObject *object)
{
    // A null pointer gives "(none)" and an object without a name an empty text, so the two can be
    // told apart in a description.
    return object ? object->objectName() : QStringLiteral("(none)");
}

QString alignmentText(Qt::Alignment alignment)
{
    // Hexadecimal keeps the flags readable: AlignRight with AlignTop is 0x2 | 0x20 and prints as
    // "22".
    return QString::number(int(alignment), 16);
}

// One line per item: what it is, its place and how it stretches; nested layouts inline.
void describeLayout(const QLayout *layout, const QString &indent, QStringList &lines)
{
    // The line that every layout has, whatever its kind; details that a grid or a form has besides
    // follow on a second line.
    lines << indent + QString::fromLatin1(layout->metaObject()->className()) +
                 QStringLiteral(" margins %1,%2,%3,%4 spacing %5 constraint %6")
                     .arg(layout->contentsMargins().left())
                     .arg(layout->contentsMargins().top())
                     .arg(layout->contentsMargins().right())
                     .arg(layout->contentsMargins().bottom())
                     .arg(layout->spacing())
                     .arg(int(layout->sizeConstraint()));
    // One of the two casts succeeds for a grid or a form, and neither does for a box layout.
    const auto *grid = qobject_cast<const QGridLayout *>(layout);
    const auto *form = qobject_cast<const QFormLayout *>(layout);
    if (grid) {
        // Holds "r<row>:<stretch>/<minimum height>" and the same for columns with their width. In
        // gridInCode() row 2 gives "r2:1/0" and column 0 gives "c0:0/60".
        QStringList stretches;
        for (int r = 0; r < grid->rowCount(); ++r)
            stretches << QStringLiteral("r%1:%2/%3")
                             .arg(r)
                             .arg(grid->rowStretch(r))
                             .arg(grid->rowMinimumHeight(r));
        for (int c = 0; c < grid->columnCount(); ++c)
            stretches << QStringLiteral("c%1:%2/%3")
                             .arg(c)
                             .arg(grid->columnStretch(c))
                             .arg(grid->columnMinimumWidth(c));
        lines << indent + stretches.join(QLatin1Char(' '));
    }
    // A form's spacing() is -1 when its two spacings differ, as 12 and 5 do in formInCode(), so
    // both are printed here.
    if (form)
        lines << indent + QStringLiteral("form h%1 v%2 labels %3 growth %4")
                              .arg(form->horizontalSpacing())
                              .arg(form->verticalSpacing())
                              .arg(alignmentText(form->labelAlignment()))
                              .arg(int(form->fieldGrowthPolicy()));
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString place = OrvexTest::layoutPlace(layout, i);
        // The alignment belongs to the layout item and not to the widget, so it has to be read
        // here.
        place += QStringLiteral(" align %1").arg(alignmentText(item->alignment()));
        if (item->widget()) {
            lines << indent + QStringLiteral("  widget %1 %2").arg(nameOf(item->widget()), place);
        } else if (item->layout()) {
            lines << indent + QStringLiteral("  layout %1").arg(place);
            // Recursion prints the nested layout four blanks further in, so an item that landed in
            // the outer layout instead of the inner one changes the text.
            describeLayout(item->layout(), indent + QStringLiteral("    "), lines);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            // Hint, then the two policies as numbers, then the place. The grid's spacer, Minimum
            // by Expanding, begins "spacer 1x1 1,7".
            lines << indent + QStringLiteral("  spacer %1x%2 %3,%4 %5")
                                  .arg(spacer->sizeHint().width())
                                  .arg(spacer->sizeHint().height())
                                  .arg(int(spacer->sizePolicy().horizontalPolicy()))
                                  .arg(int(spacer->sizePolicy().verticalPolicy()))
                                  .arg(place);
        }
    }
}

// Everything a form's look depends on, named widget by named widget.
QStringList describeTree(const QWidget *top)
{
    QStringList lines;
    QList<const QWidget *> widgets{top};
    for (const QWidget *child : top->findChildren<QWidget *>()) {
        // Widgets without a name are left out; Qt creates helpers of its own, and the fixtures
        // name the widgets they care about.
        if (!child->objectName().isEmpty())
            widgets << child;
    }
    // The order of findChildren() follows the order of creation, which may differ between a loaded
    // tree and a coded one. The first entry is kept out of the sort so that top stays in front.
    std::sort(widgets.begin() + 1, widgets.end(),
              [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    for (const QWidget *widget : widgets) {
        // The nearest named ancestor: the viewports and stacks inside Qt's containers have none.
        const QWidget *owner = widget->parentWidget();
        // Stops at a named ancestor or at null. For top, which has no parent, the owner prints as
        // "(none)".
        while (owner && owner->objectName().isEmpty())
            owner = owner->parentWidget();
        const QSizePolicy policy = widget->sizePolicy();
        // isVisibleTo() answers as if top were shown, so the trees can be described before show(),
        // and pages that are not current count as hidden. For "wider" the policy part reads
        // "7,0,2,0".
        lines << QStringLiteral("%1 %2 in %3 policy %4,%5,%6,%7 visible %8")
                     .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()),
                          nameOf(owner))
                     .arg(int(policy.horizontalPolicy()))
                     .arg(int(policy.verticalPolicy()))
                     .arg(policy.horizontalStretch())
                     .arg(policy.verticalStretch())
                     .arg(widget->isVisibleTo(top));
        // What the tab widget keeps about its pages is not part of the pages themselves, so it is
        // printed here, with the icon as 1 or 0 for present or not.
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                lines << QStringLiteral("  tab %1 %2 \"%3\" tip \"%4\" icon %5")
                             .arg(i)
                             .arg(nameOf(tabs->widget(i)), tabs->tabText(i), tabs->tabToolTip(i))
                             .arg(!tabs->tabIcon(i).isNull());
            lines << QStringLiteral("  current %1").arg(tabs->currentIndex());
        }
        if (const auto *tools = qobject_cast<const QToolBox *>(widget)) {
            for (int i = 0; i < tools->count(); ++i)
                lines << QStringLiteral("  item %1 %2 \"%3\" tip \"%4\"")
                             .arg(i)
                             .arg(nameOf(tools->widget(i)), tools->itemText(i),
                                  tools->itemToolTip(i));
            lines << QStringLiteral("  current %1").arg(tools->currentIndex());
        }
        // The count is printed as well, so that a missing page shows even if the current index
        // agrees.
        if (const auto *stack = qobject_cast<const QStackedWidget *>(widget))
            lines << QStringLiteral("  current %1 of %2")
                         .arg(stack->currentIndex())
                         .arg(stack->count());
        // Names the widget that was handed to the area, which is more than being somewhere below
        // it: a plain child would print "(none)" here.
        if (const auto *area = qobject_cast<const QScrollArea *>(widget))
            lines << QStringLiteral("  scrolls %1").arg(nameOf(area->widget()));
        if (const auto *window = qobject_cast<const QMainWindow *>(widget))
            lines << QStringLiteral("  central %1").arg(nameOf(window->centralWidget()));
        // A main window's own layout is Qt's business (and warns when iterated).
        if (widget->layout() && !qobject_cast<const QMainWindow *>(widget))
            describeLayout(widget->layout(), QStringLiteral("  "), lines);
    }
    return lines;
}

// Where every visible named widget lies in the top widget.
QStringList describeGeometry(const QWidget *top)
{
    QStringList lines;
    for (const QWidget *child : top->findChildren<QWidget *>()) {
        // Pages behind the current one are skipped, because layouts need not have placed what is
        // not shown.
        if (child->objectName().isEmpty() || !child->isVisibleTo(top))
            continue;
        // Positions are taken relative to top, so two trees can be compared whatever inner widgets
        // of Qt lie between.
        const QRect rect(child->mapTo(top, QPoint(0, 0)), child->size());
        lines << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(child->objectName())
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    }
    // Sorted as text for the same reason as in describeTree(): the order of creation must not
    // matter.
    lines.sort();
    return lines;
}

// A load that records what it reports.
struct RecordedLoad
{
    // The options hold the address of this object's own list. A copy's options would still point
    // to the list of the first object, so pass it by reference, as loadBody() does.
    RecordedLoad() { options.setDiagnostics(&diagnostics); }
    // Loads without a parent, so the caller owns the result.
    QWidget *load(const QString &path) { return QOrvex::createFromFile(path, nullptr, options); }

    QList<QOrvexDiagnostic> diagnostics;
    // Open to the tests for further settings before load(); nestedFileBecomesTab() sets an include
    // root.
    QOrvexLoadOptions options;
};

// Turns diagnostics into texts; tests that want a load without complaints compare the result with
// an empty QStringList.
QStringList texts(const QList<QOrvexDiagnostic> &diagnostics)
{
    QStringList lines;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        lines << diagnostic.toString();
    return lines;
}

} // namespace

// Most tests here are pairs of a _data function with the rows and a function that loads one row's
// XML into a local RecordedLoad. What the load reported lives there, so the rows share nothing but
// m_dir.
class tst_Forms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void sameAsCode_data();
    void sameAsCode();
    void misuse_data();
    void misuse();
    void gridLimits_data();
    void gridLimits();
    void placeWithoutCells_data();
    void placeWithoutCells();
    void layoutItemLimit_data();
    void layoutItemLimit();
    void deepLayoutNesting_data();
    void deepLayoutNesting();
    void indexAfterChildren_data();
    void indexAfterChildren();
    void sizePolicyText_data();
    void sizePolicyText();
    void spacerDirections_data();
    void spacerDirections();
    void sideMargins_data();
    void sideMargins();
    void layoutWidgetTakesLayoutElement();
    void nestedFileBecomesTab();
    void documentedExampleLoadsClean();
    void dynamicProperties_data();
    void dynamicProperties();
    void dynamicPropertySelectsStyle();

private:
    QWidget *loadBody(const QByteArray &body, RecordedLoad &recorded);

    // loadBody() writes form.xml here and replaces it each time; the documentation's example goes
    // next to it as settings.xml.
    QTemporaryDir m_dir;
};

void tst_Forms::cleanup()
{
    // Runs after each data row, when the test's own unique_ptrs are gone, so a top-level widget
    // that still exists was left behind.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

QWidget *tst_Forms::loadBody(const QByteArray &body, RecordedLoad &recorded)
{
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("form.xml"), "<orvex>\n" + body + "\n</orvex>");
    return recorded.load(path);
}

void tst_Forms::sameAsCode_data()
{
    QTest::addColumn<QString>("file");
    // The function and not a finished widget is stored, so the coded tree is built inside the test
    // and released by it.
    QTest::addColumn<Builder>("inCode");

    QTest::newRow("grid") << QStringLiteral(":/forms/grid.xml") << &gridInCode;
    QTest::newRow("form") << QStringLiteral(":/forms/form.xml") << &formInCode;
    QTest::newRow("boxes") << QStringLiteral(":/forms/boxes.xml") << &boxesInCode;
    QTest::newRow("containers") << QStringLiteral(":/forms/containers.xml") << &containersInCode;
    QTest::newRow("scrolled") << QStringLiteral(":/forms/scrolled.xml") << &scrolledInCode;
}

void tst_Forms::sameAsCode()
{
    QFETCH(QString, file);
    QFETCH(Builder, inCode);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> loaded(recorded.load(file));
    QVERIFY(loaded);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    // Built after the diagnostics are checked, so a load with complaints fails before the
    // comparison, where it would be harder to read.
    std::unique_ptr<QWidget> coded(inCode());

    // Compared before either tree is shown: structure, cells and policies have to agree on their
    // own, and a difference here explains one in the geometry below.
    QCOMPARE(describeTree(loaded.get()), describeTree(coded.get()));

    for (QWidget *top : {loaded.get(), coded.get()}) {
        // Both get the same size, since the stretch factors show in the geometry only when there
        // is spare room to share out.
        top->resize(520, 380);
        top->show();
        // Layouts are applied by the time a window is exposed, so positions read earlier could be
        // those from before.
        QVERIFY(QTest::qWaitForWindowExposed(top));
    }
    // A minimum size can make a window larger than asked for, so the sizes reached are compared
    // before the positions inside them.
    QCOMPARE(loaded->size(), coded->size());
    QCOMPARE(describeGeometry(loaded.get()), describeGeometry(coded.get()));
}

void tst_Forms::misuse_data()
{
    QTest::addColumn<QByteArray>("body");
    // Tells LayoutMisuse, something in the wrong place, from MalformedValue and ValueRefused,
    // where the value itself is at fault.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("at");    // where the diagnostic points: first occurrence
    QTest::addColumn<QString>("notBuilt"); // a widget that must not exist afterwards
    QTest::addColumn<QString>("built");    // one that must

    // Stands for "no check": misuse() skips the search for a widget when the name is empty.
    const QString none;
    // Cells and pages where they mean nothing.
    QTest::newRow("cell.row in a box")
        << QByteArray("<QWidget><layout.vbox>\n<QLabel objectName=\"a\" cell.row=\"1\"/>"
                      "</layout.vbox></QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.row") << none << QStringLiteral("a");
    // The attribute is reported and dropped, but its label is still placed in the grid.
    QTest::newRow("cell.stretch in a grid")
        << QByteArray("<QWidget><layout.grid>\n<QLabel objectName=\"a\" cell.stretch=\"1\"/>"
                      "</layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.stretch") << none << QStringLiteral("a");
    QTest::newRow("cell.size in a box")
        << QByteArray("<QWidget><layout.hbox><QLabel cell.size=\"9\"/></layout.hbox></QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.size") << none << none;
    QTest::newRow("cell.stretch under a plain widget")
        << QByteArray("<QWidget>\n  <QLabel objectName=\"a\" cell.stretch=\"1\"/></QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.stretch") << none << QStringLiteral("a");
    QTest::newRow("page.title outside tabs")
        << QByteArray("<QWidget><QLabel page.title=\"x\"/></QWidget>") << Kind::LayoutMisuse
        << QByteArray("page.title") << none << none;
    // A stacked widget has pages but shows no titles, so page.title is misplaced there just as
    // under a plain widget.
    QTest::newRow("page.title in a stacked widget")
        << QByteArray("<QStackedWidget><QLabel page.title=\"x\"/></QStackedWidget>")
        << Kind::LayoutMisuse << QByteArray("page.title") << none << none;
    QTest::newRow("layout attribute on a widget")
        << QByteArray("<QWidget layout.margin=\"3\"/>") << Kind::LayoutMisuse
        << QByteArray("layout.margin") << none << none;
    // Unknown names of the format's own families.
    QTest::newRow("unknown cell name")
        << QByteArray("<QWidget><layout.grid><QLabel cell.rows=\"1\"/></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.rows") << none << none;
    // An unknown element takes its content with it, so "a" must not exist, whereas an unknown
    // attribute leaves its element standing.
    QTest::newRow("unknown layout element")
        << QByteArray("<QWidget>\n <layout.flow><QLabel objectName=\"a\"/></layout.flow></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.flow") << QStringLiteral("a") << none;
    QTest::newRow("unknown layout attribute")
        << QByteArray("<QWidget><layout.grid layout.colStretch=\"1\"/></QWidget>")
        << Kind::LayoutMisuse << QByteArray("layout.colStretch") << none << none;
    QTest::newRow("grid attribute on a box")
        << QByteArray("<QWidget><layout.hbox layout.rowStretch=\"1\"><QLabel/></layout.hbox>"
                      "</QWidget>")
        << Kind::LayoutMisuse << QByteArray("layout.rowStretch") << none << none;
    // Layouts where there can be none.
    QTest::newRow("second layout")
        << QByteArray("<QWidget><layout.vbox/>\n<layout.hbox><QLabel objectName=\"a\"/>"
                      "</layout.hbox></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.hbox") << QStringLiteral("a") << none;
    // The widget got its box from its own attribute, so the grid is refused together with "a". The
    // child after it is still read, and "b" exists.
    QTest::newRow("layout on a QLayoutWidget with a box")
        << QByteArray("<QLayoutWidget layout=\"VBox\"><layout.grid><QLabel objectName=\"a\"/>"
                      "</layout.grid><QLabel objectName=\"b\"/></QLayoutWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.grid") << QStringLiteral("a")
        << QStringLiteral("b");
    // Margin and layout element do not go together, and the diagnostic points at the element; the
    // grid and its label are built all the same.
    QTest::newRow("margin of a QLayoutWidget given a layout element")
        << QByteArray("<QLayoutWidget margin=\"4\"><layout.grid><QLabel objectName=\"a\"/>"
                      "</layout.grid></QLayoutWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.grid") << none << QStringLiteral("a");
    // A tab widget arranges its pages itself, so a layout element and the label in it are refused.
    QTest::newRow("layout in tabs")
        << QByteArray("<QTabWidget><layout.vbox><QLabel objectName=\"a\"/></layout.vbox>"
                      "</QTabWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.vbox") << QStringLiteral("a") << none;
    QTest::newRow("layout in a scroll area")
        << QByteArray("<QScrollArea><layout.vbox/></QScrollArea>") << Kind::LayoutMisuse
        << QByteArray("<layout.vbox") << none << none;
    // Cells that clash or lie past the grid.
    QTest::newRow("two children in one cell")
        << QByteArray("<QWidget><layout.grid><QLabel objectName=\"a\" cell.row=\"1\" "
                      "cell.column=\"1\"/>\n<QLabel objectName=\"b\" cell.row=\"1\" "
                      "cell.column=\"1\"/></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QLabel objectName=\"b\"") << QStringLiteral("b")
        << QStringLiteral("a");
    // "b" starts in the free cell (0,0), but two rows by three columns reach (1,2), where "a"
    // sits. The whole area has to be free, not just the first cell.
    QTest::newRow("span over a taken cell")
        << QByteArray("<QWidget><layout.grid><QLabel objectName=\"a\" cell.row=\"1\" "
                      "cell.column=\"2\"/><QLabel objectName=\"b\" cell.row=\"0\" "
                      "cell.column=\"0\" cell.rowSpan=\"2\" cell.columnSpan=\"3\"/>"
                      "</layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QLabel objectName=\"b\"") << QStringLiteral("b")
        << QStringLiteral("a");
    // "a" names no cell and goes to (0,0). The spacer gives row 0 without a column, which means
    // column 0, and so meets it.
    QTest::newRow("spacer in a taken cell")
        << QByteArray("<QWidget><layout.grid><QLabel objectName=\"a\"/>"
                      "<QSpacerItemEx objectName=\"s\" cell.row=\"0\"/></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QSpacerItemEx") << QStringLiteral("s")
        << QStringLiteral("a");
    // A nested layout that finds its cell taken is dropped along with the label inside it.
    QTest::newRow("nested layout in a taken cell")
        << QByteArray("<QWidget><layout.grid><QLabel/><layout.hbox cell.row=\"0\">"
                      "<QLabel objectName=\"a\"/></layout.hbox></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<layout.hbox") << QStringLiteral("a") << none;
    // Row 999 is accepted as a number, but a span of 2 from there needs row 1000 too. That is
    // reported at the element, and the child is left out.
    QTest::newRow("span past the grid")
        << QByteArray("<QWidget><layout.grid><QLabel objectName=\"a\" cell.row=\"999\" "
                      "cell.rowSpan=\"2\"/></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QLabel") << QStringLiteral("a") << none;
    // A number out of range is a fault of the value, so the kind changes to MalformedValue and the
    // position is that of the attribute.
    QTest::newRow("negative row")
        << QByteArray("<QWidget><layout.grid><QLabel cell.row=\"-1\"/></layout.grid></QWidget>")
        << Kind::MalformedValue << QByteArray("cell.row") << none << none;
    // A span counts cells and starts at 1.
    QTest::newRow("zero span")
        << QByteArray("<QWidget><layout.grid><QLabel cell.columnSpan=\"0\"/></layout.grid>"
                      "</QWidget>")
        << Kind::MalformedValue << QByteArray("cell.columnSpan") << none << none;
    QTest::newRow("row in words")
        << QByteArray("<QWidget><layout.grid><QLabel cell.row=\"two\"/></layout.grid></QWidget>")
        << Kind::MalformedValue << QByteArray("cell.row") << none << none;
    QTest::newRow("unknown alignment")
        << QByteArray("<QWidget><layout.vbox><QLabel cell.alignment=\"AlignMiddle\"/>"
                      "</layout.vbox></QWidget>")
        << Kind::MalformedValue << QByteArray("cell.alignment") << none << none;
    // Two labels make two columns, 0 and 1, so the third stretch has no column to go to.
    QTest::newRow("stretch list longer than the grid")
        << QByteArray("<QWidget><layout.grid layout.columnStretch=\"1,2,3\"><QLabel/><QLabel "
                      "cell.row=\"0\" cell.column=\"1\"/></layout.grid></QWidget>")
        << Kind::LayoutMisuse << QByteArray("layout.columnStretch") << none << none;
    QTest::newRow("side margin that is no number")
        << QByteArray("<QWidget><layout.vbox layout.topMargin=\"4px\"/></QWidget>")
        << Kind::MalformedValue << QByteArray("layout.topMargin") << none << none;
    QTest::newRow("margins with three parts")
        << QByteArray("<QWidget><layout.vbox layout.margins=\"1,2,3\"/></QWidget>")
        << Kind::MalformedValue << QByteArray("layout.margins") << none << none;
    // Forms have two columns and rows without spans.
    QTest::newRow("third form column")
        << QByteArray("<QWidget><layout.form><QLabel objectName=\"a\" cell.column=\"2\"/>"
                      "</layout.form></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QLabel") << QStringLiteral("a") << none;
    // The first label spans both columns of row 0, so column 1 of that row is taken. It has no
    // objectName, which makes "<QLabel objectName" match the second label.
    QTest::newRow("taken form cell")
        << QByteArray("<QWidget><layout.form><QLabel cell.columnSpan=\"2\"/>"
                      "<QLabel objectName=\"a\" cell.row=\"0\" cell.column=\"1\"/>"
                      "</layout.form></QWidget>")
        << Kind::LayoutMisuse << QByteArray("<QLabel objectName") << QStringLiteral("a") << none;
    QTest::newRow("row span in a form")
        << QByteArray("<QWidget><layout.form><QLabel cell.rowSpan=\"2\"/></layout.form>"
                      "</QWidget>")
        << Kind::LayoutMisuse << QByteArray("cell.rowSpan") << none << none;
    // Containers that hold their children themselves.
    QTest::newRow("wrong role in a scroll area")
        << QByteArray("<QScrollArea><QLabel objectName=\"a\" cell.role=\"central\"/>"
                      "</QScrollArea>")
        << Kind::LayoutMisuse << QByteArray("cell.role") << QStringLiteral("a") << none;
    // A scroll area holds one widget, so the second is refused and not swapped for the first.
    QTest::newRow("second scrolled widget")
        << QByteArray("<QScrollArea><QLabel objectName=\"a\" cell.role=\"scrolled\"/>"
                      "<QLabel objectName=\"b\" cell.role=\"scrolled\"/></QScrollArea>")
        << Kind::LayoutMisuse << QByteArray("<QLabel objectName=\"b\"") << QStringLiteral("b")
        << QStringLiteral("a");
    // Without a role both labels would become the central widget; the first keeps the place.
    QTest::newRow("second central widget")
        << QByteArray("<QMainWindow><QLabel objectName=\"a\"/><QLabel objectName=\"b\"/>"
                      "</QMainWindow>")
        << Kind::LayoutMisuse << QByteArray("<QLabel objectName=\"b\"") << QStringLiteral("b")
        << QStringLiteral("a");
    // A missing icon costs just the icon: the page "a" is still added.
    QTest::newRow("page icon that is no file")
        << QByteArray("<QTabWidget><QLabel objectName=\"a\" page.icon=\"/no/such.png\"/>"
                      "</QTabWidget>")
        << Kind::MalformedValue << QByteArray("page.icon") << none << QStringLiteral("a");
    // Values.
    QTest::newRow("size policy with one part")
        << QByteArray("<QWidget sizePolicy=\"Expanding\"/>") << Kind::ValueRefused
        << QByteArray("sizePolicy") << none << none;
    // Two pages have the indexes 0 and 1. The diagnostic points at the attribute although it can
    // be judged only after the children are in.
    QTest::newRow("index past the pages")
        << QByteArray("<QTabWidget currentIndex=\"2\"><QLabel/><QLabel/></QTabWidget>")
        << Kind::ValueRefused << QByteArray("currentIndex") << none << none;
}

void tst_Forms::misuse()
{
    QFETCH(QByteArray, body);
    QFETCH(Kind, kind);
    QFETCH(QByteArray, at);
    QFETCH(QString, notBuilt);
    QFETCH(QString, built);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody(body, recorded));
    QVERIFY(top);
    // Exactly one: the mistake must be reported, and it must not cause further complaints about
    // the content that was skipped.
    QCOMPARE(recorded.diagnostics.size(), 1);
    const QOrvexDiagnostic &diagnostic = recorded.diagnostics.first();
    QCOMPARE(diagnostic.kind(), kind);

    // The closing tag that loadBody() adds is left out, as just the text up to the match matters
    // for the position.
    const QByteArray document = "<orvex>\n" + body;
    // Finds the first occurrence, so "at" has to be long enough not to match earlier in the body.
    const int offset = document.indexOf(at);
    QVERIFY(offset >= 0);
    const int line = document.left(offset).count('\n') + 1;
    const int column = offset - document.lastIndexOf('\n', offset - 1);
    // Joined as "line:column", so a failure prints both numbers at once.
    QCOMPARE(QString::number(diagnostic.line()) + QLatin1Char(':') +
                 QString::number(diagnostic.column()),
             QString::number(line) + QLatin1Char(':') + QString::number(column));

    // Searches for a QObject and not a QWidget, so that the check is not limited to widgets.
    if (!notBuilt.isEmpty())
        QVERIFY(!top->findChild<QObject *>(notBuilt));
    if (!built.isEmpty())
        QVERIFY(top->findChild<QObject *>(built));
}

void tst_Forms::gridLimits_data()
{
    QTest::addColumn<QByteArray>("cell");
    // An int, because the enum below is local to this function; gridLimits() compares with the
    // bare numbers.
    QTest::addColumn<int>("outcome");

    // The order counts: gridLimits() tests for 0, 1 and 2, which stand for these three in turn.
    enum { Placed, PlacedIgnoringAttribute, Skipped };
    const int last = QOrvex::MaxGridLines - 1;
    // Too large as a row, since rows count from 0, but still allowed as a span, which counts from
    // 1. The rows below use it both ways.
    const QByteArray beyond = QByteArray::number(QOrvex::MaxGridLines);
    QTest::newRow("last row") << "cell.row=\"" + QByteArray::number(last) + "\"" << int(Placed);
    // A malformed number counts as not written: the child goes where it would without it.
    QTest::newRow("row past the last")
        << "cell.row=\"" + beyond + "\"" << int(PlacedIgnoringAttribute);
    // Column 1 plus a span of MaxGridLines - 1 ends exactly at the last column.
    QTest::newRow("span to the last column")
        << "cell.column=\"1\" cell.columnSpan=\"" + QByteArray::number(last) + "\"" << int(Placed);
    // The span is a valid number by itself and is too long only from column 1 on, so the child is
    // skipped instead of losing the attribute.
    QTest::newRow("span one past the last column")
        << "cell.column=\"1\" cell.columnSpan=\"" + beyond + "\"" << int(Skipped);
    QTest::newRow("full span") << "cell.rowSpan=\"" + beyond + "\"" << int(Placed);
    // Larger than a full grid, so the number is malformed wherever the child stands, and the span
    // falls back to 1.
    QTest::newRow("span past the limit")
        << "cell.rowSpan=\"" + QByteArray::number(QOrvex::MaxGridLines + 1) + "\""
        << int(PlacedIgnoringAttribute);
}

void tst_Forms::gridLimits()
{
    QFETCH(QByteArray, cell);
    QFETCH(int, outcome);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody("<QWidget><layout.grid><QLabel objectName=\"a\" " + cell +
                                              "/></layout.grid></QWidget>",
                                          recorded));
    QVERIFY(top);
    auto *grid = qobject_cast<QGridLayout *>(top->layout());
    QVERIFY(grid);
    auto *label = top->findChild<QLabel *>(QStringLiteral("a"));
    // Outcome 0 is the one that must be reported by nothing; the other two need a diagnostic.
    QCOMPARE(recorded.diagnostics.isEmpty(), outcome == 0);
    if (outcome == 2) {
        QVERIFY(!label);
        // Nothing was placed, so there is no position left to check.
        return;
    }
    QVERIFY(label);
    QCOMPARE(grid->indexOf(label), 0);
    // A guard on the grid itself: whatever the attribute said, it must not have grown past the
    // limit.
    QVERIFY(grid->rowCount() <= QOrvex::MaxGridLines);
    QVERIFY(grid->columnCount() <= QOrvex::MaxGridLines);
    if (outcome == 1) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
        // A QRect carries the four numbers through one comparison. An ignored attribute leaves the
        // child at (0,0) with a span of 1x1.
        QCOMPARE(QRect(column, row, columnSpan, rowSpan), QRect(0, 0, 1, 1));
    }
}

void tst_Forms::placeWithoutCells_data()
{
    QTest::addColumn<QByteArray>("layout"); // a layout element of labels named a, b, c, ...
    QTest::addColumn<QStringList>("places");

    // Grids: "name row,column rowSpan x columnSpan".
    QTest::newRow("grid: after a child spanning two rows")
        << QByteArray("<layout.grid><QLabel objectName=\"a\" cell.row=\"0\" cell.rowSpan=\"2\"/>"
                      "<QLabel objectName=\"b\" cell.row=\"0\" cell.column=\"1\"/>"
                      "<QLabel objectName=\"c\"/></layout.grid>")
        << QStringList{"a 0,0 2x1", "b 0,1 1x1", "c 2,0 1x1"};
    // "a" in row 3 is the lowest, so "c" goes to row 4, although "b" before it sits in row 0.
    QTest::newRow("grid: below the lowest, not after the last")
        << QByteArray("<layout.grid><QLabel objectName=\"a\" cell.row=\"3\"/>"
                      "<QLabel objectName=\"b\" cell.row=\"0\" cell.column=\"1\"/>"
                      "<QLabel objectName=\"c\"/></layout.grid>")
        << QStringList{"a 3,0 1x1", "b 0,1 1x1", "c 4,0 1x1"};
    // A child without cell.row begins a new row even if it names a column or a span: "b" goes to
    // row 1 and "c" to row 2, back in column 0.
    QTest::newRow("grid: a column without a row starts a row")
        << QByteArray("<layout.grid><QLabel objectName=\"a\"/>"
                      "<QLabel objectName=\"b\" cell.column=\"2\"/>"
                      "<QLabel objectName=\"c\" cell.columnSpan=\"2\"/></layout.grid>")
        << QStringList{"a 0,0 1x1", "b 1,2 1x1", "c 2,0 1x2"};

    // Forms: "name row role" (label, field, spanning).
    QTest::newRow("form: a field with only cell.column=1 beside its label")
        << QByteArray("<layout.form><QLabel objectName=\"a\"/>"
                      "<QLabel objectName=\"b\" cell.column=\"1\"/>"
                      "<QLabel objectName=\"c\"/><QLabel objectName=\"d\" cell.column=\"1\"/>"
                      "</layout.form>")
        << QStringList{"a 0 label", "b 0 field", "c 1 label", "d 1 field"};
    // Row 0 already has its label, so the second one moves to row 1 and does not fill the field
    // beside the first.
    QTest::newRow("form: a label with only cell.column=0 after a label")
        << QByteArray("<layout.form><QLabel objectName=\"a\"/>"
                      "<QLabel objectName=\"b\" cell.column=\"0\"/></layout.form>")
        << QStringList{"a 0 label", "b 1 label"};
    // Children without cells fill label and field in turn. After "a" and "b" row 0 is full, and
    // column 1 refers to row 1.
    QTest::newRow("form: a field with only cell.column=1 after a full row")
        << QByteArray("<layout.form><QLabel objectName=\"a\"/><QLabel objectName=\"b\"/>"
                      "<QLabel objectName=\"c\" cell.column=\"1\"/></layout.form>")
        << QStringList{"a 0 label", "b 0 field", "c 1 field"};
    // A spanning child takes up label and field, so the next field belongs to the row below.
    QTest::newRow("form: a field with only cell.column=1 after a spanning row")
        << QByteArray("<layout.form><QLabel objectName=\"a\" cell.columnSpan=\"2\"/>"
                      "<QLabel objectName=\"b\" cell.column=\"1\"/></layout.form>")
        << QStringList{"a 0 spanning", "b 1 field"};
    // "a" is the field of row 2 and so the furthest cell. "c" continues behind it with the label
    // of row 3, and the free cells above stay empty.
    QTest::newRow("form: after the furthest, not after the last")
        << QByteArray("<layout.form><QLabel objectName=\"a\" cell.row=\"2\" cell.column=\"1\"/>"
                      "<QLabel objectName=\"b\" cell.row=\"0\" cell.column=\"0\"/>"
                      "<QLabel objectName=\"c\"/></layout.form>")
        << QStringList{"a 2 field", "b 0 label", "c 3 label"};
}

void tst_Forms::placeWithoutCells()
{
    QFETCH(QByteArray, layout);
    QFETCH(QStringList, places);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody("<QWidget>" + layout + "</QWidget>", recorded));
    QVERIFY(top);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    QStringList found;
    // Walks the expected places, not the layout, so the result has the same order and can be
    // compared as a list.
    for (const QString &place : places) {
        // The first word of a place is the label's name; the rest is what the test has to find out
        // again.
        const QString name = place.section(QLatin1Char(' '), 0, 0);
        auto *label = top->findChild<QLabel *>(name);
        // Prints the name, because otherwise a label that was not built could not be told from the
        // others of its row.
        QVERIFY2(label, qPrintable(name));
        if (auto *grid = qobject_cast<QGridLayout *>(top->layout())) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
            found << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(name)
                         .arg(row)
                         .arg(column)
                         .arg(rowSpan)
                         .arg(columnSpan);
        } else if (auto *form = qobject_cast<QFormLayout *>(top->layout())) {
            // Row -1 stands for a label that is not in the form, so a missing one would show up in
            // the text.
            int row = -1;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getWidgetPosition(label, &row, &role);
            // Indexed by ItemRole, whose values are LabelRole 0, FieldRole 1 and SpanningRole 2,
            // so the order must not change.
            const char *const roles[] = {"label", "field", "spanning"};
            found << QStringLiteral("%1 %2 %3").arg(name).arg(row).arg(QLatin1String(roles[role]));
        }
    }
    QCOMPARE(found, places);
}

// The two rows lie on either side of the limit, taken from the library's constant so that the test
// follows if it changes.
void tst_Forms::layoutItemLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("at the limit") << QOrvex::MaxLayoutItems;
    QTest::newRow("one past it") << QOrvex::MaxLayoutItems + 1;
}

void tst_Forms::layoutItemLimit()
{
    QFETCH(int, count);

    RecordedLoad recorded;
    // Spacers need no widget each, so a layout with as many items as the limit allows stays cheap
    // to build.
    std::unique_ptr<QWidget> top(loadBody("<QWidget><layout.vbox>" +
                                              QByteArray("<QSpacerItemEx/>").repeated(count) +
                                              "</layout.vbox></QWidget>",
                                          recorded));
    QVERIFY(top);
    // Items past the limit are dropped, and those before it stay: one too many still gives a
    // layout that is full to the limit.
    QCOMPARE(top->layout()->count(), qMin(count, QOrvex::MaxLayoutItems));
    QCOMPARE(recorded.diagnostics.size(), count > QOrvex::MaxLayoutItems ? 1 : 0);
}

void tst_Forms::deepLayoutNesting_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("builds");

    // Layout elements count as levels of the file's nesting, as the root, the widget and
    // the innermost label do.
    QTest::newRow("deepest allowed") << QOrvex::MaxElementDepth - 3 << true;
    // With the root, the widget and the label, MaxElementDepth - 2 layouts make MaxElementDepth +
    // 1 levels, one more than is allowed.
    QTest::newRow("one deeper") << QOrvex::MaxElementDepth - 2 << false;
}

void tst_Forms::deepLayoutNesting()
{
    QFETCH(int, levels);
    QFETCH(bool, builds);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(
        loadBody("<QWidget>" + QByteArray("<layout.vbox>").repeated(levels - 1) +
                     "<layout.vbox><QLabel/></layout.vbox>" +
                     QByteArray("</layout.vbox>").repeated(levels - 1) + "</QWidget>",
                 recorded));
    // Nesting that is too deep fails the whole load: the result is null and not a tree cut off at
    // the limit.
    QCOMPARE(bool(top), builds);
    if (!builds) {
        QCOMPARE(recorded.diagnostics.size(), 1);
        QCOMPARE(recorded.diagnostics.first().kind(), Kind::NestingTooDeep);
        return;
    }
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    // The label sits in the innermost layout, so finding it shows that the levels were built down
    // to the last.
    QVERIFY(top->findChild<QLabel *>());
}

void tst_Forms::indexAfterChildren_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("refused");

    const QByteArray pages = "<QLabel/><QLabel/><QLabel/>";
    // Three classes by three indexes. With three pages, 2 is the last index that exists.
    for (const char *tag : {"QStackedWidget", "QTabWidget", "QToolBox"}) {
        const QByteArray name(tag);
        QTest::newRow((name + " last").constData())
            << "<" + name + " currentIndex=\"2\">" + pages + "</" + name + ">" << 2 << false;
        // The first page became current when it was added, so a refused index leaves 0 behind.
        QTest::newRow((name + " past the last").constData())
            << "<" + name + " currentIndex=\"3\">" + pages + "</" + name + ">" << 0 << true;
        // Refused although some of these classes use -1 themselves to say that there is no page.
        QTest::newRow((name + " negative").constData())
            << "<" + name + " currentIndex=\"-1\">" + pages + "</" + name + ">" << 0 << true;
    }
    // Written after the children it keeps working as it always did.
    QTest::newRow("after the children")
        << QByteArray("<QStackedWidget><QLabel/><QLabel/></QStackedWidget>") << 0 << false;
    QTest::newRow("not a number")
        << QByteArray("<QStackedWidget currentIndex=\"one\"><QLabel/><QLabel/></QStackedWidget>")
        << 0 << true;
    // Without items not even 0 is an index, and the combo box stays at -1.
    QTest::newRow("combo box without items")
        << QByteArray("<QComboBox currentIndex=\"0\"/>") << -1 << true;
}

void tst_Forms::indexAfterChildren()
{
    QFETCH(QByteArray, body);
    QFETCH(int, current);
    QFETCH(bool, refused);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody(body, recorded));
    QVERIFY(top);
    // Read as a property by its name, so one line serves the four classes, which share no base
    // class with currentIndex().
    QCOMPARE(top->property("currentIndex").toInt(), current);
    QCOMPARE(recorded.diagnostics.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(recorded.diagnostics.first().kind(), Kind::ValueRefused);
}

void tst_Forms::sizePolicyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QSizePolicy>("policy");

    // Builds the expected value; a constructor call alone cannot set the two stretch factors.
    const auto policy = [](QSizePolicy::Policy h, QSizePolicy::Policy v, int hs, int vs) {
        QSizePolicy result(h, v);
        result.setHorizontalStretch(hs);
        result.setVerticalStretch(vs);
        return result;
    };
    // The policy of an untouched widget: what has to be left after a text is refused. Making a
    // QWidget here needs the QApplication that main() creates before the tests run.
    const QSizePolicy kept = QWidget().sizePolicy();
    QTest::newRow("two policies") << QStringLiteral("Preferred,Fixed") << true
                                  << policy(QSizePolicy::Preferred, QSizePolicy::Fixed, 0, 0);
    QTest::newRow("with stretches") << QStringLiteral("Expanding,Preferred,1,0") << true
                                    << policy(QSizePolicy::Expanding, QSizePolicy::Preferred, 1, 0);
    // The class prefix and blanks around the parts are accepted, and 255 is the largest stretch
    // that QSizePolicy can hold.
    QTest::newRow("qualified, spaced")
        << QStringLiteral(" QSizePolicy::Ignored , MinimumExpanding,0, 255") << true
        << policy(QSizePolicy::Ignored, QSizePolicy::MinimumExpanding, 0, 255);
    QTest::newRow("one policy") << QStringLiteral("Fixed") << false << kept;
    // Two parts or four: a horizontal stretch without a vertical one is refused.
    QTest::newRow("three parts") << QStringLiteral("Fixed,Fixed,1") << false << kept;
    QTest::newRow("unknown policy") << QStringLiteral("Fixed,Stretchy") << false << kept;
    // Names have to match in case as well.
    QTest::newRow("lower case") << QStringLiteral("fixed,fixed") << false << kept;
    // One above the largest stretch. It has to be refused and not cut down, so the whole policy
    // stays as it was.
    QTest::newRow("stretch past 255") << QStringLiteral("Fixed,Fixed,256,0") << false << kept;
    QTest::newRow("negative stretch") << QStringLiteral("Fixed,Fixed,0,-1") << false << kept;
    QTest::newRow("empty") << QString() << false << kept;
}

void tst_Forms::sizePolicyText()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QSizePolicy, policy);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(
        loadBody("<QWidget sizePolicy=\"" + text.toUtf8() + "\"/>", recorded));
    QVERIFY(top);
    // For a refused text the row holds the default policy, so this also shows that no part of the
    // text was applied.
    QCOMPARE(top->sizePolicy(), policy);
    QCOMPARE(recorded.diagnostics.size(), taken ? 0 : 1);
    // The message has to name the form expected, so that the author of a UI file can correct the
    // value.
    if (!taken)
        QVERIFY(
            recorded.diagnostics.first().message().contains(QStringLiteral("horizontal,vertical")));

    // What the registry writes reads back to the same policy.
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(QMetaType::QSizePolicy);
    QVERIFY(marshal.isValid());
    // Takes the policy from the widget and not from the row's text, so rows with a refused text
    // check that the default policy survives the way there and back.
    const QString written = marshal.toString(QVariant::fromValue(top->sizePolicy()));
    QCOMPARE(marshal.fromString(written).value<QSizePolicy>(), top->sizePolicy());
    // A text that is no policy comes back as the same text, not as some policy.
    const QVariant read = marshal.fromString(text);
    // The type tells the two cases apart: a QSizePolicy when the text was understood, otherwise a
    // QString.
    QCOMPARE(read.userType(), taken ? int(QMetaType::QSizePolicy) : int(QMetaType::QString));
    // Writing such a value out again gives the text unchanged, so nothing the user wrote is lost.
    if (!taken)
        QCOMPARE(marshal.toString(read), text);
}

void tst_Forms::spacerDirections_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // Directions in which the spacer takes spare room, as Qt::Orientations flags; 0 means none.
    QTest::addColumn<int>("expands");

    const int expanding = QSizePolicy::Expanding, minimum = QSizePolicy::Minimum,
              fixed = QSizePolicy::Fixed;
    const int both = int(Qt::Horizontal | Qt::Vertical);
    QTest::newRow("nothing said: both ways")
        << QByteArray() << QSize(1, 1) << expanding << expanding << both;
    // An orientation lets the spacer expand along one axis and sets the other to Minimum.
    QTest::newRow("horizontal") << QByteArray("orientation=\"Horizontal\"") << QSize(1, 1)
                                << expanding << minimum << int(Qt::Horizontal);
    QTest::newRow("vertical, sized") << QByteArray("orientation=\"Vertical\" sizeHint=\"20,40\"")
                                     << QSize(20, 40) << minimum << expanding << int(Qt::Vertical);
    // Fixed replaces Expanding along the orientation only: the width is fixed at 16, and the
    // height stays Minimum.
    QTest::newRow("fixed horizontal gap")
        << QByteArray("sizeHint=\"16,0\" sizeType=\"Fixed\" orientation=\"Horizontal\"")
        << QSize(16, 0) << fixed << minimum << 0;
    // Without an orientation the size type applies to both axes.
    QTest::newRow("fixed both ways")
        << QByteArray("sizeType=\"Fixed\" sizeHint=\"4,5\"") << QSize(4, 5) << fixed << fixed << 0;
    // The order of the attributes matters: fixWidth sets the hint to 12x0, and Vertical then moves
    // Fixed to the height without touching that hint.
    QTest::newRow("fixWidth, then an orientation keeps its width")
        << QByteArray("fixWidth=\"12\" orientation=\"Vertical\"") << QSize(12, 0) << minimum
        << fixed << 0;
    // The later attribute decides: fixHeight gives the hint 0x7 and fixes the height, and nothing
    // is left of Horizontal's expansion.
    QTest::newRow("an orientation, then fixHeight wins")
        << QByteArray("orientation=\"Horizontal\" fixHeight=\"7\"") << QSize(0, 7) << minimum
        << fixed << 0;
}

void tst_Forms::spacerDirections()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QSize, hint);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, expands);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody("<QWidget><layout.hbox><QSpacerItemEx " + attributes +
                                              "/></layout.hbox></QWidget>",
                                          recorded));
    QVERIFY(top);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    // One item, so itemAt(0) below is the spacer and not something the loader added around it.
    QCOMPARE(top->layout()->count(), 1);
    QSpacerItem *spacer = top->layout()->itemAt(0)->spacerItem();
    QVERIFY(spacer);
    QCOMPARE(spacer->sizeHint(), hint);
    QCOMPARE(int(spacer->sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(spacer->sizePolicy().verticalPolicy()), vertical);
    // Worked out by QSpacerItem from its policies; neither Fixed nor Minimum expands, so such a
    // spacer gives 0.
    QCOMPARE(int(spacer->expandingDirections()), expands);
}

void tst_Forms::sideMargins_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QString>("changed"); // left,top,right,bottom; -1 keeps what Qt gives

    QTest::newRow("one side of a widget's layout")
        << QByteArray("layout.topMargin=\"2\"") << false << QStringLiteral("-1,2,-1,-1");
    // A margin of 0 is a real value here and differs from the -1 that stands for "unchanged".
    QTest::newRow("two sides") << QByteArray("layout.rightMargin=\"0\" layout.bottomMargin=\"20\"")
                               << false << QStringLiteral("-1,-1,0,20");
    // Attributes apply in the order written: the four margins first, then the left one alone
    // replaces 1 by 7.
    QTest::newRow("after all four, in order")
        << QByteArray("layout.margins=\"1,2,3,4\" layout.leftMargin=\"7\"") << false
        << QStringLiteral("7,2,3,4");
    QTest::newRow("a nested layout's")
        << QByteArray("layout.leftMargin=\"5\"") << true << QStringLiteral("5,-1,-1,-1");
}

// A side given alone changes that side only; the others stay what the same layout made in
// code has, the style's margins for a widget's layout and none for a nested one.
void tst_Forms::sideMargins()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, nested);
    QFETCH(QString, changed);
    QVector<int> sides;
    // After this, sides holds left, top, right and bottom at the indexes 0 to 3.
    for (const QString &side : changed.split(QLatin1Char(',')))
        sides << side.toInt();

    const QByteArray layout = "<layout.hbox objectName=\"probe\" " + attributes + "/>";
    RecordedLoad recorded;
    std::unique_ptr<QWidget> loaded(
        loadBody("<QWidget>" + (nested ? "<layout.vbox>" + layout + "</layout.vbox>" : layout) +
                     "</QWidget>",
                 recorded));
    QVERIFY(loaded);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    // A layout is a QObject with a name, so it can be found like a widget, however deep it sits.
    auto *probe = loaded->findChild<QHBoxLayout *>(QStringLiteral("probe"));
    QVERIFY(probe);

    // The model to compare with: outer is a widget's layout and codeProbe, once added to it, a
    // nested one.
    QWidget inCode;
    auto *outer = new QVBoxLayout(&inCode);
    auto *codeProbe = new QHBoxLayout;
    if (nested)
        outer->addLayout(codeProbe);
    // Read from real layouts and not written as numbers, because a widget's margins come from the
    // style and differ between platforms.
    const QMargins base = nested ? codeProbe->contentsMargins() : outer->contentsMargins();
    // With "-1,2,-1,-1" the top becomes 2, and the other three sides come from base.
    const QMargins expected(
        sides[0] < 0 ? base.left() : sides[0], sides[1] < 0 ? base.top() : sides[1],
        sides[2] < 0 ? base.right() : sides[2], sides[3] < 0 ? base.bottom() : sides[3]);
    // Unless it was nested, codeProbe belongs to no layout and has to be deleted by hand;
    // otherwise outer deletes it.
    if (!nested)
        delete codeProbe;
    QCOMPARE(probe->contentsMargins(), expected);
}

void tst_Forms::layoutWidgetTakesLayoutElement()
{
    // Without a "layout" of its own a QLayoutWidget takes the element's layout, and keeps
    // the element's spacing after its children are in.
    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody(R"(<QLayoutWidget>
        <layout.grid spacing="7" layout.margin="3">
          <QLabel objectName="a"/><QLabel objectName="b" cell.row="0" cell.column="1"/>
        </layout.grid>
        <QLabel objectName="loose"/>
      </QLayoutWidget>)",
                                          recorded));
    auto *container = qobject_cast<QLayoutWidget *>(top.get());
    QVERIFY(container);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    auto *grid = qobject_cast<QGridLayout *>(container->layout());
    QVERIFY(grid);
    // Checked after the load, so a spacing that the container set while taking its children would
    // show here.
    QCOMPARE(grid->spacing(), 7);
    // The single number of layout.margin applies to the four sides.
    QCOMPARE(grid->contentsMargins(), QMargins(3, 3, 3, 3));
    // Two labels from the element; "loose" must not have been added as a third.
    QCOMPARE(grid->count(), 2);
    // A direct child of a container whose layout is no box is in no layout, as before.
    QCOMPARE(grid->indexOf(top->findChild<QWidget *>(QStringLiteral("loose"))), -1);
}

void tst_Forms::nestedFileBecomesTab()
{
    // A nested file's top widget is placed in the element that names the file like any
    // child: in a tab widget, as a page with its title, ahead of the element's own children.
    QTemporaryDir root;
    // The page title is written in the nested file on its top widget, although the tab widget that
    // needs it is in the outer one.
    OrvexTest::writeFile(
        root, QStringLiteral("page.xml"),
        R"(<orvex><QLabel objectName="nested" page.title="From a file"/></orvex>)");
    const QString outer = OrvexTest::writeFile(
        root, QStringLiteral("outer.xml"),
        R"(<orvex><QTabWidget xmlPath="page.xml"><QLabel page.title="Own"/></QTabWidget></orvex>)");
    RecordedLoad recorded;
    // Points at the directory that holds both files, so page.xml lies inside the include root.
    recorded.options.setIncludeRoot(root.path());
    std::unique_ptr<QWidget> top(recorded.load(outer));
    auto *tabs = qobject_cast<QTabWidget *>(top.get());
    QVERIFY(tabs);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    QCOMPARE(tabs->count(), 2);
    // The nested label is page 0 although it comes from another file, and the element's own child
    // follows as page 1.
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("nested"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("From a file"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Own"));
}

void tst_Forms::documentedExampleLoadsClean()
{
    // The macro is a string literal that the compiler joins with the rest of the path, so the test
    // reads the page from the source tree.
    QFile page(QStringLiteral(ORVEX_EXAMPLES_DIR "/../docs/ui-format.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    // The heading is searched for as written; renaming it in the documentation fails this test at
    // the next line.
    const int section = text.indexOf("## A complete example");
    QVERIFY(section >= 0);
    // Skips the 7 characters of the opening fence with its newline, so start is the first
    // character of the XML.
    const int start = text.indexOf("```xml\n", section) + 7;
    const int end = text.indexOf("```", start);
    // Without a closing fence end is -1, and the test fails here instead of loading a wrong part
    // of the page.
    QVERIFY(start > section && end > start);

    RecordedLoad recorded;
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("settings.xml"), text.mid(start, end - start));
    std::unique_ptr<QWidget> top(recorded.load(path));
    QVERIFY(top);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    auto *tabs = top->findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    // These numbers and names repeat what the documented example contains, so editing the example
    // means editing them too.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(top->findChild<QSplitter *>(QStringLiteral("folders")));
}

int main(int argc, char *argv[])
{
    // Comes before the test object and the data functions, as some of them create widgets, which
    // Qt allows only with an application object.
    QApplication app(argc, argv);
    // Registers the compiled fixtures explicitly; sameAsCode() opens them below ":/forms/". It has
    // to happen before qExec() starts the tests.
    Q_INIT_RESOURCE(forms);
    tst_Forms test;
    // The exit code is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

void tst_Forms::dynamicProperties_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("property"); // of the top widget
    QTest::addColumn<QVariant>("expected");   // invalid: not set
    QTest::addColumn<QList<Kind>>("kinds");

    // Puts the elements into a label that is the top widget, which is where dynamicProperties()
    // reads the property.
    const auto label = [](const QByteArray &inner) { return "<QLabel>" + inner + "</QLabel>"; };
    const QList<Kind> clean;
    // Without a type the value is taken as a string, with the same result as the row that names
    // the type.
    QTest::newRow("string") << label("<dyn.property name=\"class\" value=\"warning\"/>")
                            << QByteArray("class") << QVariant(QStringLiteral("warning")) << clean;
    QTest::newRow("string, named")
        << label("<dyn.property name=\"class\" type=\"string\" "
                 "value=\"warning\"/>")
        << QByteArray("class") << QVariant(QStringLiteral("warning")) << clean;
    QTest::newRow("no value: the empty string")
        << label("<dyn.property name=\"class\"/>") << QByteArray("class") << QVariant(QString())
        << clean;
    QTest::newRow("bool") << label("<dyn.property name=\"flat\" type=\"bool\" value=\"true\"/>")
                          << QByteArray("flat") << QVariant(true) << clean;
    // "number" gives an int, not a double; the check of the type at the end of dynamicProperties()
    // tells them apart.
    QTest::newRow("number") << label("<dyn.property name=\"level\" type=\"number\" value=\"3\"/>")
                            << QByteArray("level") << QVariant(3) << clean;
    QTest::newRow("double") << label("<dyn.property name=\"ratio\" type=\"double\" value=\"2.5\"/>")
                            << QByteArray("ratio") << QVariant(2.5) << clean;
    QTest::newRow("color")
        << label("<dyn.property name=\"accent\" type=\"color\" value=\"255,0,0\"/>")
        << QByteArray("accent") << QVariant(QColor(255, 0, 0)) << clean;
    QTest::newRow("size") << label("<dyn.property name=\"box\" type=\"size\" value=\"10,20\"/>")
                          << QByteArray("box") << QVariant(QSize(10, 20)) << clean;
    // "text" is a property that QLabel declares, so the value has to arrive there and be read back
    // from the label itself.
    QTest::newRow("declared by the class: set as its attribute")
        << label("<dyn.property name=\"text\" value=\"Hello\"/>") << QByteArray("text")
        << QVariant(QStringLiteral("Hello")) << clean;
    // A value that does not fit its type sets nothing, so the property must read as invalid and
    // not as 0.
    QTest::newRow("no number")
        << label("<dyn.property name=\"level\" type=\"number\" value=\"high\"/>")
        << QByteArray("level") << QVariant() << QList<Kind>{Kind::ValueRefused};
    QTest::newRow("unknown type")
        << label("<dyn.property name=\"level\" type=\"integer\" value=\"3\"/>")
        << QByteArray("level") << QVariant() << QList<Kind>{Kind::ValueRefused};
    // Here the readable part is kept: 10 is taken, the "x" counts as 0, and the fault is reported
    // as malformed.
    QTest::newRow("size missing a part")
        << label("<dyn.property name=\"box\" type=\"size\" value=\"10,x\"/>") << QByteArray("box")
        << QVariant(QSize(10, 0)) << QList<Kind>{Kind::MalformedValue};
    // There is no property to set, so the row looks at "class", which the value would suit, and
    // expects it unset.
    QTest::newRow("no name") << label("<dyn.property value=\"warning\"/>") << QByteArray("class")
                             << QVariant() << QList<Kind>{Kind::MalformedValue};
    // A property name has to be an identifier, and this one begins with a digit.
    QTest::newRow("no identifier")
        << label("<dyn.property name=\"1st\" value=\"x\"/>") << QByteArray("1st") << QVariant()
        << QList<Kind>{Kind::MalformedValue};
    // An attribute that the element does not know is reported but does not stop the property from
    // being set.
    QTest::newRow("unknown attribute: set all the same")
        << label("<dyn.property name=\"class\" value=\"warning\" stdset=\"0\"/>")
        << QByteArray("class") << QVariant(QStringLiteral("warning"))
        << QList<Kind>{Kind::LayoutMisuse};
    // The element takes no children. The label in it is reported, and the property is set as
    // usual.
    QTest::newRow("a child inside")
        << label("<dyn.property name=\"class\" value=\"w\"><QLabel/></dyn.property>")
        << QByteArray("class") << QVariant(QStringLiteral("w")) << QList<Kind>{Kind::LayoutMisuse};
    // A property belongs to the widget whose element holds it. Inside a layout element it is
    // reported, and the widget around the layout does not get it.
    QTest::newRow("in a layout element: sets nothing")
        << QByteArray("<QWidget><layout.vbox><dyn.property name=\"class\" value=\"w\"/>"
                      "</layout.vbox></QWidget>")
        << QByteArray("class") << QVariant() << QList<Kind>{Kind::LayoutMisuse};
}

void tst_Forms::dynamicProperties()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    QFETCH(QList<Kind>, kinds);

    RecordedLoad recorded;
    std::unique_ptr<QWidget> top(loadBody(body, recorded));
    QVERIFY(top);
    QList<Kind> seen;
    for (const QOrvexDiagnostic &diagnostic : recorded.diagnostics)
        seen << diagnostic.kind();
    // The kinds are compared as a list, so their number and order count too.
    QCOMPARE(seen, kinds);
    const QVariant value = top->property(property.constData());
    // A row that expects nothing holds an invalid QVariant, which is also what property() returns
    // for a name that was not set.
    QCOMPARE(value, expected);
    // Comparing QVariants may convert: 3 as an int equals 3 as a double. The type is therefore
    // checked by itself, where there is a value to have one.
    if (expected.isValid())
        QCOMPARE(value.userType(), expected.userType());
}

void tst_Forms::dynamicPropertySelectsStyle()
{
    // A theme selects on the property: only the label that has it turns red.
    RecordedLoad recorded;
    // The selector needs quotation marks inside an attribute that is quoted itself, so they are
    // written as &quot;.
    std::unique_ptr<QWidget> top(loadBody(
        "<QWidget styleSheet=\"QLabel[class=&quot;warning&quot;] { color: rgb(255, 0, 0); }\">"
        "<layout.vbox>"
        "<QLabel objectName=\"warning\" text=\"Low\"><dyn.property name=\"class\" "
        "value=\"warning\"/></QLabel>"
        "<QLabel objectName=\"plain\" text=\"Fine\"/>"
        "</layout.vbox></QWidget>",
        recorded));
    QVERIFY(top);
    QCOMPARE(texts(recorded.diagnostics), QStringList());
    auto *warning = top->findChild<QLabel *>(QStringLiteral("warning"));
    auto *plain = top->findChild<QLabel *>(QStringLiteral("plain"));
    QVERIFY(warning && plain);
    // Style sheet rules reach a widget when it is polished, which usually happens on showing it.
    // Nothing is shown here, so both labels are polished by hand.
    warning->ensurePolished();
    plain->ensurePolished();
    // A color set by a style sheet can be read from the palette afterwards, which saves comparing
    // pixels.
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The counter-check: without it a rule that colored both labels would pass as well.
    QVERIFY(plain->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
}

#include "tst_forms.moc"

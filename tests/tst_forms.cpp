// Real forms in UI files: containers that hold their children themselves, layout elements
// (box, grid, form) on any container, each child's cell, size policies and spacers. Each
// fixture is compared with the same tree written in C++: the same classes, parents,
// layouts, cells, stretch, alignment and policies, and the same geometry once shown at one
// size.

#include "orvextest.h"

#include <QOrvex1/QLayoutWidget>
#include <QOrvex1/QSpacerItemEx>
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
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

template<class W>
W *make(const char *name, QWidget *parent)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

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
    auto *top = make<QWidget>("top", nullptr);
    auto *grid = new QGridLayout(top);
    grid->setSpacing(4);
    grid->setContentsMargins(5, 6, 7, 8);
    grid->addWidget(make<QLabel>("nameLabel", "Name", top), 0, 0);
    grid->addWidget(make<QLineEdit>("name", top), 0, 1, 1, 2);
    grid->addWidget(make<QLabel>("notesLabel", "Notes", top), 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(make<QTextEdit>("notes", top), 1, 1, 2, 1);
    grid->addWidget(make<QPushButton>("apply", "Apply", top), 1, 2);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 2);
    grid->addWidget(make<QCheckBox>("wrap", "Wrap", top), 3, 0);
    auto *row = new QHBoxLayout;
    grid->addLayout(row, 4, 0, 1, 3);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(make<QPushButton>("ok", "OK", top));
    grid->setColumnStretch(1, 1);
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
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(make<QLabel>("hostLabel", "Host:", top), make<QLineEdit>("host", top));
    auto *port = make<QSpinBox>("port", top);
    port->setMaximum(65535);
    port->setValue(8080);
    form->addRow(make<QLabel>("portLabel", "Port:", top), port);
    form->addRow(make<QCheckBox>("secure", "Use TLS", top));
    form->setWidget(3, QFormLayout::FieldRole, make<QLineEdit>("user", top));
    form->setWidget(3, QFormLayout::LabelRole, make<QLabel>("userLabel", "User:", top));
    auto *timeout = new QHBoxLayout;
    form->addRow(make<QLabel>("timeoutLabel", "Timeout:", top), timeout);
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
    column->addWidget(make<QLabel>("title", "Title", top), 0, Qt::AlignHCenter);

    auto *lists = new QHBoxLayout;
    column->addLayout(lists);
    lists->setSpacing(0);
    lists->addWidget(make<QListWidget>("list", top), 1);
    lists->addWidget(make<QTextEdit>("text", top), 2);

    auto *bar = make<QLayoutWidget>("bar", top);
    bar->setLayoutType(QLayoutWidget::HBox);
    bar->setFixHeight(40);
    column->addWidget(bar);
    auto *barBox = static_cast<QBoxLayout *>(bar->layout());
    barBox->addWidget(make<QPushButton>("left", "Left", bar), 1);
    barBox->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    barBox->addWidget(make<QPushButton>("right", "Right", bar), 0, Qt::AlignBottom);
    barBox->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding));
    barBox->setStretch(3, 2);
    barBox->setSpacing(5);

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto *wide = make<QPushButton>("wide", "Wide", top);
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(wide);
    buttons->addItem(new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *narrow = make<QPushButton>("narrow", "Narrow", top);
    narrow->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    buttons->addWidget(narrow);
    auto *wider = make<QPushButton>("wider", "Wider", top);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(2);
    wider->setSizePolicy(policy);
    buttons->addWidget(wider);
    column->setStretch(1, 1);
    return top;
}

QWidget *containersInCode()
{
    auto *top = make<QMainWindow>("top", nullptr);
    auto *split = make<QSplitter>("split", top);
    top->setCentralWidget(split);
    split->addWidget(make<QTreeWidget>("tree", split));
    auto *tabs = make<QTabWidget>("tabs", split);
    split->addWidget(tabs);
    split->setStretchFactor(1, 1);

    auto *first = make<QWidget>("first", tabs);
    tabs->addTab(first, QStringLiteral("First"));
    tabs->setTabToolTip(0, QStringLiteral("The first page"));
    (new QVBoxLayout(first))->addWidget(make<QLabel>("firstText", "One", first));

    auto *second = make<QGroupBox>("second", tabs);
    second->setTitle(QStringLiteral("Options"));
    tabs->addTab(second, QIcon(QStringLiteral(":/forms/icon.png")), QStringLiteral("&Second"));
    auto *options = new QVBoxLayout(second);
    options->setContentsMargins(4, 4, 4, 4);
    options->addWidget(make<QRadioButton>("optionA", "A", second));
    options->addWidget(make<QRadioButton>("optionB", "B", second));

    auto *tools = make<QToolBox>("tools", tabs);
    tabs->addTab(tools, QStringLiteral("Tools"));
    tools->addItem(make<QLabel>("toolA", "a", tools), QStringLiteral("Alpha"));
    tools->addItem(make<QLabel>("toolB", "b", tools), QStringLiteral("Beta"));
    tools->setItemToolTip(1, QStringLiteral("The second tool"));
    tools->setCurrentIndex(1);
    tabs->setCurrentIndex(1);
    split->setSizes({120, tabs->sizeHint().width()});
    return top;
}

QWidget *scrolledInCode()
{
    auto *top = make<QWidget>("top", nullptr);
    auto *row = new QHBoxLayout(top);
    auto *area = make<QScrollArea>("area", top);
    area->setWidgetResizable(true);
    row->addWidget(area);
    auto *inner = make<QWidget>("inner", area);
    area->setWidget(inner);
    auto *lines = new QVBoxLayout(inner);
    lines->addWidget(make<QLabel>("line0", "zero", inner));
    lines->addWidget(make<QLabel>("line1", "one", inner));
    lines->addWidget(make<QLabel>("line2", "two", inner));
    auto *stack = make<QStackedWidget>("stack", top);
    row->addWidget(stack);
    stack->addWidget(make<QLabel>("page0", "first", stack));
    stack->addWidget(make<QLabel>("page1", "second", stack));
    stack->setCurrentIndex(1);
    return top;
}

// ---- comparing two trees

QString nameOf(const QObject *object)
{
    return object ? object->objectName() : QStringLiteral("(none)");
}

QString alignmentText(Qt::Alignment alignment)
{
    return QString::number(int(alignment), 16);
}

// One line per item: what it is, its place and how it stretches; nested layouts inline.
void describeLayout(const QLayout *layout, const QString &indent, QStringList &lines)
{
    lines << indent + QString::fromLatin1(layout->metaObject()->className()) +
                 QStringLiteral(" margins %1,%2,%3,%4 spacing %5")
                     .arg(layout->contentsMargins().left())
                     .arg(layout->contentsMargins().top())
                     .arg(layout->contentsMargins().right())
                     .arg(layout->contentsMargins().bottom())
                     .arg(layout->spacing());
    const auto *box = qobject_cast<const QBoxLayout *>(layout);
    const auto *grid = qobject_cast<const QGridLayout *>(layout);
    const auto *form = qobject_cast<const QFormLayout *>(layout);
    if (grid) {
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
    if (form)
        lines << indent + QStringLiteral("form h%1 v%2 labels %3 growth %4")
                              .arg(form->horizontalSpacing())
                              .arg(form->verticalSpacing())
                              .arg(alignmentText(form->labelAlignment()))
                              .arg(int(form->fieldGrowthPolicy()));
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString place;
        if (box)
            place = QStringLiteral("stretch %1").arg(box->stretch(i));
        if (grid) {
            int r, c, rs, cs;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            place = QStringLiteral("cell %1,%2 span %3,%4").arg(r).arg(c).arg(rs).arg(cs);
        }
        if (form) {
            int r;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &r, &role);
            place = QStringLiteral("row %1 role %2").arg(r).arg(int(role));
        }
        place += QStringLiteral(" align %1").arg(alignmentText(item->alignment()));
        if (item->widget()) {
            lines << indent + QStringLiteral("  widget %1 %2").arg(nameOf(item->widget()), place);
        } else if (item->layout()) {
            lines << indent + QStringLiteral("  layout %1").arg(place);
            describeLayout(item->layout(), indent + QStringLiteral("    "), lines);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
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
        if (!child->objectName().isEmpty())
            widgets << child;
    }
    std::sort(widgets.begin() + 1, widgets.end(),
              [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    for (const QWidget *widget : widgets) {
        // The nearest named ancestor: the viewports and stacks inside Qt's containers have none.
        const QWidget *owner = widget->parentWidget();
        while (owner && owner->objectName().isEmpty())
            owner = owner->parentWidget();
        const QSizePolicy policy = widget->sizePolicy();
        lines << QStringLiteral("%1 %2 in %3 policy %4,%5,%6,%7 visible %8")
                     .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()),
                          nameOf(owner))
                     .arg(int(policy.horizontalPolicy()))
                     .arg(int(policy.verticalPolicy()))
                     .arg(policy.horizontalStretch())
                     .arg(policy.verticalStretch())
                     .arg(widget->isVisibleTo(top));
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
        if (const auto *stack = qobject_cast<const QStackedWidget *>(widget))
            lines << QStringLiteral("  current %1 of %2")
                         .arg(stack->currentIndex())
                         .arg(stack->count());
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
        if (child->objectName().isEmpty() || !child->isVisibleTo(top))
            continue;
        const QRect rect(child->mapTo(top, QPoint(0, 0)), child->size());
        lines << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(child->objectName())
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    }
    lines.sort();
    return lines;
}

// A load that records what it reports.
struct RecordedLoad
{
    RecordedLoad() { options.diagnostics = &diagnostics; }
    QWidget *load(const QString &path) { return QOrvex::createFromFile(path, nullptr, options); }

    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
};

QStringList texts(const QList<QOrvexDiagnostic> &diagnostics)
{
    QStringList lines;
    for (const QOrvexDiagnostic &diagnostic : diagnostics)
        lines << diagnostic.toString();
    return lines;
}

} // namespace

class tst_Forms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void sameAsCode_data();
    void sameAsCode();

private:
    QWidget *loadBody(const QByteArray &body, RecordedLoad &recorded);

    QTemporaryDir m_dir;
};

void tst_Forms::cleanup()
{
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
    std::unique_ptr<QWidget> coded(inCode());

    QCOMPARE(describeTree(loaded.get()), describeTree(coded.get()));

    for (QWidget *top : {loaded.get(), coded.get()}) {
        top->resize(520, 380);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
    }
    QCOMPARE(loaded->size(), coded->size());
    QCOMPARE(describeGeometry(loaded.get()), describeGeometry(coded.get()));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(forms);
    tst_Forms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_forms.moc"

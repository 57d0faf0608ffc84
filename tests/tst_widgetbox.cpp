// The classes of Designer's widget box that a file builds, held against the same widgets
// made in C++.

#include "orvextest.h"

#include <QOrvex1/qorvex.h>

#include <QColumnView>
#include <QCommandLinkButton>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoView>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

#include <memory>

using Maker = QWidget *(*)();
// QTest data columns and QFETCH go through Qt's meta-type system, so the function pointer type has
// to be declared to it. The macro specialises a template of Qt's and must therefore stand at
// global scope, ahead of the unnamed namespace.
Q_DECLARE_METATYPE(Maker)

namespace {

// The property values two widgets of one class can be compared by. Values of other types
// (icons, palettes, cursors) have no equality of their own in Qt 5.
QVariantMap comparable(const QObject *object, int from = 0)
{
    // Keyed by property name, so a name that a subclass declares again overwrites the base class's
    // entry instead of standing beside it.
    QVariantMap values;
    const QMetaObject *meta = object->metaObject();
    // Property indexes run from the base class down to the most derived one. Passing a class's
    // propertyOffset() as from thus leaves out what that class inherits.
    for (int i = from; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Where a scroll area's viewport and bars stand is settled by the first resize
        // event, which a hidden widget gets when it is shown.
        if (!property.isReadable() || !property.isStored() ||
            qstrcmp(property.name(), "childrenRect") == 0)
            continue;
        const QVariant value = property.read(object);
        // A value of a type not listed here is left out of the map, on both sides of a comparison
        // alike. A property added to the checks must have one of these types or be an enum.
        switch (value.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QStringList:
        case QMetaType::QSize:
        case QMetaType::QRect:
        case QMetaType::QRectF:
        case QMetaType::QPoint:
        case QMetaType::QColor:
        case QMetaType::QFont:
            values.insert(QLatin1String(property.name()), value);
            break;
        default:
            // An enum or flag value can come back under a type of its own, so it is reduced to its
            // number: AlignLeft|AlignTop becomes 1 + 32 = 33.
            if (property.isEnumType())
                values.insert(QLatin1String(property.name()), property.read(object).toInt());
            break;
        }
    }
    return values;
}

// The first property whose value differs, with both values; empty when none does.
QString difference(const QObject *built, const QObject *expected, int from = 0)
{
    // Both maps are built with the same starting index; different ones would report inherited
    // properties as missing.
    const QVariantMap builtValues = comparable(built, from);
    const QVariantMap expectedValues = comparable(expected, from);
    // The map is sorted, so the difference reported is the first by name, not by order of
    // declaration. A name that only the expected widget has reads as an invalid value on the built
    // side.
    for (auto it = expectedValues.cbegin(); it != expectedValues.cend(); ++it) {
        const QVariant value = builtValues.value(it.key());
        if (value != it.value())
            return QStringLiteral("%1: %2 instead of %3")
                .arg(it.key(), value.toString(), it.value().toString());
    }
    // Here each expected name has matched, so a larger map on the built side means names the
    // expected widget lacks.
    return builtValues.size() == expectedValues.size() ? QString()
                                                       : QStringLiteral("other properties");
}

// The order is fixed, horizontal before vertical, because sameAsInCode() pairs the two widgets'
// headers by index.
QList<const QObject *> headersOf(const QWidget *widget)
{
    // qobject_cast accepts subclasses too, which is how QTreeWidget gets its header compared.
    if (auto *tree = qobject_cast<const QTreeView *>(widget))
        return {tree->header()};
    if (auto *table = qobject_cast<const QTableView *>(widget))
        return {table->horizontalHeader(), table->verticalHeader()};
    // An empty list makes the callers' loops over headers run zero times, so widgets without
    // headers need no case of their own.
    return {};
}

// What a container made of its children: sub-windows, wizard pages.
QStringList heldChildren(const QWidget *widget)
{
    // Children are put down as text in their container's order, so that one QCOMPARE covers
    // number, order and content.
    QStringList held;
    if (auto *area = qobject_cast<const QMdiArea *>(widget)) {
        // A sub-window takes its title from the widget inside it. For mdiArea() the entries are
        // "One/first" and "Two/second".
        for (const QMdiSubWindow *window : area->subWindowList())
            held << window->windowTitle() + QLatin1Char('/') + window->widget()->objectName();
    } else if (auto *wizard = qobject_cast<const QWizard *>(widget)) {
        // For wizard() this gives "0:Welcome/What this sets up" and "1:Done/". Title and subtitle
        // go in with one arg() call, so a percent sign in the title is not taken for a place
        // marker.
        for (int id : wizard->pageIds()) {
            const QWizardPage *page = wizard->page(id);
            held << QStringLiteral("%1:%2/%3").arg(id).arg(page->title(), page->subTitle());
        }
    }
    return held;
}

template<class W>
QWidget *plain()
{
    return new W;
}

QWidget *listView()
{
    auto *view = new QListView;
    // Icon mode can bring other defaults with it, such as flow and movement; these are properties
    // as well and so are part of the comparison.
    view->setViewMode(QListView::IconMode);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setUniformItemSizes(true);
    return view;
}

QWidget *treeView()
{
    auto *view = new QTreeView;
    view->setSelectionMode(QAbstractItemView::MultiSelection);
    view->setRootIsDecorated(false);
    // These three settings belong to the header object and do not show among the view's own
    // properties, which is why sameAsInCode() compares headers separately.
    view->header()->setStretchLastSection(false);
    view->header()->setDefaultSectionSize(80);
    view->header()->setVisible(false);
    return view;
}

QWidget *tableView()
{
    auto *view = new QTableView;
    view->setShowGrid(false);
    // Sorting also turns on the sort indicator of the horizontal header, so this call affects the
    // header comparison as well as the view's.
    view->setSortingEnabled(true);
    view->setSelectionBehavior(QAbstractItemView::SelectColumns);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setMinimumSectionSize(30);
    view->verticalHeader()->setVisible(false);
    return view;
}

QWidget *columnView()
{
    auto *view = new QColumnView;
    view->setResizeGripsVisible(false);
    return view;
}

QWidget *undoView()
{
    auto *view = new QUndoView;
    view->setEmptyLabel(QStringLiteral("Start"));
    return view;
}

QWidget *commandLink()
{
    auto *button = new QCommandLinkButton;
    button->setText(QStringLiteral("Next"));
    button->setDescription(QStringLiteral("Goes on to the next step"));
    return button;
}

QWidget *graphicsView()
{
    auto *view = new QGraphicsView;
    // The view keeps this rectangle itself, so no scene is needed. The matching attribute lists x,
    // y, width and height.
    view->setSceneRect(QRectF(0, 0, 200, 100));
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    view->setInteractive(false);
    return view;
}

QWidget *mdiArea()
{
    auto *area = new QMdiArea;
    area->setViewMode(QMdiArea::TabbedView);
    auto *first = new QWidget;
    // Object name and title are what heldChildren() reads back, so they must match the attributes
    // in the QMdiArea row.
    first->setObjectName(QStringLiteral("first"));
    first->setWindowTitle(QStringLiteral("One"));
    // The area wraps the widget in a QMdiSubWindow and owns it from here on.
    area->addSubWindow(first);
    auto *second = new QLabel(QStringLiteral("two"));
    second->setObjectName(QStringLiteral("second"));
    second->setWindowTitle(QStringLiteral("Two"));
    area->addSubWindow(second);
    return area;
}

QWizardPage *page(const QString &title, const QString &subTitle)
{
    auto *page = new QWizardPage;
    page->setTitle(title);
    page->setSubTitle(subTitle);
    // The layout is installed on the page first, so the label added next becomes the page's child
    // and is deleted with it.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("text")));
    return page;
}

QWidget *wizardPage()
{
    return page(QStringLiteral("Welcome"), QStringLiteral("What this sets up"));
}

QWidget *wizard()
{
    auto *wizard = new QWizard(nullptr, Qt::WindowFlags());
    // The default wizard style depends on the platform, so both the code and the markup name one.
    wizard->setWizardStyle(QWizard::ClassicStyle);
    wizard->setOption(QWizard::NoBackButtonOnStartPage, true);
    // addPage() numbers the pages from 0 in the order they are added, and heldChildren() puts
    // these ids in its text.
    wizard->addPage(page(QStringLiteral("Welcome"), QStringLiteral("What this sets up")));
    // The empty subtitle corresponds to the second page element having no subTitle attribute.
    wizard->addPage(page(QStringLiteral("Done"), QString()));
    return wizard;
}

} // namespace

// QTest runs each private slot as a test, once per row of the slot of the same name ending in
// _data. Each test loads markup with a diagnostics list of its own, so problems from one row
// cannot turn up in another.
class tst_WidgetBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void sameAsInCode_data();
    void sameAsInCode();
    void misplacedHeaderAttributes_data();
    void misplacedHeaderAttributes();
    void wizardTakesPagesOnly();
    void noLayoutOnContainers_data();
    void noLayoutOnContainers();
};

void tst_WidgetBox::cleanup()
{
    // Runs after each row, when the unique_ptrs of the test function have already deleted their
    // trees. A test must therefore give a widget an owner before any check that can return early.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_WidgetBox::sameAsInCode_data()
{
    // Each row must supply values of exactly these types in this order, and QFETCH must name the
    // same types. The last column is true for an element that is loaded as the root itself and not
    // placed in a layout.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<Maker>("make");
    QTest::addColumn<bool>("window");

    QTest::newRow("QListView") << QByteArray(R"(<QListView viewMode="IconMode"
        selectionMode="ExtendedSelection" selectionBehavior="SelectRows"
        uniformItemSizes="true"/>)")
                               << &listView << false;
    // Attributes starting with "header." set properties of the tree's header, the counterpart of
    // the header() calls in treeView().
    QTest::newRow("QTreeView") << QByteArray(R"(<QTreeView selectionMode="MultiSelection"
        rootIsDecorated="false" header.stretchLastSection="false"
        header.defaultSectionSize="80" header.visible="false"/>)")
                               << &treeView << false;
    // A table has two headers, so its attributes name the direction as well.
    QTest::newRow("QTableView") << QByteArray(R"(<QTableView showGrid="false"
        sortingEnabled="true" selectionBehavior="SelectColumns"
        header.horizontal.stretchLastSection="true" header.horizontal.minimumSectionSize="30"
        header.vertical.visible="false"/>)")
                                << &tableView << false;
    QTest::newRow("QColumnView") << QByteArray(R"(<QColumnView resizeGripsVisible="false"/>)")
                                 << &columnView << false;
    QTest::newRow("QUndoView") << QByteArray(R"(<QUndoView emptyLabel="Start"/>)") << &undoView
                               << false;
    QTest::newRow("QCommandLinkButton") << QByteArray(R"(<QCommandLinkButton text="Next"
        description="Goes on to the next step"/>)")
                                        << &commandLink << false;
    QTest::newRow("QGraphicsView") << QByteArray(R"(<QGraphicsView sceneRect="0,0,200,100"
        dragMode="ScrollHandDrag" alignment="AlignLeft|AlignTop"
        transformationAnchor="AnchorViewCenter" interactive="false"/>)")
                                   << &graphicsView << false;
    QTest::newRow("QMdiArea") << QByteArray(R"(<QMdiArea viewMode="TabbedView">
        <QWidget objectName="first" windowTitle="One"/>
        <QLabel objectName="second" windowTitle="Two" text="two"/>
        </QMdiArea>)") << &mdiArea
                              << false;
    QTest::newRow("QWizardPage") << QByteArray(R"(<QWizardPage title="Welcome"
        subTitle="What this sets up"><layout.vbox><QLabel text="text"/></layout.vbox>
        </QWizardPage>)") << &wizardPage
                                 << false;
    // The only row with window set: the wizard is a top-level window and is compared as the root.
    QTest::newRow("QWizard") << QByteArray(R"(<QWizard wizardStyle="ClassicStyle"
        options="NoBackButtonOnStartPage">
        <QWizardPage title="Welcome" subTitle="What this sets up"><layout.vbox>
          <QLabel text="text"/></layout.vbox></QWizardPage>
        <QWizardPage title="Done"><layout.vbox><QLabel text="text"/></layout.vbox></QWizardPage>
        </QWizard>)") << &wizard
                             << true;
    // Classes that had a creator before, with the header settings they share with the views.
    QTest::newRow("QTreeWidget header")
        << QByteArray(R"(<QTreeWidget
        header.stretchLastSection="false" header.defaultSectionSize="80"
        header.visible="false" rootIsDecorated="false" selectionMode="MultiSelection"/>)")
        << Maker([]() -> QWidget * {
               // The lambda captures nothing and so converts to a function pointer. The conversion
               // to Maker is spelled out because the row's stream operator deduces its type, which
               // must be the column's.
               auto *tree = new QTreeWidget;
               tree->header()->setStretchLastSection(false);
               tree->header()->setDefaultSectionSize(80);
               tree->header()->setVisible(false);
               tree->setRootIsDecorated(false);
               tree->setSelectionMode(QAbstractItemView::MultiSelection);
               return tree;
           })
        << false;
}

// Builds the widget twice, from markup and through the row's function, gives both the same
// surroundings and size, then compares geometry, class, properties, headers and held children.
// When adding a row, change the element and its function together.
void tst_WidgetBox::sameAsInCode()
{
    QFETCH(QByteArray, element);
    QFETCH(Maker, make);
    QFETCH(bool, window);

    // Declared ahead of the load because the options hold only a pointer to it.
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    // Unless it is a window, the element goes below a label in a box layout with margin 4, which
    // makes it item 1 of that layout.
    const QByteArray text =
        window ? "<orvex>" + element + "</orvex>"
               : "<orvex><QWidget><layout.vbox layout.margin=\"4\"><QLabel text=\"above\"/>" +
                     element + "</layout.vbox></QWidget></orvex>";
    std::unique_ptr<QWidget> loaded(
        QOrvex::createFromData(text, QStringLiteral("widgetbox.xml"), nullptr, options));
    QVERIFY(loaded);
    // Printed before the check below, because a failing QVERIFY leaves the function and the
    // messages would be lost.
    for (const QOrvexDiagnostic &problem : problems)
        qWarning().noquote() << problem.toString();
    QVERIFY(problems.isEmpty());

    std::unique_ptr<QWidget> expectedTop;
    // Made only after the checks on the loaded side have passed. The raw pointer gets its owner in
    // either branch below before another check can return.
    QWidget *expected = make();
    QWidget *built = loaded.get();
    if (window) {
        expectedTop.reset(expected);
    } else {
        // Repeats in code the surroundings written into the markup: margin 4, the label first, the
        // widget second. A change to one has to be made in the other, or the geometries differ.
        expectedTop.reset(new QWidget);
        auto *layout = new QVBoxLayout(expectedTop.get());
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(new QLabel(QStringLiteral("above")));
        layout->addWidget(expected);
        // The count is tested before item 1 is taken. A missing layout, a different number of
        // items or an item that is no widget all end in a null pointer, which the next check
        // reports.
        built = loaded->layout() && loaded->layout()->count() == 2
                    ? loaded->layout()->itemAt(1)->widget()
                    : nullptr;
        QVERIFY(built);
    }

    // Laid out alike in a window of one size.
    for (QWidget *top : {loaded.get(), expectedTop.get()}) {
        // The windows are never shown, so their layouts would not run by themselves; activate()
        // places the children at once. At width 320 with margins of 4, a child gets at most 312
        // pixels.
        top->resize(320, 400);
        if (top->layout())
            top->layout()->activate();
    }
    QCOMPARE(built->geometry(), expected->geometry());
    QCOMPARE(built->sizeHint(), expected->sizeHint());
    // Two empty rectangles would compare equal too, so this makes sure the widget really was given
    // room.
    if (!window)
        QVERIFY(!built->geometry().isEmpty());

    // The exact class is compared, since the casts in headersOf() and heldChildren() would accept
    // a subclass as well.
    QCOMPARE(QByteArray(built->metaObject()->className()),
             QByteArray(expected->metaObject()->className()));
    // An empty string means no difference. Otherwise the failure message shows the property's name
    // and both values.
    QCOMPARE(difference(built, expected), QString());
    const QList<const QObject *> builtHeaders = headersOf(built);
    const QList<const QObject *> expectedHeaders = headersOf(expected);
    // Must come before the loop, which runs over the built headers and uses the same index for the
    // expected ones.
    QCOMPARE(builtHeaders.size(), expectedHeaders.size());
    // A header's own settings; the view places it when it is first shown.
    for (int i = 0; i < builtHeaders.size(); ++i) {
        // headersOf() returns nothing but QHeaderView objects, so the static cast holds.
        const auto *builtHeader = static_cast<const QHeaderView *>(builtHeaders.at(i));
        const auto *expectedHeader = static_cast<const QHeaderView *>(expectedHeaders.at(i));
        // Starting at QHeaderView's own first property leaves out geometry and the rest of what it
        // inherits from QWidget.
        QCOMPARE(
            difference(builtHeader, expectedHeader, QHeaderView::staticMetaObject.propertyOffset()),
            QString());
        // Visibility is inherited, so the comparison above does not cover it. isHidden() tells
        // whether the header itself was hidden; isVisible() would be false on both sides, as no
        // window is shown.
        QCOMPARE(builtHeader->isHidden(), expectedHeader->isHidden());
    }
    QCOMPARE(heldChildren(built), heldChildren(expected));
}

void tst_WidgetBox::misplacedHeaderAttributes_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("kind");
    // A part of the expected message, not the whole: the test searches for it within the text.
    QTest::addColumn<QString>("message");

    // Converted to int once, to fit the column's type; the rows expecting other kinds convert in
    // place.
    const int misuse = QOrvexDiagnostic::LayoutMisuse;
    QTest::newRow("list view has no header")
        << QByteArray(R"(<QListView header.visible="false"/>)") << misuse
        << QStringLiteral("\"header.visible\" names no header of QListView (it has none)");
    QTest::newRow("table needs a direction")
        << QByteArray(R"(<QTableView header.visible="false"/>)") << misuse
        << QStringLiteral("write header.horizontal.NAME or header.vertical.NAME");
    QTest::newRow("tree takes no direction")
        << QByteArray(R"(<QTreeView header.horizontal.visible="false"/>)") << misuse
        << QStringLiteral("write header.NAME");
    // The direction is right here, but no property name follows the last dot.
    QTest::newRow("no name") << QByteArray(R"(<QTableView header.vertical.=""/>)") << misuse
                             << QStringLiteral("names no header");
    QTest::newRow("unknown header property")
        << QByteArray(R"(<QTreeView header.sectionCount="2"/>)")
        << int(QOrvexDiagnostic::UnknownProperty)
        << QStringLiteral("QHeaderView has no property \"sectionCount\"");
    // The property exists, but "Sideways" names no alignment, so the kind is ValueRefused and not
    // UnknownProperty.
    QTest::newRow("refused value")
        << QByteArray(R"(<QTreeView header.defaultAlignment="Sideways"/>)")
        << int(QOrvexDiagnostic::ValueRefused) << QStringLiteral("\"defaultAlignment\"");
}

// Each row must load in spite of its bad attribute, report exactly one problem and leave the
// headers showing. isVisibleTo() is used at the end because the root is never shown: it is true
// unless something between header and root was hidden.
void tst_WidgetBox::misplacedHeaderAttributes()
{
    QFETCH(QByteArray, element);
    QFETCH(int, kind);
    QFETCH(QString, message);

    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> loaded(QOrvex::createFromData(
        "<orvex>" + element + "</orvex>", QStringLiteral("headers.xml"), nullptr, options));
    QVERIFY(loaded);
    // Also guards the at(0) calls below, which need an entry to be there.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(int(problems.at(0).kind()), kind);
    QVERIFY2(problems.at(0).message().contains(message), qPrintable(problems.at(0).message()));
    QCOMPARE(problems.at(0).line(), 1);
    // The header keeps what it had.
    for (const QObject *header : headersOf(loaded.get()))
        QVERIFY(static_cast<const QWidget *>(header)->isVisibleTo(loaded.get()));
}

void tst_WidgetBox::wizardTakesPagesOnly()
{
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> loaded(QOrvex::createFromData(R"(<orvex><QWizard>
        <QWizardPage objectName="first"/>
        <QLabel objectName="stray"><QLabel objectName="inner"/></QLabel>
        <QWizardPage objectName="second"/>
        </QWizard></orvex>)",
                                                           QStringLiteral("wizard.xml"), nullptr,
                                                           options));
    auto *wizard = qobject_cast<QWizard *>(loaded.get());
    QVERIFY(wizard);
    // Checked before the ids are taken by index. Two pages also means that the stray label between
    // them did not end the reading of the wizard's children.
    QCOMPARE(wizard->pageIds().size(), 2);
    QCOMPARE(wizard->page(wizard->pageIds().at(0))->objectName(), QStringLiteral("first"));
    QCOMPARE(wizard->page(wizard->pageIds().at(1))->objectName(), QStringLiteral("second"));
    // findChild() searches the whole tree, so this rules out that the label was attached anywhere
    // below the wizard, not just that it became a page.
    QVERIFY(!wizard->findChild<QLabel *>(QStringLiteral("stray")));
    QVERIFY(!wizard->findChild<QLabel *>(QStringLiteral("inner")));
    // One problem for two labels: the inner one is dropped with its parent and not reported by
    // itself.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::LayoutMisuse);
    QCOMPARE(problems.at(0).line(), 3);
    QVERIFY(problems.at(0).message().contains(QStringLiteral("QWizardPage elements only")));
}

void tst_WidgetBox::noLayoutOnContainers_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("QMdiArea") << QByteArray("QMdiArea");
    QTest::newRow("QWizard") << QByteArray("QWizard");
}

// A layout element inside these containers is reported once as misuse, while the container itself
// is still created and returned.
void tst_WidgetBox::noLayoutOnContainers()
{
    QFETCH(QByteArray, tag);

    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    // The tag is used for both the opening and the closing element, so a row needs only the class
    // name.
    std::unique_ptr<QWidget> loaded(QOrvex::createFromData(
        "<orvex><" + tag + "><layout.vbox><QLabel/></layout.vbox></" + tag + "></orvex>",
        QStringLiteral("container.xml"), nullptr, options));
    QVERIFY(loaded);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::LayoutMisuse);
    QVERIFY(problems.at(0).message().contains(QStringLiteral("holds its children as")));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_WidgetBox)
#include "tst_widgetbox.moc"

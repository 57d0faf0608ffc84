// The box-layout container in code.

#include "orvextest.h"

#include <QLayoutWidget>

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Reaches the protected construction steps and counts them.
class Container : public QLayoutWidget
{
public:
    using QLayoutWidget::doConstruct;
    // Counts runs of the construct() step, not calls of doConstruct(). The margin test calls
    // doConstruct() twice and still expects 1, so the base class must let the step through a
    // single time.
    int constructed = 0;

protected:
    void construct() override
    {
        ++constructed;
        QLayoutWidget::construct();
    }
};

bool isVertical(const QLayout *layout)
{
    // qobject_cast gives null for a null layout as well as for one that is no box, so both read as
    // "not vertical". A false result therefore does not prove a horizontal layout; the callers
    // check that a layout exists first.
    const auto *box = qobject_cast<const QBoxLayout *>(layout);
    return box && box->direction() == QBoxLayout::TopToBottom;
}

} // namespace

// QtTest runs the private slots in declared order, feeds each test from the _data slot of the same
// name and calls cleanup() after every test function and data row.
class tst_QLayoutWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void newContainer();
    void setLayoutType_data();
    void setLayoutType();
    void firstLayoutStays();
    void marginAndSpacingReachTheLayoutOnce();
    void constructWithoutLayoutDoesNothing();
    void fixedSizes();
    void placingNeedsALayout();
    void placingAndRemoving();
    void styleSheetBackgroundIsPainted();
};

void tst_QLayoutWidget::cleanup()
{
    // The widgets of a test are locals or children of locals, so they are gone when this runs. A
    // top-level widget found here is charged to the row that left it.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QLayoutWidget::newContainer()
{
    QLayoutWidget widget;
    // The type reads HBox before any layout exists, so layoutType() cannot be used to ask whether
    // there is one; layout() can.
    QCOMPARE(widget.layoutType(), QLayoutWidget::HBox);
    QCOMPARE(widget.layout(), nullptr);
    QCOMPARE(widget.childCount(), 0);
    QCOMPARE(widget.itemAt(0), nullptr);
    QCOMPARE(widget.margin(), 0);
    QCOMPARE(widget.spacing(), 0);
    QCOMPARE(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(widget.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // windowFlags() also carries hint bits such as the title bar, so the type has to be masked out
    // before the comparison.
    QCOMPARE(widget.windowFlags() & Qt::WindowType_Mask, Qt::Window); // no parent: a window
    QWidget parent;
    auto *child = new QLayoutWidget(&parent);
    QVERIFY(!child->isWindow());
}

void tst_QLayoutWidget::setLayoutType_data()
{
    // The type travels as int so that a row can hold 42, which no enumerator has; the test casts
    // it back just before the call.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("recorded");
    QTest::newRow("VBox") << int(QLayoutWidget::VBox) << true << int(QLayoutWidget::VBox);
    QTest::newRow("HBox") << int(QLayoutWidget::HBox) << false << int(QLayoutWidget::HBox);
    QTest::newRow("None installs a horizontal layout")
        << int(QLayoutWidget::None) << false << int(QLayoutWidget::HBox);
    QTest::newRow("out of range") << 42 << false << int(QLayoutWidget::HBox);
}

void tst_QLayoutWidget::setLayoutType()
{
    QFETCH(int, type);
    QFETCH(bool, vertical);
    QFETCH(int, recorded);
    QLayoutWidget widget;
    widget.setLayoutType(QLayoutWidget::LayoutType(type));
    QVERIFY(widget.layout());
    QCOMPARE(isVertical(widget.layout()), vertical);
    QCOMPARE(int(widget.layoutType()), recorded);
    QCOMPARE(widget.layout()->contentsMargins(), QMargins());
    QCOMPARE(widget.layout()->spacing(), 0);
    // Goes through the meta-object, where "layout" names the type and not the QLayout pointer that
    // layout() returns.
    QCOMPARE(widget.property("layout").toInt(), recorded);
}

void tst_QLayoutWidget::firstLayoutStays()
{
    QLayoutWidget widget;
    widget.setLayoutType(QLayoutWidget::VBox);
    QLayout *first = widget.layout();
    // Values other than zero, so that the reset done by the second setLayoutType() shows up below.
    first->setSpacing(9);
    first->setContentsMargins(4, 4, 4, 4);
    widget.setLayoutType(QLayoutWidget::HBox);
    QCOMPARE(widget.layout(), first);
    QVERIFY(isVertical(widget.layout()));
    // The recorded type follows the last call while the installed box keeps the direction of the
    // first. After VBox then HBox the container reports HBox and still stacks vertically.
    QCOMPARE(widget.layoutType(), QLayoutWidget::HBox);
    QCOMPARE(first->spacing(), 0);
    QCOMPARE(first->contentsMargins(), QMargins());
    // A second layout that was created but not installed would be found here as another child.
    QCOMPARE(widget.findChildren<QLayout *>().size(), 1);
}

void tst_QLayoutWidget::marginAndSpacingReachTheLayoutOnce()
{
    Container widget;
    widget.setLayoutType(QLayoutWidget::VBox);
    widget.setMargin(8);
    widget.setSpacing(4);
    QCOMPARE(widget.layout()->spacing(), 0); // only recorded so far
    widget.doConstruct();
    QCOMPARE(widget.layout()->contentsMargins(), QMargins(8, 8, 8, 8));
    QCOMPARE(widget.layout()->spacing(), 4);

    // Too late for the layout: margin() answers 2, but the layout keeps the 8 it got from the
    // first doConstruct().
    widget.setMargin(2);
    widget.doConstruct();
    QCOMPARE(widget.constructed, 1);
    QCOMPARE(widget.margin(), 2);
    QCOMPARE(widget.layout()->contentsMargins(), QMargins(8, 8, 8, 8));
}

void tst_QLayoutWidget::constructWithoutLayoutDoesNothing()
{
    Container widget;
    widget.setMargin(8);
    // The step itself is entered, hence the count of 1, so construct() has to cope with a null
    // layout and must not create one.
    widget.doConstruct();
    QCOMPARE(widget.constructed, 1);
    QCOMPARE(widget.layout(), nullptr);
}

void tst_QLayoutWidget::fixedSizes()
{
    QLayoutWidget widget;
    widget.setFixSize(QSize(100, 30));
    QCOMPARE(widget.minimumSize(), QSize(100, 30));
    QCOMPARE(widget.maximumSize(), QSize(100, 30));

    QLayoutWidget other;
    // Pinning one direction must leave the other at the full range from 0 to QWIDGETSIZE_MAX.
    other.setFixWidth(50);
    QCOMPARE(other.minimumWidth(), 50);
    QCOMPARE(other.maximumWidth(), 50);
    QCOMPARE(other.minimumHeight(), 0);
    QCOMPARE(other.maximumHeight(), QWIDGETSIZE_MAX);
    other.setFixHeight(20);
    QCOMPARE(other.minimumHeight(), 20);
    QCOMPARE(other.maximumHeight(), 20);

    // The readers report the current size, not what was last written.
    other.resize(50, 20);
    QCOMPARE(other.property("fixWidth").toInt(), other.width());
    QCOMPARE(other.property("fixSize").toSize(), other.size());
}

void tst_QLayoutWidget::placingNeedsALayout()
{
    QLayoutWidget widget;
    // Already a child of the widget, so its parent says nothing about placement; childCount()
    // staying 0 does.
    auto *button = new QPushButton(&widget);
    widget.addWidget(button);
    auto *spacer = new QSpacerItem(1, 1);
    widget.addSpacerItem(spacer);
    widget.insertWidget(0, button);
    QCOMPARE(widget.childCount(), 0);
    QCOMPARE(button->parentWidget(), &widget);
    delete spacer; // not taken by any layout
}

void tst_QLayoutWidget::placingAndRemoving()
{
    QLayoutWidget widget;
    widget.setLayoutType(QLayoutWidget::HBox);
    auto *a = new QPushButton(QStringLiteral("a"));
    auto *b = new QPushButton(QStringLiteral("b"));
    widget.addWidget(a);
    // The order grows as follows: a; then b, a; with the first spacer b, a, s5; with the second b,
    // s3, a, s5; and with the nested layout at the front v, b, s3, a, s5. Hence b is at 1, s3 at 2
    // and a at 3.
    widget.insertWidget(0, b, 2, Qt::AlignTop);
    widget.addSpacerItem(new QSpacerItem(5, 5));
    widget.insertSpacerItem(1, new QSpacerItem(3, 3));
    widget.insertLayout(0, new QVBoxLayout, 1);
    QCOMPARE(widget.childCount(), 5);
    QCOMPARE(widget.itemAt(1)->widget(), b);
    QCOMPARE(widget.itemAt(1)->alignment(), Qt::AlignTop);
    QVERIFY(widget.itemAt(2)->spacerItem());
    QCOMPARE(widget.itemAt(3)->widget(), a);
    QCOMPARE(widget.itemAt(5), nullptr);
    QCOMPARE(widget.itemAt(-1), nullptr);
    QCOMPARE(a->parentWidget(), &widget);

    widget.removeWidget(b);
    QCOMPARE(widget.childCount(), 4);
    // With b gone the order is v, s3, a, s5, so index 1 is now the 3 by 3 spacer.
    QLayoutItem *spacer = widget.itemAt(1);
    widget.removeItem(spacer);
    QCOMPARE(widget.childCount(), 3);
    delete spacer; // removing hands the item to the caller
}

void tst_QLayoutWidget::styleSheetBackgroundIsPainted()
{
    QWidget window;
    window.resize(60, 60);
    auto *container = new QLayoutWidget(&window);
    container->setObjectName(QStringLiteral("box"));
    // A QWidget subclass does not show a style sheet background unless it draws it or asks for it.
    // The selector names class and object, so the plain child added below gets no colour of its
    // own.
    container->setStyleSheet(
        QStringLiteral("QLayoutWidget#box { background-color: rgb(10, 200, 30); }"));
    container->setGeometry(10, 10, 40, 40);
    container->setLayoutType(QLayoutWidget::VBox);
    container->addWidget(new QWidget);
    const QImage image = window.grab().toImage();
    // The container covers 10 to 49 in both directions: (30, 30) lies over the child, (12, 12)
    // near the corner and (5, 5) outside, where the colour must not spill.
    QCOMPARE(image.pixelColor(30, 30), QColor(10, 200, 30));
    QCOMPARE(image.pixelColor(12, 12), QColor(10, 200, 30));
    QVERIFY(image.pixelColor(5, 5) != QColor(10, 200, 30));
}

QTEST_MAIN(tst_QLayoutWidget)
#include "tst_qlayoutwidget.moc"

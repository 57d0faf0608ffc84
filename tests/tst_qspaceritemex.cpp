/*
 * Tests a spacer that is both a QObject and a layout item, first built directly in C++ and then
 * created from XML. The direct tests read size hints, policies, casts and ownership without
 * showing a window. The loading tests pass an element body to load(), which turns it into a file
 * and then into a widget tree. Where real positions matter, ShownButtons takes over that tree,
 * shows it and finds the two buttons, so that a test can measure the space between them. Functions
 * ending in _data supply rows, and the test of the same name runs once per row.
 */
#include "orvextest.h"

#include <QOrvex1/QLayoutWidget>
#include <QOrvex1/QSpacerItemEx>
#include <QOrvex1/qorvex.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A loaded container with the buttons "first" and "second", shown so that it is laid out.
struct ShownButtons
{
    // Takes ownership of the loaded widget. Each early return leaves both button pointers null, so
    // a failed load, a window that is not exposed in time and a missing button all end in
    // isValid() being false. Callers must check that before using the pointers.
    explicit ShownButtons(QWidget *loaded) : top(loaded)
    {
        if (!top)
            return;
        top->show();
        // Geometry is read afterwards, and a layout is only sure to have placed its children once
        // the window is up.
        if (!QTest::qWaitForWindowExposed(top.get()))
            return;
        first = top->findChild<QPushButton *>(QStringLiteral("first"));
        second = top->findChild<QPushButton *>(QStringLiteral("second"));
    }
    bool isValid() const { return first && second; }

    std::unique_ptr<QWidget> top;
    // Not owned: both buttons are children of top and die with it, so they must not be used after
    // this struct is gone.
    const QPushButton *first = nullptr;
    const QPushButton *second = nullptr;
};

class tst_QSpacerItemEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void newSpacerExpands();
    void setters_data();
    void setters();
    void castByName_data();
    void castByName();
    void layoutOwnsSpacerOnce();

    void loadedIntoLayoutInDocumentOrder();
    void gapBetweenButtons_data();
    void gapBetweenButtons();
    void expandingSpacerPushesToEnds_data();
    void expandingSpacerPushesToEnds();
    void spacerUnderPlainWidget();
    void spacerAsTopElement();

private:
    QWidget *load(const QByteArray &body);

    QTemporaryDir m_dir;
};

// Wraps the body in the root element and loads it with no parent, so the caller owns the result
// and must delete it. The result can be null, as it is when the body is a lone spacer.
QWidget *tst_QSpacerItemEx::load(const QByteArray &body)
{
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("spacer.xml"), "<orvex>" + body + "</orvex>");
    return QOrvex::createFromFile(path, nullptr);
}

// Qt Test runs this after each test function and after each data row, when the locals of the test
// are already destroyed. A test therefore has to free its top-level widgets before it returns.
void tst_QSpacerItemEx::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QSpacerItemEx::newSpacerExpands()
{
    QSpacerItemEx spacer(nullptr);
    QCOMPARE(spacer.sizeHint(), QSize(1, 1));
    QCOMPARE(spacer.expandingDirections(), Qt::Horizontal | Qt::Vertical);
    QCOMPARE(spacer.property("fixWidth").toInt(), 1);
    QCOMPARE(spacer.property("fixHeight").toInt(), 1);
    QVERIFY(!spacer.parent());
}

void tst_QSpacerItemEx::setters_data()
{
    // Properties written in order, as a UI file's attributes are.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    // Held as int so that the policies fit the int columns without registering the enum as a
    // metatype.
    const int fixed = QSizePolicy::Fixed;
    const int minimum = QSizePolicy::Minimum;
    QTest::newRow("fixHeight") << QStringList{"fixHeight"} << QList<int>{20} << QSize(0, 20)
                               << minimum << fixed;
    QTest::newRow("fixWidth") << QStringList{"fixWidth"} << QList<int>{10} << QSize(10, 0) << fixed
                              << minimum;
    // Each setter replaces the whole hint and both policies. Width 10 gives a hint of (10, 0),
    // then height 20 turns it into (0, 20), with the width back at 0 and its policy at Minimum.
    QTest::newRow("width then height: the last wins")
        << QStringList{"fixWidth", "fixHeight"} << QList<int>{10, 20} << QSize(0, 20) << minimum
        << fixed;
    QTest::newRow("height then width: the last wins")
        << QStringList{"fixHeight", "fixWidth"} << QList<int>{20, 10} << QSize(10, 0) << fixed
        << minimum;
    QTest::newRow("zero gap") << QStringList{"fixWidth"} << QList<int>{0} << QSize(0, 0) << fixed
                              << minimum;
}

void tst_QSpacerItemEx::setters()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, values);
    QFETCH(QSize, hint);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    QSpacerItemEx spacer(nullptr);
    // setProperty() returns true only for a declared property that accepts the value, so a
    // misspelt name fails here instead of quietly becoming a dynamic property.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(spacer.setProperty(qPrintable(names.at(i)), values.at(i)));

    QCOMPARE(spacer.sizeHint(), hint);
    QCOMPARE(int(spacer.sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(spacer.sizePolicy().verticalPolicy()), vertical);
    QCOMPARE(spacer.property("fixWidth").toInt(), hint.width());
    QCOMPARE(spacer.property("fixHeight").toInt(), hint.height());
    // Neither Fixed nor Minimum carries the expand flag, so setting one dimension stops the spacer
    // growing in both directions.
    QCOMPARE(spacer.expandingDirections(), Qt::Orientations());
}

void tst_QSpacerItemEx::castByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("part"); // 0 none, 1 the spacer part, 2 the QObject part

    QTest::newRow("QSpacerItem") << QByteArray("QSpacerItem") << 1;
    QTest::newRow("QSpacerItemEx") << QByteArray("QSpacerItemEx") << 2;
    QTest::newRow("QObject") << QByteArray("QObject") << 2;
    QTest::newRow("QWidget") << QByteArray("QWidget") << 0;
    QTest::newRow("lower case") << QByteArray("qspaceritem") << 0;
}

void tst_QSpacerItemEx::castByName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, part);

    QSpacerItemEx spacer(nullptr);
    QObject *object = &spacer;
    QSpacerItem *item = &spacer;
    // The two bases sit at different addresses: a plain reinterpretation would be wrong.
    QVERIFY(static_cast<void *>(object) != static_cast<void *>(item));

    void *expected = nullptr;
    if (part == 1)
        expected = item;
    else if (part == 2)
        expected = object;
    // The comparison is on raw addresses, so asking for QSpacerItem must return the adjusted
    // pointer to that base. The match is by exact class name: the lower-case row expects null.
    QCOMPARE(object->qt_metacast(name.constData()), expected);
}

void tst_QSpacerItemEx::layoutOwnsSpacerOnce()
{
    auto *container = new QLayoutWidget;
    container->setLayoutType(QLayoutWidget::HBox);
    auto *spacer = new QSpacerItemEx(container);
    container->addSpacerItem(spacer);
    // The spacer already has the container as its parent when it is added, and it must still be
    // counted once.
    QCOMPARE(container->childCount(), 1);
    QCOMPARE(container->itemAt(0), static_cast<QLayoutItem *>(spacer));

    QSignalSpy destroyed(spacer, &QObject::destroyed);
    // Both the layout and the QObject parent own the spacer; the sanitizer build catches a
    // second delete.
    delete container;
    QCOMPARE(destroyed.count(), 1);
}

void tst_QSpacerItemEx::loadedIntoLayoutInDocumentOrder()
{
    std::unique_ptr<QWidget> top(load(R"(<QLayoutWidget layout="HBox">
        <QPushButton objectName="first"/><QSpacerItemEx fixWidth="10"/><QPushButton objectName="second"/>
        </QLayoutWidget>)"));
    auto *container = qobject_cast<QLayoutWidget *>(top.get());
    QVERIFY(container);
    auto *spacer = container->findChild<QSpacerItemEx *>();
    QVERIFY(spacer);
    QCOMPARE(spacer->parent(), container);
    QCOMPARE(container->childCount(), 3);
    QCOMPARE(container->itemAt(0)->widget()->objectName(), QStringLiteral("first"));
    // The cast moves the pointer to the spacer's layout-item base, which is the address the layout
    // stores.
    QCOMPARE(container->itemAt(1)->spacerItem(), static_cast<QSpacerItem *>(spacer));
    QCOMPARE(container->itemAt(2)->widget()->objectName(), QStringLiteral("second"));
    QCOMPARE(spacer->sizeHint(), QSize(10, 0));
}

void tst_QSpacerItemEx::gapBetweenButtons_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("spacer");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("gap");

    QTest::newRow("horizontal, no spacing")
        << QByteArray("HBox") << QByteArray("fixWidth=\"10\"") << 0 << 10;
    // Box layouts put their spacing only between visible items, so once here.
    QTest::newRow("horizontal, spacing 6")
        << QByteArray("HBox") << QByteArray("fixWidth=\"10\"") << 6 << 16;
    QTest::newRow("vertical, spacing 4")
        << QByteArray("VBox") << QByteArray("fixHeight=\"25\"") << 4 << 29;
}

void tst_QSpacerItemEx::gapBetweenButtons()
{
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, spacer);
    QFETCH(int, spacing);
    QFETCH(int, gap);

    // At its size hint: with room to spare, a vertical layout of fixed-height items would
    // spread the extra over the gaps.
    const ShownButtons shown(
        load("<QLayoutWidget layout=\"" + layout + "\" margin=\"5\" spacing=\"" +
             QByteArray::number(spacing) +
             "\"><QPushButton objectName=\"first\" text=\"A\"/><QSpacerItemEx " + spacer +
             "/><QPushButton objectName=\"second\" text=\"B\"/></QLayoutWidget>"));
    QVERIFY(shown.isValid());
    const QPushButton *first = shown.first;
    const QPushButton *second = shown.second;

    const bool horizontal = layout == "HBox";
    // QRect::right() is left + width - 1, hence the + 1. With spacing 6, a first button at x 5
    // that is 80 wide has right() 84, so the gap starts at 85; a second button at x 101 gives 16,
    // the 10 of the spacer plus one spacing.
    const int measured = horizontal ? second->x() - (first->geometry().right() + 1)
                                    : second->y() - (first->geometry().bottom() + 1);
    QCOMPARE(measured, gap);
}

void tst_QSpacerItemEx::expandingSpacerPushesToEnds_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::newRow("horizontal") << QByteArray("HBox");
    QTest::newRow("vertical") << QByteArray("VBox");
}

void tst_QSpacerItemEx::expandingSpacerPushesToEnds()
{
    QFETCH(QByteArray, layout);

    const ShownButtons shown(
        load("<QLayoutWidget layout=\"" + layout +
             "\" margin=\"5\" spacing=\"3\" fixSize=\"300,200\">"
             "<QPushButton objectName=\"first\" text=\"A\"/><QSpacerItemEx/>"
             "<QPushButton objectName=\"second\" text=\"B\"/></QLayoutWidget>"));
    QVERIFY(shown.isValid());
    const QPushButton *first = shown.first;
    const QPushButton *second = shown.second;

    if (layout == "HBox") {
        QCOMPARE(first->x(), 5);
        // The last pixel inside the margin: 300 wide less 5 is 295, and counting from 0 makes that
        // column 294.
        QCOMPARE(second->geometry().right(), 300 - 5 - 1);
        // A push button may grow sideways, so a width equal to its hint shows that the spare room
        // went to the spacer.
        QCOMPARE(first->width(), first->sizeHint().width());
    } else {
        QCOMPARE(first->y(), 5);
        QCOMPARE(second->geometry().bottom(), 200 - 5 - 1);
    }
}

void tst_QSpacerItemEx::spacerUnderPlainWidget()
{
    std::unique_ptr<QWidget> top(
        load(R"(<QWidget><QSpacerItemEx fixWidth="10"/><QLabel/></QWidget>)"));
    QVERIFY(top);
    // With no layout to hold it, the spacer is owned only through its QObject parent.
    QVERIFY(!top->layout());
    QPointer<QSpacerItemEx> spacer = top->findChild<QSpacerItemEx *>();
    QVERIFY(spacer);
    QCOMPARE(spacer->parent(), top.get());
    QCOMPARE(spacer->sizeHint(), QSize(10, 0));
    // Its later sibling is still built.
    QVERIFY(top->findChild<QLabel *>());

    // QPointer clears itself when its object is destroyed, so a null pointer afterwards proves
    // that the parent deleted the spacer.
    top.reset();
    QVERIFY(spacer.isNull());
}

void tst_QSpacerItemEx::spacerAsTopElement()
{
    // Nothing would own the spacer: the loader gives null and the leak checker of the
    // sanitizer build sees that the spacer went too.
    QCOMPARE(load(R"(<QSpacerItemEx fixWidth="10"/>)"), static_cast<QWidget *>(nullptr));

    QWidget parent;
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("top.xml"), "<orvex><QSpacerItemEx/></orvex>");
    QCOMPARE(QOrvex::createFromFile(path, &parent), static_cast<QWidget *>(nullptr));
    // With a parent the spacer is built and owned by it, though the call still gives null.
    QVERIFY(parent.findChild<QSpacerItemEx *>());
}

// The test class is declared in this source file, so the moc output has to be included below it
// for its meta-object code to be compiled.
QTEST_MAIN(tst_QSpacerItemEx)
#include "tst_qspaceritemex.moc"

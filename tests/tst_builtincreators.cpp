/*
 * Loads small XML forms through QOrvex::createFromFile and checks what each element name becomes:
 * the exact class, its parent, its window type and its place in a layout. One table of tags feeds
 * two tests, which build each tag as a child and as the top widget. Further tests cover tags
 * without a creator, dialogs, stacked pages and slider defaults, and one compares the shipped
 * example form with the creator registry. Forms written inline go through load(), which stores
 * them in a temporary directory first.
 */
#include "orvextest.h"

#include <QOrvex1/QClickedLabel>
#include <QOrvex1/QLayoutWidget>
#include <QOrvex1/QMovieLabel>
#include <QOrvex1/QSpacerItemEx>
#include <QOrvex1/metafuncwrapper.h>
#include <QOrvex1/qorvex.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDateTimeEdit>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoView>
#include <QWizard>
#include <QWizardPage>

#include <memory>

using CastCheck = bool (*)(QWidget *);
// QTest keeps column values as QVariant, so the function pointer type must be declared as a
// metatype before addColumn and QFETCH can use it. The macro has to stand at global scope, outside
// the namespace below.
Q_DECLARE_METATYPE(CastCheck)

namespace {

// Gives one function per class, so that a table row can carry a type check as a plain function
// pointer. A null widget would compare equal to the null cast result, so everyTag checks the
// pointer before it calls this.
template<class T>
bool castsTo(QWidget *widget)
{
    return qobject_cast<T *>(widget) == widget;
}

} // namespace

class tst_BuiltinCreators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this slot by its name after each test function, and after each row of a
    // data-driven one.
    void cleanup();

    void everyTag_data();
    void everyTag();
    void everyTagAsTopWidget_data();
    void everyTagAsTopWidget();
    void unregisteredTagsSkipTheirSubtree_data();
    void unregisteredTagsSkipTheirSubtree();
    void dialogInsideWidgetStaysDialog();
    void stackedWidgetPagesInDocumentOrder();
    void sliderKeepsDefaultOrientation();
    void exampleUsesEveryTag();

private:
    // Wraps the body in the root element and builds it. With a null parent the caller must delete
    // the result; with a parent, that parent does.
    QWidget *load(const QByteArray &body, QWidget *parent = nullptr);

    // Lives as long as the test object and removes its directory when destroyed. Every load() uses
    // the same file name in it.
    QTemporaryDir m_dir;
};

QWidget *tst_BuiltinCreators::load(const QByteArray &body, QWidget *parent)
{
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("tags.xml"), "<orvex>" + body + "</orvex>");
    return QOrvex::createFromFile(path, parent);
}

void tst_BuiltinCreators::cleanup()
{
    // Runs after the test function has returned, when its unique_ptr and stack widgets are already
    // destroyed. A top-level widget still alive here was therefore left behind by the test or by
    // the code it ran.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_BuiltinCreators::everyTag_data()
{
    // The order and types of these columns must match the values streamed into each row, and the
    // names and types must match the QFETCH lines in both tests that use the table.
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<CastCheck>("cast");
    QTest::addColumn<int>("windowType");

    // Qt::Widget is 0, the type of a widget that is embedded in its parent. Rows with another
    // value describe classes that remain windows even when they have a parent.
    const int child = Qt::Widget;
    QTest::newRow("QLayoutWidget") << QByteArray("QLayoutWidget") << QByteArray("QLayoutWidget")
                                   << &castsTo<QLayoutWidget> << child;
    QTest::newRow("QWidget") << QByteArray("QWidget") << QByteArray("QWidget")
                             << &castsTo<QWidget> << child;
    QTest::newRow("QDialog") << QByteArray("QDialog") << QByteArray("QDialog")
                             << &castsTo<QDialog> << int(Qt::Dialog);
    QTest::newRow("QPushButton") << QByteArray("QPushButton") << QByteArray("QPushButton")
                                 << &castsTo<QPushButton> << child;
    QTest::newRow("QLabel") << QByteArray("QLabel") << QByteArray("QLabel")
                            << &castsTo<QLabel> << child;
    QTest::newRow("QCheckBox") << QByteArray("QCheckBox") << QByteArray("QCheckBox")
                               << &castsTo<QCheckBox> << child;
    QTest::newRow("QLineEdit") << QByteArray("QLineEdit") << QByteArray("QLineEdit")
                               << &castsTo<QLineEdit> << child;
    QTest::newRow("QStackedWidget") << QByteArray("QStackedWidget") << QByteArray("QStackedWidget")
                                    << &castsTo<QStackedWidget> << child;
    QTest::newRow("QListWidget") << QByteArray("QListWidget") << QByteArray("QListWidget")
                                 << &castsTo<QListWidget> << child;
    QTest::newRow("QRadioButton") << QByteArray("QRadioButton") << QByteArray("QRadioButton")
                                  << &castsTo<QRadioButton> << child;
    QTest::newRow("QComboBox") << QByteArray("QComboBox") << QByteArray("QComboBox")
                               << &castsTo<QComboBox> << child;
    QTest::newRow("QScrollArea") << QByteArray("QScrollArea") << QByteArray("QScrollArea")
                                 << &castsTo<QScrollArea> << child;
    QTest::newRow("QTextEdit") << QByteArray("QTextEdit") << QByteArray("QTextEdit")
                               << &castsTo<QTextEdit> << child;
    QTest::newRow("QSlider") << QByteArray("QSlider") << QByteArray("QSlider")
                             << &castsTo<QSlider> << child;
    QTest::newRow("QTextBrowser") << QByteArray("QTextBrowser") << QByteArray("QTextBrowser")
                                  << &castsTo<QTextBrowser> << child;
    // className() includes the namespace, so here the expected class name differs from the tag.
    // This is why the table has separate columns for the two.
    QTest::newRow("QMovieLabel") << QByteArray("QMovieLabel") << QByteArray("Zent::QMovieLabel")
                                 << &castsTo<Zent::QMovieLabel> << child;
    QTest::newRow("QClickedLabel")
        << QByteArray("QClickedLabel") << QByteArray("Zent::QClickedLabel")
        << &castsTo<Zent::QClickedLabel> << child;

    // The classes real forms use: same tag, same class.
#define ORVEX_QT_TAG(Class, windowKind)                                                            \
    QTest::newRow(#Class) << QByteArray(#Class) << QByteArray(#Class)                              \
                          << &castsTo<Class> << int(windowKind)
    // The class name serves as row name, tag, expected class name and cast target. This line
    // yields the row "QSplitter" with tag and class "QSplitter", castsTo<QSplitter> and window
    // type 0.
    ORVEX_QT_TAG(QSplitter, child);
    ORVEX_QT_TAG(QTabWidget, child);
    ORVEX_QT_TAG(QToolBox, child);
    // QMainWindow sets the Window flag itself, so it does not become an embedded child under a
    // parent.
    ORVEX_QT_TAG(QMainWindow, Qt::Window);
    ORVEX_QT_TAG(QGroupBox, child);
    ORVEX_QT_TAG(QFrame, child);
    ORVEX_QT_TAG(QSpinBox, child);
    ORVEX_QT_TAG(QDoubleSpinBox, child);
    ORVEX_QT_TAG(QToolButton, child);
    ORVEX_QT_TAG(QDialogButtonBox, child);
    ORVEX_QT_TAG(QPlainTextEdit, child);
    ORVEX_QT_TAG(QProgressBar, child);
    ORVEX_QT_TAG(QTreeWidget, child);
    ORVEX_QT_TAG(QTableWidget, child);
    ORVEX_QT_TAG(QDateEdit, child);
    ORVEX_QT_TAG(QTimeEdit, child);
    ORVEX_QT_TAG(QDateTimeEdit, child);
    ORVEX_QT_TAG(QFontComboBox, child);
    ORVEX_QT_TAG(QDial, child);
    ORVEX_QT_TAG(QScrollBar, child);
    ORVEX_QT_TAG(QLCDNumber, child);
    ORVEX_QT_TAG(QCalendarWidget, child);
    ORVEX_QT_TAG(QKeySequenceEdit, child);
    ORVEX_QT_TAG(QCommandLinkButton, child);
    ORVEX_QT_TAG(QListView, child);
    ORVEX_QT_TAG(QTreeView, child);
    ORVEX_QT_TAG(QTableView, child);
    ORVEX_QT_TAG(QColumnView, child);
    ORVEX_QT_TAG(QUndoView, child);
    ORVEX_QT_TAG(QGraphicsView, child);
    ORVEX_QT_TAG(QMdiArea, child);
    // QWizard derives from QDialog and is a window too, while its pages are ordinary child
    // widgets.
    ORVEX_QT_TAG(QWizard, Qt::Dialog);
    ORVEX_QT_TAG(QWizardPage, child);
#undef ORVEX_QT_TAG
}

// Builds the tag twice in one form, as "plain" directly under the outer widget and as "placed"
// inside a vertical layout container, then applies the same type checks to both before it looks at
// their different parents.
void tst_BuiltinCreators::everyTag()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, className);
    QFETCH(CastCheck, cast);
    QFETCH(int, windowType);

    // Checked before loading, so that a missing registration is reported as such and not as a
    // child that cannot be found.
    QVERIFY(OrvexCreatorRegistry::Lookup(QString::fromLatin1(tag)));

    // Once under a plain widget, once under a layout container, which takes it into its
    // layout.
    std::unique_ptr<QWidget> top(load("<QWidget objectName=\"outer\"><" + tag +
                                      " objectName=\"plain\"/><QLayoutWidget objectName=\"box\" "
                                      "layout=\"VBox\"><" +
                                      tag + " objectName=\"placed\"/></QLayoutWidget></QWidget>"));
    QVERIFY(top);
    auto *box = top->findChild<QLayoutWidget *>(QStringLiteral("box"));
    QVERIFY(box);

    for (const QString &name : {QStringLiteral("plain"), QStringLiteral("placed")}) {
        auto *widget = top->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        // Compares the exact class, which the cast below cannot do: a QDateEdit would also pass
        // castsTo<QDateTimeEdit>, because it derives from it.
        QCOMPARE(QByteArray(widget->metaObject()->className()), className);
        QVERIFY(cast(widget));
        QCOMPARE(int(widget->windowType()), windowType);
        // For a QLabel row the type is 0 and the widget must not be a window; for QDialog the type
        // is Qt::Dialog and it must be one despite its parent.
        QCOMPARE(widget->isWindow(), windowType != Qt::Widget);
    }
    QCOMPARE(top->findChild<QWidget *>(QStringLiteral("plain"))->parentWidget(), top.get());
    QWidget *placed = top->findChild<QWidget *>(QStringLiteral("placed"));
    QCOMPARE(placed->parentWidget(), box);
    // Being a child of the box is not enough: the container's layout must hold the widget as its
    // single item.
    QCOMPARE(box->childCount(), 1);
    QCOMPARE(box->itemAt(0)->widget(), placed);
}

void tst_BuiltinCreators::everyTagAsTopWidget_data()
{
    // Reuses the whole table. The cast and window type columns are not fetched in the test below,
    // since a widget without a parent is a window whatever its class.
    everyTag_data();
}

void tst_BuiltinCreators::everyTagAsTopWidget()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, className);

    // Every creator accepts a null parent; the caller then owns the widget.
    std::unique_ptr<QWidget> top(load("<" + tag + "/>"));
    QVERIFY(top);
    QCOMPARE(QByteArray(top->metaObject()->className()), className);
    QVERIFY(!top->parent());
    QVERIFY(top->isWindow());

    // Given a parent, the top widget is its child.
    QWidget parent;
    // The raw pointer needs no owner here, because the stack-allocated parent deletes its children
    // when the function ends.
    QWidget *child = load("<" + tag + "/>", &parent);
    QVERIFY(child);
    QCOMPARE(child->parentWidget(), &parent);
}

void tst_BuiltinCreators::unregisteredTagsSkipTheirSubtree_data()
{
    QTest::addColumn<QByteArray>("tag");
    // Tells whether an object named "skipped" must still exist after loading, although the tag has
    // no widget creator.
    QTest::addColumn<bool>("objectItem");

    QTest::newRow("namespace written out") << QByteArray("Zent::QMovieLabel") << false;
    QTest::newRow("hot-key field") << QByteArray("QHotKeyLineEdit") << false;
    QTest::newRow("frameless dialog") << QByteArray("QFramelessDialog") << false;
    QTest::newRow("simple dialog") << QByteArray("QSimpleDialog") << false;
    QTest::newRow("message box") << QByteArray("CommonDialog") << false;
    QTest::newRow("menu") << QByteArray("QXmlMenuEx") << false;
    // Shows that the lookup distinguishes case: "QLabel" is registered, "qlabel" is not.
    QTest::newRow("lower case") << QByteArray("qlabel") << false;
    // No widget either, but an object item: it is built, its children are not.
    QTest::newRow("spacer") << QByteArray("QSpacerItemEx") << true;
}

void tst_BuiltinCreators::unregisteredTagsSkipTheirSubtree()
{
    QFETCH(QByteArray, tag);
    QFETCH(bool, objectItem);

    // Guards the premise of the test. It holds for the spacer as well, which is built without an
    // entry in this registry.
    QVERIFY(!OrvexCreatorRegistry::Lookup(QString::fromLatin1(tag)));

    // The tag sits between two labels and holds a third. Finding "after" proves that loading
    // resumes behind the skipped element's closing tag, and not finding "inner" proves that its
    // content did not move up to the parent.
    std::unique_ptr<QWidget> top(load("<QWidget><QLabel objectName=\"before\"/><" + tag +
                                      " objectName=\"skipped\"><QLabel objectName=\"inner\"/></" +
                                      tag + "><QLabel objectName=\"after\"/></QWidget>"));
    QVERIFY(top);
    QVERIFY(top->findChild<QLabel *>(QStringLiteral("before")));
    QVERIFY(top->findChild<QLabel *>(QStringLiteral("after")));
    QCOMPARE(top->findChild<QObject *>(QStringLiteral("skipped")) != nullptr, objectItem);
    QVERIFY(!top->findChild<QLabel *>(QStringLiteral("inner")));
    // Only "before" and "after" count. findChildren leaves out the top widget itself, and the
    // spacer is an object but no QWidget, so 2 holds for its row too.
    QCOMPARE(top->findChildren<QWidget *>().size(), 2);
}

// A dialog nested in a form keeps its window type, yet still belongs to the outer widget and takes
// its own child elements.
void tst_BuiltinCreators::dialogInsideWidgetStaysDialog()
{
    std::unique_ptr<QWidget> top(load(
        R"(<QWidget><QDialog objectName="dialog"><QLabel objectName="text"/></QDialog></QWidget>)"));
    QVERIFY(top);
    auto *dialog = top->findChild<QDialog *>(QStringLiteral("dialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), top.get());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowType(), Qt::Dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("text"))->parentWidget(), dialog);
}

void tst_BuiltinCreators::stackedWidgetPagesInDocumentOrder()
{
    // A spacer and an unregistered tag are mixed in between the pages. Neither may become a page
    // or leave a gap in the page numbers.
    std::unique_ptr<QWidget> top(load(R"(<QStackedWidget>
        <QLabel objectName="page0"/>
        <QSpacerItemEx/>
        <QLayoutWidget objectName="page1" layout="VBox"><QPushButton objectName="nested"/></QLayoutWidget>
        <QHotKeyLineEdit objectName="notAPage"/>
        <QTextEdit objectName="page2"/>
        </QStackedWidget>)"));
    auto *stack = qobject_cast<QStackedWidget *>(top.get());
    QVERIFY(stack);
    // Five child elements give three pages.
    QCOMPARE(stack->count(), 3);
    for (int i = 0; i < stack->count(); ++i) {
        // The names carry the expected index, so page 1 must be the object called "page1" and any
        // change of order shows up here.
        QCOMPARE(stack->widget(i)->objectName(), QStringLiteral("page%1").arg(i));
        QCOMPARE(stack->widget(i)->parentWidget(), stack);
    }
    // QStackedWidget makes the first page added the current one and keeps it while more are
    // appended.
    QCOMPARE(stack->currentIndex(), 0);
    // Grandchildren belong to their page, not to the stack.
    QCOMPARE(stack->findChild<QPushButton *>(QStringLiteral("nested"))->parentWidget(),
             stack->widget(1));
}

void tst_BuiltinCreators::sliderKeepsDefaultOrientation()
{
    std::unique_ptr<QWidget> top(load(R"(<QWidget>
        <QSlider objectName="plain"/><QSlider objectName="set" orientation="Horizontal"/>
        </QWidget>)"));
    QVERIFY(top);
    // The expected value comes from a freshly built QSlider instead of a constant, so the test
    // states that a missing attribute leaves Qt's own default alone.
    QCOMPARE(top->findChild<QSlider *>(QStringLiteral("plain"))->orientation(),
             QSlider().orientation());
    QCOMPARE(top->findChild<QSlider *>(QStringLiteral("set"))->orientation(), Qt::Horizontal);
}

// Works from the registry towards the example form: a tag that gains a creator must also appear in
// alltags.xml, or this test fails.
void tst_BuiltinCreators::exampleUsesEveryTag()
{
    std::unique_ptr<QWidget> top(
        QOrvex::createFromFile(OrvexTest::examplesPath(QStringLiteral("ui/alltags.xml")), nullptr));
    QVERIFY(top);

    // Starts with the top widget's class because findChildren returns descendants only.
    QSet<QByteArray> built{top->metaObject()->className()};
    for (const QObject *object : top->findChildren<QObject *>())
        built.insert(object->metaObject()->className());
    const QStringList tags = OrvexCreatorRegistry::Handlers()->keys();
    for (const QString &tag : tags) {
        const QByteArray name = tag.toLatin1();
        // Accepts both spellings, since classes in the Zent namespace report it in className():
        // the tag QMovieLabel is matched by "Zent::QMovieLabel".
        QVERIFY2(built.contains(name) || built.contains("Zent::" + name), name.constData());
    }
    // Spacers have no entry among the handlers, so the loop above does not cover them.
    QVERIFY(built.contains("QSpacerItemEx"));

    // Spacers in both directions, fixed and expanding.
    bool fixedWidth = false, fixedHeight = false, expandingInRow = false, expandingInColumn = false;
    for (const QSpacerItemEx *spacer : top->findChildren<QSpacerItemEx *>()) {
        const auto *box = qobject_cast<QLayoutWidget *>(spacer->parent());
        QVERIFY(box);
        // The direction of the container decides what a spacer separates: in an HBox it takes up
        // width, in the other case it is counted as height.
        const bool row = box->layoutType() == QLayoutWidget::HBox;
        // An empty set of directions means a fixed spacer. Each spacer sets exactly one of the
        // four flags, so the example needs at least four spacers to pass.
        if (spacer->expandingDirections() != Qt::Orientations())
            (row ? expandingInRow : expandingInColumn) = true;
        else
            (row ? fixedWidth : fixedHeight) = true;
    }
    QVERIFY(fixedWidth && fixedHeight && expandingInRow && expandingInColumn);
}

// Supplies main() with an application object, which widgets require. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(tst_BuiltinCreators)
#include "tst_builtincreators.moc"

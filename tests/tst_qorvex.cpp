// The loader: reading UI files, building elements, applying attributes, nested files.

#include "orvextest.h"

#include <QOrvex>

#include <QBoxLayout>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>

namespace {

// "name(child,child)" over the widget children in creation order; unnamed widgets show
// their class name.
QString shape(const QWidget *widget)
{
    // An object name wins over the class name, so a parent "top" with one unnamed child gives
    // "top(QLayoutWidget)".
    QString text = widget->objectName().isEmpty()
                       ? QString::fromLatin1(widget->metaObject()->className())
                       : widget->objectName();
    QStringList children;
    // children() returns plain QObjects as well, the layout of a container among them. The
    // isWidgetType() test keeps those out of the text and is what makes the static_cast valid.
    for (const QObject *child : widget->children()) {
        if (child->isWidgetType())
            children << shape(static_cast<const QWidget *>(child));
    }
    // A widget without child widgets gets no brackets, so a leaf reads "a" and not "a()".
    if (!children.isEmpty())
        text += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    return text;
}

// Object names of the widgets in a container's layout, in layout order.
QStringList layoutOrder(const QWidget *container)
{
    QStringList names;
    const QLayout *layout = container->layout();
    // The layout pointer is tested before count() is called, so a container without a layout gives
    // an empty list. Items that hold a spacer or a nested layout return a null widget and are
    // passed over.
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (const QWidget *w = layout->itemAt(i)->widget())
            names << w->objectName();
    }
    return names;
}

// Wraps the given number of nested QLayoutWidget elements in the root. The root adds a level of
// its own, so the document is levels + 1 elements deep.
QByteArray nestedElements(int levels)
{
    QByteArray xml = "<orvex>";
    // One level takes 15 characters to open and 16 to close, 31 in all, and the two root tags take
    // 15 together. Reserving 33 a level plus 32 therefore covers the whole text, and a million
    // levels grow the array without reallocating.
    xml.reserve(levels * 33 + 32);
    for (int i = 0; i < levels; ++i)
        xml += "<QLayoutWidget>";
    for (int i = 0; i < levels; ++i)
        xml += "</QLayoutWidget>";
    xml += "</orvex>";
    return xml;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once a row.
class tst_QOrvex : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows this slot by its name and runs it after each test function, and after each row
    // of one with a table.
    void cleanup();
    void createFromData();

    void load_data();
    void load();
    void failsOnPathsThatAreNotFiles_data();
    void failsOnPathsThatAreNotFiles();
    void resourcePathWorksLikeFilePath();
    void parentOwnsTopWidget();

    void unknownAttributeCreatesNoDynamicProperty();
    void layoutTakesEnumeratorNameOnly_data();
    void layoutTakesEnumeratorNameOnly();
    void marginAndSpacingApplyAfterChildren_data();
    void marginAndSpacingApplyAfterChildren();
    void utf8AttributeValues();

    void xmlPathPosition_data();
    void xmlPathPosition();
    void xmlPathMissingFileBuildsTheRest();
    void includeCycleIsCutOff_data();
    void includeCycleIsCutOff();

    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void nestingUpToTheLimitLoads();
    void endlessDeviceIsRefused();

private:
    // Lives as long as the test object, so the tests share it and the rows of one test write to
    // the same file name in turn. The directory is deleted with its contents on destruction.
    QTemporaryDir m_dir;
};

// Text made in memory builds as a file does, nested files included, and its diagnostics
// name it as the caller says.
void tst_QOrvex::createFromData()
{
    // The options keep the address of this list, so it has to outlive the loads below. The same
    // options serve all three of them.
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> top(QOrvex::createFromData(
        "<orvex>\n  <QWidget objectName=\"top\" colour=\"red\">\n"
        "    <QWidget xmlPath=\"loader/nested_child.xml\"/>\n  </QWidget>\n</orvex>",
        QStringLiteral("made in memory"), nullptr, options));
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("top"));
    QVERIFY(top->findChild<QWidget *>(QStringLiteral("nested")));
    // The unknown colour attribute is the one problem. It stands on the second line of the text,
    // after the line break that follows the root tag.
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics.constFirst().file(), QStringLiteral("made in memory"));
    QCOMPARE(diagnostics.constFirst().line(), 2);

    // Emptied between loads so that the counts below belong to one load each.
    diagnostics.clear();
    // One byte over the size limit. Blank text within the limit would be reported as a wrong root,
    // so FileUnreadable shows that the size was refused before the content was judged.
    QVERIFY(!QOrvex::createFromData(QByteArray(int(QOrvex::MaxFileSize) + 1, ' '),
                                    QStringLiteral("long"), nullptr, options));
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics.constFirst().kind(), QOrvexDiagnostic::FileUnreadable);
    diagnostics.clear();
    // Empty data is within the size limit and goes on to the root check, where no root element is
    // found.
    QVERIFY(!QOrvex::createFromData(QByteArray(), QStringLiteral("empty"), nullptr, options));
    QCOMPARE(diagnostics.constFirst().kind(), QOrvexDiagnostic::WrongRoot);
}

void tst_QOrvex::cleanup()
{
    // The scoped pointers of the test function are out of scope by now, so the trees they owned
    // have already been deleted when this check runs.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QOrvex::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // shape of the tree, or empty for null

    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("not xml") << QByteArray("just some words\n") << QString();
    QTest::newRow("only a declaration") << QByteArray("<?xml version=\"1.0\"?>") << QString();
    QTest::newRow("wrong root") << QByteArray("<ui><QLayoutWidget/></ui>") << QString();
    QTest::newRow("root letter case") << QByteArray("<Orvex><QLayoutWidget/></Orvex>") << QString();
    QTest::newRow("root with extra characters")
        << QByteArray("<orvex2><QLayoutWidget/></orvex2>") << QString();
    QTest::newRow("root without child") << QByteArray("<orvex>text only</orvex>") << QString();
    QTest::newRow("root without child, self-closing") << QByteArray("<orvex/>") << QString();
    QTest::newRow("minimal") << QByteArray("<orvex><QLayoutWidget objectName=\"top\"/></orvex>")
                             << QStringLiteral("top");
    QTest::newRow("root attributes ignored")
        << QByteArray(
               "<orvex version=\"9\" objectName=\"x\"><QLayoutWidget objectName=\"top\"/></orvex>")
        << QStringLiteral("top");
    // A second child of the root does not make the load fail: the first one is returned and the
    // second is not built.
    QTest::newRow("only the first child of the root")
        << QByteArray("<orvex><QLayoutWidget objectName=\"first\"/>"
                      "<QLayoutWidget objectName=\"second\"/></orvex>")
        << QStringLiteral("first");
    // "below" is a registered class, but it sits under the unknown tag and goes with it. The
    // siblings on both sides keep their order.
    QTest::newRow("unregistered tag skips its subtree, siblings built")
        << QByteArray("<orvex><QLayoutWidget objectName=\"top\" layout=\"VBox\">"
                      "<QLayoutWidget objectName=\"before\"/>"
                      "<NoSuchWidget objectName=\"gone\"><QLayoutWidget "
                      "objectName=\"below\"/></NoSuchWidget>"
                      "<QLayoutWidget objectName=\"after\"/>"
                      "</QLayoutWidget></orvex>")
        << QStringLiteral("top(before,after)");
    QTest::newRow("tag matched case-sensitively")
        << QByteArray("<orvex><qlayoutwidget objectName=\"top\"/></orvex>") << QString();
    QTest::newRow("unregistered top element") << QByteArray("<orvex><Nope/></orvex>") << QString();
    QTest::newRow("text and comments between elements have no effect")
        << QByteArray("<orvex><!-- c --><QLayoutWidget objectName=\"top\">caption<!-- c -->"
                      "<QLayoutWidget objectName=\"child\"/>more text</QLayoutWidget></orvex>")
        << QStringLiteral("top(child)");
    // The last start tag breaks off before it is closed. Its element is still built but without
    // its name, so it appears under its class name instead of "cut".
    QTest::newRow("truncated xml keeps the partial tree")
        << QByteArray("<orvex><QLayoutWidget objectName=\"top\" layout=\"VBox\">"
                      "<QLayoutWidget objectName=\"done\"/><QLayoutWidget objectName=\"cut\"")
        << QStringLiteral("top(done,QLayoutWidget)");
    // What was complete before the wrong end tag stays, and the load returns it as a success.
    QTest::newRow("mismatched end tag keeps what was built")
        << QByteArray("<orvex><QLayoutWidget objectName=\"top\"><QLayoutWidget objectName=\"a\"/>"
                      "</Wrong></orvex>")
        << QStringLiteral("top(a)");
    QTest::newRow("utf-8 BOM")
        << QByteArray("\xEF\xBB\xBF<orvex><QLayoutWidget objectName=\"top\"/></orvex>")
        << QStringLiteral("top");
    // The nameless attribute stands between two good ones. Just the shape is compared here, so the
    // row shows that the widget is built and that the name before the fault is kept.
    QTest::newRow("attribute without a name")
        << QByteArray("<orvex><QLayoutWidget objectName=\"top\" =\"x\" margin=\"2\"/></orvex>")
        << QStringLiteral("top");
}

void tst_QOrvex::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("load.xml"), content);
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr));
    // An empty expectation stands for a null result. The early return also keeps shape() from
    // being called with a null widget.
    if (expected.isEmpty()) {
        QVERIFY(!top);
        return;
    }
    QVERIFY(top);
    QCOMPARE(top->parentWidget(), nullptr);
    QCOMPARE(shape(top.data()), expected);
}

void tst_QOrvex::failsOnPathsThatAreNotFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.xml"));
    QTest::newRow("empty path") << QString();
    // This path exists, so a test for existence alone would let it through: it has to fail as
    // something that cannot be read as a file.
    QTest::newRow("directory") << m_dir.path();
    QTest::newRow("missing resource") << QStringLiteral(":/loader/missing.xml");
    QTest::newRow("resource directory") << QStringLiteral(":/loader");
}

void tst_QOrvex::failsOnPathsThatAreNotFiles()
{
    QFETCH(QString, path);
    // The result is expected to be null, so there is nothing to own or delete.
    QCOMPARE(QOrvex::createFromFile(path, nullptr), nullptr);
}

void tst_QOrvex::resourcePathWorksLikeFilePath()
{
    QScopedPointer<QWidget> top(
        QOrvex::createFromFile(QStringLiteral(":/loader/nested_child.xml")));
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("nested"));
    // The size comes from an attribute in the resource file, which shows that attributes are
    // applied on this route and not just that the widget is built.
    QCOMPARE(top->minimumSize(), QSize(30, 20));
}

void tst_QOrvex::parentOwnsTopWidget()
{
    // This parent deletes the loaded widget at the end of the function. The result is therefore
    // held in a QPointer, which watches the widget without owning it.
    QWidget parent;
    QPointer<QWidget> top =
        QOrvex::createFromFile(QStringLiteral(":/loader/nested_child.xml"), &parent);
    QVERIFY(top);
    QCOMPARE(top->parentWidget(), &parent);
    QVERIFY(!top->isWindow());
    // A parent that is no container takes the widget as a plain child.
    QCOMPARE(parent.layout(), nullptr);
}

void tst_QOrvex::unknownAttributeCreatesNoDynamicProperty()
{
    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("unknown.xml"),
        "<orvex><QLayoutWidget objectName=\"top\" colour=\"red\" margin=\"3\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    // QObject::setProperty() adds a dynamic property when the class declares none of that name, so
    // an empty list shows that the unknown attribute was stopped before such a call.
    QVERIFY(top->dynamicPropertyNames().isEmpty());
    QVERIFY(!top->property("colour").isValid());
    // The margin follows the unknown attribute, so this also shows that the rest of the attributes
    // are still applied.
    QCOMPARE(top->property("margin").toInt(), 3);
}

void tst_QOrvex::layoutTakesEnumeratorNameOnly_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("recorded");
    QTest::newRow("VBox") << QStringLiteral("VBox") << true << int(QLayoutWidget::VBox);
    QTest::newRow("HBox") << QStringLiteral("HBox") << false << int(QLayoutWidget::HBox);
    // "None" is a known key, so it is accepted, yet the result is the same as for HBox: a
    // horizontal layout exists and HBox is what layoutType() returns.
    QTest::newRow("None") << QStringLiteral("None") << false << int(QLayoutWidget::HBox);
    // Numbers are refused even where they match an enumerator. The recorded type then reads HBox
    // although no layout has been made.
    QTest::newRow("number of VBox") << QStringLiteral("1") << false << int(QLayoutWidget::HBox);
    QTest::newRow("lower case") << QStringLiteral("vbox") << false << int(QLayoutWidget::HBox);
}

void tst_QOrvex::layoutTakesEnumeratorNameOnly()
{
    QFETCH(QString, value);
    QFETCH(bool, vertical);
    QFETCH(int, recorded);

    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("layout.xml"),
        QStringLiteral("<orvex><QLayoutWidget layout=\"%1\"/></orvex>").arg(value).toUtf8());
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    auto *container = qobject_cast<QLayoutWidget *>(top.data());
    QVERIFY(container);
    // Checked before the early return below, so it covers the refused values too.
    QCOMPARE(int(container->layoutType()), recorded);
    auto *box = qobject_cast<QBoxLayout *>(container->layout());
    // A value the enumeration does not know never reaches setLayoutType: no layout at all.
    if (value != QLatin1String("VBox") && value != QLatin1String("HBox") &&
        value != QLatin1String("None")) {
        QVERIFY(!box);
        return;
    }
    QVERIFY(box);
    QCOMPARE(box->direction() == QBoxLayout::TopToBottom, vertical);
}

void tst_QOrvex::marginAndSpacingApplyAfterChildren_data()
{
    QTest::addColumn<QByteArray>("attributes");
    // Margin and spacing come here before the attribute that creates the layout they act on. All
    // three rows expect the same result, so the order of these attributes must not matter.
    QTest::newRow("margin and spacing before layout")
        << QByteArray("margin=\"7\" spacing=\"3\" layout=\"VBox\"");
    QTest::newRow("after layout") << QByteArray("layout=\"VBox\" margin=\"7\" spacing=\"3\"");
    QTest::newRow("around layout") << QByteArray("spacing=\"3\" layout=\"VBox\" margin=\"7\"");
}

void tst_QOrvex::marginAndSpacingApplyAfterChildren()
{
    QFETCH(QByteArray, attributes);
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("construct.xml"),
                             "<orvex><QLayoutWidget " + attributes +
                                 "><QLayoutWidget objectName=\"a\"/><QLayoutWidget "
                                 "objectName=\"b\"/></QLayoutWidget></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top && top->layout());
    // The single margin value is used for all four sides.
    QCOMPARE(top->layout()->contentsMargins(), QMargins(7, 7, 7, 7));
    QCOMPARE(top->layout()->spacing(), 3);
    QCOMPARE(layoutOrder(top.data()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void tst_QOrvex::utf8AttributeValues()
{
    // The six escaped bytes are two characters of three bytes each in UTF-8. The hyphen after them
    // also ends the last hex escape, which would otherwise take in any hex digits that follow. The
    // entity &amp; must come out as an ampersand and &#x41; as the letter A.
    const QString path = OrvexTest::writeFile(
        m_dir, QStringLiteral("utf8.xml"),
        "<orvex><QLayoutWidget objectName=\"\xE6\x8F\x90\xE7\xA4\xBA-&amp;-&#x41;\"/></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    QCOMPARE(top->objectName(), QString::fromUtf8("\xE6\x8F\x90\xE7\xA4\xBA-&-A"));
}

void tst_QOrvex::xmlPathPosition_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QStringList>("layoutNames");
    QTest::addColumn<QString>("shape");

    // The position of xmlPath among the attributes decides what happens. Here the layout exists
    // when the nested file is loaded, so the nested widget joins it ahead of the element's own
    // children.
    QTest::newRow("after layout: first in the layout")
        << QByteArray("layout=\"VBox\" xmlPath=\"loader/nested_child.xml\"")
        << QStringList{QStringLiteral("nested"), QStringLiteral("own")}
        << QStringLiteral("top(nested,own)");
    // The nested widget is created before there is a layout. It becomes a child of "top" all the
    // same, but the later layout does not take it in.
    QTest::newRow("before layout: a plain child")
        << QByteArray("xmlPath=\"loader/nested_child.xml\" layout=\"VBox\"")
        << QStringList{QStringLiteral("own")} << QStringLiteral("top(nested,own)");
    QTest::newRow("missing nested file")
        << QByteArray("layout=\"VBox\" xmlPath=\"loader/nothere.xml\"")
        << QStringList{QStringLiteral("own")} << QStringLiteral("top(own)");
    // An empty path adds no widget, and the element's own child is built as usual.
    QTest::newRow("xmlPath is never a property")
        << QByteArray("layout=\"VBox\" xmlPath=\"\"") << QStringList{QStringLiteral("own")}
        << QStringLiteral("top(own)");
}

void tst_QOrvex::xmlPathPosition()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QStringList, layoutNames);
    // This local hides the function of the same name, which is why the comparison below has to
    // call ::shape().
    QFETCH(QString, shape);

    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("xmlpath.xml"),
                             "<orvex><QLayoutWidget objectName=\"top\" " + attributes +
                                 "><QLayoutWidget objectName=\"own\"/></QLayoutWidget></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    QCOMPARE(::shape(top.data()), shape);
    QCOMPARE(layoutOrder(top.data()), layoutNames);
    QVERIFY(!top->property("xmlPath").isValid());
}

void tst_QOrvex::xmlPathMissingFileBuildsTheRest()
{
    // The failing xmlPath comes first, so the margin, the layout and the child element all have to
    // be handled after the failure.
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("missing-nested.xml"),
                             "<orvex><QLayoutWidget objectName=\"top\" xmlPath=\"loader/none.xml\" "
                             "margin=\"4\" layout=\"HBox\">"
                             "<QLayoutWidget objectName=\"kid\"/></QLayoutWidget></orvex>");
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top && top->layout());
    QCOMPARE(top->layout()->contentsMargins().left(), 4);
    QCOMPARE(shape(top.data()), QStringLiteral("top(kid)"));
}

void tst_QOrvex::includeCycleIsCutOff_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shape");
    // The second entry into the file is refused, and the element after the include is still built.
    QTest::newRow("file includes itself")
        << QStringLiteral(":/loader/cycle_self.xml") << QStringLiteral("self(afterSelf)");
    // The chain runs from a to b and back to a, where it is cut. Both files then go on with what
    // follows their include, first afterB inside b and then afterA inside a.
    QTest::newRow("two files include each other")
        << QStringLiteral(":/loader/cycle_a.xml") << QStringLiteral("a(b(afterB),afterA)");
}

void tst_QOrvex::includeCycleIsCutOff()
{
    QFETCH(QString, path);
    QFETCH(QString, shape);
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    QCOMPARE(::shape(top.data()), shape);
}

void tst_QOrvex::deepNestingIsRefused_data()
{
    QTest::addColumn<int>("levels");
    // With the root on top this makes MaxElementDepth + 1 levels, the smallest depth that has to
    // be refused.
    QTest::newRow("one past the limit") << QOrvex::MaxElementDepth;
    QTest::newRow("100,000 levels") << 100000;
    QTest::newRow("1,000,000 levels") << 1000000;
}

void tst_QOrvex::deepNestingIsRefused()
{
    QFETCH(int, levels);
    // The root element counts as a level too.
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("deep.xml"), nestedElements(levels));
    // Null means that the whole load is refused: no tree cut off at the limit is returned.
    QCOMPARE(QOrvex::createFromFile(path), nullptr);

    // Unclosed elements nest as deeply for the parser.
    QByteArray unclosed = "<orvex>";
    for (int i = 0; i < levels; ++i)
        unclosed += "<QLayoutWidget>";
    const QString unclosedPath =
        OrvexTest::writeFile(m_dir, QStringLiteral("unclosed.xml"), unclosed);
    // Text that breaks off normally still gives a partial tree, as load() checks, so null here
    // comes from the refusal and not from the end tags that are absent.
    QCOMPARE(QOrvex::createFromFile(unclosedPath), nullptr);
}

void tst_QOrvex::nestingUpToTheLimitLoads()
{
    // The root takes one level, which leaves this many for widgets.
    const int levels = QOrvex::MaxElementDepth - 1;
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("limit.xml"), nestedElements(levels));
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path));
    QVERIFY(top);
    // Starts at one for the top widget. Each pass steps to the direct child and counts it, until a
    // widget has no child and findChild() returns null.
    int depth = 1;
    for (const QWidget *w = top.data();
         (w = w->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));)
        ++depth;
    QCOMPARE(depth, levels);
}

void tst_QOrvex::endlessDeviceIsRefused()
{
    if (!QFile(QStringLiteral("/dev/zero")).open(QIODevice::ReadOnly)) // Wine opens it too
        QSKIP("no /dev/zero here");
    // The device has no end, so reading until end of file would not return. That the call comes
    // back at all is part of what is tested.
    QCOMPARE(QOrvex::createFromFile(QStringLiteral("/dev/zero")), nullptr);
}

int main(int argc, char *argv[])
{
    // Widgets need a QApplication, so it is made before the tests run and outlives the test
    // object.
    QApplication app(argc, argv);
    // Registers the resources under ":/loader" before a test asks for them, which is needed when
    // they are linked in from a static library.
    Q_INIT_RESOURCE(loader);
    tst_QOrvex test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qorvex.moc"

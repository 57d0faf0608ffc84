/*
 * Checks how a menu item takes its values from an XML element and how it behaves when copied,
 * assigned and destroyed. Most tests parse a short literal into a heap-allocated item and then
 * read it back through the getters. The copy and assignment tests destroy the source before
 * reading the result, so a value still tied to the source would show up. No state is shared
 * between tests.
 */
#include "orvextest.h"

#include <MenuItemEx>

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

// The item element is the document element of \a xml.
std::unique_ptr<MenuItemEx> itemFrom(const QString &xml)
{
    // The local document and element handle are gone by the time a test reads the item. Malformed
    // XML gives a null pointer, so callers check the result before dereferencing it.
    QDomDocument document;
    if (!document.setContent(xml, true))
        return nullptr;
    QDomElement element = document.documentElement();
    auto item = std::make_unique<MenuItemEx>();
    item->setData(element);
    return item;
}

} // namespace

class tst_MenuItemEx : public QObject
{
    Q_OBJECT

private slots:
    void newItem();
    // Qt Test pairs this with setData_attributes by the _data suffix and runs that slot once per
    // row.
    void setData_attributes_data();
    void setData_attributes();
    void setData_nullElement();
    void setters();
    void copyClonesChildren();
    void assignmentReplacesChildren();
    void selfAssignment();
};

void tst_MenuItemEx::newItem()
{
    // Before any setData the strings are null, whereas setData leaves id and text empty but not
    // null, even for a null element.
    const MenuItemEx item;
    QVERIFY(item.getId().isNull());
    QVERIFY(item.getText().isNull());
    QVERIFY(item.getIcon().isNull());
    QVERIFY(item.getSubMenu().isNull());
    QVERIFY(!item.isSeparator());
    QVERIFY(!item.isDisabled());
}

void tst_MenuItemEx::setData_attributes_data()
{
    // Column names and types must match the QFETCH and QTEST uses in setData_attributes, because
    // they are looked up by name at run time.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("subMenu");
    QTest::addColumn<bool>("sep");
    QTest::addColumn<bool>("disabled");

    QTest::newRow("all")
        << R"(<i id="a" text="Open" icon=":/x.png" submenu="f.xml" sep="true" disabled="true"/>)"
        << "a"
        << "Open"
        << ":/x.png"
        << "f.xml" << true << true;
    QTest::newRow("none") << "<i/>"
                          << ""
                          << ""
                          << ""
                          << "" << false << false;
    // Only the exact lowercase text "true" sets a flag. This row and the next two show that
    // "True", "1" and " true" all read as false.
    QTest::newRow("capital True") << R"(<i sep="True" disabled="True"/>)"
                                  << ""
                                  << ""
                                  << ""
                                  << "" << false << false;
    QTest::newRow("one") << R"(<i sep="1" disabled="1"/>)"
                         << ""
                         << ""
                         << ""
                         << "" << false << false;
    QTest::newRow("padded") << R"(<i sep=" true" disabled="true "/>)"
                            << ""
                            << ""
                            << ""
                            << "" << false << false;
    QTest::newRow("utf-8 text") << QString::fromUtf8(R"(<i id="ü" text="文件"/>)")
                                << QString::fromUtf8("ü") << QString::fromUtf8("文件") << ""
                                << "" << false << false;
}

void tst_MenuItemEx::setData_attributes()
{
    QFETCH(QString, xml);
    const auto item = itemFrom(xml);
    QVERIFY(item);
    // QString treats null and empty as equal, so these comparisons cannot tell them apart; the
    // isNull checks below do.
    QTEST(item->getId(), "id");
    QTEST(item->getText(), "text");
    QTEST(item->getIcon(), "icon");
    QTEST(item->getSubMenu(), "subMenu");
    QTEST(item->isSeparator(), "sep");
    QTEST(item->isDisabled(), "disabled");
    // Absent attributes read as empty text, never as null strings.
    QVERIFY(!item->getId().isNull());
    QVERIFY(!item->getText().isNull());
}

void tst_MenuItemEx::setData_nullElement()
{
    MenuItemEx item;
    // Seeding non-default values shows that setData overwrites old state even when the element is
    // null.
    item.setId(QStringLiteral("old"));
    item.setIsSep(true);
    QDomElement none;
    item.setData(none);
    QCOMPARE(item.getId(), QString(""));
    QVERIFY(!item.getId().isNull());
    QVERIFY(!item.isSeparator());
}

void tst_MenuItemEx::setters()
{
    MenuItemEx item;
    item.setId(QStringLiteral("id"));
    item.setText(QStringLiteral("text"));
    item.setIcon(QStringLiteral("icon"));
    item.setIsSep(true);
    item.setDisabed(true);
    QCOMPARE(item.getId(), QStringLiteral("id"));
    QCOMPARE(item.getText(), QStringLiteral("text"));
    QCOMPARE(item.getIcon(), QStringLiteral("icon"));
    QVERIFY(item.isSeparator());
    QVERIFY(item.isDisabled());
    // Switching back to false shows that the flags can be cleared as well as set.
    item.setIsSep(false);
    item.setDisabed(false);
    QVERIFY(!item.isSeparator());
    QVERIFY(!item.isDisabled());
}

// The children are private; what the sanitizer run checks here is that original and copy
// each free their own children exactly once, whichever goes first.
void tst_MenuItemEx::copyClonesChildren()
{
    auto original = itemFrom(QStringLiteral(
        R"(<i id="top" text="T" icon="i" submenu="s" sep="true" disabled="true"><c><d/></c></i>)"));
    QVERIFY(original);
    const MenuItemEx copy(*original);
    original.reset();
    QCOMPARE(copy.getId(), QStringLiteral("top"));
    QCOMPARE(copy.getText(), QStringLiteral("T"));
    QCOMPARE(copy.getIcon(), QStringLiteral("i"));
    QCOMPARE(copy.getSubMenu(), QStringLiteral("s"));
    QVERIFY(copy.isSeparator());
    QVERIFY(copy.isDisabled());

    // Locals are destroyed in reverse order, so this copy goes before the one it was made from,
    // the opposite of the reset above.
    const MenuItemEx copyOfCopy(copy);
    QCOMPARE(copyOfCopy.getId(), QStringLiteral("top"));
}

void tst_MenuItemEx::assignmentReplacesChildren()
{
    auto source = itemFrom(QStringLiteral(R"(<i id="src"><c/><c/></i>)"));
    // The target's children differ in shape from the source's: one child with a child of its own
    // against two flat ones.
    auto target = itemFrom(QStringLiteral(R"(<i id="dst" disabled="true"><c><c/></c></i>)"));
    QVERIFY(source && target);
    *target = *source;
    source.reset();
    QCOMPARE(target->getId(), QStringLiteral("src"));
    // The target started disabled and the source has no such attribute, so false must have come
    // from the source.
    QVERIFY(!target->isDisabled());
}

void tst_MenuItemEx::selfAssignment()
{
    auto item = itemFrom(QStringLiteral(R"(<i id="self"><c/></i>)"));
    QVERIFY(item);
    // The reference gives a real self-assignment without spelling out *item = *item, which some
    // compilers warn about.
    MenuItemEx &same = *item;
    *item = same;
    QCOMPARE(item->getId(), QStringLiteral("self"));
}

QTEST_MAIN(tst_MenuItemEx)
#include "tst_menuitemex.moc"

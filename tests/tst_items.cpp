// Entries of item widgets written as model.* child elements: combo boxes, lists, trees and
// tables, the properties that refer to entries, and every misuse.

#include "orvextest.h"

#include <QOrvex>

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

using Kind = QOrvexDiagnostic::Kind;
// Lets Kind serve as a test data column, and QList of Kind as well. It has to stand at global
// scope, ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

const char Image[] = ":/common/btn_choose_normal.png"; // one of the library's own resources

// The texts of a tree item and its subtree, one line per item: "indent text|text...".
void describe(const QTreeWidgetItem *item, int depth, QStringList &lines)
{
    QStringList columns;
    // Counts the tree's columns, not the item's, so an item with fewer texts ends in empty fields.
    // README in a tree of three columns gives "README||".
    for (int c = 0; c < item->treeWidget()->columnCount(); ++c)
        columns << item->text(c);
    // Two spaces per level: a child of a top-level item, at depth 1, starts with two.
    lines << QString(depth * 2, QLatin1Char(' ')) + columns.join(QLatin1Char('|'));
    // Children follow their parent directly, so the lines read in the order the tree shows them
    // when expanded.
    for (int i = 0; i < item->childCount(); ++i)
        describe(item->child(i), depth + 1, lines);
}

} // namespace

// The tests hand markup to load() and inspect the widget it returns. Diagnostics gather in
// m_diagnostics until cleanup() empties it, so a test sees those of its own data row only.
class tst_Items : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void comboEntries();
    void listEntries();
    void treeStructure();
    void tableCells();
    void currentEntryAfterTheEntries_data();
    void currentEntryAfterTheEntries();
    void misuse_data();
    void misuse();
    void headerSettings_data();
    void headerSettings();

private:
    // The widget has no parent, so the caller owns it. The tests keep it in a QScopedPointer,
    // which deletes it before cleanup() looks for leaks.
    QWidget *load(const QByteArray &body, QList<QOrvexDiagnostic> *diagnostics = nullptr);

    QTemporaryDir m_dir;
    // Filled through the pointer that load() puts into the options, unless the caller passes a
    // list of its own.
    QList<QOrvexDiagnostic> m_diagnostics;
};

QWidget *tst_Items::load(const QByteArray &body, QList<QOrvexDiagnostic> *diagnostics)
{
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("items.xml"), "<orvex>\n" + body + "</orvex>");
    QOrvexLoadOptions options;
    options.setDiagnostics(diagnostics ? diagnostics : &m_diagnostics);
    return QOrvex::createFromFile(path, nullptr, options);
}

void tst_Items::cleanup()
{
    // Runs after each data row too. Without it the exact counts in misuse() and
    // currentEntryAfterTheEntries() would include the diagnostics of earlier rows.
    m_diagnostics.clear();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

// Covers the attributes of a combo box entry and the item role each ends up in.
void tst_Items::comboEntries()
{
    QScopedPointer<QWidget> top(
        load(QByteArray("<QComboBox>\n"
                        "  <model.item text=\"Red\" data=\"r\" toolTip=\"warm\"/>\n"
                        "  <model.item text=\"Green\" icon=\"") +
             Image +
             "\" statusTip=\"s\" whatsThis=\"w\"/>\n"
             "  <model.item text=\"Off\" flags=\"NoItemFlags\"/>\n"
             "</QComboBox>\n"));
    auto *combo = qobject_cast<QComboBox *>(top.data());
    QVERIFY(combo);
    QCOMPARE(m_diagnostics.size(), 0);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Red"));
    // itemData() without a role reads Qt::UserRole, which is where the data attribute goes.
    QCOMPARE(combo->itemData(0).toString(), QStringLiteral("r"));
    QCOMPARE(combo->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("warm"));
    // The first entry names no icon and must not get one, while the second loads its icon from a
    // resource.
    QVERIFY(combo->itemIcon(0).isNull());
    QVERIFY(!combo->itemIcon(1).isNull());
    QCOMPARE(combo->itemData(1, Qt::StatusTipRole).toString(), QStringLiteral("s"));
    QCOMPARE(combo->itemData(1, Qt::WhatsThisRole).toString(), QStringLiteral("w"));
    // A QComboBox uses a QStandardItemModel by default. The flags are checked through its items,
    // as the combo box has no getter for them.
    const auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    QVERIFY(model->item(0)->isEnabled());
    // NoItemFlags clears ItemIsEnabled along with the other flags, so the entry is listed but
    // cannot be chosen.
    QVERIFY(!model->item(2)->isEnabled());
    // No currentIndex is written, so this is Qt's own behaviour: the first entry added to an empty
    // combo box becomes the current one.
    QCOMPARE(combo->currentIndex(), 0);
}

// Enum values are accepted bare, with Qt:: in front, or with the enum's name as well. Flags may
// mix these forms and may have spaces around the bar.
void tst_Items::listEntries()
{
    QScopedPointer<QWidget> top(
        load("<QListWidget>\n"
             "  <model.item text=\"a\" checkState=\"Checked\"/>\n"
             "  <model.item text=\"b\" checkState=\"Qt::PartiallyChecked\"/>\n"
             "  <model.item text=\"c\" checkState=\"Qt::CheckState::Unchecked\"/>\n"
             "  <model.item text=\"d\" flags=\"Qt::ItemIsEnabled|Qt::ItemFlag::ItemIsSelectable\"\n"
             "              textAlignment=\"AlignRight | AlignVCenter\" foreground=\"255,0,0\"\n"
             "              background=\"0,0,255,128\"/>\n"
             "  <model.item/>\n"
             "</QListWidget>\n"));
    auto *list = qobject_cast<QListWidget *>(top.data());
    QVERIFY(list);
    QCOMPARE(m_diagnostics.size(), 0);
    // The last model.item has no attributes but still counts as an entry. An empty table cell is
    // treated differently, see tableCells().
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(1)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
    // Without checkState an entry shows no check box at all.
    QVERIFY(!list->item(3)->data(Qt::CheckStateRole).isValid());
    // The written flags replace the defaults rather than add to them. A new QListWidgetItem can
    // also be dragged, for instance, and that flag must be gone.
    QCOMPARE(list->item(3)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QCOMPARE(list->item(3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(list->item(3)->foreground().color(), QColor(255, 0, 0));
    // The optional fourth number is the alpha value, here 128. The foreground above is written
    // with three numbers and comes out opaque.
    QCOMPARE(list->item(3)->background().color(), QColor(0, 0, 255, 128));
    QCOMPARE(list->item(4)->text(), QString());
}

// model.column has two meanings here. Directly under the tree it describes a header section,
// inside an item it fills that item's next column.
void tst_Items::treeStructure()
{
    QScopedPointer<QWidget> top(load("<QTreeWidget>\n"
                                     "  <model.column text=\"Name\" toolTip=\"file name\"/>\n"
                                     "  <model.column text=\"Size\"/>\n"
                                     "  <model.item text=\"src\">\n"
                                     "    <model.column text=\"2\"/>\n"
                                     "    <model.item text=\"main.cpp\" checkState=\"Checked\">\n"
                                     "      <model.column text=\"10\"/>\n"
                                     "      <model.column text=\"c++\"/>\n"
                                     "    </model.item>\n"
                                     "    <model.item text=\"empty\"/>\n"
                                     "  </model.item>\n"
                                     "  <model.item text=\"README\"/>\n"
                                     "</QTreeWidget>\n"));
    auto *tree = qobject_cast<QTreeWidget *>(top.data());
    QVERIFY(tree);
    QCOMPARE(m_diagnostics.size(), 0);
    // An item with more columns than the header widens the tree.
    QCOMPARE(tree->columnCount(), 3);
    // The header texts come from the two columns under the tree. The third column exists only
    // because main.cpp has three texts.
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Size"));
    QCOMPARE(tree->headerItem()->toolTip(0), QStringLiteral("file name"));
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        describe(tree->topLevelItem(i), 0, lines);
    // The item's own text is column 0, so the first nested model.column lands in column 1: src
    // with "2" gives "src|2|". The last field is empty because the tree was widened to three
    // columns.
    QCOMPARE(lines, (QStringList{QStringLiteral("src|2|"), QStringLiteral("  main.cpp|10|c++"),
                                 QStringLiteral("  empty||"), QStringLiteral("README||")}));
    // checkState on the item itself applies to its first column.
    QCOMPARE(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
}

// The rows differ in length, and the second has more cells than there are columns declared, so the
// table has to grow.
void tst_Items::tableCells()
{
    QScopedPointer<QWidget> top(
        load("<QTableWidget>\n"
             "  <model.column text=\"Key\"/>\n"
             "  <model.column/>\n"
             "  <model.row text=\"first\">\n"
             "    <model.item text=\"a\"/><model.item text=\"b\" data=\"x\"/>\n"
             "  </model.row>\n"
             "  <model.row>\n"
             "    <model.item/><model.item/><model.item text=\"far\"/>\n"
             "  </model.row>\n"
             "</QTableWidget>\n"));
    auto *table = qobject_cast<QTableWidget *>(top.data());
    QVERIFY(table);
    QCOMPARE(m_diagnostics.size(), 0);
    QCOMPARE(table->rowCount(), 2);
    // Two columns are declared, but the cell "far" is the third of its row and widens the table to
    // 3.
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Key"));
    QVERIFY(!table->horizontalHeaderItem(1)); // an empty column makes no header item
    // The text of a model.row becomes its vertical header item. The second row has no text and so
    // gets no such item.
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("first"));
    QVERIFY(!table->verticalHeaderItem(1));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("a"));
    // As in a combo box, data is stored under Qt::UserRole.
    QCOMPARE(table->item(0, 1)->data(Qt::UserRole).toString(), QStringLiteral("x"));
    QVERIFY(!table->item(1, 0)); // empty cells stay empty
    QVERIFY(!table->item(1, 1));
    // The two empty cells before it still take up their places, which puts "far" in column 2 and
    // not in column 0.
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("far"));
}

// The property stands in the opening tag, ahead of the entries it refers to. Each row checks the
// index the widget ends up with and the message, if there is one.
void tst_Items::currentEntryAfterTheEntries_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("refusal"); // the diagnostic's message, empty for none

    const QByteArray three = "<model.item text=\"Alpha\"/><model.item text=\"Beta\"/>"
                             "<model.item text=\"Gamma\"/>";
    const QByteArray two = "<model.item text=\"Alpha\"/><model.item text=\"Beta\"/>";
    // Applied at once, index 2 would meet an empty combo box and be lost, and the first entry
    // added would become current instead.
    QTest::newRow("combo currentIndex") << "<QComboBox currentIndex=\"2\">" + three + "</QComboBox>"
                                        << QByteArray("currentIndex") << QVariant(2) << QString();
    // -1 means no entry and is a valid value, so it must override the first entry that Qt would
    // select by itself.
    QTest::newRow("combo currentIndex none")
        << "<QComboBox currentIndex=\"-1\">" + three + "</QComboBox>" << QByteArray("currentIndex")
        << QVariant(-1) << QString();
    // Checked through currentIndex: Beta is the second entry, so its text must lead to index 1.
    QTest::newRow("combo currentText")
        << "<QComboBox currentText=\"Beta\">" + three + "</QComboBox>" << QByteArray("currentIndex")
        << QVariant(1) << QString();
    QTest::newRow("list currentRow") << "<QListWidget currentRow=\"1\">" + three + "</QListWidget>"
                                     << QByteArray("currentRow") << QVariant(1) << QString();
    // Past the entries: refused, and the widget keeps the index it had.
    QTest::newRow("combo currentIndex past the entries")
        << "<QComboBox currentIndex=\"7\">" + two + "</QComboBox>" << QByteArray("currentIndex")
        << QVariant(0)
        << QStringLiteral("currentIndex=\"7\" is out of range once the children are built: the "
                          "QComboBox holds 2, so it takes 0 to 1; it stays at 0");
    // The boundary case: two entries have the indexes 0 and 1, so 2 is the first value that is
    // refused.
    QTest::newRow("combo currentIndex just past the entries")
        << "<QComboBox currentIndex=\"2\">" + two + "</QComboBox>" << QByteArray("currentIndex")
        << QVariant(0)
        << QStringLiteral("currentIndex=\"2\" is out of range once the children are built: the "
                          "QComboBox holds 2, so it takes 0 to 1; it stays at 0");
    // Only -1 stands for no entry. Other negative values are refused like those past the end.
    QTest::newRow("combo currentIndex below none")
        << "<QComboBox currentIndex=\"-2\">" + two + "</QComboBox>" << QByteArray("currentIndex")
        << QVariant(0)
        << QStringLiteral("currentIndex=\"-2\" is out of range once the children are built: "
                          "the QComboBox holds 2, so it takes 0 to 1; it stays at 0");
    // Unlike a combo box, a list selects nothing by itself, so the row it keeps is -1 and not 0.
    QTest::newRow("list currentRow past the entries")
        << QByteArray("<QListWidget currentRow=\"5\"><model.item text=\"Alpha\"/></QListWidget>")
        << QByteArray("currentRow") << QVariant(-1)
        << QStringLiteral("currentRow=\"5\" is out of range once the children are built: the "
                          "QListWidget holds 1, so it takes 0 to 0; it stays at -1");
    // Without entries there is nothing to select: the index stays unset, and is reported as
    // out of range once the (missing) children are built.
    QTest::newRow("combo without entries")
        << QByteArray("<QComboBox currentIndex=\"2\"/>") << QByteArray("currentIndex")
        << QVariant(-1)
        << QStringLiteral("currentIndex=\"2\" is out of range once the children are built: the "
                          "QComboBox is empty; it stays at -1");
}

void tst_Items::currentEntryAfterTheEntries()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    QFETCH(QString, refusal);
    QScopedPointer<QWidget> top(load(content));
    QVERIFY(top);
    QStringList messages;
    // The messages are collected first and compared as one list, so an extra diagnostic fails the
    // test just as a missing one does.
    for (const QOrvexDiagnostic &d : m_diagnostics) {
        QCOMPARE(d.kind(), Kind::ValueRefused);
        messages << d.message();
    }
    QCOMPARE(messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // Read by name through the meta-object, which lets the same line serve currentIndex of a combo
    // box and currentRow of a list.
    QCOMPARE(top->property(property.constData()), expected);
}

void tst_Items::misuse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("built"); // what the top widget holds afterwards

    QTest::newRow("item under a label")
        << QByteArray("<QLabel>\n  <model.item text=\"x\"/>\n</QLabel>\n") << Kind::ItemMisuse << 3
        << 3 << QString();
    // The bracket of model.column is the 24th character: one space, then 22 characters for the
    // model.item before it.
    QTest::newRow("column under a combo")
        << QByteArray("<QComboBox>\n <model.item text=\"a\"/><model.column text=\"x\"/>\n"
                      "</QComboBox>\n")
        << Kind::ItemMisuse << 3 << 24 << QStringLiteral("a");
    QTest::newRow("row under a tree")
        << QByteArray("<QTreeWidget>\n  <model.row/>\n</QTreeWidget>\n") << Kind::ItemMisuse << 3
        << 3 << QString();
    QTest::newRow("cell straight under a table")
        << QByteArray("<QTableWidget>\n  <model.item text=\"x\"/>\n</QTableWidget>\n")
        << Kind::ItemMisuse << 3 << 3 << QString();
    // Entries of a combo box cannot be nested. The inner one is refused, and the outer one that
    // contains it is kept.
    QTest::newRow("item inside a combo entry")
        << QByteArray("<QComboBox>\n <model.item text=\"a\">\n  <model.item text=\"b\"/>\n"
                      " </model.item>\n</QComboBox>\n")
        << Kind::ItemMisuse << 4 << 3 << QStringLiteral("a");
    // The label is refused, but the cell after it in the same row is still built.
    QTest::newRow("widget inside a table row")
        << QByteArray("<QTableWidget>\n <model.row>\n  <QLabel/><model.item text=\"a\"/>\n"
                      " </model.row>\n</QTableWidget>\n")
        << Kind::ItemMisuse << 4 << 3 << QStringLiteral("a");
    QTest::newRow("combo box full")
        << QByteArray("<QComboBox maxCount=\"1\">\n <model.item text=\"a\"/>\n"
                      " <model.item text=\"b\"/>\n</QComboBox>\n")
        << Kind::ItemMisuse << 4 << 2 << QStringLiteral("a");
    QTest::newRow("unknown item element")
        << QByteArray("<QComboBox>\n  <model.entry text=\"x\"/>\n</QComboBox>\n")
        << Kind::ItemMisuse << 3 << 3 << QString();
    // Two spaces, 11 characters of tag, a space, 8 characters of text attribute and another space
    // put colour at column 24. The entry itself is kept.
    QTest::newRow("unknown entry attribute")
        << QByteArray("<QListWidget>\n  <model.item text=\"a\" colour=\"1\"/>\n</QListWidget>\n")
        << Kind::ItemMisuse << 3 << 24 << QStringLiteral("a");
    // The tag model.column is two characters longer than model.item, which moves the attribute
    // from column 24 to 26.
    QTest::newRow("flags on a header column")
        << QByteArray("<QTreeWidget>\n  <model.column text=\"a\" flags=\"ItemIsEnabled\"/>\n"
                      "</QTreeWidget>\n")
        << Kind::ItemMisuse << 3 << 26 << QStringLiteral("a");
    // An unusable value costs the entry only that attribute: the text is still there, as in the
    // rows below it.
    QTest::newRow("check state not named")
        << QByteArray("<QListWidget>\n  <model.item text=\"a\" checkState=\"yes\"/>\n"
                      "</QListWidget>\n")
        << Kind::ValueRefused << 3 << 24 << QStringLiteral("a");
    // One unknown name among valid ones yields a single diagnostic, placed at the attribute and
    // not at the name inside its value.
    QTest::newRow("flags with one unknown")
        << QByteArray("<QListWidget>\n  <model.item text=\"a\" flags=\"ItemIsEnabled|Nope\"/>\n"
                      "</QListWidget>\n")
        << Kind::ValueRefused << 3 << 24 << QStringLiteral("a");
    QTest::newRow("icon file missing")
        << QByteArray("<QComboBox>\n  <model.item text=\"a\" icon=\"/no/such.png\"/>\n"
                      "</QComboBox>\n")
        << Kind::MalformedValue << 3 << 24 << QStringLiteral("a");
    // Colours are written as numbers, like 255,0,0 in listEntries(). A colour name counts as
    // malformed, not as a refused value.
    QTest::newRow("colour by name")
        << QByteArray("<QListWidget>\n  <model.item text=\"a\" foreground=\"red\"/>\n"
                      "</QListWidget>\n")
        << Kind::MalformedValue << 3 << 24 << QStringLiteral("a");
    QTest::newRow("item as the top element")
        << QByteArray("<model.item text=\"a\"/>\n") << Kind::ItemMisuse << 2 << 1 << QString();
}

void tst_Items::misuse()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, built);

    QScopedPointer<QWidget> top(load(content));
    // Exactly one diagnostic: a mistake must not set off further ones in the elements around it.
    QCOMPARE(m_diagnostics.size(), 1);
    const QOrvexDiagnostic &d = m_diagnostics.first();
    QCOMPARE(d.kind(), kind);
    QCOMPARE(d.line(), line);
    QCOMPARE(d.column(), column);

    // The rest is built: the entries that were fine are there.
    QStringList texts;
    // A QLabel, or no widget at all, matches none of these casts. The list then stays empty, which
    // is what those rows expect.
    if (auto *combo = qobject_cast<QComboBox *>(top.data())) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (auto *list = qobject_cast<QListWidget *>(top.data())) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    } else if (auto *tree = qobject_cast<QTreeWidget *>(top.data())) {
        // The header text is included because the row with flags on a header column builds nothing
        // else that could be compared.
        texts << tree->headerItem()->text(0);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
    } else if (auto *table = qobject_cast<QTableWidget *>(top.data())) {
        // Goes row by row. A cell without an item adds an empty text, which is removed further
        // down.
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                texts << (table->item(r, c) ? table->item(r, c)->text() : QString());
    }
    texts.removeAll(QString());
    // This drops any entry with the text "1" as well, so a data row should not use it as an
    // expected text.
    texts.removeAll(QStringLiteral("1")); // a tree's default header
    QCOMPARE(texts.join(QLatin1Char(',')), built);
}

// The two header tests are defined below this line. That works because the class declares them
// above and the moc output is included at the very end.
QTEST_MAIN(tst_Items)
namespace {

// Tells headerSettings() which header view to look at: a tree has one, a table has a horizontal
// and a vertical one.
enum class Header { Tree, Horizontal, Vertical };

} // namespace

// Needed for the header column of the test data. It can only stand after the enum and before its
// first use in addColumn.
Q_DECLARE_METATYPE(Header)

void tst_Items::headerSettings_data()
{
    // The kinds column lists the expected diagnostics in the order they are reported. An empty
    // list means that the markup is accepted as it stands.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Header>("header");
    QTest::addColumn<QByteArray>("property"); // of the header; "shown": whether it would show
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QList<Kind>>("kinds");

    const QList<Kind> clean;
    QTest::newRow("tree: hidden") << QByteArray("<QTreeWidget header.visible=\"false\"/>")
                                  << Header::Tree << QByteArray("shown") << QVariant(false)
                                  << clean;
    QTest::newRow("tree: shown by default") << QByteArray("<QTreeWidget/>") << Header::Tree
                                            << QByteArray("shown") << QVariant(true) << clean;
    // The header of a QTreeView stretches its last section by default, so false can only come from
    // the attribute.
    QTest::newRow("tree: last section not stretched")
        << QByteArray("<QTreeWidget header.stretchLastSection=\"false\"/>") << Header::Tree
        << QByteArray("stretchLastSection") << QVariant(false) << clean;
    // With a column among the children, this also checks that the size is still in force once the
    // header has its section.
    QTest::newRow("tree: section size, with columns")
        << QByteArray("<QTreeWidget header.defaultSectionSize=\"120\"><model.column text=\"a\"/>"
                      "</QTreeWidget>")
        << Header::Tree << QByteArray("defaultSectionSize") << QVariant(120) << clean;
    QTest::newRow("table: horizontal hidden")
        << QByteArray("<QTableWidget header.horizontal.visible=\"false\"/>") << Header::Horizontal
        << QByteArray("shown") << QVariant(false) << clean;
    QTest::newRow("table: vertical section size")
        << QByteArray("<QTableWidget header.vertical.defaultSectionSize=\"40\"/>")
        << Header::Vertical << QByteArray("defaultSectionSize") << QVariant(40) << clean;
    QTest::newRow("table: sort indicator")
        << QByteArray("<QTableWidget header.horizontal.showSortIndicator=\"true\"/>")
        << Header::Horizontal << QByteArray("showSortIndicator") << QVariant(true) << clean;
    // A table has two headers, so the form without a direction is refused there. The horizontal
    // header stays shown, so the attribute had no effect.
    QTest::newRow("table: a tree's form")
        << QByteArray("<QTableWidget header.visible=\"false\"/>") << Header::Horizontal
        << QByteArray("shown") << QVariant(true) << QList<Kind>{Kind::LayoutMisuse};
    // The reverse case: a tree has a single header, and naming a direction is refused.
    QTest::newRow("tree: a table's form")
        << QByteArray("<QTreeWidget header.horizontal.visible=\"false\"/>") << Header::Tree
        << QByteArray("shown") << QVariant(true) << QList<Kind>{Kind::LayoutMisuse};
    QTest::newRow("tree: no header property")
        << QByteArray("<QTreeWidget header.colour=\"30\"/>") << Header::Tree << QByteArray("shown")
        << QVariant(true) << QList<Kind>{Kind::UnknownProperty};
    // The header has this property but cannot take the word as a number. That makes it a refused
    // value, while the row above it has an unknown property.
    QTest::newRow("tree: no number")
        << QByteArray("<QTreeWidget header.defaultSectionSize=\"wide\"/>") << Header::Tree
        << QByteArray("shown") << QVariant(true) << QList<Kind>{Kind::ValueRefused};
}

void tst_Items::headerSettings()
{
    QFETCH(QByteArray, content);
    QFETCH(Header, header);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    QFETCH(QList<Kind>, kinds);

    QScopedPointer<QWidget> top(load(content));
    QVERIFY(top);
    QList<Kind> seen;
    for (const QOrvexDiagnostic &d : qAsConst(m_diagnostics))
        seen << d.kind();
    // Compares the whole list, so the number and the order of the diagnostics count as well as
    // their kinds.
    QCOMPARE(seen, kinds);
    QHeaderView *view = nullptr;
    // A row marked Header::Tree must have a tree as its top widget, because the result of this
    // cast is used directly.
    if (header == Header::Tree)
        view = qobject_cast<QTreeView *>(top.data())->header();
    else if (auto *table = qobject_cast<QTableView *>(top.data()))
        view = header == Header::Horizontal ? table->horizontalHeader() : table->verticalHeader();
    QVERIFY(view);
    // The top widget is not shown in this test, so isVisible() would be false for any header.
    // isVisibleTo() tells whether the header would appear if the top widget did.
    const QVariant value = property == "shown" ? QVariant(view->isVisibleTo(top.data()))
                                               : view->property(property.constData());
    QCOMPARE(value, expected);
}

#include "tst_items.moc"

// References between widgets by objectName (ref.*): buddies, tab order, button groups and
// default buttons, resolved once the whole load is built, across nested files.

#include "orvextest.h"

#include <QOrvex>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Kind = QOrvexDiagnostic::Kind;
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// The order in which Tab visits \a names, starting at the first of them.
QStringList focusOrder(QWidget *top, const QStringList &names)
{
    // Must find a widget: the loop below uses start before any null check, so the first name has
    // to exist under top and names must not be empty.
    QWidget *start = top->findChild<QWidget *>(names.first());
    QStringList order;
    QWidget *widget = start;
    // The body runs before the test, so the starting widget is recorded first; a loop that tested
    // first would end at once, as widget equals start. Widgets whose names are not asked for, such
    // as the container itself, are stepped over.
    do {
        if (names.contains(widget->objectName()))
            order << widget->objectName();
        // The focus chain is a ring. The walk ends when it is back at the start or has met as many
        // widgets as there are names, so an absent name gives a shorter list and not an endless
        // loop.
        widget = widget->nextInFocusChain();
    } while (widget && widget != start && order.size() < names.size());
    return order;
}

// Gives the names in the order buttons() returns them, which is the order the buttons were added
// to the group. Comparing the result with a list therefore checks that order as well as the
// membership.
QStringList memberNames(const QButtonGroup *group)
{
    QStringList names;
    for (const QAbstractButton *button : group->buttons())
        names << button->objectName();
    return names;
}

} // namespace

// A test writes one or more documents with write(), builds the widgets with load(), then looks at
// the tree and at the diagnostics that load() collected. Both helpers share the folder and the
// list below, and cleanup() empties the list between runs.
class tst_References : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void buddyShowsAMnemonic();
    void buddyAcrossNestedFiles_data();
    void buddyAcrossNestedFiles();
    void tabOrder();
    void buttonGroups();
    void partIncludedTwiceFindsItsOwnWidgets();
    void defaultButton();
    void problems_data();
    void problems();

private:
    QString write(const QString &name, const QByteArray &body);
    QWidget *load(const QString &path);

    // One folder serves all tests and rows. The rows of a data-driven test write the same file
    // names again, so they count on the newer content replacing the older.
    QTemporaryDir m_dir;
    // Filled through the pointer that load() hands to the options. It has to be empty before a
    // load, as the tests compare its exact size afterwards.
    QList<QOrvexDiagnostic> m_diagnostics;
};

QString tst_References::write(const QString &name, const QByteArray &body)
{
    return OrvexTest::writeFile(m_dir, name, "<orvex>\n" + body + "</orvex>\n");
}

// The callers hold the returned widget in a QScopedPointer, which deletes the whole tree when the
// test function ends, also when a failed check returns early.
QWidget *tst_References::load(const QString &path)
{
    QOrvexLoadOptions options;
    options.setDiagnostics(&m_diagnostics);
    options.setIncludeRoot(m_dir.path());
    return QOrvex::createFromFile(path, nullptr, options);
}

// Qt Test calls this after each test function and after each data row, when the scoped pointer in
// the test has already deleted its tree. A window still alive at this point was therefore left
// over by the test.
void tst_References::cleanup()
{
    m_diagnostics.clear();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_References::buddyShowsAMnemonic()
{
    // The label names its buddy before the buddy exists.
    QScopedPointer<QWidget> top(load(
        write(QStringLiteral("buddy.xml"),
              "<QLayoutWidget layout=\"HBox\">\n"
              "  <QLabel objectName=\"label\" text=\"&amp;Find what:\" ref.buddy=\"findEdit\"/>\n"
              "  <QLineEdit objectName=\"findEdit\"/>\n"
              "</QLayoutWidget>\n")));
    QVERIFY(top);
    QCOMPARE(m_diagnostics.size(), 0);
    auto *label = top->findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->buddy(), top->findChild<QWidget *>(QStringLiteral("findEdit")));
    // With a buddy the "&" marks the mnemonic and takes no room; without one it is shown.
    const QLabel plain(QStringLiteral("Find what:"));
    // Differs from the loaded label only in having no buddy, so its "&" is drawn as text.
    const QLabel literal(QStringLiteral("&Find what:"));
    QCOMPARE(label->sizeHint(), plain.sizeHint());
    // Gives the comparison above its weight: if the "&" took no width even when shown, equal size
    // hints would say nothing about the mnemonic.
    QVERIFY(literal.sizeHint().width() > plain.sizeHint().width());
}

void tst_References::buddyAcrossNestedFiles_data()
{
    QTest::addColumn<QByteArray>("outer");
    QTest::addColumn<QByteArray>("inner");

    // The reference is read before the nested file that holds its target, and the name has to be
    // found inside that file.
    QTest::newRow("label outside, buddy inside")
        << QByteArray("<QLayoutWidget layout=\"VBox\">\n"
                      "  <QLabel objectName=\"label\" text=\"&amp;Host\" ref.buddy=\"edit\"/>\n"
                      "  <QWidget xmlPath=\"inner.xml\"/>\n"
                      "</QLayoutWidget>\n")
        << QByteArray("<QLineEdit objectName=\"edit\"/>\n");
    // The other direction: the name is not in the nested file, so the search has to go on into the
    // file that includes it.
    QTest::newRow("label inside, buddy outside")
        << QByteArray("<QLayoutWidget layout=\"VBox\">\n"
                      "  <QWidget xmlPath=\"inner.xml\"/>\n"
                      "  <QLineEdit objectName=\"edit\"/>\n"
                      "</QLayoutWidget>\n")
        << QByteArray("<QLabel objectName=\"label\" text=\"&amp;Host\" ref.buddy=\"edit\"/>\n");
}

void tst_References::buddyAcrossNestedFiles()
{
    QFETCH(QByteArray, outer);
    QFETCH(QByteArray, inner);
    // Written before the load, which reads it through xmlPath. The path is not needed, as the
    // outer document names the file itself.
    write(QStringLiteral("inner.xml"), inner);
    QScopedPointer<QWidget> top(load(write(QStringLiteral("outer.xml"), outer)));
    QVERIFY(top);
    QCOMPARE(m_diagnostics.size(), 0);
    // Checked by itself because the comparison below would also pass with two null pointers, when
    // the buddy is unset and the edit is not found.
    QVERIFY(top->findChild<QLabel *>(QStringLiteral("label"))->buddy());
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("label"))->buddy(),
             top->findChild<QWidget *>(QStringLiteral("edit")));
}

void tst_References::tabOrder()
{
    // The blank after the first comma is deliberate: names in the list are trimmed.
    QScopedPointer<QWidget> top(load(write(
        QStringLiteral("tabs.xml"), "<QLayoutWidget layout=\"VBox\" ref.tabOrder=\"c, b,a\">\n"
                                    "  <QLineEdit objectName=\"a\"/>\n"
                                    "  <QLineEdit objectName=\"b\"/>\n"
                                    "  <QLineEdit objectName=\"c\"/>\n"
                                    "</QLayoutWidget>\n")));
    QVERIFY(top);
    QCOMPARE(m_diagnostics.size(), 0);
    // Against the creation order, which the focus chain follows by default.
    const QStringList names{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
    // In creation order the ring read from "c" would give c, a, b. Only an applied tab order gives
    // c, b, a.
    QCOMPARE(focusOrder(top.data(), names), names);
}

void tst_References::buttonGroups()
{
    QScopedPointer<QWidget> top(load(
        write(QStringLiteral("groups.xml"),
              "<QWidget objectName=\"top\">\n"
              "  <QLayoutWidget objectName=\"box\" layout=\"VBox\">\n"
              "    <QLayoutWidget objectName=\"left\" layout=\"HBox\">\n"
              "      <QRadioButton objectName=\"small\" ref.group=\"size\" checked=\"true\"/>\n"
              "      <QRadioButton objectName=\"large\" ref.group=\"size\"/>\n"
              "    </QLayoutWidget>\n"
              "    <QRadioButton objectName=\"huge\" ref.group=\"size\"/>\n"
              "    <QCheckBox objectName=\"bold\" ref.group=\"style\"/>\n"
              "  </QLayoutWidget>\n"
              "  <QCheckBox objectName=\"italic\" ref.group=\"style\"/>\n"
              "</QWidget>\n")));
    QVERIFY(top);
    QCOMPARE(m_diagnostics.size(), 0);

    const auto *size = top->findChild<QButtonGroup *>(QStringLiteral("size"));
    QVERIFY(size);
    QVERIFY(size->exclusive());
    // Members come in document order, although "huge" sits one level higher than the other two.
    QCOMPARE(memberNames(size), (QStringList{QStringLiteral("small"), QStringLiteral("large"),
                                             QStringLiteral("huge")}));
    // "small" and "large" share "left", but "huge" is directly in "box", so "box" is the lowest
    // widget that holds all three.
    QCOMPARE(size->parent()->objectName(), QStringLiteral("box")); // the nearest common ancestor
    const auto *style = top->findChild<QButtonGroup *>(QStringLiteral("style"));
    QCOMPARE(memberNames(style), (QStringList{QStringLiteral("bold"), QStringLiteral("italic")}));
    // "bold" is inside "box" and "italic" beside it, which leaves the top widget as their common
    // ancestor.
    QCOMPARE(style->parent(), top.data());

    // Exclusive across containers: checking one unchecks the others.
    top->findChild<QRadioButton *>(QStringLiteral("huge"))->click();
    QCOMPARE(size->checkedButton()->objectName(), QStringLiteral("huge"));
    // The document checks "small" at first. Radio buttons exclude each other by themselves only
    // under the same parent, and these two have different parents, so it is the group that
    // unchecks it.
    QVERIFY(!top->findChild<QRadioButton *>(QStringLiteral("small"))->isChecked());
}

// The same names occur once per inclusion. A reference inside a part has to settle on the widget
// of its own copy before any other, while one in the outer file sees both copies.
void tst_References::partIncludedTwiceFindsItsOwnWidgets()
{
    write(QStringLiteral("part.xml"),
          "<QLayoutWidget layout=\"HBox\">\n"
          "  <QLabel objectName=\"label\" text=\"&amp;Name\" ref.buddy=\"edit\"/>\n"
          "  <QLineEdit objectName=\"edit\"/>\n"
          "  <QRadioButton objectName=\"yes\" ref.group=\"answer\"/>\n"
          "  <QRadioButton objectName=\"no\" ref.group=\"answer\"/>\n"
          "</QLayoutWidget>\n");
    QScopedPointer<QWidget> top(load(write(
        QStringLiteral("twice.xml"), "<QLayoutWidget layout=\"VBox\">\n"
                                     "  <QWidget objectName=\"first\" xmlPath=\"part.xml\"/>\n"
                                     "  <QWidget objectName=\"second\" xmlPath=\"part.xml\"/>\n"
                                     "  <QLabel text=\"&amp;Which\" ref.buddy=\"edit\"/>\n"
                                     "</QLayoutWidget>\n")));
    QVERIFY(top);
    for (const char *part : {"first", "second"}) {
        QWidget *holder = top->findChild<QWidget *>(QLatin1String(part));
        auto *label = holder->findChild<QLabel *>(QStringLiteral("label"));
        // Searching from the holder reaches only its own copy. If references took the first "edit"
        // of the whole tree, the round for "second" would fail.
        QCOMPARE(label->buddy(), holder->findChild<QWidget *>(QStringLiteral("edit")));
        QCOMPARE(holder->findChildren<QButtonGroup *>().size(), 1);
        // Two buttons in each copy: the equally named groups are not merged into one of four.
        QCOMPARE(holder->findChild<QButtonGroup *>()->buttons().size(), 2);
    }
    // From the outer file both edits are in sight: the name is ambiguous there.
    QCOMPARE(m_diagnostics.size(), 1);
    QCOMPARE(m_diagnostics.first().kind(), Kind::UnresolvedReference);
    QCOMPARE(m_diagnostics.first().line(), 5);
    QVERIFY2(m_diagnostics.first().message().contains(QStringLiteral("2 widgets")),
             qPrintable(m_diagnostics.first().message()));
}

void tst_References::defaultButton()
{
    QScopedPointer<QWidget> top(
        load(write(QStringLiteral("dialog.xml"), "<QDialog ref.defaultButton=\"ok\">\n"
                                                 "  <QPushButton objectName=\"cancel\"/>\n"
                                                 "  <QPushButton objectName=\"ok\"/>\n"
                                                 "</QDialog>\n")));
    QVERIFY(top);
    QCOMPARE(m_diagnostics.size(), 0);
    // "cancel" comes first in the document, so a loader that simply took the first button would
    // fail here.
    QVERIFY(top->findChild<QPushButton *>(QStringLiteral("ok"))->isDefault());
    QVERIFY(!top->findChild<QPushButton *>(QStringLiteral("cancel"))->isDefault());
}

void tst_References::problems_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message"); // a part of it

    QTest::newRow("buddy names nobody")
        << QByteArray("<QWidget>\n  <QLabel ref.buddy=\"nobody\"/>\n</QWidget>\n") << 3 << 11
        << QStringLiteral("no widget is called \"nobody\"");
    QTest::newRow("buddy named twice")
        << QByteArray("<QWidget>\n  <QLabel ref.buddy=\"e\"/>\n"
                      "  <QLineEdit objectName=\"e\"/><QLineEdit objectName=\"e\"/>\n</QWidget>\n")
        << 3 << 11 << QStringLiteral("2 widgets are called \"e\"");
    // "w" does exist, so the complaint is about the widget that carries the reference and not
    // about the name.
    QTest::newRow("buddy on a button")
        << QByteArray("<QWidget objectName=\"w\">\n  <QPushButton ref.buddy=\"w\"/>\n</QWidget>\n")
        << 3 << 16 << QStringLiteral("only a QLabel has a buddy");
    QTest::newRow("group on a label")
        << QByteArray("<QWidget>\n  <QLabel ref.group=\"g\"/>\n</QWidget>\n") << 3 << 11
        << QStringLiteral("only a button joins a button group");
    QTest::newRow("default button on a plain widget")
        << QByteArray("<QWidget ref.defaultButton=\"ok\">\n  <QPushButton objectName=\"ok\"/>\n"
                      "</QWidget>\n")
        << 2 << 10 << QStringLiteral("only a QDialog has a default button");
    // The target is in the right place but of the wrong type; the next row has the right type in
    // the wrong place. The message tells the two apart.
    QTest::newRow("default button is a label")
        << QByteArray("<QDialog ref.defaultButton=\"ok\">\n  <QLabel objectName=\"ok\"/>\n"
                      "</QDialog>\n")
        << 2 << 10 << QStringLiteral("\"ok\" is a QLabel in the dialog");
    QTest::newRow("default button outside the dialog")
        << QByteArray("<QWidget>\n  <QDialog ref.defaultButton=\"ok\"/>\n"
                      "  <QPushButton objectName=\"ok\"/>\n</QWidget>\n")
        << 3 << 12 << QStringLiteral("\"ok\" is a QPushButton outside it");
    // The attribute stands on a line of its own, which shows that the position is not that of the
    // element one line above.
    QTest::newRow("unknown reference") << QByteArray("<QWidget\n   ref.partner=\"x\"/>\n") << 3 << 4
                                       << QStringLiteral("\"ref.partner\" is no reference");
    // A value of blanks only counts as empty and is not looked up as a name.
    QTest::newRow("empty reference")
        << QByteArray("<QLabel ref.buddy=\" \"/>\n") << 2 << 9 << QStringLiteral("names nothing");
    QTest::newRow("tab order with an unknown name")
        << QByteArray("<QWidget ref.tabOrder=\"c,zz,b,a\">\n  <QLineEdit objectName=\"a\"/>\n"
                      "  <QLineEdit objectName=\"b\"/><QLineEdit objectName=\"c\"/>\n</QWidget>\n")
        << 2 << 10 << QStringLiteral("no widget is called \"zz\"");
    QTest::newRow("tab order names one twice")
        << QByteArray("<QWidget ref.tabOrder=\"a,b,a\">\n  <QLineEdit objectName=\"a\"/>\n"
                      "  <QLineEdit objectName=\"b\"/>\n</QWidget>\n")
        << 2 << 10 << QStringLiteral("\"a\" stands twice");
    // A QDialog is a window even with a parent, and Qt keeps tab order within one window.
    QTest::newRow("tab order into another window")
        << QByteArray("<QWidget ref.tabOrder=\"a,d\">\n  <QLineEdit objectName=\"a\"/>\n"
                      "  <QDialog><QLineEdit objectName=\"d\"/></QDialog>\n</QWidget>\n")
        << 2 << 10 << QStringLiteral("\"d\" is in another window");
}

void tst_References::problems()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);

    const QString path = write(QStringLiteral("problem.xml"), content);
    QScopedPointer<QWidget> top(load(path));
    // An unresolved reference does not fail the load; the widgets are still returned.
    QVERIFY(top);
    // Exactly one: a problem must not be reported again or set off further ones.
    QCOMPARE(m_diagnostics.size(), 1);
    const QOrvexDiagnostic &d = m_diagnostics.first();
    QCOMPARE(d.kind(), Kind::UnresolvedReference);
    QCOMPARE(d.file(), path);
    QCOMPARE(d.line(), line);
    QCOMPARE(d.column(), column);
    QVERIFY2(d.message().contains(message), qPrintable(d.message()));
    // The reference is not made.
    for (const QPushButton *button : top->findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));

    // A tab order goes on past the names it cannot use.
    if (QTest::currentDataTag() == QByteArray("tab order with an unknown name")) {
        // Runs only while the tag matches the row name in problems_data(), so renaming that row
        // would silently drop this check. The expected order is the document's list without "zz";
        // creation order would give c, a, b.
        const QStringList order{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
        QCOMPARE(focusOrder(top.data(), order), order);
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_References)
#include "tst_references.moc"

/*
 * Exercises a QMenu subclass that reads its entries and style sheet from XML, builds QActions from
 * them and returns the id of the chosen one. A typical case writes a small file or takes a
 * fixture, reads one menu with parserXMLMenu(), builds the entries and compares a one-line
 * description of them with an expected string. Popups really open: execMenu() blocks while a
 * timer-driven helper, created just before it, sends the keys. What went wrong is read from a
 * diagnostics list or from captured standard output. The cases share the working directory and
 * message filters set up at the start, and one temporary folder whose files are overwritten from
 * row to row.
 */
#include "orvextest.h"

#include <MenuItemEx>
#include <QXmlMenuEx>

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

// Lets the enum travel through QVariant, which QTest needs for the Kind columns in entities_data()
// and diagnostics_data() and for fetching them again with QFETCH.
Q_DECLARE_METATYPE(QOrvexDiagnostic::Kind)

namespace {

// The off-screen platform cannot grab the keyboard or raise a window, and says so for every
// popup; nothing in these tests depends on either.
QtMessageHandler s_previousHandler = nullptr;

// Matches on the start of the text, so one prefix covers the keyboard notice as well as the window
// one. Whatever else arrives goes on to the handler that was in place before, so real warnings
// still reach the test log.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    s_previousHandler(type, context, message);
}

// A step word, not an id: PopupDriver compares each step with it before looking for an entry, so
// an entry with exactly this id could not be chosen by a step.
const QString Escape = QStringLiteral("<esc>");
// Stands for a missing id in both directions: describe() writes it for an entry with empty data,
// and entryWithId() turns it back into the empty string.
const QString NoId = QStringLiteral("~");

// Collects what the code under test prints on standard output, through the descriptor, so
// that printf from inside the library lands here too.
class StdoutCapture
{
public:
    // The flush comes first so that text buffered earlier goes to the real standard output and not
    // into the capture. If the temporary file or the duplicate descriptor cannot be had, output is
    // not redirected and take() returns an empty array.
    StdoutCapture()
    {
        std::fflush(stdout);
        m_file = std::tmpfile();
        m_saved = dup(STDOUT_FILENO);
        if (m_file && m_saved >= 0)
            dup2(fileno(m_file), STDOUT_FILENO);
    }
    // QVERIFY and QCOMPARE return from the test function on failure, so the destructor has to
    // restore standard output for the cases that never get as far as their own take().
    ~StdoutCapture() { take(); }
    // The object owns a descriptor and a FILE; a copy would restore and close both a second time.
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Ends the capture on the first call and hands out the text. Later calls, the destructor's
    // among them, find m_saved at -1 and just return the same bytes again.
    QByteArray take()
    {
        if (m_saved < 0 || !m_file)
            return m_text;
        // Must happen while descriptor 1 still points at the temporary file. After the dup2()
        // below, text left in the buffer would come out on the real standard output and be missing
        // from the capture.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        m_saved = -1;
        // dup2() made descriptor 1 share its file offset with m_file, so after the writes the
        // position is at the end and a read without rewinding would find nothing.
        std::rewind(m_file);
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            m_text.append(buffer, int(n));
        std::fclose(m_file);
        m_file = nullptr;
        return m_text;
    }

private:
    std::FILE *m_file = nullptr;
    // The real standard output while a capture runs; -1 once it has been restored, or if dup()
    // failed.
    int m_saved = -1;
    QByteArray m_text;
};

// Looks at the direct entries of this one menu and returns the first match, or null. Separators
// are passed over even if they carry the id, because they cannot be taken as a step.
QAction *entryWithId(QMenu *menu, const QString &id)
{
    const QString wanted = id == NoId ? QString("") : id;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->data().toString() == wanted)
            return action;
    }
    return nullptr;
}

/*
 * Works a popup from the keyboard while execMenu() waits in it. Each step names the entry
 * to take in the popup that is open at the time: the entry is made current and gets Right
 * when it opens a submenu (the next step then works in that submenu), Return otherwise.
 * Escape closes the popup that is open. A step that cannot be taken records an error and
 * closes every popup, so that the test never hangs.
 */
class PopupDriver : public QObject
{
public:
    // The timer is started here, but its ticks are delivered only when an event loop runs, which
    // is inside execMenu(). So the driver has to exist before the popup is opened and must outlive
    // it. Connecting by function pointer works without Q_OBJECT.
    explicit PopupDriver(const QStringList &steps) : m_steps(steps)
    {
        connect(&m_timer, &QTimer::timeout, this, &PopupDriver::step);
        m_timer.start(5);
    }

    // Both parts matter: steps left over mean the popup closed too early, and an error means a
    // step named an entry that was not there.
    bool done() const { return m_steps.isEmpty() && m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    // Takes at most one step per tick, so the event loop can open or close popups in between. With
    // {"recent", "r1"} one tick opens the submenu, and a later one, which sees the submenu as the
    // active popup, chooses r1.
    void step()
    {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Nothing is consumed while no popup is up or while the expected submenu has not become
        // the active one. Without this wait the next step would be looked up in the parent menu
        // and reported as missing.
        if (!popup || (m_waitFor && popup != m_waitFor))
            return;
        if (m_steps.isEmpty()) {
            m_timer.stop();
            return;
        }
        const QString name = m_steps.takeFirst();
        // Cleared so that the following step works in whichever popup is then active. After
        // {"recent", Escape} that is the parent menu again, where "open" can be found.
        m_waitFor = nullptr;
        if (name == Escape) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        QAction *action = entryWithId(popup, name);
        if (!action) {
            m_error = QStringLiteral("no entry %1 in %2").arg(name, popup->objectName());
            // Replaces the remaining steps by 65 Escapes, one sent per tick. That is far more than
            // the popups the short step lists here can have open, so each of them gets closed and
            // execMenu() returns.
            m_steps = QStringList(Escape);
            for (int i = 0; i < 64; ++i)
                m_steps.append(Escape);
            return;
        }
        // Return and Right act on the current entry, so it is set first. Return on a disabled
        // entry chooses nothing and leaves the popup open, which is why such a step needs an
        // Escape after it.
        popup->setActiveAction(action);
        if (action->menu()) {
            // Set before the key is sent, so that no tick can take the next step before the
            // submenu is up.
            m_waitFor = action->menu();
            QTest::keyClick(popup, Qt::Key_Right);
        } else {
            QTest::keyClick(popup, Qt::Key_Return);
        }
    }

    QTimer m_timer;
    QStringList m_steps;
    // A QPointer turns null when the submenu is destroyed, so the driver does not wait for a popup
    // that can no longer appear.
    QPointer<QMenu> m_waitFor;
    QString m_error;
};

// Opens the menu and blocks until it closes, with the driver working it meanwhile. Returns the
// chosen id, null if nothing was chosen. A null result alone does not tell a dismissed menu from a
// failed step, so callers check ok as well.
QString runMenu(Zent::QXmlMenuEx &menu, const QStringList &steps, bool *ok)
{
    PopupDriver driver(steps);
    const QString chosen = menu.execMenu(QPoint(100, 100));
    *ok = driver.done();
    // Puts the step that failed in the log, since callers only learn that something did. The text
    // is empty when the popup merely closed before the steps were used up.
    if (!driver.done())
        qWarning("popup driver: %s", qPrintable(driver.error()));
    return chosen;
}

/*
 * The entries of a menu in one line: each entry by its id ("~" when it has none, "!" behind
 * it when disabled), "-" for a separator, a nested submenu in [] and a submenu read from a
 * file in {}.
 */
QString describe(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            parts.append(QStringLiteral("-"));
            continue;
        }
        // The id travels in the action's data; the text is not looked at, so renaming an item
        // leaves the description unchanged.
        QString part = action->data().toString();
        if (part.isEmpty())
            part = NoId;
        // The mark goes before the bracket of a submenu, so a disabled entry r2 holding r2a reads
        // "r2![r2a]".
        if (!action->isEnabled())
            part += QLatin1Char('!');
        if (const QMenu *subMenu = action->menu()) {
            // A submenu read from a file is an object of the menu class itself, while one nested
            // in the same file is a plain QMenu; the cast tells them apart.
            const bool fromFile = qobject_cast<const Zent::QXmlMenuEx *>(subMenu);
            // Recurses once per submenu level. An entry "more" whose file holds m1 and m2, with
            // m2a nested in m2, becomes "more{m1,m2[m2a]}".
            part += QLatin1Char(fromFile ? '{' : '[') + describe(subMenu) +
                    QLatin1Char(fromFile ? '}' : ']');
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char(','));
}

// The line the reader prints for a file that is not well-formed, when it breaks at \a line:
// the form is the library's, message and column are what Qt's DOM reader says (Qt 5 and
// Qt 6 word and place them differently). Empty if Qt reads the file or places the fault on
// another line, so that the comparison fails.
QByteArray expectedParseFailure(const QString &path, int line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QDomDocument document;
    QString message;
    int qtLine = 0;
    int qtColumn = 0;
    // A true result means the file is well-formed, so there is no failure to expect. The second
    // argument turns namespace processing on.
    if (document.setContent(file.readAll(), true, &message, &qtLine, &qtColumn) || qtLine != line ||
        message.isEmpty())
        return QByteArray();
    // The message is filled in last because it is free text: a percent sign with a digit in it
    // would otherwise be taken as a place marker by a later arg().
    return QStringLiteral("parse file failed at line %1 column %2, error: %3 !\n")
        .arg(line)
        .arg(qtColumn)
        .arg(message)
        .toUtf8();
}

// Builds the entries, dismisses the popup and describes what was built.
QString builtEntries(Zent::QXmlMenuEx &menu)
{
    // Goes through a real popup, so each call makes the entries anew. They stay in the menu after
    // it has closed, which lets describe() and the callers look at them afterwards.
    bool ok = false;
    const QString chosen = runMenu(menu, {Escape}, &ok);
    if (!ok || !chosen.isNull())
        return QStringLiteral("<popup failed>");
    return describe(&menu);
}

// For 2 levels the result is one item inside another, both with id "x", in a menu "m". Start tags
// are followed by separate end tags, so only the innermost item has its two tags side by side;
// nestingAcrossFiles() finds its place by that.
QByteArray nestedMenuFile(int levels)
{
    QByteArray content = "<menus><m>";
    content.reserve(levels * 7 + 32);
    for (int i = 0; i < levels; ++i)
        content += "<i id=\"x\">";
    for (int i = 0; i < levels; ++i)
        content += "</i>";
    content += "</m></menus>";
    return content;
}

// \a utf8 in \a encoding ("UTF-8", "UTF-16LE" or "UTF-16BE", the latter two with a
// byte-order mark).
QByteArray encoded(const QByteArray &utf8, const QString &encoding)
{
    // The content is plain UTF-8 already and gets no byte-order mark.
    if (encoding == QLatin1String("UTF-8"))
        return utf8;
    const bool little = encoding == QLatin1String("UTF-16LE");
    QByteArray result = little ? QByteArray("\xff\xfe", 2) : QByteArray("\xfe\xff", 2);
    // Walks over UTF-16 units, so a character outside the basic plane comes out as its two
    // surrogates in order. The letter "m" (0x6d) becomes 6d 00 in little-endian and 00 6d in
    // big-endian order.
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        result += little ? low : high;
        result += little ? high : low;
    }
    return result;
}

// Levels of entries down the first entry of each submenu.
int entryLevels(const QMenu *menu)
{
    // Uses a loop, not recursion, as the menus measured here nest up to the limit. A submenu
    // without entries adds no level: "m{}" gives 1.
    int levels = 0;
    for (const QMenu *level = menu; level && !level->actions().isEmpty();
         level = level->actions().first()->menu())
        ++levels;
    return levels;
}

// Entries below a menu, at every depth.
int entryCount(const QMenu *menu)
{
    // Separators count too, and an entry with a submenu counts itself plus what is below it:
    // "a,-,b[c]" gives 4.
    int count = 0;
    for (const QAction *action : menu->actions())
        count += 1 + (action->menu() ? entryCount(action->menu()) : 0);
    return count;
}

// Counts existing menus of the tested class, whether shown or not. Submenu files have no parent
// and count one each; submenus nested in a file are plain QMenus and do not.
int liveFileMenus()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<Zent::QXmlMenuEx *>(widget) ? 1 : 0;
    return count;
}

// The template with every value at its default, written out independently of the code.
const QString DefaultStyleSheet = QStringLiteral(
    "    QMenu{    width:94;    color:#333333;    font:12px \"Microsoft Yahei\";    "
    "background-color:#EEEEEE;    border: 0px solid;    border-color: #AAAAAA;    }    "
    "QMenu::item{    width: 94;    height: 26;    margin-right: 2;    padding-left: 20;    "
    "padding-right: -20;    }\tQMenu::icon{\tpadding-left: 0;\t}    QMenu::item:selected {    "
    "background-color: #DDDDDD;    color: #333333;    }    QMenu::item:disabled {    color: "
    "#AAAAAA;    }    QMenu::separator{    height: 2;    background: #000000;    }    "
    "QMenu::right-arrow {    position:right;    image: url(:/common/menu_icon_arrow.png);    }");

} // namespace

// QtTest runs the slots in the order declared here. One with a companion ending in _data runs once
// for each row, and cleanup() follows every row.
class tst_QXmlMenuEx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void construction();
    void diesWithParent();
    void diagnostics_data();
    void diagnostics();
    void buildEntriesWithoutPoppingUp();
    void parserXMLMenu_data();
    void parserXMLMenu();
    void parseFailureLine();
    void filesThatAreNoMenuFiles_data();
    void filesThatAreNoMenuFiles();
    void failedReadsLeaveMenuUnchanged();
    void readingAgainAppendsAndRestyles();
    void styleSheet_defaults();
    void styleSheet_allAttributes();
    void setMenuItemWidth();
    void getMenuHeight_data();
    void getMenuHeight();
    void lookups();
    void edits();
    void removeItem_data();
    void removeItem();
    void execMenu_data();
    void execMenu();
    void exampleMenusFit_data();
    void exampleMenusFit();
    void entriesBuilt();
    void secondExecRebuildsEntries();
    void submenuCycles_data();
    void submenuCycles();
    void deepNesting_data();
    void deepNesting();
    void nestingAtTheLimit_data();
    void nestingAtTheLimit();
    void nestingAcrossFiles();
    void entities_data();
    void entities();
    void nestedExecMenu_data();
    void nestedExecMenu();
    void destroyedWhileOpen();
    void entryBudget_data();
    void entryBudget();
    void hostTreeNesting_data();
    void hostTreeNesting();
    void treeLookupOrder_data();
    void treeLookupOrder();

private:
    // Shared by the tests and kept until the test object goes. Writing a name again replaces the
    // file of an earlier row. "absent.xml" must not be created here, because the missing-file row
    // depends on it not existing.
    QTemporaryDir m_dir;
};

void tst_QXmlMenuEx::initTestCase()
{
    // Submenu and icon paths in the fixtures are relative to their folder.
    s_previousHandler = qInstallMessageHandler(dropPlatformNotices);
    // The cases read what a file did wrong from its list or the standard output; the
    // category's warnings, on by default, would only repeat it there.
    QLoggingCategory::setFilterRules(QStringLiteral("qorvex.loader.warning=false"));
    // A failure in initTestCase() keeps the test functions from running, so none of them works
    // with the wrong folder and fails for a confusing reason.
    QVERIFY(QDir::setCurrent(OrvexTest::dataPath(QStringLiteral("menus"))));
    QVERIFY(m_dir.isValid());
}

void tst_QXmlMenuEx::cleanup()
{
    // Runs after each row, when the test's local menus have already been destroyed, so only
    // widgets that outlived their test can still be around.
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QXmlMenuEx::construction()
{
    // Declared before the menu so that the menu is destroyed first and leaves its parent's list of
    // children. The other way round the parent would delete an object on the stack.
    QWidget parent;
    Zent::QXmlMenuEx menu(&parent);
    QCOMPARE(menu.parent(), &parent);
    QCOMPARE(menu.metaObject()->className(), "Zent::QXmlMenuEx");
    QVERIFY(menu.getItemList().isEmpty());
    QCOMPARE(menu.getMenuHeight(), 0);
    // An empty menu still pops up, and gives nothing when dismissed.
    bool ok = false;
    QVERIFY(runMenu(menu, {Escape}, &ok).isNull());
    QVERIFY(ok);
}

void tst_QXmlMenuEx::diesWithParent()
{
    // The entries are built before the parent is deleted so that submenus exist by then. Those
    // read from files have no QObject parent, so the menu has to release them in its own
    // destructor.
    auto *parent = new QWidget;
    const QPointer<Zent::QXmlMenuEx> menu = new Zent::QXmlMenuEx(parent);
    QVERIFY(menu->parserXMLMenu(QStringLiteral("main.xml"), QString()));
    menu->buildEntries();
    delete parent;
    QVERIFY(menu.isNull());
}

void tst_QXmlMenuEx::parserXMLMenu_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("entries");

    // Has a comment before the first menu and the tag "first" twice, with different ids. That
    // shows that the comment is skipped when a menu is looked for and that the earlier of two
    // equal tags is read.
    const QByteArray twoMenus =
        "<menus><!-- c --><first><i id=\"f\"/></first>"
        "<second><i id=\"s\"/></second><first><i id=\"g\"/></first></menus>";

    QTest::newRow("missing file") << QByteArray() << "m" << false << "";
    QTest::newRow("missing menu") << twoMenus << "third" << false << "";
    QTest::newRow("case differs") << twoMenus << "First" << false << "";
    QTest::newRow("no child nodes") << QByteArray("<menus><m/></menus>") << "m" << false << "";
    // Line breaks and blanks between the tags do not make an item, so this menu counts as empty,
    // like the one without any content, and the read fails.
    QTest::newRow("only whitespace")
        << QByteArray("<menus><m>\n    \n</m></menus>") << "m" << false << "";
    QTest::newRow("not a child of the root")
        << QByteArray("<menus><outer><m><i/></m></outer></menus>") << "m" << false << "";
    QTest::newRow("named") << twoMenus << "second" << true << "s";
    QTest::newRow("same tag twice reads the first") << twoMenus << "first" << true << "f";
    QTest::newRow("empty name reads the first element") << twoMenus << "" << true << "f";
    // Inside a menu a comment does become an item, with no id and no text; between menus it is
    // ignored.
    QTest::newRow("comment is an empty item")
        << QByteArray("<menus><m><!-- nothing --></m></menus>") << "m" << true << "~";
    // The text "Label" is a child node of the item and so becomes an entry in a submenu. Neither
    // has an id, hence "~[~]".
    QTest::newRow("element text is a child item")
        << QByteArray("<menus><m><i>Label</i></m></menus>") << "m" << true << "~[~]";
    QTest::newRow("tags of items are free")
        << QByteArray("<menus><m><a id=\"1\"/><b id=\"2\"><z id=\"3\"/></b></m></menus>") << "m"
        << true << "1,2[3]";
    // "True" and "1" do not set a flag. So a and b are ordinary entries, c turns into "-", and d
    // gets the mark for disabled.
    QTest::newRow("flags only for exactly true")
        << QByteArray("<menus><m><i id=\"a\" sep=\"True\"/><i id=\"b\" disabled=\"1\"/>"
                      "<i id=\"c\" sep=\"true\"/><i id=\"d\" disabled=\"true\"/></m></menus>")
        << "m" << true << "a,b,-,d!";
    // The separator flag decides first; the disabled flag, the id and the child item leave no
    // trace in the description.
    QTest::newRow("separator shows nothing else")
        << QByteArray("<menus><m><i id=\"s\" sep=\"true\" disabled=\"true\"><c id=\"k\"/></i>"
                      "</m></menus>")
        << "m" << true << "-";
    // The item's id also names the menu to read in the submenu file: "evenmore" is looked up in
    // more.xml and holds e1. The child item k is dropped.
    QTest::newRow("submenu file wins over children")
        << QByteArray("<menus><m><i id=\"evenmore\" submenu=\"more.xml\"><c id=\"k\"/></i>"
                      "</m></menus>")
        << "m" << true << "evenmore{e1}";
    // The outer read still succeeds, because submenu files are opened when the entries are built
    // and not while parserXMLMenu() runs.
    QTest::newRow("missing submenu file gives an empty submenu")
        << QByteArray("<menus><m><i id=\"x\" submenu=\"no-such-file.xml\"/></m></menus>") << "m"
        << true << "x{}";
    QTest::newRow("submenu file without that menu")
        << QByteArray("<menus><m><i id=\"nothere\" submenu=\"more.xml\"/></m></menus>") << "m"
        << true << "nothere{}";
    // The bytes c3 bc are one character in UTF-8 but two in ISO-8859-1. Getting one back shows
    // that the encoding named in the file is ignored.
    QTest::newRow("always UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                "<menus><m><i id=\"\xc3\xbc\"/></m></menus>")
                                  << "m" << true << QString::fromUtf8("\xc3\xbc");
    // A default namespace applies to the elements inside it too, yet the menu is still found by
    // its plain name.
    QTest::newRow("namespaced document")
        << QByteArray("<menus xmlns=\"urn:x\"><m><i id=\"n\"/></m></menus>") << "m" << true << "n";
    QTest::newRow("document type without entities")
        << QByteArray("<!DOCTYPE menus><menus><m><i id=\"d\"/></m></menus>") << "m" << true << "d";
}

void tst_QXmlMenuEx::parserXMLMenu()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, menuName);
    QFETCH(bool, read);

    // Tests for null, not for empty: only a row that gives no content at all stands for a missing
    // file.
    const QString path = content.isNull()
                             ? m_dir.filePath(QStringLiteral("absent.xml"))
                             : OrvexTest::writeFile(m_dir, QStringLiteral("menu.xml"), content);
    Zent::QXmlMenuEx menu;
    StdoutCapture output;
    QCOMPARE(menu.parserXMLMenu(path, menuName), read);
    QCOMPARE(output.take(), QByteArray()); // only a parse failure says something
    if (!read) {
        // A failed read must leave a new menu exactly as it was constructed: no items, no name, no
        // style sheet.
        QVERIFY(menu.getItemList().isEmpty());
        QVERIFY(menu.objectName().isEmpty());
        QVERIFY(menu.styleSheet().isEmpty());
        return;
    }
    // The object name is the name asked for, not the tag found, so after reading with an empty
    // name it stays empty.
    QCOMPARE(menu.objectName(), menuName);
    // QTEST compares with the column "entries" directly, which is why that column is not fetched
    // above.
    QTEST(builtEntries(menu), "entries");
}

void tst_QXmlMenuEx::filesThatAreNoMenuFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("directory") << m_dir.path();
    // A read that went on until the end of this device would never return, so the reader has to
    // turn it away without trying to take it all in.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("empty path") << QString();
}

void tst_QXmlMenuEx::filesThatAreNoMenuFiles()
{
    QFETCH(QString, path);
    // Where the device does not exist the read would fail simply because the file is missing,
    // which would prove nothing about devices.
    if (path.startsWith(QLatin1String("/dev/")) && !QFile(path).open(QIODevice::ReadOnly))
        QSKIP("no such device here");
    Zent::QXmlMenuEx menu;
    QVERIFY(!menu.parserXMLMenu(path, QStringLiteral("m")));
    QVERIFY(menu.getItemList().isEmpty());
}

void tst_QXmlMenuEx::parseFailureLine()
{
    Zent::QXmlMenuEx menu;
    StdoutCapture output;
    QVERIFY(!menu.parserXMLMenu(QStringLiteral("broken.xml"), QStringLiteral("m")));
    QCOMPARE(output.take(), expectedParseFailure(QStringLiteral("broken.xml"), 3));
    QVERIFY(menu.getItemList().isEmpty());

    // A broken submenu file says so too, and its entry gets an empty submenu.
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("tobroken.xml"),
                             "<menus><m><i id=\"m\" submenu=\"broken.xml\"/></m></menus>");
    QVERIFY(menu.parserXMLMenu(path, QStringLiteral("m")));
    // A second capture is needed because take() ended the first. It starts after the outer read
    // and spans the build, which is when the submenu file is parsed and the line printed.
    StdoutCapture subMenuOutput;
    const QString entries = builtEntries(menu);
    QCOMPARE(subMenuOutput.take(), expectedParseFailure(QStringLiteral("broken.xml"), 3));
    QCOMPARE(entries, QStringLiteral("m{}"));
}

void tst_QXmlMenuEx::failedReadsLeaveMenuUnchanged()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("heights")));
    const QString sheet = menu.styleSheet();
    const int count = menu.getItemList().size();

    // Keeps the line printed for broken.xml out of the test log; the text itself is thrown away
    // below.
    StdoutCapture output;
    QVERIFY(!menu.parserXMLMenu(QStringLiteral("absent.xml"), QStringLiteral("heights")));
    QVERIFY(!menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("nothere")));
    QVERIFY(!menu.parserXMLMenu(QStringLiteral("broken.xml"), QStringLiteral("m")));
    QVERIFY(!menu.parserXMLMenu(QStringLiteral("billion_laughs.xml"), QStringLiteral("m")));
    output.take();

    QCOMPARE(menu.objectName(), QStringLiteral("heights"));
    QCOMPARE(menu.styleSheet(), sheet);
    QCOMPARE(menu.getItemList().size(), count);
    // The height depends on the items and on the separate height values, so it would show if a
    // failed read had reset those values.
    QCOMPARE(menu.getMenuHeight(), 95);
}

void tst_QXmlMenuEx::readingAgainAppendsAndRestyles()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("more.xml"), QStringLiteral("more")));
    QVERIFY(menu.parserXMLMenu(QStringLiteral("more.xml"), QStringLiteral("more")));
    // Items of the second read are added behind those of the first, ids repeated, and equal ids do
    // not merge.
    QCOMPARE(builtEntries(menu), QStringLiteral("m1,m2[m2a],evenmore{e1},m1,m2[m2a],evenmore{e1}"));

    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("heights")));
    QCOMPARE(menu.objectName(), QStringLiteral("heights"));
    // This colour comes from "more", so its absence shows that the new style sheet replaced the
    // old one and was not appended to it.
    QVERIFY(!menu.styleSheet().contains(QLatin1String("#112233")));
    // Twice the three top-level items of "more" plus the four of "heights"; nested items are not
    // part of the list.
    QCOMPARE(menu.getItemList().size(), 10);
    QCOMPARE(menu.getItemList().first()->getId(), QStringLiteral("m1"));
    QCOMPARE(menu.getItemList().last()->getId(), QStringLiteral("three"));
}

void tst_QXmlMenuEx::styleSheet_defaults()
{
    Zent::QXmlMenuEx menu;
    // This menu sets no style attributes, so each value in the sheet comes from the defaults.
    QVERIFY(menu.parserXMLMenu(QStringLiteral("more.xml"), QStringLiteral("evenmore")));
    QCOMPARE(menu.styleSheet(), DefaultStyleSheet);
}

void tst_QXmlMenuEx::styleSheet_allAttributes()
{
    // Values that look like placeholders go in as they are and are not filled in turn.
    const QByteArray content =
        "<menus><m menu-width=\"%2\" text-color=\"red\" font=\"bold 14px 'Sans'\" "
        "background-color=\"#010203\" border-width=\"3\" border-color=\"blue\" "
        "item-width=\"77\" item-height=\"31\" margin-right=\"%10\" padding-left=\"11\" "
        "padding-right=\"12\" icon-padding-left=\"5\" hover-background-color=\"#0a0b0c\" "
        "hover-text-color=\"white\" disabled-text-color=\"gray\" separator-height=\"3\" "
        "separator-color=\"green\" arrow-image=\"url(icons/arrow.png)\"><i/></m></menus>";
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("styles.xml"), content),
                               QStringLiteral("m")));
    // Values are copied in unchanged, "%2" and "%10" included. The right padding is the exception:
    // the template has a minus sign in front of it, so 12 in the file reads -12 here, just as the
    // default reads -20.
    QCOMPARE(menu.styleSheet(),
             QStringLiteral(
                 "    QMenu{    width:%2;    color:red;    font:bold 14px 'Sans';    "
                 "background-color:#010203;    border: 3px solid;    border-color: blue;    }    "
                 "QMenu::item{    width: 77;    height: 31;    margin-right: %10;    "
                 "padding-left: 11;    padding-right: -12;    }\tQMenu::icon{\tpadding-left: 5;\t}"
                 "    QMenu::item:selected {    background-color: #0a0b0c;    color: white;    }"
                 "    QMenu::item:disabled {    color: gray;    }    QMenu::separator{    "
                 "height: 3;    background: green;    }    QMenu::right-arrow {    "
                 "position:right;    image: url(icons/arrow.png);    }"));
    // One item of height 31. Neither the border of 3 nor the separator height, with no separator
    // in the menu, adds to it.
    QCOMPARE(menu.getMenuHeight(), 31);
}

void tst_QXmlMenuEx::setMenuItemWidth()
{
    Zent::QXmlMenuEx menu;
    // The call adds a rule to the end of the style sheet, which is still empty here, so the rule
    // stands alone.
    menu.setMenuItemWidth(50);
    QCOMPARE(menu.styleSheet(), QStringLiteral("QMenu::item{width: 50;}"));
    QVERIFY(menu.parserXMLMenu(QStringLiteral("more.xml"), QStringLiteral("evenmore")));
    // Reading a menu replaces the whole sheet, so a host that wants its own width has to set it
    // after the read.
    QCOMPARE(menu.styleSheet(), DefaultStyleSheet); // lost

    // Calls add up and do not replace each other; for equal selectors the later rule counts. The
    // number is not checked, so -3 goes in as it is.
    menu.setMenuItemWidth(120);
    menu.setMenuItemWidth(-3);
    QCOMPARE(menu.styleSheet(),
             DefaultStyleSheet + "QMenu::item{width: 120;}QMenu::item{width: -3;}");
}

void tst_QXmlMenuEx::getMenuHeight_data()
{
    QTest::addColumn<QStringList>("menus"); // read one after the other from main.xml
    QTest::addColumn<int>("height");

    // The height is the sum over the top-level items, separators counted with their own height.
    // Entries in submenus add nothing.
    QTest::newRow("three entries and a separator") << QStringList{"heights"} << 95;
    QTest::newRow("separator with id, nested not counted") << QStringList{"fileMenu"} << 155;
    QTest::newRow("no height attributes") << QStringList{"firstOfFile"} << 0;
    // Item and separator height belong to the menu, not to each item. The second read sets both to
    // 0, and the items of the first read then count 0 as well.
    QTest::newRow("no height attributes reset to 0") << QStringList{"heights", "firstOfFile"} << 0;
    // Unlike missing values, unreadable ones change nothing. The first menu gives 95, and the
    // items added by the second are measured with the heights kept from before and bring 30 more.
    QTest::newRow("non-numeric heights keep the old ones")
        << QStringList{"heights", "badHeights"} << 125;
    QTest::newRow("non-numeric heights on a new menu") << QStringList{"badHeights"} << 0;
}

void tst_QXmlMenuEx::getMenuHeight()
{
    QFETCH(QStringList, menus);
    Zent::QXmlMenuEx menu;
    for (const QString &name : menus)
        QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), name));
    QTEST(menu.getMenuHeight(), "height");
}

void tst_QXmlMenuEx::lookups()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.getMenuItemById(QStringLiteral("open")) == nullptr);
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));

    MenuItemEx *open = menu.getMenuItemById(QStringLiteral("open"));
    QVERIFY(open);
    // The lookup gives the item held in the list, not a copy, so changes made through it affect
    // the menu.
    QCOMPARE(open, menu.getItemList().first());
    QCOMPARE(open->getText(), QStringLiteral("Open"));
    QCOMPARE(open->getIcon(), QStringLiteral("icons/open.png"));

    MenuItemEx *separator = menu.getMenuItemById(QStringLiteral("sep1"));
    QVERIFY(separator && separator->isSeparator());
    // The path is kept as written in the file and not turned into an absolute one.
    QCOMPARE(menu.getMenuItemById(QStringLiteral("more"))->getSubMenu(),
             QStringLiteral("more.xml"));

    // Top level only, exact case.
    QVERIFY(!menu.getMenuItemById(QStringLiteral("r1")));
    QVERIFY(!menu.getMenuItemById(QStringLiteral("Open")));
    QVERIFY(!menu.getMenuItemById(QStringLiteral("m1"))); // inside the file submenu
    // The empty string is a valid search key and finds the first item that has no id.
    QCOMPARE(menu.getMenuItemById(QString(""))->getText(), QStringLiteral("No id"));
}

void tst_QXmlMenuEx::edits()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));

    // setItemName() and addSubMenu() look at top-level items only, whereas setItemIcon() and
    // setItemDisabled() also reach nested ones. That is why r1 keeps its text "First" further down
    // while r2a gets an icon.
    menu.setItemName(QStringLiteral("r1"), QStringLiteral("renamed")); // nested: nothing
    menu.setItemName(QStringLiteral("open"), QStringLiteral("Open now"));
    menu.setItemName(QStringLiteral("absent"), QStringLiteral("x"));
    menu.setItemIcon(QStringLiteral("r2a"), QStringLiteral("icons/open.png"));
    // An empty path takes the icon away again.
    menu.setItemIcon(QStringLiteral("open"), QString());
    menu.setItemDisabled(QStringLiteral("r2"), true);
    menu.setItemDisabled(QStringLiteral("off"), false);
    menu.setItemDisabled(QStringLiteral("m1"), true); // inside the file submenu: not in the tree
    // The first added child gives "open" a submenu it did not have; later ones go to the end, as
    // r3 does behind r1 and r2. An unknown or nested parent id makes the call do nothing.
    menu.addSubMenu(QStringLiteral("open"), QStringLiteral("new"), QStringLiteral("New"));
    menu.addSubMenu(QStringLiteral("open"), QStringLiteral("new2"), QStringLiteral("New 2"));
    menu.addSubMenu(QStringLiteral("recent"), QStringLiteral("r3"), QStringLiteral("Third"));
    menu.addSubMenu(QStringLiteral("r1"), QStringLiteral("lost"), QStringLiteral("Lost"));

    // The edits change the items, not existing actions, so they show in the entries built
    // afterwards.
    QCOMPARE(builtEntries(menu),
             QStringLiteral("open[new,new2],-,recent[r1,r2![r2a],r3],more{m1,m2[m2a],evenmore{e1}},"
                            "off,~"));
    const QList<QAction *> entries = menu.actions();
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Open now"));
    QVERIFY(entries.at(0)->icon().isNull());
    const QList<QAction *> recent = entries.at(2)->menu()->actions();
    QCOMPARE(recent.at(0)->text(), QStringLiteral("First"));
    QVERIFY(!recent.at(1)->menu()->actions().at(0)->icon().isNull());
    QCOMPARE(entries.at(0)->menu()->actions().at(1)->text(), QStringLiteral("New 2"));
}

void tst_QXmlMenuEx::removeItem_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("entries");

    QTest::newRow("nothing") << QStringList() << "d,k[d],d,-,d";
    QTest::newRow("first of a kind") << QStringList{"d"} << "k[d],d,-,d";
    // Each listed id removes one item, the first match in what is left. From d,k,d,-,d the first
    // "d" takes the leading item and the second the one behind k, which leaves k,-,d.
    QTest::newRow("id twice takes two") << QStringList{"d", "d"} << "k[d],-,d";
    // Ids that no longer match are ignored, so surplus ones do no harm. The d nested in k stays.
    QTest::newRow("more than there are") << QStringList{"d", "d", "d", "d", "d"} << "k[d],-";
    QTest::newRow("separator by id") << QStringList{"s"} << "d,k[d],d,d";
    QTest::newRow("with children") << QStringList{"k", "absent"} << "d,d,-,d";
    // The id "c" exists only below k, and just the top level is searched, so nothing is removed.
    QTest::newRow("children are not searched") << QStringList{"c"} << "d,k[d],d,-,d";
}

void tst_QXmlMenuEx::removeItem()
{
    QFETCH(QStringList, ids);
    const QByteArray content = "<menus><m><i id=\"d\"/><i id=\"k\"><i id=\"d\"/><i id=\"c\" "
                               "sep=\"true\"/></i><i id=\"d\"/><i id=\"s\" sep=\"true\"/>"
                               "<i id=\"d\"/></m></menus>";
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("dups.xml"), content),
                               QStringLiteral("m")));
    // The removed items are destroyed; the sanitizer run sees a leak or a double free.
    menu.removeItem(ids);
    // The submenu of k really reads "[d,-]", as its item c is a separator. It is shortened to
    // "[d]" so the expected strings can leave it out.
    QTEST(builtEntries(menu).replace(QLatin1String("[d,-]"), QLatin1String("[d]")), "entries");
}

void tst_QXmlMenuEx::execMenu_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("chosen"); // "<null>" for none

    QTest::newRow("dismissed") << "fileMenu" << QStringList{Escape} << "<null>";
    QTest::newRow("top level") << "fileMenu" << QStringList{"open"} << "open";
    // Choosing an entry without id gives an empty string that is not null, while a dismissed menu
    // gives null.
    QTest::newRow("no id") << "fileMenu" << QStringList{NoId} << "";
    QTest::newRow("disabled cannot be chosen")
        << "fileMenu" << QStringList{"off", Escape} << "<null>";
    QTest::newRow("nested") << "fileMenu" << QStringList{"recent", "r1"} << "r1";
    QTest::newRow("nested twice") << "fileMenu" << QStringList{"recent", "r2", "r2a"} << "r2a";
    QTest::newRow("back out of a submenu")
        << "fileMenu" << QStringList{"recent", Escape, "open"} << "open";
    QTest::newRow("file submenu") << "fileMenu" << QStringList{"more", "m1"} << "m1";
    QTest::newRow("nested in a file submenu")
        << "fileMenu" << QStringList{"more", "m2", "m2a"} << "m2a";
    QTest::newRow("file submenu of a file submenu")
        << "fileMenu" << QStringList{"more", "evenmore", "e1"} << "e1";
    // Takes one Escape per open popup, from the innermost out: evenmore, more and then the menu
    // itself.
    QTest::newRow("dismissed in a file submenu")
        << "fileMenu" << QStringList{"more", "evenmore", Escape, Escape, Escape} << "<null>";
    // The item that opens the submenu file has no id, so the empty name is looked up there and the
    // first menu of that file is read.
    QTest::newRow("first menu of a file, by an item without id")
        << "firstOfFile" << QStringList{NoId, "m2", "m2a"} << "m2a";
}

void tst_QXmlMenuEx::execMenu()
{
    QFETCH(QString, menuName);
    QFETCH(QStringList, steps);
    QFETCH(QString, chosen);

    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), menuName));
    bool ok = false;
    const QString result = runMenu(menu, steps, &ok);
    QVERIFY(ok);
    // QString treats null and empty as equal, so QCOMPARE cannot tell "nothing chosen" from "an
    // entry without id chosen". Both branches therefore ask isNull() as well.
    if (chosen == QLatin1String("<null>")) {
        QVERIFY(result.isNull());
    } else {
        QCOMPARE(result, chosen);
        QVERIFY(!result.isNull());
    }
    // Waits until no popup is left, so that the next row's driver cannot mistake an old one for
    // its own.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void tst_QXmlMenuEx::entriesBuilt()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));
    QCOMPARE(builtEntries(menu),
             QStringLiteral("open,-,recent[r1,r2[r2a]],more{m1,m2[m2a],evenmore{e1}},off!,~"));

    const QList<QAction *> entries = menu.actions();
    QCOMPARE(entries.size(), 6);
    for (const QAction *entry : entries)
        QCOMPARE(entry->parent(), &menu);

    const QAction *open = entries.at(0);
    QCOMPARE(open->data().userType(), int(QMetaType::QString));
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QVERIFY(!open->icon().isNull());
    // An icon made from a file name is not null even if the file cannot be read. Only a pixmap
    // shows that the path was resolved against the current folder.
    QVERIFY(!open->icon().pixmap(16).isNull());
    QVERIFY(!open->menu());
    QVERIFY(entries.at(1)->isSeparator());
    QVERIFY(entries.at(1)->text().isEmpty());

    const QMenu *recent = entries.at(2)->menu();
    QVERIFY(recent);
    QVERIFY(!qobject_cast<const Zent::QXmlMenuEx *>(recent));
    // Inline submenus are children of the menu they sit in, at each level, so they go away with
    // it.
    QCOMPARE(recent->parent(), &menu);
    QCOMPARE(recent->actions().at(1)->menu()->parent(), recent);

    const auto *more = qobject_cast<const Zent::QXmlMenuEx *>(entries.at(3)->menu());
    QVERIFY(more);
    // A file submenu has no QObject parent, so Qt does not delete it; the menu that opened it has
    // to do so.
    QCOMPARE(more->parent(), nullptr);
    QCOMPARE(more->objectName(), QStringLiteral("more"));
    // The submenu is styled by the attributes in its own file, not by those of the menu that opens
    // it.
    QVERIFY(more->styleSheet().contains(QLatin1String("color:#112233;")));
    QCOMPARE(more->actions().at(0)->text(), QStringLiteral("M1"));
    QCOMPARE(more->actions().at(0)->parent(), more);
    QVERIFY(!entries.at(4)->isEnabled());
    QVERIFY(entries.at(5)->data().toString().isEmpty());
    // Empty but not null, which is what lets execMenu() return a choice that differs from a
    // dismissal.
    QVERIFY(!entries.at(5)->data().toString().isNull());
}

void tst_QXmlMenuEx::secondExecRebuildsEntries()
{
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));
    const QString first = builtEntries(menu);
    // The file submenus exist as soon as the entries are built, even though none of them has been
    // opened.
    QCOMPARE(liveFileMenus(), 3); // this menu, more and evenmore
    QPointer<QMenu> oldRecent = menu.actions().at(2)->menu();
    QPointer<QMenu> oldMore = menu.actions().at(3)->menu();

    menu.setItemName(QStringLiteral("open"), QStringLiteral("Again"));
    QCOMPARE(builtEntries(menu), first);
    QCOMPARE(menu.actions().size(), 6);
    QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("Again"));
    // Both kinds must be gone after a rebuild: the inline submenu and the parentless one from a
    // file. The count below would grow with each popup otherwise.
    QVERIFY(oldRecent.isNull());
    QVERIFY(oldMore.isNull());
    QCOMPARE(liveFileMenus(), 3);

    bool ok = false;
    QCOMPARE(runMenu(menu, {"more", "evenmore", "e1"}, &ok), QStringLiteral("e1"));
    QVERIFY(ok);
    QCOMPARE(liveFileMenus(), 3);
}

void tst_QXmlMenuEx::submenuCycles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("menuName"); // several, separated by ",", are read one by one
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("chosen");

    // Building stops at a menu that is already open further up. The loop menu of the first file
    // opens the one of the second, whose own loop entry leads back to the first and so gets an
    // empty submenu.
    QTest::newRow("through another file")
        << "cycle_a.xml"
        << "loop"
        << "a1,loop{b1,loop{}}" << QStringList{"loop", "b1"} << "b1";
    // Even the empty submenu opens as a popup, so it takes an Escape of its own before x1 can be
    // chosen in the outer menu.
    QTest::newRow("to itself") << "self.xml"
                               << "me"
                               << "x1,me{}" << QStringList{"me", Escape, "x1"} << "x1";
    // Each top-level entry counts from the menu it was read from: m1's entry opens all of m2.
    QTest::newRow("two menus of a file read into one, opening each other")
        << "pair.xml"
        << "m1,m2"
        << "m2{x,m1{}},x,m1{m2{}}" << QStringList{"m2", "x"} << "x";
}

void tst_QXmlMenuEx::submenuCycles()
{
    QFETCH(QString, file);
    QFETCH(QString, menuName);
    QFETCH(QStringList, steps);

    Zent::QXmlMenuEx menu;
    for (const QString &name : menuName.split(QLatin1Char(',')))
        QVERIFY(menu.parserXMLMenu(file, name));
    QTEST(builtEntries(menu), "entries");
    bool ok = false;
    QTEST(runMenu(menu, steps, &ok), "chosen");
    QVERIFY(ok);
}

void tst_QXmlMenuEx::deepNesting_data()
{
    QTest::addColumn<int>("levels");
    // Deep enough that a reader or a DOM destructor calling itself once per level would run out of
    // stack. At 14 bytes a level the larger file has about 14 MB.
    QTest::newRow("30,000") << 30000;
    QTest::newRow("1,000,000") << 1000000;
}

void tst_QXmlMenuEx::deepNesting()
{
    QFETCH(int, levels);
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("deep.xml"), nestedMenuFile(levels));
    // A file that was not written could not be read either, and the refusal expected below would
    // then happen for the wrong reason.
    QVERIFY(!path.isEmpty());
    Zent::QXmlMenuEx menu;
    StdoutCapture output;
    QVERIFY(!menu.parserXMLMenu(path, QStringLiteral("m")));
    QCOMPARE(output.take(), QByteArray());
    QVERIFY(menu.getItemList().isEmpty());

    // The same file as a submenu gives an empty one.
    const QString outer = OrvexTest::writeFile(m_dir, QStringLiteral("todeep.xml"),
                                               "<menus><o><i id=\"m\" submenu=\"" + path.toUtf8() +
                                                   "\"/></o></menus>");
    QVERIFY(menu.parserXMLMenu(outer, QStringLiteral("o")));
    QCOMPARE(builtEntries(menu), QStringLiteral("m{}"));
}

void tst_QXmlMenuEx::nestingAtTheLimit_data()
{
    // The nesting has to be counted correctly in two-byte encodings too, where a zero byte stands
    // beside each letter of a tag and the order of the two depends on the mark.
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8") << "UTF-8";
    QTest::newRow("UTF-16LE with a byte-order mark") << "UTF-16LE";
    QTest::newRow("UTF-16BE with a byte-order mark") << "UTF-16BE";
}

void tst_QXmlMenuEx::nestingAtTheLimit()
{
    QFETCH(QString, encoding);
    // The document and the menu element count as two levels.
    const int deepest = Zent::QXmlMenuEx::MaxMenuNesting - 2;
    Zent::QXmlMenuEx tooDeep;
    // One item level more than fits: deepest + 1 items and the two outer levels make
    // MaxMenuNesting + 1. The accepted file below has exactly one level less.
    QVERIFY(
        !tooDeep.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("over.xml"),
                                                    encoded(nestedMenuFile(deepest + 1), encoding)),
                               QStringLiteral("m")));

    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("limit.xml"),
                                                    encoded(nestedMenuFile(deepest), encoding)),
                               QStringLiteral("m")));
    QVERIFY(menu.getMenuItemById(QStringLiteral("x")));
    bool ok = false;
    QVERIFY(runMenu(menu, {Escape}, &ok).isNull());
    QVERIFY(ok);
    // Nothing is cut off at the limit: there is an entry for each item level in the file.
    QCOMPARE(entryLevels(&menu), deepest);
}

void tst_QXmlMenuEx::nestingAcrossFiles()
{
    // Each file on its own is shallow enough; together they go past the limit, so the
    // second file's submenu stays empty.
    const int levels = Zent::QXmlMenuEx::MaxMenuNesting - 10;
    const QString inner =
        OrvexTest::writeFile(m_dir, QStringLiteral("inner.xml"), nestedMenuFile(levels));
    QByteArray outer = nestedMenuFile(levels);
    // Matches only the innermost item, the one place where a start tag is followed at once by its
    // end tag. Its new id "m" is also the name of the menu to read in the inner file.
    outer.replace("<i id=\"x\"></i>", "<i id=\"m\" submenu=\"" + inner.toUtf8() + "\"></i>");
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("outer.xml"), outer),
                               QStringLiteral("m")));
    bool ok = false;
    QVERIFY(runMenu(menu, {Escape}, &ok).isNull());
    QVERIFY(ok);

    const QMenu *level = &menu;
    // Starts at 1 because the menu itself is the first level; levels - 1 steps lead to the submenu
    // that holds the innermost item.
    for (int i = 1; i < levels; ++i)
        level = level->actions().first()->menu();
    const QAction *last = level->actions().first();
    QCOMPARE(last->data().toString(), QStringLiteral("m"));
    const auto *fileMenu = qobject_cast<const Zent::QXmlMenuEx *>(last->menu());
    // The submenu object is still made when the limit is hit; it just has no entries.
    QVERIFY(fileMenu);
    QVERIFY(fileMenu->actions().isEmpty());
}

namespace {

QByteArray withEntities(const QByteArray &subset, const QByteArray &items)
{
    return "<!DOCTYPE menus [" + subset + "]><menus><m>" + items + "</m></menus>";
}

// The value is put between double quotes, so it must not contain any; items inside an entity are
// therefore written with single quotes.
QByteArray entity(const QByteArray &name, const QByteArray &value)
{
    return "<!ENTITY " + name + " \"" + value + "\">";
}

// Entities e1 to e<levels>, each referring to the next; the last stands for "n".
QByteArray entityChain(int levels)
{
    // For 3 levels: e1 stands for "&e2;", e2 for "&e3;" and e3 for "n". With 1 level just e1 is
    // declared, as "n".
    QByteArray subset;
    for (int i = 1; i < levels; ++i)
        subset += entity("e" + QByteArray::number(i), "&e" + QByteArray::number(i + 1) + ";");
    return subset + entity("e" + QByteArray::number(levels), "n");
}

// The names all differ and each value is one character, so a file made this way reaches the limit
// on declarations and not the one on length.
QByteArray manyEntities(int count)
{
    QByteArray subset;
    for (int i = 0; i < count; ++i)
        subset += entity("v" + QByteArray::number(i), "v");
    return subset;
}

// Returns an empty array if the fixture cannot be read. entities() checks for that, as a missing
// fixture would otherwise look like a file that was refused.
QByteArray fixture(const QString &name)
{
    QFile file(OrvexTest::dataPath(QStringLiteral("menus/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A menu whose items nest \a levels deep, the innermost holding \a inner.
QByteArray nestedAround(int levels, const QByteArray &inner)
{
    return QByteArray("<i id=\"x\">").repeated(levels) + inner +
           QByteArray("</i>").repeated(levels);
}

} // namespace

void tst_QXmlMenuEx::entities_data()
{
    using Kind = QOrvexDiagnostic::Kind;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("items");       // top-level items read; -1: the file is refused
    QTest::addColumn<QString>("entries"); // what is built, when not empty
    QTest::addColumn<Kind>("kind");       // of the refusal

    const int length = Zent::QXmlMenuEx::MaxEntityLength;
    const int levels = Zent::QXmlMenuEx::MaxEntityNesting;
    const int declarations = Zent::QXmlMenuEx::MaxEntities;
    const QByteArray longest = entity("e", QByteArray(length, 'x'));
    // References of "e" that reach the total exactly.
    const int fill = int(Zent::QXmlMenuEx::MaxEntityExpansion / length);
    const QByteArray filled = QByteArray("<i id=\"&e;\"/>").repeated(fill);
    const Kind unsafe = Kind::UnsafeContent;

    QTest::newRow("internal entity")
        << withEntities(entity("app", "Orvex"), "<i id=\"&app;\"/><i id=\"About &app;\"/>") << 2
        << "Orvex,About Orvex" << unsafe;
    QTest::newRow("entity in entity")
        << withEntities(entity("a", "A") + entity("b", "&a;-&a;"), "<i id=\"&b;\"/>") << 1 << "A-A"
        << unsafe;
    // References between elements can bring in whole items: x and y, the latter with a child z,
    // come before w, which makes three at the top level.
    QTest::newRow("entity standing for items")
        << withEntities(entity("two", "<i id='x'/><i id='y'><i id='z'/></i>"), "&two;<i id=\"w\"/>")
        << 3 << "x,y[z],w" << unsafe;
    QTest::newRow("declarations without defaults")
        << withEntities("<!ELEMENT menus ANY><!ATTLIST i id CDATA #IMPLIED><!-- note -->",
                        "<i id=\"d\"/>")
        << 1 << "d" << unsafe;
    // The references outside the comment use up the total exactly, so counting the two inside it
    // would get the file refused. The items are the comment itself, c and the repeated ones, hence
    // fill + 2.
    QTest::newRow("reference in a comment is none")
        << withEntities(longest, "<!-- &e;&e; --><i id=\"c\"/>" + filled) << fill + 2 << ""
        << unsafe;

    QTest::newRow("length at the limit")
        << withEntities(longest, "<i id=\"&e;\"/>") << 1 << QString(length, 'x') << unsafe;
    QTest::newRow("length past the limit")
        << withEntities(entity("e", QByteArray(length + 1, 'x')), "<i id=\"&e;\"/>") << -1 << ""
        << unsafe;
    // A parser takes one of the two (XML: the first); the guard measures both.
    QTest::newRow("declared twice: past the limit, then short")
        << withEntities(entity("e", QByteArray(length + 1, 'x')) + entity("e", "x"),
                        "<i id=\"&e;\"/>")
        << -1 << "" << unsafe;
    QTest::newRow("declared twice: short, then past the limit")
        << withEntities(entity("e", "x") + entity("e", QByteArray(length + 1, 'x')),
                        "<i id=\"&e;\"/>")
        << -1 << "" << unsafe;
    // Neither value is too long as written. Only expanded does b grow to two halves of the limit
    // plus the "y", one character too many.
    QTest::newRow("length past the limit through references")
        << withEntities(entity("a", QByteArray(length / 2, 'x')) + entity("b", "&a;&a;y"),
                        "<i id=\"&b;\"/>")
        << -1 << "" << unsafe;
    // The last entity of the chain, which holds plain text, counts as a level as well.
    QTest::newRow("nesting at the limit")
        << withEntities(entityChain(levels), "<i id=\"&e1;\"/>") << 1 << "n" << unsafe;
    QTest::newRow("nesting past the limit")
        << withEntities(entityChain(levels + 1), "<i id=\"&e1;\"/>") << -1 << "" << unsafe;
    QTest::newRow("total at the limit") << withEntities(longest, filled) << fill << "" << unsafe;
    // One more reference, worth a single character, goes past the total.
    QTest::newRow("total past the limit")
        << withEntities(longest + entity("one", "1"), filled + "<i id=\"&one;\"/>") << -1 << ""
        << unsafe;
    // Just v0 is used, so the limit applies to what is declared, not to what is referred to.
    QTest::newRow("declarations at the limit")
        << withEntities(manyEntities(declarations), "<i id=\"&v0;\"/>") << 1 << "v" << unsafe;
    QTest::newRow("declarations past the limit")
        << withEntities(manyEntities(declarations + 1), "<i id=\"&v0;\"/>") << -1 << "" << unsafe;

    QTest::newRow("billion laughs")
        << fixture(QStringLiteral("billion_laughs.xml")) << -1 << "" << unsafe;
    QTest::newRow("one entity, many references")
        << fixture(QStringLiteral("quadratic_blowup.xml")) << -1 << "" << unsafe;
    // The marks must not keep the document type from being found, or the entities in it would go
    // unmeasured.
    QTest::newRow("byte-order marks before the document type")
        << "\xef\xbb\xbf\xef\xbb\xbf" + fixture(QStringLiteral("quadratic_blowup.xml")) << -1 << ""
        << unsafe;
    QTest::newRow("refers to itself through another")
        << withEntities(entity("a", "&b;") + entity("b", "&a;"), "<i id=\"&a;\"/>") << -1 << ""
        << unsafe;
    // The declaration alone is enough for a refusal; the item does not refer to it.
    QTest::newRow("external entity, even unused")
        << withEntities("<!ENTITY x SYSTEM \"file:///etc/passwd\">", "<i id=\"x\"/>") << -1 << ""
        << unsafe;
    QTest::newRow("parameter entity")
        << withEntities("<!ENTITY % p \"<!ENTITY q 'Q'>\">%p;", "<i id=\"&q;\"/>") << -1 << ""
        << unsafe;
    // A default would give items an attribute that is not written on them, here the flag that
    // disables an entry.
    QTest::newRow("attribute default")
        << withEntities("<!ATTLIST i disabled CDATA \"true\">", "<i id=\"d\"/>") << -1 << ""
        << unsafe;

    // The elements an entity stands for count where it is used: ten levels of them, used in
    // a file whose own elements nest right up to what is left.
    const QByteArray tenLevels = entity("deep", nestedAround(10, "<i id='d'/>").replace('"', '\''));
    // The 11 are the ten nested items plus the innermost one that the entity stands for, the 2 the
    // document and the menu element. Together with room they make exactly MaxMenuNesting.
    const int room = Zent::QXmlMenuEx::MaxMenuNesting - 11 - 2;
    QTest::newRow("elements of entities at the nesting limit")
        << withEntities(tenLevels, nestedAround(room, "&deep;")) << 1 << "" << unsafe;
    QTest::newRow("elements of entities past the nesting limit")
        << withEntities(tenLevels, nestedAround(room + 1, "&deep;")) << -1 << ""
        << Kind::NestingTooDeep;
}

void tst_QXmlMenuEx::entities()
{
    using Kind = QOrvexDiagnostic::Kind;
    QFETCH(QByteArray, content);
    QFETCH(int, items);
    QFETCH(QString, entries);
    QFETCH(Kind, kind);
    QVERIFY(!content.isEmpty());

    QList<QOrvexDiagnostic> diagnostics;
    Zent::QXmlMenuEx menu;
    menu.setDiagnostics(&diagnostics);
    StdoutCapture output;
    const bool read = menu.parserXMLMenu(
        OrvexTest::writeFile(m_dir, QStringLiteral("entities.xml"), content), QStringLiteral("m"));
    QCOMPARE(output.take(), QByteArray()); // refused before the parser sees it
    QCOMPARE(read, items >= 0);
    if (!read) {
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics.first().kind(), kind);
        QVERIFY(menu.getItemList().isEmpty());
        return;
    }
    // Prints the first unexpected diagnostic in full, which says more than a wrong count would.
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
        QFAIL(qPrintable(diagnostic.toString()));
    QCOMPARE(menu.getItemList().size(), items);
    // Rows leave the column empty where the expected string would be too long to be useful; they
    // check the number of items only.
    if (!entries.isEmpty())
        QCOMPARE(builtEntries(menu), entries);
}

void tst_QXmlMenuEx::diagnostics_data()
{
    using Kind = QOrvexDiagnostic::Kind;
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QByteArray>("subMenuFile");
    QTest::addColumn<bool>("read");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file"); // "menu" or "sub"
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column"); // QDom places an element at the end of its start tag

    QTest::newRow("missing file") << QByteArray() << QByteArray() << false << Kind::FileUnreadable
                                  << "menu" << 0 << 0;
    // The column is where the wrong end tag closes: "<i></j>" is seven characters long.
    QTest::newRow("not well-formed")
        << QByteArray("<menus>\n<m>\n<i></j>\n</m></menus>") << QByteArray() << false
        << Kind::NotWellFormed << "menu" << 3 << 7;
    // The place given is the start of the declaration, behind the one blank that opens the second
    // line.
    QTest::newRow("parameter entity")
        << QByteArray("<!DOCTYPE m [\n <!ENTITY % e \"x\">]><menus><m><i/></m></menus>")
        << QByteArray() << false << Kind::UnsafeContent << "menu" << 2 << 2;
    // The place given is the reference, not the declaration: in the second line the "&" of "&e;"
    // is character 20.
    QTest::newRow("entity too long")
        << "<!DOCTYPE m [<!ENTITY e \"" + QByteArray(5000, 'x') +
               "\">]>\n<menus><m><i text=\"&e;\"/></m></menus>"
        << QByteArray() << false << Kind::UnsafeContent << "menu" << 2 << 20;
    // With no menu to point at, the root element is named, whose start tag "<menus>" ends at
    // column 7.
    QTest::newRow("no such menu") << QByteArray("<menus>\n  <other><i/></other></menus>")
                                  << QByteArray() << false << Kind::MissingMenu << "menu" << 1 << 7;
    // Qt 5 places an empty element at its "/", Qt 6 at its ">".
    QTest::newRow("menu without items") << QByteArray("<menus>\n  <m/></menus>") << QByteArray()
                                        << false << Kind::MissingMenu << "menu" << 2 << -1;
    // SUB and MENU in the contents are replaced by the real paths when the row runs. A missing
    // submenu file does not make the outer read fail.
    QTest::newRow("submenu file missing")
        << QByteArray("<menus><m>\n  <i id=\"x\" submenu=\"SUB\"/></m></menus>") << QByteArray()
        << true << Kind::FileUnreadable << "sub" << 0 << 0;
    QTest::newRow("submenu file without the menu")
        << QByteArray("<menus><m>\n  <i id=\"x\" submenu=\"SUB\"/></m></menus>")
        << QByteArray("<menus><y><i/></y></menus>") << true << Kind::MissingMenu << "sub" << 1 << 7;
    QTest::newRow("submenu file missing, two levels down in inline submenus")
        << QByteArray("<menus><m>\n<a id=\"a\">\n <b id=\"b\">\n  <i id=\"x\" submenu=\"SUB\"/></b>"
                      "</a></m></menus>")
        << QByteArray() << true << Kind::FileUnreadable << "sub" << 0 << 0;
    QTest::newRow("submenu cycle")
        << QByteArray("<menus><m>\n  <i id=\"m\" submenu=\"MENU\"/></m></menus>") << QByteArray()
        << true << Kind::IncludeCycle << "menu" << 2 << -1; // -1: somewhere in the line's first tag
}

void tst_QXmlMenuEx::diagnostics()
{
    using Kind = QOrvexDiagnostic::Kind;
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, subMenuFile);
    QFETCH(bool, read);
    QFETCH(Kind, kind);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);

    // A folder of its own for each row: in the shared one a sub.xml from an earlier row would make
    // a missing submenu file exist.
    QTemporaryDir dir;
    const QString menuPath = dir.filePath(QStringLiteral("menu.xml"));
    const QString subPath = dir.filePath(QStringLiteral("sub.xml"));
    if (!subMenuFile.isNull())
        OrvexTest::writeFile(dir, QStringLiteral("sub.xml"), subMenuFile);
    if (!content.isNull()) {
        // Changes content itself, because the columns checked below are worked out from it and
        // have to fit the file as written, with the paths filled in.
        content.replace("SUB", subPath.toUtf8()).replace("MENU", menuPath.toUtf8());
        OrvexTest::writeFile(dir, QStringLiteral("menu.xml"), content);
    }

    QList<QOrvexDiagnostic> diagnostics;
    Zent::QXmlMenuEx menu;
    menu.setDiagnostics(&diagnostics);
    StdoutCapture output;
    QCOMPARE(menu.parserXMLMenu(menuPath, QStringLiteral("m")), read);
    // Submenu files are read here and not by the parse above, so their diagnostics and the one for
    // a cycle appear only now.
    if (read)
        menu.buildEntries();
    output.take();

    // A submenu that fails in its own file is reported there and where it is opened.
    const bool inSubFile = file == QLatin1String("sub");
    QCOMPARE(diagnostics.size(), inSubFile ? 2 : 1);
    const QOrvexDiagnostic &d = diagnostics.first();
    QCOMPARE(d.kind(), kind);
    QCOMPARE(d.file(), inSubFile ? subPath : menuPath);
    QCOMPARE(d.line(), line);
    if (column == -1) {
        const QByteArray text = content.split('\n').at(line - 1);
        // Columns count from 1 and indexOf() from 0. The check therefore accepts anything from the
        // "<" (index + 1) to the ">" of "/>" (index + 2).
        QVERIFY(d.column() > text.indexOf('<') && d.column() <= text.indexOf("/>") + 2);
    } else {
        QCOMPARE(d.column(), column);
    }
    // The failure in the submenu file comes first in the list, followed by the one for the entry
    // that opened it.
    if (inSubFile) {
        // Where the entry that opens it is, at any depth.
        const QOrvexDiagnostic &opened = diagnostics.last();
        QCOMPARE(opened.kind(), Kind::NestedFileFailed);
        QCOMPARE(opened.file(), menuPath);
        const QList<QByteArray> lines = content.split('\n');
        int itemLine = 0;
        while (itemLine < lines.size() && !lines.at(itemLine).contains("submenu="))
            ++itemLine;
        QCOMPARE(opened.line(), itemLine + 1);
        const QByteArray &text = lines.at(itemLine);
        QVERIFY(opened.column() > text.indexOf("<i") && opened.column() <= text.indexOf("/>") + 2);
    }

    // Without a list nothing is collected.
    menu.setDiagnostics(nullptr);
    diagnostics.clear();
    menu.parserXMLMenu(menuPath, QStringLiteral("m"));
    output.take();
    QVERIFY(diagnostics.isEmpty());
}

void tst_QXmlMenuEx::exampleMenusFit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("menuName");
    // Border and margin repeat what the example files are expected to use; they are not read from
    // there, so both places have to change together.
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("marginRight");

    QTest::newRow("fileMenu") << QStringLiteral("menus.xml") << QStringLiteral("fileMenu") << 1
                              << 2;
    QTest::newRow("editMenu") << QStringLiteral("menus.xml") << QStringLiteral("editMenu") << 2
                              << 4;
    QTest::newRow("share") << QStringLiteral("share.xml") << QStringLiteral("share") << 1 << 2;
    QTest::newRow("more") << QStringLiteral("share.xml") << QStringLiteral("more") << 0 << 2;
}

void tst_QXmlMenuEx::exampleMenusFit()
{
    QFETCH(QString, file);
    QFETCH(QString, menuName);
    QFETCH(int, border);
    QFETCH(int, marginRight);

    // The examples that hosts copy from: every entry's box (its rectangle less its right
    // margin), with its highlight and its submenu arrow, lies inside the menu's borders.
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral(ORVEX_EXAMPLES_DIR "/menus/") + file, menuName));
    // Stays at -1 if the popup never became active or has no entries, and the check after
    // execMenu() then fails instead of passing without having measured anything.
    int entriesRight = -1;
    int menuWidth = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&]() {
        // The entries have their final geometry only once the popup is up, so earlier ticks do
        // nothing.
        if (QApplication::activePopupWidget() != &menu)
            return;
        // Stopped before the Escape so that no further tick measures the menu or sends a second
        // key.
        timer.stop();
        for (QAction *action : menu.actions())
            entriesRight = qMax(entriesRight, menu.actionGeometry(action).right() - marginRight);
        menuWidth = menu.width();
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    timer.start(5);
    QVERIFY(menu.execMenu(QPoint(100, 100)).isNull());

    QVERIFY(entriesRight >= 0);
    // Both sides are positions of a last pixel. In a menu 100 wide with a border of 1, the last
    // one inside is x 98; with a right margin of 2 the entry's rectangle may thus reach x 100.
    QVERIFY2(entriesRight <= menuWidth - border - 1,
             qPrintable(QStringLiteral("entries end at x %1 in a menu %2 wide with a border of %3")
                            .arg(entriesRight)
                            .arg(menuWidth)
                            .arg(border)));
}

void tst_QXmlMenuEx::buildEntriesWithoutPoppingUp()
{
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("entries.xml"),
                             "<menus><m><i id=\"a\" text=\"A\"/><i sep=\"true\"/><i id=\"b\"><c "
                             "id=\"c\"/></i></m></menus>");
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(path, QStringLiteral("m")));
    menu.buildEntries();
    // The entries a and b and the separator; c belongs to the submenu of b and is not counted.
    QCOMPARE(menu.actions().size(), 3);
    QVERIFY(menu.actions().at(1)->isSeparator());
    QVERIFY(menu.actions().at(2)->menu());
    menu.buildEntries(); // replaces, does not add
    QCOMPARE(menu.actions().size(), 3);
    QVERIFY(!menu.isVisible());
}

void tst_QXmlMenuEx::nestedExecMenu_data()
{
    QTest::addColumn<bool>("fromEntry"); // else from a timer while the popup is open
    QTest::newRow("from a timer") << false;
    QTest::newRow("from the chosen entry's slot") << true;
}

void tst_QXmlMenuEx::nestedExecMenu()
{
    QFETCH(bool, fromEntry);
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));

    // The second call must neither wait nor touch the entries the open popup is made of.
    QString nested = QStringLiteral("<not called>");
    QList<QPointer<QAction>> entries;
    // Runs once only. When the call comes from the entry's slot, the connection is still there for
    // the last popup of this test, and a second pass would add the entries to the list again.
    auto callAgain = [&] {
        if (nested != QLatin1String("<not called>"))
            return;
        // Kept as QPointers so that an action deleted by the second call shows up as null and is
        // not used after it is gone.
        for (QAction *action : menu.actions())
            entries.append(action);
        // While the popup is open this has to return null at once, and buildEntries() after it has
        // to leave the entries alone; the checks below cover both.
        nested = menu.execMenu(QPoint(10, 10));
        menu.buildEntries();
    };
    QTimer timer;
    if (fromEntry) {
        // The signal comes while the outer execMenu() has not returned yet, and the menu also
        // emits it for an entry of a submenu such as r1.
        connect(&menu, &QMenu::triggered, &menu, callAgain);
    } else {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &menu, callAgain);
        // An interval of 0 fires as soon as an event loop runs, which first happens inside
        // execMenu().
        timer.start(0);
    }
    bool ok = false;
    QCOMPARE(runMenu(menu, {"recent", "r1"}, &ok), QStringLiteral("r1"));
    QVERIFY(ok);
    QVERIFY(nested.isNull());
    QCOMPARE(entries.size(), 6);
    for (const QPointer<QAction> &entry : qAsConst(entries))
        QVERIFY(entry && menu.actions().contains(entry.data()));

    // Once it has returned, the menu pops up again as before.
    QCOMPARE(runMenu(menu, {"open"}, &ok), QStringLiteral("open"));
    QVERIFY(ok);
}

void tst_QXmlMenuEx::destroyedWhileOpen()
{
    auto *menu = new Zent::QXmlMenuEx;
    QVERIFY(menu->parserXMLMenu(QStringLiteral("main.xml"), QStringLiteral("fileMenu")));
    // Runs inside the event loop of execMenu(), so the menu disappears while one of its own
    // methods is still active. That method has to notice this, use no members afterwards and
    // return null.
    QTimer::singleShot(0, menu, [menu] { delete menu; });
    QVERIFY(menu->execMenu(QPoint(10, 10)).isNull());
}

void tst_QXmlMenuEx::entryBudget_data()
{
    QTest::addColumn<QByteArray>("content"); // menu "m"; "SELF" stands for the file's path
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("cut");

    const int budget = Zent::QXmlMenuEx::MaxMenuEntries;
    // A menu with the given number of plain items and no submenus.
    const auto flat = [](int count) {
        return "<menus><m>" + QByteArray("<i id=\"x\"/>").repeated(count) + "</m></menus>";
    };
    // One entry that opens the menu "s" of the same file, which holds the given number of items.
    const auto opening = [](int count) {
        return "<menus><m><i id=\"s\" submenu=\"SELF\"/></m><s>" +
               QByteArray("<i id=\"y\"/>").repeated(count) + "</s></menus>";
    };
    QTest::newRow("at the budget") << flat(budget) << budget << false;
    QTest::newRow("one over") << flat(budget + 1) << budget << true;
    // A submenu file counts by its items, before any of its entries is made.
    QTest::newRow("a submenu file that fills it") << opening(budget - 1) << budget << false;
    // With one item too many the submenu is left out as a whole, not filled as far as possible, so
    // only the entry that opens it remains.
    QTest::newRow("a submenu file one item over") << opening(budget) << 1 << true;

    // Each menu opens the next one twice; no cycle, but twice as many entries per level.
    // Plain entries beside them make the budget run out after fewer submenu windows.
    const QByteArray plain = QByteArray("<i id=\"p\"/>").repeated(48);
    QByteArray fanOut = "<menus>";
    // Each menu has 2 + 48 = 50 entries. The first way down takes 40 of them and the leaf, 2001
    // entries in all, so the budget must be larger than that for the leaf to be reached; opening
    // both branches throughout would give 2 to the power of 40 leaf menus.
    const int levels = 40;
    for (int i = 0; i < levels; ++i) {
        const QByteArray tag = i == 0 ? QByteArray("m") : "l" + QByteArray::number(i);
        const QByteArray entry = "<i id=\"l" + QByteArray::number(i + 1) + "\" submenu=\"SELF\"/>";
        fanOut += "<" + tag + ">" + entry + entry + plain + "</" + tag + ">";
    }
    fanOut += "<l" + QByteArray::number(levels) + "><i id=\"leaf\"/></l" +
              QByteArray::number(levels) + "></menus>";
    QTest::newRow("fan-out through one file") << fanOut << -1 << true;
}

void tst_QXmlMenuEx::entryBudget()
{
    QFETCH(QByteArray, content);
    QFETCH(int, entries);
    QFETCH(bool, cut);

    const QString path = m_dir.filePath(QStringLiteral("budget.xml"));
    // The path is worked out before the file exists, as the content has to name the file it is
    // written to.
    OrvexTest::writeFile(m_dir, QStringLiteral("budget.xml"),
                         content.replace("SELF", path.toUtf8()));
    QList<QOrvexDiagnostic> diagnostics;
    Zent::QXmlMenuEx menu;
    menu.setDiagnostics(&diagnostics);
    QVERIFY(menu.parserXMLMenu(path, QStringLiteral("m")));
    menu.buildEntries();

    const int made = entryCount(&menu);
    if (entries >= 0) {
        QCOMPARE(made, entries);
    } else {
        QVERIFY(made <= Zent::QXmlMenuEx::MaxMenuEntries);
        // A submenu that does not fit is left out whole, and none has more than 50 items, so at
        // most 49 places can stay unused.
        QVERIFY(made > Zent::QXmlMenuEx::MaxMenuEntries - 50);
        // Depth first: the first entries down to the leaf were made before the budget ran out.
        const QMenu *level = &menu;
        while (level->actions().first()->menu())
            level = level->actions().first()->menu();
        QCOMPARE(level->actions().first()->data().toString(), QStringLiteral("leaf"));
    }
    // Running out is reported once, however many submenus are left out because of it.
    QCOMPARE(diagnostics.size(), cut ? 1 : 0);
    if (cut) {
        QCOMPARE(diagnostics.first().kind(), QOrvexDiagnostic::TooManyEntries);
        QVERIFY(diagnostics.first().toString().endsWith(QLatin1String("[too-many-entries]")));
    }
}

void tst_QXmlMenuEx::hostTreeNesting_data()
{
    QTest::addColumn<int>("levels");
    const int limit = Zent::QXmlMenuEx::MaxMenuNesting;
    QTest::newRow("at the limit") << limit;
    QTest::newRow("one level more") << limit + 1;
    QTest::newRow("100,000 levels") << 100000;
}

void tst_QXmlMenuEx::hostTreeNesting()
{
    QFETCH(int, levels);
    const int limit = Zent::QXmlMenuEx::MaxMenuNesting;

    // A DOM the host built itself, nested \a levels deep, without a file in between. Built
    // from the innermost element out: QDom walks up to the document on every append.
    QDomDocument document;
    // The innermost element, without id or children; the loop puts one more element around it each
    // time until there are as many as asked for.
    QDomElement top = document.createElement(QStringLiteral("i"));
    for (int i = 1; i < levels; ++i) {
        QDomElement outer = document.createElement(QStringLiteral("i"));
        outer.setAttribute(QStringLiteral("id"), QString::number(i));
        outer.appendChild(top);
        top = outer;
    }

    Zent::QXmlMenuEx menu;
    QList<QOrvexDiagnostic> diagnostics;
    menu.setDiagnostics(&diagnostics);
    // Once in the list the item belongs to the menu; nothing in this test deletes it.
    auto *item = new MenuItemEx;
    item->setData(top);
    menu.getItemList().append(item);
    menu.buildEntries();
    // The full limit is available here, since no file with a document and a menu element takes up
    // two of the levels.
    QCOMPARE(entryLevels(&menu), std::min(levels, limit));
    QCOMPARE(diagnostics.size(), levels > limit ? 1 : 0);
    if (levels > limit)
        QCOMPARE(diagnostics.first().kind(), QOrvexDiagnostic::IncludeTooDeep);

    // QDom frees its nodes recursively: take the chain apart from the top.
    QDomNode node = top;
    // Gives up this handle on the outermost element, so that it does not keep the whole chain in
    // one piece while the loop works.
    top = QDomElement();
    // Cuts each element off its parent before moving on to it, so no element is released with a
    // long chain still below it.
    while (node.hasChildNodes()) {
        QDomNode child = node.firstChild();
        node.removeChild(child);
        node = child;
    }
}

void tst_QXmlMenuEx::treeLookupOrder_data()
{
    QTest::addColumn<QByteArray>("items"); // every entry's text names it; ids repeat
    // The texts spell out the way to an entry: "abd" is the item d inside b inside a. The search
    // takes an item first, then its whole subtree, then its next sibling.
    QTest::addColumn<QString>("changed");  // the text of the one entry both edits change

    QTest::newRow("parent before its children")
        << QByteArray("<i id=\"d\" text=\"p\"><i id=\"d\" text=\"c\"/></i>") << "p";
    QTest::newRow("children before the next top-level item")
        << QByteArray("<i id=\"a\" text=\"a\"><i id=\"b\" text=\"ab\"><i id=\"d\" text=\"abd\"/>"
                      "</i></i><i id=\"d\" text=\"d\"/>")
        << "abd";
    QTest::newRow("first child's subtree before the second child")
        << QByteArray("<i id=\"a\" text=\"a\"><i id=\"b\" text=\"ab\"><i id=\"d\" text=\"abd\"/>"
                      "</i><i id=\"d\" text=\"ad\"/></i>")
        << "abd";
    QTest::newRow("document order among siblings")
        << QByteArray("<i id=\"a\" text=\"a\"><i id=\"x\" text=\"ax\"/><i id=\"d\" text=\"ad1\"/>"
                      "<i id=\"d\" text=\"ad2\"/></i>")
        << "ad1";
}

void tst_QXmlMenuEx::treeLookupOrder()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, changed);
    Zent::QXmlMenuEx menu;
    QVERIFY(menu.parserXMLMenu(OrvexTest::writeFile(m_dir, QStringLiteral("tree.xml"),
                                                    "<menus><m>" + items + "</m></menus>"),
                               QStringLiteral("m")));
    // Two different edits are made with the same id to show that both search the tree in the same
    // order.
    menu.setItemDisabled(QStringLiteral("d"), true);
    menu.setItemIcon(QStringLiteral("d"), QStringLiteral("icons/open.png"));
    menu.buildEntries();

    QStringList disabled;
    QStringList withIcon;
    // A list of menus still to visit, so the whole tree of built entries is covered without
    // recursion. The order of the visits does not matter, as one match is expected.
    QList<const QMenu *> pending{&menu};
    while (!pending.isEmpty()) {
        for (const QAction *action : pending.takeFirst()->actions()) {
            if (!action->isEnabled())
                disabled << action->text();
            if (!action->icon().isNull())
                withIcon << action->text();
            if (action->menu())
                pending << action->menu();
        }
    }
    // The list must hold exactly this one text, so it also shows that the other items with the
    // same id were left as they were.
    QCOMPARE(disabled, QStringList{changed});
    QCOMPARE(withIcon, QStringList{changed});
}

// Creates the QApplication that widgets need and runs the slots. The test class is declared in a
// source file, not in a header, so its moc output has to be included at the end.
QTEST_MAIN(tst_QXmlMenuEx)
#include "tst_qxmlmenuex.moc"

// Files a user might hand a host, built to hurt: huge values, huge counts, deep nesting,
// broken or foreign encodings, things that are no files, entity bombs and cycles. Each one
// gets its stated outcome; the large ones are made at run time. Every case runs under a
// watchdog that fails it by name when it blocks; none may take memory in proportion to an
// expansion.

#include "orvextest.h"

#include <MetaFuncWrapper>
#include <QOrvex>
#include <QXmlMenuEx>

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <cstdio>
#include <cstring>

namespace {

// A host's own widget with a colour property, registered the way a host does it: the
// built-in tags have none, and colours are one of the comma forms.
class Swatch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colour MEMBER m_colour)

public:
    explicit Swatch(QWidget *parent) : QWidget(parent) {}
    QColor m_colour = Qt::green;
};

QWidget *createSwatch(QWidget *parent)
{
    return new Swatch(parent);
}

const MetaFuncRegistration<OrvexWidgetCreator, QString> swatchRegistration(
    new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("HostileSwatch"),
                                                                &createSwatch));

QByteArray repeated(const QByteArray &piece, int count)
{
    QByteArray result;
    result.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

QByteArray ui(const QByteArray &body)
{
    return "<orvex>" + body + "</orvex>";
}

QByteArray deepUi(int levels)
{
    return ui(repeated("<QWidget>", levels) + repeated("</QWidget>", levels));
}

// Rich text of \a levels tables inside one another, escaped for an attribute.
QByteArray nestedTables(int levels)
{
    return repeated("&lt;table>&lt;tr>&lt;td>", levels) + "x" +
           repeated("&lt;/td>&lt;/tr>&lt;/table>", levels);
}

QByteArray menu(const QByteArray &items, const QByteArray &prolog = QByteArray())
{
    return prolog + "<menus><m>" + items + "</m></menus>";
}

QByteArray utf16(const QByteArray &latin1)
{
    QByteArray result("\xff\xfe", 2);
    for (const char c : latin1) {
        result += c;
        result += '\0';
    }
    return result;
}

// What a case checks beyond its outcome; null when the outcome says it all.
using UiCheck = void (*)(QWidget *top);

void hugeTextSkipped(QWidget *top)
{
    QCOMPARE(static_cast<QLabel *>(top)->text().size(), 0);
}

void siblingsCut(QWidget *top)
{
    QCOMPARE(top->layout()->count(), QOrvex::MaxChildrenPerElement);
}

// Qt paints siblings recursively: tens of thousands exhaust the stack.
void siblingsCutAndPainted(QWidget *top)
{
    QCOMPARE(top->findChildren<QLabel *>().size(), QOrvex::MaxChildrenPerElement);
#ifndef Q_OS_WIN
    // Under Wine painting 10,000 labels off screen takes longer than the watchdog allows;
    // the stack depth this guards is the same everywhere.
    QVERIFY(!top->grab().isNull());
#endif
}

void fanOutCut(QWidget *top)
{
    QCOMPARE(1 + top->findChildren<QWidget *>().size(), QOrvex::MaxElementsPerLoad);
}

void innermostRefused(QWidget *top)
{
    QVERIFY(!top->findChild<QWidget *>(QStringLiteral("innermost")));
}

void siblingFolderNotRead(QWidget *top)
{
    QVERIFY(!top->findChild<QWidget *>(QStringLiteral("outside")));
}

void textEditEmpty(QWidget *top)
{
    QVERIFY(static_cast<QTextEdit *>(top)->document()->isEmpty());
}

// Laid out and painted as plain text: Qt's rich-text engine never sees the tables.
void plainAndPainted(QWidget *top)
{
    auto *label = static_cast<QLabel *>(top);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().startsWith(QLatin1String("<table>")));
    label->adjustSize();
    QVERIFY(!label->grab().isNull());
}

void firstTwoOfManyParts(QWidget *top)
{
    QCOMPARE(top->property("fixSize").toSize(), QSize(1, 2));
}

void colourOfManyParts(QWidget *top)
{
    // Only the first four parts count; the fourth is empty and reads as alpha 0.
    QCOMPARE(static_cast<Swatch *>(top)->m_colour, QColor(1, 2, 3, 0));
}

void replacementCharacters(QWidget *top)
{
    const QString text = static_cast<QLabel *>(top)->text();
    QVERIFY(text.startsWith(QLatin1Char('a')) && text.endsWith(QLatin1Char('z')));
    QVERIFY(text.contains(QChar::ReplacementCharacter));
}

void cycleCutOnce(QWidget *top)
{
    // a includes b, b would include a again: one b, no second a.
    QCOMPARE(top->objectName(), QStringLiteral("a"));
    QCOMPARE(top->findChildren<QWidget *>(QStringLiteral("b")).size(), 1);
    QCOMPARE(top->findChildren<QWidget *>(QStringLiteral("a")).size(), 0);
}

void manyHeaderColumns(QWidget *top)
{
    QCOMPARE(top->property("columnCount").toInt(), 100000);
}

void manyCells(QWidget *top)
{
    QCOMPARE(top->property("columnCount").toInt(), 100000);
    QCOMPARE(top->property("rowCount").toInt(), 1);
}

enum class Outcome { Null, Built, Refused, Read };

struct HostileCase
{
    const char *name;
    bool menuFile;
    QByteArray (*content)(); // null: the file is `path`
    const char *path;        // "%dir" is the test's temporary folder, "%fifo" a named pipe in it,
                             // "%data" the folder of the fixture files
    Outcome outcome;
    UiCheck check;
    const char *includeRoot = nullptr; // "%dir" as in path
    bool strict = false;
};

void textBrowsersEmpty(QWidget *top)
{
    const QList<QTextBrowser *> browsers = top->findChildren<QTextBrowser *>();
    QVERIFY(!browsers.isEmpty());
    for (const QTextBrowser *browser : browsers)
        QVERIFY2(browser->document()->isEmpty(), qPrintable(browser->objectName()));
}

const HostileCase hostileCases[] = {
    // UI files
    {"ui: 10 MB attribute value", false,
     [] { return ui("<QLabel text=\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"/>"); }, nullptr,
     Outcome::Built, &hugeTextSkipped},
    {"ui: 100,000 siblings", false,
     [] {
         return ui("<QLayoutWidget layout=\"VBox\">" + repeated("<QSpacerItemEx/>", 100000) +
                   "</QLayoutWidget>");
     },
     nullptr, Outcome::Built, &siblingsCut},
    // Each stretch is set where the spacer was appended, without a walk over the row.
    {"ui: 100,000 stretched siblings", false,
     [] {
         return ui("<QLayoutWidget layout=\"VBox\">" +
                   repeated("<QSpacerItemEx cell.stretch=\"1\"/>", 100000) + "</QLayoutWidget>");
     },
     nullptr, Outcome::Built, &siblingsCut},
    {"ui: 40,000 sibling labels, painted", false,
     [] { return ui("<QWidget>" + repeated("<QLabel text=\"x\"/>", 40000) + "</QWidget>"); },
     nullptr, Outcome::Built, &siblingsCutAndPainted},
    {"ui: fan-out, each of 24 files including the next twice", false, nullptr,
     ":/loader/fanout/f00.xml", Outcome::Built, &fanOutCut},
    {"ui: two files of 700 levels, one inside the other", false, nullptr, ":/loader/deep_700_a.xml",
     Outcome::Built, &innermostRefused},
    {"ui: nested file in a sibling folder of the include root", false,
     [] { return ui("<QWidget xmlPath=\"../root2/b.xml\"/>"); }, nullptr, Outcome::Built,
     &siblingFolderNotRead, "%dir/root"},
    {"ui: truncated UTF-8 after a byte-order mark", false,
     [] { return QByteArray("\xef\xbb\xbf<orvex>\xef"); }, nullptr, Outcome::Null, nullptr},
    {"ui: truncated UTF-8 after a declaration", false,
     [] { return QByteArray("<?xml version=\"1.0\"?><orvex>\xef"); }, nullptr, Outcome::Null,
     nullptr},
    {"ui: random bytes", false,
     [] {
         QByteArray bytes(200000, '\0');
         quint32 state = 12345;
         for (char &byte : bytes) {
             state = state * 1103515245u + 12345u;
             byte = char(state >> 23);
         }
         return bytes;
     },
     nullptr, Outcome::Null, nullptr},
    // Qt's rich-text engine hangs on 2,000 nested tables and crashes on 5,000 once it lays
    // them out. Built and never shown, nothing parses them; a strict load keeps them plain
    // (1,900 tables stay within its attribute limit).
    {"ui: 5,000 nested tables in a label, not shown", false,
     [] { return ui("<QLabel text=\"" + nestedTables(5000) + "\"/>"); }, nullptr, Outcome::Built,
     nullptr},
    // A text edit parses its HTML at once: this kept it busy for more than 30 s.
    {"ui: 50,000 nested bold and italic tags in a text edit", false,
     [] {
         return ui("<QTextEdit html=\"" + repeated("&lt;b>&lt;i>", 50000) + "x" +
                   repeated("&lt;/i>&lt;/b>", 50000) + "\"/>");
     },
     nullptr, Outcome::Built, &textEditEmpty},
    {"ui: 1,900 nested tables in a label, strict, painted", false,
     [] { return ui("<QLabel text=\"" + nestedTables(1900) + "\"/>"); }, nullptr, Outcome::Built,
     &plainAndPainted, nullptr, true},
    {"ui: 100,000 unregistered siblings", false,
     [] {
         return ui("<QWidget>" + repeated("<NoSuchTag><QWidget/></NoSuchTag>", 100000) +
                   "</QWidget>");
     },
     nullptr, Outcome::Built, nullptr},
    // Header views take each added column in time of the columns before.
    {"ui: tree with 100,000 header columns", false,
     [] {
         return ui("<QTreeWidget>" + repeated("<model.column text=\"c\"/>", 100000) +
                   "</QTreeWidget>");
     },
     nullptr, Outcome::Built, &manyHeaderColumns},
    {"ui: table row of 100,000 cells", false,
     [] {
         return ui("<QTableWidget><model.row>" + repeated("<model.item text=\"c\"/>", 100000) +
                   "</model.row></QTableWidget>");
     },
     nullptr, Outcome::Built, &manyCells},
    {"ui: tab order naming one widget 100,000 times", false,
     [] {
         return ui("<QWidget ref.tabOrder=\"b,a" + repeated(",a", 100000) +
                   "\"><QLineEdit objectName=\"b\"/><QLineEdit objectName=\"a\"/>"
                   "<QLineEdit objectName=\"c\"/></QWidget>");
     },
     nullptr, Outcome::Built, nullptr},
    {"ui: 1,000,000 levels", false, [] { return deepUi(1000000); }, nullptr, Outcome::Null,
     nullptr},
    {"ui: 1,000,000 unclosed levels", false, [] { return ui(repeated("<QWidget>", 1000000)); },
     nullptr, Outcome::Null, nullptr},
    {"ui: size with a million commas", false,
     [] { return ui("<QLayoutWidget fixSize=\"1,2" + QByteArray(1000000, ',') + "\"/>"); }, nullptr,
     Outcome::Built, &firstTwoOfManyParts},
    {"ui: colour with a million commas", false,
     [] { return ui("<HostileSwatch colour=\"1,2,3" + QByteArray(1000000, ',') + "\"/>"); },
     nullptr, Outcome::Built, &colourOfManyParts},
    {"ui: invalid UTF-8 in a value", false,
     [] { return ui("<QLabel text=\"a\xc3\x28\xff\xfe\xed\xa0\x80\xf8\x88\x80\x80\x80z\"/>"); },
     nullptr, Outcome::Built, &replacementCharacters},
    {"ui: UTF-8 byte-order mark", false,
     [] { return QByteArray("\xef\xbb\xbf") + ui("<QWidget/>"); }, nullptr, Outcome::Built,
     nullptr},
    {"ui: UTF-16", false, [] { return utf16(ui("<QWidget/>")); }, nullptr, Outcome::Built, nullptr},
    {"ui: NUL bytes", false, [] { return QByteArray("<orvex>\0<QWidget/></orvex>", 26); }, nullptr,
     Outcome::Null, nullptr},
    {"ui: a directory", false, nullptr, "%dir", Outcome::Null, nullptr},
    {"ui: an endless device", false, nullptr, "/dev/zero", Outcome::Null, nullptr},
    {"ui: an empty device", false, nullptr, "/dev/null", Outcome::Null, nullptr},
    {"ui: a named pipe", false, nullptr, "%fifo", Outcome::Null, nullptr},
    // Under Wine QFileInfo finds no /dev/zero, yet it opens and reads without end.
    {"ui: text browser showing a device", false,
     [] {
         return ui("<QWidget><QTextBrowser objectName=\"zero\" source=\"/dev/zero\"/>"
                   "<QTextBrowser objectName=\"url\" source=\"file:///dev/zero\"/>"
                   "<QTextBrowser objectName=\"search\" searchPaths=\"/dev\" source=\"zero\"/>"
                   "</QWidget>");
     },
     nullptr, Outcome::Built, &textBrowsersEmpty},
    {"ui: text browser showing a pipe", false,
     [] { return ui("<QWidget><QTextBrowser objectName=\"pipe\" source=\"%fifo\"/></QWidget>"); },
     nullptr, Outcome::Built, &textBrowsersEmpty},
#ifdef Q_OS_WIN
    // Device names that Windows keeps in every folder, and its device namespace (through
    // which Wine reaches /dev/zero). CON would wait for console input for ever.
    {"ui: NUL", false, nullptr, "NUL", Outcome::Null, nullptr},
    {"ui: CON in a folder, with an extension", false, nullptr, "%dir/con.xml", Outcome::Null,
     nullptr},
    {"ui: device namespace", false, nullptr, "\\\\.\\NUL", Outcome::Null, nullptr},
    {"ui: text browser showing Windows devices", false,
     [] {
         return ui("<QWidget><QTextBrowser objectName=\"nul\" source=\"NUL\"/>"
                   "<QTextBrowser objectName=\"con\" source=\"CON\"/>"
                   "<QTextBrowser objectName=\"conin\" source=\"conin$\"/>"
                   "<QTextBrowser objectName=\"aux\" source=\"C:/folder/Aux.txt\"/>"
                   "<QTextBrowser objectName=\"com\" source=\"file:///C:/com1\"/>"
                   "<QTextBrowser objectName=\"namespace\" source=\"//./NUL\"/>"
                   "<QTextBrowser objectName=\"wine\" source=\"//./Z:/dev/zero\"/></QWidget>");
     },
     nullptr, Outcome::Built, &textBrowsersEmpty},
    {"menu: NUL", true, nullptr, "NUL", Outcome::Refused, nullptr},
    {"menu: CON", true, nullptr, "CON", Outcome::Refused, nullptr},
#endif
    {"ui: include cycle through two files", false, nullptr, ":/loader/cycle_a.xml", Outcome::Built,
     &cycleCutOnce},
    {"ui: file that includes itself", false, nullptr, ":/loader/cycle_self.xml", Outcome::Built,
     nullptr},
    // A document type with an internal subset is refused before parsing: the parser would
    // expand none of its entities.
    {"ui: DOCTYPE with an entity bomb", false,
     [] {
         return "<?xml version=\"1.0\"?><!DOCTYPE orvex [<!ENTITY a \"" + QByteArray(1000, 'a') +
                "\">" + repeated("<!ENTITY b \"&a;&a;&a;&a;\">", 100) + "]>" +
                ui("<QLabel text=\"" + repeated("&b;", 100000) + "\"/>");
     },
     nullptr, Outcome::Null, nullptr},
    {"ui: 100,000 undeclared entity references", false,
     [] { return ui("<QLabel text=\"" + repeated("&b;&#x41;&amp;", 100000) + "\"/>"); }, nullptr,
     Outcome::Built, nullptr},

    // Menu files
    {"menu: billion laughs", true, nullptr, "%data/menus/billion_laughs.xml", Outcome::Refused,
     nullptr},
    {"menu: one entity, many references", true, nullptr, "%data/menus/quadratic_blowup.xml",
     Outcome::Refused, nullptr},
    {"menu: external entity", true,
     [] {
         return menu("<i text=\"&x;\"/>",
                     "<!DOCTYPE menus [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
     },
     nullptr, Outcome::Refused, nullptr},
    {"menu: an internal entity in a few texts", true,
     [] {
         return menu("<i text=\"&app;\"/><i text=\"About &app;\"/>",
                     "<!DOCTYPE menus [<!ENTITY app \"Orvex\">]>");
     },
     nullptr, Outcome::Read, nullptr},
    {"menu: parameter entities that declare entities again and again", true,
     [] {
         return menu("<i/>", "<!DOCTYPE menus [<!ENTITY % d '" +
                                 repeated("<!ENTITY x \"aaaa\">", 100) + "'>" +
                                 repeated("%d;", 20000) + "]>");
     },
     nullptr, Outcome::Refused, nullptr},
    {"menu: a long attribute default for every element", true,
     [] {
         return menu(repeated("<i/>", 20000), "<!DOCTYPE menus [<!ATTLIST i text CDATA \"" +
                                                  QByteArray(100000, 'y') + "\">]>");
     },
     nullptr, Outcome::Refused, nullptr},
    {"menu: 10,000 entities, one reference", true,
     [] {
         QByteArray subset;
         for (int i = 0; i < 10000; ++i)
             subset += "<!ENTITY e" + QByteArray::number(i) + " \"v\">";
         return menu("<i text=\"&e0;\"/>", "<!DOCTYPE menus [" + subset + "]>");
     },
     nullptr, Outcome::Refused, nullptr},
    {"menu: predefined and character entities", true,
     [] { return menu("<i text=\"&amp;&lt;&#x4e2d;&#65;\"/>"); }, nullptr, Outcome::Read, nullptr},
    {"menu: DOCTYPE without entities", true,
     [] { return menu("<i/>", "<!DOCTYPE menus [<!ELEMENT menus ANY>]>"); }, nullptr, Outcome::Read,
     nullptr},
    {"menu: 10 MB attribute value", true,
     [] { return menu("<i text=\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"/>"); }, nullptr,
     Outcome::Read, nullptr},
    {"menu: 10,000 items", true, [] { return menu(repeated("<i id=\"x\" text=\"x\"/>", 10000)); },
     nullptr, Outcome::Read, nullptr},
    {"menu: 1,000,000 levels", true,
     [] { return menu(repeated("<i>", 1000000) + repeated("</i>", 1000000)); }, nullptr,
     Outcome::Refused, nullptr},
    {"menu: invalid UTF-8", true, [] { return menu("<i text=\"a\xc3\x28\xff\xed\xa0\x80z\"/>"); },
     nullptr, Outcome::Read, nullptr},
    {"menu: UTF-8 byte-order mark", true, [] { return QByteArray("\xef\xbb\xbf") + menu("<i/>"); },
     nullptr, Outcome::Read, nullptr},
    // Decoded as UTF-8 whatever the declaration says; a byte-order mark still counts.
    {"menu: UTF-16 with a byte-order mark", true, [] { return utf16(menu("<i/>")); }, nullptr,
     Outcome::Read, nullptr},
    {"menu: UTF-16 with a byte-order mark, 300 items", true,
     [] { return utf16(menu(repeated("<i id=\"x\"/>", 300))); }, nullptr, Outcome::Read, nullptr},
    {"menu: UTF-16 without a byte-order mark", true, [] { return utf16(menu("<i/>")).mid(2); },
     nullptr, Outcome::Refused, nullptr},
    {"menu: a directory", true, nullptr, "%dir", Outcome::Refused, nullptr},
    {"menu: an endless device", true, nullptr, "/dev/zero", Outcome::Refused, nullptr},
    {"menu: a named pipe", true, nullptr, "%fifo", Outcome::Refused, nullptr},
    {"menu: submenu that is a named pipe", true,
     [] { return menu("<i id=\"m\" submenu=\"%fifo\"/>"); }, nullptr, Outcome::Read, nullptr},
    {"menu: submenu cycle through two files", true, nullptr, "%data/menus/cycle_a.xml",
     Outcome::Read, nullptr},
    {"menu: submenu that is its own file", true, nullptr, "%data/menus/self.xml", Outcome::Read,
     nullptr},
    // Each menu opens the next one twice: no cycle, twice the entries per level.
    {"menu: fan-out through one file, 30 levels", true,
     [] {
         QByteArray content = "<menus><m>";
         for (int i = 1; i <= 30; ++i) {
             const QByteArray entry =
                 "<i id=\"l" + QByteArray::number(i) + "\" submenu=\"hostile.xml\"/>";
             content += entry + entry + repeated("<i id=\"p\"/>", 48) + "</" +
                        (i == 1 ? QByteArray("m") : "l" + QByteArray::number(i - 1)) + "><l" +
                        QByteArray::number(i) + ">";
         }
         return content + "<i id=\"leaf\"/></l30></menus>";
     },
     nullptr, Outcome::Read, nullptr},
    {"menu: submenu that is an endless device", true,
     [] { return menu("<i id=\"m\" submenu=\"/dev/zero\"/><i id=\"d\" submenu=\"/\"/>"); }, nullptr,
     Outcome::Read, nullptr},
};

// Entries below a menu, following submenus.
int entryCount(const QMenu *menu)
{
    int count = 0;
    for (const QAction *action : menu->actions())
        count += 1 + (action->menu() ? entryCount(action->menu()) : 0);
    return count;
}

} // namespace

Q_DECLARE_METATYPE(const HostileCase *)

class tst_HostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void load_data();
    void load();

private:
    QString pathOf(const HostileCase &hostile, bool *needsPipe);
    QString fifoPath() const { return m_dir.filePath(QStringLiteral("pipe")); }
    QString withPlaceholders(QString path) const
    {
        return path.replace(QStringLiteral("%fifo"), fifoPath())
            .replace(QStringLiteral("%dir"), m_dir.path())
            .replace(QStringLiteral("%data/"), OrvexTest::dataPath(QString()));
    }

    QTemporaryDir m_dir;
};

void tst_HostileFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifdef Q_OS_UNIX
    // Nobody ever writes to it: opening it to read would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(fifoPath()).constData(), 0600), 0);
#endif
    // Beside the include root "root", a folder whose name begins with the same characters.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("root")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("root2")));
    QVERIFY(!OrvexTest::writeFile(m_dir, QStringLiteral("root2/b.xml"),
                                  "<orvex><QLabel objectName=\"outside\"/></orvex>")
                 .isEmpty());
}

void tst_HostileFiles::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

QString tst_HostileFiles::pathOf(const HostileCase &hostile, bool *needsPipe)
{
    if (hostile.path) {
        *needsPipe = std::strstr(hostile.path, "%fifo") != nullptr;
        return withPlaceholders(QString::fromUtf8(hostile.path));
    }
    QByteArray content = hostile.content();
    *needsPipe = content.contains("%fifo");
    content.replace("%fifo", fifoPath().toUtf8());
    return OrvexTest::writeFile(m_dir, QStringLiteral("hostile.xml"), content);
}

void tst_HostileFiles::load_data()
{
    QTest::addColumn<const HostileCase *>("hostile");
    for (const HostileCase &hostile : hostileCases)
        QTest::newRow(hostile.name) << &hostile;
}

void tst_HostileFiles::load()
{
    QFETCH(const HostileCase *, hostile);
    // Far above what any case takes in the sanitizer build, far below CTest's timeout.
    const OrvexTest::Watchdog watchdog(QByteArray("case \"") + hostile->name + '"', 30);
    bool needsPipe = false;
    const QString path = pathOf(*hostile, &needsPipe);
    if (needsPipe && !QFileInfo::exists(fifoPath()))
        QSKIP("no named pipes on this system");
    QVERIFY(!path.isEmpty());
    // Under Wine /dev/zero opens, although Windows says no such file exists.
    if (path.startsWith(QLatin1String("/dev/")) && !QFile(path).open(QIODevice::ReadOnly))
        QSKIP("no such device here");

    if (!hostile->menuFile) {
        QWidget parent;
        QOrvexLoadOptions options;
        options.setStrict(hostile->strict);
        if (hostile->includeRoot)
            options.setIncludeRoot(withPlaceholders(QString::fromUtf8(hostile->includeRoot)));
        QWidget *top = QOrvex::createFromFile(path, &parent, options);
        QCOMPARE(top != nullptr, hostile->outcome == Outcome::Built);
        if (top && hostile->check)
            hostile->check(top);
        return;
    }

    // Submenu paths are relative to the folder of the fixture files.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QFileInfo(path).absolutePath());
    {
        Zent::QXmlMenuEx xmlMenu;
        std::fflush(stdout);
        const bool read = xmlMenu.parserXMLMenu(path, QString());
        std::fflush(stdout);
        QCOMPARE(read, hostile->outcome == Outcome::Read);
        if (read) {
            xmlMenu.buildEntries();
            QCOMPARE(entryCount(&xmlMenu) >= xmlMenu.getItemList().size(), true);
        } else {
            QVERIFY(xmlMenu.getItemList().isEmpty());
        }
    }
    QDir::setCurrent(previous);
}

QTEST_MAIN(tst_HostileFiles)
#include "tst_hostilefiles.moc"

// Translated UI files: the texts orvex-preview --extract-strings writes into a .ts file,
// made into .qm files by Qt's lrelease, the loaded texts translated through them, and the
// built tree translated again when the language changes.

#include "orvextest.h"

#include <QOrvex>
#include <QXmlMenuEx>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>

using Kind = QOrvexDiagnostic::Kind;

namespace {

// Every text of tests/data/translations/form.xml (and the part.xml it includes) that a
// person sees, where the test finds it, and whether the file lets it be translated.
struct ShownText
{
    // Key under which shownIn() stores the same text: an object name and a property, or a made-up
    // key for tabs, pages and items. The comparison is between whole maps, so a key spelled
    // differently here and there fails as a missing entry plus an extra one.
    const char *where;
    const char *source;
    // A null comment becomes an empty string in expectedTexts(), and translationOf() then adds no
    // slash. A text with a comment is a message of its own: "Open" occurs twice below, as "verb"
    // and as "adjective", and the two get different translations.
    const char *comment;
    // False for a text that has to look the same in every language. expectedTexts() then returns
    // the source as it stands, so such a row fails if the loader translates too much.
    bool translated;
};

// 30 rows, 4 of them not translated, which leaves the 26 texts
// extractorListsEveryTextWithItsPlace() expects. A text added to form.xml needs a row here, a line
// in shownIn() and, if it can be translated, a line and a new count in that test.
const ShownText shownTexts[] = {
    {"dialog.windowTitle", "Settings", nullptr, true},
    {"label.text", "Name:", nullptr, true},
    {"label.toolTip", "Your full name", nullptr, true},
    {"label.statusTip", "Shown below", nullptr, true},
    {"label.whatsThis", "The name others see", nullptr, true},
    {"edit.text", "%1 MB", nullptr, false}, // tr.notr.text
    {"edit.placeholderText", "Jane Doe", nullptr, true},
    {"openFile.text", "Open", "verb", true},
    {"openState.text", "Open", "adjective", true},
    {"box.title", "Options", nullptr, true},
    {"box.styleSheet", "font-weight: bold", nullptr, false}, // no text for people
    {"tabs.0", "&General", nullptr, true},
    {"tabs.0.toolTip", "The basics", nullptr, true},
    {"tabs.1", "Network", nullptr, false}, // tr.notr.page.title
    {"toolBox.0", "First page", nullptr, true},
    {"toolBox.0.toolTip", "Read me first", nullptr, true},
    {"plan.personal", "Personal", nullptr, true},
    {"plan.personal.data", "personal", nullptr, false}, // the program's, not a person's
    {"plan.team", "Team", nullptr, true},
    {"plan.team.toolTip", "Up to ten members", nullptr, true},
    {"list.0", "Archived", nullptr, true},
    {"tree.header", "Region", nullptr, true},
    {"tree.eu", "Europe", nullptr, true},
    {"tree.eu.1", "fast", nullptr, true},
    {"tree.as", "Asia", nullptr, true},
    {"tree.tokyo", "Tokyo", nullptr, true},
    {"table.header", "Plan", nullptr, true},
    {"table.row", "first", nullptr, true},
    {"table.cell", "Free", nullptr, true},
    {"remember.text", "Remember me", nullptr, true}, // from part.xml, context "part"
};

// What the test's translations make of a text: "de:Open/verb".
QString translationOf(const QString &language, const QString &source, const QString &comment)
{
    // Used on both sides: translateTs() writes these strings into the .ts file and expectedTexts()
    // predicts them on the widgets. For "de", "Open" and "verb" it gives "de:Open/verb"; without a
    // comment, "de:Name:".
    return language + QLatin1Char(':') + source +
           (comment.isEmpty() ? QString() : QLatin1Char('/') + comment);
}

// The texts form.xml should show in \a language (empty: as written).
QMap<QString, QString> expectedTexts(const QString &language)
{
    // A map, so that the order in which texts are collected does not matter to the comparison with
    // shownIn(). A key used twice in shownTexts would silently keep just the later row.
    QMap<QString, QString> texts;
    for (const ShownText &text : shownTexts) {
        const QString source = QString::fromUtf8(text.source);
        texts.insert(QLatin1String(text.where),
                     language.isEmpty() || !text.translated
                         ? source
                         : translationOf(language, source, QString::fromUtf8(text.comment)));
    }
    return texts;
}

template<typename T>
T *child(QWidget *top, const char *name)
{
    // Looks below the top widget, not at the widget itself, and gives nullptr when the name is
    // absent or belongs to another type. Callers here use the result unchecked, so the object has
    // to exist.
    return top->findChild<T *>(QLatin1String(name));
}

// The texts form.xml's tree shows now, under the names shownTexts uses.
QMap<QString, QString> shownIn(QWidget *top)
{
    QMap<QString, QString> texts;
    // Reads any property by its name, so one helper serves widgets of different classes. An object
    // that is not found adds no entry, and the map comparison then reports the missing key.
    const auto property = [&](const char *object, const char *name) {
        // The top widget is tested by hand because findChild() searches descendants only; "dialog"
        // is the top widget of form.xml.
        if (QObject *found = top->objectName() == QLatin1String(object)
                                 ? top
                                 : top->findChild<QObject *>(QLatin1String(object)))
            texts.insert(QStringLiteral("%1.%2").arg(QLatin1String(object), QLatin1String(name)),
                         found->property(name).toString());
    };
    property("dialog", "windowTitle");
    for (const char *name : {"text", "toolTip", "statusTip", "whatsThis"})
        property("label", name);
    property("edit", "text");
    property("edit", "placeholderText");
    property("openFile", "text");
    property("openState", "text");
    property("box", "title");
    property("box", "styleSheet");
    property("remember", "text");

    // From here on the widgets are used without a null check. A test that has deleted some of
    // them, such as retranslateSkipsWidgetsDeletedSince(), therefore has to look at single widgets
    // instead of calling shownIn().
    auto *tabs = child<QTabWidget>(top, "tabs");
    texts.insert(QStringLiteral("tabs.0"), tabs->tabText(0));
    texts.insert(QStringLiteral("tabs.0.toolTip"), tabs->tabToolTip(0));
    texts.insert(QStringLiteral("tabs.1"), tabs->tabText(1));
    auto *toolBox = child<QToolBox>(top, "toolBox");
    texts.insert(QStringLiteral("toolBox.0"), toolBox->itemText(0));
    texts.insert(QStringLiteral("toolBox.0.toolTip"), toolBox->itemToolTip(0));
    auto *plan = child<QComboBox>(top, "plan");
    // Entries are found by their data, which no language changes; their texts differ from one
    // language to the next and could not serve as a key. An entry that is missing gives index -1,
    // and its text then comes out empty.
    const int personal = plan->findData(QStringLiteral("personal"));
    const int team = plan->findData(QStringLiteral("team"));
    texts.insert(QStringLiteral("plan.personal"), plan->itemText(personal));
    // The data was already used to find the entry; storing it again makes the map state outright
    // that it stays "personal" in every language.
    texts.insert(QStringLiteral("plan.personal.data"), plan->itemData(personal).toString());
    texts.insert(QStringLiteral("plan.team"), plan->itemText(team));
    texts.insert(QStringLiteral("plan.team.toolTip"),
                 plan->itemData(team, Qt::ToolTipRole).toString());
    texts.insert(QStringLiteral("list.0"), child<QListWidget>(top, "list")->item(0)->text());

    // The tree sorts: its items are found by their data, wherever they went.
    auto *tree = child<QTreeWidget>(top, "tree");
    texts.insert(QStringLiteral("tree.header"), tree->headerItem()->text(0));
    // The iterator walks the whole tree, nested items included, and yields a null item at the end,
    // which stops the loop.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        // The data in column 0 makes the key, so an item whose data is "eu" is stored as "tree.eu"
        // whatever row the sorting gave it under its present text.
        const QString key = QStringLiteral("tree.") + item->data(0, Qt::UserRole).toString();
        texts.insert(key, item->text(0));
        // The second column is recorded where it has a text. shownTexts expects that for
        // "tree.eu.1" alone, so a text turning up in another item's second column adds a key that
        // fails the comparison.
        if (!item->text(1).isEmpty())
            texts.insert(key + QStringLiteral(".1"), item->text(1));
    }
    auto *table = child<QTableWidget>(top, "table");
    texts.insert(QStringLiteral("table.header"), table->horizontalHeaderItem(0)->text());
    texts.insert(QStringLiteral("table.row"), table->verticalHeaderItem(0)->text());
    texts.insert(QStringLiteral("table.cell"), table->item(0, 0)->text());
    return texts;
}

struct Run
{
    // Stays -1 for a program that could not be started, ran out of time or crashed. The tests
    // compare with 0, 1 and 2, so none of these cases can pass for a real exit code.
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    // Runs the program to its end and collects both output streams. The process object lives in
    // this function: when it returns early, the destructor kills a program that is still running.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the program create widgets on a machine without a display. It replaces any value
    // inherited from the environment of the test.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Waits up to 120000 ms, that is two minutes. A program that cannot be started ends up here
    // too, and the default Run with exit code -1 is how initTestCase() recognises a tool that is
    // unusable on this machine.
    if (!process.waitForFinished(120000))
        return Run{};
    // Lines end as on this system; the tests compare "\n".
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    // After a crash the exit code has no meaning, so it is replaced by -1 instead of being passed
    // on.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

Run preview(const QStringList &arguments)
{
    return run(QStringLiteral(ORVEX_PREVIEW_BINARY), arguments);
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    // translateTs() turns that into a failure because it then has nothing to write.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Fills every message of a .ts file as a translator would: "LANGUAGE:source/comment".
bool translateTs(const QString &ts, const QString &language)
{
    // Works on the text of the file rather than on parsed XML, so everything outside the filled
    // messages stays byte for byte as the extractor or lupdate wrote it.
    QString text = readAll(ts);
    // Captures the source (1), the optional comment element with its leading space (2), the
    // comment's text (3) and the space before the translation (4). It matches messages whose
    // translation is unfinished and empty; finished, begun and vanished ones are left as they are.
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>(\\s*<comment>(.*?)</comment>)?(\\s*)"
                       "<translation type=\"unfinished\">\\s*</translation>"));
    QString filled;
    // End of the previous match. The stretch from here to the next match is copied unchanged,
    // which keeps contexts, locations and messages that need no filling.
    int last = 0;
    auto matches = message.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        filled += text.mid(last, match.capturedStart() - last);
        // The four values go through one call of arg(), which replaces all places in a single
        // pass; chained calls would also replace a "%1" inside a source text. The captured source
        // is still escaped XML, so "&amp;General" becomes "de:&amp;General" and reads back as
        // "de:&General". Without the type attribute the message counts as finished.
        filled += QStringLiteral("<source>%1</source>%2%3<translation>%4</translation>")
                      .arg(match.captured(1), match.captured(2), match.captured(4),
                           translationOf(language, match.captured(1), match.captured(3)));
        last = match.capturedEnd();
    }
    // The rest after the last match; when nothing matched, this is the whole file.
    filled += text.mid(last);
    QFile file(ts);
    // Writing nothing counts as failure, which also covers a .ts file that could not be read
    // above. The file object closes on return, so the new content is on disk before lrelease reads
    // it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(filled.toUtf8()) > 0;
}

//! One message of a .ts file, as a line that tests compare.
struct TsMessage
{
    // The type is "unfinished", "vanished" or "obsolete", and empty for a finished translation.
    QString context, source, comment, type, translation;
    QStringList locations;

    QString toString() const
    {
        // Six fields in a fixed order, with empty ones kept. "small|Kept|||Behalten|small.xml:2"
        // is context "small", source "Kept", no comment, a finished translation "Behalten" and one
        // place. A vanished message has no place, so its line ends with the bar.
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(context, source, comment, type, translation, locations.join(QLatin1Char(' ')));
    }
};

QStringList readTs(const QString &path, QString *language = nullptr)
{
    // Returns the messages in the order of the file, one line each; a test that does not care
    // about the order sorts them. If a language pointer is given, it receives the language
    // attribute of the TS element.
    QFile file(path);
    // The failure comes back as a line of its own, so the caller's QCOMPARE fails and prints the
    // reason.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot open")};
    QXmlStreamReader reader(&file);
    QStringList messages;
    QString context;
    TsMessage message;
    while (!reader.atEnd()) {
        reader.readNext();
        // A message is complete at its end tag. This check has to come before the next one, which
        // skips everything that is not a start tag.
        if (reader.isEndElement() && reader.name() == QLatin1String("message"))
            messages << message.toString();
        if (!reader.isStartElement())
            continue;
        // The context holds for every message up to the next "name" element. A "message" start tag
        // replaces the whole record, so that no comment or location of the previous message is
        // carried over.
        const auto name = reader.name();
        if (name == QLatin1String("TS") && language)
            *language = reader.attributes().value(QLatin1String("language")).toString();
        else if (name == QLatin1String("name"))
            context = reader.readElementText();
        else if (name == QLatin1String("message"))
            message = TsMessage{context, {}, {}, {}, {}, {}};
        else if (name == QLatin1String("source"))
            message.source = reader.readElementText();
        else if (name == QLatin1String("comment"))
            message.comment = reader.readElementText();
        else if (name == QLatin1String("location"))
            message.locations << reader.attributes().value(QLatin1String("filename")).toString() +
                                     QLatin1Char(':') +
                                     reader.attributes().value(QLatin1String("line")).toString();
        else if (name == QLatin1String("translation")) {
            // The attribute is read before the text, because readElementText() moves the reader on
            // to the end tag, where the attributes are gone.
            message.type = reader.attributes().value(QLatin1String("type")).toString();
            message.translation = reader.readElementText();
        }
    }
    // Broken XML adds one more line, so a file damaged after its last message does not compare
    // equal to the expected list.
    if (reader.hasError())
        messages << reader.errorString();
    return messages;
}

// Translates every text to "PREFIXcontext|source[/disambiguation]", without a .qm file.
class PrefixTranslator : public QTranslator
{
public:
    explicit PrefixTranslator(const QString &prefix) : m_prefix(prefix) {}

    // A QTranslator that has loaded no file reports itself as empty, and Qt does not announce a
    // change of language for an empty one. Saying "not empty" makes this translator count like a
    // loaded one.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        // No text in these tests has a plural form, so the number is not used.
        Q_UNUSED(n)
        QString text =
            m_prefix + QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source);
        // Null and empty are treated alike here: both mean that the text has no comment. The class
        // Everything further down tells the two apart.
        if (disambiguation && *disambiguation)
            text += QLatin1Char('/') + QString::fromUtf8(disambiguation);
        // With the prefix "t:", the text "Hello" of notr.xml becomes "t:notr|Hello". The result
        // shows which context the loader asked for, and not just that it asked.
        return text;
    }

private:
    QString m_prefix;
};

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs after every test function and after every row of a data-driven one, also when a check
    // failed halfway. That is why tests may leave their installed translators in m_installed.
    void cleanup();

    // First: it needs a process in which no translator was installed yet.
    void byDefaultTranslatesOnceATranslatorIsInUse();

    void extractorListsEveryTextWithItsPlace();
    void withoutTheOptionNothingChanges();
    void loadedTextsAreTranslated();
    void languageSwitchRetranslatesTheTree();
    void textsChangedSinceAreKept();
    void retranslateSkipsWidgetsDeletedSince();
    void previewShowsTheTranslatedTree();
    void reExtractingKeepsTranslationsAndMarksVanishedTexts();
    void whatIsTranslated_data();
    void whatIsTranslated();
    void languageSwitchRetranslatesEveryTableCell();
    void extractorSaysWhatTheTsFileLacks_data();
    void extractorSaysWhatTheTsFileLacks();
    void translationAttributeMisuse_data();
    void translationAttributeMisuse();
    void extractedFileNamesItsLanguages_data();
    void extractedFileNamesItsLanguages();
    void sharesTheFileWithLupdate_data();
    void sharesTheFileWithLupdate();
    void textsWithoutALetterStayAsWritten();
    void menuTexts();

private:
    // The widget has no parent, so the caller owns it. Without a list the diagnostics are not
    // collected.
    QWidget *loadForm(bool translate, QList<QOrvexDiagnostic> *diagnostics = nullptr);
    //! Extracts form.xml, fills the .ts for \a language and makes its .qm; the .qm's path.
    QString makeTranslation(const QString &language);

    // The directory and everything in it go away with the test object.
    QTemporaryDir m_dir;
    QString m_form;
    // Empty when lrelease was not found at configure time. One that cannot run gets "unusable: "
    // put in front; no file has that name, so the same existence check that handles a missing tool
    // also skips here.
    QString m_lrelease = QStringLiteral(ORVEX_LRELEASE);
    QString m_lupdate = QStringLiteral(ORVEX_LUPDATE);
    QStringList m_qms;
    // Translators that cleanup() removes and deletes. A test may take one out of use earlier, but
    // must not delete it.
    QList<QTranslator *> m_installed;
};

void tst_Translations::initTestCase()
{
    // A failure in this function keeps the other tests from running, so they can rely on the
    // directory and on both copies being there.
    QVERIFY(m_dir.isValid());
    // A copy, so that the .ts file's places are short and re-extracting may edit the files.
    for (const char *name : {"form.xml", "part.xml"}) {
        const QString source =
            OrvexTest::dataPath(QStringLiteral("translations/") + QLatin1String(name));
        QVERIFY(QFile::copy(source, m_dir.filePath(QLatin1String(name))));
    }
    m_form = m_dir.filePath(QStringLiteral("form.xml"));
    // An lupdate that cannot be run here is treated as not found: with the path cleared,
    // sharesTheFileWithLupdate() skips.
    if (!m_lupdate.isEmpty() && run(m_lupdate, {QStringLiteral("-version")}).exitCode != 0)
        m_lupdate.clear();
    // The building machine's lrelease may be no program this one can start (a cross-build
    // run under Wine): then the tests that need a .qm say so and skip.
    if (!m_lrelease.isEmpty() && run(m_lrelease, {QStringLiteral("-version")}).exitCode != 0)
        m_lrelease = QStringLiteral("unusable: ") + m_lrelease;
}

void tst_Translations::cleanup()
{
    for (QTranslator *translator : qAsConst(m_installed)) {
        // Taken out of the application before it is deleted. For a translator the test has already
        // removed, this call does nothing.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_installed.clear();
    // Windows get their LanguageChange through the event queue. Handling it now keeps the events
    // of one test from reaching the next, and comes before the check for top-level widgets left
    // behind.
    QCoreApplication::processEvents();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

QWidget *tst_Translations::loadForm(bool translate, QList<QOrvexDiagnostic> *diagnostics)
{
    QOrvexLoadOptions options;
    options.setTranslate(translate);
    // form.xml includes part.xml, and both copies lie in m_dir, so that directory is the root for
    // includes.
    options.setIncludeRoot(m_dir.path());
    options.setDiagnostics(diagnostics);
    return QOrvex::createFromFile(m_form, nullptr, options);
}

QString tst_Translations::makeTranslation(const QString &language)
{
    // REQUIRE_TRANSLATION makes the same check first and skips, so an empty result seen there
    // means that a step below failed.
    if (m_lrelease.isEmpty() || !QFileInfo::exists(m_lrelease))
        return QString();
    const QString ts = m_dir.filePath(language + QStringLiteral(".ts"));
    const QString qm = m_dir.filePath(language + QStringLiteral(".qm"));
    // The first test that needs a language makes its .qm, and later tests take the finished file.
    // It would be out of date if a test changed form.xml or part.xml in m_dir.
    if (QFile::exists(qm))
        return qm;
    // Three steps, each needing the one before: extract the texts into a .ts, fill in the
    // translations, let lrelease make the .qm. Any failure gives an empty path.
    const Run extracted = preview({QStringLiteral("--extract-strings"), ts,
                                   QStringLiteral("--include-root"), m_dir.path(), m_form});
    if (extracted.exitCode != 0 || !translateTs(ts, language))
        return QString();
    const Run released = run(m_lrelease, {ts, QStringLiteral("-qm"), qm});
    return released.exitCode == 0 && QFile::exists(qm) ? qm : QString();
}

// Declares the variable in the calling test, so it cannot be wrapped in a block of its own. QSKIP
// and QVERIFY2 return from the function they stand in, which is why this is a macro and why it
// belongs directly in a test function. The last statement leaves its semicolon to the caller.
#define REQUIRE_TRANSLATION(variable, language)                                                    \
    if (m_lrelease.isEmpty() || !QFileInfo::exists(m_lrelease))                                    \
        QSKIP("Qt's lrelease was not found when the tests were configured, or cannot be run "      \
              "here (qttools5-dev-tools)");                                                        \
    const QString variable = makeTranslation(QStringLiteral(language));                            \
    QVERIFY2(!variable.isEmpty(), "extracting, translating or lrelease failed")

static QTranslator *install(const QString &qm, QList<QTranslator *> &installed)
{
    // The translator gets no parent. Once it is in the list, cleanup() deletes it; before that, a
    // failed load has to delete it here, and callers see the null result.
    auto *translator = new QTranslator;
    if (!translator->load(qm)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    installed << translator;
    return translator;
}

void tst_Translations::extractorListsEveryTextWithItsPlace()
{
    // A name of its own, apart from the "de.ts" and "fr.ts" of makeTranslation(). The file has to
    // be absent at the start, or the extractor would update it and not count 26 new texts.
    const QString ts = m_dir.filePath(QStringLiteral("extracted.ts"));
    QFile::remove(ts);
    // part.xml twice (given, and included by form.xml): its text is listed once.
    const Run extracted =
        preview({QStringLiteral("--extract-strings"), ts, QStringLiteral("--include-root"),
                 m_dir.path(), m_form, m_dir.filePath(QStringLiteral("part.xml"))});
    // Of the 30 rows in shownTexts, 4 are not to be translated, which leaves 26. Had part.xml been
    // counted for each time it is read, there would be 27.
    QCOMPARE(extracted.exitCode, 0);
    QCOMPARE(extracted.out, ts + QStringLiteral(": 26 texts (26 new), 0 no longer in the files\n"));

    // Builds the expected line through TsMessage, so the test does not repeat the format. Each
    // text has one place and is unfinished with no translation yet.
    const auto line = [](const char *context, const char *source, const char *comment,
                         const char *place) {
        return TsMessage{QLatin1String(context),
                         QString::fromUtf8(source),
                         QLatin1String(comment),
                         QStringLiteral("unfinished"),
                         QString(),
                         {QLatin1String(place)}}
            .toString();
    };
    // "Open" is listed twice since its comments differ. "Remember me" keeps the context "part" of
    // its own file although form.xml includes it.
    QStringList expected = {
        line("Form", "Settings", "", "form.xml:2"),
        line("Form", "Name:", "", "form.xml:4"),
        line("Form", "Your full name", "", "form.xml:4"),
        line("Form", "Shown below", "", "form.xml:4"),
        line("Form", "The name others see", "", "form.xml:5"),
        line("Form", "Jane Doe", "", "form.xml:6"),
        line("Form", "Open", "verb", "form.xml:7"),
        line("Form", "Open", "adjective", "form.xml:8"),
        line("Form", "Options", "", "form.xml:9"),
        line("Form", "&General", "", "form.xml:11"),
        line("Form", "The basics", "", "form.xml:11"),
        line("Form", "First page", "", "form.xml:15"),
        line("Form", "Read me first", "", "form.xml:15"),
        line("Form", "Personal", "", "form.xml:18"),
        line("Form", "Team", "", "form.xml:19"),
        line("Form", "Up to ten members", "", "form.xml:19"),
        line("Form", "Archived", "", "form.xml:22"),
        line("Form", "Region", "", "form.xml:25"),
        line("Form", "Europe", "", "form.xml:26"),
        line("Form", "fast", "", "form.xml:26"),
        line("Form", "Asia", "", "form.xml:27"),
        line("Form", "Tokyo", "", "form.xml:27"),
        line("Form", "Plan", "", "form.xml:30"),
        line("Form", "first", "", "form.xml:31"),
        line("Form", "Free", "", "form.xml:31"),
        line("part", "Remember me", "", "part.xml:2"),
    };
    QStringList messages = readTs(ts);
    // Both lists are sorted, so this test checks what is listed and where it stands in the UI
    // files, not the order of messages in the .ts file.
    messages.sort();
    expected.sort();
    QCOMPARE(messages, expected);
}

void tst_Translations::withoutTheOptionNothingChanges()
{
    REQUIRE_TRANSLATION(qm, "de");
    // The translator is in use, so texts that stay as written prove that the option was respected
    // and not that a translation was lacking.
    QVERIFY(install(qm, m_installed));
    QList<QOrvexDiagnostic> diagnostics;
    QScopedPointer<QWidget> top(loadForm(false, &diagnostics));
    QVERIFY(top);
    // The tr.* attributes are the format's own: no diagnostic, and nothing translated.
    QCOMPARE(diagnostics.size(), 0);
    QCOMPARE(shownIn(top.data()), expectedTexts(QString()));
    // A tree loaded without translation holds no record of its texts, so there is nothing to
    // retranslate and the call says so with false. The next line looks for that record, a child
    // object known by its name.
    QVERIFY(!QOrvex::retranslate(top.data()));
    QVERIFY(top->findChildren<QObject *>(QStringLiteral("qorvex_translations")).isEmpty());
}

void tst_Translations::loadedTextsAreTranslated()
{
    REQUIRE_TRANSLATION(qm, "de");
    QVERIFY(install(qm, m_installed));
    QList<QOrvexDiagnostic> diagnostics;
    QScopedPointer<QWidget> top(loadForm(true, &diagnostics));
    QVERIFY(top);
    // The tr.* attributes in form.xml are used correctly, so loading with translation reports
    // nothing either.
    QCOMPARE(diagnostics.size(), 0);
    QCOMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("de")));
}

void tst_Translations::languageSwitchRetranslatesTheTree()
{
    REQUIRE_TRANSLATION(german, "de");
    REQUIRE_TRANSLATION(french, "fr");
    QTranslator *de = install(german, m_installed);
    QVERIFY(de);
    QScopedPointer<QWidget> top(loadForm(true));
    QVERIFY(top);
    // Shown like a real window; the switch of language below has to reach it as an event, without
    // a call from the test.
    top->show();
    QCOMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("de")));
    // Loaded into a window of the program: the event reaches it through that window.
    QWidget host;
    QOrvexLoadOptions options;
    options.setTranslate(true);
    options.setIncludeRoot(m_dir.path());
    // The host owns this tree. It is no window of its own, so it covers the second way for the
    // event to arrive.
    QWidget *embedded = QOrvex::createFromFile(m_form, &host, options);
    QVERIFY(embedded);
    host.show();

    // What a host's language menu does; the LanguageChange it sends does the rest.
    QCoreApplication::removeTranslator(de);
    QVERIFY(install(french, m_installed));
    // Retries while events are handled, because the LanguageChange is delivered later than the
    // call that installs the translator. A plain QCOMPARE would still see the German texts.
    QTRY_COMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("fr")));
    QTRY_COMPARE(shownIn(embedded), expectedTexts(QStringLiteral("fr")));

    // No translator left: the texts as written.
    for (QTranslator *translator : qAsConst(m_installed))
        QCoreApplication::removeTranslator(translator);
    // The loop above removes the translators without deleting them, so the German one can be
    // installed again below.
    QTRY_COMPARE(shownIn(top.data()), expectedTexts(QString()));

    // At once, without waiting for the event.
    QCoreApplication::installTranslator(de);
    // Translates within the call and returns true because the tree has a record. That is why a
    // plain QCOMPARE is enough here.
    QVERIFY(QOrvex::retranslate(top.data()));
    QCOMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("de")));
}

void tst_Translations::textsChangedSinceAreKept()
{
    REQUIRE_TRANSLATION(german, "de");
    REQUIRE_TRANSLATION(french, "fr");
    QTranslator *de = install(german, m_installed);
    QScopedPointer<QWidget> top(loadForm(true));
    QVERIFY(top);
    // The program sets a label, the user types into a field, a tab and an entry are renamed.
    child<QLabel>(top.data(), "label")->setText(QStringLiteral("Set by the program"));
    // Each of these changes touches one text of its widget. The expectation below still has the
    // tool tips of the label and of the first tab in French, so what is kept is the single text
    // and not the widget as a whole.
    child<QLineEdit>(top.data(), "edit")->setPlaceholderText(QStringLiteral("Typed"));
    child<QTabWidget>(top.data(), "tabs")->setTabText(0, QStringLiteral("Renamed"));
    child<QListWidget>(top.data(), "list")->item(0)->setText(QStringLiteral("Edited"));
    // Starts from the complete French set and overrides the four changed texts, so the test also
    // fails if an untouched text is left in German.
    QMap<QString, QString> expected = expectedTexts(QStringLiteral("fr"));
    expected[QStringLiteral("label.text")] = QStringLiteral("Set by the program");
    expected[QStringLiteral("edit.placeholderText")] = QStringLiteral("Typed");
    expected[QStringLiteral("tabs.0")] = QStringLiteral("Renamed");
    expected[QStringLiteral("list.0")] = QStringLiteral("Edited");

    QCoreApplication::removeTranslator(de);
    QVERIFY(install(french, m_installed));
    QVERIFY(QOrvex::retranslate(top.data()));
    QCOMPARE(shownIn(top.data()), expected);
}

void tst_Translations::retranslateSkipsWidgetsDeletedSince()
{
    REQUIRE_TRANSLATION(german, "de");
    // Loaded before a translator is installed: the tree shows the texts as written but keeps its
    // record, and the first translation happens after the deletions.
    QScopedPointer<QWidget> top(loadForm(true));
    QVERIFY(top);
    // Widgets, item widgets and pages a program took away after the load.
    delete child<QLabel>(top.data(), "label");
    delete child<QTreeWidget>(top.data(), "tree");
    // Deleting the page also removes its tab, so "Network" moves from index 1 to index 0.
    delete child<QWidget>(top.data(), "general");
    child<QComboBox>(top.data(), "plan")->clear();
    // The record still has entries for objects that are gone. The calls below have to get past
    // them without touching freed memory.
    QVERIFY(install(german, m_installed));
    QVERIFY(QOrvex::retranslate(top.data()));
    // Widgets that are still there are translated as usual, whatever was deleted around them.
    QCOMPARE(child<QPushButton>(top.data(), "openFile")->text(), QStringLiteral("de:Open/verb"));
    // The tab now at index 0 is not the one recorded there. Going by the old index would write
    // "de:&General" over "Network".
    QCOMPARE(child<QTabWidget>(top.data(), "tabs")->tabText(0), QStringLiteral("Network"));
    // The two entries recorded for the emptied box are not put back.
    QCOMPARE(child<QComboBox>(top.data(), "plan")->count(), 0);
}

void tst_Translations::previewShowsTheTranslatedTree()
{
    REQUIRE_TRANSLATION(german, "de");
    const QStringList tree = {QStringLiteral("--tree"), QStringLiteral("--include-root"),
                              m_dir.path(), m_form};
    // The option names the .qm file to translate with; the remaining arguments are shared by all
    // three runs.
    Run shown = preview(QStringList{QStringLiteral("--translation"), german} + tree);
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.out.contains(QStringLiteral("QDialog \"dialog\" windowTitle=\"de:Settings\" (")),
             qPrintable(shown.out));
    QVERIFY2(shown.out.contains(QStringLiteral("QLabel \"label\" text=\"de:Name:\" "
                                               "toolTip=\"de:Your full name\" (")),
             qPrintable(shown.out));
    QVERIFY2(shown.out.contains(QStringLiteral("QLineEdit \"edit\" text=\"%1 MB\" "
                                               "placeholderText=\"de:Jane Doe\" (")),
             qPrintable(shown.out));

    // Without the option the same tree shows the source texts.
    shown = preview(tree);
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.out.contains(QStringLiteral("QPushButton \"openFile\" text=\"Open\" (")),
             qPrintable(shown.out));

    shown = preview(
        QStringList{QStringLiteral("--translation"), m_dir.filePath(QStringLiteral("absent.qm"))} +
        tree);
    // A translation file that is missing ends the program with code 2 before any tree is printed,
    // so the output cannot be mistaken for an untranslated result.
    QCOMPARE(shown.exitCode, 2);
    QCOMPARE(shown.out, QString());
}

void tst_Translations::reExtractingKeepsTranslationsAndMarksVanishedTexts()
{
    // A directory of its own, because this test rewrites its UI file between the runs.
    QTemporaryDir dir;
    const QString ui = dir.filePath(QStringLiteral("small.xml"));
    const QString ts = dir.filePath(QStringLiteral("small_de.ts"));
    const auto writeUi = [&](const QByteArray &labels) {
        OrvexTest::writeFile(dir, QStringLiteral("small.xml"),
                             "<orvex>\n<QWidget windowTitle=\"Kept\">\n" + labels +
                                 "</QWidget>\n</orvex>\n");
    };
    writeUi("<QLabel text=\"Finished\"/>\n<QLabel text=\"Half done\"/>\n"
            "<QLabel text=\"Untouched\"/>\n");
    QCOMPARE(preview({QStringLiteral("--extract-strings"), ts, ui}).exitCode, 0);

    // A translator's work: two finished, one begun, one not.
    QString text = readAll(ts);
    text.replace(QStringLiteral("<TS version=\"2.1\">"),
                 QStringLiteral("<TS version=\"2.1\" language=\"de_DE\">"));
    // The search text repeats the extractor's layout, down to the line break and the 12 spaces. A
    // replace that finds nothing changes nothing, so a different layout shows up later, as missing
    // translations in the comparison.
    for (const auto &done : {qMakePair(QStringLiteral("Kept"), QStringLiteral("Behalten")),
                             qMakePair(QStringLiteral("Finished"), QStringLiteral("Fertig"))})
        text.replace(QStringLiteral("<source>%1</source>\n            <translation "
                                    "type=\"unfinished\"></translation>")
                         .arg(done.first),
                     QStringLiteral("<source>%1</source>\n            <translation>%2"
                                    "</translation>")
                         .arg(done.first, done.second));
    // The text is filled in but the type stays "unfinished". This case is told apart from a
    // finished one when the text vanishes.
    text.replace(QStringLiteral("<source>Half done</source>\n            <translation "
                                "type=\"unfinished\"></translation>"),
                 QStringLiteral("<source>Half done</source>\n            <translation "
                                "type=\"unfinished\">Halb</translation>"));
    QFile file(ts);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    // Three labels go and one comes, while the window title stays.
    writeUi("<QLabel text=\"New\"/>\n");
    Run extracted = preview({QStringLiteral("--extract-strings"), ts, ui});
    QCOMPARE(extracted.exitCode, 0);
    // The 2 texts are "Kept" and "New", of which "New" is new. The 3 others are "Finished", "Half
    // done" and "Untouched".
    QCOMPARE(extracted.out, ts + QStringLiteral(": 2 texts (1 new), 3 no longer in the files\n"));
    QString language;
    // A finished translation of a text that is gone becomes "vanished", a begun one "obsolete",
    // and both lose their place. "Untouched" had no translation to keep and is dropped from the
    // file, though it was counted above.
    QCOMPARE(readTs(ts, &language),
             QStringList({QStringLiteral("small|Kept|||Behalten|small.xml:2"),
                          QStringLiteral("small|Finished||vanished|Fertig|"),
                          QStringLiteral("small|Half done||obsolete|Halb|"),
                          QStringLiteral("small|New||unfinished||small.xml:3")}));
    QCOMPARE(language, QStringLiteral("de_DE"));

    // A text that comes back is live again, with its translation.
    writeUi("<QLabel text=\"New\"/>\n<QLabel text=\"Finished\"/>\n<QLabel text=\"Half done\"/>\n");
    extracted = preview({QStringLiteral("--extract-strings"), ts, ui});
    // "Finished" and "Half done" were still in the file, so they do not count as new. The 4 texts
    // are these two, "Kept" and "New".
    QCOMPARE(extracted.out, ts + QStringLiteral(": 4 texts (0 new), 0 no longer in the files\n"));
    QCOMPARE(readTs(ts),
             QStringList({QStringLiteral("small|Kept|||Behalten|small.xml:2"),
                          QStringLiteral("small|Finished|||Fertig|small.xml:4"),
                          QStringLiteral("small|Half done||unfinished|Halb|small.xml:5"),
                          QStringLiteral("small|New||unfinished||small.xml:3")}));

    // A file that does not load leaves the .ts alone: its texts are not lost.
    const QString before = readAll(ts);
    extracted = preview(
        {QStringLiteral("--extract-strings"), ts, ui, dir.filePath(QStringLiteral("absent.xml"))});
    // One of the two files given does load, yet nothing is written. Otherwise the texts of the
    // other one would be marked as gone.
    QCOMPARE(extracted.exitCode, 2);
    QCOMPARE(readAll(ts), before);

    // Something that is no .ts file is not overwritten.
    const QString notTs = OrvexTest::writeFile(dir, QStringLiteral("notes.ts"), "<notes/>");
    extracted = preview({QStringLiteral("--extract-strings"), notTs, ui});
    // Code 1 is for the .ts file that cannot be used, in contrast to the 2 for an input that does
    // not load.
    QCOMPARE(extracted.exitCode, 1);
    QCOMPARE(readAll(notTs), QStringLiteral("<notes/>"));
}

void tst_Translations::whatIsTranslated_data()
{
    // The file name is part of each row because the context of a text is taken from it.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("label"); // the attributes of a QLabel
    QTest::addColumn<QString>("shown");    // its text, loaded with translation
    QTest::addColumn<QStringList>("extracted");

    const QByteArray hello = "text=\"Hello\"";
    QTest::newRow("tr.notr true") << "notr.xml" << hello + " tr.notr.text=\"true\""
                                  << "Hello" << QStringList();
    // Only "true" keeps a text as written.
    QTest::newRow("tr.notr false") << "notr.xml" << hello + " tr.notr.text=\"false\""
                                   << "t:notr|Hello" << QStringList{"notr|Hello"};
    QTest::newRow("tr.notr 0") << "notr.xml" << hello + " tr.notr.text=\"0\""
                               << "t:notr|Hello" << QStringList{"notr|Hello"};
    QTest::newRow("tr.notr empty") << "notr.xml" << hello + " tr.notr.text=\"\""
                                   << "t:notr|Hello" << QStringList{"notr|Hello"};
    QTest::newRow("tr.notr of another attribute")
        << "notr.xml" << hello + " toolTip=\"Tip\" tr.notr.toolTip=\"true\""
        << "t:notr|Hello" << QStringList{"notr|Hello"};
    // The context is the name without its last suffix only.
    QTest::newRow("context of a name with two dots")
        << "my.dialog.xml" << hello << "t:my.dialog|Hello" << QStringList{"my.dialog|Hello"};
    QTest::newRow("context of a name without a suffix")
        << "dialog" << hello << "t:dialog|Hello" << QStringList{"dialog|Hello"};
    // Had the empty text been looked up, PrefixTranslator would have returned "t:empty|". An empty
    // label proves that it was not, and the next row shows that a comment does not change this.
    QTest::newRow("an empty text") << "empty.xml" << QByteArray("text=\"\"") << "" << QStringList();
    QTest::newRow("an empty text, disambiguated")
        << "empty.xml" << QByteArray("text=\"\" tr.comment.text=\"verb\"") << "" << QStringList();
}

void tst_Translations::whatIsTranslated()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, label);
    QFETCH(QString, shown);
    QFETCH(QStringList, extracted);

    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(
        dir, fileName, "<orvex>\n<QLabel objectName=\"label\" " + label + "/>\n</orvex>\n");
    auto *translator = new PrefixTranslator(QStringLiteral("t:"));
    // Listed before any check can fail, so cleanup() frees the translator in every case.
    m_installed << translator;
    QCoreApplication::installTranslator(translator);
    QOrvexLoadOptions options;
    options.setTranslate(true);
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
    QVERIFY(top);
    // The label is the root of the file and thus the top widget itself, so findChild() would not
    // find it.
    QCOMPARE(static_cast<QLabel *>(top.data())->text(), shown);

    const QString ts = dir.filePath(QStringLiteral("texts.ts"));
    QCOMPARE(preview({QStringLiteral("--extract-strings"), ts, path}).exitCode, 0);
    QStringList messages;
    // Keeps fields 0 to 1 of each line, "context|source"; the comment, type, translation and place
    // are covered by other tests.
    for (const QString &message : readTs(ts))
        messages << message.section(QLatin1Char('|'), 0, 1);
    // The same file goes through the loader above and the extractor here, so the two have to agree
    // on what can be translated and in which context.
    QCOMPARE(messages, extracted);
}

void tst_Translations::languageSwitchRetranslatesEveryTableCell()
{
    QTemporaryDir dir;
    const QString path =
        OrvexTest::writeFile(dir, QStringLiteral("table.xml"),
                             "<orvex><QTableWidget>"
                             "<model.column text=\"c0\"/><model.column text=\"c1\"/>"
                             "<model.column text=\"c2\"/>"
                             "<model.row text=\"r0\"><model.item text=\"a0\"/>"
                             "<model.item text=\"a1\"/><model.item text=\"a2\"/></model.row>"
                             "<model.row text=\"r1\"><model.item text=\"b0\"/><model.item/>"
                             "<model.item text=\"b2\" toolTip=\"tip\"/></model.row>"
                             "</QTableWidget></orvex>");
    auto *first = new PrefixTranslator(QStringLiteral("1:"));
    auto *second = new PrefixTranslator(QStringLiteral("2:"));
    // Both are listed although just the first is installed yet; for one that is not installed,
    // cleanup() merely deletes it.
    m_installed << first << second;
    QCoreApplication::installTranslator(first);
    QOrvexLoadOptions options;
    options.setTranslate(true);
    QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
    auto *table = qobject_cast<QTableWidget *>(top.data());
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 3);

    // Reads the texts in a fixed order: the column headers, then each row's header with its cells,
    // and last the tool tip of the cell in row 1, column 2. The function below lists its sources
    // in the same order.
    const auto shown = [table] {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->horizontalHeaderItem(column)->text();
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << table->verticalHeaderItem(row)->text();
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                // The empty element in the second row creates no item. Showing that as "(none)"
                // also catches an item that retranslating might add there.
                texts << (item ? item->text() : QStringLiteral("(none)"));
            }
        }
        texts << table->item(1, 2)->toolTip();
        return texts;
    };
    const auto expected = [](const QString &prefix) {
        QStringList texts;
        // The null entry stands for the cell without an item. The others become prefix, context
        // and source, such as "1:table|c0", the context being that of table.xml.
        const char *const sources[] = {"c0", "c1", "c2", "r0",    "a0", "a1",
                                       "a2", "r1", "b0", nullptr, "b2", "tip"};
        for (const char *source : sources)
            texts << (source ? prefix + QStringLiteral("table|") + QLatin1String(source)
                             : QStringLiteral("(none)"));
        return texts;
    };
    QCOMPARE(shown(), expected(QStringLiteral("1:")));

    QCoreApplication::removeTranslator(first);
    QCoreApplication::installTranslator(second);
    // Called directly, so the test needs no event loop, and the comparison below covers headers,
    // cells and the tool tip at once.
    QVERIFY(QOrvex::retranslate(top.data()));
    QCOMPARE(shown(), expected(QStringLiteral("2:")));
}

void tst_Translations::extractorSaysWhatTheTsFileLacks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("said"); // a line of standard error, after the file name

    // The position is that of the attribute: in the second line, "tr.notr.txt" starts at column
    // 18.
    QTest::newRow("tr.notr naming no attribute")
        << QByteArray("<orvex>\n<QLabel text=\"a\" tr.notr.txt=\"true\"/>\n</orvex>")
        << ":2:18: warning: \"tr.notr.txt\" names no attribute of \"QLabel\"; the attribute "
           "is ignored [translation-misuse]";
    // The expected text stops after "warning: ", so this row fixes the place and the severity but
    // not the wording. The next row does the same.
    QTest::newRow("unknown tag")
        << QByteArray("<orvex>\n<QWidget>\n<NoSuchWidget text=\"a\"/>\n</QWidget>\n</orvex>")
        << ":3:1: warning: ";
    QTest::newRow("nested file that does not load")
        << QByteArray("<orvex>\n<QWidget xmlPath=\"absent.xml\"/>\n</orvex>") << ":2:10: warning: ";
}

void tst_Translations::extractorSaysWhatTheTsFileLacks()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = OrvexTest::writeFile(dir, QStringLiteral("lacking.xml"), file);
    const QString ts = dir.filePath(QStringLiteral("lacking.ts"));
    const Run extracted = preview({QStringLiteral("--extract-strings"), ts,
                                   QStringLiteral("--include-root"), dir.path(), path});
    // What the extractor has to leave out is a warning and no failure: the rest of the texts is
    // still written.
    QCOMPARE(extracted.exitCode, 0);
    // filter() keeps lines containing the path and the expected text, and exactly one may remain,
    // so a warning given twice fails as well.
    QVERIFY2(extracted.err.split(QLatin1Char('\n')).filter(path + said).size() == 1,
             qPrintable(extracted.err));
}

void tst_Translations::translationAttributeMisuse_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each row holds the complete message, so a change of wording in the library has to be
    // repeated here.
    QTest::addColumn<QString>("expected"); // line:column: message, after the file name

    QTest::newRow("names no attribute")
        << QByteArray("<orvex>\n<QLabel tr.comment.text=\"verb\"/>\n</orvex>")
        << ":2:9: warning: \"tr.comment.text\" names no attribute of \"QLabel\"; the "
           "attribute is ignored [translation-misuse]";
    QTest::newRow("names no text")
        << QByteArray("<orvex>\n<QLabel objectName=\"a\" tr.notr.objectName=\"true\"/>\n</orvex>")
        << ":2:24: warning: \"tr.notr.objectName\" names \"objectName\", which is no text for "
           "people and is never translated; the attribute is ignored [translation-misuse]";
    QTest::newRow("item data")
        << QByteArray("<orvex>\n<QComboBox>\n<model.item data=\"x\" tr.comment.data=\"y\"/>"
                      "\n</QComboBox>\n</orvex>")
        << ":3:22: warning: \"tr.comment.data\" names \"data\", which is no text for people and "
           "is never translated; the attribute is ignored [translation-misuse]";
    QTest::newRow("unknown")
        << QByteArray("<orvex>\n<QLabel text=\"a\" tr.note=\"b\"/>\n</orvex>")
        << ":2:18: warning: \"tr.note\" is unknown (the translation attributes are "
           "\"tr.context\" on \"orvex\", \"tr.notr.NAME\" and \"tr.comment.NAME\"); the "
           "attribute is ignored [translation-misuse]";
    QTest::newRow("context below the root")
        << QByteArray("<orvex>\n<QLabel tr.context=\"A\"/>\n</orvex>")
        << ":2:9: warning: \"tr.context\" belongs on the root element \"orvex\"; the attribute "
           "is ignored [translation-misuse]";
    // Unlike in the rows above, the attribute is a valid one in its right place; its empty value
    // is what is reported, and the file's name serves as the context.
    QTest::newRow("empty context")
        << QByteArray("<orvex tr.context=\"\">\n<QLabel/>\n</orvex>")
        << ":1:8: warning: an empty \"tr.context\": the file's name is its context "
           "[translation-misuse]";
    QTest::newRow("other on the root")
        << QByteArray("<orvex tr.notr.text=\"true\">\n<QLabel/>\n</orvex>")
        << ":1:8: warning: \"tr.notr.text\" means nothing on \"orvex\" (it takes "
           "\"tr.context\" only); the attribute is ignored [translation-misuse]";
}

void tst_Translations::translationAttributeMisuse()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("misuse.xml"), file);
    // Alike with and without translation: the attributes are checked either way.
    for (const bool translate : {false, true}) {
        // A fresh list for each round, so the count below belongs to one load.
        QList<QOrvexDiagnostic> diagnostics;
        QOrvexLoadOptions options;
        options.setDiagnostics(&diagnostics);
        options.setTranslate(translate);
        QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
        // Misuse is a warning, so the tree is built all the same.
        QVERIFY(top);
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics.first().kind(), Kind::TranslationMisuse);
        QCOMPARE(diagnostics.first().toString(), path + expected);
    }
}

void tst_Translations::extractedFileNamesItsLanguages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("existing"); // the TS element of a file already there
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sourceLanguage");
    // Whether the extractor says on standard error that it leaves the file's language as it is.
    QTest::addColumn<bool>("warned");

    // As lupdate guesses from the name.
    QTest::newRow("app_de") << "app_de.ts" << QByteArray() << QStringList() << "de_DE"
                            << "en" << false;
    // Both parts at the end count as the language, and "my_app" is not taken for one. In the row
    // before, "de" alone is completed to "de_DE".
    QTest::newRow("my_app_pt_BR") << "my_app_pt_BR.ts" << QByteArray() << QStringList() << "pt_BR"
                                  << "en" << false;
    QTest::newRow("no language in the name")
        << "app.ts" << QByteArray() << QStringList() << QString() << "en" << false;
    QTest::newRow("--target-language")
        << "app.ts" << QByteArray()
        << QStringList{QStringLiteral("--target-language"), QStringLiteral("fr"),
                       QStringLiteral("--source-language"), QStringLiteral("en_GB")}
        << "fr"
        << "en_GB" << false;
    QTest::newRow("a file without them gets them")
        << "app_de.ts" << QByteArray("<TS version=\"2.1\">") << QStringList() << "de_DE"
        << "en" << false;
    // The file says "nl" and the option says "fr": the file wins, and the user is told. The source
    // language "de" stays too, in place of the default "en".
    QTest::newRow("the file's own stay")
        << "app_de.ts" << QByteArray("<TS version=\"2.1\" language=\"nl\" sourcelanguage=\"de\">")
        << QStringList{QStringLiteral("--target-language"), QStringLiteral("fr")} << "nl"
        << "de" << true;
}

void tst_Translations::extractedFileNamesItsLanguages()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QFETCH(QStringList, options);
    QFETCH(QString, language);
    QFETCH(QString, sourceLanguage);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    const QString ui = OrvexTest::writeFile(dir, QStringLiteral("small.xml"),
                                            "<orvex><QLabel text=\"Name\"/></orvex>");
    const QString ts = dir.filePath(name);
    // An empty value means that the file does not exist yet. Otherwise the row supplies the start
    // tag and the end tag is added here, which makes a .ts file without messages.
    if (!existing.isEmpty())
        OrvexTest::writeFile(dir, name, "<?xml version=\"1.0\"?>\n" + existing + "</TS>\n");
    const Run extracted =
        preview(QStringList{QStringLiteral("--extract-strings"), ts} + options + QStringList{ui});
    QCOMPARE(extracted.exitCode, 0);
    QCOMPARE(extracted.err.contains(QLatin1String("it stays so")), warned);
    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    // Goes to the root element, TS, whose attributes are checked below.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.attributes().value(QLatin1String("language")).toString(), language);
    QCOMPARE(reader.attributes().value(QLatin1String("sourcelanguage")).toString(), sourceLanguage);
    QCOMPARE(reader.attributes().value(QLatin1String("version")).toString(), QStringLiteral("2.1"));
}

void tst_Translations::sharesTheFileWithLupdate_data()
{
    QTest::addColumn<bool>("lupdateFirst");
    QTest::newRow("lupdate, then --extract-strings") << true;
    QTest::newRow("--extract-strings, then lupdate") << false;
}

// One .ts file for a program's C++ and its UI files, updated by Debian's lupdate and by
// --extract-strings in either order: neither loses the other's texts or translations.
// lupdate reads the UI files' texts from a list --extract-strings writes (a .ts file it
// takes as a source), so that it does not take them for vanished.
void tst_Translations::sharesTheFileWithLupdate()
{
    QFETCH(bool, lupdateFirst);
    if (m_lupdate.isEmpty() || !QFileInfo::exists(m_lupdate))
        QSKIP("Qt's lupdate was not found when the tests were configured, or cannot be run here "
              "(qttools5-dev-tools, qt6-l10n-tools)");
    QTemporaryDir dir;
    const QString cpp = OrvexTest::writeFile(
        dir, QStringLiteral("main.cpp"),
        "#include <QCoreApplication>\n"
        "int main() { return QCoreApplication::translate(\"Main\", \"Hello\").size(); }\n");
    const QString ui = OrvexTest::writeFile(dir, QStringLiteral("form.xml"),
                                            "<orvex>\n<QWidget windowTitle=\"Account\">\n"
                                            "<QLabel text=\"Name\"/>\n</QWidget>\n</orvex>\n");
    const QString ts = dir.filePath(QStringLiteral("app_de.ts"));
    const QString list = dir.filePath(QStringLiteral("uitexts.ts"));
    // Two runs: the first writes the UI texts into the list, the second gives lupdate the C++ file
    // and that list as its sources.
    const auto lupdate = [&] {
        const Run listed = preview({QStringLiteral("--extract-strings"), list, ui});
        const Run updated =
            run(m_lupdate, {QStringLiteral("-silent"), cpp, list, QStringLiteral("-ts"), ts});
        // Standard error is searched as well, so an error that is reported with exit code 0 still
        // fails. "rror" matches "Error" and "error".
        return listed.exitCode == 0 && updated.exitCode == 0 &&
               !updated.err.contains(QLatin1String("rror"));
    };
    const auto extract = [&] {
        return preview({QStringLiteral("--extract-strings"), ts, ui}).exitCode == 0;
    };
    const auto both = [&] {
        // The && runs the two steps from left to right and stops at the first that fails, so the
        // row's order is kept.
        return lupdateFirst ? lupdate() && extract() : extract() && lupdate();
    };

    QVERIFY(both());
    // Checked for one order only; for the other, the comparison after the translations are filled
    // in has to do.
    if (lupdateFirst) {
        QCOMPARE(readTs(ts), QStringList({QStringLiteral("Main|Hello||unfinished||main.cpp:2"),
                                          QStringLiteral("form|Account||unfinished||form.xml:2"),
                                          QStringLiteral("form|Name||unfinished||form.xml:3")}));
    }
    // Fills the C++ text along with the UI texts, so that each tool has a translation made for the
    // other one's text to lose.
    QVERIFY(translateTs(ts, QStringLiteral("de")));
    // Each again, in the same order, and once more the other way round.
    QVERIFY(both());
    // Both rows finish with --extract-strings, and so one expected list serves for the two of
    // them.
    QVERIFY(lupdateFirst ? extract() : lupdate() && extract());
    const QStringList translated{QStringLiteral("Main|Hello|||de:Hello|main.cpp:2"),
                                 QStringLiteral("form|Account|||de:Account|form.xml:2"),
                                 QStringLiteral("form|Name|||de:Name|form.xml:3")};
    QCOMPARE(readTs(ts), translated);
    QString language;
    // Read a second time just for the language, which follows from the name app_de.ts.
    readTs(ts, &language);
    QCOMPARE(language, QStringLiteral("de_DE"));

    // A text gone from the UI file is marked vanished; the C++ text stays live.
    OrvexTest::writeFile(dir, QStringLiteral("form.xml"),
                         "<orvex>\n<QWidget windowTitle=\"Account\"/>\n</orvex>\n");
    QVERIFY(extract());
    // "Name" loses its place and keeps its translation. "Hello" is in no UI file either, yet it
    // stays live, because the extractor leaves alone what came from C++.
    QCOMPARE(readTs(ts), QStringList({translated.at(0), translated.at(1),
                                      QStringLiteral("form|Name||vanished|de:Name|")}));
}

namespace {

// Translates every text it is asked for, into "<source>", or "<context|source|comment>".
class Everything : public QTranslator
{
public:
    explicit Everything(bool withContext = false) : m_withContext(withContext) {}
    // As in PrefixTranslator: without a loaded file the base class would report itself as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *comment,
                      int) const override
    {
        if (!m_withContext)
            return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
        // A null comment becomes "(none)" and an empty one stays empty, so the result shows which
        // of the two the caller passed.
        return QStringLiteral("<%1|%2|%3>")
            .arg(QString::fromUtf8(context), QString::fromUtf8(source),
                 QString::fromUtf8(comment ? comment : "(none)"));
    }

private:
    bool m_withContext;
};

} // namespace

// "1", "2.40", "…": nothing to translate, so neither listed nor looked up.
void tst_Translations::textsWithoutALetterStayAsWritten()
{
    Everything everything;
    QCoreApplication::installTranslator(&everything);
    // The translator lives on the stack, so it has to leave the application before it is
    // destroyed. The guard sees to that also when a failed check returns early.
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&everything); });

    // Labels "a" and "b" and the window title hold digits and signs, while "c", "d" and "e"
    // contain a letter. The one in "e" takes two QChars in a QString, neither of them a letter by
    // itself, so a test of single QChars would miss it.
    const QByteArray file = "<orvex><QWidget windowTitle=\"1\">"
                            "<QLabel objectName=\"a\" text=\"2.40\"/>"
                            "<QLabel objectName=\"b\" text=\"\xE2\x80\xA6\" toolTip=\"- / +\"/>"
                            "<QLabel objectName=\"c\" text=\"A1\"/>"
                            "<QLabel objectName=\"d\" text=\"\xC3\xA9\"/>"
                            "<QLabel objectName=\"e\" text=\"\xF0\x9D\x90\x80\"/>"
                            "</QWidget></orvex>";
    QList<QOrvexTranslatableText> texts;
    QOrvexLoadOptions options;
    options.setTranslate(true);
    // Asks the loader to list the texts it takes for translatable, which allows the check without
    // running the extractor.
    options.setTexts(&texts);
    QScopedPointer<QWidget> top(
        QOrvex::createFromData(file, QStringLiteral("digits.xml"), nullptr, options));
    QVERIFY(top);
    QStringList listed;
    for (const QOrvexTranslatableText &text : qAsConst(texts))
        listed << text.source();
    // A letter of the Latin alphabet, an accented one, and one beyond 16 bits.
    QCOMPARE(listed, QStringList({QStringLiteral("A1"), QStringLiteral("\u00E9"),
                                  QString::fromUtf8("\xF0\x9D\x90\x80")}));
    // Had it been looked up, the title would read "<1>", because Everything answers every request.
    // The same holds for the labels "a" and "b".
    QCOMPARE(top->windowTitle(), QStringLiteral("1"));
    const auto label = [&](const char *name) {
        return top->findChild<QLabel *>(QLatin1String(name));
    };
    QCOMPARE(label("a")->text(), QStringLiteral("2.40"));
    QCOMPARE(label("b")->text(), QStringLiteral("\u2026"));
    QCOMPARE(label("b")->toolTip(), QStringLiteral("- / +"));
    QCOMPARE(label("c")->text(), QStringLiteral("<A1>"));
    QCOMPARE(label("d")->text(), QStringLiteral("<\u00E9>"));
}

// A menu file's item texts: translated as it is read, in a context like a UI file's, and
// listed by --extract-strings.
void tst_Translations::menuTexts()
{
    QTemporaryDir dir;
    const QByteArray menus = "<menus tr.context=\"%1\">\n"
                             "<fileMenu>\n"
                             "<item id=\"open\" text=\"Open\"/>\n"
                             "<item sep=\"true\" text=\"line\"/>\n"
                             "<item id=\"one\" text=\"1\"/>\n"
                             "<item id=\"more\" text=\"More\">\n"
                             "<item id=\"quit\" text=\"Quit\" tr.comment.text=\"verb\"/>\n"
                             "</item>\n"
                             "<item id=\"keep\" text=\"Orvex\" tr.notr.text=\"true\"/>\n"
                             "</fileMenu>\n"
                             "<editMenu><item id=\"copy\" text=\"Copy\"/></editMenu>\n"
                             "</menus>\n";
    for (const bool named : {true, false}) {
        // With the attribute the context is "Menus"; in the second round the attribute is cut out,
        // and the context is the file's name without its suffix, "menus".
        const QString context = named ? QStringLiteral("Menus") : QStringLiteral("menus");
        const QString path =
            OrvexTest::writeFile(dir, QStringLiteral("menus.xml"),
                                 named ? QByteArray(menus).replace("%1", "Menus")
                                       : QByteArray(menus).replace(" tr.context=\"%1\"", ""));
        const QString ts = dir.filePath(QStringLiteral("menus_de.ts"));
        // Both rounds use the same name, so the file is removed to keep the first round's texts
        // out of the second.
        QFile::remove(ts);
        const Run extracted = preview({QStringLiteral("--extract-strings"), ts, path});
        QCOMPARE(extracted.exitCode, 0);
        // The extractor goes through the whole file, "editMenu" included, although just "fileMenu"
        // is built below. The separator's "line", the "1" and "Orvex" are absent.
        QCOMPARE(readTs(ts),
                 QStringList({context + QStringLiteral("|Open||unfinished||menus.xml:3"),
                              context + QStringLiteral("|More||unfinished||menus.xml:6"),
                              context + QStringLiteral("|Quit|verb|unfinished||menus.xml:7"),
                              context + QStringLiteral("|Copy||unfinished||menus.xml:11")}));

        // Has to be in use before the menu is parsed, because the texts are translated while they
        // are read.
        Everything everything(true);
        QCoreApplication::installTranslator(&everything);
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&everything); });
        Zent::QXmlMenuEx menu;
        QVERIFY(menu.parserXMLMenu(path, QStringLiteral("fileMenu")));
        // Creates the actions from the parsed entries; the list below is read after it for that
        // reason.
        menu.buildEntries();
        QStringList shown;
        for (const QAction *action : menu.actions()) {
            shown << action->text();
            // Goes one level down, which is as deep as the menus of this file are nested. An inner
            // text follows the text of its submenu.
            if (action->menu()) {
                for (const QAction *inner : action->menu()->actions())
                    shown << inner->text();
            }
        }
        // The second entry is the separator, whose text is not shown. "(none)" tells that a text
        // without a comment is looked up with a null comment.
        QCOMPARE(
            shown,
            QStringList({QStringLiteral("<%1|Open|(none)>").arg(context), QString(),
                         QStringLiteral("1"), QStringLiteral("<%1|More|(none)>").arg(context),
                         QStringLiteral("<%1|Quit|verb>").arg(context), QStringLiteral("Orvex")}));
    }

    // A menu file that does not load leaves the .ts as it was.
    const QString broken = OrvexTest::writeFile(dir, QStringLiteral("broken.xml"), "<menus><m>");
    // The file left by the last round above, with real messages in it to be lost.
    const QString ts = dir.filePath(QStringLiteral("menus_de.ts"));
    const QString before = readAll(ts);
    QCOMPARE(preview({QStringLiteral("--extract-strings"), ts, broken}).exitCode, 2);
    QCOMPARE(readAll(ts), before);
}

// As QUiLoader, a load translates without being asked; until the program installs a
// translator it costs nothing and leaves nothing in the tree.
void tst_Translations::byDefaultTranslatesOnceATranslatorIsInUse()
{
    // Three settings that differ in one point: translation left unset, switched off and switched
    // on. The other two start as copies and so share the include root.
    QOrvexLoadOptions byDefault;
    byDefault.setIncludeRoot(m_dir.path());
    QOrvexLoadOptions off = byDefault;
    off.setTranslate(false);
    QOrvexLoadOptions on = byDefault;
    on.setTranslate(true);
    // The record is a child object with a fixed name, present in trees that can be retranslated.
    const auto hasRecord = [](QWidget *top) {
        return !top->findChildren<QObject *>(QStringLiteral("qorvex_translations")).isEmpty();
    };

    QScopedPointer<QWidget> plain(QOrvex::createFromFile(m_form, nullptr, byDefault));
    QVERIFY(plain);
    QCOMPARE(shownIn(plain.data()), expectedTexts(QString()));
    // No translator is in use at this point, so a load by default keeps no record. The order of
    // the tests matters here, as the note at the declaration says.
    QVERIFY(!hasRecord(plain.data()));
    QVERIFY(!QOrvex::retranslate(plain.data()));
    // Asked for, a tree keeps its texts for a translator installed later.
    QScopedPointer<QWidget> asked(QOrvex::createFromFile(m_form, nullptr, on));
    // The same moment and the same file, but asked for explicitly: the texts are kept although
    // nothing can translate them yet.
    QVERIFY(hasRecord(asked.data()));

    Everything everything;
    QCoreApplication::installTranslator(&everything);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&everything); });
    // Installed after the load, the translator reaches this tree through the LanguageChange event,
    // hence the waiting form of the comparison.
    QTRY_COMPARE(child<QLabel>(asked.data(), "label")->text(), QStringLiteral("<Name:>"));
    // Loaded before, by default: as it was built.
    QCOMPARE(child<QLabel>(plain.data(), "label")->text(), QStringLiteral("Name:"));

    // The same options as for the first tree now give a translated one, since a translator is in
    // use at the time of the load.
    QScopedPointer<QWidget> translated(QOrvex::createFromFile(m_form, nullptr, byDefault));
    QVERIFY(translated);
    QCOMPARE(child<QLabel>(translated.data(), "label")->text(), QStringLiteral("<Name:>"));
    QCOMPARE(child<QLineEdit>(translated.data(), "edit")->text(), QStringLiteral("%1 MB")); // notr
    QVERIFY(hasRecord(translated.data()));
    QScopedPointer<QWidget> notTranslated(QOrvex::createFromFile(m_form, nullptr, off));
    // Switched off, the load ignores the installed translator, and the tree keeps no record
    // either.
    QCOMPARE(shownIn(notTranslated.data()), expectedTexts(QString()));
    QVERIFY(!hasRecord(notTranslated.data()));

    // Removing it sends the tree back to the texts as written.
    QCoreApplication::removeTranslator(&everything);
    // Shows that a tree translated by default follows later changes as well. The guard above will
    // try to remove the translator once more, which then has no effect.
    QTRY_COMPARE(child<QLabel>(translated.data(), "label")->text(), QStringLiteral("Name:"));
}

// Supplies main() with an application object, which the widgets need. The class is declared in a
// .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"

// Translated UI files: the texts orvex-preview --extract-strings writes into a .ts file,
// made into .qm files by Qt's lrelease, the loaded texts translated through them, and the
// built tree translated again when the language changes.

#include "orvextest.h"

#include <QOrvex>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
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
    const char *where;
    const char *source;
    const char *comment;
    bool translated;
};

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
    return language + QLatin1Char(':') + source +
           (comment.isEmpty() ? QString() : QLatin1Char('/') + comment);
}

// The texts form.xml should show in \a language (empty: as written).
QMap<QString, QString> expectedTexts(const QString &language)
{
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
    return top->findChild<T *>(QLatin1String(name));
}

// The texts form.xml's tree shows now, under the names shownTexts uses.
QMap<QString, QString> shownIn(QWidget *top)
{
    QMap<QString, QString> texts;
    const auto property = [&](const char *object, const char *name) {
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

    auto *tabs = child<QTabWidget>(top, "tabs");
    texts.insert(QStringLiteral("tabs.0"), tabs->tabText(0));
    texts.insert(QStringLiteral("tabs.0.toolTip"), tabs->tabToolTip(0));
    texts.insert(QStringLiteral("tabs.1"), tabs->tabText(1));
    auto *toolBox = child<QToolBox>(top, "toolBox");
    texts.insert(QStringLiteral("toolBox.0"), toolBox->itemText(0));
    texts.insert(QStringLiteral("toolBox.0.toolTip"), toolBox->itemToolTip(0));
    auto *plan = child<QComboBox>(top, "plan");
    const int personal = plan->findData(QStringLiteral("personal"));
    const int team = plan->findData(QStringLiteral("team"));
    texts.insert(QStringLiteral("plan.personal"), plan->itemText(personal));
    texts.insert(QStringLiteral("plan.personal.data"), plan->itemData(personal).toString());
    texts.insert(QStringLiteral("plan.team"), plan->itemText(team));
    texts.insert(QStringLiteral("plan.team.toolTip"),
                 plan->itemData(team, Qt::ToolTipRole).toString());
    texts.insert(QStringLiteral("list.0"), child<QListWidget>(top, "list")->item(0)->text());

    // The tree sorts: its items are found by their data, wherever they went.
    auto *tree = child<QTreeWidget>(top, "tree");
    texts.insert(QStringLiteral("tree.header"), tree->headerItem()->text(0));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        const QString key = QStringLiteral("tree.") + item->data(0, Qt::UserRole).toString();
        texts.insert(key, item->text(0));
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
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return Run{};
    // Lines end as on this system; the tests compare "\n".
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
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
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Fills every message of a .ts file as a translator would: "LANGUAGE:source/comment".
bool translateTs(const QString &ts, const QString &language)
{
    QString text = readAll(ts);
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>(\\s*<comment>(.*?)</comment>)?(\\s*)"
                       "<translation type=\"unfinished\">\\s*</translation>"));
    QString filled;
    int last = 0;
    auto matches = message.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        filled += text.mid(last, match.capturedStart() - last);
        filled += QStringLiteral("<source>%1</source>%2%3<translation>%4</translation>")
                      .arg(match.captured(1), match.captured(2), match.captured(4),
                           translationOf(language, match.captured(1), match.captured(3)));
        last = match.capturedEnd();
    }
    filled += text.mid(last);
    QFile file(ts);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(filled.toUtf8()) > 0;
}

//! One message of a .ts file, as a line that tests compare.
struct TsMessage
{
    QString context, source, comment, type, translation;
    QStringList locations;

    QString toString() const
    {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(context, source, comment, type, translation, locations.join(QLatin1Char(' ')));
    }
};

QStringList readTs(const QString &path, QString *language = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot open")};
    QXmlStreamReader reader(&file);
    QStringList messages;
    QString context;
    TsMessage message;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("message"))
            messages << message.toString();
        if (!reader.isStartElement())
            continue;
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
            message.type = reader.attributes().value(QLatin1String("type")).toString();
            message.translation = reader.readElementText();
        }
    }
    if (reader.hasError())
        messages << reader.errorString();
    return messages;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void extractorListsEveryTextWithItsPlace();
    void withoutTheOptionNothingChanges();
    void loadedTextsAreTranslated();
    void languageSwitchRetranslatesTheTree();
    void textsChangedSinceAreKept();
    void retranslateSkipsWidgetsDeletedSince();
    void previewShowsTheTranslatedTree();
    void reExtractingKeepsTranslationsAndMarksVanishedTexts();
    void translationAttributeMisuse_data();
    void translationAttributeMisuse();

private:
    QWidget *loadForm(bool translate, QList<QOrvexDiagnostic> *diagnostics = nullptr);
    //! Extracts form.xml, fills the .ts for \a language and makes its .qm; the .qm's path.
    QString makeTranslation(const QString &language);

    QTemporaryDir m_dir;
    QString m_form;
    QString m_lrelease = QStringLiteral(ORVEX_LRELEASE);
    QStringList m_qms;
    QList<QTranslator *> m_installed;
};

void tst_Translations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A copy, so that the .ts file's places are short and re-extracting may edit the files.
    for (const char *name : {"form.xml", "part.xml"}) {
        const QString source =
            OrvexTest::dataPath(QStringLiteral("translations/") + QLatin1String(name));
        QVERIFY(QFile::copy(source, m_dir.filePath(QLatin1String(name))));
    }
    m_form = m_dir.filePath(QStringLiteral("form.xml"));
    // The building machine's lrelease may be no program this one can start (a cross-build
    // run under Wine): then the tests that need a .qm say so and skip.
    if (!m_lrelease.isEmpty() && run(m_lrelease, {QStringLiteral("-version")}).exitCode != 0)
        m_lrelease = QStringLiteral("unusable: ") + m_lrelease;
}

void tst_Translations::cleanup()
{
    for (QTranslator *translator : qAsConst(m_installed)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_installed.clear();
    QCoreApplication::processEvents();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

QWidget *tst_Translations::loadForm(bool translate, QList<QOrvexDiagnostic> *diagnostics)
{
    QOrvexLoadOptions options;
    options.setTranslate(translate);
    options.setIncludeRoot(m_dir.path());
    options.setDiagnostics(diagnostics);
    return QOrvex::createFromFile(m_form, nullptr, options);
}

QString tst_Translations::makeTranslation(const QString &language)
{
    if (m_lrelease.isEmpty() || !QFileInfo::exists(m_lrelease))
        return QString();
    const QString ts = m_dir.filePath(language + QStringLiteral(".ts"));
    const QString qm = m_dir.filePath(language + QStringLiteral(".qm"));
    if (QFile::exists(qm))
        return qm;
    const Run extracted = preview({QStringLiteral("--extract-strings"), ts,
                                   QStringLiteral("--include-root"), m_dir.path(), m_form});
    if (extracted.exitCode != 0 || !translateTs(ts, language))
        return QString();
    const Run released = run(m_lrelease, {ts, QStringLiteral("-qm"), qm});
    return released.exitCode == 0 && QFile::exists(qm) ? qm : QString();
}

#define REQUIRE_TRANSLATION(variable, language)                                                    \
    if (m_lrelease.isEmpty() || !QFileInfo::exists(m_lrelease))                                    \
        QSKIP("Qt's lrelease was not found when the tests were configured, or cannot be run "      \
              "here (qttools5-dev-tools)");                                                        \
    const QString variable = makeTranslation(QStringLiteral(language));                            \
    QVERIFY2(!variable.isEmpty(), "extracting, translating or lrelease failed")

static QTranslator *install(const QString &qm, QList<QTranslator *> &installed)
{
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
    const QString ts = m_dir.filePath(QStringLiteral("extracted.ts"));
    QFile::remove(ts);
    // part.xml twice (given, and included by form.xml): its text is listed once.
    const Run extracted =
        preview({QStringLiteral("--extract-strings"), ts, QStringLiteral("--include-root"),
                 m_dir.path(), m_form, m_dir.filePath(QStringLiteral("part.xml"))});
    QCOMPARE(extracted.exitCode, 0);
    QCOMPARE(extracted.out, ts + QStringLiteral(": 26 texts (26 new), 0 no longer in the files\n"));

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
    messages.sort();
    expected.sort();
    QCOMPARE(messages, expected);
}

void tst_Translations::withoutTheOptionNothingChanges()
{
    REQUIRE_TRANSLATION(qm, "de");
    QVERIFY(install(qm, m_installed));
    QList<QOrvexDiagnostic> diagnostics;
    QScopedPointer<QWidget> top(loadForm(false, &diagnostics));
    QVERIFY(top);
    // The tr.* attributes are the format's own: no diagnostic, and nothing translated.
    QCOMPARE(diagnostics.size(), 0);
    QCOMPARE(shownIn(top.data()), expectedTexts(QString()));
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
    top->show();
    QCOMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("de")));
    // Loaded into a window of the program: the event reaches it through that window.
    QWidget host;
    QOrvexLoadOptions options;
    options.setTranslate(true);
    options.setIncludeRoot(m_dir.path());
    QWidget *embedded = QOrvex::createFromFile(m_form, &host, options);
    QVERIFY(embedded);
    host.show();

    // What a host's language menu does; the LanguageChange it sends does the rest.
    QCoreApplication::removeTranslator(de);
    QVERIFY(install(french, m_installed));
    QTRY_COMPARE(shownIn(top.data()), expectedTexts(QStringLiteral("fr")));
    QTRY_COMPARE(shownIn(embedded), expectedTexts(QStringLiteral("fr")));

    // No translator left: the texts as written.
    for (QTranslator *translator : qAsConst(m_installed))
        QCoreApplication::removeTranslator(translator);
    QTRY_COMPARE(shownIn(top.data()), expectedTexts(QString()));

    // At once, without waiting for the event.
    QCoreApplication::installTranslator(de);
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
    child<QLineEdit>(top.data(), "edit")->setPlaceholderText(QStringLiteral("Typed"));
    child<QTabWidget>(top.data(), "tabs")->setTabText(0, QStringLiteral("Renamed"));
    child<QListWidget>(top.data(), "list")->item(0)->setText(QStringLiteral("Edited"));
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
    QScopedPointer<QWidget> top(loadForm(true));
    QVERIFY(top);
    // Widgets, item widgets and pages a program took away after the load.
    delete child<QLabel>(top.data(), "label");
    delete child<QTreeWidget>(top.data(), "tree");
    delete child<QWidget>(top.data(), "general");
    child<QComboBox>(top.data(), "plan")->clear();
    QVERIFY(install(german, m_installed));
    QVERIFY(QOrvex::retranslate(top.data()));
    QCOMPARE(child<QPushButton>(top.data(), "openFile")->text(), QStringLiteral("de:Open/verb"));
    QCOMPARE(child<QTabWidget>(top.data(), "tabs")->tabText(0), QStringLiteral("Network"));
    QCOMPARE(child<QComboBox>(top.data(), "plan")->count(), 0);
}

void tst_Translations::previewShowsTheTranslatedTree()
{
    REQUIRE_TRANSLATION(german, "de");
    const QStringList tree = {QStringLiteral("--tree"), QStringLiteral("--include-root"),
                              m_dir.path(), m_form};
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

    shown = preview(tree);
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.out.contains(QStringLiteral("QPushButton \"openFile\" text=\"Open\" (")),
             qPrintable(shown.out));

    shown = preview(
        QStringList{QStringLiteral("--translation"), m_dir.filePath(QStringLiteral("absent.qm"))} +
        tree);
    QCOMPARE(shown.exitCode, 2);
    QCOMPARE(shown.out, QString());
}

void tst_Translations::reExtractingKeepsTranslationsAndMarksVanishedTexts()
{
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
    for (const auto &done : {qMakePair(QStringLiteral("Kept"), QStringLiteral("Behalten")),
                             qMakePair(QStringLiteral("Finished"), QStringLiteral("Fertig"))})
        text.replace(QStringLiteral("<source>%1</source>\n            <translation "
                                    "type=\"unfinished\"></translation>")
                         .arg(done.first),
                     QStringLiteral("<source>%1</source>\n            <translation>%2"
                                    "</translation>")
                         .arg(done.first, done.second));
    text.replace(QStringLiteral("<source>Half done</source>\n            <translation "
                                "type=\"unfinished\"></translation>"),
                 QStringLiteral("<source>Half done</source>\n            <translation "
                                "type=\"unfinished\">Halb</translation>"));
    QFile file(ts);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    writeUi("<QLabel text=\"New\"/>\n");
    Run extracted = preview({QStringLiteral("--extract-strings"), ts, ui});
    QCOMPARE(extracted.exitCode, 0);
    QCOMPARE(extracted.out, ts + QStringLiteral(": 2 texts (1 new), 3 no longer in the files\n"));
    QString language;
    QCOMPARE(readTs(ts, &language),
             QStringList({QStringLiteral("small|Kept|||Behalten|small.xml:2"),
                          QStringLiteral("small|Finished||vanished|Fertig|"),
                          QStringLiteral("small|Half done||obsolete|Halb|"),
                          QStringLiteral("small|New||unfinished||small.xml:3")}));
    QCOMPARE(language, QStringLiteral("de_DE"));

    // A text that comes back is live again, with its translation.
    writeUi("<QLabel text=\"New\"/>\n<QLabel text=\"Finished\"/>\n<QLabel text=\"Half done\"/>\n");
    extracted = preview({QStringLiteral("--extract-strings"), ts, ui});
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
    QCOMPARE(extracted.exitCode, 2);
    QCOMPARE(readAll(ts), before);

    // Something that is no .ts file is not overwritten.
    const QString notTs = OrvexTest::writeFile(dir, QStringLiteral("notes.ts"), "<notes/>");
    extracted = preview({QStringLiteral("--extract-strings"), notTs, ui});
    QCOMPARE(extracted.exitCode, 1);
    QCOMPARE(readAll(notTs), QStringLiteral("<notes/>"));
}

void tst_Translations::translationAttributeMisuse_data()
{
    QTest::addColumn<QByteArray>("file");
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
        QList<QOrvexDiagnostic> diagnostics;
        QOrvexLoadOptions options;
        options.setDiagnostics(&diagnostics);
        options.setTranslate(translate);
        QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
        QVERIFY(top);
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics.first().kind(), Kind::TranslationMisuse);
        QCOMPARE(diagnostics.first().toString(), path + expected);
    }
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"

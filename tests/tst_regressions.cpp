// Inputs that once broke a reader, or came close, one file each in data/regressions/, named
// READER-OUTCOME-what-it-shows:
//   ui-built-*, ui-null-*       createFromFile gives a top widget, or null
//   menu-read-*, menu-refused-* parserXMLMenu reads the first menu (its entries are then
//                               built), or refuses the file
//   marshal-*                   every value converter reads the text, and what it writes
//                               back reads back to the same text
// The sanitizer build turns any undefined behaviour or leak on these into a failure.
// A fuzz crash goes in as a new file here; the fuzz runs use this folder as seeds too.

#include "orvextest.h"

#include <MetaFuncWrapper>
#include <QOrvex>
#include <QXmlMenuEx>

#include <QDir>

#include <cstdio>

class tst_Regressions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void input_data();
    void input();
};

void tst_Regressions::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_Regressions::input_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(OrvexTest::dataPath(QStringLiteral("regressions")));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void tst_Regressions::input()
{
    QFETCH(QString, path);
    const QString name = QFileInfo(path).fileName();

    if (name.startsWith(QLatin1String("ui-"))) {
        const bool built = name.startsWith(QLatin1String("ui-built-"));
        QVERIFY2(built || name.startsWith(QLatin1String("ui-null-")), "unknown outcome");
        // Nested files come from the loader tests' folder, as they would from resources.
        QOrvexLoadOptions options;
        options.setIncludeRoot(OrvexTest::dataPath(QString()));
        QWidget parent;
        QCOMPARE(QOrvex::createFromFile(path, &parent) != nullptr, built);
        QCOMPARE(QOrvex::createFromFile(path, &parent, options) != nullptr, built);
    } else if (name.startsWith(QLatin1String("menu-"))) {
        const bool read = name.startsWith(QLatin1String("menu-read-"));
        QVERIFY2(read || name.startsWith(QLatin1String("menu-refused-")), "unknown outcome");
        Zent::QXmlMenuEx menu;
        QList<QOrvexDiagnostic> diagnostics;
        menu.setDiagnostics(&diagnostics);
        std::fflush(stdout);
        QCOMPARE(menu.parserXMLMenu(path, QString()), read);
        std::fflush(stdout);
        if (read) {
            menu.buildEntries();
            QVERIFY(!menu.actions().isEmpty());
        }
        menu.setDiagnostics(nullptr);
    } else if (name.startsWith(QLatin1String("marshal-"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const auto *handlers = OrvexMarshalRegistry::Handlers();
        QVERIFY(handlers);
        for (auto it = handlers->cbegin(); it != handlers->cend(); ++it) {
            const ObjectPropertyMarshal marshal = it.value()->value;
            const QString written = marshal.toString(marshal.fromString(text));
            QCOMPARE(marshal.toString(marshal.fromString(written)), written);
        }
    } else {
        QFAIL("the file name names no reader");
    }
}

QTEST_MAIN(tst_Regressions)
#include "tst_regressions.moc"

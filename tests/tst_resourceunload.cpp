// The library's resource tree lives exactly as long as the library: this program is not
// linked to libQOrvex1, loads it at run time, and unloads it again.

#include "orvextest.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QTest>

class tst_ResourceUnload : public QObject
{
    Q_OBJECT

private slots:
    void visibleOnlyWhileLoaded();
};

void tst_ResourceUnload::visibleOnlyWhileLoaded()
{
    const QString sheet = QStringLiteral(":/newMsgBox/common_dialog.qss");
    QVERIFY(!QFile::exists(sheet));

    QLibrary library(OrvexTest::besideProgram(ORVEX_LIBRARY_FROM_PROGRAM));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    QVERIFY(QFile::exists(sheet));
    QVERIFY(QFile::exists(QStringLiteral(":/common/common.qss")));
    {
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("*\r\n{"));
    }

    // The resources go only when the system really unmaps the library and its static
    // destructors run, not merely when this handle lets go of it.
    QVERIFY2(library.unload(), qPrintable(library.errorString()));
    QVERIFY(!library.isLoaded());
    QVERIFY(!QFile::exists(sheet));
    QVERIFY(!QFile::exists(QStringLiteral(":/common/common.qss")));
}

QTEST_GUILESS_MAIN(tst_ResourceUnload)
#include "tst_resourceunload.moc"

// The library's resource tree lives exactly as long as the library: this program is not
// linked to libQOrvex1, loads it with dlopen, and unloads it again.

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <dlfcn.h>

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

    void *library = dlopen(ORVEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(library, dlerror());
    QVERIFY(QFile::exists(sheet));
    QVERIFY(QFile::exists(QStringLiteral(":/common/common.qss")));
    {
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("*\r\n{"));
    }

    QCOMPARE(dlclose(library), 0);
    // The library must really be gone, not merely released by this handle.
    QVERIFY(!dlopen(ORVEX_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD));
    QVERIFY(!QFile::exists(sheet));
    QVERIFY(!QFile::exists(QStringLiteral(":/common/common.qss")));
}

QTEST_GUILESS_MAIN(tst_ResourceUnload)
#include "tst_resourceunload.moc"

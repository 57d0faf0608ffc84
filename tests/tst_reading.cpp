// The reading core both readers go through before their parsers see a file: what each kind
// of path gives, the size limit on both sides, what is recorded as read, and one key per
// file for finding cycles.

#include "reading/boundedread.h"
#include "reading/pathkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Lets the two enums be column types: addColumn and QFETCH pass every value through Qt's meta-type
// system, which has to know them by name. The macro has to stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(FileRead::Status)
Q_DECLARE_METATYPE(MissingFile)

namespace {

// Small enough that files on both sides of it cost nothing: the rows use 16 and 17 bytes, while
// "<menus/>" (8 bytes) and "<a/>" (4) stay well below. The expected text in readBoundedFile_data()
// spells the number out, so the two change together.
constexpr qint64 Limit = 16;

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every run builds its own temporary folder, so rows share no files and their order does not
// matter.
class tst_Reading : public QObject
{
    Q_OBJECT

private slots:
    void readBoundedFile_data();
    void readBoundedFile();
    void fileKey_data();
    void fileKey();

private:
    // Makes what row \a kind names in \a dir and returns its path; empty when this system
    // cannot make it.
    static QString make(const QTemporaryDir &dir, const QString &kind);
};

QString tst_Reading::make(const QTemporaryDir &dir, const QString &kind)
{
    const QString path = dir.filePath(kind);
    auto write = [&path](const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path
                                                                                        : QString();
    };
    if (kind == QLatin1String("file"))
        return write("<menus/>");
    if (kind == QLatin1String("at limit"))
        return write(QByteArray(Limit, 'x'));
    if (kind == QLatin1String("past limit"))
        return write(QByteArray(Limit + 1, 'x'));
    if (kind == QLatin1String("empty"))
        return write(QByteArray());
    if (kind == QLatin1String("missing"))
        return path;
    if (kind == QLatin1String("folder"))
        return QDir(dir.path()).mkdir(kind) ? path : QString();
#ifdef Q_OS_UNIX
    // Not on Windows, where QFile::link makes a shortcut, itself a regular file.
    if (kind == QLatin1String("dangling link"))
        return QFile::link(dir.filePath(QStringLiteral("nowhere")), path) ? path : QString();
    if (kind == QLatin1String("link to file")) {
        const QString target = dir.filePath(QStringLiteral("link target"));
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write("<a/>") != 4)
            return QString();
        return QFile::link(target, path) ? path : QString();
    }
    if (kind == QLatin1String("named pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("device"))
        return QFile::exists(QStringLiteral("/dev/zero")) ? QStringLiteral("/dev/zero") : QString();
#endif
    // Regular files whose size the file system gives as 0 (Linux's /proc): the one is
    // longer than the limit, the other within it.
    if (kind == QLatin1String("under-reported, long") ||
        kind == QLatin1String("under-reported, short")) {
        const QString proc = kind.endsWith(QLatin1String("long"))
                                 ? QStringLiteral("/proc/self/maps")
                                 : QStringLiteral("/proc/sys/kernel/ostype");
        const QFileInfo info(proc);
        return info.isFile() && info.size() == 0 ? proc : QString();
    }
    return QString();
}

void tst_Reading::readBoundedFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<MissingFile>("missing");
    QTest::addColumn<FileRead::Status>("status");
    QTest::addColumn<QString>("reason"); // how the reason starts
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("recorded"); // appended to filesRead

    const auto named = MissingFile::Named;
    const auto openError = MissingFile::OpenError;
    const QString tooLong = QStringLiteral("longer than 16 bytes; the file is refused");
    const QString notRegular = QStringLiteral("not a regular file");

    QTest::newRow("regular file") << "file" << named << FileRead::Read << ""
                                  << QByteArray("<menus/>") << true;
    QTest::newRow("empty file") << "empty" << named << FileRead::Read << "" << QByteArray() << true;
    QTest::newRow("at the limit") << "at limit" << named << FileRead::Read << ""
                                  << QByteArray(Limit, 'x') << true;
    // Opened, so recorded: a tool that lists what a load read names it too.
    QTest::newRow("one byte past the limit")
        << "past limit" << named << FileRead::TooLong << tooLong << QByteArray() << true;
    QTest::newRow("missing, named")
        << "missing" << named << FileRead::Missing << "no such file" << QByteArray() << false;
    QTest::newRow("missing, as an open error") << "missing" << openError << FileRead::CannotOpen
                                               << "cannot be opened: " << QByteArray() << false;
    QTest::newRow("dangling link, named")
        << "dangling link" << named << FileRead::Missing << "a symbolic link that leads nowhere"
        << QByteArray() << false;
    QTest::newRow("link to a file")
        << "link to file" << named << FileRead::Read << "" << QByteArray("<a/>") << true;
    QTest::newRow("folder") << "folder" << named << FileRead::NotRegular << notRegular
                            << QByteArray() << false;
    QTest::newRow("folder, missing as an open error")
        << "folder" << openError << FileRead::NotRegular << notRegular << QByteArray() << false;
    // Opening a pipe blocks until a writer comes; it must not even be opened.
    QTest::newRow("named pipe") << "named pipe" << openError << FileRead::NotRegular << notRegular
                                << QByteArray() << false;
    // The size a file reports is not trusted: what is read counts.
    QTest::newRow("under-reported size, past the limit")
        << "under-reported, long" << named << FileRead::TooLong << tooLong << QByteArray() << true;
    QTest::newRow("under-reported size, within the limit")
        << "under-reported, short" << named << FileRead::Read << "" << QByteArray("Linux\n")
        << true;
    QTest::newRow("endless device")
        << "device" << named << FileRead::NotRegular << notRegular << QByteArray() << false;
}

void tst_Reading::readBoundedFile()
{
    QFETCH(QString, kind);
    QFETCH(MissingFile, missing);
    QFETCH(FileRead::Status, status);
    QFETCH(QString, reason);
    QFETCH(QByteArray, content);
    QFETCH(bool, recorded);

    // Removed with all it holds when the run ends, also when a check fails and returns early.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = make(dir, kind);
    if (path.isEmpty())
        QSKIP("this system cannot make that kind of file");

    QStringList filesRead;
    // The leading :: is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    const FileRead read = ::readBoundedFile(path, Limit, &filesRead, missing);
    QCOMPARE(read.status, status);
    QCOMPARE(read.ok(), status == FileRead::Read);
    if (!reason.isEmpty())
        QVERIFY2(read.reason.startsWith(reason), qPrintable(read.reason));
    // Holds for every row, also those whose reason column is empty and so skip the check above: a
    // reason is given exactly when the read fails.
    QCOMPARE(read.reason.isEmpty(), read.ok());
    QCOMPARE(read.content, content);
    // The path is recorded as it was passed in, and once.
    QCOMPARE(filesRead, recorded ? QStringList{path} : QStringList());
    // No list to record in is no fault.
    QCOMPARE(::readBoundedFile(path, Limit, nullptr, missing).status, status);
}

void tst_Reading::fileKey_data()
{
    QTest::addColumn<QString>("path"); // below the folder
    QTest::addColumn<QString>("sameAs");
    QTest::addColumn<bool>("fromCurrent"); // sameAs relative to the current folder

    QTest::newRow("absolute and relative") << "file"
                                           << "file" << true;
    QTest::newRow("with dot segments") << "file"
                                       << "folder/../file" << false;
    QTest::newRow("link and target") << "link target"
                                     << "link to file" << false;
    // No run creates "absent", so its key has to be found without a file to resolve and still be
    // the same from both spellings.
    QTest::newRow("missing: absolute and relative") << "absent"
                                                    << "absent" << true;
}

void tst_Reading::fileKey()
{
    QFETCH(QString, path);
    QFETCH(QString, sameAs);
    QFETCH(bool, fromCurrent);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!make(dir, QStringLiteral("file")).isEmpty());
    QVERIFY(!make(dir, QStringLiteral("folder")).isEmpty());
    // Runs for every row, since make() is the left operand, but only a row that compares with the
    // link is skipped when it fails.
    if (make(dir, QStringLiteral("link to file")).isEmpty() &&
        sameAs.contains(QLatin1String("link")))
        QSKIP("this system cannot make symbolic links");
    path = dir.filePath(path);
    sameAs = dir.filePath(sameAs);
    // Keeps the same file but spells it from the working folder, so the key must not depend on how
    // the path was written.
    if (fromCurrent)
        sameAs = QDir::current().relativeFilePath(sameAs);

    const QString key = ::fileKey(path);
    // Checked apart from equality, because two keys that were both left relative could also match.
    QVERIFY(QDir::isAbsolutePath(key));
    QCOMPARE(::fileKey(sameAs), key);
    // The cached keys are the same keys, asked once or twice.
    PathKeys keys;
    // One cache serves all three calls: the first spelling, then the second, then the second
    // again, when an answer may already be stored.
    QCOMPARE(keys.fileKey(path), key);
    QCOMPARE(keys.fileKey(sameAs), key);
    QCOMPARE(keys.fileKey(sameAs), key);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Reading)
#include "tst_reading.moc"

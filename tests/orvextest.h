#ifndef ORVEX_TESTS_ORVEXTEST_H
#define ORVEX_TESTS_ORVEXTEST_H

// Helpers shared by the test programs.

#include "livewindows.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace OrvexTest {

//! Writes \a content to \a name inside \a dir and returns the file's path.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

inline QString dataPath(const QString &name)
{
    return QStringLiteral(ORVEX_TEST_DATA_DIR "/") + name;
}

} // namespace OrvexTest

// A test's cleanup() checks that no window was left behind.
#define ORVEX_VERIFY_NO_TOPLEVEL_LEAK() QCOMPARE(OrvexTest::liveTopLevelWidgets(), 0)

#endif

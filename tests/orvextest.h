#ifndef ORVEX_TESTS_ORVEXTEST_H
#define ORVEX_TESTS_ORVEXTEST_H

// Helpers shared by the test programs.

#include "livewindows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace OrvexTest {

/*!
 * Fails the whole program, naming \a what, when it is still alive after \a seconds (or
 * ORVEX_WATCHDOG_SECONDS, for slow runs such as memcheck): a case that blocks ends within
 * seconds with its name instead of at CTest's timeout.
 */
class Watchdog
{
public:
    Watchdog(const QByteArray &what, int seconds)
        : m_thread([this, what, seconds] {
              const int limit = qEnvironmentVariableIsSet("ORVEX_WATCHDOG_SECONDS")
                                    ? qEnvironmentVariableIntValue("ORVEX_WATCHDOG_SECONDS")
                                    : seconds;
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_finishedCondition.wait_for(lock, std::chrono::seconds(limit),
                                               [this] { return m_finished; }))
                  return;
              std::fprintf(stderr, "FAIL!  : %s still runs after %d s: it blocks\n",
                           what.constData(), limit);
              std::fflush(stderr);
              std::_Exit(3);
          })
    {}
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_finishedCondition.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finishedCondition;
    bool m_finished = false;
    std::thread m_thread; // last: it starts once the members above exist
};

//! Writes \a content to \a name inside \a dir and returns the file's path.
//! A \a W named \a name, a child of \a parent: how the tests build forms by hand.
template<class W>
W *make(const char *name, QWidget *parent)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

//! Where item \a index of \a layout sits, as the tests that describe layouts print it: a box
//! layout's stretch, a grid's cell and span, a form's row and role.
inline QString layoutPlace(const QLayout *layout, int index)
{
    if (auto *box = qobject_cast<const QBoxLayout *>(layout))
        return QStringLiteral("stretch %1").arg(box->stretch(index));
    if (auto *grid = qobject_cast<const QGridLayout *>(layout)) {
        int r, c, rs, cs;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        return QStringLiteral("cell %1,%2 span %3,%4").arg(r).arg(c).arg(rs).arg(cs);
    }
    if (auto *form = qobject_cast<const QFormLayout *>(layout)) {
        int r;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &r, &role);
        return QStringLiteral("row %1 role %2").arg(r).arg(int(role));
    }
    return QString();
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

/*!
 * \a relative, a path that CMake gives from the test program's folder (the build tree's
 * tests/), made absolute. Found this way, the tree's files are reached on every system the
 * program runs on, whatever the drive or the path it sees them under.
 */
inline QString besideProgram(const char *relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QString::fromUtf8(relative));
}

//! The test data file \a name (tests/data/<name>), or the folder with a trailing "/"
//! for an empty \a name. ORVEX_TEST_DATA in the environment names another data folder.
inline QString dataPath(const QString &name)
{
    const QString folder = qEnvironmentVariableIsSet("ORVEX_TEST_DATA")
                               ? qEnvironmentVariable("ORVEX_TEST_DATA")
                               : besideProgram(ORVEX_TEST_DATA_FROM_PROGRAM);
    return folder + QLatin1Char('/') + name;
}

//! The file \a name of the project's examples folder (examples/<name>).
inline QString examplesPath(const QString &name)
{
    return besideProgram(ORVEX_EXAMPLES_FROM_PROGRAM) + QLatin1Char('/') + name;
}

} // namespace OrvexTest

// A test's cleanup() checks that no window was left behind.
#define ORVEX_VERIFY_NO_TOPLEVEL_LEAK() QCOMPARE(OrvexTest::liveTopLevelWidgets(), 0)

#endif

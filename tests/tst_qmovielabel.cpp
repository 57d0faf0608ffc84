/*
 * Plays fixture files through a label that shows either a still picture or an animation, and
 * checks which one is up, whether the animation runs and whether it starts over at its end.
 * setImages() supplies both files, keepMovie() tells which is preferred, and changePicture() and
 * changeMovie() switch directly. The state table reduces a label to a word through shown(), while
 * the playback tests hold the label's QMovie and count its signals. Playback needs the event loop,
 * which the QTRY macros keep turning while they wait.
 */
#include "orvextest.h"

#include <QOrvex1/QMovieLabel>

#include <QFile>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

//! Opens up the switches that the label keeps for subclasses.
class MovieLabel : public Zent::QMovieLabel
{
public:
    using Zent::QMovieLabel::changeMovie;
    using Zent::QMovieLabel::changePicture;
    using Zent::QMovieLabel::QMovieLabel;
};

QString fixture(const char *name)
{
    return OrvexTest::dataPath(QString::fromLatin1(name));
}

//! "movie" (the animation, running), "stopped movie", "picture" or "nothing".
QString shown(const QLabel &label)
{
    // Asked first, since a QLabel holds either a movie or a pixmap. A movie in a state other than
    // Running, paused included, counts as stopped.
    if (const QMovie *movie = label.movie())
        return movie->state() == QMovie::Running ? QStringLiteral("movie")
                                                 : QStringLiteral("stopped movie");
    // ReturnByValue gives a null pixmap when none is set, so there is no pointer to check.
    return label.pixmap(Qt::ReturnByValue).isNull() ? QStringLiteral("nothing")
                                                    : QStringLiteral("picture");
}

} // namespace

// Each test builds its own label, so the slots do not depend on their order.
class tst_QMovieLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void construction();
    void stateTable_data();
    void stateTable();
    void keepMovieOffLeavesAnimationRunning();
    void singlePassAnimationStartsOver();
    void secondSetImagesRestartsOnce();
    void secondSetImagesKeepsAnimating();
    void changePictureStaysStopped();
    void animationUnreadableWhilePlaying();
    void neverEmitsClickedItself();
    void strongFocus();
};

void tst_QMovieLabel::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_QMovieLabel::construction()
{
    Zent::QMovieLabel orphan;
    QVERIFY(!orphan.parent());
    QVERIFY(orphan.keepMovie());
    QCOMPARE(shown(orphan), QStringLiteral("nothing"));

    // Declared before its children on the stack, so they are destroyed first and the parent never
    // deletes them.
    QWidget parent;
    Zent::QMovieLabel child(&parent);
    QCOMPARE(QByteArray(child.metaObject()->className()), QByteArray("Zent::QMovieLabel"));
    QCOMPARE(child.parentWidget(), &parent);
    QCOMPARE(child.windowType(), Qt::Widget);
    QCOMPARE(child.focusPolicy(), Qt::StrongFocus);

    // The window flag must reach the base class: with a parent but no flag the type is Qt::Widget,
    // as for child above.
    Zent::QMovieLabel tool(&parent, Qt::Tool);
    QCOMPARE(tool.windowType(), Qt::Tool);
}

// The rows run on a fresh label and state what shown() returns after the last step. With keep on,
// setImages() prefers the animation and falls back to the picture if the animation file is
// missing.
void tst_QMovieLabel::stateTable_data()
{
    // Steps: "keep 0|1", "set PICTURE MOVIE" (fixture names, "-" for a missing file),
    // "picture" (changePicture), "movie" (changeMovie).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new label, keep") << QStringList{"keep 1"} << "nothing";
    QTest::newRow("both images") << QStringList{"set picture.png looping.gif"} << "movie";
    QTest::newRow("no picture file") << QStringList{"set - looping.gif"} << "movie";
    QTest::newRow("no animation file") << QStringList{"set picture.png -"} << "picture";
    QTest::newRow("a still picture as animation")
        << QStringList{"set picture.png picture.png"} << "movie";
    QTest::newRow("keep off, then set")
        << QStringList{"keep 0", "set picture.png looping.gif"} << "picture";
    // Switching keep on acts at once on images that are already set; no second setImages() is
    // needed.
    QTest::newRow("keep off, set, keep on")
        << QStringList{"keep 0", "set picture.png looping.gif", "keep 1"} << "movie";
    QTest::newRow("keep on without animation")
        << QStringList{"set picture.png -", "keep 1"} << "picture";
    QTest::newRow("changePicture")
        << QStringList{"set picture.png looping.gif", "picture"} << "picture";
    QTest::newRow("changePicture, changeMovie")
        << QStringList{"set picture.png looping.gif", "picture", "movie"} << "movie";
    QTest::newRow("changeMovie ignores keep")
        << QStringList{"keep 0", "set picture.png looping.gif", "movie"} << "movie";
    // changeMovie() does not fall back to the picture: the movie is put on the label although it
    // has nothing to play.
    QTest::newRow("changeMovie without animation")
        << QStringList{"set picture.png -", "movie"} << "stopped movie";
    // The second call must not leave the earlier animation on the label.
    QTest::newRow("new files replace the animation")
        << QStringList{"set picture.png looping.gif", "set picture.png -"} << "picture";
}

// Splits a step at its spaces, so fixture names must not contain any, and "set" needs two names.
// An action other than keep, set or picture runs changeMovie().
void tst_QMovieLabel::stateTable()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    MovieLabel label;
    for (const QString &step : qAsConst(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &action = words.at(0);
        if (action == QLatin1String("keep")) {
            label.setKeepMovie(words.at(1) == QLatin1String("1"));
        } else if (action == QLatin1String("set")) {
            const auto path = [](const QString &name) {
                return name == QLatin1String("-") ? fixture("missing.gif")
                                                  : OrvexTest::dataPath(name);
            };
            label.setImages(path(words.at(1)), path(words.at(2)));
        } else if (action == QLatin1String("picture")) {
            label.changePicture();
        } else {
            label.changeMovie();
        }
    }
    QCOMPARE(shown(label), expected);
}

// Switching keep off does not touch what is on display; the row "keep off, then set" shows that it
// counts for a later setImages(). Two more frames prove that the same movie still advances.
void tst_QMovieLabel::keepMovieOffLeavesAnimationRunning()
{
    Zent::QMovieLabel label;
    label.setImages(fixture("picture.png"), fixture("looping.gif"));
    QMovie *movie = label.movie();
    QVERIFY(movie);
    label.setKeepMovie(false);
    QVERIFY(!label.keepMovie());
    QCOMPARE(label.movie(), movie);
    QSignalSpy frames(movie, &QMovie::frameChanged);
    QTRY_VERIFY(frames.count() >= 2);
}

// The file itself does not loop, so a second finished signal can only follow a restart by the
// label. Frames are then counted afresh, to show that playback goes on after that end too.
void tst_QMovieLabel::singlePassAnimationStartsOver()
{
    Zent::QMovieLabel label;
    label.setImages(fixture("picture.png"), fixture("single-pass.gif"));
    QMovie *movie = label.movie();
    QVERIFY(movie);
    QCOMPARE(movie->loopCount(), 0); // the file asks for one pass only

    QSignalSpy finished(movie, &QMovie::finished);
    QSignalSpy frames(movie, &QMovie::frameChanged);
    QTRY_VERIFY(finished.count() >= 2);
    QCOMPARE(movie->state(), QMovie::Running);
    frames.clear();
    QTRY_VERIFY(frames.count() >= 2);
}

// The spies are attached after both setImages() calls, so the initial start is not counted: two
// ends must be matched by two starts.
void tst_QMovieLabel::secondSetImagesRestartsOnce()
{
    Zent::QMovieLabel label;
    label.setImages(fixture("picture.png"), fixture("single-pass.gif"));
    label.setImages(fixture("picture.png"), fixture("single-pass.gif"));
    QMovie *movie = label.movie();
    QVERIFY(movie);

    // Each end is followed by exactly one start, although two connections answer it.
    QSignalSpy started(movie, &QMovie::started);
    QSignalSpy finished(movie, &QMovie::finished);
    QTRY_VERIFY(finished.count() >= 2);
    QCOMPARE(started.count(), finished.count());
    QCOMPARE(movie->state(), QMovie::Running);
}

// The label keeps one QMovie and gives it the new file, so the pointer and the spy stay valid
// across the second call.
void tst_QMovieLabel::secondSetImagesKeepsAnimating()
{
    Zent::QMovieLabel label;
    label.setImages(fixture("picture.png"), fixture("looping.gif"));
    QMovie *movie = label.movie();
    QSignalSpy frames(movie, &QMovie::frameChanged);
    QTRY_VERIFY(!frames.isEmpty());

    // A new file while the animation runs: it must run on, not stand still on a frame.
    label.setImages(fixture("picture.png"), fixture("single-pass.gif"));
    QCOMPARE(label.movie(), movie);
    frames.clear();
    // single-pass.gif has two frames, so a third change needs a restart as well as a running
    // movie.
    QTRY_VERIFY(frames.count() >= 3);
}

// The movie is held by pointer because label.movie() no longer returns it while the picture is
// shown. changeMovie() must bring back the same object, running.
void tst_QMovieLabel::changePictureStaysStopped()
{
    MovieLabel label;
    label.setImages(fixture("picture.png"), fixture("single-pass.gif"));
    QMovie *movie = label.movie();
    QSignalSpy finished(movie, &QMovie::finished);
    QSignalSpy frames(movie, &QMovie::frameChanged);
    QTRY_VERIFY(!frames.isEmpty());
    // The two frames last 60 ms: on a busy machine the movie may have ended a pass already.
    const int endsBefore = finished.count();

    label.changePicture();
    QCOMPARE(shown(label), QStringLiteral("picture"));
    QCOMPARE(movie->state(), QMovie::NotRunning);
    // Stopping reports no end, so nothing restarts the animation.
    QCOMPARE(finished.count(), endsBefore);

    label.changeMovie();
    QCOMPARE(label.movie(), movie);
    QCOMPARE(movie->state(), QMovie::Running);
}

// A copy in a temporary directory is played, so the fixture stays intact. The directory is
// declared before the label and therefore outlives it.
void tst_QMovieLabel::animationUnreadableWhilePlaying()
{
    // The animation file is overwritten while it plays: at its end the first frame cannot
    // be read again, and the movie reports the end again from inside the restart.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anim.gif"));
    QVERIFY(QFile::copy(fixture("single-pass.gif"), path));

    Zent::QMovieLabel label;
    label.setImages(fixture("picture.png"), path);
    QMovie *movie = label.movie();
    QVERIFY(movie);
    QSignalSpy finished(movie, &QMovie::finished);
    QSignalSpy frames(movie, &QMovie::frameChanged);
    QTRY_VERIFY(!frames.isEmpty());
    {
        // The block closes both files at its end, so the new bytes are written out before the
        // event loop below lets the movie go on.
        QFile broken(fixture("broken.gif"));
        QVERIFY(broken.open(QIODevice::ReadOnly));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken.readAll());
    }
    QTRY_VERIFY(!finished.isEmpty());
    QCOMPARE(movie->state(), QMovie::NotRunning);
    // One end from playback and one from the failed restart. A label that answered the second with
    // another start could go on without end.
    QVERIFY(finished.count() <= 2);
}

// The label declares clicked() but leaves emitting it to others. Mouse events are sent to the
// window handle, so Qt itself finds the label under the point, which must be in window
// coordinates.
void tst_QMovieLabel::neverEmitsClickedItself()
{
    QWidget window;
    window.resize(120, 60);
    auto *label = new Zent::QMovieLabel(&window);
    label->setGeometry(10, 10, 60, 30);
    label->setImages(fixture("picture.png"), fixture("looping.gif"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(label, &Zent::QMovieLabel::clicked);

    const QPoint at = label->mapTo(&window, label->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
}

// Checks both halves of Qt::StrongFocus, Tab and mouse click. The label is created after the edit,
// which puts it next in the tab order, and the edit takes the focus back in between so that the
// click has something to change.
void tst_QMovieLabel::strongFocus()
{
    QWidget window;
    window.resize(200, 100);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 100, 24);
    auto *label = new Zent::QMovieLabel(&window);
    label->setText(QStringLiteral("movie"));
    label->setGeometry(10, 40, 60, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(label->hasFocus());

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      label->mapTo(&window, label->rect().center()));
    QTRY_VERIFY(label->hasFocus());
}

// Creates the QApplication, then runs the private slots. The moc include must follow the class, as
// its Q_OBJECT code is generated from this source file.
QTEST_MAIN(tst_QMovieLabel)
#include "tst_qmovielabel.moc"

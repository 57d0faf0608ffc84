// Images as Qt finds them: "@2x" files on dense screens, a relative path next to the UI file
// that names it, theme icons with a fallback. Runs twice: at a device pixel ratio of 1, and
// under QT_SCALE_FACTOR=2 (the test tst_imagelookup_scaled).

#include "orvextest.h"

#include <QOrvex1/qorvex.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Rounded, so the tests can branch on a plain integer. A QGuiApplication must exist before the
// call, which holds inside test functions.
int screenRatio()
{
    return qRound(qGuiApp->devicePixelRatio());
}

// QPixmap::size() counts device pixels. A 32x32 pixmap with a ratio of 2 gives 16x16 here, the
// same as a 16x16 one with a ratio of 1.
QSize logicalSize(const QPixmap &pixmap)
{
    return pixmap.size() / qRound(pixmap.devicePixelRatio());
}

// Reads the top-left pixel alone, so images compared through it are told apart by that one pixel.
QColor colourOf(const QPixmap &pixmap)
{
    return pixmap.toImage().pixelColor(0, 0);
}

// Creates the target's folder when it is missing. A failed QVERIFY marks the running test as
// failed and returns from this helper only.
void copy(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy() refuses to overwrite. themeIcons() copies the same file again for each data
    // row, which would fail from the second row on without this.
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

} // namespace

// The tests share the folder tree and the working folder that initTestCase() sets up. They write
// UI files under different names into it and load them from there.
class tst_ImageLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void denseImages_data();
    void denseImages();
    void iconAsQIconHasIt();
    void besideTheFileFirst();
    void nestedFileInAnotherFolder();
    void themeIcons_data();
    void themeIcons();

private:
    QTemporaryDir m_dir;
    // Absolute path of ui/forms, set by initTestCase(). It holds the images and the UI files that
    // name them.
    QString m_forms;
};

void tst_ImageLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_forms = m_dir.filePath(QStringLiteral("ui/forms"));
    // dot has a partner for ratio 2, while wide has one for ratio 3 only. denseImages_data()
    // relies on both cases.
    for (const char *name : {"dot.png", "dot@2x.png", "wide.png", "wide@3x.png"})
        copy(OrvexTest::dataPath(QStringLiteral("images/") + QLatin1String(name)),
             m_forms + QLatin1Char('/') + QLatin1String(name));
    // The working folder has a dot of its own: found only where the UI file has none.
    copy(OrvexTest::dataPath(QStringLiteral("images/wide.png")),
         m_dir.filePath(QStringLiteral("work/dot.png")));
    // This name exists nowhere but in the working folder, so a label showing it proves that the
    // working folder was searched as well.
    copy(OrvexTest::dataPath(QStringLiteral("images/wide.png")),
         m_dir.filePath(QStringLiteral("work/only-here.png")));
    // Has to follow the copies, since they create the work folder. The current directory belongs
    // to the whole process and stays set for the later tests.
    QVERIFY(QDir::setCurrent(m_dir.filePath(QStringLiteral("work"))));
    // Shows in the log which of the two runs this output came from.
    qInfo("device pixel ratio %g", qGuiApp->devicePixelRatio());
}

void tst_ImageLookup::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

// The ratio column holds for a dense screen. denseImages() lowers it to 1 on an ordinary screen
// unless the path names a dense file itself.
void tst_ImageLookup::denseImages_data()
{
    QTest::addColumn<QString>("path"); // as the UI file writes it
    QTest::addColumn<int>("ratio");    // of the image chosen at a ratio of 2
    QTest::addColumn<QSize>("size");   // logical size

    QTest::newRow("file with @2x") << QStringLiteral("dot.png") << 2 << QSize(16, 16);
    QTest::newRow("resource with @2x") << QStringLiteral(":/images/dot.png") << 2 << QSize(16, 16);
    // Qt looks for @2x on a screen of ratio 2, never for a denser file.
    QTest::newRow("only @3x") << QStringLiteral("wide.png") << 1 << QSize(16, 8);
    // Qt takes the ratio from the file name here, so this row expects 2 on an ordinary screen too.
    QTest::newRow("@2x named") << QStringLiteral("dot@2x.png") << 2 << QSize(16, 16);
}

void tst_ImageLookup::denseImages()
{
    QFETCH(QString, path);
    QFETCH(int, ratio);
    QFETCH(QSize, size);

    const int expectedRatio = screenRatio() >= 2 || path.contains(QLatin1Char('@')) ? ratio : 1;
    const QString file =
        OrvexTest::writeFile(m_dir, QStringLiteral("ui/forms/dense.xml"),
                             "<orvex><QLabel pixmap=\"" + path.toUtf8() + "\"/></orvex>");
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> top(QOrvex::createFromFile(file, nullptr, options));
    auto *label = qobject_cast<QLabel *>(top.get());
    QVERIFY(label);
    QVERIFY(problems.isEmpty());
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 returns the pixmap by value. In Qt 5 the plain call returns a pointer, hence the tagged
    // overload below.
    const QPixmap pixmap = label->pixmap();
#else
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
#endif
    QCOMPARE(qRound(pixmap.devicePixelRatio()), expectedRatio);
    // Compares device pixels: dot.png at an expected ratio of 2 must be 16x16 times 2, that is
    // 32x32.
    QCOMPARE(pixmap.size(), size * expectedRatio);
    // The dense dot is recognised by its red pixel. Otherwise the colour must match what Qt loads
    // from the same path, made absolute unless it is a resource.
    QCOMPARE(colourOf(pixmap), expectedRatio == 2
                                   ? QColor(Qt::red)
                                   : colourOf(QPixmap(path.startsWith(QLatin1Char(':'))
                                                          ? path
                                                          : m_forms + QLatin1Char('/') + path)));
}

// The button's icon must offer the same sizes as a QIcon built straight from the file, dense
// variant included.
void tst_ImageLookup::iconAsQIconHasIt()
{
    const QString file = OrvexTest::writeFile(m_dir, QStringLiteral("ui/forms/icon.xml"),
                                              "<orvex><QPushButton icon=\"dot.png\"/></orvex>");
    std::unique_ptr<QWidget> top(QOrvex::createFromFile(file));
    auto *button = qobject_cast<QPushButton *>(top.get());
    QVERIFY(button);
    // An absolute path is needed, because a bare dot.png would lead to the different image in the
    // working folder.
    const QIcon qtsOwn(m_forms + QStringLiteral("/dot.png"));
    QCOMPARE(button->icon().availableSizes(), qtsOwn.availableSizes());
    QCOMPARE(button->icon().availableSizes().contains(QSize(32, 32)), screenRatio() >= 2);
    // The dense image is the one for twice the size.
    QCOMPARE(colourOf(button->icon().pixmap(QSize(32, 32))),
             screenRatio() >= 2 ? QColor(Qt::red) : QColor(Qt::blue));
}

// Three labels cover the three outcomes of a relative path: found beside the UI file, found in the
// working folder, and found in neither.
void tst_ImageLookup::besideTheFileFirst()
{
    const QString file =
        OrvexTest::writeFile(m_dir, QStringLiteral("ui/forms/beside.xml"),
                             R"(<orvex><QWidget><QLabel objectName="beside" pixmap="dot.png"/>
           <QLabel objectName="working" pixmap="only-here.png"/>
           <QLabel objectName="absent" pixmap="nowhere.png"/></QWidget></orvex>)");
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> top(QOrvex::createFromFile(file, nullptr, options));
    QVERIFY(top);
    const auto pixmapOf = [&top](const char *name) {
        const QLabel *label = top->findChild<QLabel *>(QLatin1String(name));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        return label->pixmap();
#else
        return label->pixmap(Qt::ReturnByValue);
#endif
    };
    // Next to the UI file, although the working folder has a dot.png too.
    QCOMPARE(logicalSize(pixmapOf("beside")), QSize(16, 16));
    // Where files written before found it.
    QCOMPARE(pixmapOf("working").size(), QSize(16, 8));
    // A missing image leaves the label without a pixmap but does not stop the load. The single
    // diagnostic belongs to this label, so the other two lookups reported nothing.
    QVERIFY(pixmapOf("absent").isNull());
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::MalformedValue);
    QVERIFY2(problems.at(0).message().contains(QStringLiteral("there is no file nowhere.png")),
             qPrintable(problems.at(0).message()));
}

// A relative path belongs to the file that names it: dot.png is sought beside forms/part.xml, not
// beside main.xml, which includes it.
void tst_ImageLookup::nestedFileInAnotherFolder()
{
    OrvexTest::writeFile(m_dir, QStringLiteral("ui/forms/part.xml"),
                         R"(<orvex><QTabWidget objectName="part">
                              <QLabel objectName="dot" pixmap="dot.png" page.title="Dot"
                                      page.icon="dot.png"/>
                            </QTabWidget></orvex>)");
    const QString main = OrvexTest::writeFile(
        m_dir, QStringLiteral("ui/main.xml"),
        R"(<orvex><QWidget><QWidget xmlPath="forms/part.xml"/></QWidget></orvex>)");
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    // The ui folder contains both main.xml and the included forms/part.xml.
    options.setIncludeRoot(m_dir.filePath(QStringLiteral("ui")));
    std::unique_ptr<QWidget> top(QOrvex::createFromFile(main, nullptr, options));
    QVERIFY(top);
    QVERIFY(problems.isEmpty());
    auto *label = top->findChild<QLabel *>(QStringLiteral("dot"));
    QVERIFY(label);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPixmap pixmap = label->pixmap();
#else
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
#endif
    // The dot.png in the working folder is 16x8, so a size of 16x16 shows that the one in ui/forms
    // was taken.
    QCOMPARE(logicalSize(pixmap), QSize(16, 16));
    auto *tabs = top->findChild<QTabWidget *>(QStringLiteral("part"));
    // page.icon sits on the label but ends up on its tab, and its path is resolved from the
    // included file as well.
    QVERIFY(!tabs->tabIcon(0).isNull());
}

void tst_ImageLookup::themeIcons_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("themeName"); // QIcon::name(); empty: the fallback or nothing
    QTest::addColumn<bool>("null");

    QTest::newRow("from the theme")
        << QByteArray(R"(theme.icon="document-save")") << QStringLiteral("document-save") << false;
    QTest::newRow("from the theme, fallback unused")
        << QByteArray(R"(icon="dot.png" theme.icon="document-save")")
        << QStringLiteral("document-save") << false;
    // Here theme.icon comes before icon, in the row above after it. The outcome depends on the
    // theme having the name, not on the attribute order.
    QTest::newRow("fallback") << QByteArray(R"(theme.icon="no-such-icon" icon="dot.png")")
                              << QString() << false;
    // An unknown theme name is no error: the icon stays null and themeIcons() expects no
    // diagnostic.
    QTest::newRow("neither") << QByteArray(R"(theme.icon="no-such-icon")") << QString() << true;
    // A name with a path in it is refused: Qt would open whatever image it leads to.
    QTest::newRow("a path for a name")
        << QByteArray(R"(theme.icon="../../../../ui/forms/dot" icon="dot.png")") << QString()
        << false;
}

void tst_ImageLookup::themeIcons()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, themeName);
    QFETCH(bool, null);

    const QString themes = m_dir.filePath(QStringLiteral("themes"));
    copy(OrvexTest::dataPath(QStringLiteral("images/wide.png")),
         themes + QStringLiteral("/orvextest/16x16/actions/document-save.png"));
    // Qt recognises a theme by its index.theme. The Directories entry must match the folder the
    // image was copied to, or document-save would not be found.
    OrvexTest::writeFile(m_dir, QStringLiteral("themes/orvextest/index.theme"),
                         "[Icon Theme]\nName=orvextest\nDirectories=16x16/actions\n\n"
                         "[16x16/actions]\nSize=16\nType=Fixed\n");
    // Replaces the search paths, so the names are looked up in this small theme. Both settings
    // must be in place before the UI file is loaded.
    QIcon::setThemeSearchPaths({themes});
    QIcon::setThemeName(QStringLiteral("orvextest"));

    const QString file = OrvexTest::writeFile(m_dir, QStringLiteral("ui/forms/theme.xml"),
                                              "<orvex><QPushButton " + attributes + "/></orvex>");
    QList<QOrvexDiagnostic> problems;
    QOrvexLoadOptions options;
    options.setDiagnostics(&problems);
    std::unique_ptr<QWidget> top(QOrvex::createFromFile(file, nullptr, options));
    auto *button = qobject_cast<QPushButton *>(top.get());
    QVERIFY(button);
    // A slash occurs only in the row with a path for a name. A new row containing a slash for
    // another reason would be expected to be refused too.
    const bool refused = attributes.contains("/");
    QCOMPARE(problems.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(problems.at(0).kind(), QOrvexDiagnostic::MalformedValue);
        QVERIFY(problems.at(0).message().contains(QStringLiteral("without a path")));
    }
    QCOMPARE(button->icon().isNull(), null);
    // An icon from the theme carries its theme name, whereas one loaded from a file has an empty
    // name. This tells the two sources apart.
    QCOMPARE(button->icon().name(), themeName);
    if (!null && themeName.isEmpty()) // the fallback file, found next to the UI file
        QCOMPARE(colourOf(button->icon().pixmap(QSize(32, 32))),
                 screenRatio() >= 2 ? QColor(Qt::red) : QColor(Qt::blue));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ImageLookup)
#include "tst_imagelookup.moc"

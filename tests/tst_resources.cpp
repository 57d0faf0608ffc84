// The compiled-in resource tree: every file is there and decodes as described, the style
// sheets are well-formed, and the paths that hosts provide are not part of the library.

#include "orvextest.h"

#include <QLayoutWidget>

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Opens the library's built-in files by their ":/" paths and holds them against expected sizes,
// counts, pixels and names. initTestCase() runs first and ties the library into the process,
// without which the lookups could find nothing. The data-driven tests take one path or pair of
// paths per row, so a failure names the file at fault. The hostProvided list serves two tests from
// opposite sides: styleSheets() accepts its paths as known to be absent, and
// hostProvidedPathsAbsent() proves that they are.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void images_data();
    void images();
    void logoIsPaletteWithTransparency();
    void windowIconHasEightSizes();
    void messageBoxCopiesMatch_data();
    void messageBoxCopiesMatch();
    void backgroundSlices();
    void styleSheets_data();
    void styleSheets();
    void hostProvidedPathsAbsent_data();
    void hostProvidedPathsAbsent();

private:
    static QByteArray read(const QString &path);
};

// Paths that the library's widgets and sheets name but hosts supply.
static const char *const hostProvided[] = {
    ":/common/pop_min_normal.png",        ":/common/pop_min_hover.png",
    ":/common/pop_min_press.png",         ":/common/pop_max_normal.png",
    ":/common/pop_max_hover.png",         ":/common/pop_max_press.png",
    ":/common/pop_zoom_normal.png",       ":/common/pop_zoom_hover.png",
    ":/common/pop_zoom_press.png",        ":/common/btn_close_hover.png",
    ":/common/btn_close_pressed.png",     ":/newMsgBox/nohorse.png",
    ":/common/menu_icon_arrow.png",       ":/common/btn_choose2_normal.png",
    ":/common/btn_choose2_hover.png",     ":/common/btn_choose2_click.png",
    ":/common/btn_choose2_disabled.png",  ":/common/btn_choose2n_normal.png",
    ":/common/btn_choose2n_hover.png",    ":/common/btn_choose2n_click.png",
    ":/common/btn_choose2n_disabled.png",
};

// A file that cannot be opened gives an empty array, the same as an empty file, so the caller
// checks for emptiness before looking at the bytes.
QByteArray tst_Resources::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void tst_Resources::initTestCase()
{
    // Nothing else here uses a symbol of the library, and a linker that drops unused
    // libraries would leave its resources out of the process.
    QVERIFY(QLayoutWidget::staticMetaObject.className());
}

void tst_Resources::images_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const struct
    {
        const char *path;
        // The pictures in this table are square, so one number gives both width and height.
        int side;
    } images[] = {
        {":/common/blue_box_bg_new.png", 48},
        {":/common/btn_choose_normal.png", 12},
        {":/common/btn_choose_hover.png", 12},
        {":/common/btn_choose_pressed.png", 12},
        {":/common/btn_choose_disable.png", 12},
        {":/common/btn_choosen_normal.png", 12},
        {":/common/btn_choosen_hover.png", 12},
        {":/common/btn_choosen_pressed.png", 12},
        {":/common/btn_choosen_disable.png", 12},
        {":/common/btn_close_normal.png", 32},
        {":/common/btn_down_normal.png", 24},
        {":/common/btn_down_hover.png", 24},
        {":/common/btn_down_disable.png", 24},
        {":/common/btn_up.png", 24},
        {":/common/icon_logo.png", 16},
        {":/common/pop_close_normal.png", 32},
        {":/common/pop_close_hover.png", 32},
        {":/common/pop_close_press.png", 32},
        {":/newMsgBox/btn_close_normal.png", 32},
        {":/newMsgBox/btn_close_hover.png", 32},
        {":/newMsgBox/btn_close_pressed.png", 32},
        {":/newMsgBox/common_dialog_background.png", 48},
        {":/newMsgBox/icon_info.png", 32},
        {":/newMsgBox/icon_success.png", 32},
        {":/newMsgBox/icon_warning.png", 32},
        {":/newMsgBox/icon_error.png", 32},
        {":/newMsgBox/pop_close_disable.png", 32},
    };
    // The path doubles as the row name.
    for (const auto &image : images)
        QTest::newRow(image.path) << QString::fromLatin1(image.path)
                                  << QSize(image.side, image.side);
}

void tst_Resources::images()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QVERIFY(QFile::exists(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    // The reader is kept instead of loading a QImage directly, because it can say why decoding
    // failed.
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    // Every picture has see-through parts, except the solid checked boxes.
    static const QStringList solid = {QStringLiteral(":/common/btn_choosen_normal.png"),
                                      QStringLiteral(":/common/btn_choosen_hover.png"),
                                      QStringLiteral(":/common/btn_choosen_pressed.png")};
    bool translucent = false;
    // The pictures may be stored in different pixel formats; one common format lets the scan read
    // alpha the same way for each.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // One pixel below full opacity settles the question, so both loops stop at the first.
    for (int y = 0; y < argb.height() && !translucent; ++y)
        for (int x = 0; x < argb.width() && !translucent; ++x)
            translucent = qAlpha(argb.pixel(x, y)) < 255;
    // Checked in both directions: a picture outside the list needs at least one see-through pixel,
    // and one on the list must have none. The disabled checked box is not on the list, so it must
    // be see-through somewhere.
    QCOMPARE(translucent, !solid.contains(path));
}

void tst_Resources::logoIsPaletteWithTransparency()
{
    const QImage logo(QStringLiteral(":/common/icon_logo.png"));
    // The colour table read next exists only for an indexed image, so the format is settled first.
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    const QVector<QRgb> table = logo.colorTable();
    // This looks at the palette alone. That some pixel really is see-through is covered by the
    // logo's row in images().
    QVERIFY(std::any_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) == 0; }));
    // White mark: some pixel is opaque white.
    bool white = false;
    // pixel() looks the index up in the colour table, so the result can be compared with a colour
    // directly.
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            white = white || logo.pixel(x, y) == qRgba(255, 255, 255, 255);
    QVERIFY(white);
}

// Walks through the pictures inside the one icon file, decoding each by itself, so a damaged size
// cannot hide behind the good ones.
void tst_Resources::windowIconHasEightSizes()
{
    QImageReader reader(QStringLiteral(":/common/talk.ico"));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 8);
    QSet<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // read() decodes the picture the reader stands on, so the jump has to come first.
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(QString::number(i) + reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QVERIFY(image.hasAlphaChannel());
        sides.insert(image.width());
    }
    // The set drops repeats. With exactly 8 pictures read and 8 different sides expected, each
    // size must occur exactly once.
    QCOMPARE(sides, (QSet<int>{256, 128, 96, 64, 48, 32, 24, 16}));
    QVERIFY(!QIcon(QStringLiteral(":/common/talk.ico")).isNull());
}

// Each row pairs a picture from the message box folder with its counterpart in the common folder.
// Changing one of them means changing the other as well.
void tst_Resources::messageBoxCopiesMatch_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("original");
    QTest::newRow("close") << ":/newMsgBox/btn_close_normal.png"
                           << ":/common/pop_close_normal.png";
    QTest::newRow("close hover") << ":/newMsgBox/btn_close_hover.png"
                                 << ":/common/pop_close_hover.png";
    QTest::newRow("close pressed") << ":/newMsgBox/btn_close_pressed.png"
                                   << ":/common/pop_close_press.png";
    QTest::newRow("background") << ":/newMsgBox/common_dialog_background.png"
                                << ":/common/blue_box_bg_new.png";
}

void tst_Resources::messageBoxCopiesMatch()
{
    QFETCH(QString, copy);
    QFETCH(QString, original);
    // Compares the decoded pictures, so the files themselves may differ in their bytes. Two
    // pictures that failed to load would compare equal as null images; images() has a row for each
    // of these paths and catches that.
    QCOMPARE(QImage(copy), QImage(original));
}

void tst_Resources::backgroundSlices()
{
    // The 9-slice background: transparent 3-pixel margin, blue title band in rows 3..34,
    // white interior below it inside a 2-pixel blue frame.
    const QImage bg(QStringLiteral(":/common/blue_box_bg_new.png"));
    // qRgb() sets alpha to 255, so each comparison with it also demands a fully opaque pixel.
    const QRgb blue = qRgb(0x84, 0xB8, 0xEC);
    // The picture is 48 by 48, so column 1 lies in the left margin and, in the next check, row 46
    // in the bottom one, which spans rows 45 to 47.
    QCOMPARE(qAlpha(bg.pixel(1, 24)), 0);
    QCOMPARE(qAlpha(bg.pixel(24, 46)), 0);
    QCOMPARE(bg.pixel(24, 3), blue);
    QCOMPARE(bg.pixel(24, 34), blue);
    QCOMPARE(bg.pixel(24, 38), qRgb(255, 255, 255));
    // Columns 3 and 4 are the frame and column 5 is already interior, which pins its width to
    // exactly 2 pixels.
    QCOMPARE(bg.pixel(3, 38), blue);
    QCOMPARE(bg.pixel(4, 38), blue);
    QCOMPARE(bg.pixel(5, 38), qRgb(255, 255, 255));
    // Row 44 is the last one before the bottom margin, so the frame must close there.
    QCOMPARE(bg.pixel(24, 44), blue);
}

// The counts are exact, so adding or removing a rule or a comment in a sheet means updating its
// row here.
void tst_Resources::styleSheets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("comments");
    QTest::addColumn<QString>("firstSelector");
    QTest::addColumn<QString>("lastSelector");
    QTest::addColumn<int>("rules");
    QTest::newRow("common") << ":/common/common.qss" << 7 << "*"
                            << "QProgressBar::chunk" << 42;
    QTest::newRow("message box") << ":/newMsgBox/common_dialog.qss" << 0 << "*"
                                 << "QPushButton#commonDialogMsgBoxBtnCancel:disabled" << 26;
}

// Checks a sheet in stages: raw bytes first, then the decoded text, then the rules with the
// comments taken out.
void tst_Resources::styleSheets()
{
    QFETCH(QString, path);
    QFETCH(int, comments);
    QFETCH(QString, firstSelector);
    QFETCH(QString, lastSelector);
    QFETCH(int, rules);

    const QByteArray bytes = read(path);
    QVERIFY(!bytes.isEmpty());
    // CRLF throughout: as many carriage returns as line feeds, each right before one.
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QVERIFY(bytes.endsWith("\r\n"));

    // Valid UTF-8: decoding replaces every bad sequence, and no sheet writes U+FFFD itself.
    const QString text = QString::fromUtf8(bytes);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    if (comments == 0) {
        // A sheet without comments must be plain ASCII. The cast matters where char is signed: a
        // byte such as 0xC3 would be negative there and pass as less than 0x80.
        for (char c : bytes)
            QVERIFY(uchar(c) < 0x80);
    }

    // The lazy match ends at the first closing mark; a greedy one would swallow everything between
    // the first and the last comment and count them as one. The option lets a comment run over
    // several lines.
    const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                     QRegularExpression::DotMatchesEverythingOption);
    QCOMPARE(text.count(comment), comments);
    QString rulesOnly = text;
    // Braces or image paths inside a comment would otherwise be counted as part of the rules
    // below.
    rulesOnly.remove(comment);

    // Selectors in file order, and every rule closed.
    QStringList selectors;
    // Capture 1 is everything before the opening brace, so a comma-separated selector list counts
    // as one rule.
    const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    for (auto it = rule.globalMatch(rulesOnly); it.hasNext();)
        selectors << it.next().captured(1).trimmed();
    QCOMPARE(selectors.size(), rules);
    // Catches a rule left open, which the pattern alone skips: "A { B { x }" yields one selector
    // but has two opening braces.
    QCOMPARE(rulesOnly.count(QLatin1Char('{')), rules);
    QCOMPARE(selectors.first(), firstSelector);
    QCOMPARE(selectors.last(), lastSelector);

    // Every image the sheet names is in the library's tree or among the host's paths.
    QSet<QString> hostPaths;
    for (const char *p : hostProvided)
        hostPaths.insert(QString::fromLatin1(p));
    // The text between the parentheses is taken as it stands and used as a resource path, so the
    // sheets have to write these paths without quotes.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    for (auto it = url.globalMatch(rulesOnly); it.hasNext();) {
        const QString image = it.next().captured(1);
        QVERIFY2(QFile::exists(image) || hostPaths.contains(image), qPrintable(image));
    }
}

// Keeps the list honest: once the library ships one of these pictures, its row fails until the
// path is taken off the list.
void tst_Resources::hostProvidedPathsAbsent_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : hostProvided)
        QTest::newRow(path) << QString::fromLatin1(path);
}

void tst_Resources::hostProvidedPathsAbsent()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QImage(path).isNull());
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"

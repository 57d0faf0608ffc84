// Text forms of property values, read through the registry and through real UI files.

#include "orvextest.h"

#include <QOrvex>

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSizePolicy>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// One property of every type that has a text form of its own, and a few that do not.
class ValueHolder : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QSize sizeValue MEMBER m_size)
    Q_PROPERTY(QSizeF sizeFValue MEMBER m_sizeF)
    Q_PROPERTY(QPoint pointValue MEMBER m_point)
    Q_PROPERTY(QPointF pointFValue MEMBER m_pointF)
    Q_PROPERTY(QRect rectValue MEMBER m_rect)
    Q_PROPERTY(QRectF rectFValue MEMBER m_rectF)
    Q_PROPERTY(QMargins marginsValue MEMBER m_margins)
    Q_PROPERTY(QColor colorValue MEMBER m_color)
    Q_PROPERTY(bool boolValue MEMBER m_bool)
    Q_PROPERTY(int intValue MEMBER m_int)
    Q_PROPERTY(uint uintValue MEMBER m_uint)
    Q_PROPERTY(double doubleValue MEMBER m_double)
    Q_PROPERTY(QString stringValue MEMBER m_string)
    Q_PROPERTY(Mood mood MEMBER m_mood)
    Q_PROPERTY(QSizePolicy::Policy policy MEMBER m_policy)
    Q_PROPERTY(QIcon iconValue READ icon WRITE setIcon)
    Q_PROPERTY(QPixmap pixmapValue READ pixmap WRITE setPixmap)

public:
    // A scoped enumeration does not convert to int by itself, so the rows for it in
    // enumSpellings_data() show that its keys can be set by name alone. m_mood starts as Calm,
    // which makes Happy a visible change.
    enum class Mood { Calm, Happy };
    Q_ENUM(Mood)

    explicit ValueHolder(QWidget *parent) : QWidget(parent) {}

    // The icon and the pixmap go through READ and WRITE functions because the setter that moc
    // generates for a MEMBER property compares the old value with the new one, and neither QIcon
    // nor QPixmap has an equality operator.
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon) { m_icon = icon; }
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }

    // Values a failed conversion would leave in place.
    QSize m_size{77, 77};
    QSizeF m_sizeF{77, 77};
    QPoint m_point{77, 77};
    QPointF m_pointF{77, 77};
    QRect m_rect{77, 77, 77, 77};
    QRectF m_rectF{77, 77, 77, 77};
    QMargins m_margins{77, 77, 77, 77};
    QColor m_color{Qt::blue};
    bool m_bool = false;
    int m_int = 77;
    uint m_uint = 77;
    double m_double = 77;
    QString m_string = QStringLiteral("previous");
    Mood m_mood = Mood::Calm;
    // Starts as Fixed so that the rows that write Expanding can tell a value that was set from one
    // that was left alone.
    QSizePolicy::Policy m_policy = QSizePolicy::Fixed;
    QIcon m_icon;
    QPixmap m_pixmap;
};

// With a null parent the caller owns the result. The tests hold what they load in a
// QScopedPointer, so the holder goes when the test function returns.
QWidget *createValueHolder(QWidget *parent)
{
    return new ValueHolder(parent);
}

// Constructed during static initialisation, before main() runs, so the ValueHolder tag is known by
// the time the first test loads a file. Only the tag and the function pointer are handed over
// here; no widget may be created this early, since QApplication does not exist yet.
const MetaFuncRegistration<OrvexWidgetCreator, QString> holderRegistration(
    new OrvexDynamicCreateDataNode<OrvexWidgetCreator, QString>(QStringLiteral("ValueHolder"),
                                                                &createValueHolder));

// Replaces the characters <, >, & and the double quote with entities, so "a, b & c" becomes "a, b
// &amp; c". An apostrophe stays as it is, so the result fits only an attribute written in double
// quotes, which is how the tests use it.
QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A portable greymap header that declares \a width by \a height pixels and holds none.
QByteArray greymapHeader(int width, int height)
{
    // greymapHeader(8193, 8192) gives the lines "P5", "8193 8192" and "255": a file of a few bytes
    // that claims 67117056 pixels. A reader learns the size from it but finds no pixel data after
    // it.
    return QStringLiteral("P5\n%1 %2\n255\n").arg(width).arg(height).toLatin1();
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data adds. A
// new test therefore needs both names to match exactly, and QFETCH must use the column names and
// types declared in the _data slot.
class tst_PropertyMarshals : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fromText_data();
    void fromText();
    void toText_data();
    void toText();
    void roundTrip_data();
    void roundTrip();
    void invalidColourReadsBackValid();
    void hostileNumbersStayDefined_data();
    void hostileNumbersStayDefined();
    void enumSpellings_data();
    void enumSpellings();
    void images_data();
    void images();
    void cursors_data();
    void cursors();
    void partialFonts_data();
    void partialFonts();
    void diagnostics_data();
    void diagnostics();

private:
    // Shared by all tests and rows for as long as the test object lives. Rows write their files
    // under the same few names, so no row may count on the content an earlier row left behind. The
    // folder is removed when the object is destroyed.
    QTemporaryDir m_dir;
};

// Qt Test calls this after each row, when the locals of the test function are already destroyed. A
// top-level widget still alive here is therefore one that no QScopedPointer owned.
void tst_PropertyMarshals::cleanup()
{
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

void tst_PropertyMarshals::fromText_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    // The type inside the variant matters as much as the value: fromText() uses it to check the
    // property's type and to look up the marshal. A row for an integer type must therefore hold
    // the integer type, hence the toPoint(), toSize() and toRect() calls below.
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("size") << "sizeValue"
                          << "10,20" << QVariant(QSize(10, 20));
    // Too few parts discard the whole text: the 10 is not kept as a width, and the result is the
    // invalid size.
    QTest::newRow("size, one part") << "sizeValue"
                                    << "10" << QVariant(QSize(-1, -1));
    QTest::newRow("size, extra part") << "sizeValue"
                                      << "10,20,30" << QVariant(QSize(10, 20));
    // With enough parts, a part that is not a number counts as 0 and the others are kept. Compare
    // "10", which falls back as a whole.
    QTest::newRow("size, part not a number") << "sizeValue"
                                             << "10,abc" << QVariant(QSize(10, 0));
    // Sizes are rounded: 1.5 becomes 2 and 2.5 becomes 3. Margins are cut off instead, see the
    // rows for marginsValue.
    QTest::newRow("size, rounded") << "sizeValue"
                                   << "1.5,2.5" << QVariant(QSize(2, 3));
    // Without a comma this is a single part, so the count is what fails and the result is the
    // fallback, not a size of 0.
    QTest::newRow("size, no number at all") << "sizeValue"
                                            << "abc" << QVariant(QSize(-1, -1));
    QTest::newRow("size, empty") << "sizeValue"
                                 << "" << QVariant(QSize(-1, -1));
    QTest::newRow("size, blanks accepted by the number reading")
        << "sizeValue"
        << " 4 , 5 " << QVariant(QSize(4, 5));
    // The parts are read as float and then widened. 0.1 becomes about 0.1000000015, which differs
    // from the double 0.1 by more than the comparison of QSizeF tolerates, so the expected value
    // has to take the same detour.
    QTest::newRow("sizeF, single precision") << "sizeFValue"
                                             << "0.1,2" << QVariant(QSizeF(double(0.1f), 2));
    QTest::newRow("point") << "pointValue"
                           << "-3,4" << QVariant(QPoint(-3, 4));
    QTest::newRow("point, empty") << "pointValue"
                                  << "" << QVariant(QPoint(0, 0));
    // Halves go the way Qt's own conversions take them, whatever the Qt version.
    QTest::newRow("point, halves") << "pointValue"
                                   << "-2.5,2.5" << QVariant(QPointF(-2.5, 2.5).toPoint());
    QTest::newRow("point, halves near zero")
        << "pointValue"
        << "-0.5,0.5" << QVariant(QPointF(-0.5, 0.5).toPoint());
    QTest::newRow("size, negative halves") << "sizeValue"
                                           << "-0.5,-1.5" << QVariant(QSizeF(-0.5, -1.5).toSize());
    // The expected value comes from converting the rectangle as a whole, so the row does not fix
    // by hand how position and size are rounded together.
    QTest::newRow("rect, halves") << "rectValue"
                                  << "-0.5,-1.5,2.5,0.5"
                                  << QVariant(QRectF(-0.5, -1.5, 2.5, 0.5).toRect());
    QTest::newRow("pointF") << "pointFValue"
                            << "0.5,-1.5" << QVariant(QPointF(0.5, -1.5));
    QTest::newRow("pointF, single precision") << "pointFValue"
                                              << "0.1,2" << QVariant(QPointF(double(0.1f), 2));
    // The fallback of a point is the origin, where that of a size is -1,-1. The 3 that was given
    // is dropped.
    QTest::newRow("pointF, one part") << "pointFValue"
                                      << "3" << QVariant(QPointF(0, 0));
    QTest::newRow("pointF, extra part") << "pointFValue"
                                        << "1,2,3" << QVariant(QPointF(1, 2));
    QTest::newRow("rect") << "rectValue"
                          << "10,20,300,200" << QVariant(QRect(10, 20, 300, 200));
    // Three usable numbers are still one too few, so none of them is used.
    QTest::newRow("rect, three parts") << "rectValue"
                                       << "10,20,300" << QVariant(QRect(0, 0, 0, 0));
    QTest::newRow("rectF") << "rectFValue"
                           << "0.5,1.5,2,3" << QVariant(QRectF(0.5, 1.5, 2, 3));
    QTest::newRow("rectF, three parts") << "rectFValue"
                                        << "1,2,3" << QVariant(QRectF(0, 0, 0, 0));
    // QVariant has no constructor that takes QMargins, hence fromValue(). The fraction is dropped,
    // so 1.9 gives 1, where a size would round it to 2.
    QTest::newRow("margins truncated") << "marginsValue"
                                       << "1.9,2,3,4" << QVariant::fromValue(QMargins(1, 2, 3, 4));
    // Tells truncation from rounding down: -1.9 gives -1, while rounding down or to the nearest
    // would give -2.
    QTest::newRow("margins truncated toward zero")
        << "marginsValue"
        << "-1.9,0,0,0" << QVariant::fromValue(QMargins(-1, 0, 0, 0));
    QTest::newRow("margins, three parts") << "marginsValue"
                                          << "1,2,3" << QVariant::fromValue(QMargins(0, 0, 0, 0));
    // The fourth part is optional, and alpha is 255 without it.
    QTest::newRow("colour rgb") << "colorValue"
                                << "255,0,0" << QVariant(QColor(255, 0, 0, 255));
    QTest::newRow("colour rgba") << "colorValue"
                                 << "255,0,0,128" << QVariant(QColor(255, 0, 0, 128));
    QTest::newRow("colour, extra part") << "colorValue"
                                        << "255,0,0,128,7" << QVariant(QColor(255, 0, 0, 128));
    // A component outside 0 to 255 is not clamped; it makes the whole colour invalid. The next row
    // shows that alpha is held to the same range.
    QTest::newRow("colour out of range") << "colorValue"
                                         << "256,0,0" << QVariant(QColor());
    QTest::newRow("colour negative alpha") << "colorValue"
                                           << "1,2,3,-1" << QVariant(QColor());
    QTest::newRow("colour, two parts") << "colorValue"
                                       << "255,0" << QVariant(QColor());
    // Only the list of numbers is read. The forms that QColor itself understands, names and
    // #rrggbb, give an invalid colour, and diagnostics_data() has the message for it.
    QTest::newRow("colour hex form") << "colorValue"
                                     << "#ff0000" << QVariant(QColor());
    QTest::newRow("colour name") << "colorValue"
                                 << "red" << QVariant(QColor());
    // Colour components are read as integers, unlike the parts of sizes and points. "1.5" is thus
    // no number at all and counts as 0; it is not cut off to 1.
    QTest::newRow("colour, real components") << "colorValue"
                                             << "1.5,2,3" << QVariant(QColor(0, 2, 3));
    // Only a few spellings mean false, among them "0" and "false" in any letter case. Other text
    // means true, which is why "no" and "off" below are expected to be true.
    QTest::newRow("bool False") << "boolValue"
                                << "False" << QVariant(false);
    QTest::newRow("bool FALSE") << "boolValue"
                                << "FALSE" << QVariant(false);
    QTest::newRow("bool 0") << "boolValue"
                            << "0" << QVariant(false);
    QTest::newRow("bool empty") << "boolValue"
                                << "" << QVariant(false);
    QTest::newRow("bool no") << "boolValue"
                             << "no" << QVariant(true);
    QTest::newRow("bool off") << "boolValue"
                              << "off" << QVariant(true);
    QTest::newRow("bool yes") << "boolValue"
                              << "yes" << QVariant(true);
    QTest::newRow("bool 1") << "boolValue"
                            << "1" << QVariant(true);
    QTest::newRow("int") << "intValue"
                         << "-12" << QVariant(-12);
    // A plain number that cannot be read leaves the property alone, so the 77 from the initialiser
    // of m_int is what is read back. The types made of several parts write a fallback instead.
    QTest::newRow("int, not a number keeps the value") << "intValue"
                                                       << "abc" << QVariant(77);
    QTest::newRow("uint") << "uintValue"
                          << "12" << QVariant(12u);
    // A negative number is refused for an unsigned property. It neither wraps around to a large
    // value nor becomes 0.
    QTest::newRow("uint, negative keeps the value") << "uintValue"
                                                    << "-1" << QVariant(77u);
    QTest::newRow("double") << "doubleValue"
                            << "2.25" << QVariant(2.25);
    QTest::newRow("double, not a number keeps the value") << "doubleValue"
                                                          << "x" << QVariant(77.0);
    // The comma does not split a string, and the ampersand comes back as written because
    // xmlEscaped() encodes it for the file and the XML reader decodes it.
    QTest::newRow("string") << "stringValue"
                            << "a, b & c" << QVariant(QStringLiteral("a, b & c"));
    QTest::newRow("string, empty") << "stringValue"
                                   << "" << QVariant(QString(""));
}

void tst_PropertyMarshals::fromText()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    // Through a real file: the loader picks the marshal by the property's type.
    const QString path =
        OrvexTest::writeFile(m_dir, QStringLiteral("value.xml"),
                             QStringLiteral("<orvex><ValueHolder %1=\"%2\"/></orvex>")
                                 .arg(property, xmlEscaped(text))
                                 .toUtf8());
    // The file is loaded without a parent, so the test owns the widget and must delete it before
    // cleanup() runs.
    QScopedPointer<QWidget> holder(QOrvex::createFromFile(path));
    QVERIFY(holder);
    const QVariant actual = holder->property(qPrintable(property));
    // Compared before the values because comparing two QVariants may convert one to the type of
    // the other, which could hide a property of the wrong type.
    QCOMPARE(actual.userType(), expected.userType());
    QCOMPARE(actual, expected);

    // Through the registry, for the types with a pair of their own.
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(expected.userType());
    QVERIFY(marshal.isValid());
    const QVariant converted = marshal.fromString(text);
    QVERIFY(converted.isValid());
    // Not every marshal converts the text itself. Feeding it a text that is no value shows which
    // kind this is: one that converts still answers with its own type, through a fallback. For one
    // that answers with another type, such as the text handed on, the result cannot be compared
    // with the expected value, so only the check for a valid variant applies.
    if (marshal.fromString(QStringLiteral("\x01")).userType() == expected.userType())
        QCOMPARE(converted, expected);
}

void tst_PropertyMarshals::toText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("size") << QVariant(QSize(10, 20)) << "10,20";
    // The float nearest to 0.1 is not exactly 0.1, but six significant digits hide the difference,
    // so the short text comes back.
    QTest::newRow("sizeF") << QVariant(QSizeF(double(0.1f), 2)) << "0.1,2";
    // 1234567 has seven digits and only six are written, which brings the exponent form and rounds
    // the number to 1234570.
    QTest::newRow("sizeF, exponent form") << QVariant(QSizeF(1234567, 1)) << "1.23457e+06,1";
    QTest::newRow("point") << QVariant(QPoint(-3, 4)) << "-3,4";
    QTest::newRow("pointF") << QVariant(QPointF(0.5, -1.5)) << "0.5,-1.5";
    QTest::newRow("rect") << QVariant(QRect(10, 20, 300, 200)) << "10,20,300,200";
    QTest::newRow("rectF") << QVariant(QRectF(0.5, 1.5, 2, 3)) << "0.5,1.5,2,3";
    QTest::newRow("margins") << QVariant::fromValue(QMargins(1, -2, 3, 4)) << "1,-2,3,4";
    // Alpha is written here although the colour was made without one. Reading treats it as
    // optional, so the longer form reads back.
    QTest::newRow("colour") << QVariant(QColor(255, 0, 0)) << "255,0,0,255";
    // An invalid QColor reports its components as 0 and its alpha as 255. The text is the same as
    // for opaque black, and invalidColourReadsBackValid() follows what that means for reading it
    // back.
    QTest::newRow("invalid colour") << QVariant(QColor()) << "0,0,0,255";
    QTest::newRow("bool") << QVariant(true) << "true";
    QTest::newRow("int") << QVariant(-5) << "-5";
    QTest::newRow("double") << QVariant(2.5) << "2.5";
    QTest::newRow("string") << QVariant(QStringLiteral("text")) << "text";
}

void tst_PropertyMarshals::toText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(value.userType());
    QVERIFY(marshal.isValid());
    QCOMPARE(marshal.toString(value), text);
}

void tst_PropertyMarshals::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Kept apart from the text because writing may lose digits. For most rows the two are equal.
    QTest::addColumn<QString>("written");

    QTest::newRow("size") << int(QMetaType::QSize) << "640,480"
                          << "640,480";
    QTest::newRow("sizeF") << int(QMetaType::QSizeF) << "0.1,2"
                           << "0.1,2";
    // Written with six digits, 1234567 becomes 1.23457e+06. Reading that gives 1234570, which is
    // written as the same text again, so the loss happens once and does not grow.
    QTest::newRow("sizeF, six digits") << int(QMetaType::QSizeF) << "1234567,1"
                                       << "1.23457e+06,1";
    QTest::newRow("point") << int(QMetaType::QPoint) << "-3,4"
                           << "-3,4";
    QTest::newRow("pointF, six digits") << int(QMetaType::QPointF) << "1234567,0.25"
                                        << "1.23457e+06,0.25";
    QTest::newRow("rect") << int(QMetaType::QRect) << "10,20,300,200"
                          << "10,20,300,200";
    QTest::newRow("rectF") << int(QMetaType::QRectF) << "1.25,2,3,4"
                           << "1.25,2,3,4";
    // QMetaType has no enumerator for QMargins, so its id is asked for by type. The call also
    // registers the type if that has not happened yet.
    QTest::newRow("margins") << qMetaTypeId<QMargins>() << "1,2,3,4"
                             << "1,2,3,4";
    QTest::newRow("colour") << int(QMetaType::QColor) << "1,2,3,4"
                            << "1,2,3,4";
    QTest::newRow("string") << int(QMetaType::QString) << "x,y"
                            << "x,y";
}

void tst_PropertyMarshals::roundTrip()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, written);
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(type);
    QVERIFY(marshal.isValid());
    const QVariant value = marshal.fromString(text);
    // Shows that the marshal did the conversion itself. A marshal that handed back the text would
    // pass the comparison of texts below without having converted anything.
    QCOMPARE(value.userType(), type);
    QCOMPARE(marshal.toString(value), written);
    // What was written reads back to the same text again.
    QCOMPARE(marshal.toString(marshal.fromString(written)), written);
}

// The text form cannot express an invalid colour. QColor() is written as "0,0,0,255", and reading
// that gives valid opaque black, so saving and loading a colour does not keep its invalid state.
void tst_PropertyMarshals::invalidColourReadsBackValid()
{
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(QMetaType::QColor);
    const QVariant back = marshal.fromString(marshal.toString(QVariant(QColor())));
    QCOMPARE(back.value<QColor>(), QColor(0, 0, 0, 255));
    QVERIFY(back.value<QColor>().isValid());
}

// Converting a floating-point number to int is undefined in C++ when the number does not fit.
// These rows hold the marshals to a fixed result for such input: the nearest limit, or 0 for what
// is not a number.
void tst_PropertyMarshals::hostileNumbersStayDefined_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    // Far beyond any screen, and small enough that a rectangle's edges stay in range.
    const int big = (1 << 30) - 1;
    // The limits are 1073741823 and its negative. A rectangle with x and width both at the lower
    // limit has its right edge at x + width - 1 = -2147483647, which still fits an int; with both
    // at the upper limit the edge is 2147483645.
    const int small = -big;
    QTest::newRow("size beyond int")
        << int(QMetaType::QSize) << "1e30,-1e30" << QVariant(QSize(big, small));
    // Infinity is accepted as a number and ends at the limit of its sign, just like a number that
    // is merely too large.
    QTest::newRow("point infinite")
        << int(QMetaType::QPoint) << "inf,-inf" << QVariant(QPoint(big, small));
    // NaN has no nearest limit, so it becomes 0. The other part is not affected.
    QTest::newRow("point nan") << int(QMetaType::QPoint) << "nan,1" << QVariant(QPoint(0, 1));
    QTest::newRow("margins beyond int") << qMetaTypeId<QMargins>() << "3e9,-3e9,0,0"
                                        << QVariant::fromValue(QMargins(big, small, 0, 0));
    // 1e300 is too large for a float as well. It ends at the upper limit all the same, while the
    // other three parts keep their values.
    QTest::newRow("rect beyond float")
        << int(QMetaType::QRect) << "1e300,0,1,1" << QVariant(QRect(big, 0, 1, 1));
    QTest::newRow("rect at the edges") << int(QMetaType::QRect) << "-1e10,-1e10,-1e10,-1e10"
                                       << QVariant(QRect(small, small, small, small));
    // This does not behave like 256. The number does not fit an int, so reading the component
    // fails and it counts as 0, which leaves a valid black. 256 is read, found out of range, and
    // makes the colour invalid.
    QTest::newRow("colour beyond int")
        << int(QMetaType::QColor) << "99999999999,0,0" << QVariant(QColor(0, 0, 0));
    // A million commas separate a million and one blank parts. The first two count as 0 each and
    // the rest are ignored, so the result is 0,0 and not the fallback for too few parts.
    QTest::newRow("a million commas")
        << int(QMetaType::QSize) << QString(1000000, QLatin1Char(',')) << QVariant(QSize(0, 0));
}

void tst_PropertyMarshals::hostileNumbersStayDefined()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(type);
    const QVariant value = marshal.fromString(text);
    QCOMPARE(value, expected);
    // Values at the limits must also be writable, not only readable.
    QVERIFY(!marshal.toString(value).isEmpty());
}

void tst_PropertyMarshals::enumSpellings_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // the same value as declared; empty: refused

    // The columns are declared as QString, and Qt Test requires each value of a row to have
    // exactly the type of its column. The lambda does the conversion so that the rows can stay
    // plain literals.
    const auto row = [](const char *name, const char *tag, const char *property, const char *text,
                        const char *plain) {
        QTest::newRow(name) << QString::fromLatin1(tag) << QString::fromLatin1(property)
                            << QString::fromLatin1(text) << QString::fromLatin1(plain);
    };
    row("Qt enum, scope", "QSlider", "orientation", "Qt::Horizontal", "Horizontal");
    row("Qt enum, scoped", "QSlider", "orientation", "Qt::Orientation::Horizontal", "Horizontal");
    row("Qt enum, enum only", "QSlider", "orientation", "Orientation::Horizontal", "Horizontal");
    // The key exists, but the enumeration named before it is not the one the property has. The
    // scope is checked and not merely skipped.
    row("Qt enum, wrong enum", "QSlider", "orientation", "Qt::Alignment::Horizontal", "");
    row("Qt enum, wrong scope", "QSlider", "orientation", "QSizePolicy::Horizontal", "");
    // A number is refused even where it equals the value of a key.
    row("Qt enum, a number", "QSlider", "orientation", "1", "");
    // Blanks are not trimmed for a plain enumeration. The flags below do allow them around each
    // part.
    row("Qt enum, blank before", "QSlider", "orientation", " Horizontal", "");
    row("Qt enum, letter case", "QSlider", "orientation", "horizontal", "");
    // Keys can be joined with a bar only where the property is a set of flags.
    row("Qt enum, two keys", "QSlider", "orientation", "Horizontal|Vertical", "");
    row("flags, scope", "QLabel", "alignment", "Qt::AlignRight|Qt::AlignBottom",
        "AlignRight|AlignBottom");
    row("flags, scoped with blanks", "QLabel", "alignment",
        " Qt::AlignmentFlag::AlignRight | Qt::AlignmentFlag::AlignBottom ",
        "AlignRight|AlignBottom");
    // Qt::Alignment is the QFlags type and Qt::AlignmentFlag the enumeration behind it. Both names
    // are accepted before a key.
    row("flags, by the flag type", "QLabel", "alignment", "Qt::Alignment::AlignRight",
        "AlignRight");
    row("flags, empty part", "QLabel", "alignment", "AlignRight|", "");
    // One unknown key refuses the whole text. AlignRight is not applied on its own, so the label
    // keeps its default alignment.
    row("flags, one unknown", "QLabel", "alignment", "AlignRight|Nope", "");
    row("flags, empty", "QLabel", "alignment", "", "");
    row("unregistered enum, scope", "QLayoutWidget", "layout", "QLayoutWidget::VBox", "VBox");
    row("unregistered enum, scoped", "QLayoutWidget", "layout", "QLayoutWidget::LayoutType::VBox",
        "VBox");
    row("enum class, scoped", "ValueHolder", "mood", "ValueHolder::Mood::Happy", "Happy");
    row("enum class, enum only", "ValueHolder", "mood", "Mood::Happy", "Happy");
    // The enumeration belongs to QSizePolicy and not to ValueHolder, so its keys and its scope
    // have to be taken from the type of the property. The last row shows that another scope, Qt,
    // is refused.
    row("gadget enum, scoped", "ValueHolder", "policy", "QSizePolicy::Policy::Expanding",
        "Expanding");
    row("gadget enum, scope", "ValueHolder", "policy", "QSizePolicy::Expanding", "Expanding");
    row("gadget enum, other scope", "ValueHolder", "policy", "Qt::Expanding", "");
}

void tst_PropertyMarshals::enumSpellings()
{
    QFETCH(QString, tag);
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QString, plain);

    // Loads one element and returns the property as the widget has it afterwards. A null value
    // leaves the attribute out, which gives the default to compare with; a text that is empty but
    // not null still writes the attribute. The variant holds a copy, so it outlives the widget,
    // which is deleted on return.
    const auto load = [&](const QString &value, QList<QOrvexDiagnostic> *diagnostics) {
        const QString element = value.isNull()
                                    ? QStringLiteral("<%1/>").arg(tag)
                                    : QStringLiteral("<%1 %2=\"%3\"/>").arg(tag, property, value);
        const QString path = OrvexTest::writeFile(m_dir, QStringLiteral("enum.xml"),
                                                  ("<orvex>" + element + "</orvex>").toUtf8());
        QOrvexLoadOptions options;
        options.setDiagnostics(diagnostics);
        QScopedPointer<QWidget> top(QOrvex::createFromFile(path, nullptr, options));
        return top ? top->property(qPrintable(property)) : QVariant();
    };
    QList<QOrvexDiagnostic> diagnostics;
    const QVariant actual = load(text, &diagnostics);
    if (plain.isEmpty()) {
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics.first().kind(), QOrvexDiagnostic::ValueRefused);
        // A refused value must leave no trace: the property equals that of an element without the
        // attribute.
        QCOMPARE(actual, load(QString(), nullptr));
        return;
    }
    QCOMPARE(diagnostics.size(), 0);
    const QVariant expected = load(plain, &diagnostics);
    QCOMPARE(diagnostics.size(), 0);
    QVERIFY(expected != load(QString(), nullptr)); // the row tests a change
    QCOMPARE(actual, expected);
}

void tst_PropertyMarshals::images_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");      // of the image; invalid: none
    QTest::addColumn<QString>("problem"); // a part of the diagnostic; empty: none

    const QString picture = OrvexTest::dataPath(QStringLiteral("picture.png"));
    // Read from the file itself, so the picture can be replaced without changing the rows.
    const QSize pictureSize = QImage(picture).size();
    const QString resource = QStringLiteral(":/common/btn_choose_normal.png");
    QTest::newRow("button icon, resource")
        << "QPushButton"
        << "icon" << resource << QImage(resource).size() << QString();
    QTest::newRow("button icon, file") << "QPushButton"
                                       << "icon" << picture << pictureSize << QString();
    QTest::newRow("window icon") << "QWidget"
                                 << "windowIcon" << picture << pictureSize << QString();
    QTest::newRow("label pixmap") << "QLabel"
                                  << "pixmap" << picture << pictureSize << QString();
    QTest::newRow("host icon") << "ValueHolder"
                               << "iconValue" << picture << pictureSize << QString();
    QTest::newRow("host pixmap") << "ValueHolder"
                                 << "pixmapValue" << resource << QImage(resource).size()
                                 << QString();
    QTest::newRow("empty asks for none") << "ValueHolder"
                                         << "iconValue" << QString() << QSize() << QString();

    // The rows only name these files. images() writes them at the start of every row, since this
    // function runs before the first of them; absent.png is never written.
    const QString dir = m_dir.path() + QLatin1Char('/');
    QTest::newRow("missing file") << "QPushButton"
                                  << "icon" << dir + "absent.png" << QSize() << "there is no file";
    QTest::newRow("a folder") << "QLabel"
                              << "pixmap" << m_dir.path() << QSize() << "not a regular file";
    QTest::newRow("no image") << "QPushButton"
                              << "icon" << dir + "words.png" << QSize() << "no image Qt can read";
    // The size can be read from the part that is left, but the pixels cannot, so this fails later
    // than a file that is no image at all and has a message of its own.
    QTest::newRow("cut off") << "QLabel"
                             << "pixmap" << dir + "cut.png" << QSize() << "cannot be decoded";
    // The header asks for 8193 * 8192 = 67117056 pixels, 8192 more than the 67108864 allowed. The
    // message about the limit shows that the size was judged from the header, before decoding.
    QTest::newRow("more pixels than allowed")
        << "QLabel"
        << "pixmap" << dir + "over.pgm" << QSize() << "more than";
    // As many pixels as allowed pass the check; this file then ends too soon.
    QTest::newRow("as many pixels as allowed")
        << "QLabel"
        << "pixmap" << dir + "limit.pgm" << QSize() << "cannot be decoded";
#ifdef Q_OS_UNIX
    // Opening a pipe for reading waits until something opens it for writing, and nothing here
    // does. The loader has to look at the kind of file before it opens it, or the test would hang.
    QTest::newRow("named pipe") << "QPushButton"
                                << "icon" << dir + "pipe" << QSize() << "not a regular file";
#endif
}

void tst_PropertyMarshals::images()
{
    QFETCH(QString, tag);
    QFETCH(QString, property);
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, problem);

    QFile picture(OrvexTest::dataPath(QStringLiteral("picture.png")));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    // A PNG file starts with 8 bytes of signature and 25 bytes for the header chunk, 33 in all.
    // Keeping 40 bytes leaves width and height readable and cuts the file off before any complete
    // pixel data.
    OrvexTest::writeFile(m_dir, QStringLiteral("cut.png"), picture.readAll().left(40));
    // The name ends in .png on purpose: the content decides whether this is an image, not the
    // suffix.
    OrvexTest::writeFile(m_dir, QStringLiteral("words.png"), "not an image at all\n");
    // 8193 by 8192 and 8192 by 8192 pixels: just above and at QOrvex::MaxImagePixels.
    QCOMPARE(qint64(8192) * 8192, QOrvex::MaxImagePixels);
    OrvexTest::writeFile(m_dir, QStringLiteral("over.pgm"), greymapHeader(8193, 8192));
    OrvexTest::writeFile(m_dir, QStringLiteral("limit.pgm"), greymapHeader(8192, 8192));
#ifdef Q_OS_UNIX
    // All rows share the folder, and mkfifo() fails if the name exists, so only the first row
    // creates the pipe.
    if (!QFile::exists(m_dir.filePath(QStringLiteral("pipe"))))
        QCOMPARE(
            ::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600),
            0);
#endif

    const QString file = OrvexTest::writeFile(m_dir, QStringLiteral("image.xml"),
                                              QStringLiteral("<orvex><%1 %2=\"%3\"/></orvex>")
                                                  .arg(tag, property, xmlEscaped(path))
                                                  .toUtf8());
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> top(QOrvex::createFromFile(file, nullptr, options));
    QVERIFY(top);

    const QVariant value = top->property(qPrintable(property));
    // The property is either an icon or a pixmap. An icon without images has an empty list of
    // sizes, for which value(0) returns an invalid QSize.
    const QSize actual = value.userType() == QMetaType::QIcon
                             ? value.value<QIcon>().availableSizes().value(0)
                             : value.value<QPixmap>().size();
    // A null pixmap reports 0 by 0, while an icon without images gives the invalid size -1 by -1.
    // Both are brought to QSize(), the form the rows use for no image.
    QCOMPARE(actual.isEmpty() ? QSize() : actual, size);
    if (problem.isEmpty()) {
        QCOMPARE(diagnostics.size(), 0);
        return;
    }
    // A bad image is reported once and does not stop the load: the widget exists, only without the
    // picture. The kind differs from the ValueRefused that wrong enumeration keys give.
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics.first().kind(), QOrvexDiagnostic::MalformedValue);
    // Only a part of the message is compared because the folder has a different name on each run.
    QVERIFY2(diagnostics.first().message().contains(problem),
             qPrintable(diagnostics.first().message()));
}

void tst_PropertyMarshals::cursors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shape"); // -1: refused, the widget keeps its arrow

    QTest::newRow("name") << "PointingHandCursor" << int(Qt::PointingHandCursor);
    QTest::newRow("scoped") << "Qt::CursorShape::IBeamCursor" << int(Qt::IBeamCursor);
    // Blanks around the name are ignored here, unlike for the plain enumerations in
    // enumSpellings_data().
    QTest::newRow("blanks around") << " WaitCursor " << int(Qt::WaitCursor);
    QTest::newRow("a number is no name") << "13" << -1;
    // Such a cursor needs a bitmap, which a name cannot supply, so the key is refused although
    // Qt::CursorShape has it.
    QTest::newRow("bitmap cursors have no name") << "BitmapCursor" << -1;
    QTest::newRow("lower case") << "pointinghandcursor" << -1;
}

void tst_PropertyMarshals::cursors()
{
    QFETCH(QString, text);
    QFETCH(int, shape);
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> widget(QOrvex::createFromData(
        QStringLiteral("<orvex><QWidget cursor=\"%1\"/></orvex>").arg(text).toUtf8(),
        QStringLiteral("cursor.xml"), nullptr, options));
    QVERIFY(widget);
    // After a refusal the widget still shows the arrow, the default of a widget that has no cursor
    // of its own and no parent.
    QCOMPARE(int(widget->cursor().shape()), shape < 0 ? int(Qt::ArrowCursor) : shape);
    QCOMPARE(diagnostics.size(), shape < 0 ? 1 : 0);
    if (shape < 0)
        QCOMPARE(diagnostics.constFirst().kind(), QOrvexDiagnostic::ValueRefused);
}

void tst_PropertyMarshals::partialFonts_data()
{
    // The text is the comma-separated form of QFont::toString(): the family comes first, the point
    // size second, the weight fifth and the style, 1 for italic, sixth. ",14,,,75,,,,," therefore
    // sets only the size and the weight, and 75 is bold.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // The parent's font is "DejaVu Serif", 10 points, italic, not bold.
    QTest::newRow("size and weight only") << ",14,,,75,,,,,"
                                          << "DejaVu Serif" << 14 << true << true;
    QTest::newRow("family only") << "DejaVu Sans,,,,,,,,,"
                                 << "DejaVu Sans" << 10 << false << true;
    // A part that is given counts even when it is 0: it turns off the italic of the parent. Left
    // blank, as in the row above, the same part would keep it.
    QTest::newRow("not italic") << ",,,,,0,,,,"
                                << "DejaVu Serif" << 10 << false << false;
    // All ten parts are given, so nothing comes from the parent. The label is upright although the
    // parent is italic.
    QTest::newRow("complete, as Qt writes it") << "DejaVu Sans,9,-1,5,75,0,0,0,0,0"
                                               << "DejaVu Sans" << 9 << true << false;
}

// A font that names only some parts takes the others from the parent, as in Qt.
void tst_PropertyMarshals::partialFonts()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> top(QOrvex::createFromData(
        QStringLiteral("<orvex><QWidget font=\"DejaVu Serif,10,-1,5,50,1,0,0,0,0\">"
                       "<QLabel objectName=\"label\" font=\"%1\"/></QWidget></orvex>")
            .arg(text)
            .toUtf8(),
        QStringLiteral("font.xml"), nullptr, options));
    QVERIFY(top);
    QCOMPARE(diagnostics.size(), 0);
    // Asked of the label after loading, when Qt has already combined its font with that of the
    // parent. family() returns the name that was asked for and not the font that was matched, so
    // the test does not need these fonts to be installed.
    const QFont font = top->findChild<QLabel *>(QStringLiteral("label"))->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), pointSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

void tst_PropertyMarshals::diagnostics_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    // Compared in full by diagnostics(), so any change to the wording of a message has to be made
    // here as well.
    QTest::addColumn<QString>("message"); // the whole text; empty: no diagnostic

    QTest::newRow("size, too few parts")
        << "sizeValue"
        << "10"
        << "sizeValue=\"10\": 1 part(s) where 2 are needed, the fallback value is used; "
           "expected width,height";
    // Parts are counted from 1 in the messages, so the x in "1,x,3,4" is part 2. The other three
    // numbers are still used.
    QTest::newRow("rectF, a word") << "rectFValue"
                                   << "1,x,3,4"
                                   << "rectFValue=\"1,x,3,4\": part 2 (\"x\") is not a number and "
                                      "counts as 0; expected x,y,width,height";
    QTest::newRow("margins, extra part")
        << "marginsValue"
        << "1,2,3,4,5"
        << "marginsValue=\"1,2,3,4,5\": 1 part(s) beyond the first 4 are ignored; expected "
           "left,top,right,bottom";
    QTest::newRow("colour name") << "colorValue"
                                 << "red"
                                 << "colorValue=\"red\": colour names and #rrggbb forms are not "
                                    "read, the colour is invalid; expected red,green,blue[,alpha]";
    // A single blank part is not taken for a colour name. It gets the message about the number of
    // parts, which "red", also a single part, does not.
    QTest::newRow("colour, blank is too few parts, not a name")
        << "colorValue"
        << " "
        << "colorValue=\" \": 1 part(s) where 3 are needed, the fallback value is used; "
           "expected red,green,blue[,alpha]";
    // The number was read but lies outside the range, so the message names the component and its
    // value instead of the expected form.
    QTest::newRow("colour component out of range")
        << "colorValue"
        << "1,2,300"
        << "colorValue=\"1,2,300\": component 3 is 300, outside 0 to 255: the colour is invalid";
    // Three parts are needed and four are allowed, so the fourth is not reported as an extra part.
    QTest::newRow("colour, alpha is read") << "colorValue"
                                           << "1,2,3,4" << QString();
    QTest::newRow("pointF") << "pointFValue"
                            << "1.5,-2" << QString();
    QTest::newRow("pointF, too few parts")
        << "pointFValue"
        << "5"
        << "pointFValue=\"5\": 1 part(s) where 2 are needed, the fallback value is used; "
           "expected x,y";
    QTest::newRow("pointF, a word")
        << "pointFValue"
        << "1,y"
        << "pointFValue=\"1,y\": part 2 (\"y\") is not a number and counts as 0; expected x,y";
    QTest::newRow("pointF, extra part")
        << "pointFValue"
        << "1,2,3"
        << "pointFValue=\"1,2,3\": 1 part(s) beyond the first 2 are ignored; expected x,y";
    // sizePolicy and cursor are not declared in ValueHolder; it inherits them from QWidget. Their
    // messages name the property and its type and end with the form to write.
    QTest::newRow("size policy refused")
        << "sizePolicy"
        << "Wide,Fixed"
        << "property \"sizePolicy\" (QSizePolicy) refused the value \"Wide,Fixed\"; write "
           "horizontal,vertical[,horizontalStretch,verticalStretch] with Fixed, Minimum, "
           "Maximum, Preferred, MinimumExpanding, Expanding or Ignored and stretches from 0 to "
           "255, such as \"Expanding,Preferred,1,0\"";
    QTest::newRow("cursor refused") << "cursor"
                                    << "3"
                                    << "property \"cursor\" (QCursor) refused the value \"3\"; "
                                       "write the name of a Qt::CursorShape, such as "
                                       "\"PointingHandCursor\"";
    QTest::newRow("icon missing")
        << "iconValue"
        << "/nonexistent/ok.png"
        << "iconValue=\"/nonexistent/ok.png\": there is no file /nonexistent/ok.png";
    // A string is taken whole, so the check of the number of parts must not run for it.
    QTest::newRow("string, commas say nothing") << "stringValue"
                                                << "1,2" << QString();
}

void tst_PropertyMarshals::diagnostics()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QList<QOrvexDiagnostic> diagnostics;
    QOrvexLoadOptions options;
    options.setDiagnostics(&diagnostics);
    QScopedPointer<QWidget> top(
        QOrvex::createFromData(QStringLiteral("<orvex><ValueHolder %1=\"%2\"/></orvex>")
                                   .arg(property, xmlEscaped(text))
                                   .toUtf8(),
                               QStringLiteral("value.xml"), nullptr, options));
    // A value that cannot be read never costs the widget: every row expects a loaded holder, with
    // or without a diagnostic.
    QVERIFY(top);
    if (message.isEmpty()) {
        QCOMPARE(diagnostics.size(), 0);
        return;
    }
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics.first().message(), message);
}

// Creates the application object that widgets need and then runs the tests. The .moc file included
// after it holds the meta-objects of the two Q_OBJECT classes; they are defined in a source file
// and not in a header, so the include has to follow their definitions.
QTEST_MAIN(tst_PropertyMarshals)
#include "tst_propertymarshals.moc"

// Text forms of property values: comma-separated numbers for sizes, points, rectangles,
// margins and colours, names for size policies and cursors, Qt's font text, image paths;
// everything else is left to Qt's own string conversion. Each form is one row of the table
// at the end, which registers them all.
#include "propertymarshals.h"

#include "enumtext.h"
#include "imagevalues.h"
#include "orvexmetatypes.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMetaEnum>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QStringList>
#include <QStringView>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace OrvexMarshals {

QVariant defaultFromString(const QString &text)
{
    return QVariant(text);
}

QString defaultToString(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString();
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace OrvexMarshals

namespace {

// Numbers are read at single precision, as QString::toFloat reads them; a part that is not
// a number counts as 0.
double realPart(QStringView part)
{
    return double(part.toFloat());
}

// The first N comma-separated parts of \a text, as views into it, as text.split(',') would
// give them; false when the text has fewer.
template<int N>
bool leadingParts(const QString &text, QStringView (&parts)[N])
{
    int from = 0;
    for (int i = 0; i < N; ++i) {
        const int comma = text.indexOf(QLatin1Char(','), from);
        if (comma < 0) {
            if (i < N - 1)
                return false;
            parts[i] = QStringView(text).mid(from);
            return true;
        }
        parts[i] = QStringView(text).mid(from, comma - from);
        from = comma + 1;
    }
    return true;
}

// Integral fields come from reals. Qt's qRound and a plain cast are undefined outside the
// int range (and for NaN), which a hostile file reaches easily, and Qt's own arithmetic on
// a rectangle (left + width) must not overflow either: clamp to a range far beyond any
// screen first.
constexpr double IntegralFieldLimit = double((1 << 30) - 1);

// A real within the range of integral fields, NaN as 0.
double clampReal(double value)
{
    if (std::isnan(value))
        return 0.0;
    return qBound(-IntegralFieldLimit, value, IntegralFieldLimit);
}

int truncateToInt(double value)
{
    return int(std::trunc(clampReal(value)));
}

QString realText(double value)
{
    return QString::number(value, 'g', 6);
}

// ---- from text

QSizeF readSizeF(const QString &text)
{
    QStringView parts[2];
    if (!leadingParts(text, parts))
        return QSizeF(-1, -1);
    return QSizeF(realPart(parts[0]), realPart(parts[1]));
}

QPointF readPointF(const QString &text)
{
    QStringView parts[2];
    if (!leadingParts(text, parts))
        return QPointF(0, 0);
    return QPointF(realPart(parts[0]), realPart(parts[1]));
}

QRectF readRectF(const QString &text)
{
    QStringView parts[4];
    if (!leadingParts(text, parts))
        return QRectF(0, 0, 0, 0);
    return QRectF(realPart(parts[0]), realPart(parts[1]), realPart(parts[2]), realPart(parts[3]));
}

QVariant sizeFFromString(const QString &text)
{
    return QVariant(readSizeF(text));
}

QVariant pointFFromString(const QString &text)
{
    return QVariant(readPointF(text));
}

// Integral values come from Qt's own conversions (qRound, with its rule for halves), once
// the fields are inside the range they are defined for.
QVariant sizeFromString(const QString &text)
{
    const QSizeF size = readSizeF(text);
    return QVariant(QSizeF(clampReal(size.width()), clampReal(size.height())).toSize());
}

QVariant pointFromString(const QString &text)
{
    const QPointF point = readPointF(text);
    return QVariant(QPointF(clampReal(point.x()), clampReal(point.y())).toPoint());
}

QVariant rectFFromString(const QString &text)
{
    return QVariant(readRectF(text));
}

QVariant rectFromString(const QString &text)
{
    const QRectF rect = readRectF(text);
    return QVariant(QRectF(clampReal(rect.x()), clampReal(rect.y()), clampReal(rect.width()),
                           clampReal(rect.height()))
                        .toRect());
}

QVariant marginsFromString(const QString &text)
{
    QStringView parts[4];
    QMargins margins;
    if (leadingParts(text, parts)) {
        margins = QMargins(truncateToInt(realPart(parts[0])), truncateToInt(realPart(parts[1])),
                           truncateToInt(realPart(parts[2])), truncateToInt(realPart(parts[3])));
    }
    return QVariant::fromValue(margins);
}

QVariant colorFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 3)
        return QVariant(QColor());
    int components[4] = {0, 0, 0, 255};
    const int count = parts.size() >= 4 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        components[i] = parts.at(i).toInt(nullptr, 10);
        // QColor refuses such a component too, but with a warning on every call.
        if (components[i] < 0 || components[i] > 255)
            return QVariant(QColor());
    }
    return QVariant(QColor(components[0], components[1], components[2], components[3]));
}

// ---- to text: the fields joined by commas, whole numbers as decimal digits, reals with six
// significant digits

QString wholeFields(std::initializer_list<int> fields)
{
    QStringList parts;
    for (const int field : fields)
        parts << QString::number(field);
    return parts.join(QLatin1Char(','));
}

QString realFields(std::initializer_list<double> fields)
{
    QStringList parts;
    for (const double field : fields)
        parts << realText(field);
    return parts.join(QLatin1Char(','));
}

QString sizeToString(const QVariant &value)
{
    const QSize size = value.toSize();
    return wholeFields({size.width(), size.height()});
}

QString sizeFToString(const QVariant &value)
{
    const QSizeF size = value.toSizeF();
    return realFields({size.width(), size.height()});
}

QString pointToString(const QVariant &value)
{
    const QPoint point = value.toPoint();
    return wholeFields({point.x(), point.y()});
}

QString pointFToString(const QVariant &value)
{
    const QPointF point = value.toPointF();
    return realFields({point.x(), point.y()});
}

QString rectToString(const QVariant &value)
{
    const QRect rect = value.toRect();
    return wholeFields({rect.x(), rect.y(), rect.width(), rect.height()});
}

QString rectFToString(const QVariant &value)
{
    const QRectF rect = value.toRectF();
    return realFields({rect.x(), rect.y(), rect.width(), rect.height()});
}

QString marginsToString(const QVariant &value)
{
    const QMargins margins = value.value<QMargins>();
    return wholeFields({margins.left(), margins.top(), margins.right(), margins.bottom()});
}

QString colorToString(const QVariant &value)
{
    const QColor color = value.value<QColor>();
    return wholeFields({color.red(), color.green(), color.blue(), color.alpha()});
}

// ---- size policies: "Preferred,Fixed" or "Expanding,Preferred,1,0"

bool readPolicy(QString key, QSizePolicy::Policy *policy)
{
    key = key.trimmed();
    if (key.startsWith(QLatin1String("QSizePolicy::")))
        key.remove(0, 13);
    bool ok = false;
    const int value =
        QMetaEnum::fromType<QSizePolicy::Policy>().keyToValue(key.toLatin1().constData(), &ok);
    *policy = QSizePolicy::Policy(value);
    return ok;
}

bool readStretch(const QString &text, int *stretch)
{
    bool ok = false;
    *stretch = text.trimmed().toInt(&ok, 10);
    return ok && *stretch >= 0 && *stretch <= OrvexMarshals::MaxPolicyStretch;
}

QVariant sizePolicyFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QSizePolicy::Policy horizontal;
    QSizePolicy::Policy vertical;
    int horizontalStretch = 0;
    int verticalStretch = 0;
    const bool ok = (parts.size() == 2 || parts.size() == 4) &&
                    readPolicy(parts.at(0), &horizontal) && readPolicy(parts.at(1), &vertical) &&
                    (parts.size() == 2 || (readStretch(parts.at(2), &horizontalStretch) &&
                                           readStretch(parts.at(3), &verticalStretch)));
    // A text that is no policy stays text: the property refuses it and keeps its value.
    if (!ok)
        return QVariant(text);
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(horizontalStretch);
    policy.setVerticalStretch(verticalStretch);
    return QVariant::fromValue(policy);
}

QString sizePolicyToString(const QVariant &value)
{
    // What sizePolicyFromString could not read stays the text it was.
    if (value.userType() == QMetaType::QString)
        return value.toString();
    const QSizePolicy policy = value.value<QSizePolicy>();
    const QMetaEnum keys = QMetaEnum::fromType<QSizePolicy::Policy>();
    QString text =
        QStringLiteral("%1,%2").arg(QLatin1String(keys.valueToKey(policy.horizontalPolicy())),
                                    QLatin1String(keys.valueToKey(policy.verticalPolicy())));
    if (policy.horizontalStretch() != 0 || policy.verticalStretch() != 0)
        text +=
            QStringLiteral(",%1,%2").arg(policy.horizontalStretch()).arg(policy.verticalStretch());
    return text;
}

// ---- cursors: the name of their shape, "PointingHandCursor" or "Qt::IBeamCursor"

QVariant cursorFromString(const QString &text)
{
    bool ok = false;
    const int shape =
        OrvexEnumText::valueOf(QMetaEnum::fromType<Qt::CursorShape>(), text.trimmed(), &ok);
    // A bitmap cursor has no name: it, and any other text, is refused.
    if (!ok || shape == Qt::BitmapCursor)
        return QVariant(text);
    return QVariant::fromValue(QCursor(Qt::CursorShape(shape)));
}

QString cursorToString(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString();
    return QLatin1String(
        QMetaEnum::fromType<Qt::CursorShape>().valueToKey(value.value<QCursor>().shape()));
}

// ---- fonts: QFont::toString's text, where an empty field leaves that part of the font to
// the widget's parent, as a font that names only some of its parts does in Qt
// (",14,,,75,,,," is a bold 14-point font of the parent's family).

void setLegacyWeight(QFont &font, int weight)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 weighs from 1 to 1000; the text keeps Qt 5's scale, which QFont::fromString reads.
    static const int legacy[] = {0, 12, 25, 50, 57, 63, 75, 81, 87};
    int nearest = 0;
    for (int i = 1; i < 9; ++i) {
        if (qAbs(legacy[i] - weight) < qAbs(legacy[nearest] - weight))
            nearest = i;
    }
    font.setWeight(QFont::Weight(100 * (nearest + 1)));
#else
    font.setWeight(weight);
#endif
}

// Sizes past this are left to the parent: a hostile "1e300" must not reach an int.
constexpr double MaxFontSize = 10000;

QVariant fontFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool partial = false;
    for (int i = 0; i < qMin(8, parts.size()); ++i)
        partial = partial || parts.at(i).trimmed().isEmpty();
    // A complete text is read by Qt, as it always was; what it refuses stays text.
    if (!partial || parts.size() < 2) {
        QFont font;
        return font.fromString(text) ? QVariant::fromValue(font) : QVariant(text);
    }
    QFont font;
    const auto field = [&parts](int i, double *value) {
        bool ok = false;
        *value = i < parts.size() ? parts.at(i).trimmed().toDouble(&ok) : 0;
        return ok;
    };
    double value = 0;
    if (!parts.at(0).trimmed().isEmpty())
        font.setFamily(parts.at(0).trimmed());
    if (field(1, &value) && value > 0 && value <= MaxFontSize)
        font.setPointSizeF(value);
    if (field(2, &value) && value > 0 && value <= MaxFontSize)
        font.setPixelSize(int(value));
    if (field(4, &value) && value >= 0 && value <= 99)
        setLegacyWeight(font, int(value));
    if (field(5, &value))
        font.setItalic(value != 0);
    if (field(6, &value))
        font.setUnderline(value != 0);
    if (field(7, &value))
        font.setStrikeOut(value != 0);
    return QVariant::fromValue(font);
}

QString fontToString(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString();
    const QFont font = value.value<QFont>();
    QString text = font.toString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 writes the letter and word spacing with six digits but keeps them in 64ths of a
    // pixel and reads them back truncated, so -21.890625 would come back as -21.875 and drift
    // on every save. A 64th has an exact decimal form of at most fifteen digits here: write
    // that instead, where the two fields are where Qt 6.4 puts them.
    QStringList fields = text.split(QLatin1Char(','));
    const auto exact = [&fields](int index, qreal spacing) {
        if (fields.size() <= index || fields.at(index) != QString::number(spacing))
            return false;
        fields[index] = QString::number(spacing, 'g', 15);
        return true;
    };
    if (fields.size() >= 16 && exact(12, font.letterSpacing()) && exact(13, font.wordSpacing()))
        text = fields.join(QLatin1Char(','));
#endif
    return text;
}

// ---- icons and pixmaps: a path, read through OrvexImageValues' checks

QVariant iconFromString(const QString &text)
{
    return QVariant(OrvexImageValues::icon(text));
}

QVariant pixmapFromString(const QString &text)
{
    return QVariant(OrvexImageValues::pixmap(text));
}

// An icon or pixmap keeps no path to write back.
QString imageToString(const QVariant &)
{
    return QString();
}

// ---- what diagnostics say about a text

using OrvexMarshals::Form;

// Whether \a text is the plain form of \a form: as many parts as it reads, each at most nine
// digits (with a sign and a fraction for reals; for colour components, a number from 0 to
// 255), no spaces. Such a text has nothing wrong, which a clean file's attributes show
// without being split and converted once more.
bool plainNumbers(const Form &form, const QString &text)
{
    const auto isDigit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    int parts = 0;
    for (;;) {
        if (!form.components && c != end && (*c == QLatin1Char('-') || *c == QLatin1Char('+')))
            ++c;
        int digits = 0;
        qint64 value = 0; // ten digits at most: the tenth makes it no plain form
        for (; c != end && isDigit(*c) && digits <= 9; ++c, ++digits)
            value = value * 10 + (c->unicode() - '0');
        if (digits == 0 || digits > 9 || (form.components && value > 255))
            return false;
        if (!form.components && c != end && *c == QLatin1Char('.')) {
            int fraction = 0;
            for (++c; c != end && isDigit(*c) && fraction <= 9; ++c)
                ++fraction;
            if (fraction == 0 || fraction > 9)
                return false;
        }
        ++parts;
        if (c == end)
            break;
        if (*c != QLatin1Char(','))
            return false;
        ++c;
    }
    return parts >= form.parts && parts <= form.parts + form.optionalParts;
}

// Comma-separated numbers: too few parts, a part that is no number (or a colour component
// outside 0 to 255), parts beyond those read.
QString numbersProblem(const Form &form, const QString &text)
{
    if (plainNumbers(form, text))
        return QString();
    const QString expected = QStringLiteral("expected %1").arg(QLatin1String(form.shape));
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < form.parts)
        return QStringLiteral("%1 part(s) where %2 are needed, the fallback value is used; %3")
            .arg(parts.size())
            .arg(form.parts)
            .arg(expected);

    const int used = qMin(parts.size(), form.parts + form.optionalParts);
    for (int i = 0; i < used; ++i) {
        bool ok = false;
        const int whole = form.components ? parts.at(i).toInt(&ok, 10) : 0;
        if (!form.components)
            parts.at(i).toFloat(&ok);
        if (!ok)
            return QStringLiteral("part %1 (\"%2\") is not a number and counts as 0; %3")
                .arg(i + 1)
                .arg(parts.at(i).left(40), expected);
        if (form.components && (whole < 0 || whole > 255))
            return QStringLiteral("component %1 is %2, outside 0 to 255: the colour is invalid")
                .arg(i + 1)
                .arg(whole);
    }
    if (parts.size() > used)
        return QStringLiteral("%1 part(s) beyond the first %2 are ignored; %3")
            .arg(parts.size() - used)
            .arg(used)
            .arg(expected);
    return QString();
}

// A colour written the way style sheets and QColor::setNamedColor take it gets a word of
// its own: that is the mistake people make.
QString colourProblem(const Form &form, const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.trimmed().isEmpty())
        return QStringLiteral("colour names and #rrggbb forms are not read, the colour is invalid; "
                              "expected %1")
            .arg(QLatin1String(form.shape));
    return numbersProblem(form, text);
}

QString imageProblem(const Form &, const QString &text)
{
    return OrvexImageValues::problem(text);
}

// ---- the built-in forms, registered in this order (the order hosts read in the registry;
// new forms go at the end)

// QMargins has no built-in id: Qt gives it one when the library registers the name.
constexpr int MarginsKey = -1;
const int marginsId = qRegisterMetaType<QMargins>("QMargins");

// clang-format off

// A type whose text Qt's own conversion reads (see defaultFromString).
constexpr Form qtConverts(int typeId)
{
    return {typeId, nullptr, 0, 0, false, &OrvexMarshals::defaultFromString,
            &OrvexMarshals::defaultToString, nullptr, nullptr};
}

// The size policy's hint names the largest stretch.
static_assert(OrvexMarshals::MaxPolicyStretch == 255, "update the QSizePolicy hint");

const Form forms[] = {
    // type id               shape                    parts optional components
    //     from text             to text               problem          hint
    {QMetaType::QSizeF,      "width,height",             2, 0, false,
         &sizeFFromString,     &sizeFToString,         &numbersProblem, nullptr},
    {QMetaType::QSize,       "width,height",             2, 0, false,
         &sizeFromString,      &sizeToString,          &numbersProblem, nullptr},
    {MarginsKey,             "left,top,right,bottom",    4, 0, false,
         &marginsFromString,   &marginsToString,       &numbersProblem, nullptr},
    {QMetaType::QColor,      "red,green,blue[,alpha]",   3, 1, true,
         &colorFromString,     &colorToString,         &colourProblem,  nullptr},
    qtConverts(QMetaType::QString),
    qtConverts(QMetaType::Bool),
    qtConverts(QMetaType::Int),
    {QMetaType::QRect,       "x,y,width,height",         4, 0, false,
         &rectFromString,      &rectToString,          &numbersProblem, nullptr},
    {QMetaType::QRectF,      "x,y,width,height",         4, 0, false,
         &rectFFromString,     &rectFToString,         &numbersProblem, nullptr},
    qtConverts(QMetaType::Double),
    qtConverts(QMetaType::UInt),
    {QMetaType::QPoint,      "x,y",                      2, 0, false,
         &pointFromString,     &pointToString,         &numbersProblem, nullptr},
    {QMetaType::QSizePolicy, "horizontal,vertical[,horizontalStretch,verticalStretch]", 0, 0, false,
         &sizePolicyFromString, &sizePolicyToString,   nullptr,
         " with Fixed, Minimum, Maximum, Preferred, MinimumExpanding, Expanding or Ignored and "
         "stretches from 0 to 255, such as \"Expanding,Preferred,1,0\""},
    {QMetaType::QCursor,     "the name of a Qt::CursorShape", 0, 0, false,
         &cursorFromString,    &cursorToString,        nullptr,
         ", such as \"PointingHandCursor\""},
    {QMetaType::QFont,       nullptr,                    0, 0, false,
         &fontFromString,      &fontToString,          nullptr,         nullptr},
    {QMetaType::QIcon,       nullptr,                    0, 0, false,
         &iconFromString,      &imageToString,         &imageProblem,   nullptr},
    {QMetaType::QPixmap,     nullptr,                    0, 0, false,
         &pixmapFromString,    &imageToString,         &imageProblem,   nullptr},
    {QMetaType::QPointF,     "x,y",                      2, 0, false,
         &pointFFromString,    &pointFToString,        &numbersProblem, nullptr},
};
// clang-format on

using Registration = MetaFuncRegistration<ObjectPropertyMarshal, int>;

// Keeps every form of the table registered while the library is loaded; at unload they
// leave in reverse order.
class FormRegistrations
{
public:
    FormRegistrations()
    {
        for (const Form &form : forms)
            m_registrations.emplace_back(new Registration(
                new Registration::Node(OrvexMarshals::keyOf(form),
                                       ObjectPropertyMarshal{form.toString, form.fromString})));
    }
    ~FormRegistrations()
    {
        while (!m_registrations.empty())
            m_registrations.pop_back();
    }

private:
    std::vector<std::unique_ptr<Registration>> m_registrations;
};

const FormRegistrations registrations;

} // namespace

int OrvexMarshals::keyOf(const Form &form)
{
    return form.typeId == MarginsKey ? marginsId : form.typeId;
}

const OrvexMarshals::Form *OrvexMarshals::formOf(int typeId)
{
    for (const Form &form : forms) {
        if (keyOf(form) == typeId)
            return &form;
    }
    return nullptr;
}

const OrvexMarshals::Form *OrvexMarshals::builtinForm(int typeId,
                                                      const ObjectPropertyMarshal &marshal)
{
    const Form *form = formOf(typeId);
    if (!form || marshal.toString != form->toString || marshal.fromString != form->fromString)
        return nullptr;
    return form;
}

QString OrvexMarshals::formProblem(int typeId, const QString &text)
{
    const Form *form = formOf(typeId);
    return form && form->problem ? form->problem(*form, text) : QString();
}

QString OrvexMarshals::formHint(int typeId)
{
    const Form *form = formOf(typeId);
    if (!form || !form->hint)
        return QString();
    return QStringLiteral("write ") + QLatin1String(form->shape) + QLatin1String(form->hint);
}

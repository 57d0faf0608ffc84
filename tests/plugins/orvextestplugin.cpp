// A host library as a program ships one: classes and a value form of its own, made known
// to the loader when the library is loaded (orvex-preview --load, or the program itself).
//
// - "OrvexTestSwatch" (static registration): a widget with a colour, a point (QPointF, which
//   no Qt widget has as a property), a scoped enum, a value type of the library's own and a
//   caption it marks as a text for people;
// - "OrvexTestRange" values (static registration): written "low..high", anything else
//   refused with a reason;
// - "OrvexTestBadge" (registered by orvexRegister(), which the preview calls when the
//   library exports it).

#include <QOrvexRegistration>

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QWidget>

struct OrvexTestRange
{
    int low = 0;
    int high = 0;

    bool operator==(const OrvexTestRange &other) const
    {
        return low == other.low && high == other.high;
    }
    bool operator!=(const OrvexTestRange &other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(OrvexTestRange)

class OrvexTestSwatch : public QWidget
{
    Q_OBJECT
    // Its caption is a text for people: extracted, translated and retranslated.
    Q_CLASSINFO("QOrvexTexts", "caption")
    Q_PROPERTY(QColor color MEMBER m_color)
    Q_PROPERTY(QString caption MEMBER m_caption)
    Q_PROPERTY(QPointF anchor MEMBER m_anchor)
    Q_PROPERTY(Shape shape MEMBER m_shape)
    Q_PROPERTY(OrvexTestRange range MEMBER m_range)

public:
    enum class Shape { Round, Square };
    Q_ENUM(Shape)

    explicit OrvexTestSwatch(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setBrush(m_color);
        if (m_shape == Shape::Round)
            painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
        else
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_color;
    QPointF m_anchor;
    Shape m_shape = Shape::Round;
    OrvexTestRange m_range;
    QString m_caption;
};

class OrvexTestBadge : public QLabel
{
    Q_OBJECT

public:
    explicit OrvexTestBadge(QWidget *parent) : QLabel(parent) {}
};

namespace {

// "low..high" with low not above high; anything else is refused, with the reason.
bool rangeFromText(const QString &text, OrvexTestRange *range, QString *reason)
{
    const QStringList parts = text.split(QStringLiteral(".."));
    bool lowRead = false;
    bool highRead = false;
    if (parts.size() == 2) {
        range->low = parts.at(0).toInt(&lowRead);
        range->high = parts.at(1).toInt(&highRead);
    }
    if (!lowRead || !highRead) {
        *reason = QStringLiteral("write low..high, two whole numbers");
        return false;
    }
    if (range->low > range->high) {
        *reason = QStringLiteral("the low end %1 is above the high end %2")
                      .arg(range->low)
                      .arg(range->high);
        return false;
    }
    return true;
}

QString rangeToText(const OrvexTestRange &range)
{
    return QStringLiteral("%1..%2").arg(range.low).arg(range.high);
}

} // namespace

QORVEX_REGISTER_WIDGET(OrvexTestSwatch);
QORVEX_REGISTER_VALUE_FORM(OrvexTestRange, &rangeToText, &rangeFromText);

extern "C" Q_DECL_EXPORT void orvexRegister()
{
    orvexRegisterWidget<OrvexTestBadge>();
}

#include "orvextestplugin.moc"

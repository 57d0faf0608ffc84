/*
 * Turns a dyn.property element into a property on its parent element's object. apply() gathers the
 * name, value and type attributes, checks the name, and hands a property the class declares to
 * QOrvexPrivate::applyProperty(). Otherwise the type picks a row of valueTypes(), valueOf()
 * converts the text to that row's type, and setProperty() stores the result. On that second path
 * an unknown type or an unreadable value is reported and nothing is set.
 */
#include "dynamicproperties.h"

#include "cellattributes.h"
#include "propertymarshals.h"
#include "qorvexprivate.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QMetaObject>
#include <QRect>
#include <QRegularExpression>
#include <QUrl>
#include <QVariant>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString typeList()
{
    QStringList names;
    for (const OrvexDynamicProperties::ValueType &type : OrvexDynamicProperties::valueTypes())
        names << QString::fromLatin1(type.name);
    return names.join(QStringLiteral(", "));
}

// The match is exact and case-sensitive, so "Number" or an empty type finds no row and gives null.
// The pointer leads into the static table and stays good after the call.
const OrvexDynamicProperties::ValueType *valueType(const char *name)
{
    for (const OrvexDynamicProperties::ValueType &type : OrvexDynamicProperties::valueTypes()) {
        if (std::strcmp(type.name, name) == 0)
            return &type;
    }
    return nullptr;
}

// A C++ identifier, as property names are; Qt's own dynamic properties start with "_q_".
bool isPropertyName(const QString &name)
{
    // Built once and kept. "level" and "_q_x" match; "2nd", "my-name" and an empty string do not,
    // so a missing name fails here too.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// \a text as a value of \a typeId, read as a property of that type reads it; invalid when it
// is no such value (\a problem says what a comma form lacked).
QVariant valueOf(int typeId, const QString &text, QString *problem)
{
    // Returned before the registry is asked: the text is kept as written, and even an empty one is
    // a valid value.
    if (typeId == QMetaType::QString)
        return text;
    // A value form of its own (the comma forms, a host's); the default pair would keep the
    // text a string.
    const ObjectPropertyMarshal marshal = OrvexMarshalRegistry::Lookup(typeId);
    if (marshal.isValid() && marshal.fromString != &OrvexMarshals::defaultFromString) {
        // formProblem() is asked only about a built-in pair. What it says does not stop the
        // conversion: fromString() still runs, and a valid result is set along with a report.
        if (OrvexMarshals::isBuiltinPair(typeId, marshal))
            *problem = OrvexMarshals::formProblem(typeId, text);
        return marshal.fromString(text);
    }
    // A type without a form of its own falls to QVariant's conversion: for QMetaType::Int, "3"
    // becomes 3 and "three" fails.
    QVariant value(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool converted = value.convert(QMetaType(typeId));
#else
    const bool converted = value.convert(typeId);
#endif
    // After a failed convert() the variant can hold a null value of the target type, for which
    // isValid() is still true. The empty QVariant is what lets apply() see the failure.
    return converted ? value : QVariant();
}

} // namespace

// Built on first use and shared; valueType() and apply() hold pointers to its rows, so it must not
// change once made. "string" has to stay first, because apply() takes data() as the default form.
// A new row is at once accepted as a type and named by typeList().
const QVector<OrvexDynamicProperties::ValueType> &OrvexDynamicProperties::valueTypes()
{
    // The names of the value elements Designer writes in a <property>.
    static const QVector<ValueType> types = {
        {"string", QMetaType::QString},      {"cstring", QMetaType::QByteArray},
        {"bool", QMetaType::Bool},           {"number", QMetaType::Int},
        {"uInt", QMetaType::UInt},           {"longLong", QMetaType::LongLong},
        {"uLongLong", QMetaType::ULongLong}, {"double", QMetaType::Double},
        {"color", QMetaType::QColor},        {"size", QMetaType::QSize},
        {"sizef", QMetaType::QSizeF},        {"point", QMetaType::QPoint},
        {"pointf", QMetaType::QPointF},      {"rect", QMetaType::QRect},
        {"rectf", QMetaType::QRectF},        {"font", QMetaType::QFont},
        {"date", QMetaType::QDate},          {"time", QMetaType::QTime},
        {"datetime", QMetaType::QDateTime},  {"url", QMetaType::QUrl},
    };
    return types;
}

bool OrvexDynamicProperties::isElement(OrvexXmlElement element)
{
    return element && std::strcmp(element.name(), Tag) == 0;
}

void OrvexDynamicProperties::reportMisplaced(OrvexXmlElement element, OrvexLoadContext &context)
{
    context.report(Kind::LayoutMisuse, element,
                   QStringLiteral("\"dyn.property\" sets a property of the widget element it "
                                  "stands in directly; here it sets nothing"));
}

void OrvexDynamicProperties::apply(OrvexXmlElement element, QObject *object,
                                   OrvexLoadContext &context)
{
    OrvexXmlAttribute nameAttribute;
    OrvexXmlAttribute valueAttribute;
    OrvexXmlAttribute typeAttribute;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        // Schema markup is passed over without a report. An attribute that admitValue() turns down
        // counts as missing, so without its name the element ends in the "names no property"
        // report.
        if (!name || OrvexFormatNames::isSchemaMarkup(name) || !context.admitValue(attribute))
            continue;
        if (std::strcmp(name, "name") == 0)
            nameAttribute = attribute;
        else if (std::strcmp(name, "value") == 0)
            valueAttribute = attribute;
        else if (std::strcmp(name, "type") == 0)
            typeAttribute = attribute;
        else
            context.report(Kind::LayoutMisuse, attribute,
                           QStringLiteral("\"dyn.property\" takes no attribute %1 (it takes "
                                          "name, value and type): it is ignored")
                               .arg(quoted(QString::fromUtf8(name))));
    }
    // Children are reported but do not stop the element: its attributes still take effect.
    for (OrvexXmlElement child = element.firstChild(); child; child = child.nextSibling())
        context.report(Kind::LayoutMisuse, child,
                       QStringLiteral("%1 inside \"dyn.property\" means nothing; it is skipped")
                           .arg(quoted(QString::fromUtf8(child.name()))));

    const QString name = nameAttribute ? QString::fromUtf8(nameAttribute.value()) : QString();
    if (!isPropertyName(name)) {
        context.report(Kind::MalformedValue,
                       nameAttribute ? OrvexXmlPosition(nameAttribute) : OrvexXmlPosition(element),
                       name.isEmpty()
                           ? QStringLiteral("\"dyn.property\" names no property (name=\"...\"); "
                                            "nothing is set")
                           : QStringLiteral("name=\"%1\" is no property name (letters, digits "
                                            "and _, not first a digit); nothing is set")
                                 .arg(name.left(60)));
        return;
    }
    // The name pattern admits ASCII only, so Latin-1 loses nothing.
    const QByteArray key = name.toLatin1();
    // Declared after all (a host's class that Designer did not know): set as its attribute.
    if (object->metaObject()->indexOfProperty(key.constData()) >= 0) {
        // The attribute itself is called "value", so the property's name is passed along as the
        // key. The type is not consulted on this path, and without a value the property is left
        // alone.
        if (valueAttribute)
            QOrvexPrivate::applyProperty(element, valueAttribute, object, context, key.constData());
        return;
    }
    if (context.options.strict() && name.startsWith(QLatin1String("_q_"))) {
        context.report(Kind::StrictRefusal, nameAttribute,
                       QStringLiteral("attribute \"name\" is skipped: %1 is one of Qt's own "
                                      "properties, which a strict load does not set")
                           .arg(quoted(name)));
        return;
    }
    // The first row, "string", stands unless a type attribute replaces it: type="number" moves on
    // to the QMetaType::Int row.
    const ValueType *type = valueTypes().data();
    if (typeAttribute) {
        type = valueType(typeAttribute.value());
        if (!type) {
            context.report(Kind::ValueRefused, typeAttribute,
                           QStringLiteral("type=\"%1\" is no value form; write one of %2. "
                                          "Nothing is set")
                               .arg(QString::fromUtf8(typeAttribute.value()).left(60), typeList()));
            return;
        }
    }
    const QString text = valueAttribute ? QString::fromUtf8(valueAttribute.value()) : QString();
    QString problem;
    const QVariant value = valueOf(type->typeId, text, &problem);
    const OrvexXmlPosition where =
        valueAttribute ? OrvexXmlPosition(valueAttribute) : OrvexXmlPosition(element);
    // Given an invalid variant, setProperty() would remove a dynamic property of this name set
    // earlier. Any problem text is dropped in favour of this one report.
    if (!value.isValid()) {
        // All three texts go in through one arg() call, so a "%2" inside the file's own text is
        // not taken for a placeholder.
        context.report(Kind::ValueRefused, where,
                       QStringLiteral("value=\"%1\" is no %2: %3 is not set")
                           .arg(text.left(60), QString::fromLatin1(type->name), quoted(name)));
        return;
    }
    if (!problem.isEmpty())
        context.report(Kind::MalformedValue, where,
                       QStringLiteral("value=\"%1\": %2").arg(text.left(60), problem));
    // For a dynamic property setProperty() returns false even when it stores the value, so its
    // result tells nothing here.
    object->setProperty(key.constData(), value);
}

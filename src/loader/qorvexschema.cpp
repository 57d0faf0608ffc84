// The schema is made from the same tables and registries the loader reads, so that it
// cannot drift from it: a tag, a property or a format name the loader takes is in it.
#include "qorvexschema.h"

#include "textproperties.h"

#include "cellattributes.h"
#include "classfallback.h"
#include "containerplacement.h"
#include "dynamicproperties.h"
#include "itembuilder.h"
#include "layoutbuilder.h"
#include "metafuncwrapper.h"
#include "objectitemregistry.h"
#include "propertymarshals.h"
#include "qorvexprivate.h"
#include "referenceresolver.h"
#include "viewheaders.h"
#include "windowparts.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMap>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <QXmlStreamWriter>

#include <cstring>
#include <memory>

namespace {

// Handed to the stream writer, which turns it into the prefix declared in write(). The type names
// such as xs:string are plain text in attribute values and are not translated, so that prefix has
// to be xs.
const QString XsNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// ---- patterns of the value forms, as the loader reads them

// Blanks around a number are allowed wherever the loader trims or Qt's conversion does.
const QString Blank = QStringLiteral("\\s*");

// A real as QString::toFloat and toDouble read it: "1", "-2.5", ".5", "1e3", "inf", "nan".
QString realPattern()
{
    // The sign belongs to the numbers and to inf but not to nan, so -inf matches and -nan does
    // not. Both 1. and .5 match, since digits are needed on one side of the point. A schema
    // pattern covers the whole value, which is why no anchors are written here.
    return Blank +
           QStringLiteral("([+\\-]?(([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+\\-]?[0-9]+)?|[iI][nN]"
                          "[fF])|[nN][aA][nN])") +
           Blank;
}

// The whole numbers from 0 to \a high written without leading zeros, as alternatives.
QString digitsUpTo(int high)
{
    // A schema pattern cannot compare numbers, so the range is spelled out digit by digit. For 255
    // the parts are [0-9], [1-9][0-9]{1}, 1[0-9]{2}, 2[0-4][0-9]{1}, 25[0-4] and 255 itself.
    const QString top = QString::number(high);
    const int length = top.size();
    QStringList alternatives;
    // Fewer digits than the highest.
    alternatives << QStringLiteral("[0-9]");
    // Numbers with 2 up to length - 1 digits are below the highest whatever their digits are. The
    // first digit is not 0, because leading zeros are added by wholePattern().
    for (int digits = 2; digits < length; ++digits)
        alternatives << QStringLiteral("[1-9][0-9]{%1}").arg(digits - 1);
    // As many digits: below the highest at the first place that differs, or the highest.
    for (int i = 0; i < length; ++i) {
        const int low = i == 0 ? 1 : 0;
        const int digit = top.at(i).digitValue();
        // No smaller digit fits at this place, so it adds no alternative. For 100 this skips all
        // three places, and what remains is [0-9], [1-9][0-9]{1} and 100.
        if (digit - 1 < low || (length == 1))
            continue;
        const QString place = digit - 1 == low ? QString::number(low)
                                               : QStringLiteral("[%1-%2]").arg(low).arg(digit - 1);
        const int rest = length - i - 1;
        alternatives << top.left(i) + place +
                            (rest > 0 ? QStringLiteral("[0-9]{%1}").arg(rest) : QString());
    }
    if (length > 1)
        alternatives << top;
    return QStringLiteral("(%1)").arg(alternatives.join(QLatin1Char('|')));
}

// One whole number from 0 to \a high as QString::toInt reads it: a sign, leading zeros and
// blanks around it are allowed, and "-0" is 0.
QString wholePattern(int high)
{
    // Minus is let through only before zeros, as no other negative number is in the range. With
    // 255, the texts 7, +007 and -0 match, while 256 and -1 do not.
    return Blank + QStringLiteral("(\\+?0*%1|-0+)").arg(digitsUpTo(high)) + Blank;
}

QString listPattern(const QString &item, int count)
{
    // A count of 0 or less stands for a list of one or more items; a positive count asks for
    // exactly that many. The item x gives x(,x)* for 0 and x,x,x for 3. Blanks around the commas
    // are allowed only if the item's own pattern takes them.
    if (count <= 0)
        return item + QStringLiteral("(,") + item + QStringLiteral(")*");
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << item;
    return items.join(QLatin1Char(','));
}

// ---- enumerations

// Every spelling OrvexEnumText accepts before a key: the enum's scope or a right-hand part of
// it, the enum's name (and a flag type's own name), or both.
QStringList qualifiers(const QMetaEnum &enumerator, QStringList *scopes, QStringList *names)
{
    // Cuts the scope from the left: A::B yields A::B and then B. The two lists are appended to and
    // not cleared, so callers pass empty ones.
    const QStringList parts = QString::fromLatin1(enumerator.scope()).split(QStringLiteral("::"));
    for (int i = 0; i < parts.size(); ++i)
        scopes->append(parts.mid(i).join(QStringLiteral("::")));
    names->append(QString::fromLatin1(enumerator.enumName()));
    if (!names->contains(QString::fromLatin1(enumerator.name())))
        names->append(QString::fromLatin1(enumerator.name()));
    // Scopes and names also stand alone before a key. A flag type has two names, so for Qt's
    // alignment the list becomes Qt, AlignmentFlag, Alignment, Qt::AlignmentFlag and
    // Qt::Alignment.
    QStringList all = *scopes + *names;
    for (const QString &scope : qAsConst(*scopes)) {
        for (const QString &name : qAsConst(*names))
            all << scope + QStringLiteral("::") + name;
    }
    all.removeDuplicates();
    return all;
}

QStringList keys(const QMetaEnum &enumerator)
{
    QStringList result;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        result << QString::fromLatin1(enumerator.key(i));
    result.removeDuplicates();
    return result;
}

//! A named simple type: a restriction of xs:string or xs:int.
struct SimpleType
{
    // layoutTypes() fills this struct by position, so a new field belongs at the end, or that
    // initializer must change too.
    QString base = QStringLiteral("xs:string");
    QString pattern;
    QStringList enumerations;
    // low and high count only when this is set; otherwise simpleTypes() writes no bounds, so the
    // default 0 and 0 does not limit the value to 0.
    bool ranged = false;
    int low = 0;
    int high = 0;
    QString documentation;
};

// Narrower than the XML rule, as only ASCII letters are let in. Names with a colon fail, so a
// class registered as A::B gets no element in the schema.
bool isNcName(const QString &name)
{
    static const QRegularExpression ncName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\\-]*$"));
    return ncName.match(name).hasMatch();
}

QString typeKey(const QString &text)
{
    QString key = text;
    // The double colon goes first: Qt::Alignment becomes Qt.Alignment, while the second step alone
    // would give Qt__Alignment. That step turns the remaining characters outside the set into
    // underscores, so unsigned int becomes unsigned_int.
    key.replace(QStringLiteral("::"), QStringLiteral("."));
    key.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.\\-]")), QStringLiteral("_"));
    return key;
}

// Writes the schema in one pass over the registered classes. While elements and attributes are
// written, the named simple types and property groups they refer to are gathered in two maps;
// propertyGroups() and simpleTypes() write those out near the end, which XML Schema permits
// because names may be used before they are defined. One object serves one write(), since the
// output and the gathered names are not reset.
class SchemaWriter
{
public:
    // The context keeps a reference to m_options and the stream writer a pointer to m_output, so
    // both members must be declared, and thus built, before their users.
    SchemaWriter() : m_context(m_options), m_xml(&m_output) { m_xml.setAutoFormatting(true); }

    QByteArray write();

private:
    struct Tag
    {
        QString name;
        bool objectItem;
    };

    QString simpleType(const QString &name, const SimpleType &type);
    QString enumType(const QMetaEnum &enumerator);
    QString rangeType(int low, int high);
    QString propertyType(const QMetaObject *meta, const QMetaProperty &property);
    QString cellType(OrvexCellAttributes::Form form);
    QString entryType(OrvexItemBuilder::EntryForm form);

    void documentation(const QString &text);
    void attribute(const QString &name, const QString &type, const QString &doc = QString(),
                   bool required = false);
    void propertyAttributes(const QMetaObject *meta);
    //! "tr.comment.NAME" and "tr.notr.NAME" for each text \a names holds.
    void translationAttributes(const QStringList &names);
    void headerAttributes(const QObject *view);
    void themeAttributes(const QMetaObject *meta);
    void cellAttributes();
    void widgetType(const Tag &tag, QObject *object);
    void itemElements(QObject *object);
    void entryTypes();
    void dynamicPropertyElement();
    void entryAttributes(bool withFlags);
    void layoutTypes();
    void actionTypes();
    void groups();
    void root();
    void simpleTypes();
    void propertyGroups();
    void cellGroup();

    QOrvexLoadOptions m_options;
    OrvexLoadContext m_context; // for the loader's own property lookup
    QByteArray m_output;
    QXmlStreamWriter m_xml;
    QVector<Tag> m_tags;
    // Keyed by type name, so a type used by many attributes is written once. The map is sorted,
    // which gives the output a fixed order.
    QMap<QString, SimpleType> m_simpleTypes;
    QMap<QString, const QMetaObject *> m_propertyGroups;
};

QString SchemaWriter::simpleType(const QString &name, const SimpleType &type)
{
    // A second insert under the same name replaces the first, so callers that share a name must
    // give the same content, as with ref.name in widgetType() and actionTypes(). The name comes
    // back for direct use as an attribute's type.
    m_simpleTypes.insert(name, type);
    return name;
}

QString SchemaWriter::enumType(const QMetaEnum &enumerator)
{
    const QString scoped = QString::fromLatin1(enumerator.scope()) + QStringLiteral("::") +
                           QString::fromLatin1(enumerator.name());
    const QString name = QStringLiteral("enum.") + typeKey(scoped);
    if (m_simpleTypes.contains(name))
        return name;
    QStringList scopes;
    QStringList names;
    const QStringList before = qualifiers(enumerator, &scopes, &names);
    const QStringList values = keys(enumerator);
    SimpleType type;
    type.documentation =
        QStringLiteral("%1: %2%3")
            .arg(scoped, values.join(QStringLiteral(", ")),
                 enumerator.isFlag() ? QStringLiteral(" (joined by |)") : QString());
    // A plain enum has a finite list of spellings. For QFrame::Shape the key Box gives Box,
    // QFrame::Box, Shape::Box and QFrame::Shape::Box; blanks around them are not accepted.
    if (!enumerator.isFlag()) {
        // Listed, so that editors offer them; a plain enum's text is taken as it is.
        for (const QString &key : values) {
            type.enumerations << key;
            for (const QString &qualifier : before)
                type.enumerations << qualifier + QStringLiteral("::") + key;
        }
        return simpleType(name, type);
    }
    // Combinations of flags are too many to list, so they get a pattern. Scope and name are
    // optional on their own, which lets AlignLeft, Qt::AlignLeft, Alignment::AlignLeft and
    // Qt::Alignment::AlignLeft through.
    const QString qualifier = QStringLiteral("((%1)::)?((%2)::)?")
                                  .arg(scopes.join(QLatin1Char('|')), names.join(QLatin1Char('|')));
    const QString key =
        Blank + qualifier + QStringLiteral("(%1)").arg(values.join(QLatin1Char('|'))) + Blank;
    // At least one key is required, so an empty value does not match; further keys follow after a
    // bar, and blanks may stand around each of them.
    type.pattern = key + QStringLiteral("(\\|") + key + QStringLiteral(")*");
    return simpleType(name, type);
}

QString SchemaWriter::rangeType(int low, int high)
{
    // The limits make the name, as in value.int0to100, so equal ranges share one type. xs:int
    // itself drops blanks around the number and takes a plus sign and leading zeros.
    SimpleType type;
    type.base = QStringLiteral("xs:int");
    type.ranged = true;
    type.low = low;
    type.high = high;
    return simpleType(QStringLiteral("value.int%1to%2").arg(low).arg(high), type);
}

// Asks the loader's own lookup how the attribute would be converted and describes that conversion.
// The order of the cases matters: an enum without a conversion of its own, then Qt's conversions,
// then the built-in forms, and at last any text.
QString SchemaWriter::propertyType(const QMetaObject *meta, const QMetaProperty &property)
{
    const OrvexLoadContext::PropertyTarget target = m_context.propertyTarget(meta, property.name());
    const ObjectPropertyMarshal &marshal = target.marshal;
    const bool ownConversion = marshal.fromString != &OrvexMarshals::defaultFromString;
    // An enum type with a registered conversion must not get the key list, because its text can
    // then have another form.
    if (property.isEnumType() && !ownConversion)
        return enumType(property.enumerator());

    SimpleType type;
    if (!ownConversion) {
        // Qt's own conversion from text: numbers must be numbers, everything else is
        // taken from any text (a boolean: "false", "0" and "" are false, all else true).
        switch (target.typeId) {
        // The signed types share one name for all widths, so just the form is checked: a number
        // too big for a short still matches.
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            type.pattern = Blank + QStringLiteral("[+\\-]?[0-9]+") + Blank;
            return simpleType(QStringLiteral("value.integer"), type);
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::ULong:
            type.pattern = Blank + QStringLiteral("\\+?[0-9]+") + Blank;
            return simpleType(QStringLiteral("value.unsigned"), type);
        case QMetaType::Double:
        case QMetaType::Float:
            type.pattern = realPattern();
            return simpleType(QStringLiteral("value.real"), type);
        default:
            return QStringLiteral("xs:string");
        }
    }

    const OrvexMarshals::Form *form = OrvexMarshals::builtinForm(target.typeId, marshal);
    if (form && form->parts > 0) {
        const QString part = form->components ? wholePattern(255) : realPattern();
        type.pattern = listPattern(part, form->parts);
        // Each optional part brings its own comma, so three parts with one optional match 1,2,3
        // and 1,2,3,4, but a comma with nothing after it is refused.
        for (int i = 0; i < form->optionalParts; ++i)
            type.pattern += QStringLiteral("(,") + part + QStringLiteral(")?");
        type.documentation = QString::fromLatin1(property.typeName());
        return simpleType(QStringLiteral("value.") + typeKey(type.documentation), type);
    }
    if (form && target.typeId == QMetaType::QSizePolicy) {
        const QMetaEnum policies = QMetaEnum::fromType<QSizePolicy::Policy>();
        const QString policy =
            Blank +
            QStringLiteral("(QSizePolicy::)?(%1)").arg(keys(policies).join(QLatin1Char('|'))) +
            Blank;
        const QString stretch = wholePattern(OrvexMarshals::MaxPolicyStretch);
        // The two stretch numbers come together or not at all: Preferred,Fixed and
        // Preferred,Fixed,0,0 match, Preferred,Fixed,0 does not. Blanks are allowed around the
        // parts.
        type.pattern = policy + QLatin1Char(',') + policy + QStringLiteral("(,") + stretch +
                       QLatin1Char(',') + stretch + QLatin1Char(')') + QLatin1Char('?');
        type.documentation = QString::fromLatin1(form->shape);
        return simpleType(QStringLiteral("value.QSizePolicy"), type);
    }
    // Images (a path) and the program's own conversions take any text here.
    return QStringLiteral("xs:string");
}

QString SchemaWriter::cellType(OrvexCellAttributes::Form form)
{
    // Forms that are whole numbers are answered first, with the limits wholeRange() gives, so the
    // switch handles just the rest.
    int low = 0;
    int high = 0;
    if (OrvexCellAttributes::wholeRange(form, &low, &high))
        return rangeType(low, high);
    SimpleType type;
    switch (form) {
    case OrvexCellAttributes::Form::Alignment:
        // Read by orvexReadAlignment: bare names or after "Qt::".
        type.pattern =
            QStringLiteral("%1(Qt::)?(%2)%1(\\|%1(Qt::)?(%2)%1)*")
                .arg(Blank, keys(QMetaEnum::fromType<Qt::Alignment>()).join(QLatin1Char('|')));
        return simpleType(QStringLiteral("cell.alignment"), type);
    case OrvexCellAttributes::Form::Role: {
        QStringList roles{QLatin1String(OrvexCellRoles::Scrolled),
                          QLatin1String(OrvexCellRoles::Central),
                          QLatin1String(OrvexCellRoles::Permanent)};
        // A button box's buttons: QDialogButtonBox::ButtonRole names, with or without scope.
        roles << QStringLiteral("(QDialogButtonBox::)?(ButtonRole::)?(%1)")
                     .arg(OrvexWindowParts::buttonRoles().join(QLatin1Char('|')));
        // The entries are joined as alternatives of one pattern, so the last one can be a pattern
        // itself: a button role NAME matches alone, as ButtonRole::NAME and as
        // QDialogButtonBox::NAME.
        type.pattern = Blank + QStringLiteral("(%1)").arg(roles.join(QLatin1Char('|'))) + Blank;
        return simpleType(QStringLiteral("cell.role"), type);
    }
    case OrvexCellAttributes::Form::Area: {
        QStringList areas;
        for (const char *area : OrvexCellAreas)
            areas << QLatin1String(area);
        type.pattern = Blank + QStringLiteral("(%1)").arg(areas.join(QLatin1Char('|'))) + Blank;
        return simpleType(QStringLiteral("cell.area"), type);
    }
    case OrvexCellAttributes::Form::Flag:
        // Stricter than a boolean property, which takes any text: here just the two words in lower
        // case match, with blanks around them at most.
        type.pattern = Blank + QStringLiteral("(true|false)") + Blank;
        return simpleType(QStringLiteral("cell.flag"), type);
    default:
        return QStringLiteral("xs:string");
    }
}

QString SchemaWriter::entryType(OrvexItemBuilder::EntryForm form)
{
    using Form = OrvexItemBuilder::EntryForm;
    switch (form) {
    case Form::CheckState:
        return enumType(QMetaEnum::fromType<Qt::CheckState>());
    case Form::Alignment:
        return enumType(QMetaEnum::fromType<Qt::Alignment>());
    case Form::Flags:
        return enumType(QMetaEnum::fromType<Qt::ItemFlags>());
    case Form::Colour: {
        // A brush takes the colour form, but a part that is no number counts as 0 there
        // without a word: only the three parts are checked.
        if (OrvexMarshalRegistry::Lookup(QMetaType::QColor).fromString ==
            &OrvexMarshals::defaultFromString)
            return QStringLiteral("xs:string");
        const OrvexMarshals::Form *colour = OrvexMarshals::formOf(QMetaType::QColor);
        SimpleType type;
        // With three parts the pattern is ([^,]*,){2} and then anything: 10,20,30 matches, a value
        // with fewer than two commas does not. The class [\s\S] is used because a dot leaves out
        // line breaks.
        type.pattern = QStringLiteral("([^,]*,){%1}[\\s\\S]*").arg(colour->parts - 1);
        type.documentation = QString::fromLatin1(colour->shape);
        return simpleType(QStringLiteral("entry.colour"), type);
    }
    default:
        return QStringLiteral("xs:string");
    }
}

// The annotation has to be the first child of the element it describes, so callers write their XML
// attributes before this call and other children after it. Empty text writes nothing.
void SchemaWriter::documentation(const QString &text)
{
    if (text.isEmpty())
        return;
    m_xml.writeStartElement(XsNamespace, QStringLiteral("annotation"));
    m_xml.writeTextElement(XsNamespace, QStringLiteral("documentation"), text);
    m_xml.writeEndElement();
}

void SchemaWriter::attribute(const QString &name, const QString &type, const QString &doc,
                             bool required)
{
    // The stream writer adds attributes to the start tag it wrote last, so name, type and use must
    // be out before documentation() opens a child.
    m_xml.writeStartElement(XsNamespace, QStringLiteral("attribute"));
    m_xml.writeAttribute(QStringLiteral("name"), name);
    m_xml.writeAttribute(QStringLiteral("type"), type);
    if (required)
        m_xml.writeAttribute(QStringLiteral("use"), QStringLiteral("required"));
    documentation(doc);
    m_xml.writeEndElement();
}

bool isWritableProperty(const QMetaProperty &property)
{
    // The include attribute is kept out here because widgetType() declares it itself, and a schema
    // type must not declare one attribute name twice. Names that isNcName() refuses are dropped
    // too.
    const QString name = QString::fromLatin1(property.name());
    // A read-only property refuses every value; the include attribute is read as such.
    return property.isWritable() && isNcName(name) &&
           name != QLatin1String(OrvexFormatNames::IncludeAttribute);
}

// Whether a class of \a meta declares no property name twice along its base classes, so
// that its attributes can be the groups of its classes' own properties.
bool hasUniqueProperties(const QMetaObject *meta)
{
    // propertyCount() includes the inherited properties, so a name declared again by a subclass
    // appears twice and makes the list longer than its set of names. Such a class cannot refer to
    // the groups of its bases, since two of them would declare the same attribute.
    QStringList names;
    for (int i = 0; i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    const int count = names.size();
    names.removeDuplicates();
    return names.size() == count;
}

QString groupName(const QMetaObject *meta)
{
    return QStringLiteral("properties.") + typeKey(QString::fromLatin1(meta->className()));
}

void SchemaWriter::propertyGroups()
{
    // Writes one group per class gathered by propertyAttributes(), so it must come after the calls
    // that refer to groups. It also comes before simpleTypes(), because propertyType() can still
    // add types here.
    for (auto it = m_propertyGroups.cbegin(); it != m_propertyGroups.cend(); ++it) {
        const QMetaObject *meta = it.value();
        m_xml.writeStartElement(XsNamespace, QStringLiteral("attributeGroup"));
        m_xml.writeAttribute(QStringLiteral("name"), it.key());
        // Starting at propertyOffset() leaves out the inherited properties: those are in the
        // groups of the base classes, which a type refers to next to this one.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (isWritableProperty(property))
                attribute(QString::fromLatin1(property.name()), propertyType(meta, property),
                          QStringLiteral("%1 (%2)").arg(QLatin1String(property.typeName()),
                                                        QLatin1String(meta->className())));
        }
        m_xml.writeEndElement();
    }
}

void SchemaWriter::propertyAttributes(const QMetaObject *meta)
{
    // The short way: where names are unique, a type refers to one shared group per class in its
    // chain, so the attributes of QWidget are not repeated in the types of its subclasses.
    if (hasUniqueProperties(meta)) {
        // By class, from QObject down: each class's group is written once.
        QVector<const QMetaObject *> chain;
        for (const QMetaObject *base = meta; base; base = base->superClass())
            chain.prepend(base);
        for (const QMetaObject *base : qAsConst(chain)) {
            if (base->propertyOffset() == base->propertyCount())
                continue;
            m_propertyGroups.insert(groupName(base), base);
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("attributeGroup"));
            m_xml.writeAttribute(QStringLiteral("ref"), groupName(base));
        }
        return;
    }
    // The loader finds a name that a subclass declares again in the subclass.
    QStringList seen;
    // Goes from the last index down, because the properties of a subclass come after those of its
    // bases: the first hit for a name is the one declared lowest in the chain.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (seen.contains(name))
            continue;
        // Noted before the check for writing, so a read-only property in a subclass also hides a
        // writable one of that name in a base.
        seen << name;
        if (!isWritableProperty(property))
            continue;
        attribute(name, propertyType(meta, property),
                  QStringLiteral("%1 (%2)").arg(QLatin1String(property.typeName()),
                                                QLatin1String(meta->className())));
    }
}

// "header.NAME" of a tree view, "header.horizontal.NAME" and "header.vertical.NAME" of a
// table view: the properties of QHeaderView and its bases.
void SchemaWriter::headerAttributes(const QObject *view)
{
    const QMetaObject *meta = &QHeaderView::staticMetaObject;
    // The prefix list decides what a view gets; a widget for which it is empty gets no header
    // attributes, so widgetType() can call this without a test. Types come from the lookup on
    // QHeaderView, so header.stretchLastSection is described like the property stretchLastSection.
    for (const QString &prefix : OrvexViewHeaders::prefixesFor(view)) {
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (isWritableProperty(property))
                attribute(
                    prefix + QString::fromLatin1(property.name()), propertyType(meta, property),
                    QStringLiteral("%1 of the view's header").arg(QLatin1String(property.name())));
        }
    }
}

// "theme.NAME" for every icon property: an icon of the desktop's theme.
void SchemaWriter::themeAttributes(const QMetaObject *meta)
{
    // These attributes stand in the type itself and not in a shared group, so inherited icons are
    // walked too, and a name declared twice must be written once. The icon property windowIcon
    // gives theme.windowIcon.
    QStringList seen;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (property.userType() != QMetaType::QIcon || !isWritableProperty(property) ||
            seen.contains(name))
            continue;
        seen << name;
        attribute(QStringLiteral("theme.") + name, QStringLiteral("xs:string"),
                  QStringLiteral("the theme's icon of this name for %1; %1 is the image shown "
                                 "where the theme has none")
                      .arg(name));
    }
}

void SchemaWriter::translationAttributes(const QStringList &names)
{
    // Callers must pass names without duplicates, as a repeated one would declare the same two
    // attributes twice. The name text gives tr.comment.text and tr.notr.text.
    for (const QString &name : names) {
        attribute(QStringLiteral("tr.comment.") + name, QStringLiteral("xs:string"),
                  QStringLiteral("the disambiguation of %1 for its translators").arg(name));
        attribute(QStringLiteral("tr.notr.") + name, QStringLiteral("xs:string"),
                  QStringLiteral("\"true\": %1 is not translated").arg(name));
    }
}

// Where a child is placed: on every widget, spacer and nested layout element alike.
void SchemaWriter::cellGroup()
{
    // cellAttributes() refers to this group by the name placement, so both strings must stay
    // equal. cellType() adds simple types, which is why write() calls this before simpleTypes().
    m_xml.writeStartElement(XsNamespace, QStringLiteral("attributeGroup"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("placement"));
    QStringList texts;
    for (const OrvexCellAttributes::Known &known : OrvexCellAttributes::knownNames()) {
        attribute(QString::fromLatin1(known.name), cellType(known.form));
        if (OrvexTextProperties::isPageText(known.name))
            texts << QString::fromLatin1(known.name);
    }
    translationAttributes(texts);
    m_xml.writeEndElement();
}

void SchemaWriter::cellAttributes()
{
    m_xml.writeEmptyElement(XsNamespace, QStringLiteral("attributeGroup"));
    m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("placement"));
}

void SchemaWriter::itemElements(QObject *object)
{
    // The elements are declared in place and not by reference, so the same tag can have another
    // type under another parent: an item is a leaf in a list and can hold items of its own in a
    // tree.
    const auto element = [this](const char *name, const QString &type) {
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
        m_xml.writeAttribute(QStringLiteral("type"), type);
    };
    // In the order the loader asks what the parent is.
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        // Item flags need the standard item model. The combo box looked at is the sample made by
        // write(), so the model its class starts with decides.
        const bool flags = qobject_cast<QStandardItemModel *>(combo->model()) != nullptr;
        element(OrvexItemBuilder::ItemTag,
                flags ? QStringLiteral("entry.leaf") : QStringLiteral("entry.header"));
    } else if (qobject_cast<QListWidget *>(object)) {
        element(OrvexItemBuilder::ItemTag, QStringLiteral("entry.leaf"));
    } else if (qobject_cast<QTreeWidget *>(object)) {
        element(OrvexItemBuilder::ItemTag, QStringLiteral("entry.treeItem"));
        element(OrvexItemBuilder::ColumnTag, QStringLiteral("entry.header"));
    } else if (qobject_cast<QTableWidget *>(object)) {
        element(OrvexItemBuilder::RowTag, QStringLiteral("entry.tableRow"));
        element(OrvexItemBuilder::ColumnTag, QStringLiteral("entry.header"));
    }
}

void SchemaWriter::widgetType(const Tag &tag, QObject *object)
{
    // Describes a class from one sample object of it. In a schema type the content model comes
    // before the attributes, so the choice or sequence of children is written first and the
    // attribute calls follow. Mixed content lets the blanks and line breaks between child elements
    // pass.
    m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("class.") + tag.name);
    m_xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
    if (tag.objectItem) {
        // An object item's child elements are never read.
        m_xml.writeStartElement(XsNamespace, QStringLiteral("sequence"));
        // Skip tells a validator not to look into these children, so elements the schema does not
        // declare are accepted as well.
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("any"));
        m_xml.writeAttribute(QStringLiteral("processContents"), QStringLiteral("skip"));
        m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        m_xml.writeEndElement();
    } else {
        m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
        m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("group"));
        m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("widgets"));
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("group"));
        m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("actions"));
        // The cast holds because write() made this object with a widget creator whenever
        // objectItem is false. Widgets that hold their children themselves take no layout element.
        if (!OrvexPlacement::holdsChildrenItself(static_cast<QWidget *>(object))) {
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("group"));
            m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("layouts"));
        }
        itemElements(object);
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("ref"),
                             QString::fromLatin1(OrvexDynamicProperties::Tag));
        m_xml.writeEndElement();
    }
    propertyAttributes(object->metaObject());
    headerAttributes(object);
    themeAttributes(object->metaObject());
    QStringList texts;
    const QMetaObject *meta = object->metaObject();
    // The property attributes can come from shared groups, but the translation attributes do not,
    // so the texts are collected over the whole class chain. The check against texts keeps a
    // redeclared name from being added twice.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (isWritableProperty(property) && OrvexTextProperties::isTextProperty(property, meta) &&
            !texts.contains(name))
            texts << name;
    }
    translationAttributes(texts);
    cellAttributes();
    if (!tag.objectItem) {
        attribute(QString::fromLatin1(OrvexClassFallback::ExtendsAttribute),
                  QStringLiteral("xs:string"),
                  QStringLiteral("the registered class this one derives from: built instead "
                                 "when this class is not registered"));
        attribute(QString::fromLatin1(OrvexFormatNames::IncludeAttribute),
                  QStringLiteral("xs:string"),
                  QStringLiteral("loads the UI file :/PATH (or PATH below the include root) as "
                                 "a child"));
        SimpleType names;
        // A reference names at least one widget; a tab order names no empty one.
        names.pattern = QStringLiteral("[\\s\\S]*\\S[\\s\\S]*");
        const QString oneName = simpleType(QStringLiteral("ref.name"), names);
        // Every entry needs a character that is neither blank nor comma, so the value a,b matches,
        // while a,,b and a list that ends in a comma do not.
        names.pattern = listPattern(QStringLiteral("[^,]*[^,\\s][^,]*"), 0);
        const QString nameList = simpleType(QStringLiteral("ref.names"), names);
        // inherits() on the sample object picks the references that fit its class, so a subclass
        // gets those of its bases too. Only the tab order takes a list of names.
        for (const OrvexReferences::Name &reference : OrvexReferences::names()) {
            if (object->inherits(reference.className))
                attribute(QString::fromLatin1(reference.name),
                          std::strcmp(reference.name, "ref.tabOrder") == 0 ? nameList : oneName);
        }
    }
    m_xml.writeEndElement();
}

void SchemaWriter::entryAttributes(bool withFlags)
{
    for (const OrvexItemBuilder::EntryAttribute &entry : OrvexItemBuilder::entryAttributes()) {
        // Headers and table rows have no item flags, so their types leave out this form and share
        // the rest of the table.
        if (entry.form == OrvexItemBuilder::EntryForm::Flags && !withFlags)
            continue;
        attribute(QString::fromLatin1(entry.name), entryType(entry.form));
        if (OrvexTextProperties::isItemText(entry.name))
            translationAttributes({QString::fromLatin1(entry.name)});
    }
}

void SchemaWriter::entryTypes()
{
    // One line per kind of entry: its type name, whether it has item flags, and up to two child
    // tags with their types. A null tag means no such child.
    struct EntryKind
    {
        const char *type;
        bool flags;
        const char *childTag;
        const char *childType;
        const char *secondTag;
        const char *secondType;
    };
    // entry.treeItem names itself as the type of its child, which allows items nested to any
    // depth; a table row holds leaf items as its cells.
    const EntryKind kinds[] = {
        {"entry.leaf", true, nullptr, nullptr, nullptr, nullptr},
        {"entry.header", false, nullptr, nullptr, nullptr, nullptr},
        {"entry.treeItem", true, OrvexItemBuilder::ItemTag, "entry.treeItem",
         OrvexItemBuilder::ColumnTag, "entry.header"},
        {"entry.tableRow", false, OrvexItemBuilder::ItemTag, "entry.leaf", nullptr, nullptr},
    };
    for (const EntryKind &kind : kinds) {
        m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
        m_xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(kind.type));
        m_xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
        // Without a first child tag no content model is written, so a leaf or header may hold text
        // but no elements.
        if (kind.childTag) {
            m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
            m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
            for (int i = 0; i < 2; ++i) {
                const char *tag = i == 0 ? kind.childTag : kind.secondTag;
                if (!tag)
                    continue;
                m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
                m_xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(tag));
                m_xml.writeAttribute(
                    QStringLiteral("type"),
                    QString::fromLatin1(i == 0 ? kind.childType : kind.secondType));
            }
            m_xml.writeEndElement();
        }
        entryAttributes(kind.flags);
        m_xml.writeEndElement();
    }
}

void SchemaWriter::dynamicPropertyElement()
{
    m_xml.writeStartElement(XsNamespace, QStringLiteral("element"));
    m_xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(OrvexDynamicProperties::Tag));
    documentation(QStringLiteral("a property the class does not declare, set by name "
                                 "(QObject::setProperty), as Designer's stdset=\"0\""));
    m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
    SimpleType name;
    // Narrower than isNcName(): letters, digits and underscores, with no point or hyphen, so a
    // name like my-name is refused.
    name.pattern = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");
    m_xml.writeStartElement(XsNamespace, QStringLiteral("attribute"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("name"));
    m_xml.writeAttribute(QStringLiteral("type"), simpleType(QStringLiteral("dyn.name"), name));
    m_xml.writeAttribute(QStringLiteral("use"), QStringLiteral("required"));
    m_xml.writeEndElement();
    attribute(QStringLiteral("value"), QStringLiteral("xs:string"),
              QStringLiteral("the value, in the form of its type"));
    // The list comes from the table of value types in OrvexDynamicProperties, so a type added
    // there shows up here without a change.
    SimpleType types;
    for (const OrvexDynamicProperties::ValueType &type : OrvexDynamicProperties::valueTypes())
        types.enumerations << QString::fromLatin1(type.name);
    attribute(QStringLiteral("type"), simpleType(QStringLiteral("dyn.type"), types),
              QStringLiteral("the value's form; string without it"));
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

const QMetaObject *layoutMeta(OrvexLayoutSlot::Kind kind)
{
    switch (kind) {
    case OrvexLayoutSlot::Grid:
        return &QGridLayout::staticMetaObject;
    case OrvexLayoutSlot::Form:
        return &QFormLayout::staticMetaObject;
    default:
        return &QBoxLayout::staticMetaObject;
    }
}

void SchemaWriter::layoutTypes()
{
    for (const OrvexLayouts::ElementName &element : OrvexLayouts::elementNames()) {
        const QString tag = QString::fromLatin1(element.tag);
        m_xml.writeStartElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("name"), tag);
        m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
        m_xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
        m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
        m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        // A layout element may hold widgets and further layouts, but no actions and no item
        // elements: those belong to the widget types.
        for (const char *group : {"widgets", "layouts"}) {
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("group"));
            m_xml.writeAttribute(QStringLiteral("ref"), QString::fromLatin1(group));
        }
        m_xml.writeEndElement();
        propertyAttributes(layoutMeta(element.kind));
        for (const OrvexLayouts::SettingName &setting : OrvexLayouts::settingNames()) {
            // kinds is a bit set with one bit per layout kind: a kind with the value 2 is tested
            // with 1 << 2, which is 4.
            if (!(setting.kinds & (1u << element.kind)))
                continue;
            // One number gets the shared range type; otherwise the value is a list with commas,
            // named after its count and limit. A count of 4 and a limit of 99 would give
            // layout.list4to99, which takes 1,2,3,4. A count of 0 allows a list of one or more
            // numbers.
            const QString type =
                setting.count == 1
                    ? rangeType(0, setting.high)
                    : simpleType(
                          QStringLiteral("layout.list%1to%2").arg(setting.count).arg(setting.high),
                          SimpleType{QStringLiteral("xs:string"),
                                     listPattern(wholePattern(setting.high), setting.count),
                                     {},
                                     false,
                                     0,
                                     0,
                                     {}});
            attribute(QString::fromLatin1(setting.name), type);
        }
        cellAttributes();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
}

// QAction and QActionGroup elements, the "action.*" entries (actionbuilder.h) and
// connections (connectionresolver.h): every widget element may hold them.
void SchemaWriter::actionTypes()
{
    const auto texts = [](const QMetaObject *meta) {
        QStringList names;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (isWritableProperty(property) && OrvexTextProperties::isTextProperty(property, meta))
                names << QString::fromLatin1(property.name());
        }
        names.removeDuplicates();
        return names;
    };
    // begin and end belong together: begin leaves both the element and its complexType open, and
    // end closes the two. What is written between them lands in the type.
    const auto begin = [this](const char *name) {
        m_xml.writeStartElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
        m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
        m_xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
    };
    const auto end = [this] {
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    };
    const QMetaObject *action = &QAction::staticMetaObject;

    begin(OrvexActions::ActionTag);
    propertyAttributes(action);
    translationAttributes(texts(action));
    // Written by hand because data is not a declared property of QAction, so propertyAttributes()
    // does not list it.
    attribute(QStringLiteral("data"), QStringLiteral("xs:string"),
              QStringLiteral("QAction::setData, kept as a string"));
    end();

    begin(OrvexActions::GroupTag);
    m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
    m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
    m_xml.writeAttribute(QStringLiteral("ref"), QString::fromLatin1(OrvexActions::ActionTag));
    m_xml.writeEndElement();
    propertyAttributes(&QActionGroup::staticMetaObject);
    attribute(QStringLiteral("exclusive"), QStringLiteral("xs:string"),
              QStringLiteral("QActionGroup::setExclusive: \"false\" lets several be checked"));
    end();

    SimpleType names;
    // One character that is not blank is enough. The pattern must equal the one widgetType() saves
    // as ref.name, because the later insert replaces the earlier.
    names.pattern = QStringLiteral("[\\s\\S]*\\S[\\s\\S]*");
    begin(OrvexActions::UseTag);
    attribute(QStringLiteral("name"), simpleType(QStringLiteral("ref.name"), names),
              QStringLiteral("the objectName of an action or menu of the load"), true);
    end();
    begin(OrvexActions::SeparatorTag);
    end();
    begin(OrvexActions::SectionTag);
    propertyAttributes(action);
    translationAttributes(texts(action));
    end();

    begin(OrvexConnections::ConnectTag);
    const QString name = simpleType(QStringLiteral("ref.name"), names);
    SimpleType signature;
    // Asks for an opening bracket with a closing one somewhere after it: clicked() matches,
    // clicked does not. Whether such a method exists is not checked here.
    signature.pattern = QStringLiteral("[\\s\\S]*\\([\\s\\S]*\\)[\\s\\S]*");
    const QString method = simpleType(QStringLiteral("connect.signature"), signature);
    attribute(QStringLiteral("sender"), name,
              QStringLiteral("the objectName of the sender; without it, the widget that holds "
                             "the element"));
    attribute(QStringLiteral("signal"), method, QStringLiteral("the signal, as clicked()"), true);
    attribute(QStringLiteral("receiver"), name, QStringLiteral("the objectName of the receiver"),
              true);
    attribute(QStringLiteral("slot"), method,
              QStringLiteral("a slot or signal of the receiver, as close()"), true);
    end();

    m_xml.writeStartElement(XsNamespace, QStringLiteral("group"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("actions"));
    m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
    // The list must name the elements begun above: one left out would be declared but not accepted
    // inside a widget.
    for (const char *tag :
         {OrvexActions::ActionTag, OrvexActions::GroupTag, OrvexActions::UseTag,
          OrvexActions::SeparatorTag, OrvexActions::SectionTag, OrvexConnections::ConnectTag}) {
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("ref"), QString::fromLatin1(tag));
    }
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

void SchemaWriter::groups()
{
    const auto group = [this](const QString &name, bool objectItems, bool topWidgets) {
        m_xml.writeStartElement(XsNamespace, QStringLiteral("group"));
        m_xml.writeAttribute(QStringLiteral("name"), name);
        m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
        // Reads m_tags after write() has cut it down to the classes that could be built; a name
        // without an element would be a broken reference.
        for (const Tag &tag : qAsConst(m_tags)) {
            // Object items pass if the first flag is set, widgets if the second is. So topWidgets
            // holds widgets alone, and the group widgets holds both kinds.
            if (tag.objectItem ? !objectItems : !topWidgets)
                continue;
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
            m_xml.writeAttribute(QStringLiteral("ref"), tag.name);
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    };
    group(QStringLiteral("topWidgets"), false, true);
    group(QStringLiteral("widgets"), true, true);

    m_xml.writeStartElement(XsNamespace, QStringLiteral("group"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("layouts"));
    m_xml.writeStartElement(XsNamespace, QStringLiteral("choice"));
    for (const OrvexLayouts::ElementName &element : OrvexLayouts::elementNames()) {
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("ref"), QString::fromLatin1(element.tag));
    }
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

void SchemaWriter::root()
{
    m_xml.writeStartElement(XsNamespace, QStringLiteral("element"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("orvex"));
    documentation(QStringLiteral("A QOrvex1 UI file: its one element is the top widget."));
    m_xml.writeStartElement(XsNamespace, QStringLiteral("complexType"));
    m_xml.writeAttribute(QStringLiteral("mixed"), QStringLiteral("true"));
    // The reference has no occurrence limits, so the default of exactly one applies: one top
    // widget, not none and not two.
    m_xml.writeEmptyElement(XsNamespace, QStringLiteral("group"));
    m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("topWidgets"));
    // The loader reads no attribute of the root.
    m_xml.writeEmptyElement(XsNamespace, QStringLiteral("anyAttribute"));
    m_xml.writeAttribute(QStringLiteral("processContents"), QStringLiteral("skip"));
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

void SchemaWriter::simpleTypes()
{
    // Runs last, because the functions before it keep adding types; a type saved after this loop
    // would be referred to but not defined.
    for (auto it = m_simpleTypes.cbegin(); it != m_simpleTypes.cend(); ++it) {
        const SimpleType &type = it.value();
        m_xml.writeStartElement(XsNamespace, QStringLiteral("simpleType"));
        m_xml.writeAttribute(QStringLiteral("name"), it.key());
        documentation(type.documentation);
        m_xml.writeStartElement(XsNamespace, QStringLiteral("restriction"));
        m_xml.writeAttribute(QStringLiteral("base"), type.base);
        if (type.ranged) {
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("minInclusive"));
            m_xml.writeAttribute(QStringLiteral("value"), QString::number(type.low));
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("maxInclusive"));
            m_xml.writeAttribute(QStringLiteral("value"), QString::number(type.high));
        }
        // An empty pattern is left out, since as a schema pattern it would match just the empty
        // text.
        if (!type.pattern.isEmpty()) {
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("pattern"));
            m_xml.writeAttribute(QStringLiteral("value"), type.pattern);
        }
        QStringList enumerations = type.enumerations;
        enumerations.removeDuplicates();
        for (const QString &value : qAsConst(enumerations)) {
            m_xml.writeEmptyElement(XsNamespace, QStringLiteral("enumeration"));
            m_xml.writeAttribute(QStringLiteral("value"), value);
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
}

QByteArray SchemaWriter::write()
{
    QStringList widgetTags;
    if (const auto *hash = OrvexCreatorRegistry::Handlers())
        widgetTags = hash->keys();
    QStringList itemTags;
    if (const auto *hash = OrvexObjectItemRegistry::Handlers())
        itemTags = hash->keys();
    // Sorted names give the same element order for the same classes, whatever order the registries
    // list them in.
    widgetTags.sort();
    itemTags.sort();
    for (const QString &name : qAsConst(widgetTags)) {
        if (isNcName(name))
            m_tags.append({name, false});
    }
    for (const QString &name : qAsConst(itemTags)) {
        // A name in both registries is described as a widget: a schema cannot have two top-level
        // elements of one name.
        if (isNcName(name) && !widgetTags.contains(name))
            m_tags.append({name, true});
    }

    m_xml.writeStartDocument();
    // Called before the start tag, so the declaration goes onto the schema element that follows.
    // No target namespace is given, which is why the references to own types and groups are
    // written without a prefix.
    m_xml.writeNamespace(XsNamespace, QStringLiteral("xs"));
    m_xml.writeStartElement(XsNamespace, QStringLiteral("schema"));
    documentation(QStringLiteral("The QOrvex1 UI format, generated by orvex-preview from the "
                                 "classes registered when it ran: generate it again when they "
                                 "change."));
    root();

    QVector<Tag> built;
    for (const Tag &tag : qAsConst(m_tags)) {
        // Each class once, without a parent, for its meta-object and what it holds.
        std::unique_ptr<QObject> object;
        if (tag.objectItem) {
            if (const OrvexObjectItemCreator create = OrvexObjectItemRegistry::Lookup(tag.name))
                object.reset(create(nullptr));
        } else if (const OrvexWidgetCreator create = OrvexCreatorRegistry::Lookup(tag.name)) {
            object.reset(create(nullptr));
        }
        // A tag without a creator, or whose creator gave null, is left out of the schema. The
        // sample of a tag that was built lives until the end of its round, when the unique_ptr
        // deletes it.
        if (!object)
            continue;
        built.append(tag);
        m_xml.writeEmptyElement(XsNamespace, QStringLiteral("element"));
        m_xml.writeAttribute(QStringLiteral("name"), tag.name);
        m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("class.") + tag.name);
        widgetType(tag, object.get());
    }
    m_tags = built;

    // Order matters for the last steps: layoutTypes() and actionTypes() still add property groups,
    // and propertyGroups() and cellGroup() still add simple types, so each map is written after
    // its last user.
    groups();
    layoutTypes();
    actionTypes();
    entryTypes();
    dynamicPropertyElement();
    propertyGroups();
    cellGroup();
    simpleTypes();
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    return m_output;
}

} // namespace

QByteArray QOrvexSchema::generate()
{
    // A new writer per call, so the schema follows the classes registered at that moment. Sample
    // widgets are built on the way, so a QApplication must exist and the call belongs on the GUI
    // thread.
    return SchemaWriter().write();
}

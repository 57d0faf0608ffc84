/*
 * Finds a substitute creator for an element whose own class is not registered, by way of the base
 * class the element names, and reports misspelt attributes of the same family. baseCreator() does
 * the lookup and answers through both its return value and *reported, while extendedClass() merely
 * reads the name. checkAttributes() is called by neither, so unknown names are reported only if
 * the caller runs it as well. No state is kept between calls.
 */
#include "classfallback.h"

#include "qorvexprivate.h"

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

constexpr char Family[] = "class.";

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

bool OrvexClassFallback::isClassAttribute(const char *name)
{
    // sizeof counts the terminating null, hence the - 1: the six characters of "class." are
    // compared, so "class.foo" matches and a plain "class" does not.
    return std::strncmp(name, Family, sizeof(Family) - 1) == 0;
}

QString OrvexClassFallback::extendedClass(OrvexXmlElement element)
{
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        if (std::strcmp(attribute.name(), ExtendsAttribute) == 0)
            return QString::fromUtf8(attribute.value()).trimmed();
    }
    return QString();
}

OrvexWidgetCreator OrvexClassFallback::baseCreator(OrvexXmlElement element,
                                                   OrvexLoadContext &context, bool *reported)
{
    *reported = false;
    OrvexXmlAttribute extends;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        if (std::strcmp(attribute.name(), ExtendsAttribute) == 0)
            extends = attribute;
    }
    if (!extends)
        return nullptr;
    const QString tag = QString::fromLatin1(element.name());
    const QString base = QString::fromUtf8(extends.value()).trimmed();
    // A base is a class of its own, never the element's tag again.
    const OrvexWidgetCreator create = base == tag ? nullptr : OrvexCreatorRegistry::Lookup(base);
    *reported = true;
    if (!create) {
        // The base is text from the file and can be of any length, so the message quotes at most
        // 80 characters of it.
        context.report(Kind::UnknownTag, element,
                       QStringLiteral("no class is registered under %1, nor under %2 that it "
                                      "extends: the element and its children are skipped")
                           .arg(quoted(tag), quoted(base.left(80))));
        return nullptr;
    }
    context.report(Kind::BaseClassBuilt, element,
                   QStringLiteral("no class is registered under %1: built as %2, which it "
                                  "extends, with the properties %2 has")
                       .arg(quoted(tag), quoted(base)));
    return create;
}

void OrvexClassFallback::checkAttributes(OrvexXmlElement element, OrvexLoadContext &context)
{
    // The walk below produces nothing but diagnostics, so a load that does not report can leave it
    // out.
    if (!context.reporting())
        return;
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *name = attribute.name();
        if (isClassAttribute(name) && std::strcmp(name, ExtendsAttribute) != 0)
            context.report(Kind::LayoutMisuse, attribute,
                           QStringLiteral("unknown attribute \"%1\": the attribute is ignored; "
                                          "known is class.extends")
                               .arg(QString::fromUtf8(name)));
    }
}

/*
 * Puts an icon from the desktop's icon theme into a QIcon property, with the element's plain
 * attribute of the same name as fallback. hasTheme() tells a caller that such a plain attribute
 * belongs to a theme icon, and apply() then reads it itself. apply() first checks the property,
 * next loads the fallback through the normal property path, and last writes the combined icon over
 * it.
 */
#include "themeicons.h"

#include "qorvexprivate.h"

#include <QIcon>
#include <QMetaProperty>

#include <cstring>

using Kind = QOrvexDiagnostic::Kind;

namespace {

constexpr char Family[] = "theme.";
// Leaves out the terminating null: sizeof is 7 for "theme.", so the length is 6.
constexpr int FamilyLength = sizeof(Family) - 1;

// A name of the freedesktop icon naming kind: "document-save", "go-next-symbolic".
bool isIconName(const QString &name)
{
    // The empty name passes both tests; apply() handles it as "fallback only".
    if (name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
              c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

bool OrvexThemeIcons::isThemeAttribute(const char *name)
{
    return std::strncmp(name, Family, FamilyLength) == 0;
}

bool OrvexThemeIcons::hasTheme(OrvexXmlElement element, const char *name)
{
    for (OrvexXmlAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const char *other = attribute.name();
        if (isThemeAttribute(other) && std::strcmp(other + FamilyLength, name) == 0)
            return true;
    }
    return false;
}

void OrvexThemeIcons::apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
                            OrvexLoadContext &context)
{
    // Skips the prefix without checking it, so the attribute must have passed isThemeAttribute():
    // "theme.icon" gives "icon".
    const char *name = attribute.name() + FamilyLength;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
    if (index < 0 || property.userType() != QMetaType::QIcon || !property.isWritable()) {
        context.report(Kind::LayoutMisuse, attribute,
                       QStringLiteral("\"%1\": %2 has no icon property \"%3\"; the attribute is "
                                      "ignored")
                           .arg(QString::fromUtf8(attribute.name()),
                                QLatin1String(meta->className()), QString::fromUtf8(name)));
        return;
    }
    // The fallback is set the way any icon is, with its checks, then wrapped.
    QIcon fallback;
    for (OrvexXmlAttribute other = element.firstAttribute(); other; other = other.next()) {
        if (std::strcmp(other.name(), name) != 0)
            continue;
        // applyProperty() sets the icon on the object, and reading the property back gets it as a
        // QIcon. When it fails, the fallback stays a null icon.
        if (QOrvexPrivate::applyProperty(element, other, object, context, name))
            fallback = property.read(object).value<QIcon>();
        break;
    }
    const QString theme = QString::fromUtf8(attribute.value()).trimmed();
    // Qt makes a file name of the icon's name inside the theme's folders: a name with a
    // path in it ("../../x") would reach any image on the system.
    if (!isIconName(theme)) {
        context.report(Kind::MalformedValue, attribute,
                       QStringLiteral("%1=\"%2\": an icon name is letters, digits and \"-_.\", "
                                      "without a path; the fallback is used")
                           .arg(QString::fromUtf8(attribute.name()), theme.left(60)));
        property.write(object, fallback);
        return;
    }
    // fromTheme() returns the fallback when the theme has no icon of that name, so one write
    // covers both outcomes.
    property.write(object, theme.isEmpty() ? fallback : QIcon::fromTheme(theme, fallback));
}

#ifndef ORVEX_THEMEICONS_H
#define ORVEX_THEMEICONS_H

#include "reading/xmldocument.h"

class OrvexLoadContext;
class QObject;

/*!
 * The "theme.*" attributes: an icon of the desktop's icon theme. "theme.NAME" gives icon
 * property NAME the theme's icon of that name (QIcon::fromTheme), and attribute NAME, when
 * the element has it too, the image shown where the theme has no such icon:
 * theme.icon="document-save" icon=":/icons/save.png".
 */
namespace OrvexThemeIcons {

//! Whether attribute \a name belongs to this family.
bool isThemeAttribute(const char *name);

//! Whether \a element gives property \a name a theme icon ("theme.NAME"): its attribute
//! \a name is then read as the fallback by apply(), not as a property of its own.
bool hasTheme(OrvexXmlElement element, const char *name);

//! Sets the theme icon \a attribute asks for on \a object.
void apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
           OrvexLoadContext &context);

} // namespace OrvexThemeIcons

#endif

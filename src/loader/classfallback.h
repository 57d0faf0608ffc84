#ifndef ORVEX_CLASSFALLBACK_H
#define ORVEX_CLASSFALLBACK_H

#include "metafuncwrapper.h"
#include "reading/xmldocument.h"

class OrvexLoadContext;

/*!
 * The "class.*" attributes: what an element says about its class. "class.extends" names the
 * registered class a program's own class derives from, so that a file still opens where the
 * program's class is not registered (a tool without the program's library, a plugin that
 * is missing): the element is then built as that class, reported, with its children, its
 * layout and the properties the base class has.
 */
namespace OrvexClassFallback {

constexpr char ExtendsAttribute[] = "class.extends";

//! Whether attribute \a name belongs to this family (read here, never a property).
bool isClassAttribute(const char *name);

//! The creator of the class \a element extends, used when its own tag has none: reported
//! as base-class-built when there is one. Null when the element names no base; null and
//! \a *reported set when it names one that is not registered either (reported too).
OrvexWidgetCreator baseCreator(OrvexXmlElement element, OrvexLoadContext &context, bool *reported);

//! The class \a element says it extends, trimmed; empty when it names none.
QString extendedClass(OrvexXmlElement element);

//! Reports the "class.*" attributes of \a element that are unknown.
void checkAttributes(OrvexXmlElement element, OrvexLoadContext &context);

} // namespace OrvexClassFallback

#endif

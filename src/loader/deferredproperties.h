#ifndef ORVEX_DEFERREDPROPERTIES_H
#define ORVEX_DEFERREDPROPERTIES_H

#include "reading/xmldocument.h"

class OrvexLoadContext;
class QObject;
struct QMetaObject;

/*!
 * Properties that refer to an element's children (a current index into pages or items)
 * mean something only once the children exist. Their attributes are set after the
 * children are built, the way a QLayoutWidget's margin and spacing are, and a value the
 * widget still does not take then is a diagnostic.
 *
 * To add one: a row in the table of deferredproperties.cpp (the class, the property, and
 * the property that counts what the index can reach).
 */
namespace OrvexDeferredProperties {

//! Whether the attribute \a name on \a object waits for the children.
bool isDeferred(const QObject *object, const char *name);
//! Whether the attribute \a name waits for the children on objects of class \a meta.
bool isDeferred(const QMetaObject *meta, const char *name);

//! Sets \a attribute of \a element on \a object once the children are built: an index
//! outside what they made is reported and not set, so the widget keeps its index. Any other
//! attribute is set as usual. Returns whether it was set.
bool apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
           OrvexLoadContext &context);

//! Sets the attributes that \a context holds from \a mark on (those of the element whose
//! children were just built) and drops them from the list.
void applyFrom(int mark, OrvexLoadContext &context);

} // namespace OrvexDeferredProperties

#endif

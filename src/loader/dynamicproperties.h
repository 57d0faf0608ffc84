#ifndef ORVEX_DYNAMICPROPERTIES_H
#define ORVEX_DYNAMICPROPERTIES_H

#include "reading/xmldocument.h"

#include <QVector>

class OrvexLoadContext;
class QObject;

/*!
 * Properties a class does not declare, set on its objects by name (QObject::setProperty),
 * as Qt Designer's stdset="0" properties are: a child element of the widget element,
 *
 *     <QLabel text="Disk almost full">
 *       <dyn.property name="class" value="warning"/>
 *       <dyn.property name="level" type="number" value="3"/>
 *     </QLabel>
 *
 * read by style-sheet selectors (QLabel[class="warning"]) and by the program. The value
 * is a string unless "type" names one of Designer's value forms (valueTypes()). A property
 * the class does declare is set as its attribute would be.
 */
namespace OrvexDynamicProperties {

//! The element's tag.
constexpr char Tag[] = "dyn.property";

//! One value form: Designer's name for it and the type of the value it makes.
struct ValueType
{
    const char *name;
    int typeId;
};
//! Every value form "type" takes, "string" first (the one without "type").
const QVector<ValueType> &valueTypes();

//! Whether \a element is a dyn.property element.
bool isElement(OrvexXmlElement element);

//! Sets the property \a element describes on \a object (its parent element's object).
void apply(OrvexXmlElement element, QObject *object, OrvexLoadContext &context);

//! Reports \a element, which stands where it sets nothing (in a layout element, at the top).
void reportMisplaced(OrvexXmlElement element, OrvexLoadContext &context);

} // namespace OrvexDynamicProperties

#endif

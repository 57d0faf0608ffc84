#ifndef ORVEX_VIEWHEADERS_H
#define ORVEX_VIEWHEADERS_H

#include "reading/xmldocument.h"

#include <QStringList>

class OrvexLoadContext;
class QObject;

/*!
 * The "header.*" attributes: the properties of an item view's header, which is an object of
 * its own (QHeaderView) and so no property of the view. A tree view has one header,
 * "header.NAME"; a table view two, "header.horizontal.NAME" and "header.vertical.NAME".
 * NAME is any property of QHeaderView and its bases: "header.stretchLastSection",
 * "header.horizontal.visible", "header.vertical.defaultSectionSize".
 */
namespace OrvexViewHeaders {

//! Whether attribute \a name belongs to this family.
bool isHeaderAttribute(const char *name);

//! Sets \a attribute of \a element on the header of \a view it names; a header the object
//! does not have is a layout-misuse diagnostic, a property the header lacks or refuses is
//! reported as any property is.
void apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *view,
           OrvexLoadContext &context);

//! The header prefixes \a view takes ("header." or "header.horizontal.", "header.vertical.").
QStringList prefixesFor(const QObject *view);

} // namespace OrvexViewHeaders

#endif

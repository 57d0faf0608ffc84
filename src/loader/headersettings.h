#ifndef ORVEX_HEADERSETTINGS_H
#define ORVEX_HEADERSETTINGS_H

#include "reading/xmldocument.h"

#include <QVector>

class OrvexLoadContext;
class QHeaderView;
class QObject;

/*!
 * The headers of item views, which are no properties of the view: "header.NAME" on a tree
 * view sets NAME on its header, "header.horizontal.NAME" and "header.vertical.NAME" on a
 * table view on one of its two. NAME is "visible" or a property QHeaderView declares
 * (stretchLastSection, defaultSectionSize, minimumSectionSize, showSortIndicator, ...), so
 * that a form hides a header or stretches its last section as Designer's header* attributes
 * do.
 */
namespace OrvexHeaderSettings {

//! Whether attribute \a name belongs to the family ("header.").
bool isHeaderAttribute(const char *name);

//! The prefixes \a object takes ("header." for a tree view, the two of a table view).
QVector<const char *> prefixesFor(const QObject *object);

//! Whether \a property (of QHeaderView) may be set through the family.
bool isHeaderProperty(const char *property);

//! Sets \a attribute of \a element on the header of \a object it names; reports a
//! misplaced or unknown one.
void apply(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
           OrvexLoadContext &context);

} // namespace OrvexHeaderSettings

#endif

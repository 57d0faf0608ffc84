#ifndef ORVEX_CONTAINERPLACEMENT_H
#define ORVEX_CONTAINERPLACEMENT_H

#include "reading/xmldocument.h"

class OrvexLoadContext;
struct OrvexLayoutSlot;
class QSpacerItem;
class QWidget;

/*!
 * Where a new child goes: into the layout element it stands in, or else the way its parent
 * holds children (a QLayoutWidget's box, a stacked widget's or tab widget's pages, a
 * splitter's panes, a tool box's pages, a scroll area's scrolled widget, a main window's
 * central widget). The parent is asked what it is (qobject_cast), so a subclass of any of
 * these containers takes part as its base does.
 */
namespace OrvexPlacement {

//! Places \a widget, built from \a element with parent \a parent (already its Qt parent).
//! False when the place it asks for cannot be given (reported): the caller then drops the
//! widget and skips its children.
bool placeWidget(OrvexXmlElement element, QWidget *widget, QWidget *parent, OrvexLayoutSlot *slot,
                 OrvexLoadContext &context);

//! Places a spacer. False when it takes part in no layout (reported unless it is the top
//! element's): the caller decides whether the spacer stays.
bool placeSpacer(OrvexXmlElement element, QSpacerItem *spacer, QWidget *parent,
                 OrvexLayoutSlot *slot, OrvexLoadContext &context);

//! Runs once \a container's children are built (a splitter's pane sizes).
void finishContainer(QWidget *container, OrvexLoadContext &context);

//! Why \a widget takes no layout element (it holds its children itself), or null.
const char *holdsChildrenItself(const QWidget *widget);

} // namespace OrvexPlacement

#endif

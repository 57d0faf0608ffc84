#ifndef ORVEX_LAYOUTBUILDER_H
#define ORVEX_LAYOUTBUILDER_H

#include "reading/xmldocument.h"

#include <QRect>
#include <QVector>

class OrvexCellAttributes;
class OrvexLoadContext;
class QLayout;
class QLayoutItem;
class QWidget;

/*!
 * A layout element being built ("layout.vbox", "layout.hbox", "layout.grid",
 * "layout.form"): the layout its children go into, and what the grid or form holds so far.
 */
struct OrvexLayoutSlot
{
    enum Kind { Box, Grid, Form };

    QLayout *layout = nullptr;
    Kind kind = Box;
    OrvexXmlElement element;

    //! Grid: the cells taken (x column, y row) and where the element that took each stands.
    QVector<QRect> taken;
    QVector<OrvexXmlPosition> takenBy;
    int nextRow = 0; //!< grid: the first row below every item so far

    int formRow = 0; //!< form: where a child without cell.row and cell.column goes
    int formColumn = 0;
};

namespace OrvexLayouts {

//! One layout element and the kind of layout it makes; elementNames() lists them all.
struct ElementName
{
    const char *tag;
    OrvexLayoutSlot::Kind kind;
};
QVector<ElementName> elementNames();

//! One "layout.*" attribute of a layout element: \a count whole numbers from 0 to \a high
//! separated by commas (\a count 0: one or more), meaning something on the kinds of layout
//! whose bit (1 << OrvexLayoutSlot::Kind) is in \a kinds. settingNames() lists them all.
struct SettingName
{
    const char *name;
    unsigned kinds;
    int count;
    int high;
};
QVector<SettingName> settingNames();

//! Whether \a element is one of the format's layout elements ("layout.*").
bool isLayoutElement(OrvexXmlElement element);

//! Builds the layout element \a element, a child of \a owner's element, as \a owner's own
//! layout, and its children into it. A second layout, a layout on a container that holds
//! its children itself, or an unknown "layout.*" name is a diagnostic; the element is then
//! skipped with its children.
void buildWidgetLayout(OrvexXmlElement element, QWidget *owner, OrvexLoadContext &context);

//! What a layout element's child turned into: exactly one member is set.
struct Item
{
    QWidget *widget = nullptr;
    QLayoutItem *spacer = nullptr;
    QLayout *layout = nullptr;
};

//! Places \a item in \a slot at the place \a cells ask for. False when it cannot (a taken
//! or out-of-range cell, already reported): the caller then drops the item.
bool place(OrvexLayoutSlot &slot, const OrvexCellAttributes &cells, const Item &item,
           OrvexLoadContext &context);

} // namespace OrvexLayouts

#endif

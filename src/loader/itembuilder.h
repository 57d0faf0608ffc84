#ifndef ORVEX_ITEMBUILDER_H
#define ORVEX_ITEMBUILDER_H

#include "reading/xmldocument.h"

#include <QVector>

class OrvexLoadContext;
class QObject;
class QWidget;

/*!
 * The entries of item widgets, written as child elements whose tags begin with "model."
 * (a dot never occurs in a class name, so no registered class can take these tags):
 *
 * - "model.item": an entry of a QComboBox or QListWidget, a top-level item of a
 *   QTreeWidget (with nested "model.item" children and, for its further columns,
 *   "model.column" children), or a cell inside a table's "model.row";
 * - "model.column": a header column of a QTreeWidget or QTableWidget;
 * - "model.row": a row of a QTableWidget, holding its cells as "model.item" children;
 *   its own attributes make the row's header item.
 *
 * Their attributes are the entry's data: text, icon, toolTip, statusTip, whatsThis, data
 * (the user data, as text), checkState, textAlignment, foreground, background and, except
 * on a combo box without a standard model, flags.
 */
namespace OrvexItemBuilder {

//! The item elements' tags.
constexpr char ItemTag[] = "model.item";
constexpr char ColumnTag[] = "model.column";
constexpr char RowTag[] = "model.row";

//! How an entry attribute's text is read.
enum class EntryForm { Text, Image, CheckState, Alignment, Colour, Flags };
//! One attribute of an item element; entryAttributes() lists all an entry takes ("flags"
//! only where the entry has item flags).
struct EntryAttribute
{
    const char *name;
    EntryForm form;
    int role; //!< the item data role it sets (none for "flags")
};
QVector<EntryAttribute> entryAttributes();

//! Whether \a element is one of the item elements: its tag begins with "model.".
bool isItemElement(OrvexXmlElement element);

//! Adds the entries \a element describes to \a parent, or reports why it cannot.
void build(OrvexXmlElement element, QWidget *parent, OrvexLoadContext &context);

//! Whether attribute \a name of \a element refers to entries and must wait until the
//! element's item children are built (a combo box's currentIndex, a list's currentRow).
bool defers(OrvexXmlElement element, const char *name);
//! Whether defers() holds back an attribute \a name on some elements: those with item
//! children.
bool mayDefer(const char *name);

//! Applies the attributes of \a element that defers() held back, once its children exist.
void applyDeferred(OrvexXmlElement element, QObject *object, OrvexLoadContext &context);

} // namespace OrvexItemBuilder

#endif

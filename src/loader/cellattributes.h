#ifndef ORVEX_CELLATTRIBUTES_H
#define ORVEX_CELLATTRIBUTES_H

#include "reading/xmldocument.h"

#include <QString>
#include <QVector>
#include <Qt>

class OrvexLoadContext;

//! The format's own names contain a dot, so that no class or property can ever take them.
namespace OrvexFormatNames {

//! Whether \a name is one of the format's own names ("layout.grid", "cell.row", ...).
bool isDotted(const char *name);
//! Whether the attribute \a name is read by the code that places an element ("cell.*",
//! "page.*") or builds a layout element ("layout.*"), and is no property lookup.
bool isPlacementAttribute(const char *name);
//! Whether attribute \a name is a namespace declaration ("xmlns", "xmlns:xsi") or the hint
//! where an editor finds the file's schema ("xsi:noNamespaceSchemaLocation",
//! "xsi:schemaLocation"): XML's own, no property, and read by nobody here.
bool isSchemaMarkup(const char *name);
//! The attribute that loads another UI file as a child of a widget element.
constexpr char IncludeAttribute[] = "xmlPath";

} // namespace OrvexFormatNames

//! The values "cell.role" takes: a QScrollArea's scrolled widget, a QMainWindow's central one.
namespace OrvexCellRoles {
constexpr char Scrolled[] = "scrolled";
constexpr char Central[] = "central";
//! A status bar's permanent widget (QStatusBar::addPermanentWidget).
constexpr char Permanent[] = "permanent";

} // namespace OrvexCellRoles

/*!
 * Where a child element asks to be placed: the "cell.*" and "page.*" attributes of one
 * element, read and checked once. Whoever places the child says which of them it uses
 * (accept()), and reportUnused() names the rest as misplaced.
 */
class OrvexCellAttributes
{
public:
    enum Name : unsigned {
        Row = 1u << 0,
        Column = 1u << 1,
        RowSpan = 1u << 2,
        ColumnSpan = 1u << 3,
        Alignment = 1u << 4,
        Stretch = 1u << 5,
        Size = 1u << 6,
        Role = 1u << 7,
        PageTitle = 1u << 8,
        PageIcon = 1u << 9,
        PageToolTip = 1u << 10,
        Area = 1u << 11,   //!< a tool bar's or dock widget's side of a main window
        Break = 1u << 12,  //!< a tool bar starts a new row of tool bars
        Tabbed = 1u << 13, //!< a dock widget shares the tabs of the dock before it
    };

    //! What a value must look like.
    enum class Form { Index, Span, Stretch, Size, Alignment, Role, Text, Area, Flag };
    //! One "cell.*" or "page.*" name; knownNames() lists every one, the loader reads only them.
    struct Known
    {
        const char *name;
        Name bit;
        Form form;
    };
    static QVector<Known> knownNames();
    //! The whole numbers \a form takes, from *low to *high; false for a form of no number.
    static bool wholeRange(Form form, int *low, int *high);

    //! Reads \a element's "cell.*" and "page.*" attributes; an unknown name or a value of
    //! the wrong form is a diagnostic, and the attribute then counts as not given. On an
    //! element that is no layout element (\a layoutElement false), "layout.*" attributes
    //! are reported as misplaced too.
    OrvexCellAttributes(OrvexXmlElement element, bool layoutElement, OrvexLoadContext &context);

    bool has(Name name) const { return (m_given & name) != 0; }
    //! Whether any "cell.*" or "page.*" attribute was given.
    bool any() const { return m_given != 0; }
    //! The given attribute \a name, or null.
    OrvexXmlAttribute attribute(Name name) const;
    OrvexXmlElement element() const { return m_element; }

    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    int stretch = 0;
    int size = 0;
    Qt::Alignment alignment;
    QString role;
    QString pageTitle;
    QString pageIcon;
    QString pageToolTip;
    //! "cell.area": Qt::LeftToolBarArea ... (Qt::DockWidgetArea has the same values).
    int area = 0;
    bool lineBreak = false;
    bool tabbed = false;

    //! Reports every given attribute not among \a used: it means nothing \a where.
    void reportUnused(unsigned used, const QString &where, OrvexLoadContext &context) const;

private:
    void read(OrvexXmlAttribute attribute, OrvexLoadContext &context);

    OrvexXmlElement m_element;
    unsigned m_given = 0;
};

//! Largest stretch factor a UI file may give (cell.stretch, layout.stretch, layout.rowStretch
//! ...): Qt sums them in int arithmetic.
constexpr int OrvexMaxStretch = 1000;

//! Reads "AlignLeft|AlignVCenter" (each name with or without "Qt::"); false when a name is
//! not one of Qt::AlignmentFlag's.
bool orvexReadAlignment(const QString &text, Qt::Alignment *alignment);

//! The values "cell.area" takes, in the order of their Qt::ToolBarArea values.
constexpr const char *OrvexCellAreas[] = {"left", "right", "top", "bottom"};

#endif

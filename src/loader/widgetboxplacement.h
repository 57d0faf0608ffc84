#ifndef ORVEX_WIDGETBOXPLACEMENT_H
#define ORVEX_WIDGETBOXPLACEMENT_H

class OrvexCellAttributes;
class OrvexLoadContext;
class QWidget;

/*!
 * The containers of Designer's widget box that hold their children in a way of their own:
 * a QMdiArea makes each child a sub-window, a QWizard each QWizardPage a page.
 */
namespace OrvexWidgetBoxPlacement {

//! What placeChild() did.
enum class Outcome {
    NotMine, //!< \a parent is none of these containers
    Placed,  //!< the child is in its place
    Refused, //!< the child cannot go there (reported): the caller drops it
};

//! Places \a widget in \a parent when \a parent is one of these containers.
Outcome placeChild(QWidget *parent, QWidget *widget, const OrvexCellAttributes &cells,
                   OrvexLoadContext &context);

//! Why \a widget takes no layout element, or null.
const char *holdsChildrenItself(const QWidget *widget);

} // namespace OrvexWidgetBoxPlacement

#endif

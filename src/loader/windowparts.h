#ifndef ORVEX_WINDOWPARTS_H
#define ORVEX_WINDOWPARTS_H

#include <QDialogButtonBox>
#include <QStringList>

class OrvexCellAttributes;
class OrvexLoadContext;
class QWidget;

/*!
 * The parts of a main window and of its menus: where a QMenu, QMenuBar, QToolBar,
 * QStatusBar or QDockWidget goes, and how a menu bar, menu, tool bar, status bar or dock
 * widget holds the widgets written inside it.
 *
 * - In a QMainWindow (by class, wherever they stand among its children): the QMenuBar is
 *   its menu bar, the QStatusBar its status bar, each QToolBar a tool bar in "cell.area"
 *   (top unless said otherwise; "cell.break" starts a new row before it) and each
 *   QDockWidget a dock in "cell.area" (left unless said otherwise; "cell.tabbed" shares
 *   the tabs of the dock added before it in that area). A second menu bar or status bar is
 *   refused.
 * - A QMenu stands in a QMenuBar, a QMenu (a submenu) or a QToolBar, which add its
 *   menuAction(), or in a QToolButton or QPushButton, which show it (setMenu()).
 * - A QToolBar holds widgets (addWidget()), a QStatusBar normal and, with
 *   cell.role="permanent", permanent widgets with their "cell.stretch", a QDockWidget its
 *   one widget, a QDialogButtonBox the buttons with a "cell.role" (a ButtonRole name) as
 *   its own, beside those of "standardButtons".
 */
namespace OrvexWindowParts {

//! Decides the place of \a widget, a child of \a parent; false when the usual placement
//! applies. Otherwise \a *placed says whether the widget was placed (false: reported, the
//! caller drops it).
bool place(const OrvexCellAttributes &cells, QWidget *widget, QWidget *parent, bool inLayout,
           OrvexLoadContext &context, bool *placed);

//! Reads a QDialogButtonBox::ButtonRole name ("AcceptRole", "QDialogButtonBox::AcceptRole");
//! false for any other text, InvalidRole and NRoles.
bool buttonRole(const QString &text, QDialogButtonBox::ButtonRole *role);
//! The names buttonRole() reads, without scope.
QStringList buttonRoles();

//! Why \a widget takes no layout element, or null.
const char *holdsChildrenItself(const QWidget *widget);

} // namespace OrvexWindowParts

#endif

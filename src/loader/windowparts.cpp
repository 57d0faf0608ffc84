/*
 * Puts menus, bars, docks and the children of tool bars, status bars, button boxes and docks where
 * their parent expects them. place() is the way in: it settles menus first, then lets the parent's
 * type pick the branch. Its return value says whether the child was dealt with here, while *placed
 * starts as true and turns false for a refused child. A false return leaves the child to the
 * caller. Refusals and ignored attributes are reported through the load context, and no widget is
 * deleted here.
 */
#include "windowparts.h"

#include "cellattributes.h"
#include "qlayoutwidget.h"
#include "qorvexprivate.h"

#include <QDialogButtonBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cstring>
#include <iterator>

using Kind = QOrvexDiagnostic::Kind;
using Cells = OrvexCellAttributes;

namespace {

QString className(const QWidget *widget)
{
    return QLatin1String(widget->metaObject()->className());
}

// The result is true in every case, so that a caller can report and clear its flag in one
// expression: *placed = !refuse(...).
bool refuse(const Cells &cells, const QString &why, OrvexLoadContext &context)
{
    context.report(Kind::LayoutMisuse, cells.element(),
                   QStringLiteral("%1; the element and its children are skipped").arg(why));
    return true;
}

// Another child of \a window of class T than \a widget that the window uses as its own.
template<class T>
bool hasOther(QMainWindow *window, QWidget *widget)
{
    // The children are searched because QMainWindow::statusBar() creates a bar when there is none.
    // The widget being placed may already be a child of the window, so it must not count against
    // itself.
    for (T *other : window->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != widget)
            return true;
    }
    return false;
}

// The dock added last in \a area of \a window, other than \a dock.
QDockWidget *lastDock(QMainWindow *window, Qt::DockWidgetArea area, QDockWidget *dock)
{
    QDockWidget *last = nullptr;
    for (QDockWidget *other :
         window->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The loop goes on after a match, so the last fitting child in the window's child order
        // wins.
        if (other != dock && window->dockWidgetArea(other) == area)
            last = other;
    }
    return last;
}

bool placeInMainWindow(const Cells &cells, QWidget *widget, QMainWindow *window,
                       OrvexLoadContext &context, bool *placed)
{
    // Tested before the widget's type, so a tool bar or dock with a cell.role is left to the
    // caller too.
    if (cells.has(Cells::Role))
        return false; // cell.role="central" says what it is
    if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
        cells.reportUnused(0, QStringLiteral("on a main window's menu bar"), context);
        // menuWidget() only looks. menuBar() would create an empty bar when there is none, and
        // each first menu bar would then be refused.
        if (window->menuWidget())
            *placed =
                !refuse(cells, QStringLiteral("the QMainWindow has a menu bar already"), context);
        else
            window->setMenuBar(bar);
        return true;
    }
    if (auto *status = qobject_cast<QStatusBar *>(widget)) {
        cells.reportUnused(0, QStringLiteral("on a main window's status bar"), context);
        if (hasOther<QStatusBar>(window, widget))
            *placed =
                !refuse(cells, QStringLiteral("the QMainWindow has a status bar already"), context);
        else
            window->setStatusBar(status);
        return true;
    }
    if (auto *bar = qobject_cast<QToolBar *>(widget)) {
        cells.reportUnused(Cells::Area | Cells::Break, QStringLiteral("on a tool bar"), context);
        const auto area = cells.has(Cells::Area) ? Qt::ToolBarArea(cells.area) : Qt::TopToolBarArea;
        // The break has to go in before the bar: both calls append to the area, so the bar then
        // starts the new line.
        if (cells.lineBreak)
            window->addToolBarBreak(area);
        window->addToolBar(area, bar);
        return true;
    }
    if (auto *dock = qobject_cast<QDockWidget *>(widget)) {
        cells.reportUnused(Cells::Area | Cells::Tabbed, QStringLiteral("on a dock widget"),
                           context);
        const auto area =
            cells.has(Cells::Area) ? Qt::DockWidgetArea(cells.area) : Qt::LeftDockWidgetArea;
        // The partner is looked up first, and the dock is added in either case. With docks A and B
        // in the left area, in that order, a tabbed C joins B; in an empty area C still docks, and
        // only the missing tabs are reported.
        QDockWidget *before = cells.tabbed ? lastDock(window, area, dock) : nullptr;
        window->addDockWidget(area, dock);
        if (before)
            window->tabifyDockWidget(before, dock);
        else if (cells.tabbed)
            context.report(Kind::LayoutMisuse, cells.attribute(Cells::Tabbed),
                           QStringLiteral("cell.tabbed: no dock stands in that area before this "
                                          "one; the dock has no tabs"));
        return true;
    }
    return false;
}

// A menu with a parent is settled here, attached or refused, so the return value is true on each
// path and *placed alone tells the two apart.
bool placeMenu(const Cells &cells, QMenu *menu, QWidget *parent, bool inLayout,
               OrvexLoadContext &context, bool *placed)
{
    cells.reportUnused(0, QStringLiteral("on a menu"), context);
    const QString where = QStringLiteral(
        "a QMenu stands in a QMenuBar, a QMenu, a QToolBar, a QToolButton or a QPushButton");
    if (inLayout) {
        *placed = !refuse(cells, where + QStringLiteral(", not in a layout element"), context);
        return true;
    }
    if (qobject_cast<QMenuBar *>(parent) || qobject_cast<QMenu *>(parent) ||
        qobject_cast<QToolBar *>(parent)) {
        // These parents take the menu through its action, which is appended and so stands after
        // the actions added before it.
        parent->addAction(menu->menuAction());
    } else if (auto *tool = qobject_cast<QToolButton *>(parent)) {
        tool->setMenu(menu);
    } else if (auto *push = qobject_cast<QPushButton *>(parent)) {
        push->setMenu(menu);
    } else {
        *placed =
            !refuse(cells, where + QStringLiteral(", not in a %1").arg(className(parent)), context);
    }
    return true;
}

// A button box's own buttons stand beside those of "standardButtons", each in its role.
bool placeInButtonBox(const Cells &cells, QWidget *widget, QDialogButtonBox *box,
                      OrvexLoadContext &context)
{
    cells.reportUnused(Cells::Role, QStringLiteral("in a QDialogButtonBox"), context);
    // Without the role a child stays a plain child of the box, as it always was.
    if (!cells.has(Cells::Role)) {
        // A report without a refusal: the child is kept, and the true result says so.
        context.report(Kind::LayoutMisuse, cells.element(),
                       QStringLiteral("a child of a QDialogButtonBox without cell.role is a "
                                      "plain child, none of its buttons; give it a role such "
                                      "as cell.role=\"AcceptRole\""));
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button)
        return !refuse(
            cells,
            QStringLiteral("a QDialogButtonBox holds buttons, not a %1").arg(className(widget)),
            context);
    // This value is no fallback. A role text that buttonRole() does not know ends in a refusal, so
    // the button is added only with a role that was found.
    QDialogButtonBox::ButtonRole role = QDialogButtonBox::ActionRole;
    if (!OrvexWindowParts::buttonRole(cells.role, &role))
        return !refuse(cells,
                       QStringLiteral("cell.role=\"%1\" is no QDialogButtonBox::ButtonRole (such "
                                      "as AcceptRole, RejectRole, ApplyRole, HelpRole)")
                           .arg(cells.role.left(60)),
                       context);
    box->addButton(button, role);
    return true;
}

} // namespace

namespace {

// QDialogButtonBox::ButtonRole has no Q_ENUM: its names, in the order of its values.
const char *const buttonRoleNames[] = {
    "AcceptRole", "RejectRole", "DestructiveRole", "ActionRole", "HelpRole",
    "YesRole",    "NoRole",     "ResetRole",       "ApplyRole",
};

} // namespace

// The list keeps the table's order, so an entry's index is also its enum value.
QStringList OrvexWindowParts::buttonRoles()
{
    QStringList names;
    for (const char *name : buttonRoleNames)
        names << QLatin1String(name);
    return names;
}

bool OrvexWindowParts::buttonRole(const QString &text, QDialogButtonBox::ButtonRole *role)
{
    // Both qualifiers are optional and are stripped from the outside in:
    // "QDialogButtonBox::ButtonRole::ApplyRole" becomes "ButtonRole::ApplyRole", then "ApplyRole".
    // The comparison below is case-sensitive, so "applyrole" is not found.
    QString name = text.trimmed();
    if (name.startsWith(QLatin1String("QDialogButtonBox::")))
        name.remove(0, int(std::strlen("QDialogButtonBox::")));
    if (name.startsWith(QLatin1String("ButtonRole::")))
        name.remove(0, int(std::strlen("ButtonRole::")));
    for (int i = 0; i < int(std::size(buttonRoleNames)); ++i) {
        // The index is cast straight to the enum: "ApplyRole" at index 8 gives the role of value
        // 8. A reordered or missing table entry would shift the roles without any error. When
        // nothing matches, *role keeps what the caller put there.
        if (name == QLatin1String(buttonRoleNames[i])) {
            *role = QDialogButtonBox::ButtonRole(i);
            return true;
        }
    }
    return false;
}

// A QMainWindow and a QDialogButtonBox get null here, although place() has branches for both as
// parents.
const char *OrvexWindowParts::holdsChildrenItself(const QWidget *widget)
{
    if (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget))
        return "a menu or menu bar holds actions and menus, no layout";
    if (qobject_cast<const QToolBar *>(widget))
        return "a QToolBar holds its widgets itself; give one of them a layout instead";
    if (qobject_cast<const QStatusBar *>(widget))
        return "a QStatusBar holds its widgets itself; give one of them a layout instead";
    if (qobject_cast<const QDockWidget *>(widget))
        return "a QDockWidget holds one widget; give that widget a layout instead";
    return nullptr;
}

bool OrvexWindowParts::place(const Cells &cells, QWidget *widget, QWidget *parent, bool inLayout,
                             OrvexLoadContext &context, bool *placed)
{
    *placed = true;
    // Menus come before the inLayout test because a menu in a layout has to be refused, while
    // other widgets in a layout are left to the caller.
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        if (!parent)
            return false;
        return placeMenu(cells, menu, parent, inLayout, context, placed);
    }
    if (inLayout || !parent)
        return false;
    // Has to stand ahead of the check for misplaced bars, which would otherwise refuse a main
    // window's own menu, tool and status bars.
    if (auto *window = qobject_cast<QMainWindow *>(parent))
        return placeInMainWindow(cells, widget, window, context, placed);
    const bool bar = qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget) ||
                     qobject_cast<QStatusBar *>(widget);
    // A QLayoutWidget as parent is let through, as it counts as a layout. A tool bar directly
    // inside another QToolBar is refused here and does not reach the branch that adds widgets.
    if (bar && !qobject_cast<QLayoutWidget *>(parent)) {
        *placed = !refuse(cells,
                          QStringLiteral("a %1 stands in a QMainWindow or a layout, not in a %2")
                              .arg(className(widget), className(parent)),
                          context);
        return true;
    }
    // Child menus were settled above, so what arrives here is some other widget, such as a QLabel.
    if (qobject_cast<QMenu *>(parent) || qobject_cast<QMenuBar *>(parent)) {
        *placed = !refuse(cells,
                          QStringLiteral("a %1 holds actions and menus, not a %2 (a widget goes "
                                         "in a QToolBar)")
                              .arg(className(parent), className(widget)),
                          context);
        return true;
    }
    if (auto *toolBar = qobject_cast<QToolBar *>(parent)) {
        cells.reportUnused(0, QStringLiteral("in a QToolBar"), context);
        toolBar->addWidget(widget);
        return true;
    }
    if (auto *status = qobject_cast<QStatusBar *>(parent)) {
        cells.reportUnused(Cells::Role | Cells::Stretch, QStringLiteral("in a QStatusBar"),
                           context);
        // A missing role is accepted and means an ordinary widget; a wrong one is refused before
        // anything is added.
        if (cells.has(Cells::Role) && cells.role != QLatin1String(OrvexCellRoles::Permanent)) {
            *placed = !refuse(cells,
                              QStringLiteral("cell.role=\"%1\" is not \"permanent\", the one "
                                             "role in a QStatusBar")
                                  .arg(cells.role.left(60)),
                              context);
            return true;
        }
        const int stretch = cells.has(Cells::Stretch) ? cells.stretch : 0;
        // A role that is present can only be the permanent one by now, so its presence decides.
        if (cells.has(Cells::Role))
            status->addPermanentWidget(widget, stretch);
        else
            status->addWidget(widget, stretch);
        return true;
    }
    // placeInButtonBox() answers whether the child is kept, not whether it was dealt with, so its
    // result goes into *placed and this branch returns true.
    if (auto *box = qobject_cast<QDialogButtonBox *>(parent)) {
        *placed = placeInButtonBox(cells, widget, box, context);
        return true;
    }
    if (auto *dock = qobject_cast<QDockWidget *>(parent)) {
        cells.reportUnused(0, QStringLiteral("in a QDockWidget"), context);
        // The first child keeps the dock. Setting a second one would take its place, so the later
        // child is refused.
        if (dock->widget())
            *placed =
                !refuse(cells, QStringLiteral("the QDockWidget has its widget already"), context);
        else
            dock->setWidget(widget);
        return true;
    }
    // *placed is still true here, so the caller has to look at the return value first.
    return false;
}

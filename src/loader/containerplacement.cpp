/*
 * Hands each built child to its parent in the way the parent's class demands: as a page, a pane, a
 * scrolled or central widget, a layout cell or a plain child. placeWidget() reads the placement
 * attributes once and then tries the kinds of parent in a fixed order; a result of false means the
 * child was refused. placeSpacer() is the counterpart for spacers. Splitter sizes take a second
 * step: they are gathered in context.paneSizes while panes are added, and finishContainer()
 * applies them, so it has to run after the last child.
 */
#include "containerplacement.h"

#include "cellattributes.h"
#include "imagepaths.h"
#include "layoutbuilder.h"
#include "qlayoutwidget.h"
#include "qorvexprivate.h"
#include "widgetboxplacement.h"
#include "windowparts.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>

using Kind = QOrvexDiagnostic::Kind;
using Cells = OrvexCellAttributes;

namespace {

// Where \a item stands in \a box: QLayoutWidget appends, so the last item is looked at
// first and the box is walked only for a host's container that inserts elsewhere (a walk
// per child would make a long row quadratic).
int indexIn(QBoxLayout *box, QLayoutItem *item, QWidget *widget)
{
    // The caller passes either an item or a widget, the other being null. A widget is compared
    // through the item's widget(), because the layout wraps it in an item of its own. An empty box
    // gives last = -1 and no item.
    const int last = box->count() - 1;
    QLayoutItem *lastItem = last >= 0 ? box->itemAt(last) : nullptr;
    if (lastItem && (widget ? lastItem->widget() == widget : lastItem == item))
        return last;
    // Gives -1 when the box does not hold the child, which the callers test for before they use
    // the index.
    return widget ? box->indexOf(widget) : box->indexOf(item);
}

constexpr unsigned PageAttributes = Cells::PageTitle | Cells::PageIcon | Cells::PageToolTip;

QString className(const QWidget *widget)
{
    return QLatin1String(widget->metaObject()->className());
}

QString quoted(const char *text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

QIcon pageIcon(const Cells &cells, OrvexLoadContext &context)
{
    if (!cells.has(Cells::PageIcon) || cells.pageIcon.isEmpty())
        return QIcon();
    // A strict load checks the file that is read, wherever the path leads once resolved.
    QString path = OrvexImagePaths::resolve(cells.pageIcon, context.currentFile);
    if (!context.admitStrictly(OrvexStrictPolicy::Site::Page, cells.attribute(Cells::PageIcon),
                               &path))
        return QIcon();
    // QIcon does not say when its file is missing, so that is checked here. exists() understands
    // resource paths such as ":/icons/a.png" as well.
    if (!QFileInfo::exists(path)) {
        context.report(Kind::MalformedValue, cells.attribute(Cells::PageIcon),
                       QStringLiteral("page.icon=\"%1\": there is no such file or resource; the "
                                      "page has no icon")
                           .arg(cells.pageIcon.left(60)));
        return QIcon();
    }
    return QIcon(path);
}

// A page's title or tool tip, translated when the load translates.
QString pageText(const Cells &cells, Cells::Name name, OrvexLoadContext &context, int *id)
{
    *id = -1;
    const QString &written = name == Cells::PageTitle ? cells.pageTitle : cells.pageToolTip;
    // An attribute that was not given is not translated, and *id stays -1, which makes bindPage()
    // do nothing.
    if (!cells.has(name))
        return written;
    QString text =
        context.translations.active()
            ? context.translations.text(cells.element(), cells.attribute(name), context, id)
            : written;
    // Only the tool tip is rich text; a refused one is no tool tip.
    if (!context.admitStrictly(OrvexStrictPolicy::Site::Page, cells.attribute(name), &text))
        text.clear();
    return text;
}

void bindPage(int id, OrvexTextTarget::Kind kind, QWidget *container, QWidget *page,
              OrvexLoadContext &context)
{
    // A negative id means that there is no translated text to keep up to date, as when the load
    // does not translate.
    if (id < 0)
        return;
    OrvexTextTarget target;
    target.kind = kind;
    target.object = container;
    // The target holds the page and not its index, because an index changes when a page before it
    // is inserted or removed.
    target.page = page;
    context.translations.bind(id, std::move(target));
}

// The result is always false, so that a caller can report and refuse in one return statement;
// reportRole() works the same way.
bool reportTaken(const Cells &cells, const QString &what, OrvexLoadContext &context)
{
    context.report(Kind::LayoutMisuse, cells.element(),
                   QStringLiteral("%1; the element and its children are skipped").arg(what));
    return false;
}

bool reportRole(const Cells &cells, const QString &known, OrvexLoadContext &context)
{
    context.report(Kind::LayoutMisuse, cells.attribute(Cells::Role),
                   QStringLiteral("cell.role=\"%1\" is not %2; the element and its children "
                                  "are skipped")
                       .arg(cells.role.left(60), known));
    return false;
}

// A QLayoutWidget's own box layout takes stretch and alignment per child.
void placeInContainer(QLayoutWidget *container, QWidget *widget, const Cells &cells,
                      OrvexLoadContext &context)
{
    // The widget has to be in the layout before anything else, since stretch and alignment below
    // are set through its index there.
    container->addWidget(widget);
    if (!cells.any())
        return;
    auto *box = qobject_cast<QBoxLayout *>(container->layout());
    const int index = box ? indexIn(box, nullptr, widget) : -1;
    if (index < 0) {
        // A mask of 0 accepts no attribute, so each one that was given is reported.
        cells.reportUnused(0, QStringLiteral("on a child that is in no layout"), context);
        return;
    }
    cells.reportUnused(Cells::Stretch | Cells::Alignment,
                       QStringLiteral("in a QLayoutWidget's box layout"), context);
    if (cells.has(Cells::Stretch))
        box->setStretch(index, cells.stretch);
    if (cells.has(Cells::Alignment)) {
        box->itemAt(index)->setAlignment(cells.alignment);
        // Setting the alignment on the item merely stores it; the box has to be told to drop its
        // cached geometry. setStretch() does that by itself.
        box->invalidate();
    }
}

void placeInSplitter(QSplitter *splitter, QWidget *widget, const Cells &cells,
                     OrvexLoadContext &context)
{
    cells.reportUnused(Cells::Stretch | Cells::Size, QStringLiteral("in a QSplitter"), context);
    // Added before the index is asked for, because the stretch factor is set by index.
    splitter->addWidget(widget);
    const int index = splitter->indexOf(widget);
    if (cells.has(Cells::Stretch))
        splitter->setStretchFactor(index, cells.stretch);
    // QSplitter takes the sizes of its panes in one list, so a single size cannot be applied yet.
    // It waits here under its widget until finishContainer() collects it.
    if (cells.has(Cells::Size))
        context.paneSizes.insert(widget, cells.size);
}

bool placeInScrollArea(QScrollArea *area, QWidget *widget, const Cells &cells,
                       OrvexLoadContext &context)
{
    cells.reportUnused(Cells::Role, QStringLiteral("in a QScrollArea"), context);
    // Without the role a child stays a plain child of the frame, as it always was.
    if (!cells.has(Cells::Role))
        return true;
    if (cells.role != QLatin1String(OrvexCellRoles::Scrolled))
        return reportRole(cells, QStringLiteral("\"scrolled\", the one role in a QScrollArea"),
                          context);
    // Tested before setWidget(), which would delete the scrolled widget already there. The first
    // child with the role keeps its place and a later one is refused.
    if (area->widget())
        return reportTaken(cells, QStringLiteral("the QScrollArea already has a scrolled widget"),
                           context);
    area->setWidget(widget);
    return true;
}

bool placeInMainWindow(QMainWindow *window, QWidget *widget, const Cells &cells,
                       OrvexLoadContext &context)
{
    cells.reportUnused(Cells::Role, QStringLiteral("in a QMainWindow"), context);
    // The role is optional here, unlike in a QScrollArea: a child without one also becomes the
    // central widget. Any value other than "central" is refused.
    if (cells.has(Cells::Role) && cells.role != QLatin1String(OrvexCellRoles::Central))
        return reportRole(cells, QStringLiteral("\"central\", the one role in a QMainWindow"),
                          context);
    // setCentralWidget() would dispose of the widget it replaces, so the first central widget
    // stays and a second child is turned away.
    if (window->centralWidget())
        return reportTaken(cells, QStringLiteral("the QMainWindow already has a central widget"),
                           context);
    window->setCentralWidget(widget);
    return true;
}

} // namespace

// The text is the reason why the widget cannot be given a layout element, worded for a diagnostic;
// null means that nothing here speaks against one.
const char *OrvexPlacement::holdsChildrenItself(const QWidget *widget)
{
    if (const char *why = OrvexWindowParts::holdsChildrenItself(widget))
        return why;
    if (const char *reason = OrvexWidgetBoxPlacement::holdsChildrenItself(widget))
        return reason;
    if (qobject_cast<const QTabWidget *>(widget))
        return "a QTabWidget holds its children as pages; give a page a layout instead";
    if (qobject_cast<const QToolBox *>(widget))
        return "a QToolBox holds its children as pages; give a page a layout instead";
    if (qobject_cast<const QSplitter *>(widget))
        return "a QSplitter holds its children as panes; give a pane a layout instead";
    if (qobject_cast<const QStackedWidget *>(widget))
        return "a QStackedWidget holds its children as pages; give a page a layout instead";
    if (qobject_cast<const QMainWindow *>(widget))
        return "a QMainWindow has a layout of its own; give its central widget a layout instead";
    // This also covers the classes derived from it, such as text edits and item views, and not
    // just QScrollArea.
    if (qobject_cast<const QAbstractScrollArea *>(widget))
        return "a scroll area shows its contents through a viewport; give its scrolled widget "
               "(cell.role=\"scrolled\") a layout instead";
    return nullptr;
}

bool OrvexPlacement::placeWidget(OrvexXmlElement element, QWidget *widget, QWidget *parent,
                                 OrvexLayoutSlot *slot, OrvexLoadContext &context)
{
    // Read before any branch, so that unknown names and malformed values are reported whatever the
    // parent is. The false says that a widget is no layout element, which gets "layout.*"
    // attributes on it reported too.
    const Cells cells(element, false, context);
    // The commonest case first: a child of a QLayoutWidget, outside a layout element, that
    // is no menu (the one part of a window a QLayoutWidget places itself).
    auto *container = slot ? nullptr : qobject_cast<QLayoutWidget *>(parent);
    if (container && !qobject_cast<QMenu *>(widget)) {
        placeInContainer(container, widget, cells, context);
        return true;
    }
    bool placed = true;
    // The return value says whether the widget was a window part and is dealt with; whether it was
    // accepted comes back separately in placed.
    if (OrvexWindowParts::place(cells, widget, parent, slot != nullptr, context, &placed))
        return placed;
    // A layout slot goes before the tests of the parent's class: inside a layout element, the cell
    // decides and not the widget around it.
    if (slot)
        return OrvexLayouts::place(*slot, cells, OrvexLayouts::Item{widget, nullptr, nullptr},
                                   context);
    if (!parent) {
        cells.reportUnused(0, QStringLiteral("on the top widget"), context);
        return true;
    }
    // Only a QMenu that OrvexWindowParts::place() left alone gets this far with a container, as
    // other widgets returned above. It is then laid out like any other child.
    if (container) {
        placeInContainer(container, widget, cells, context);
        return true;
    }
    if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
        cells.reportUnused(0, QStringLiteral("in a QStackedWidget"), context);
        stack->addWidget(widget);
        return true;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        cells.reportUnused(PageAttributes, QStringLiteral("in a QTabWidget"), context);
        int id = -1;
        const QString title = pageText(cells, Cells::PageTitle, context, &id);
        const int index = tabs->addTab(widget, pageIcon(cells, context), title);
        bindPage(id, OrvexTextTarget::TabText, tabs, widget, context);
        if (cells.has(Cells::PageToolTip)) {
            // pageText() sets id back to -1 first, so the title's id is not bound to the tool tip
            // by mistake when the tool tip has no translation.
            tabs->setTabToolTip(index, pageText(cells, Cells::PageToolTip, context, &id));
            bindPage(id, OrvexTextTarget::TabToolTip, tabs, widget, context);
        }
        return true;
    }
    if (auto *toolBox = qobject_cast<QToolBox *>(parent)) {
        cells.reportUnused(PageAttributes, QStringLiteral("in a QToolBox"), context);
        int id = -1;
        const QString title = pageText(cells, Cells::PageTitle, context, &id);
        const int index = toolBox->addItem(widget, pageIcon(cells, context), title);
        bindPage(id, OrvexTextTarget::ToolBoxText, toolBox, widget, context);
        if (cells.has(Cells::PageToolTip)) {
            toolBox->setItemToolTip(index, pageText(cells, Cells::PageToolTip, context, &id));
            bindPage(id, OrvexTextTarget::ToolBoxToolTip, toolBox, widget, context);
        }
        return true;
    }
    if (auto *splitter = qobject_cast<QSplitter *>(parent)) {
        placeInSplitter(splitter, widget, cells, context);
        return true;
    }
    if (auto *area = qobject_cast<QScrollArea *>(parent))
        return placeInScrollArea(area, widget, cells, context);
    if (auto *window = qobject_cast<QMainWindow *>(parent))
        return placeInMainWindow(window, widget, cells, context);
    // Asked after the container classes above. NotMine leaves the switch, and the widget remains a
    // plain child of its parent, with its placement attributes reported as meaningless.
    switch (OrvexWidgetBoxPlacement::placeChild(parent, widget, cells, context)) {
    case OrvexWidgetBoxPlacement::Outcome::Placed:
        return true;
    case OrvexWidgetBoxPlacement::Outcome::Refused:
        return false;
    case OrvexWidgetBoxPlacement::Outcome::NotMine:
        break;
    }
    cells.reportUnused(
        0, QStringLiteral("under a %1 without a layout element").arg(className(parent)), context);
    return true;
}

bool OrvexPlacement::placeSpacer(OrvexXmlElement element, QSpacerItem *spacer, QWidget *parent,
                                 OrvexLayoutSlot *slot, OrvexLoadContext &context)
{
    const Cells cells(element, false, context);
    if (slot)
        return OrvexLayouts::place(*slot, cells, OrvexLayouts::Item{nullptr, spacer, nullptr},
                                   context);
    auto *container = qobject_cast<QLayoutWidget *>(parent);
    if (!container) {
        // A spacer without a layout has no effect, which is reported, but the result is still
        // true: it is not treated as a refused element. Without a parent, only its placement
        // attributes are reported.
        if (parent)
            context.report(Kind::NotAWidget, element,
                           QStringLiteral("%1 under %2 takes part in no layout: only a "
                                          "QLayoutWidget or a layout element places spacers")
                               .arg(quoted(element.name()), className(parent)));
        cells.reportUnused(0, QStringLiteral("on a spacer in no layout"), context);
        return true;
    }
    container->addSpacerItem(spacer);
    if (!cells.any())
        return true;
    auto *box = qobject_cast<QBoxLayout *>(container->layout());
    // The spacer is an item itself, so it is looked up by item and not by widget.
    const int index = box ? indexIn(box, spacer, nullptr) : -1;
    if (index < 0) {
        cells.reportUnused(0, QStringLiteral("on a spacer in no layout"), context);
        return true;
    }
    cells.reportUnused(Cells::Stretch | Cells::Alignment,
                       QStringLiteral("in a QLayoutWidget's box layout"), context);
    if (cells.has(Cells::Stretch))
        box->setStretch(index, cells.stretch);
    if (cells.has(Cells::Alignment))
        spacer->setAlignment(cells.alignment);
    return true;
}

// Applies the sizes noted by placeInSplitter() once the panes are complete. In a horizontal
// splitter, a first pane with cell.size 200 and a second without one whose size hint is 80 wide
// give the list 200, 80. QSplitter shares out the space it really has in proportion, so these need
// not be the final pixels.
void OrvexPlacement::finishContainer(QWidget *container, OrvexLoadContext &context)
{
    auto *splitter = qobject_cast<QSplitter *>(container);
    if (!splitter || context.paneSizes.isEmpty())
        return;
    QList<int> sizes;
    bool any = false;
    for (int i = 0; i < splitter->count(); ++i) {
        QWidget *pane = splitter->widget(i);
        const auto found = context.paneSizes.constFind(pane);
        // The map can also hold panes of an enclosing splitter that is still being filled, so its
        // not being empty does not prove that a pane of this one has a size.
        any = any || found != context.paneSizes.constEnd();
        // A pane without a size keeps what it asks for.
        const QSize hint = pane->sizeHint();
        sizes << (found != context.paneSizes.constEnd()
                      ? *found
                      : (splitter->orientation() == Qt::Horizontal ? hint.width() : hint.height()));
        // Removed only after the value was read, because removal invalidates the iterator. Each
        // entry is used once and does not outlive its splitter's turn.
        context.paneSizes.remove(pane);
    }
    // When no pane here gave a size, setSizes() is not called and QSplitter keeps its own
    // distribution.
    if (any)
        splitter->setSizes(sizes);
}

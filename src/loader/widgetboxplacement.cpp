/*
 * Hands a child widget to a QMdiArea or a QWizard through the container's own call, and answers
 * whether the caller still has to place it. Cell attributes have no use in either container, so
 * they are reported before the child is placed or refused. holdsChildrenItself() covers the same
 * two classes for layout elements.
 */
#include "widgetboxplacement.h"

#include "cellattributes.h"
#include "qorvexprivate.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWizard>
#include <QWizardPage>

using Kind = QOrvexDiagnostic::Kind;

OrvexWidgetBoxPlacement::Outcome
OrvexWidgetBoxPlacement::placeChild(QWidget *parent, QWidget *widget,
                                    const OrvexCellAttributes &cells, OrvexLoadContext &context)
{
    if (auto *area = qobject_cast<QMdiArea *>(parent)) {
        cells.reportUnused(0, QStringLiteral("in a QMdiArea"), context);
        // The sub-window takes the child's window title and icon, set by now.
        area->addSubWindow(widget);
        return Outcome::Placed;
    }
    if (auto *wizard = qobject_cast<QWizard *>(parent)) {
        cells.reportUnused(0, QStringLiteral("in a QWizard"), context);
        auto *page = qobject_cast<QWizardPage *>(widget);
        if (!page) {
            context.report(Kind::LayoutMisuse, cells.element(),
                           QStringLiteral("a QWizard holds QWizardPage elements only, not \"%1\"; "
                                          "the element and its children are skipped")
                               .arg(QLatin1String(widget->metaObject()->className())));
            // The widget is neither added nor deleted here, so dropping it is left to the caller.
            return Outcome::Refused;
        }
        // addPage() gives the page an ID above those in use, so pages follow the order of the
        // calls.
        wizard->addPage(page);
        return Outcome::Placed;
    }
    return Outcome::NotMine;
}

const char *OrvexWidgetBoxPlacement::holdsChildrenItself(const QWidget *widget)
{
    if (qobject_cast<const QMdiArea *>(widget))
        return "a QMdiArea holds its children as sub-windows; give a sub-window a layout instead";
    if (qobject_cast<const QWizard *>(widget))
        return "a QWizard holds its children as pages; give a QWizardPage a layout instead";
    return nullptr;
}

#ifndef QORVEX1_QLAYOUTWIDGET_P_H
#define QORVEX1_QLAYOUTWIDGET_P_H

// Private to the library: the state behind QLayoutWidget, reached by the loader too.

#include "qlayoutwidget.h"

class QLayoutWidgetPrivate
{
public:
    static QLayoutWidgetPrivate *get(QLayoutWidget *widget);
    // The loader's way to QLayoutWidget::doConstruct(), once the children are placed.
    static void doConstruct(QLayoutWidget *widget);

    QLayoutWidget::LayoutType layoutType = QLayoutWidget::HBox;
    int margin = 0;
    int spacing = 0;
    // construct() ran, or the loader kept the layout as it built it: doConstruct() does nothing.
    bool constructed = false;
};

#endif

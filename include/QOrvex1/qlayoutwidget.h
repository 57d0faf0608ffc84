#ifndef QORVEX1_QLAYOUTWIDGET_H
#define QORVEX1_QLAYOUTWIDGET_H

#include "qorvex1_export.h"

#include <QWidget>

#include <memory>

class QLayoutItem;
class QSpacerItem;
class QLayoutWidgetPrivate;

/*!
 * A widget with one box layout, vertical or horizontal, chosen by the "layout" property.
 *
 * Margin and spacing are recorded and applied to the layout once, after the loader has
 * placed all children (construct()). The widget also paints its style-sheet background,
 * which a plain QWidget subclass does not.
 */
class QORVEX1_EXPORT QLayoutWidget : public QWidget
{
    Q_OBJECT
    Q_ENUMS(LayoutType)
    Q_PROPERTY(LayoutType layout READ layoutType WRITE setLayoutType)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(QSize fixSize READ fixSize WRITE setFixSize)
    Q_PROPERTY(int fixHeight READ fixHeight WRITE setFixHeight)
    Q_PROPERTY(int fixWidth READ fixWidth WRITE setFixWidth)

public:
    //! The direction of the box layout. Fixed to int: the property system writes any int it
    //! is given (setProperty("layout", 42)).
    enum LayoutType : int {
        None = 0, //!< no direction of its own: setLayoutType() installs a horizontal box
        VBox = 1, //!< children stacked top to bottom
        HBox = 2  //!< children side by side, left to right
    };

    //! An empty widget that expands both ways; it has no layout until setLayoutType().
    explicit QLayoutWidget(QWidget *parent = nullptr);
    //! Destroys the widget with its layout and children.
    ~QLayoutWidget() override;

    //! The direction last set, HBox for a new widget.
    LayoutType layoutType() const;
    //! Installs a vertical (VBox) or horizontal (any other value) box layout with margin and
    //! spacing 0. Only the first call installs a layout; later calls keep it, record VBox
    //! or HBox and reset its margin and spacing to 0.
    void setLayoutType(LayoutType type);

    //! The margin recorded for construct(), 0 for a new widget.
    int margin() const;
    //! Records the margin; it reaches the layout at construct().
    void setMargin(int margin);
    //! The spacing recorded for construct(), 0 for a new widget.
    int spacing() const;
    //! Records the spacing; it reaches the layout at construct().
    void setSpacing(int spacing);

    //! Fixes the widget's size: minimum and maximum become \a size.
    void setFixSize(const QSize &size);
    //! Fixes the widget's height: minimum and maximum height become \a height.
    void setFixHeight(int height);
    //! Fixes the widget's width: minimum and maximum width become \a width.
    void setFixWidth(int width);

    //! Appends \a widget to the box layout (stretch 0, no alignment); without one, nothing.
    virtual void addWidget(QWidget *widget);
    //! Inserts \a widget into the box layout at \a index (-1: at the end); without one,
    //! nothing.
    void insertWidget(int index, QWidget *widget, int stretch = 0,
                      Qt::Alignment alignment = Qt::Alignment());
    //! Appends \a item to the box layout, which then owns it; without one, nothing.
    virtual void addSpacerItem(QSpacerItem *item);
    //! Inserts \a item into the box layout at \a index, which then owns it; without one,
    //! nothing.
    void insertSpacerItem(int index, QSpacerItem *item);
    //! Inserts \a layout into the box layout at \a index, which then owns it; without one,
    //! nothing.
    void insertLayout(int index, QLayout *layout, int stretch = 0);
    //! Takes \a item out of the layout; the caller then owns it.
    void removeItem(QLayoutItem *item);
    //! Takes \a widget out of the layout; it stays a child of this widget.
    void removeWidget(QWidget *widget);

    //! The number of items in the layout, 0 without one.
    int childCount() const;
    //! The layout's item at \a index, or null (also without a layout).
    QLayoutItem *itemAt(int index) const;

protected:
    //! Runs construct() the first time it is called; later calls do nothing.
    void doConstruct();
    //! Applies the recorded spacing and margin to the layout.
    virtual void construct();

    //! Paints the style-sheet background.
    void paintEvent(QPaintEvent *event) override;

private:
    QSize fixSize() const { return size(); }
    int fixHeight() const { return height(); }
    int fixWidth() const { return width(); }

    friend class QLayoutWidgetPrivate;
    std::unique_ptr<QLayoutWidgetPrivate> const d;
};

#endif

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
    enum LayoutType { None = 0, VBox = 1, HBox = 2 };

    explicit QLayoutWidget(QWidget *parent = nullptr);
    ~QLayoutWidget() override;

    LayoutType layoutType() const;
    //! Installs a vertical (VBox) or horizontal (any other value) box layout with margin and
    //! spacing 0. Only the first call installs a layout; later calls keep it, record VBox
    //! or HBox and reset its margin and spacing to 0.
    void setLayoutType(LayoutType type);

    int margin() const;
    //! Records the margin; it reaches the layout at construct().
    void setMargin(int margin);
    int spacing() const;
    //! Records the spacing; it reaches the layout at construct().
    void setSpacing(int spacing);

    void setFixSize(const QSize &size);
    void setFixHeight(int height);
    void setFixWidth(int width);

    //! Appends \a widget to the box layout (stretch 0, no alignment); without one, nothing.
    virtual void addWidget(QWidget *widget);
    void insertWidget(int index, QWidget *widget, int stretch = 0,
                      Qt::Alignment alignment = Qt::Alignment());
    //! Appends \a item to the box layout, which then owns it; without one, nothing.
    virtual void addSpacerItem(QSpacerItem *item);
    void insertSpacerItem(int index, QSpacerItem *item);
    void insertLayout(int index, QLayout *layout, int stretch = 0);
    //! Takes \a item out of the layout; the caller then owns it.
    void removeItem(QLayoutItem *item);
    void removeWidget(QWidget *widget);

    int childCount() const;
    QLayoutItem *itemAt(int index) const;

protected:
    //! Runs construct() the first time it is called; later calls do nothing.
    void doConstruct();
    //! Applies the recorded spacing and margin to the layout.
    virtual void construct();

    void paintEvent(QPaintEvent *event) override;

private:
    QSize fixSize() const { return size(); }
    int fixHeight() const { return height(); }
    int fixWidth() const { return width(); }

    friend class QLayoutWidgetPrivate;
    std::unique_ptr<QLayoutWidgetPrivate> const d;
};

#endif

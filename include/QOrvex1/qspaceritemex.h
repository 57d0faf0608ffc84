#ifndef QORVEX1_QSPACERITEMEX_H
#define QORVEX1_QSPACERITEMEX_H

#include "qorvex1_export.h"

#include <QObject>
#include <QSpacerItem>

class QWidget;

/*!
 * A layout spacer that is also a QObject, so that UI files can size it through
 * properties.
 *
 * A new spacer expands in both directions and pushes its neighbours apart; setting
 * fixWidth or fixHeight turns it into a fixed gap. Each setter replaces the whole size and
 * both size policies, so only the last one set takes effect.
 *
 * The QObject parent owns the spacer; once added to a box layout the layout owns it as
 * well. A widget deletes its layout before its children, and a deleted spacer leaves its
 * parent's children, so it is deleted exactly once. Asked for "QSpacerItem" through
 * qt_metacast() it answers with its spacer part.
 */
class QORVEX1_EXPORT QSpacerItemEx : public QObject, public QSpacerItem
{
    Q_OBJECT
    Q_PROPERTY(int fixHeight READ fixHeight WRITE setFixHeight)
    Q_PROPERTY(int fixWidth READ fixWidth WRITE setFixWidth)

public:
    //! A 1 by 1 spacer that expands both ways, owned by \a parent (which may be null).
    explicit QSpacerItemEx(QWidget *parent);
    ~QSpacerItemEx() override;

    //! A gap \a h high and 0 wide: fixed vertically, minimum horizontally.
    void setFixHeight(int h);
    //! A gap \a w wide and 0 high: fixed horizontally, minimum vertically.
    void setFixWidth(int w);

private:
    int fixHeight() const { return sizeHint().height(); }
    int fixWidth() const { return sizeHint().width(); }
};

#endif

/*
 * Keeps a widget's unrounded twips box in a dynamic property beside its rounded pixel geometry, so
 * repeated moves do not add up rounding errors.
 */
#include "twipsgeometry.h"

#include "units.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr char TwipsProperty[] = "quelpTwips";
}

void setTwipsGeometry(QWidget *widget, const QRectF &box)
{
    widget->setProperty(TwipsProperty, box);
    widget->setGeometry(pixelRect(box.left(), box.top(), box.width(), box.height()));
}

QRectF twipsGeometry(const QWidget *widget)
{
    const QVariant box = widget->property(TwipsProperty);
    if (box.isValid())
        return box.toRectF();
    // Without a stored box the twips come from the pixel geometry, so they are whole pixels'
    // worth.
    const QRect g = widget->geometry();
    return QRectF(twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height()));
}

void setLeftTwips(QWidget *widget, double left)
{
    QRectF box = twipsGeometry(widget);
    // moveLeft keeps the width; setLeft would hold the right edge and resize the box.
    box.moveLeft(left);
    setTwipsGeometry(widget, box);
}

double leftTwips(const QWidget *widget)
{
    return twipsGeometry(widget).left();
}

double widthTwips(const QWidget *widget)
{
    return twipsGeometry(widget).width();
}

} // namespace ui

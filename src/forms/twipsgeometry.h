#pragma once

#include <QRectF>

class QWidget;

namespace ui {

// Every control keeps its place and size in twips, as its screen's layout
// gives them; the widget itself sits at the nearest whole pixels. Reading the
// twips back gives exactly what was set, so layout rules can work in twips.
void setTwipsGeometry(QWidget *widget, const QRectF &twips);
QRectF twipsGeometry(const QWidget *widget);

void setLeftTwips(QWidget *widget, double left);
double leftTwips(const QWidget *widget);
double widthTwips(const QWidget *widget);

} // namespace ui

#pragma once

#include "overview.h"

#include <QWidget>

namespace practice {

// The overview as a picture: on the left a bar a pair, its length the times
// asked and split into right and wrong; on the right the 8x8 grid of the
// pair asked (row) against the pair chosen (column), the right answers on its
// diagonal. Drawn in the layout's pixels, so Qt's scale factor enlarges it
// with the window.
class OverviewChart : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewChart(QWidget *parent = nullptr);

    void setOverview(const Overview &overview);
    const Overview &overview() const { return m_overview; }

    // The bar of the pair at `place` (1 to 8) and the grid's cell of a pair
    // asked and a pair chosen, where they are drawn.
    static QRect barArea(int place);
    static QRect cell(int asked, int chosen);

    // The colours of right and wrong: the green of the settings' "Sluiten"
    // and the red of the points.
    static QColor rightColour();
    static QColor wrongColour();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBars(QPainter &painter) const;
    void drawGrid(QPainter &painter) const;

    Overview m_overview;
};

} // namespace practice

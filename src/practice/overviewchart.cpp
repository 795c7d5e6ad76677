#include "overviewchart.h"

#include "exercise/woordregel.h"
#include "forms/units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

// The picture in the layout's pixels: bars on the left, the grid on the right.
constexpr int RowsTop = 36;
constexpr int RowHeight = 46;
constexpr int BarLeft = 50;
constexpr int BarLength = 180;
constexpr int BarHeight = 24;
constexpr int CountLeft = 238;
constexpr int GridLeft = 450;
constexpr int GridTop = 80;
constexpr int CellSize = 38;

// The game's own colours: the navy of its captions, the light yellow of its
// panels, and the grey of its lines.
const QColor Navy = ui::colour(0x00800000);
const QColor Panel = ui::colour(0x00C0FFFF);
const QColor Lines = ui::colour(0x00808080);

QColor blend(const QColor &from, const QColor &to, double share)
{
    auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// Navy on light fills, white on dark ones.
QColor textOn(const QColor &fill)
{
    const double light = 0.299 * fill.red() + 0.587 * fill.green() + 0.114 * fill.blue();
    return light < 140 ? QColor(Qt::white) : Navy;
}

void text(QPainter &painter, const QRect &box, int flags, const QString &what, ui::FontChoice choice,
          const QColor &colour = Navy)
{
    painter.setFont(ui::font(choice));
    painter.setPen(colour);
    painter.drawText(box, flags, what);
}

} // namespace

OverviewChart::OverviewChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void OverviewChart::setOverview(const Overview &overview)
{
    m_overview = overview;
    update();
}

QRect OverviewChart::barArea(int place)
{
    return QRect(BarLeft, RowsTop + (place - 1) * RowHeight + (RowHeight - BarHeight) / 2, BarLength, BarHeight);
}

QRect OverviewChart::cell(int asked, int chosen)
{
    return QRect(GridLeft + (chosen - 1) * CellSize, GridTop + (asked - 1) * CellSize, CellSize, CellSize);
}

QColor OverviewChart::rightColour()
{
    return ui::colour(0x0000FF00);
}

QColor OverviewChart::wrongColour()
{
    return ui::colour(0x000000C0);
}

void OverviewChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBars(painter);
    drawGrid(painter);
}

void OverviewChart::drawBars(QPainter &painter) const
{
    text(painter, QRect(0, 0, 372, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Goed en fout per klank"),
         ui::arial(12, ui::Bold));
    int mostAsked = 0;
    for (const PairCounts &counts : m_overview.pairs)
        mostAsked = std::max(mostAsked, counts.asked);

    for (int place = exercise::FirstPair; place <= exercise::LastPair; ++place) {
        const PairCounts &counts = m_overview.pair(place);
        const QRect row(0, RowsTop + (place - 1) * RowHeight, 372, RowHeight);
        text(painter, QRect(row.left(), row.top(), 44, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
             exercise::pairAt(place), ui::arial(18, ui::Bold));
        const QRect countBox(CountLeft, row.top(), row.right() - CountLeft, RowHeight);
        if (counts.asked == 0) {
            text(painter, countBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("niet gevraagd"), ui::arial(10),
                 Lines);
            continue;
        }
        // Lengths by the pair asked most often, so the bars compare.
        const QRect area = barArea(place);
        const int length = std::max(2, static_cast<int>(std::lround(double(BarLength) * counts.asked / mostAsked)));
        const int rightLength = static_cast<int>(std::lround(double(length) * counts.right / counts.asked));
        painter.fillRect(QRect(area.left(), area.top(), rightLength, BarHeight), rightColour());
        painter.fillRect(QRect(area.left() + rightLength, area.top(), length - rightLength, BarHeight), wrongColour());
        painter.setPen(Navy);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(area.left() + 0.5, area.top() + 0.5, length - 1, BarHeight - 1));
        text(painter, countBox, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("%1 van %2 goed").arg(counts.right).arg(counts.asked), ui::arial(10));
    }

    const int legend = RowsTop + 8 * RowHeight + 12;
    painter.fillRect(QRect(0, legend, 16, 16), rightColour());
    text(painter, QRect(22, legend - 4, 60, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("goed"),
         ui::arial(10));
    painter.fillRect(QRect(80, legend, 16, 16), wrongColour());
    text(painter, QRect(102, legend - 4, 60, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("fout"),
         ui::arial(10));
}

void OverviewChart::drawGrid(QPainter &painter) const
{
    text(painter, QRect(396, 0, 372, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Welke klank werd gekozen?"),
         ui::arial(12, ui::Bold));
    text(painter, QRect(GridLeft, 30, 8 * CellSize, 20), Qt::AlignCenter, QStringLiteral("gekozen klank"),
         ui::arial(10));
    painter.save();
    painter.translate(396, GridTop + 8 * CellSize);
    painter.rotate(-90);
    text(painter, QRect(0, 0, 8 * CellSize, 20), Qt::AlignCenter, QStringLiteral("gevraagde klank"), ui::arial(10));
    painter.restore();

    int mostConfused = 0;
    for (const PairCounts &counts : m_overview.pairs)
        mostConfused = std::max(mostConfused, *std::max_element(counts.chosen.begin(), counts.chosen.end()));

    for (int place = exercise::FirstPair; place <= exercise::LastPair; ++place) {
        text(painter, QRect(GridLeft + (place - 1) * CellSize, 52, CellSize, 26), Qt::AlignCenter,
             exercise::pairAt(place), ui::arial(12, ui::Bold));
        text(painter, QRect(414, GridTop + (place - 1) * CellSize, 34, CellSize), Qt::AlignCenter,
             exercise::pairAt(place), ui::arial(12, ui::Bold));
    }
    for (int asked = exercise::FirstPair; asked <= exercise::LastPair; ++asked) {
        const PairCounts &counts = m_overview.pair(asked);
        for (int chosen = exercise::FirstPair; chosen <= exercise::LastPair; ++chosen) {
            const int times = asked == chosen ? counts.right : counts.chosen[static_cast<size_t>(chosen - 1)];
            QColor fill = Panel;
            // A right share by the answers to the row; a confusion by the largest
            // one, and never so pale that it is missed.
            if (times > 0 && asked == chosen)
                fill = blend(Panel, rightColour(), double(times) / counts.asked);
            else if (times > 0)
                fill = blend(Panel, wrongColour(), 0.25 + 0.75 * times / mostConfused);
            const QRect box = cell(asked, chosen);
            painter.fillRect(box, fill);
            painter.setPen(Lines);
            painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
            if (times > 0)
                text(painter, box, Qt::AlignCenter, QString::number(times), ui::arial(11, ui::Bold), textOn(fill));
        }
    }
    painter.setPen(Navy);
    painter.drawRect(QRectF(GridLeft + 0.5, GridTop + 0.5, 8 * CellSize - 1, 8 * CellSize - 1));

    text(painter, QRect(396, GridTop + 8 * CellSize + 8, 372, 52), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("Groen: goed gekozen. Rood: hoe vaak de klank van de kolom gekozen werd in plaats van die "
                        "van de rij."),
         ui::arial(10));
}

} // namespace practice

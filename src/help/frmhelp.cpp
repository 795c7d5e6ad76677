#include "frmhelp.h"

#include "crawl.h"
#include "accessibility/accessible.h"
#include "forms/layout.h"
#include "forms/services.h"
#include "forms/units.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <qdrawutil.h>

#include <cmath>
#include <cstring>

namespace help {

namespace {

const ui::Form Form{
    .name = "frmHelp",
    .caption = "   UITLEG  BIJ   QUELP",
    .clientWidth = 8415,
    .clientHeight = 4920,
    .back = 0x00E0E0E0,
    .flags = ui::ToolWindow | ui::FixedSize,
};

constexpr double PictureWidth = 8415;
constexpr double PictureHeight = 4215;

// picBuffer and picBackBuffer are the same size as picEinde and lie beneath it;
// they are never shown, so they are held as images and not built here.
// clang-format off
const ui::Control Layout[] = {
    {.name = "picEinde", .kind = ui::Kind::Container, .at = {0, 0, PictureWidth, PictureHeight},
     .font = ui::arial(11.25, ui::Bold), .back = 0x00000000},
    {.name = "cmdEinde", .kind = ui::Kind::Button, .caption = "Sluiten", .at = {3720, 4320, 1215, 495},
     .font = ui::arial(15.75), .back = 0x00FFFF00, .flags = ui::Hidden},
};
// clang-format on

// The crawl is read out as the whole help text (set with the text, see beginOpening).
const ui::Spoken Spoken[] = {
    {"frmHelp", "Uitleg bij Quelp"},
    {"picEinde", "uitleg"},
    {"cmdEinde", "Sluiten", "sluit dit uitlegvenster"},
};

// The work buffer draws its text in this font, in pixels.
constexpr ui::FontChoice BufferFont = ui::arial(12, ui::Bold);
constexpr double TwipsPerPoint = 20;

// The three-dimensional border of a picture box; the surfaces are the area inside it.
constexpr int Border = 2;
const int SurfaceWidth = ui::pixels(PictureWidth) - 2 * Border;
const int SurfaceHeight = ui::pixels(PictureHeight) - 2 * Border;

// Where the opening steps put the window, in twips.
constexpr double WindowLeft = 3000;
constexpr double WindowTop = 2400;

constexpr int TickMilliseconds = 100;

// A surface at `ratio` device pixels a pixel: the crawl is laid out in pixels,
// and its text and gradient are drawn at the screen's resolution.
QImage surface(qreal ratio)
{
    QImage image(QSize(SurfaceWidth, SurfaceHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Lines of more characters than this are cut to the part that can be seen, and
// how far past the edges of the surface that part reaches, in pixels.
constexpr qsizetype LongLine = 512;
constexpr double CutMargin = 64;

} // namespace

frmHelp::frmHelp(ui::Services &services, QWidget *parent)
    : QWidget(parent),
      m_services(services),
      m_place(ui::pixels(WindowLeft), ui::pixels(WindowTop)),
      picBuffer(surface(devicePixelRatioF())),
      picBackBuffer(surface(devicePixelRatioF())),
      m_shown(surface(devicePixelRatioF()))
{
    ui::applyForm(this, Form);
    ui::build(this, Layout);
    ui::speak(this, Spoken);
    picEinde = ui::control(this, "picEinde");
    cmdEinde = ui::control<QPushButton>(this, "cmdEinde");
    tmrVeld = new QTimer(this);
    tmrVeld->setObjectName(QStringLiteral("tmrVeld"));
    // Precise, so the crawl moves at its 100 ms beat and not up to 5% off it.
    tmrVeld->setTimerType(Qt::PreciseTimer);

    picBackBuffer.fill(Qt::black);
    m_shown.fill(Qt::black);
    picEinde->installEventFilter(this);
    picEinde->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(picEinde);

    // Text is measured and drawn in pixels at 15 twips a pixel, whatever the
    // screen's resolution, so the 18-pixel rows always fit the lines.
    m_font = ui::font(BufferFont);
    m_font.setPixelSize(ui::pixels(BufferFont.points * TwipsPerPoint));
    const QFontMetrics metrics(m_font);
    m_ascent = metrics.ascent();
    m_lineHeight = metrics.height();

    connect(tmrVeld, &QTimer::timeout, this, &frmHelp::tmrVeld_Timer);
    connect(cmdEinde, &QPushButton::clicked, this, &frmHelp::cmdEinde_Click);
    setAttribute(Qt::WA_DeleteOnClose);

    if (beginOpening()) {
        finishOpening();
        return;
    }
    // Without a help text the window shows the bare gradient and can be closed at once.
    m_AantalRegels = 0;
    finishOpening();
    cmdEinde->show();
}

bool frmHelp::beginOpening()
{
    move(m_place);
    m_AantalRegels = 1;
    picBuffer.fill(Qt::black);

    const std::optional<QStringList> lines =
        readHelpFile(m_services.folders.applicationDir() + QStringLiteral("/Data/Help.txt"));
    if (!lines)
        return false;
    m_Tekstregels = *lines;
    // The crawl is read as the text it draws, line by line at the reader's
    // pace: the arrow keys move the reader's caret through it.
    ui::readAsText(picEinde, m_Tekstregels.join(u'\n'));
    m_AantalRegels = static_cast<int>(m_Tekstregels.size());
    m_pieces.clear();
    m_pieces.reserve(m_Tekstregels.size());
    const QFontMetrics metrics(m_font);
    for (const QString &line : std::as_const(m_Tekstregels))
        m_pieces.append(placeLine(line, metrics));
    return true;
}

void frmHelp::finishOpening()
{
    m_Verschuiving = SurfaceHeight;
    TekenVerloop(picBackBuffer);
    tmrVeld->start(TickMilliseconds);
    cmdEinde->hide();
}

void frmHelp::setOpeningPlace(QPoint place)
{
    m_place = place;
    move(place);
}

frmHelp::Piece frmHelp::placeLine(const QString &line, const QFontMetrics &metrics) const
{
    if (line.size() <= LongLine) {
        const int width = metrics.horizontalAdvance(line);
        return {line, roundHalfEven(SurfaceWidth / 2.0 - width / 2.0)};
    }
    // Millions of glyphs drawn every tick would stall the crawl, and their
    // positions would overflow the text engine; only the middle can be seen.
    const QFontMetricsF advances(m_font);
    double width = 0;
    for (const QChar c : line)
        width += advances.horizontalAdvance(c);
    double x = SurfaceWidth / 2.0 - width / 2.0;
    qsizetype from = 0;
    for (; from < line.size(); ++from) {
        const double advance = advances.horizontalAdvance(line.at(from));
        if (x + advance >= -CutMargin)
            break;
        x += advance;
    }
    const double start = x;
    qsizetype to = from;
    for (; to < line.size() && x < SurfaceWidth + CutMargin; ++to)
        x += advances.horizontalAdvance(line.at(to));
    return {line.mid(from, to - from), roundHalfEven(start)};
}

void frmHelp::TekenVerloop(QImage &surface)
{
    // The surface works in twips: each band covers from one twip above its
    // start to five below, across the whole width, in the nearest device pixels.
    const QSize size = surface.deviceIndependentSize().toSize();
    const int w = static_cast<int>(ui::twips(size.width()));
    const int h = static_cast<int>(ui::twips(size.height()));
    const QList<int> levels = gradientLevels(h);
    const qreal ratio = surface.devicePixelRatio();
    const auto device = [ratio](int twips) { return static_cast<int>(std::lround(twips * ratio / ui::TwipsPerPixel)); };
    surface.setDevicePixelRatio(1);
    {
        QPainter painter(&surface);
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const int y = static_cast<int>(i) * BandStep;
            const QRect band(QPoint(device(-1), device(y - 1)), QPoint(device(w), device(y + 5)));
            painter.fillRect(band, ui::colour(rgb(0, 0, levels.at(i))));
        }
    }
    surface.setDevicePixelRatio(ratio);
}

void frmHelp::tmrVeld_Timer()
{
    std::memcpy(picBuffer.bits(), picBackBuffer.constBits(), static_cast<size_t>(picBuffer.sizeInBytes()));

    const int count = m_AantalRegels;
    {
        QPainter painter(&picBuffer);
        painter.setFont(m_font);
        for (int k = 1; k <= count; ++k) {
            const int top = lineTop(k, m_Verschuiving);
            // A line wholly above or below the surface would leave no mark.
            if (top + 2 * m_lineHeight <= 0 || top - m_lineHeight >= SurfaceHeight)
                continue;
            const Piece &piece = m_pieces.at(k - 1);
            painter.setPen(ui::colour(lineColour(top)));
            painter.drawText(QPoint(piece.x, top + m_ascent), piece.text);
        }
    }
    if (count > 0 && lineTop(count, m_Verschuiving) < PassOverTop) {
        // The last line has left the top. The opening steps clear the work
        // buffer, so the frame of this tick is black.
        tmrVeld->stop();
        if (beginOpening())
            finishOpening();
        cmdEinde->show();
    }

    // The finished frame goes to picEinde whole. The work buffer is filled
    // afresh at the next tick, so the two trade places instead of copying,
    // which counts at a large scale factor.
    m_shown.swap(picBuffer);
    picEinde->update();
    --m_Verschuiving;
}

void frmHelp::cmdEinde_Click()
{
    tmrVeld->stop();
    close();
}

bool frmHelp::readingKey(const QKeyEvent *key)
{
    // The caret of the text a screen reader reads moves as in any text: by
    // character, by line, to a line's ends and to the text's ends.
    const int caret = ui::caretOf(picEinde);
    int line = 0;
    int start = 0; // where the caret's line starts
    while (line + 1 < m_Tekstregels.size() && caret > start + m_Tekstregels.at(line).size()) {
        start += int(m_Tekstregels.at(line).size()) + 1;
        ++line;
    }
    const int column = caret - start;
    const auto lineLength = [this](int nr) { return int(m_Tekstregels.at(nr).size()); };
    const bool toEnds = key->modifiers() & Qt::ControlModifier;
    int to = caret;
    switch (key->key()) {
    case Qt::Key_Left:
        to = caret - 1;
        break;
    case Qt::Key_Right:
        to = caret + 1;
        break;
    case Qt::Key_Home:
        to = toEnds ? 0 : start;
        break;
    case Qt::Key_End:
        to = toEnds ? int(m_Tekstregels.join(u'\n').size()) : start + lineLength(line);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (line + 1 < m_Tekstregels.size())
            to = start + lineLength(line) + 1 + std::min(column, lineLength(line + 1));
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (line > 0)
            to = start - 1 - lineLength(line - 1) + std::min(column, lineLength(line - 1));
        break;
    case Qt::Key_Tab:
        // "Sluiten" comes when the keyboard goes to it, also while the crawl runs.
        cmdEinde->show();
        cmdEinde->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return false;
    }
    ui::moveCaret(picEinde, to);
    return true;
}

bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picEinde && event->type() == QEvent::KeyPress)
        return readingKey(static_cast<QKeyEvent *>(event));
    if (watched != picEinde || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    QPainter painter(picEinde);
    qDrawWinPanel(&painter, picEinde->rect(), palette(), true);
    painter.drawImage(Border, Border, m_shown);
    return true;
}

void frmHelp::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the help window that has the keyboard, as it closes the
    // newest one from the main screen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdEinde_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmHelp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A help window opens without the keyboard, which stays with the game:
    // a screen reader says its text as it appears, all of it.
    if (!m_Tekstregels.isEmpty())
        ui::announce(this, m_Tekstregels.join(u' '));
}

void frmHelp::closeEvent(QCloseEvent *event)
{
    // However the window closes, its crawl stops with it.
    tmrVeld->stop();
    QWidget::closeEvent(event);
}

} // namespace help

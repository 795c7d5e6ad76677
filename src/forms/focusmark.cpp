#include "focusmark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

// The ring next to the control and the ring outside it: white and black are
// 21:1 apart, so any colour is at least 4.5:1 from one of them.
const QColor InnerRing(255, 255, 255);
const QColor OuterRing(0, 0, 0);

QPointer<FocusMark> theMark;

// Fills the band between `inside` and `inside` grown by `width` on every side.
void fillBand(QPainter &painter, const QRectF &inside, qreal width, const QColor &colour)
{
    const QRectF outside = inside.adjusted(-width, -width, width, width);
    painter.fillRect(QRectF(outside.left(), outside.top(), outside.width(), width), colour);
    painter.fillRect(QRectF(outside.left(), inside.bottom(), outside.width(), width), colour);
    painter.fillRect(QRectF(outside.left(), inside.top(), width, inside.height()), colour);
    painter.fillRect(QRectF(inside.right(), inside.top(), width, inside.height()), colour);
}

} // namespace

int FocusMark::ringPixels(qreal ratio)
{
    // A hair below a whole number still counts as that number (1.5 * 2 is 3).
    return std::max(2, static_cast<int>(std::ceil(2 * ratio - 1e-6)));
}

int FocusMark::reach(qreal ratio)
{
    return static_cast<int>(std::ceil(2 * ringPixels(ratio) / ratio - 1e-6));
}

void paintFocusRings(QPainter &painter, const QRect &control, qreal ratio)
{
    // Each ring is a whole number of device pixels wide, so both its edges
    // fall on the same pixel boundaries at every factor and neither ring is
    // rounded down to less than two layout pixels.
    const qreal ring = FocusMark::ringPixels(ratio) / ratio;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF inside(control);
    fillBand(painter, inside, ring, InnerRing);
    fillBand(painter, inside.adjusted(-ring, -ring, ring, ring), ring, OuterRing);
    painter.restore();
}

FocusMark::FocusMark(QWidget *window) : QFocusFrame(window)
{
    setObjectName(QStringLiteral("focusMark"));
    hide();
}

FocusMark *FocusMark::instance()
{
    return theMark;
}

void FocusMark::follow(QWidget *control)
{
    for (QWidget *watched : std::as_const(m_watched))
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    m_control = control;
    if (!control) {
        hide();
        return;
    }
    // The control and the boxes that hold it: a maximised window moves its
    // stage, and the controls on it with it, without moving a control.
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
    if (parentWidget() != control->window())
        setParent(control->window());
    place();
}

void FocusMark::place()
{
    if (!m_control || !m_control->isVisible()) {
        hide();
        return;
    }
    const int out = reach(devicePixelRatioF());
    QRect box(m_control->mapTo(m_control->window(), QPoint(0, 0)), m_control->size());
    setGeometry(box.adjusted(-out, -out, out, out));
    raise();
    show();
    update();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watched.contains(watched)) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent *)
{
    if (!m_control)
        return;
    const int out = reach(devicePixelRatioF());
    QPainter painter(this);
    paintFocusRings(painter, rect().adjusted(out, out, -out, -out), devicePixelRatioF());
}

void installFocusMark()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        // A window that has the keyboard itself, with no control in it, has no mark.
        QWidget *control = now && !now->isWindow() ? now : nullptr;
        if (!theMark) {
            if (!control)
                return;
            theMark = new FocusMark(control->window());
        }
        theMark->follow(control);
    });
}

} // namespace ui

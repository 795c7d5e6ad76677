#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

class QPainter;

namespace ui {

// The mark round the control that has the keyboard: two rings drawn outside
// the control, a dark one outside a light one, each at least two layout
// pixels thick at any scale factor. One of the two stands out by at least 3:1
// against any colour, so the mark shows on the grey bevels, the yellow, the
// panels and on every picture, and it covers none of the control's own
// pixels, so it never runs into a caption.
//
// One mark serves the whole program: installFocusMark() makes it follow the
// keyboard from control to control in every window, message boxes included.
// It is a QFocusFrame, so screen readers pass it by, and it takes no clicks.
class FocusMark : public QFocusFrame
{
    Q_OBJECT

public:
    // The thickness of one ring in device pixels at `ratio` device pixels a
    // layout pixel: two layout pixels, rounded up to whole device pixels.
    static int ringPixels(qreal ratio);
    // How far the mark reaches out of its control, in layout pixels.
    static int reach(qreal ratio);

    // The control the mark is round, or null while no control of a window
    // has the keyboard.
    QWidget *control() const { return m_control; }

    // The one mark of the program; null before installFocusMark().
    static FocusMark *instance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusMark(QWidget *window);
    void follow(QWidget *control);
    void place();

    friend void installFocusMark();
    QPointer<QWidget> m_control;
    QList<QPointer<QWidget>> m_watched; // the control and its boxes
};

// Makes the focus mark follow the keyboard; once per program, later calls
// change nothing.
void installFocusMark();

// Paints the two rings round `control`, in the coordinates of `painter`.
void paintFocusRings(QPainter &painter, const QRect &control, qreal ratio);

} // namespace ui

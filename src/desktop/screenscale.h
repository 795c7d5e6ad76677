#pragma once

#include <QCursor>
#include <QPixmap>
#include <QSize>

#include <memory>
#include <optional>

class QApplication;
class QScreen;

namespace ui {

// The factor Qt is started with from outside (QT_SCALE_FACTOR, as Qt reads
// it), which the program's own factor multiplies.
double startScale();

// The available area of `screen` in pixels at factor 1, where Qt already
// draws `drawn` times the layout (nothing without a screen).
QSize availableArea(const QScreen *screen, double drawn = 1);

// The factor at which the main screen's design area fits the available area
// of `screen`, where Qt already draws `drawn` times the layout (1 without a screen).
double fittingScale(const QScreen *screen, double drawn = 1);

// The available area of the primary screen of the X display in DISPLAY, in
// pixels at factor 1, read before Qt starts: its work area in its own pixels,
// as Qt will show it at `start` and at Qt's own factor for the screen.
// Nothing without a display.
std::optional<QSize> x11AvailableArea(double start);

// The application object, drawing every window `asked` times as large as its
// layout, or else at the factor that makes the main screen fit the primary
// screen (where a new window appears). An asked factor at which the main
// screen does not fit is lowered to the largest that fits, with one line on
// stderr that says so. Qt takes a factor only as it starts,
// through QT_SCALE_FACTOR: on X11 the screen is read first; elsewhere, or when
// Qt's own screen disagrees with that reading, Qt starts a second time at the
// factor its screen calls for. QT_SCALE_FACTOR is as before afterwards, so the
// programs the game opens keep their own.
std::unique_ptr<QApplication> makeScaledApplication(int &argc, char *argv[], std::optional<double> asked, bool x11);

// A cursor of `picture` (which may be a double-size variant) for a screen of
// `ratio` device pixels a pixel, with its hot spot at `hotSpot` in pixels of
// the picture at factor 1. X11 shows a cursor's pixels one for one and reads
// its hot spot in them, so the cursor is made at the device size.
QCursor cursorFor(const QPixmap &picture, QPoint hotSpot, qreal ratio);

} // namespace ui

#pragma once

#include <QMargins>
#include <QPoint>

#include <optional>

class QColor;
class QWidget;

namespace ui {

// Window managers may draw minimise, maximise and close buttons on a window
// whatever it asks for. A kept window comes back at once when it is
// minimised, and a window kept maximised returns to maximised when it is
// made smaller; close requests stay with the window's own close handling.
void keepOnScreen(QWidget *window, bool maximised);

// Asks the window manager for a title bar without buttons: on X11 the Motif
// hint names the decorations (border and title) as well as the functions,
// which Qt leaves out; a maximised window may be maximised. Elsewhere it asks
// nothing.
void askPlainTitleBar(QWidget *window, bool resizable, bool maximised);

// Keeps every window of the program from telling its X11 window manager of
// a resize step or a base size it never asked for. Qt's X11 platform, drawing
// at a factor other than 1, gives each window that asked for no step a step
// of one pixel scaled to the screen's pixels (2 by 2 at 1.5) and a base size
// of minus one pixel, scaled likewise; kwin, which keeps to the steps, then
// gives a maximised window only an even size and leaves a strip of the screen
// bare. Once, after the application object is made, and only under kwin;
// elsewhere it does nothing.
void leaveOutResizeSteps();

// Gives the window's device pixels that the program does not paint this
// colour on the X server, as its background and drawn after each new size.
// Qt lays a window out in whole pixels of its own, so at a factor such as
// 1.73 a size the manager gives (1056 rows: 610.4 of the program's) leaves the
// last row of device pixels unpainted, drawn black. Call it as the window
// is shown. Elsewhere than X11 it does nothing.
void fillUnpaintedWith(QWidget *window, const QColor &colour);

// Tells the window manager again, once the owner is back on screen, that a
// shown window belongs to its parent's window. A manager may drop that tie
// while the owner is hidden, and then lets the owner cover the window.
void renewOwner(QWidget *window);

// Through Wayland, where the compositor places every window, asks it to
// open the window over its owner's window (as a child of it), as it may
// place a child over its parent; a window without a parent of its own is
// otherwise placed as the compositor likes. Off Wayland it does nothing:
// the program places the window itself.
void openOver(QWidget *window, const QWidget *owner);

// Where the X server has the inner corner of a shown top-level window, in
// logical pixels; nothing off X11. Qt keeps the place its window manager last
// told it of, and some managers (xfwm4) do not tell it every move, such as a
// maximise after the window was made smaller.
std::optional<QPoint> placeOnServer(const QWidget *window);

// The frame round a top-level window as its X11 window manager gives it in
// _NET_FRAME_EXTENTS, in logical pixels; nothing where none is given. Qt
// finds a frame from the windows round it, and misses one that the manager
// draws without putting the window inside a frame window of its own (kwin's
// XWayland).
std::optional<QMargins> frameOnServer(const QWidget *window);

// Whether the program draws its windows through Wayland itself, where the
// compositor places them and no window can be kept from being minimised.
bool onWayland();

// Whether an X11 window manager runs (one that says so, as EWMH asks); always
// off X11, where the desktop itself manages the windows.
bool windowManagerRunning();

// Whether the desktop puts every new window where it likes, whatever place
// the program asks for: through Wayland, and under the X11 window manager of
// wlroots compositors (sway), which centres each floating window.
bool desktopPlacesWindows();

} // namespace ui

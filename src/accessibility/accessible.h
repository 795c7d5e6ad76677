#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <span>

class QKeySequence;
class QString;
class QWidget;

namespace ui {

// What a screen reader says for a control: its Dutch name (none: the text it
// shows) and, where it helps, a description. `control` names a control of the
// window, or the window itself by its own name. `key` is the key that does
// what the control's action does ("F1", "Ctrl+Q"), told with that action.
struct Spoken {
    const char *control = nullptr;
    const char *name = nullptr;
    const char *description = nullptr;
    const char *key = nullptr;
};

// Gives every control of the table its accessible name, description and key.
void speak(QWidget *window, std::span<const Spoken> table);

// From now on screen readers know the program's widgets through the
// program's own accessible interfaces: each one's place in the screen's own
// pixels at any scale factor (Qt's bridge hands on the scaled-down places of
// its own interfaces unchanged), only the controls that are shown, a box that
// only holds controls in place left out, and an image that acts as a button
// read as a push button. Installed once by main() right after the application
// object is made (a test that reads the interfaces installs them itself).
void installAccessibility();

// `whole` (one of `parts`, all children of one parent) is read as the one
// control that the parts show together: it stands where they stand, and the
// other parts are left out. Its name and description are the caller's.
void readAsOne(QWidget *whole, const QList<QWidget *> &parts);

// Has a screen reader say `text` at once, as a short message of `window`
// (a notification that appears, one event each time): a change the keyboard
// made where the keyboard is not, such as the word after an arrow key.
void announce(QWidget *window, const QString &text);

// `control` is read by a screen reader as the (read-only) text `text`, with a
// caret that moveCaret() moves: text it can go through line by line, also
// where the control draws the text in its own way.
void readAsText(QWidget *control, const QString &text);
int caretOf(const QWidget *control);
void moveCaret(QWidget *control, int position);

// A key as a screen reader names it to a Dutch child: "pijl naar links",
// "Enter", "Ctrl+Q".
QString dutchKeyName(const QKeySequence &key);

// A rectangle on the screen in Qt's scaled pixels (as mapToGlobal gives it),
// in the screen's own pixels, as a screen reader or magnifier counts them;
// and a point back.
QRect screenPixels(const QWidget *widget, const QRect &scaled);
QPoint scaledPoint(const QWidget *widget, const QPoint &screen);

} // namespace ui

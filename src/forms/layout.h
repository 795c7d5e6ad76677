#pragma once

#include "units.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <span>

namespace ui {

enum class Kind {
    Label,     // ui::Label
    Button,    // QPushButton
    Image,     // ui::Picture
    Option,    // ui::Option, a QRadioButton
    Check,     // ui::Check, a QCheckBox
    Frame,     // ui::Frame, a QGroupBox
    Shape,     // ui::Shape, a filled rectangle
    Line,      // ui::Line; its box is the line's two end points
    List,      // QListWidget
    Container, // QWidget holding other controls
    TextBox,   // QPlainTextEdit
};

enum ControlFlag : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    AutoSize = 1u << 2,
    AlignRight = 1u << 3,
    AlignCenter = 1u << 4,
    Stretch = 1u << 5,
    Border = 1u << 6,
    Checked = 1u << 7,
    WordWrap = 1u << 8,
    ReadOnly = 1u << 9,
    DefaultButton = 1u << 10,
    Opaque = 1u << 11,
    Pressable = 1u << 12, // an image that is a button to the keyboard and to screen readers
};

struct Twips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// One row of a screen's layout table. Places and sizes are in twips, relative
// to the parent control (or the form when there is none); colours are
// &H00BBGGRR& values; captions are UTF-8.
struct Control {
    const char *name = nullptr;
    Kind kind = Kind::Label;
    const char *caption = "";
    Twips at{};
    FontChoice font{};
    std::optional<quint32> fore{};
    std::optional<quint32> back{};
    unsigned flags = 0;
    const char *parent = nullptr;
    const char *picture = nullptr;
    const char *tip = nullptr;
    int lineWidth = 1;
};

enum FormFlag : unsigned {
    Maximised = 1u << 0,
    NoControlBox = 1u << 1, // a title bar without buttons
    ToolWindow = 1u << 2,   // small fixed title bar, no taskbar entry
    Centred = 1u << 3,
    FixedSize = 1u << 4,
};

// The window itself: caption, client area in twips, background and frame.
// A form with a stage keeps its controls on it: a box of that size in twips,
// centred in a window that is larger, in the top-left corner of one that is not.
struct Form {
    const char *name = nullptr;
    const char *caption = "";
    double clientWidth = 0;
    double clientHeight = 0;
    quint32 back = 0x00E0E0E0u;
    unsigned flags = 0;
    double stageWidth = 0;
    double stageHeight = 0;
};

// Gives a top-level widget the caption, size, colour and frame of its form.
void applyForm(QWidget *window, const Form &form);

// The largest part of an area, in the program's pixels, that stays inside the
// screen's area once scaled to device pixels by the ratio (Qt rounds both ways).
QRect insideInDevicePixels(const QRect &area, qreal ratio);

// Shows a window as its form asks: maximised, centred on the screen, or as placed.
void showForm(QWidget *window, const Form &form);

// Puts a top-level window, frame and all, in the middle of `area` (on the
// screen), before it is shown and again once the window manager has framed it.
void centreOn(QWidget *window, const QRect &area);

// The same for an area that may still move while the window is being framed
// (another window's stage): asked for again each time the window is placed.
// An empty area leaves the window where it is.
void centreOn(QWidget *window, std::function<QRect()> area);

// Creates every control of the table as a child of the window, in table order
// (a later control lies on top of an earlier one). A control finds its parent
// by name among those built before it.
void build(QWidget *window, std::span<const Control> table);

// Where the window's stage lies on the screen, or the window's own inner area
// when it has no stage.
QRect stageOnScreen(const QWidget *window);

// The window's outer corner on the screen, moved by as much as its stage lies
// from its inner corner: where a place that the layout counts from the
// desktop's corner lands in a window whose stage is centred.
QPoint stageCorner(const QWidget *window);

// The control of the given name, built by build(); never null for a name in
// the table, so a renamed control fails loudly.
QWidget *control(const QWidget *window, const char *name);

template <class T>
T *control(const QWidget *window, const char *name)
{
    T *found = qobject_cast<T *>(control(window, name));
    if (!found)
        qFatal("control %s is of another kind", name);
    return found;
}

} // namespace ui

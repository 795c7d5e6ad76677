#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace ui {

// The Qt platform the program starts on in the session its environment
// describes; empty for Qt's own choice. In a Wayland session that offers
// XWayland it is "xcb": the game places its windows and keeps help windows
// above the main screen, and Wayland leaves both to the compositor. A
// QT_QPA_PLATFORM of the player's own always wins.
QByteArray chosenPlatform(const QProcessEnvironment &environment);

// Whether Qt starts on X11 in `environment` with the platform `chosen` by
// chosenPlatform: the platform named is xcb, or none is named and there is a
// DISPLAY, where Qt's own choice is xcb.
bool startsOnX11(const QProcessEnvironment &environment, const QByteArray &chosen);

} // namespace ui

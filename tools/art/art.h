#pragma once

#include <QImage>

// Every picture the program shows, drawn from scratch. Each function returns
// the same pixels on every call. Sizes are those at `scale` 1; at scale 2 the
// same picture is drawn at twice the resolution, for screens of more than one
// device pixel a pixel.
namespace art {

QImage flower(int number, int scale = 1); // number 1..15, 473 x 511
QImage children(int scale = 1);           // 425 x 365

QImage iconInfo(int scale = 1); // 42 x 42 each
QImage iconMusic(int scale = 1);
QImage iconMusicChoice(int scale = 1);
QImage iconHelp(int scale = 1);
QImage iconSettings(int scale = 1);
QImage iconClose(int scale = 1);
QImage iconSpeak(int scale = 1); // 40 x 40 on the main screen's grey

QImage arrow(bool right, int scale = 1); // 361 x 200 on the main screen's grey
QImage faceRight(int scale = 1);         // 32 x 32
QImage faceWrong(int scale = 1);         // 32 x 32
QImage logo(int scale = 1);              // 360 x 204
QImage handCursor(int scale = 1);        // 32 x 32, transparent, hot spot (13, 5) at scale 1
QImage farewellGradient();               // 850 x 580
QImage appIcon(int size);                // size x size, transparent corners: the desktop's icon of the game

} // namespace art

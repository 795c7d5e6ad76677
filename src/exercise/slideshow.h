#pragma once

#include <QString>

namespace exercise {

inline constexpr int PictureCount = 15;

// The title text rotated left by one character; an empty text stays empty.
QString rotateTitle(const QString &title);

// A picture number 1..15 from a random value in [0, 1).
int drawPicture(float r);

// The picture after `BloemNr`: 1, 2, ..., 15, 1, ...
int nextPicture(int BloemNr);

// The file of picture `BloemNr` in the application folder: Beeld/bloem<N>.jpg.
QString picturePath(const QString &applicationDir, int BloemNr);

} // namespace exercise

#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

// Writes img as a single-frame GIF89a with a 256-colour palette chosen by
// median cut. Pixels exactly equal to one of `exact` keep that colour in the
// file (so a flat background matches the screen it sits on). Returns false
// when the file cannot be written.
bool writeGif(const QImage &img, const QString &path, const std::vector<QRgb> &exact = {}, bool dither = false);

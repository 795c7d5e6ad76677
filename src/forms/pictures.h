#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// Reads a picture file at the size it is shown: `size` logical pixels at
// `ratio` device pixels each, stretched to fill it. A JPEG is decoded at about
// that size, so a picture that declares a huge size costs no more than one of
// the right size. At a ratio above 1 the picture's double-size variant is read
// where there is one. Only a regular file is read; a null pixmap when it cannot be.
QPixmap readPicture(const QString &path, QSize size, qreal ratio);

// A compiled-in picture (":/info.png"), or at a ratio above 1 its double-size
// variant where there is one, with device pixel ratio 2 so that it is drawn at
// the size of the picture itself.
QPixmap loadPicture(const QString &path, qreal ratio);

} // namespace ui

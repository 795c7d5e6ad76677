#include "pictures.h"

#include "datafile.h"
#include "scale.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <png.h>

#include <cmath>

namespace ui {

QPixmap readPicture(const QString &path, QSize size, qreal ratio)
{
    QFile file;
    if (!(ratio > 1 && openDataFile(file, doubleSizeName(path))) && !openDataFile(file, path))
        return QPixmap();
    QImageReader reader(&file);
    const QSize device(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    if (!device.isEmpty())
        reader.setScaledSize(device);
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

namespace {

QPixmap readCompiledIn(const QString &path)
{
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return QPixmap(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    return QPixmap::fromImage(readPng(file.readAll()));
}

} // namespace

QPixmap loadPicture(const QString &path, qreal ratio)
{
    if (ratio > 1) {
        const QString big = doubleSizeName(path);
        if (QFileInfo::exists(big)) {
            QPixmap picture = readCompiledIn(big);
            if (!picture.isNull()) {
                picture.setDevicePixelRatio(2);
                return picture;
            }
        }
    }
    return readCompiledIn(path);
}

QImage readPng(const QByteArray &bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size())))
        return QImage();
    // libpng takes 16-bit samples without a gamma of their own for linear
    // light, where Qt's reader keeps their values: those go to Qt.
    if (png.format & PNG_FORMAT_FLAG_LINEAR) {
        png_image_free(&png);
        return QImage::fromData(bytes, "png");
    }
    const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    // The byte order of QImage's 32-bit pixels, 0xAARRGGBB in a word; without
    // alpha in the file, alpha is 255, which RGB32 wants.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                                 static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return QImage();
    }
    return image;
}

} // namespace ui

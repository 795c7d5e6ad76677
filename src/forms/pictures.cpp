/*
 * Loads pictures to suit the screen's pixel ratio, trying a double-size variant above ratio 1 and
 * falling back to the plain file.
 */
#include "pictures.h"

#include "system/datafile.h"
#include "desktop/scale.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace ui {

QPixmap readPicture(const QString &path, QSize size, qreal ratio)
{
    QFile file;
    if (!(ratio > 1 && openDataFile(file, doubleSizeName(path))) && !openDataFile(file, path))
        return QPixmap();
    QImageReader reader(&file);
    // A size of 100 by 50 at ratio 1.25 gives 125 by 63, as lround takes 62.5 upwards.
    const QSize device(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    // An empty size skips the scaling, so the picture is read at the file's own size.
    if (!device.isEmpty())
        reader.setScaledSize(device);
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

QPixmap loadPicture(const QString &path, qreal ratio)
{
    if (ratio > 1) {
        const QString big = doubleSizeName(path);
        if (QFileInfo::exists(big)) {
            QPixmap picture = QPixmap(big);
            if (!picture.isNull()) {
                // Stays 2 even at ratio 1.5, because it describes the file: 64 pixels count as 32
                // logical ones.
                picture.setDevicePixelRatio(2);
                return picture;
            }
        }
    }
    return QPixmap(path);
}

} // namespace ui

#include "slideshow.h"

#include <cmath>

namespace exercise {

QString rotateTitle(const QString &title)
{
    if (title.isEmpty())
        return title;
    return title.mid(1) + title.front();
}

int drawPicture(float r)
{
    const int nr = static_cast<int>(std::floor(static_cast<double>(r) * PictureCount + 1.0));
    return nr > PictureCount ? 1 : nr;
}

int nextPicture(int BloemNr)
{
    return BloemNr + 1 > PictureCount ? 1 : BloemNr + 1;
}

QString picturePath(const QString &applicationDir, int BloemNr)
{
    return applicationDir + QStringLiteral("/Beeld/bloem") + QString::number(BloemNr) + QStringLiteral(".jpg");
}

} // namespace exercise

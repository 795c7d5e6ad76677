#include "units.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace ui {

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

double twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QRect pixelRect(double left, double top, double width, double height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QColor colour(quint32 bbggrr)
{
    if (bbggrr & SystemColourFlag) {
        const QPalette palette = QGuiApplication::palette();
        switch (bbggrr & 0xFFu) {
        case 4: // menu background
            return palette.color(QPalette::Window);
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::WindowText);
        case 15: // button face
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(bbggrr & 0xFFu), static_cast<int>((bbggrr >> 8) & 0xFFu),
                  static_cast<int>((bbggrr >> 16) & 0xFFu));
}

QFont font(const FontChoice &wanted)
{
    // Liberation Sans and Liberation Mono stand in for Arial and Courier New
    // through fontconfig's metric aliases; the old bitmap sans is mapped here.
    QString family = QString::fromLatin1(wanted.family);
    if (family == QLatin1String("MS Sans Serif"))
        family = QStringLiteral("Liberation Sans");
    QFont f(family);
    f.setPointSizeF(wanted.points);
    f.setBold(wanted.style & Bold);
    f.setUnderline(wanted.style & Underline);
    if (family.contains(QLatin1String("Courier")))
        f.setStyleHint(QFont::Monospace);
    else
        f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace ui

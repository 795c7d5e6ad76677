#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace ui {

// Screens are laid out in twips: 15 twips make one logical pixel at 96 dpi.
inline constexpr double TwipsPerPixel = 15.0;

// The desktop of 800 x 600 pixels that the screens were laid out on, in twips.
inline constexpr double DesktopWidth = 800 * TwipsPerPixel;
inline constexpr double DesktopHeight = 600 * TwipsPerPixel;

int pixels(double twips);
double twips(int pixels);
QRect pixelRect(double left, double top, double width, double height);

// Colours are written as &H00BBGGRR& values (lowest byte red). Values with the
// high bit set name a system colour by its number in the low byte.
inline constexpr quint32 SystemColourFlag = 0x80000000u;
inline constexpr quint32 SystemMenu = SystemColourFlag | 4u;
inline constexpr quint32 SystemWindowText = SystemColourFlag | 8u;
QColor colour(quint32 bbggrr);

enum FontStyle : unsigned { Plain = 0, Bold = 1, Underline = 2 };

// A font by family and point size; fractional sizes (27.75 pt) are kept.
struct FontChoice {
    const char *family = nullptr;
    double points = 0.0;
    unsigned style = Plain;

    bool isSet() const { return family != nullptr; }
};

inline constexpr FontChoice arial(double points, unsigned style = Plain)
{
    return FontChoice{"Arial", points, style};
}

QFont font(const FontChoice &wanted);

} // namespace ui

#pragma once

#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the program's one scale factor: how large every window is drawn
// on a given screen, what the player may ask for instead, and where a
// picture's double-size variant lies.
namespace ui {

// The part of the main screen that must be seen whole, in pixels at factor 1:
// the play area up to its right line at 12000 twips, and the marks under it.
inline constexpr QSize DesignArea(800, 624);

// Every factor, chosen or asked for, lies in this range.
inline constexpr double MinScale = 1.0;
inline constexpr double MaxScale = 8.0;

// The largest factor, in whole hundredths, at which the design area fits in
// `available` (pixels at factor 1); never below MinScale nor above MaxScale.
double fittingScale(QSize available);

// What a factor the player asked for becomes on a screen whose available area
// is `available` (pixels at factor 1): the asked factor where the design area
// fits at it, else the largest that fits (never below MinScale), with the
// one line that tells the player so; no line when the asked factor is used.
struct FittedScale {
    double factor = MinScale;
    QString notice;
};
FittedScale fittedRequest(double asked, QSize available);

// The available area `native` (in the screen's own pixels) as Qt shows it when
// it draws at `factor`: each side divided and rounded, as Qt rounds a screen's
// sizes.
QSize logicalSize(QSize native, double factor);

// The dots per inch that X resources (the text of the root window's
// RESOURCE_MANAGER) give in their "Xft.dpi" line, read as Qt's X11 platform
// reads it to choose its own factor for the screen; nothing without a usable line.
std::optional<int> xftDpi(QByteArrayView resources);

// A factor written by the player: a number from 1 to 8, with a decimal point
// or a decimal comma; nothing for any other text.
std::optional<double> parseScale(QStringView text);

// What the player asked for with `--schaal F` (or `--schaal=F`) among the
// program's arguments and with the value of QUELP_SCHAAL.
struct ScaleRequest {
    // The first valid value of the command line, then of the environment;
    // nothing when neither gives one, and the screen decides.
    std::optional<double> factor;
    // One line for every value given that is not used because it is not a factor.
    QStringList faults;
};
ScaleRequest requestedScale(const QStringList &arguments, const std::optional<QString> &environment);

// The name of a picture's double-size variant: "@2x" before the extension of
// the file name, as in Beeld/bloem1@2x.jpg for Beeld/bloem1.jpg.
QString doubleSizeName(const QString &path);

} // namespace ui

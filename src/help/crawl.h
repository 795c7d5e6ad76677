#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the help window's crawl: which lines the help text has, where a
// line stands, which colour it takes there, and the shades of the gradient.
namespace help {

// The font size of the work buffer in points, used as a plain number of pixels
// when the lines are stacked: with the 6-pixel gap, rows are 18 pixels apart.
inline constexpr int FontSize = 12;
inline constexpr int RowGap = 6;

// At most this many lines of the help text are held; later lines are dropped.
inline constexpr int MaxLines = 3000;

// A line whose top has risen above this height is out of sight; when it is the
// last line, the pass is over.
inline constexpr int PassOverTop = -25;

// Rounds to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double value);

// An &H00BBGGRR& colour of whole components, each limited to 255.
quint32 rgb(int red, int green, int blue);

// The top of line k (1-based) in pixels when the crawl is offset by `verschuiving`.
int lineTop(int k, int verschuiving);

// The colour of a line whose top is at `top`: white low in the surface,
// bluish as it rises past 245, black from 30 up.
quint32 lineColour(int top);

// The lines of the help text: ended by CR LF, LF or CR, a final line without
// a line end included, Windows-1252, each kept exactly as it is; the first
// MaxLines only.
QStringList helpLines(const QByteArray &bytes);

// Reads the help file; nothing when it is missing, no regular file or unreadable.
std::optional<QStringList> readHelpFile(const QString &path);

// The gradient is painted in bands that start BandStep units apart.
inline constexpr int BandStep = 5;

// The blue level of each band of the gradient for a surface `height` units
// high: band i starts at i * BandStep, up to the height; the level is 255 at the
// top and falls evenly to 0 at the bottom, counted in single precision as the
// bands go down.
QList<int> gradientLevels(int height);

} // namespace help

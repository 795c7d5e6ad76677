/*
 * Splits the help file into lines and computes where a line stands, its colour and the gradient's
 * shades. readHelpFile hands the whole file to helpLines. No state is kept between calls, so the
 * caller passes the current offset each time.
 */
#include "crawl.h"

#include "system/datafile.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace help {

int roundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

quint32 rgb(int red, int green, int blue)
{
    // Limiting comes before the shifts, so an oversized component cannot spill into the next byte.
    const auto limit = [](int c) { return static_cast<quint32>(std::clamp(c, 0, 255)); };
    return limit(red) | limit(green) << 8 | limit(blue) << 16;
}

int lineTop(int k, int verschuiving)
{
    return FontSize * k + RowGap * k + verschuiving;
}

quint32 lineColour(int top)
{
    if (top >= 245)
        return rgb(255, 255, 255);
    if (top <= 30)
        return rgb(0, 0, 0);
    // Blue is past 255 throughout this range and rgb limits it, so only red and green fade: top 31
    // gives 34, 34, 255.
    const int r = roundHalfEven(255.0 / 235.0 * top);
    const int b = roundHalfEven(255.0 / 25.0 * top);
    return rgb(r, r, b);
}

QStringList helpLines(const QByteArray &bytes)
{
    QStringList lines;
    QStringDecoder decode("windows-1252");
    const QByteArrayView text(bytes);
    qsizetype from = 0;
    while (from < text.size() && lines.size() < MaxLines) {
        qsizetype end = from;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.append(decode(text.sliced(from, end - from)));
        // After an unended last line this passes the size and ends the loop; a closing line end
        // adds no empty line.
        from = end + (text.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
    return lines;
}

std::optional<QStringList> readHelpFile(const QString &path)
{
    QFile file;
    if (!ui::openDataFile(file, path))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return helpLines(bytes);
}

QList<int> gradientLevels(int height)
{
    QList<int> levels;
    float level = 255.0f;
    // A height of 100 gives steps of -12.75 and 21 levels, from 255 and 242 down to 0.
    const auto step = static_cast<float>(-1275.0 / height);
    for (int y = 0; y <= height; y += BandStep) {
        levels.append(roundHalfEven(level));
        level += step;
    }
    return levels;
}

} // namespace help

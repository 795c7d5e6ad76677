#include "scale.h"

#include <QLocale>

#include <algorithm>

namespace ui {

namespace {

constexpr int Hundredths = 100;
const QLatin1String Option("--schaal");

QString fault(const QString &source, const QString &value)
{
    return source + QStringLiteral(" \"") + value +
           QStringLiteral("\" is geen schaal (een getal van 1 tot en met 8) en wordt genegeerd.");
}

} // namespace

double fittingScale(QSize available)
{
    if (available.width() <= 0 || available.height() <= 0)
        return MinScale;
    // Whole hundredths, counted in integers, so a factor that fits exactly
    // (1280 / 800 = 1.6) is not lost to rounding.
    const qint64 across = qint64(available.width()) * Hundredths / DesignArea.width();
    const qint64 down = qint64(available.height()) * Hundredths / DesignArea.height();
    const double factor = double(std::min(across, down)) / Hundredths;
    return std::clamp(factor, MinScale, MaxScale);
}

FittedScale fittedRequest(double asked, QSize available)
{
    // Without a screen to measure, and at the smallest factor, the player's factor stands.
    const bool fits = asked * DesignArea.width() <= available.width() + 1e-6 &&
                      asked * DesignArea.height() <= available.height() + 1e-6;
    if (fits || asked <= MinScale || available.width() <= 0 || available.height() <= 0)
        return {asked, QString()};
    const double largest = std::min(fittingScale(available), asked);
    const bool smallest =
        largest * DesignArea.width() > available.width() || largest * DesignArea.height() > available.height();
    const QLocale dutch(QLocale::Dutch);
    return {largest, QStringLiteral("De schaal %1 is te groot voor dit scherm (%2 × %3); het spel gebruikt %4, de %5.")
                         .arg(dutch.toString(asked), QString::number(available.width()),
                              QString::number(available.height()), dutch.toString(largest),
                              smallest ? QStringLiteral("kleinste") : QStringLiteral("grootste die past"))};
}

QSize logicalSize(QSize native, double factor)
{
    return QSize(qRound(native.width() / factor), qRound(native.height() / factor));
}

std::optional<int> xftDpi(QByteArrayView resources)
{
    // One resource a line; Qt takes the value after the name and one tab.
    const QByteArrayView name("Xft.dpi:\t");
    std::optional<int> dpi;
    for (qsizetype from = 0; from < resources.size();) {
        qsizetype end = resources.indexOf('\n', from);
        if (end < 0)
            end = resources.size();
        const QByteArrayView line = resources.sliced(from, end - from);
        from = end + 1;
        if (!line.startsWith(name))
            continue;
        const QByteArray value = line.sliced(name.size()).toByteArray();
        bool ok = false;
        int found = value.toInt(&ok);
        // Some desktops write the value with a fraction.
        if (!ok)
            found = qRound(value.toDouble(&ok));
        // A later line that is a number counts instead, as in Qt.
        if (ok)
            dpi = found > 0 ? std::optional<int>(found) : std::nullopt;
    }
    return dpi;
}

std::optional<double> parseScale(QStringView text)
{
    QString number = text.trimmed().toString();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double factor = QLocale::c().toDouble(number, &ok);
    // The comparison is false for NaN as well.
    if (!ok || !(factor >= MinScale && factor <= MaxScale))
        return std::nullopt;
    return factor;
}

ScaleRequest requestedScale(const QStringList &arguments, const std::optional<QString> &environment)
{
    ScaleRequest request;
    // A later --schaal overrides an earlier one, as with most options.
    std::optional<QString> given;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == Option) {
            if (i + 1 < arguments.size())
                given = arguments.at(++i);
            else
                request.faults.append(QStringLiteral("--schaal zonder getal wordt genegeerd."));
        } else if (argument.startsWith(Option + QLatin1Char('='))) {
            given = argument.mid(Option.size() + 1);
        }
    }
    if (given) {
        request.factor = parseScale(*given);
        if (!request.factor)
            request.faults.append(fault(Option, *given));
    }
    if (environment) {
        const std::optional<double> fromEnvironment = parseScale(*environment);
        if (!fromEnvironment)
            request.faults.append(fault(QStringLiteral("QUELP_SCHAAL"), *environment));
        else if (!request.factor)
            request.factor = fromEnvironment;
    }
    return request;
}

QString doubleSizeName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) // no extension, or a name that only starts with a dot
        dot = path.size();
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

} // namespace ui

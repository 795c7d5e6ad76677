#include "platform.h"

namespace ui {

std::optional<QByteArray> chosenPlatform(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return std::nullopt;
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    if (wayland && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QByteArrayLiteral("xcb");
    return std::nullopt;
}

bool startsOnX11(const QProcessEnvironment &environment, const std::optional<QByteArray> &chosen)
{
    const QByteArray platform = chosen.value_or(environment.value(QStringLiteral("QT_QPA_PLATFORM")).toLatin1());
    if (platform.isEmpty())
        return !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // "xcb" with options after a colon, or first of a list of choices.
    return platform == "xcb" || platform.startsWith("xcb:") || platform.startsWith("xcb;");
}

} // namespace ui

/*
 * Decides from environment variables alone, before Qt connects to any display, which platform to
 * request, and then whether that choice leads to X11.
 */
#include "platform.h"

namespace ui {

QByteArray chosenPlatform(const QProcessEnvironment &environment)
{
    // A variable set to nothing counts as unset, because value() gives an empty string for both.
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    // Without DISPLAY there is no X server to reach, so forcing xcb would stop Qt from starting.
    if (wayland && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

bool startsOnX11(const QProcessEnvironment &environment, const QByteArray &chosen)
{
    const QByteArray platform =
        chosen.isEmpty() ? environment.value(QStringLiteral("QT_QPA_PLATFORM")).toLatin1() : chosen;
    if (platform.isEmpty())
        return !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // "xcb" with options after a colon, or first of a list of choices.
    return platform == "xcb" || platform.startsWith("xcb:") || platform.startsWith("xcb;");
}

} // namespace ui

#include "screenscale.h"

#include "system/log.h"
#include "scale.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QScopeGuard>
#include <QScreen>

#ifdef QUELP_WITH_XCB
#include <xcb/xcb.h>
#ifdef QUELP_WITH_XCB_RANDR
#include <xcb/randr.h>
#endif
#endif

#include <cmath>
#include <cstdlib>
#include <vector>

namespace ui {

double startScale()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

QSize availableArea(const QScreen *screen, double drawn)
{
    return screen ? (QSizeF(screen->availableGeometry().size()) * drawn).toSize() : QSize();
}

double fittingScale(const QScreen *screen, double drawn)
{
    return fittingScale(availableArea(screen, drawn));
}

namespace {

#ifdef QUELP_WITH_XCB

// A reply of xcb, freed with free() as xcb asks.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *answer)
{
    return Reply<T>(answer, &std::free);
}

// What Qt's X11 platform will take for the primary screen: the area a window
// may fill in the screen's own pixels, and the dots per inch the desktop set
// for it (0 where it set none).
struct X11Screen {
    QRect available;
    int dpi = 0;
};

std::optional<X11Screen> readX11Screen()
{
    int number = 0;
    xcb_connection_t *const x = xcb_connect(nullptr, &number);
    const auto disconnect = qScopeGuard([x] { xcb_disconnect(x); });
    if (xcb_connection_has_error(x))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < number && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;

    // Every question goes out before the first answer is awaited.
    static const char WorkArea[] = "_NET_WORKAREA";
    const xcb_intern_atom_cookie_t workAreaName = xcb_intern_atom(x, 1, sizeof WorkArea - 1, WorkArea);
    const xcb_get_property_cookie_t resourcesAsked =
        xcb_get_property(x, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384);
#ifdef QUELP_WITH_XCB_RANDR
    xcb_prefetch_extension_data(x, &xcb_randr_id);
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(x, &xcb_randr_id);
    const bool haveRandr = randr && randr->present;
    xcb_randr_query_version_cookie_t versionAsked{};
    xcb_randr_get_monitors_cookie_t monitorsAsked{};
    if (haveRandr) {
        versionAsked = xcb_randr_query_version(x, 1, 5);
        monitorsAsked = xcb_randr_get_monitors(x, root, 1);
    }
#endif

    X11Screen screen;
    // Without monitors of RandR the whole X screen is one monitor.
    QRect monitor(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);
    int monitorCount = 1;
#ifdef QUELP_WITH_XCB_RANDR
    if (haveRandr) {
        const auto version = reply(xcb_randr_query_version_reply(x, versionAsked, nullptr));
        // Monitors came with RandR 1.5; an older server answers with an error.
        const auto monitors = reply(xcb_randr_get_monitors_reply(x, monitorsAsked, nullptr));
        if (version && monitors && monitors->nMonitors > 0) {
            monitorCount = monitors->nMonitors;
            xcb_randr_monitor_info_iterator_t each = xcb_randr_get_monitors_monitors_iterator(monitors.get());
            const xcb_randr_monitor_info_t *chosen = each.data;
            for (; each.rem; xcb_randr_monitor_info_next(&each)) {
                if (each.data->primary) {
                    chosen = each.data;
                    break;
                }
            }
            monitor = QRect(chosen->x, chosen->y, chosen->width, chosen->height);
        }
    }
#endif
    screen.available = monitor;

    const auto resources = reply(xcb_get_property_reply(x, resourcesAsked, nullptr));
    if (resources && resources->format == 8) {
        const QByteArrayView text(static_cast<const char *>(xcb_get_property_value(resources.get())),
                                  xcb_get_property_value_length(resources.get()));
        screen.dpi = xftDpi(text).value_or(0);
    }

    const auto atom = reply(xcb_intern_atom_reply(x, workAreaName, nullptr));
    // Qt takes the first desktop's work area, and the whole monitor where
    // there are several, since the one area spans them all.
    if (atom && atom->atom != XCB_ATOM_NONE && monitorCount == 1) {
        const auto area = reply(
            xcb_get_property_reply(x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (area && area->format == 32 && xcb_get_property_value_length(area.get()) >= 16) {
            const auto *values = static_cast<const quint32 *>(xcb_get_property_value(area.get()));
            screen.available &= QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
        }
    }
    return screen;
}

#endif // QUELP_WITH_XCB

// Gives Qt the factor to start with; 1 with none of the player's own means none at all.
void setStartFactor(double factor)
{
    if (qFuzzyCompare(factor, 1.0) && !qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
}

} // namespace

std::optional<QSize> x11AvailableArea(double start)
{
#ifdef QUELP_WITH_XCB
    const std::optional<X11Screen> screen = readX11Screen();
    if (!screen)
        return std::nullopt;
    // Qt draws at the desktop's dots per inch over 96, unless told not to.
    double own = 1;
    if (screen->dpi > 0 && qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != QLatin1String("0"))
        own = screen->dpi / 96.0;
    return logicalSize(screen->available.size(), own * start);
#else
    Q_UNUSED(start);
    return std::nullopt;
#endif
}

std::unique_ptr<QApplication> makeScaledApplication(int &argc, char *argv[], std::optional<double> asked, bool x11)
{
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? std::optional(qgetenv("QT_SCALE_FACTOR")) : std::nullopt;
    const double start = startScale();
    const std::vector<char *> arguments(argv, argv + argc);

    const std::optional<QSize> area = x11 ? x11AvailableArea(start) : std::nullopt;
    FittedScale chosen;
    if (asked)
        chosen = area ? fittedRequest(*asked, *area) : FittedScale{*asked, QString()};
    else
        chosen.factor = area ? fittingScale(*area) : MinScale;
    setStartFactor(start * chosen.factor);
    auto app = std::make_unique<QApplication>(argc, argv);

    // Qt's own screen has the last word.
    const double drawn = chosen.factor;
    const QSize seen = availableArea(QGuiApplication::primaryScreen(), drawn);
    const FittedScale wanted = asked ? fittedRequest(*asked, seen) : FittedScale{fittingScale(seen), QString()};
    // Qt rounds the sizes of a scaled screen to whole pixels, which can
    // move a factor read before it started by a hundredth.
    const double slack = area ? 0.0101 : 0;
    if (std::abs(wanted.factor - drawn) > slack) {
        // Qt starts again, with the options it took out of the arguments the first time.
        app.reset();
        setStartFactor(start * wanted.factor);
        argc = static_cast<int>(arguments.size());
        std::copy(arguments.begin(), arguments.end(), argv);
        app = std::make_unique<QApplication>(argc, argv);
        chosen = wanted;
    }
    if (!chosen.notice.isEmpty())
        qCWarning(quelpLog, "%s", qUtf8Printable(chosen.notice));
    if (before)
        qputenv("QT_SCALE_FACTOR", *before);
    else
        qunsetenv("QT_SCALE_FACTOR");
    return app;
}

QCursor cursorFor(const QPixmap &picture, QPoint hotSpot, qreal ratio)
{
    const QSize own = picture.deviceIndependentSize().toSize();
    if (picture.isNull() || (qFuzzyCompare(ratio, 1.0) && qFuzzyCompare(picture.devicePixelRatio(), 1.0)))
        return QCursor(picture, hotSpot.x(), hotSpot.y());
    const QSize device(int(std::lround(own.width() * ratio)), int(std::lround(own.height() * ratio)));
    QPixmap shown =
        QPixmap::fromImage(picture.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(1);
    return QCursor(shown, int(std::lround(hotSpot.x() * ratio)), int(std::lround(hotSpot.y() * ratio)));
}

} // namespace ui

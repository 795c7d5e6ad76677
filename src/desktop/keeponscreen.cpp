#include "keeponscreen.h"

#include "helperof.h"

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

#ifdef QUELP_WITH_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <vector>
#endif

namespace ui {

namespace {

// Undoes a minimise, and an un-maximise of a window kept maximised, as soon
// as the window manager reports it. A hidden window is left alone.
class StateKeeper final : public QObject
{
public:
    StateKeeper(QWidget *window, bool maximised) : QObject(window), m_window(window), m_maximised(maximised)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The state is put back after the event, outside the window manager's own change.
        if (watched == m_window && event->type() == QEvent::WindowStateChange && !asKept())
            QTimer::singleShot(0, this, [this] { restore(); });
        return false;
    }

private:
    bool asKept() const
    {
        const Qt::WindowStates state = m_window->windowState();
        return !m_window->isVisible() ||
               (!(state & Qt::WindowMinimized) && (!m_maximised || (state & Qt::WindowMaximized)));
    }

    void restore()
    {
        if (asKept())
            return;
        const bool wasMinimised = m_window->windowState() & Qt::WindowMinimized;
        Qt::WindowStates state = m_window->windowState() & ~Qt::WindowMinimized;
        if (m_maximised)
            state |= Qt::WindowMaximized;
        m_window->setWindowState(state);
        if (!wasMinimised)
            return;
        m_window->raise();
        if (!m_window->testAttribute(Qt::WA_ShowWithoutActivating))
            m_window->activateWindow();
    }

    QWidget *m_window;
    bool m_maximised;
};

#ifdef QUELP_WITH_XCB
// The Motif window manager hints: flags, functions, decorations, input mode, status.
enum : quint32 {
    MotifFunctions = 1u << 0,
    MotifDecorations = 1u << 1,
    FunctionResize = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionMaximise = 1u << 4,
    DecorationBorder = 1u << 1,
    DecorationTitle = 1u << 3,
};

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

struct Atoms {
    xcb_atom_t motifHints = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t maximisedVertically = XCB_ATOM_NONE;
    xcb_atom_t maximisedHorizontally = XCB_ATOM_NONE;
};

const Atoms &atoms(xcb_connection_t *connection)
{
    static const Atoms known{atom(connection, "_MOTIF_WM_HINTS"), atom(connection, "_NET_WM_STATE"),
                             atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                             atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    return known;
}

// The property change a native event of Qt's X11 platform reports; nothing
// for any other event.
const xcb_property_notify_event_t *propertyNotify(const QByteArray &type, void *message)
{
    if (type != "xcb_generic_event_t")
        return nullptr;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    return reinterpret_cast<const xcb_property_notify_event_t *>(event);
}

// Whether the window's Motif hint holds exactly these five values.
bool motifHintsAre(xcb_connection_t *connection, xcb_window_t window, const quint32 (&hints)[5])
{
    const xcb_atom_t hintsAtom = atoms(connection).motifHints;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, hintsAtom, hintsAtom, 0, 5), nullptr);
    if (!reply)
        return false;
    const bool same = reply->format == 32 && xcb_get_property_value_length(reply) == int(sizeof hints) &&
                      std::memcmp(xcb_get_property_value(reply), hints, sizeof hints) == 0;
    std::free(reply);
    return same;
}

// A resizable window keeps the resize function, and a window to be maximised
// the maximise function as well: some managers maximise only a window they
// may resize, and some refuse every maximise request, the one at mapping
// included, to a window without the maximise function.
//
// The hint is written only when it changes. Every write is news to the window
// manager, the same value too, and some managers (marco, muffin, mutter)
// answer it by writing the window's _NET_WM_STATE afresh: a hint written on
// each state change would keep both busy for as long as the window is up.
void writeMotifHints(QWidget *window, bool resizable, bool maximisable)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || atoms(connection).motifHints == XCB_ATOM_NONE)
        return;
    const xcb_atom_t hintsAtom = atoms(connection).motifHints;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const quint32 functions =
        FunctionMove | (resizable || maximisable ? FunctionResize : 0u) | (maximisable ? FunctionMaximise : 0u);
    const quint32 hints[5] = {MotifFunctions | MotifDecorations, functions, DecorationBorder | DecorationTitle, 0, 0};
    if (motifHintsAre(connection, id, hints))
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, hints);
    xcb_flush(connection);
}

// Whether the window manager says, in the window's _NET_WM_STATE, that it has
// maximised the window both ways.
bool maximisedByManager(xcb_connection_t *connection, xcb_window_t window)
{
    const Atoms &known = atoms(connection);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, known.state, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (!reply)
        return false;
    const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    bool vertically = false, horizontally = false;
    for (int i = 0; i < count; ++i) {
        vertically = vertically || values[i] == known.maximisedVertically;
        horizontally = horizontally || values[i] == known.maximisedHorizontally;
    }
    std::free(reply);
    return vertically && horizontally;
}

// Maps the window again once its owner is next exposed: a manager that let
// go of the hidden owner forgets the window's tie to it, and reads the tie
// afresh only when it takes the window up again (setting the same tie again
// is no change to some managers).
class OwnerOnScreen final : public QObject
{
public:
    OwnerOnScreen(QWidget *window, QWindow *owner) : QObject(window), m_window(window), m_owner(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner && event->type() == QEvent::Expose && m_owner->isExposed()) {
            m_owner->removeEventFilter(this);
            if (m_window->isVisible() && m_owner->isVisible()) {
                const QPoint place = m_window->pos();
                m_window->hide();
                m_window->move(place);
                m_window->show();
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWindow> m_owner;
};

// What the window managers do to kept windows below Qt's notice. "Show
// desktop" hides every window at once, and some managers (marco, openbox)
// neither minimise the windows as they do it, so the kept windows never hear
// of it, nor bring them back by themselves. While a kept window is up, the
// desktop is asked to show the windows again as soon as it says (in the root
// window's _NET_SHOWING_DESKTOP) that it shows the desktop.
class DesktopNotShown final : public QObject, public QAbstractNativeEventFilter
{
public:
    static void keep(QWidget *window)
    {
        static DesktopNotShown *watcher = [] {
            auto *created = new DesktopNotShown;
            QCoreApplication::instance()->installNativeEventFilter(created);
            // The root window's property changes, added to what Qt asks of it.
            xcb_connection_t *connection = x11Connection();
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            if (xcb_get_window_attributes_reply_t *attributes =
                    xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr)) {
                const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
                std::free(attributes);
                xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(connection);
            }
            return created;
        }();
        watcher->m_windows.append(window);
    }

protected:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *notify = propertyNotify(type, message);
        if (!notify)
            return false;
        xcb_connection_t *connection = x11Connection();
        m_windows.removeAll(nullptr);
        if (notify->atom == wmState(connection) && notify->state == XCB_PROPERTY_NEW_VALUE) {
            showAgainWhenIconic(connection, notify->window);
            return false;
        }
        const xcb_atom_t showing = showingDesktop(connection);
        if (notify->atom != showing || notify->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const bool keptUp = std::any_of(m_windows.cbegin(), m_windows.cend(),
                                        [](const QPointer<QWidget> &w) { return w && w->isVisible(); });
        if (!keptUp || !showsDesktop(connection, notify->window, showing))
            return false;
        xcb_client_message_event_t back{};
        back.response_type = XCB_CLIENT_MESSAGE;
        back.format = 32;
        back.window = notify->window;
        back.type = showing;
        back.data.data32[0] = 0;
        xcb_send_event(connection, 0, notify->window,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&back));
        xcb_flush(connection);
        return false;
    }

private:
    // A kept window comes back from a minimise through Qt, which maps it
    // again; but muffin leaves a minimised help window mapped, only iconic
    // and hidden (and out of its taskbar), so that map is no news to it. A
    // kept window still iconic a moment later is taken down and shown again
    // at its place, which no manager can take for nothing. (Not a box: taking
    // it down would end its question.)
    void showAgainWhenIconic(xcb_connection_t *connection, xcb_window_t window)
    {
        const auto kept = std::find_if(m_windows.cbegin(), m_windows.cend(), [window](const QPointer<QWidget> &w) {
            return w && w->isVisible() && w->testAttribute(Qt::WA_WState_Created) &&
                   static_cast<xcb_window_t>(w->winId()) == window;
        });
        if (kept == m_windows.cend() || !iconic(connection, window) || qobject_cast<QDialog *>(kept->data()))
            return;
        QTimer::singleShot(300, kept->data(), [widget = kept->data(), window] {
            xcb_connection_t *now = x11Connection();
            if (!now || !widget->isVisible() || !iconic(now, window))
                return;
            const QPoint place = widget->pos();
            widget->hide();
            widget->move(place);
            widget->show();
        });
    }

    // The first 32-bit value of a window's property, if it has one.
    static std::optional<quint32> firstValue(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                             xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr);
        if (!reply)
            return std::nullopt;
        std::optional<quint32> value;
        if (xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<const quint32 *>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    static bool iconic(xcb_connection_t *connection, xcb_window_t window)
    {
        const xcb_atom_t state = wmState(connection);
        return firstValue(connection, window, state, state) == IconicState;
    }

    static constexpr quint32 IconicState = 3;

    static xcb_atom_t wmState(xcb_connection_t *connection)
    {
        static const xcb_atom_t known = atom(connection, "WM_STATE");
        return known;
    }

    static xcb_atom_t showingDesktop(xcb_connection_t *connection)
    {
        static const xcb_atom_t known = atom(connection, "_NET_SHOWING_DESKTOP");
        return known;
    }

    static bool showsDesktop(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t showing)
    {
        return firstValue(connection, root, showing, XCB_ATOM_CARDINAL).value_or(0) != 0;
    }

    QList<QPointer<QWidget>> m_windows;
};

// A window's size hints (WM_NORMAL_HINTS) as ICCCM lays them out: up to 18
// values, the first of them the flags that say which of the others count.
enum : quint32 {
    HintResizeStep = 1u << 6,
    HintBaseSize = 1u << 8,
};
constexpr int SizeHintValues = 18;
constexpr int SizeHintStepAndBase[] = {9, 10, 15, 16}; // step width, height; base width, height

// Takes the resize step and the base size out of a window's size hints and
// says whether it did; where the hints hold neither, nothing is written.
bool removeResizeSteps(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, SizeHintValues),
        nullptr);
    if (!reply)
        return false;
    quint32 hints[SizeHintValues] = {};
    const int count = reply->format == 32 ? std::min(xcb_get_property_value_length(reply) / 4, SizeHintValues) : 0;
    if (count > 0)
        std::memcpy(hints, xcb_get_property_value(reply), std::size_t(count) * 4);
    std::free(reply);
    if (count == 0 || !(hints[0] & (HintResizeStep | HintBaseSize)))
        return false;
    hints[0] &= ~(HintResizeStep | HintBaseSize);
    for (const int value : SizeHintStepAndBase) {
        if (value < count)
            hints[value] = 0;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        quint32(count), hints);
    return true;
}

// Whether the program asked for no resize step for the window, so that a
// step in its hints is Qt's own.
bool asksNoResizeStep(const QWindow *window)
{
    return window && window->sizeIncrement().isEmpty();
}

// Paints the strip of device pixels at the right and the bottom of a window
// that Qt's picture of the window does not reach, in the window's colour,
// each time the window has taken a new size. The window's X background holds
// the same colour for what the server exposes, but under kwin at 3840 x 2160
// a main screen once kept a bottom row of old pixels all the same (in about
// one start of 17, on a loaded machine), so the strip is also drawn.
class EdgeFiller final : public QObject
{
public:
    EdgeFiller(QWidget *window, quint32 pixel) : QObject(window), m_window(window), m_pixel(pixel)
    {
        window->installEventFilter(this);
    }

    void setPixel(quint32 pixel)
    {
        m_pixel = pixel;
        fill();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { fill(); });
        return false;
    }

private:
    void fill()
    {
        xcb_connection_t *connection = x11Connection();
        if (!connection || !m_window->isVisible() || !m_window->windowHandle())
            return;
        const auto id = static_cast<xcb_window_t>(m_window->winId());
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        if (!geometry)
            return;
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        // What Qt paints: the window's size in its own pixels, scaled and rounded.
        const QSize painted = m_window->size() * m_window->windowHandle()->devicePixelRatio();
        std::vector<xcb_rectangle_t> strips;
        if (painted.width() < width)
            strips.push_back({static_cast<int16_t>(painted.width()), 0, static_cast<uint16_t>(width - painted.width()),
                              static_cast<uint16_t>(height)});
        if (painted.height() < height)
            strips.push_back({0, static_cast<int16_t>(painted.height()), static_cast<uint16_t>(width),
                              static_cast<uint16_t>(height - painted.height())});
        if (strips.empty())
            return;
        const xcb_gcontext_t gc = xcb_generate_id(connection);
        xcb_create_gc(connection, gc, id, XCB_GC_FOREGROUND, &m_pixel);
        xcb_poly_fill_rectangle(connection, id, gc, static_cast<uint32_t>(strips.size()), strips.data());
        xcb_free_gc(connection, gc);
        xcb_flush(connection);
    }

    QWidget *m_window;
    quint32 m_pixel;
};

// Qt writes a window's size hints as it maps the window, and again whenever
// its geometry or its size limits change; the window manager reads them as
// it takes the window up, at once. So the X server attends to this program
// alone from just before Qt maps a scaled window until just after, and the
// hints are mended in between; the manager reads them mended. Hints Qt writes
// later are mended as the server reports them. Only hints that hold a step
// are written, and what is written holds none, so the report of the
// program's own write asks for nothing more.
class PlainSizeHints final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit PlainSizeHints(QObject *application) : QObject(application)
    {
        application->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::ShowToParent) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QWindow *window = widget->isWindow() ? widget->windowHandle() : nullptr;
        // Qt adds a step only to a window it draws scaled.
        if (!asksNoResizeStep(window) || qFuzzyCompare(window->devicePixelRatio(), 1.0))
            return false;
        xcb_connection_t *connection = x11Connection();
        // A widget's Show comes just before Qt maps its window (not when the
        // manager gives back a minimised one), ShowToParent just after.
        if (type == QEvent::Show && !event->spontaneous() && !m_holding) {
            m_holding = widget;
            xcb_grab_server(connection);
            // Should the map never come, the server is not held past this turn of the event loop.
            QTimer::singleShot(0, this, [this] { release(); });
        } else if (type == QEvent::ShowToParent) {
            removeResizeSteps(connection, static_cast<xcb_window_t>(window->winId()));
            if (m_holding == widget)
                release();
            xcb_flush(connection);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *notify = propertyNotify(type, message);
        if (!notify)
            return false;
        if (notify->atom != XCB_ATOM_WM_NORMAL_HINTS || notify->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const auto own = std::find_if(windows.cbegin(), windows.cend(), [notify](const QWindow *w) {
            return w->handle() && static_cast<xcb_window_t>(w->winId()) == notify->window;
        });
        xcb_connection_t *connection = x11Connection();
        if (own != windows.cend() && asksNoResizeStep(*own) && removeResizeSteps(connection, notify->window))
            xcb_flush(connection);
        return false;
    }

private:
    void release()
    {
        if (!m_holding)
            return;
        m_holding = nullptr;
        xcb_ungrab_server(x11Connection());
        xcb_flush(x11Connection());
    }

    QPointer<QWidget> m_holding;
};

// Qt writes its own Motif hint when it creates the native window; this one
// replaces it each time the window is about to be mapped. A window kept
// maximised may be maximised only until its manager has done so: some
// managers draw a maximise button on a window that may be maximised.
class PlainTitleBar final : public QObject, public QAbstractNativeEventFilter
{
public:
    PlainTitleBar(QWidget *window, bool resizable, bool maximised)
        : QObject(window),
          m_window(window),
          m_resizable(resizable),
          m_maximised(maximised)
    {
        window->installEventFilter(this);
        if (maximised)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PlainTitleBar() override
    {
        if (m_maximised)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->isWindow())
            writeMotifHints(m_window, m_resizable, m_maximised);
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !m_window->testAttribute(Qt::WA_WState_Created))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        xcb_connection_t *connection = x11Connection();
        const auto id = static_cast<xcb_window_t>(m_window->winId());
        if (notify->window != id || notify->atom != atoms(connection).state)
            return false;
        writeMotifHints(m_window, m_resizable, !maximisedByManager(connection, id));
        return false;
    }

private:
    QWidget *m_window;
    bool m_resizable;
    bool m_maximised;
};
#endif

} // namespace

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

#ifdef QUELP_WITH_XCB
namespace {

// A property of a window as raw bytes; empty where it has none of that type.
QByteArray readProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    QByteArray value;
    if (reply) {
        value =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

// The name the running EWMH window manager gives itself; nothing without one.
std::optional<QByteArray> managerName()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray check =
        readProperty(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return std::nullopt;
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return readProperty(connection, manager, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"));
}

} // namespace
#endif

bool windowManagerRunning()
{
#ifdef QUELP_WITH_XCB
    return !x11Connection() || managerName().has_value();
#else
    return true;
#endif
}

bool desktopPlacesWindows()
{
    if (onWayland())
        return true;
#ifdef QUELP_WITH_XCB
    static const bool placing = managerName() == QByteArray("wlroots wm");
    return placing;
#else
    return false;
#endif
}

std::optional<QPoint> placeOnServer([[maybe_unused]] const QWidget *window)
{
#ifdef QUELP_WITH_XCB
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->isWindow() || !window->isVisible() || !window->windowHandle())
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window->winId()), root, 0, 0),
        nullptr);
    if (!reply)
        return std::nullopt;
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    const QPoint place(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
    std::free(reply);
    return place;
#else
    return std::nullopt;
#endif
}

std::optional<QMargins> frameOnServer([[maybe_unused]] const QWidget *window)
{
#ifdef QUELP_WITH_XCB
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return std::nullopt;
    static const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QMargins> frame;
    if (xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        const qreal ratio = window->windowHandle()->devicePixelRatio();
        const auto logical = [ratio](quint32 pixels) { return qRound(pixels / ratio); };
        frame = QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
    }
    std::free(reply);
    return frame;
#else
    return std::nullopt;
#endif
}

void openOver(QWidget *window, const QWidget *owner)
{
    if (!onWayland() || !owner || !owner->window()->windowHandle() || window->isVisible())
        return;
    window->winId();
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(owner->window()->windowHandle());
}

void keepOnScreen(QWidget *window, bool maximised)
{
    new StateKeeper(window, maximised);
#ifdef QUELP_WITH_XCB
    if (x11Connection())
        DesktopNotShown::keep(window);
#endif
}

void leaveOutResizeSteps()
{
#ifdef QUELP_WITH_XCB
    // Only kwin keeps to the step as it maximises a window; elsewhere Qt's
    // hints stay as they are (each write of them is one more for a manager to
    // answer while it maximises the window).
    static QPointer<QObject> mender;
    if (!mender && x11Connection() && managerName() == QByteArray("KWin"))
        mender = new PlainSizeHints(QCoreApplication::instance());
#endif
}

void askPlainTitleBar([[maybe_unused]] QWidget *window, [[maybe_unused]] bool resizable,
                      [[maybe_unused]] bool maximised)
{
#ifdef QUELP_WITH_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new PlainTitleBar(window, resizable, maximised);
#endif
}

void fillUnpaintedWith([[maybe_unused]] QWidget *window, [[maybe_unused]] const QColor &colour)
{
#ifdef QUELP_WITH_XCB
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->isWindow())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return;
    // A true-colour pixel of the window's own depth, opaque where it has alpha.
    quint32 pixel = colour.rgb() & 0x00FFFFFFu;
    if (geometry->depth == 32)
        pixel |= 0xFF000000u;
    std::free(geometry);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
    if (EdgeFiller *filler = helperOf<EdgeFiller>(window))
        filler->setPixel(pixel);
    else
        new EdgeFiller(window, pixel);
#endif
}

void renewOwner([[maybe_unused]] QWidget *window)
{
#ifdef QUELP_WITH_XCB
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!x11Connection() || !owner || !window->isVisible() || !owner->isVisible() || !owner->windowHandle())
        return;
    new OwnerOnScreen(window, owner->windowHandle());
#endif
}

} // namespace ui

#include "keyguard.h"

#include <QAccessible>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

#ifdef QUELP_WITH_XCB_XKB
// The C header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace ui {

namespace {

// QT_LOGGING_RULES=quelp.keys.debug=true shows how each key was judged.
Q_LOGGING_CATEGORY(keysLog, "quelp.keys", QtWarningMsg)

// A key is known by the keyboard's own number for it where the desktop gives
// one, so Shift does not make another key of it.
quint32 keyId(const QKeyEvent *key)
{
    return key->nativeScanCode() != 0 ? key->nativeScanCode() : static_cast<quint32>(key->key()) | 0x80000000u;
}

bool onX = false;

} // namespace

// A screen reader's bridge holds every key back until the reader has seen
// it, and then sends a copy (without its time) to where it was going; a
// release can so arrive after the next press. The program's filter goes
// before the bridge's, so it judges the keys as they come from the desktop
// and the bridge never sees a repeat held back here.
class GoFirst final : public QAccessible::ActivationObserver
{
public:
    explicit GoFirst(QObject *filter) : m_filter(filter) {}
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        QTimer::singleShot(0, m_filter, [filter = m_filter] {
            qGuiApp->removeEventFilter(filter);
            qGuiApp->installEventFilter(filter);
        });
    }

private:
    QObject *m_filter;
};

void HeldKeys::watch()
{
    static HeldKeys *keys = nullptr;
    if (keys || !qGuiApp)
        return;
    keys = new HeldKeys;
    keys->setParent(qGuiApp);
    qGuiApp->installEventFilter(keys);
    qGuiApp->installNativeEventFilter(keys);
    onX = QGuiApplication::platformName() == QLatin1String("xcb");
    static GoFirst goFirst(keys);
    QAccessible::installActivationObserver(&goFirst);
    if (QAccessible::isActive())
        goFirst.accessibilityActiveChanged(true);
}

void HeldKeys::judgeAsOnX(bool x)
{
    onX = x;
}

bool HeldKeys::repeats(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool HeldKeys::isRepeat(const QKeyEvent *key, QWindow *window)
{
    const quint32 id = keyId(key);
    const unsigned long at = key->timestamp();
    if (key->type() == QEvent::KeyPress && m_checkPending && m_checked == id &&
        (at == m_checkedAt || at == 0 || m_checkedAt == 0)) {
        m_checkPending = false;
        return m_checkedRepeat;
    }
    Key &state = m_keys[id];
    // Times are the server's, so a busy program still sees how the key went.
    // A held key's repeats come as a release and a press at one server time,
    // the release read from the server itself; a press while the key is still
    // down here follows a release that went to no window of ours (the focus
    // moving while a box opened or closed), and is a new press.
    // Only a key of the keyboard itself comes as such a pair; a key the
    // program makes up (a test's) may go down again in the same millisecond.
    const bool upOnlyThen = !state.down && at != 0 && key->nativeScanCode() != 0 && state.releasedAt == at;
    const bool repeat = key->isAutoRepeat() || (onX && upOnlyThen);
    state.down = true;
    state.lastDown = at;
    if (!repeat)
        state.window = window;
    m_checkPending = key->type() == QEvent::ShortcutOverride;
    m_checked = id;
    m_checkedAt = at;
    m_checkedRepeat = repeat;
    return repeat;
}

void HeldKeys::wentUp(quint32 id, unsigned long at)
{
    Key &state = m_keys[id];
    state.down = false;
    state.releasedAt = at;
}

bool HeldKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef QUELP_WITH_XCB_XKB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_RELEASE) {
        const auto *release = static_cast<const xcb_key_release_event_t *>(message);
        wentUp(release->detail, release->time);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange) {
        // Keys let go while another program had the keyboard went up unseen.
        if (qGuiApp->applicationState() != Qt::ApplicationActive)
            m_keys.clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The copy a screen reader's bridge sends on was judged as it came.
    if (!event->spontaneous() && key->timestamp() == 0 && QAccessible::isActive())
        return false;
    qCDebug(keysLog) << type << key->key() << key->nativeScanCode() << key->timestamp() << key->isAutoRepeat()
                     << event->spontaneous() << window;
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            wentUp(keyId(key), key->timestamp());
            return false;
        }
        const auto found = m_keys.constFind(keyId(key));
        if (repeats(key->key()) && found != m_keys.cend() && found->window == window)
            return false;
        return true;
    }
    if (!isRepeat(key, window))
        return false;
    qCDebug(keysLog) << "repeat";
    const auto found = m_keys.constFind(keyId(key));
    if (repeats(key->key()) && found != m_keys.cend() && found->window == window)
        return false;
    // Held back; an accepted shortcut check keeps the window's shortcuts from acting too.
    event->accept();
    return true;
}

KeyGuard::KeyGuard(QWidget *window, int pauseMs) : QObject(window), m_window(window), m_pause(pauseMs)
{
    HeldKeys::watch();
    window->installEventFilter(this);
}
void KeyGuard::restart()
{
    m_since.start();
}

bool KeyGuard::listening() const
{
    return !m_since.isValid() || m_since.elapsed() >= m_pause;
}

bool KeyGuard::admits(const QKeyEvent *key)
{
    // A repeat or a release counts only where its press did; a fresh press
    // counts once the pause is over.
    if (key->type() == QEvent::KeyRelease) {
        if (key->isAutoRepeat())
            return m_pressedHere.contains(key->key());
        return m_pressedHere.remove(key->key());
    }
    if (key->isAutoRepeat())
        return m_pressedHere.contains(key->key());
    if (!listening())
        return false;
    m_pressedHere.insert(key->key());
    return true;
}

bool KeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Every key reaches the window through its native window first,
            // the check for shortcuts included, and passes there once.
            if (QWindow *native = m_window->windowHandle())
                native->installEventFilter(this);
            m_pressedHere.clear();
            restart();
            break;
        case QEvent::WindowActivate:
            m_pressedHere.clear();
            restart();
            break;
        case QEvent::WindowDeactivate:
            m_pressedHere.clear();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched != m_window->windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (admits(static_cast<QKeyEvent *>(event)))
            return false;
        // An accepted shortcut check keeps the window's shortcuts from acting too.
        event->accept();
        return true;
    default:
        return false;
    }
}

} // namespace ui

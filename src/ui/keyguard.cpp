#include "keyguard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

KeyGuard::KeyGuard(QWidget *window, int pauseMs) : QObject(window), m_window(window), m_pause(pauseMs)
{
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

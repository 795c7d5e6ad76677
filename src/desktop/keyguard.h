#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;
class QWindow;

namespace ui {

// One act for each time a key goes down, in every window of the program.
// A key held down repeats; through X the repeats can reach Qt as a release
// and a fresh press with the same server time (or, with XKB's detectable
// auto-repeat, as presses without a release), unmarked as repeats when the
// machine is busy. Here a press counts as a repeat when its key never went up,
// or went up at the very time of this press. Repeats act only on the window
// their press went to, and only for the keys that step through something
// (the arrows, Page Up and Page Down); every other repeat is held back, in a
// message box and a help window as on the main screen.
class HeldKeys final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches every key of the application from now on (once; later calls do
    // nothing).
    static void watch();

    // Whether a key of this number repeats while held.
    static bool repeats(int key);

    // Whether repeats are told by the key never going up (X, where the
    // server's releases are read); elsewhere (Wayland, the offscreen tests)
    // Qt marks them itself, and a release lost with a closing window must not
    // make the next press a repeat. Tests of the X rules turn it on.
    static void judgeAsOnX(bool onX);

    // Every key that goes up, as the X server sends it: Qt drops a key event
    // for a window that a message box blocks, so the release of the Enter
    // that opened the box never reaches a window.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldKeys() = default;
    void wentUp(quint32 id, unsigned long at);
    struct Key {
        bool down = false;
        unsigned long lastDown = 0; // server time of the last press or repeat
        unsigned long releasedAt = 0;
        QPointer<QWindow> window; // where its press went
    };
    // Judges a press (or its shortcut check) once; the press that follows a
    // shortcut check of the same key is judged as that check was.
    bool isRepeat(const QKeyEvent *key, QWindow *window);

    QHash<quint32, Key> m_keys;
    quint32 m_checked = 0; // the key of the last shortcut check
    unsigned long m_checkedAt = 0;
    bool m_checkedRepeat = false;
    bool m_checkPending = false;
};

// Holds back the keys that were not meant for what a window shows: every key
// pressed within `pauseMs` after the window appears or takes the keyboard, or
// after restart(), and the repeats and the release of a press that began on
// another window or was held back. Clicks are not touched.
class KeyGuard final : public QObject
{
    Q_OBJECT

public:
    KeyGuard(QWidget *window, int pauseMs);

    // The window shows something new that a key could answer: a fresh pause.
    void restart();

    // Whether a key pressed now would count.
    bool listening() const;

    // How long keys are held back from now on. The program keeps the pause
    // it was made with; tests of keyboard play shorten it to go faster.
    void setPause(int pauseMs) { m_pause = pauseMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool admits(const QKeyEvent *key);

    QWidget *m_window;
    int m_pause;
    QElapsedTimer m_since;
    QSet<int> m_pressedHere; // keys whose press counted and that are still down
};

} // namespace ui

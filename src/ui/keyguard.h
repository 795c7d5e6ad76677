#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace ui {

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

#include "helpwindows.h"

#include "frmhelp.h"

#include "desktop/keeponscreen.h"
#include "forms/layout.h"

#include <QTimer>
#include <QWindow>

#include <functional>

#include <algorithm>

namespace help {

namespace {

// Calls back on each mouse press on a window, before the press is handled:
// by then the window manager has raised the window for the press, and what
// the press opens still opens on top.
class PressWatch final : public QObject
{
public:
    PressWatch(QWindow *window, std::function<void()> pressed) : m_window(window), m_pressed(std::move(pressed))
    {
        window->installEventFilter(this);
    }
    ~PressWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    const QWindow *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::MouseButtonPress)
            m_pressed();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_pressed;
};

} // namespace

HelpWindows::HelpWindows(ui::Services &services) : m_services(services) {}

HelpWindows::~HelpWindows() = default;

frmHelp *HelpWindows::open(QWidget *owner)
{
    m_windows.removeIf([](const QPointer<frmHelp> &w) { return !w || !w->isVisible(); });
    if (m_windows.size() >= MaxOpen) {
        m_windows.last()->raise();
        return m_windows.last();
    }
    auto *window = new frmHelp(m_services, owner);
    if (owner && ui::desktopPlacesWindows()) {
        // Where the desktop puts windows where it likes (and through Wayland
        // stacks them as it likes) the help window lies inside the main screen
        // instead, where it keeps its place above the play area, and takes its
        // own clicks.
        window->setWindowFlags(Qt::Widget);
        window->setAttribute(Qt::WA_NoMousePropagation);
    }
    placeNext(window, owner);
    // The keyboard stays with the game, so play by keys goes on while it crawls.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    m_windows.append(window);
    stackNewestOnTop();
    QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr;
    const auto *watch = static_cast<const PressWatch *>(m_ownerPresses.get());
    if (ownerWindow && (!watch || watch->window() != ownerWindow))
        m_ownerPresses = std::make_unique<PressWatch>(ownerWindow, [this] { stackNewestOnTop(); });
    return window;
}

namespace {

// The owner's row of icons, from its first icon to its last, in the
// coordinates of `frame`'s parent (the screen for a window of its own, the
// owner for one inside it); empty for an owner without one.
QRect iconRow(const QWidget *owner, bool inside)
{
    const auto *first = owner->findChild<const QWidget *>(QStringLiteral("imgInfo"));
    const auto *last = owner->findChild<const QWidget *>(QStringLiteral("imgSluiten"));
    if (!first || !last)
        return {};
    const auto place = [owner, inside](const QWidget *w, QPoint at) {
        return inside ? w->mapTo(owner, at) : w->mapToGlobal(at);
    };
    return QRect(place(first, QPoint()), place(last, QPoint(last->width(), last->height()))).adjusted(0, 0, -1, -1);
}

} // namespace

void HelpWindows::placeNext(frmHelp *window, const QWidget *owner)
{
    // The first window keeps the layout's place, counted from the owner's
    // stage as the layout counts it from the desktop's corner; each next one
    // steps up and right, over the picture side, and back to the start before
    // it would leave the owner. Down and right the second window would already
    // reach the row of icons under the play area (the first ends 16 pixels
    // above it), so the steps go up, and a step that would still cover the
    // icons is never taken.
    if (!owner)
        return;
    const bool inside = !window->isWindow();
    const QPoint corner =
        inside ? ui::stageOnScreen(owner).topLeft() - owner->mapToGlobal(QPoint()) : ui::stageCorner(owner);
    const QPoint first = corner + window->openingPlace();
    const QRect room = inside ? owner->rect() : owner->frameGeometry();
    // A window of its own gets a frame like its owner's (its manager's).
    const QSize frame = window->size() + (inside ? QSize() : owner->frameGeometry().size() - owner->size());
    const QRect icons = iconRow(owner, inside);
    const QPoint step(CascadeStep, -CascadeStep);
    int steps = 0;
    while (steps < MaxOpen) {
        const QRect next(first + step * (steps + 1), frame);
        if (!room.contains(next) || next.intersects(icons))
            break;
        ++steps;
    }
    m_step = m_windows.isEmpty() ? 0 : (m_step + 1) % (steps + 1);
    window->setOpeningPlace(first + step * m_step);
}

void HelpWindows::closeAll()
{
    const QList<frmHelp *> open = windows();
    m_windows.clear();
    // Each window's close stops its crawl.
    for (frmHelp *window : open)
        window->close();
}

void HelpWindows::closeNewest()
{
    const QList<frmHelp *> open = windows();
    if (open.isEmpty())
        return;
    frmHelp *newest = open.constLast();
    m_windows.removeAll(QPointer<frmHelp>(newest));
    newest->close(); // which stops its crawl
}

void HelpWindows::ownerShown()
{
    for (frmHelp *window : windows())
        ui::renewOwner(window);
    stackNewestOnTop();
}

void HelpWindows::stackNewestOnTop()
{
    // Raised oldest first, the newest lands on top. (kwin keeps the windows
    // under the top one in an order of its own, the oldest highest.)
    for (frmHelp *window : windows())
        window->raise();
}

QList<frmHelp *> HelpWindows::windows() const
{
    // A closed window lives on until its deletion comes round; it counts as gone at once.
    QList<frmHelp *> open;
    for (const QPointer<frmHelp> &window : m_windows) {
        if (window && window->isVisible())
            open.append(window.data());
    }
    return open;
}

} // namespace help

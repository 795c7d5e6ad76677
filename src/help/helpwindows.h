#pragma once

#include <QList>
#include <QPointer>

#include <memory>

class QWidget;

namespace ui {
struct Services;
}

namespace help {

class frmHelp;

// The help windows that the program has opened and that are still open.
class HelpWindows
{
public:
    explicit HelpWindows(ui::Services &services);
    ~HelpWindows();

    // The help windows open at once at most. Each crawls on its own timer and
    // draws into its own surfaces; eight side by side are more than a child
    // reads, while a held or repeated F1 would otherwise open hundreds.
    static constexpr int MaxOpen = 8;

    // Opens one more help window, not modal, on top of the others and owned by
    // `owner` (the main screen), above which it stays: the first at the layout's
    // place over the owner's stage, each next one a step further up and right,
    // towards the picture and away from the owner's row of icons, which no help
    // window covers; the steps start again where the next would leave the owner.
    // With MaxOpen open, it raises the newest instead and returns that one.
    frmHelp *open(QWidget *owner);

    // Stops the crawl of every open help window and closes it; nothing when none is open.
    void closeAll();

    // Stops the crawl of the window opened last that is still open and closes
    // it; nothing when none is open.
    void closeNewest();

    // The owner is shown again: its open help windows go back above it, newest on top.
    void ownerShown();

    // Raises the open help windows oldest first, so the newest lies on top:
    // done as each opens and after every press on the owner, which a window
    // manager may raise, and kwin then stacks the owner's windows above it
    // afresh, the oldest on top.
    void stackNewestOnTop();

    // The open help windows, oldest first; one closed by its own "Sluiten" is gone.
    QList<frmHelp *> windows() const;

    // How far each new window lies up and right of the one opened before it, in pixels.
    static constexpr int CascadeStep = 24;

private:
    void placeNext(frmHelp *window, const QWidget *owner);

    ui::Services &m_services;
    QList<QPointer<frmHelp>> m_windows;
    std::unique_ptr<QObject> m_ownerPresses; // watches the owner's window for presses
    int m_step = 0;                          // steps of the newest window from the first place
};

} // namespace help

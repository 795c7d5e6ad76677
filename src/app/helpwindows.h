#pragma once

#include <QList>
#include <QPointer>

class QWidget;
class frmHelp;

namespace ui {
struct Services;
}

// The help windows that the program has opened and that are still open.
class HelpWindows
{
public:
    explicit HelpWindows(ui::Services &services);

    // Opens one more help window, not modal, on top of the others and owned by
    // `owner` (the main screen), above which it stays: the first at the layout's
    // place over the owner's stage, each next one a step further down and right.
    frmHelp *open(QWidget *owner);

    // Stops the crawl of every open help window and closes it; nothing when none is open.
    void closeAll();

    // The owner is shown again: its open help windows go back above it, newest on top.
    void ownerShown();

    // The open help windows, oldest first; one closed by its own "Sluiten" is gone.
    QList<frmHelp *> windows() const;

    // How far each new window lies down and right of the one opened before it, in pixels.
    static constexpr int CascadeStep = 24;

private:
    void placeNext(frmHelp *window, const QWidget *owner);

    ui::Services &m_services;
    QList<QPointer<frmHelp>> m_windows;
    int m_step = 0; // steps of the newest window from the first place
};

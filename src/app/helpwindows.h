#pragma once

#include <QList>
#include <QPointer>

class frmHelp;

namespace ui {
struct Services;
}

// The help windows that the program has opened and that are still open.
class HelpWindows
{
public:
    explicit HelpWindows(ui::Services &services);

    // Opens one more help window, not modal, on top of the others.
    frmHelp *open();

    // Stops the crawl of every open help window and closes it; nothing when none is open.
    void closeAll();

    // The open help windows, oldest first; one closed by its own "Sluiten" is gone.
    QList<frmHelp *> windows() const;

private:
    ui::Services &m_services;
    QList<QPointer<frmHelp>> m_windows;
};

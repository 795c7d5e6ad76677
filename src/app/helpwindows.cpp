#include "helpwindows.h"

#include "frmhelp.h"

#include <QTimer>

HelpWindows::HelpWindows(ui::Services &services) : m_services(services) {}

frmHelp *HelpWindows::open()
{
    m_windows.removeIf([](const QPointer<frmHelp> &w) { return !w || !w->isVisible(); });
    auto *window = new frmHelp(m_services);
    window->show();
    m_windows.append(window);
    return window;
}

void HelpWindows::closeAll()
{
    const QList<frmHelp *> open = windows();
    m_windows.clear();
    for (frmHelp *window : open) {
        window->tmrVeld->stop();
        window->close();
    }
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

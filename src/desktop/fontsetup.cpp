#include "fontsetup.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef QUELP_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {

FontSetUp::FontSetUp()
{
    m_thread = std::thread([this] {
#ifdef QUELP_WITH_FONTCONFIG
        // Qt's own FcInit() then finds the configuration in place; fontconfig
        // keeps one configuration for the process, whichever thread reads it.
        FcInit();
#endif
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_next != Next::Wait; });
        const bool list = m_next == Next::List;
        lock.unlock();
        if (list)
            QFontDatabase::families();
    });
}

FontSetUp::~FontSetUp()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_next == Next::Wait)
            m_next = Next::Stop;
    }
    m_changed.notify_one();
    wait();
}

void FontSetUp::applicationMade()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_next == Next::Wait)
            m_next = Next::List;
    }
    m_changed.notify_one();
}

void FontSetUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace ui

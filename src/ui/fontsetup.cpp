#include "fontsetup.h"

#ifdef QUELP_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {

FontSetUp::FontSetUp()
{
#ifdef QUELP_WITH_FONTCONFIG
    // Qt's own FcInit() then finds the configuration in place; fontconfig
    // keeps one configuration for the process, whichever thread reads it.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontSetUp::~FontSetUp()
{
    wait();
}

void FontSetUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace ui

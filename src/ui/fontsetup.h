#pragma once

#include <thread>

namespace ui {

// Fontconfig reads the system's font configuration, some fifty files, when the
// first text is measured. Started before the application object, this reading
// runs on a thread of its own while Qt connects to the display, and the first
// screen finds it done. Without fontconfig it does nothing.
class FontSetUp
{
public:
    FontSetUp();
    ~FontSetUp();
    FontSetUp(const FontSetUp &) = delete;
    FontSetUp &operator=(const FontSetUp &) = delete;

    // Returns once the configuration is read.
    void wait();

private:
    std::thread m_thread;
};

} // namespace ui

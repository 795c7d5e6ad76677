#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ui {

// The first text a program measures pays for its fonts: fontconfig reads the
// system's configuration, some fifty files, and Qt lists every font there is.
// Both happen here on a thread of their own while the main thread starts:
// the configuration while Qt connects to the display, the list once the
// application object exists. Qt's font database is thread-safe, so the first
// screen's first text waits for the list only if it comes sooner.
class FontSetUp
{
public:
    // Starts reading the configuration (without fontconfig there is none).
    FontSetUp();
    // Waits for the thread; a list not yet begun is not made.
    ~FontSetUp();
    FontSetUp(const FontSetUp &) = delete;
    FontSetUp &operator=(const FontSetUp &) = delete;

    // Call once the application object exists: Qt's font list is made next.
    void applicationMade();
    // Returns once the thread is done.
    void wait();

private:
    enum class Next { Wait, List, Stop };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Next m_next = Next::Wait;
    std::thread m_thread;
};

} // namespace ui

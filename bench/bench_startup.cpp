// Start-up time in a real X server: from exec to the first window mapped on
// screen, for the game (its agreement screen) and for a minimal Qt Widgets
// program that shows one maximised window, alternately, in the same run, with
// each one's resident memory (VmRSS) at the moment its window is seen.
// Goal: the game's median at most 1.3 times the minimal program's, and at most
// 32 MB resident. The game is timed at the factor it chooses for the screen
// and at --schaal 1, the minimal program's own factor; the minimal program is
// timed bare, and with one line of text, which needs the font set-up that any
// screen with text pays for.
// Usage: xvfb-run -a -s "-screen 0 1920x1080x24" bench_startup <game folder> <minimal program> [runs]

#include <xcb/xcb.h>

#include <climits>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The title of a window, empty when it has none.
std::string windowTitle(xcb_connection_t *x, xcb_window_t window)
{
    xcb_get_property_reply_t *name = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    if (!name)
        return {};
    std::string title(static_cast<const char *>(xcb_get_property_value(name)),
                      static_cast<size_t>(xcb_get_property_value_length(name)));
    std::free(name);
    return title;
}

// Waits until `deadline` for the X server to map a top-level window whose
// title contains `marker` (without a window manager, which would map a frame
// of its own). The root window's map notifications wake this process: asking
// the server over and over would take a processor from the program measured,
// and on a machine of two cores that alone added milliseconds to a program
// that starts threads of its own.
bool waitForWindow(xcb_connection_t *x, const char *marker, Clock::time_point deadline)
{
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            std::free(event);
            if (mapped && windowTitle(x, window).find(marker) != std::string::npos)
                return true;
        }
        if (xcb_connection_has_error(x))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        poll(&connection, 1, static_cast<int>(left));
    }
}

// The resident memory of a running process in KiB, from its VmRSS line; -1
// when it cannot be read.
double residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    }
    return -1;
}

struct Start {
    double ms = -1;  // exec to the window on screen; -1 when it did not come
    double kiB = -1; // resident memory when the window was seen
};

// Starts `program` in `folder` with up to two arguments and measures it until
// its window with `marker` in its title is on screen (at most 20 s).
Start timeToWindow(xcb_connection_t *x, const std::string &folder, const std::string &program,
                   const char *marker, const char *argument = nullptr, const char *value = nullptr)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("QT_QPA_PLATFORM");
        execl(program.c_str(), program.c_str(), argument, value, static_cast<char *>(nullptr));
        _exit(127);
    }
    Start result;
    if (waitForWindow(x, marker, start + std::chrono::seconds(20))) {
        result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.kiB = residentKiB(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The windows of this run are gone; their notifications are not the next run's.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(x))
        std::free(event);
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup <game folder> <minimal program> [runs]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_startup: no X display (run it under xvfb-run); skipped\n");
        return 0;
    }
    char folderPath[PATH_MAX], minimalPath[PATH_MAX];
    if (!realpath(argv[1], folderPath) || !realpath(argv[2], minimalPath)) {
        std::fprintf(stderr, "bench_startup: no such folder or program\n");
        return 2;
    }
    const std::string folder = folderPath;
    const std::string minimal = minimalPath;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;

    int screenNumber = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "bench_startup: cannot connect to the X server\n");
        return 1;
    }
    // Every window mapped on the screen is reported to this process.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);

    // Each program's times and memory, in the order of the lines printed.
    struct Series {
        const char *what;
        const char *program;
        const char *marker;
        const char *argument;
        const char *value;
        std::vector<double> ms, kiB;
    };
    const std::string game = folder + "/quelp";
    Series series[] = {
        {"the agreement screen (factor of the screen)", game.c_str(), "ZENTIX", nullptr, nullptr, {}, {}},
        {"the agreement screen at --schaal 1", game.c_str(), "ZENTIX", "--schaal", "1", {}, {}},
        {"a minimal maximised Qt window", minimal.c_str(), "MINIMAL", nullptr, nullptr, {}, {}},
        {"the same with one line of text", minimal.c_str(), "MINIMAL", "--text", nullptr, {}, {}},
    };
    for (int run = 0; run < runs + 1; ++run) {
        for (Series &s : series) {
            const Start start = timeToWindow(x, folder, s.program, s.marker, s.argument, s.value);
            if (start.ms < 0) {
                std::fprintf(stderr, "bench_startup: a window did not appear (%s)\n", s.what);
                return 1;
            }
            if (run > 0) { // the first round warms the file cache
                s.ms.push_back(start.ms);
                s.kiB.push_back(start.kiB);
            }
        }
    }
    std::printf("exec to the first window on screen, medians of %d alternating runs:\n", runs);
    for (const Series &s : series)
        std::printf("  %-46s %7.1f ms   %6.1f MB resident\n", s.what, median(s.ms), median(s.kiB) / 1024);
    const double game1 = median(series[0].ms), game2 = median(series[1].ms);
    const double bare = median(series[2].ms), text = median(series[3].ms);
    std::printf("ratio game / minimal:                 %5.2f   (at --schaal 1: %5.2f)\n", game1 / bare, game2 / bare);
    std::printf("ratio game / minimal with text:       %5.2f   (at --schaal 1: %5.2f)\n", game1 / text, game2 / text);
    xcb_disconnect(x);
    return 0;
}

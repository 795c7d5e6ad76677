// Start-up time in a real X server: from exec to the first window mapped on
// screen, for the game (its agreement screen) and for a minimal Qt Widgets
// program that shows one maximised window, alternately, in the same run, with
// each one's resident memory (VmRSS) at the moment its window is seen. For the
// game also the step a child takes next: from the Enter key on "akkoord"
// (a real key press through xdotool) to the main screen with its first word
// painted, seen in the pixels of the word.
// Goals: the first window within 1.1 times the minimal program with text, the
// step to the main screen within 50 ms. The game is timed at the factor it
// chooses for the screen and at --schaal 1, the minimal program's own factor;
// the minimal program is timed bare, and with one line of text, which needs
// the font set-up that any screen with text pays for.
// Usage: xvfb-run -a -s "-screen 0 1920x1080x24" bench_startup <game folder> <minimal program> [runs]

#include <xcb/xcb.h>

#include <climits>
#include <dirent.h>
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
// of its own), and returns it; XCB_NONE when none came. The root window's map notifications wake this process: asking
// the server over and over would take a processor from the program measured,
// and on a machine of two cores that alone added milliseconds to a program
// that starts threads of its own.
xcb_window_t waitForWindow(xcb_connection_t *x, const char *marker, Clock::time_point deadline)
{
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            std::free(event);
            if (mapped && windowTitle(x, window).find(marker) != std::string::npos)
                return window;
        }
        if (xcb_connection_has_error(x))
            return XCB_NONE;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return XCB_NONE;
        poll(&connection, 1, static_cast<int>(left));
    }
}

// Whether the window shows the dark blue letters of the main screen's word
// (lblWoord1, 79 to 189 pixels across and 64 to 108 down in the play area of
// 800 x 624, centred in the window and drawn `factor` times as large).
bool wordPainted(xcb_connection_t *x, xcb_window_t window, double factor)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!geometry)
        return false;
    const int stageX = std::max(0, (geometry->width - static_cast<int>(800 * factor)) / 2);
    const int stageY = std::max(0, (geometry->height - static_cast<int>(624 * factor)) / 2);
    std::free(geometry);
    const int left = stageX + static_cast<int>(79 * factor), top = stageY + static_cast<int>(64 * factor);
    const int width = static_cast<int>(110 * factor), height = static_cast<int>(44 * factor);
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(left), static_cast<int16_t>(top),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (!image)
        return false;
    // 32 bits a pixel, blue in the lowest byte, as Xvfb's 24-bit screen keeps them.
    const uint8_t *pixel = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool found = false;
    for (int i = 0; i + 3 < length && !found; i += 4)
        found = pixel[i] >= 100 && pixel[i + 1] < 60 && pixel[i + 2] < 60;
    std::free(image);
    return found;
}

// Presses Enter in `window` through xdotool (XTEST, so Qt takes it as a real
// key) and waits until `deadline` for a new top-level window with `marker` in
// its title to show the word; the time from the key to then, -1 when it did not come.
double timeToWord(xcb_connection_t *x, xcb_window_t window, const char *marker, double factor,
                  Clock::time_point deadline)
{
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    const pid_t typist = fork();
    if (typist == 0) {
        execlp("xdotool", "xdotool", "key", "--delay", "0", "Return", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(typist, &status, 0);
    // The key is sent when xdotool has ended; the program may have taken it a moment before.
    const auto pressed = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const xcb_window_t main = waitForWindow(x, marker, deadline);
    if (!main)
        return -1;
    // Painting leaves no event without a compositor: the word's pixels are
    // looked at every millisecond.
    while (Clock::now() < deadline) {
        if (wordPainted(x, main, factor))
            return std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        usleep(1000);
    }
    return -1;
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

// The processor time all threads of a running process have had so far, in
// milliseconds, from the scheduler's nanoseconds: a figure the other programs
// on a busy machine change far less than the time on the clock.
double processorMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *folder = opendir(tasks.c_str());
    if (!folder)
        return -1;
    double ns = 0;
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onProcessor = 0;
        if (stat >> onProcessor)
            ns += onProcessor;
    }
    closedir(folder);
    return ns / 1e6;
}

struct Start {
    double ms = -1;        // exec to the window on screen; -1 when it did not come
    double kiB = -1;       // resident memory when the window was seen
    double wordMs = -1;    // Enter on the first window to the main screen's word, where asked
    double cpuMs = -1;     // processor time of the program when its first window was seen
    double wordCpuMs = -1; // and when the main screen's word was
};

// Starts `program` in `folder` with up to two arguments and measures it until
// its window with `marker` in its title is on screen (at most 20 s). With a
// `next` marker, Enter is pressed there a second later (past the guard that
// drops keys a window could not yet have been seen for), and the way to the
// main screen drawn `factor` times as large is timed too.
Start timeToWindow(xcb_connection_t *x, const std::string &folder, const std::string &program, const char *marker,
                   const char *argument = nullptr, const char *value = nullptr, const char *next = nullptr,
                   double factor = 1)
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
    if (const xcb_window_t first = waitForWindow(x, marker, start + std::chrono::seconds(20))) {
        result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.kiB = residentKiB(pid);
        result.cpuMs = processorMs(pid);
        if (next) {
            usleep(1000000);
            const double before = processorMs(pid);
            result.wordMs = timeToWord(x, first, next, factor, Clock::now() + std::chrono::seconds(20));
            result.wordCpuMs = processorMs(pid) - before;
        }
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
        const char *next;
        double factor;
        std::vector<double> ms, kiB, wordMs, cpuMs, wordCpuMs;
    };
    const std::string game = folder + "/quelp";
    // The game's own factor for this screen, as it chooses it: the play area
    // of 800 x 624 fits the screen in whole hundredths.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const double fitting = std::clamp(
        std::min(screen->width_in_pixels * 100 / 800, screen->height_in_pixels * 100 / 624) / 100.0, 1.0, 8.0);
    Series series[] = {
        {"the agreement screen (factor of the screen)",
         game.c_str(),
         "ZENTIX",
         nullptr,
         nullptr,
         "QUELP",
         fitting,
         {},
         {},
         {},
         {},
         {}},
        {"the agreement screen at --schaal 1", game.c_str(), "ZENTIX", "--schaal", "1", "QUELP", 1, {}, {}, {}, {}, {}},
        {"a minimal maximised Qt window", minimal.c_str(), "MINIMAL", nullptr, nullptr, nullptr, 1, {}, {}, {}, {}, {}},
        {"the same with one line of text",
         minimal.c_str(),
         "MINIMAL",
         "--text",
         nullptr,
         nullptr,
         1,
         {},
         {},
         {},
         {},
         {}},
    };
    for (int run = 0; run < runs + 1; ++run) {
        for (Series &s : series) {
            const Start start = timeToWindow(x, folder, s.program, s.marker, s.argument, s.value, s.next, s.factor);
            if (start.ms < 0 || (s.next && start.wordMs < 0)) {
                std::fprintf(stderr, "bench_startup: a window did not appear (%s)\n", s.what);
                return 1;
            }
            if (run > 0) { // the first round warms the file cache
                s.ms.push_back(start.ms);
                s.kiB.push_back(start.kiB);
                s.wordMs.push_back(start.wordMs);
                s.cpuMs.push_back(start.cpuMs);
                s.wordCpuMs.push_back(start.wordCpuMs);
            }
        }
    }
    std::printf("exec to the first window on screen, medians of %d alternating runs:\n", runs);
    for (const Series &s : series)
        std::printf("  %-46s %7.1f ms   %6.1f MB resident   %6.1f ms on the processor\n", s.what, median(s.ms),
                    median(s.kiB) / 1024, median(s.cpuMs));
    const double game1 = median(series[0].ms), game2 = median(series[1].ms);
    const double bare = median(series[2].ms), text = median(series[3].ms);
    std::printf("ratio game / minimal:                 %5.2f   (at --schaal 1: %5.2f)\n", game1 / bare, game2 / bare);
    std::printf("ratio game / minimal with text:       %5.2f   (at --schaal 1: %5.2f)\n", game1 / text, game2 / text);
    std::printf("Enter on \"akkoord\" to the main screen with its word, medians:\n");
    for (const Series &s : series)
        if (s.next)
            std::printf("  at factor %.2f: %7.1f ms   %6.1f ms on the processor\n", s.factor, median(s.wordMs),
                        median(s.wordCpuMs));
    xcb_disconnect(x);
    return 0;
}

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

// True when a mapped top-level window's name contains `marker`.
bool windowShown(xcb_connection_t *x, xcb_window_t root, const char *marker)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
    if (!tree)
        return false;
    bool found = false;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        xcb_get_property_reply_t *name = xcb_get_property_reply(
            x, xcb_get_property(x, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (name) {
            const std::string title(static_cast<const char *>(xcb_get_property_value(name)),
                                    static_cast<size_t>(xcb_get_property_value_length(name)));
            found = title.find(marker) != std::string::npos;
            std::free(name);
        }
    }
    std::free(tree);
    return found;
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
Start timeToWindow(xcb_connection_t *x, xcb_window_t root, const std::string &folder, const std::string &program,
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
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (windowShown(x, root, marker)) {
            result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            result.kiB = residentKiB(pid);
            break;
        }
        usleep(500);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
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
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;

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
            const Start start = timeToWindow(x, root, folder, s.program, s.marker, s.argument, s.value);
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

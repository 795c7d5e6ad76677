// Start-up time in a real X server: from exec to the first window mapped on
// screen, for the game (its agreement screen) and for a minimal Qt Widgets
// program that shows one maximised window, alternately, in the same run.
// Goal: the game's median at most 1.3 times the minimal program's. The
// minimal program is timed twice: bare, and with one line of text, which
// needs the font set-up that any screen with text pays for.
// Usage: xvfb-run -a bench_startup <game folder> <minimal program> [runs]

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

// Starts `program` in `folder` and returns the milliseconds until its window
// with `marker` in its title is on screen; -1 when it does not come in 20 s.
double timeToWindow(xcb_connection_t *x, xcb_window_t root, const std::string &folder, const std::string &program,
                    const char *marker, const char *argument = nullptr)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("QT_QPA_PLATFORM");
        execl(program.c_str(), program.c_str(), argument, static_cast<char *>(nullptr));
        _exit(127);
    }
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (windowShown(x, root, marker)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        usleep(500);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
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

    std::vector<double> game, plain, text;
    for (int run = 0; run < runs + 1; ++run) {
        const double g = timeToWindow(x, root, folder, folder + "/quelp", "ZENTIX");
        const double m = timeToWindow(x, root, folder, minimal, "MINIMAL");
        const double t = timeToWindow(x, root, folder, minimal, "MINIMAL", "--text");
        if (g < 0 || m < 0 || t < 0) {
            std::fprintf(stderr, "bench_startup: a window did not appear\n");
            return 1;
        }
        if (run > 0) { // the first round warms the file cache
            game.push_back(g);
            plain.push_back(m);
            text.push_back(t);
        }
    }
    const double g = median(game), m = median(plain), t = median(text);
    std::printf("exec to the agreement screen on screen:      median %7.1f ms (%d runs)\n", g, runs);
    std::printf("exec to a minimal maximised Qt window:       median %7.1f ms\n", m);
    std::printf("  the same with one line of text:            median %7.1f ms\n", t);
    std::printf("ratio game / minimal:                         %7.2f\n", g / m);
    std::printf("ratio game / minimal with text:               %7.2f\n", g / t);
    xcb_disconnect(x);
    return 0;
}

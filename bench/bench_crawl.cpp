// The cost of one tick of the help crawl (goal: median at most 1 ms with 40
// lines, 2 ms with 3000) and of opening a window. Runs offscreen; prints medians.

#include "benchutil.h"
#include "fakes.h"

#include "help/frmhelp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(const std::vector<qint64> &nanoseconds)
{
    return medianMicroseconds(nanoseconds);
}

// Writes Data/Help.txt under `dir`, replacing what an earlier call left there, since WriteOnly
// truncates the file. Any failure ends the program, so no timing is taken on a missing or short
// text.
void writeHelp(const QString &dir, int lines)
{
    static const char *const Text[] = {
        "Met Quelp oefen je de acht letterparen:",
        "au, ou, eu, ei, oe, ui, ie en ij.",
        "",
        "Je ziet een woord, maar de klank is weg.",
        "Klik op de pijlen om een klank te kiezen.",
        "Is het woord nu goed? Klik dan op \"Juist ?\".",
    };
    QByteArray bytes;
    // The six texts repeat in turn: 40 lines are six full rounds and the first four texts again.
    for (int i = 0; i < lines; ++i)
        bytes += QByteArray(Text[i % std::size(Text)]) + "\r\n";
    QDir(dir).mkpath(QStringLiteral("Data"));
    QFile file(dir + QStringLiteral("/Data/Help.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the help text");
}

// Times `count` ticks after `skip` untimed ones.
std::vector<qint64> timeTicks(help::frmHelp &window, int skip, int count)
{
    // The tick handler is called directly, so the ticks follow one another without waiting for a
    // timer interval.
    for (int i = 0; i < skip; ++i)
        window.tmrVeld_Timer();
    std::vector<qint64> times;
    times.reserve(static_cast<size_t>(count));
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        clock.start();
        window.tmrVeld_Timer();
        times.push_back(clock.nsecsElapsed());
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    // This must come before the QApplication, whose constructor picks the platform. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    FakeServices fakes;
    // The windows get their application folder from here, so it has to be the folder writeHelp
    // fills.
    fakes.folders.appDir = dir.path();
    ui::Services &services = fakes.services;

    std::printf("one tick of the help crawl, median over the ticks named (microseconds)\n");

    writeHelp(dir.path(), 40);
    {
        help::frmHelp window(services);
        window.show();
        // The whole first pass: 1024 ticks, the last one the restart.
        const std::vector<qint64> pass = timeTicks(window, 0, 1024);
        // Ticks 300 to 700: the surface is full of lines.
        const std::vector<qint64> full(pass.begin() + 299, pass.begin() + 700);
        std::printf("  40 lines,   whole first pass (1024 ticks):     %8.1f\n", median(pass));
        // Tick n is at index n - 1, so the slice runs from index 299 to 699, which is 401 ticks.
        std::printf("  40 lines,   surface full (ticks 300-700):      %8.1f\n", median(full));
    }

    writeHelp(dir.path(), 3000);
    {
        help::frmHelp window(services);
        window.show();
        const std::vector<qint64> start = timeTicks(window, 0, 300);
        // The same window goes on, so these are ticks 301 to 5300.
        const std::vector<qint64> full = timeTicks(window, 0, 5000);
        std::printf("  3000 lines, ticks 1-300 (lines rising in):     %8.1f\n", median(start));
        std::printf("  3000 lines, surface full (5000 ticks):         %8.1f\n", median(full));
    }

    // Help.txt still holds the 3000 lines. Only the constructor is timed: the window is not shown,
    // and it is destroyed after the clock has been read.
    std::vector<qint64> openings;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer clock;
        clock.start();
        help::frmHelp window(services);
        openings.push_back(clock.nsecsElapsed());
    }
    std::printf("opening a window with 3000 lines (21 times):     %8.1f\n", median(openings));
    return 0;
}

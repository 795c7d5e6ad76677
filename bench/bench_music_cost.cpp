// What the background music costs on its own (goals: under 5 % of a core and
// under 30 MB): the CPU time of the whole process over ten seconds of one tune,
// minus that of the same device playing nothing, and the memory the tune adds,
// which is mostly FluidSynth's copy of the soundfont. Plays Geluid/cooleys.mid
// of the source tree, or the tune named on the command line, or a generated one.
// SDL_AUDIODRIVER picks the device; without it the silent dummy driver runs.

#include "audiofixtures.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// A kilobyte figure of /proc/self/status, such as "VmRSS" or "VmHWM".
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of one core that the process used while `seconds` went by.
double coreShare(double seconds)
{
    QElapsedTimer wall;
    const double before = cpuSeconds();
    wall.start();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return (cpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// Four voices, eight notes a second, for sixteen seconds.
QByteArray generatedTune()
{
    QList<MidiNote> notes;
    for (int beat = 0; beat < 128; ++beat) {
        const int start = beat * 125;
        notes.append({start, 120, 72 + (beat * 5) % 12, 0});
        notes.append({start, 120, 60 + (beat * 7) % 12, 1});
        if (beat % 4 == 0) {
            notes.append({start, 480, 48 + (beat / 4) % 7, 2});
            notes.append({start, 100, 36, 9});
        }
    }
    return midiFile(notes, 16000, 0);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QTemporaryDir dir;
    QString tune = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUELP_SOURCE_DIR "/Geluid/cooleys.mid");
    if (!QFileInfo::exists(tune)) {
        tune = dir.filePath(QStringLiteral("generated.mid"));
        QFile f(tune);
        if (!f.open(QIODevice::WriteOnly) || f.write(generatedTune()) < 0)
            return 1;
    }

    media::SdlFeedbackPlayer opener;
    opener.play(sineWave(10));
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
        std::printf("no audio device (%s)\n", SDL_GetError());
        return 1;
    }
    const double idle = coreShare(3.0);
    const long rssBefore = statusKb("VmRSS");
    const long peakBefore = statusKb("VmHWM");

    media::SdlMusicPlayer music;
    music.setFile(tune);
    music.setPlayCount(20);
    QElapsedTimer loading;
    loading.start();
    music.play();
    const double loadMs = double(loading.nsecsElapsed()) / 1e6;
    if (music.playState() == media::MusicPlayer::Stopped) {
        std::printf("the tune does not play: %s\n", qPrintable(tune));
        return 1;
    }
    const double playing = coreShare(10.0);
    const bool stillPlaying = music.playState() != media::MusicPlayer::Stopped;
    const long rssAfter = statusKb("VmRSS");
    const long peakAfter = statusKb("VmHWM");

    std::printf("driver %s, tune %s%s\n", SDL_GetCurrentAudioDriver(), qPrintable(QFileInfo(tune).fileName()),
                stillPlaying ? "" : " (ended early)");
    std::printf("play call (soundfont load): %.1f ms\n", loadMs);
    std::printf("CPU: idle device %.2f %%, with the tune %.2f %%, the tune alone %.2f %% of a core\n", 100.0 * idle,
                100.0 * playing, 100.0 * (playing - idle));
    std::printf("memory: VmRSS %.1f -> %.1f MB (+%.1f MB), VmHWM %.1f -> %.1f MB, peak added %.1f MB\n",
                megabytes(rssBefore), megabytes(rssAfter), megabytes(rssAfter - rssBefore), megabytes(peakBefore),
                megabytes(peakAfter), megabytes(peakAfter - rssBefore));
    return 0;
}

// The spoken word: from the press (Speech::say) to its first non-silent sample
// in the mixer's output, for a word synthesised ahead (as the main screen does
// when the word appears) and for one that is not (goal: heard within 150 ms);
// the user-interface thread's time per word: asking for it, taking the
// synthesised samples and the press (goal: 2 ms); the voice thread's time to
// synthesise a word; and the memory the voice takes. SDL_AUDIODRIVER picks the
// device (default: the silent dummy driver, which adds no output latency of its
// own; a sound server adds its buffer on top).

#include "outputwatch.h"
#include "media/audiodevice.h"
#include "media/sdllibrary.h"
#include "media/speech.h"
#include "media/speechaudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

QStringList shippedWords()
{
    QStringList words;
    for (const char *name : {"5quelp.txt", "6quelp.txt", "7quelp.txt"}) {
        QFile file(QStringLiteral(QUELP_SOURCE_DIR "/Data/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.contains('|'))
                    words << QString::fromLatin1(line.left(line.indexOf('|')));
        }
    }
    return words;
}

void report(const char *what, std::vector<double> values, const char *unit)
{
    if (values.empty()) {
        std::printf("%-52s no values\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-52s median %8.2f %s   p90 %8.2f %s   max %8.2f %s   (%zu)\n", what, values[values.size() / 2], unit,
                values[values.size() * 9 / 10], unit, values.back(), unit, values.size());
}

double since(Clock::time_point start, Clock::rep end)
{
    return std::chrono::duration<double, std::milli>(Clock::duration(end) - start.time_since_epoch()).count();
}

} // namespace

int main(int argc, char *argv[])
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QCoreApplication app(argc, argv);
    const QStringList folders{QStringLiteral(QUELP_SOURCE_DIR)};
    const QStringList words = shippedWords();

    const long before = residentKib();
    QElapsedTimer loading;
    loading.start();
    media::Speech speech(folders);
    QSignalSpy ready(&speech, &media::Speech::ready);
    if (!ready.wait(10000) || !speech.canSpeak()) {
        std::printf("the voice cannot speak (libespeak-ng1 and espeak-ng-data installed?)\n");
        return 1;
    }
    std::printf("voice loaded on its thread in %lld ms; memory +%ld KiB\n", loading.elapsed(), residentKib() - before);

    // What a child hears: every shipped word's spoken part, peak and loudness.
    std::vector<double> seconds, peaks, loudness;
    for (const QString &word : words) {
        const media::SpokenSamples spoken = media::synthesiseWord(word, folders);
        const media::SpokenPart part = media::spokenPart(spoken.samples, spoken.sampleRate);
        seconds.push_back(part.seconds(spoken.sampleRate));
        peaks.push_back(media::peakDbfs(spoken.samples));
        loudness.push_back(media::rmsDbfs(spoken.samples, part));
    }
    report("spoken part of a shipped word", seconds, "s ");
    report("peak of a shipped word", peaks, "dB");
    report("RMS of a shipped word's spoken part", loudness, "dB");
    std::printf("shortest %.2f s, longest %.2f s, lowest RMS %.1f dBFS\n",
                *std::min_element(seconds.begin(), seconds.end()), *std::max_element(seconds.begin(), seconds.end()),
                *std::min_element(loudness.begin(), loudness.end()));

    // The voice thread's own time per word.
    std::vector<double> synthesis;
    for (int i = 0; i < words.size(); i += 4) {
        QElapsedTimer timer;
        timer.start();
        media::synthesiseWord(words[i], folders);
        synthesis.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report("synthesis of a word (voice thread)", synthesis, "ms");

    // The first say opens the device; the watch goes on after it.
    QSignalSpy finished(&speech, &media::Speech::finished);
    speech.say(words.first());
    if (!finished.wait(5000) || !media::AudioDevice::shared()->isOpen()) {
        std::printf("no audio device\n");
        return 1;
    }
    Watch watch;
    LOADED_SDL(Mix_SetPostMix)(watchOutput, &watch);

    std::vector<double> ahead, cold, uiTime, pressTime;
    for (int run = 0; run < 60; ++run) {
        const QString word = words[(run * 7 + 3) % words.size()];
        // The word appears: the screen asks for it; the samples come back
        // through the event loop, whose turn is timed alone.
        QElapsedTimer ui;
        ui.start();
        speech.prepare(word);
        qint64 spent = ui.nsecsElapsed();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ui.start();
        QCoreApplication::processEvents();
        spent += ui.nsecsElapsed();
        std::this_thread::sleep_for(std::chrono::milliseconds(run % 20));

        watch.firstSound.store(0);
        watch.armed.store(true);
        const auto press = Clock::now();
        ui.start();
        speech.say(word);
        const qint64 say = ui.nsecsElapsed();
        spent += say;
        finished.clear();
        finished.wait(5000);
        if (const auto heard = watch.firstSound.load())
            ahead.push_back(since(press, heard));
        uiTime.push_back(double(spent) / 1e6);
        pressTime.push_back(double(say) / 1e6);

        // A word not asked for before: synthesised after the press.
        const QString other = words[(run * 13 + 5) % words.size()] + QStringLiteral("je");
        watch.firstSound.store(0);
        watch.armed.store(true);
        const auto coldPress = Clock::now();
        speech.say(other);
        finished.clear();
        finished.wait(5000);
        if (const auto heard = watch.firstSound.load())
            cold.push_back(since(coldPress, heard));
    }
    LOADED_SDL(Mix_SetPostMix)(nullptr, nullptr);
    report("press -> first sample, word synthesised ahead", ahead, "ms");
    report("press -> first sample, word not synthesised yet", cold, "ms");
    report("UI-thread time per word (ask + take + press)", uiTime, "ms");
    report("UI-thread time of the press alone", pressTime, "ms");
    std::printf("memory with the voice loaded and %d words said: +%ld KiB\n", 120, residentKib() - before);
    return 0;
}

// The time from a feedback sound's play call to its first non-silent sample in
// the mixer's output (goal: median under 30 ms), for the first sound of a
// fresh process, which opens the device first, and for the sounds after it.
// The output is watched with SDL_mixer's post-mix hook; the sample's place
// inside its chunk is added, as it is heard that much after the chunk starts.
// SDL_AUDIODRIVER picks the device; without it the silent dummy driver runs,
// which adds no output latency of its own (a sound server adds its own buffer
// on top). The audio library is the one the players load at the first sound,
// and SDL's functions are called through it.

#include "audiofixtures.h"
#include "outputwatch.h"
#include "media/audiodevice.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdllibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double milliseconds(Clock::rep from, Clock::rep to)
{
    return std::chrono::duration<double, std::milli>(Clock::duration(to - from)).count();
}

// The first sound of this process: from the play call, whose first step opens
// the device, to its first sample. Here the device is opened just before the
// call, so that the hook can watch the output. -1 when nothing is heard.
double firstSound()
{
    const QByteArray sound = sineWave(60);
    media::SdlFeedbackPlayer player;
    Watch watch;
    const auto start = Clock::now();
    if (!media::AudioDevice::shared()->open())
        return -1;
    const auto setPostMix = LOADED_SDL(Mix_SetPostMix);
    setPostMix(watchOutput, &watch);
    watch.armed.store(true);
    player.play(sound);
    setPostMix(nullptr, nullptr);
    const Clock::rep heard = watch.firstSound.load();
    return heard ? milliseconds(start.time_since_epoch().count(), heard) : -1;
}

// The first sound of each of `runs` fresh processes, in milliseconds.
std::vector<double> firstSounds(int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0)
            break;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            execl("/proc/self/exe", "bench_audio_latency", "--first", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char text[64] = {};
        const ssize_t length = read(out[0], text, sizeof text - 1);
        close(out[0]);
        waitpid(pid, nullptr, 0);
        if (length > 0 && std::atof(text) > 0)
            times.push_back(std::atof(text));
    }
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--first") {
        std::printf("%.3f\n", firstSound());
        return 0;
    }
    const std::vector<double> first = firstSounds(15);

    const QByteArray sound = sineWave(60);
    media::SdlFeedbackPlayer player;
    player.play(sound); // opens the device
    if (!media::AudioDevice::shared()->isOpen()) {
        std::printf("no audio device\n");
        return 1;
    }
    Watch watch;
    const auto setPostMix = LOADED_SDL(Mix_SetPostMix);
    setPostMix(watchOutput, &watch);

    const int runs = 60;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pause(0, 20);
    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
        // A random pause, so the calls fall anywhere within a chunk's period.
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        watch.firstSound.store(0);
        const Clock::rep playCalled = Clock::now().time_since_epoch().count();
        watch.armed.store(true);
        player.play(sound);
        if (watch.firstSound.load() != 0)
            latencies.push_back(milliseconds(playCalled, watch.firstSound.load()));
    }
    setPostMix(nullptr, nullptr);

    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        std::printf("no sound reached the output\n");
        return 1;
    }
    const auto at = [&](double share) { return latencies[size_t(share * double(latencies.size() - 1))]; };
    std::printf("driver %s, chunk %d frames at %d Hz (%.1f ms)\n", LOADED_SDL(SDL_GetCurrentAudioDriver)(),
                media::AudioDevice::chunkFrames, media::AudioDevice::sampleRate,
                1000.0 * media::AudioDevice::chunkFrames / media::AudioDevice::sampleRate);
    std::printf(
        "play call to first sound: median %.1f ms   p90 %.1f ms   min %.1f ms   max %.1f ms   (%zu of %d runs)\n",
        at(0.5), at(0.9), latencies.front(), latencies.back(), latencies.size(), runs);
    if (first.empty()) {
        std::printf("the first sound of a fresh process was not heard\n");
        return 1;
    }
    std::printf("the first sound of a process, device opened first: median %.1f ms   min %.1f ms   max %.1f ms   "
                "(%zu processes)\n",
                first[first.size() / 2], first.front(), first.back(), first.size());
    return 0;
}

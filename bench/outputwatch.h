#pragma once

// The first non-silent sample of the mixer's output after a mark, watched with
// SDL_mixer's post-mix hook (setPostMix(watchOutput, &watch)); the sample's
// place inside its chunk is added, as it is heard that much after the chunk
// starts. Also the audio library's functions, as the players have loaded it.

#include "media/audiodevice.h"
#include "media/sdllibrary.h"

#include <SDL_mixer.h>

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdlib>

using Clock = std::chrono::steady_clock;

// A function of the audio library the players have loaded.
#define LOADED_SDL(name) reinterpret_cast<decltype(&::name)>(media::SdlLibrary::function(#name))

struct Watch {
    std::atomic<Clock::rep> firstSound{0};
    std::atomic<bool> armed{false};
};

inline void SDLCALL watchOutput(void *data, Uint8 *stream, int length)
{
    auto *watch = static_cast<Watch *>(data);
    if (!watch->armed.load())
        return;
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    const int count = length / int(sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        if (std::abs(samples[i]) > 100) {
            const auto offset = std::chrono::nanoseconds(qint64(i / 2) * 1000000000 / media::AudioDevice::sampleRate);
            watch->firstSound.store((Clock::now() + offset).time_since_epoch().count());
            watch->armed.store(false);
            return;
        }
    }
}

#include "sdlfeedbackplayer.h"

#include "audiodevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace media {

namespace {

// The start of a wave file: "RIFF", its size, "WAVE". SDL_mixer would also
// play other formats from memory; a wave player plays only waves.
bool isWaveImage(const QByteArray &image)
{
    return image.size() >= 12 && image.startsWith("RIFF") && image.mid(8, 4) == "WAVE";
}

} // namespace

SdlFeedbackPlayer::SdlFeedbackPlayer() : m_device(AudioDevice::shared()) {}

SdlFeedbackPlayer::~SdlFeedbackPlayer() = default;

void SdlFeedbackPlayer::play(const QByteArray &waveImage)
{
    if (!isWaveImage(waveImage) || !m_device->open())
        return;
    SDL_RWops *bytes = SDL_RWFromConstMem(waveImage.constData(), static_cast<int>(waveImage.size()));
    Mix_Chunk *chunk = Mix_LoadWAV_RW(bytes, 1);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Mix_Playing turns false once the last samples are mixed, one chunk before they are heard.
    if (channel >= 0) {
        while (Mix_Playing(channel))
            SDL_Delay(2);
    }
    Mix_FreeChunk(chunk);
}

} // namespace media

#include "sdlfeedbackplayer.h"

#include "audiodevice.h"
#include "sdllibrary.h"
#include "wavecheck.h"

namespace media {

SdlFeedbackPlayer::SdlFeedbackPlayer() : m_device(AudioDevice::shared()) {}

SdlFeedbackPlayer::~SdlFeedbackPlayer() = default;

void SdlFeedbackPlayer::play(const QByteArray &waveImage)
{
    // SDL_mixer would also play other formats from memory; a wave player plays
    // only waves, and only within bounds that keep the game from freezing.
    if (checkWave(waveImage) != WaveCheck::Playable || !m_device->open())
        return;
    const SdlLibrary &sdl = m_device->sdl();
    SDL_RWops *bytes = sdl.SDL_RWFromConstMem(waveImage.constData(), static_cast<int>(waveImage.size()));
    Mix_Chunk *chunk = sdl.Mix_LoadWAV_RW(bytes, 1);
    if (!chunk)
        return;
    // The header only bounds a compressed wave's length; the converted sound tells.
    constexpr double FrameBytes = 2 * 2; // 16-bit stereo
    if (chunk->alen / FrameBytes / AudioDevice::sampleRate > MaxSeconds) {
        sdl.Mix_FreeChunk(chunk);
        return;
    }
    const int channel = sdl.Mix_PlayChannelTimed(-1, chunk, 0, -1);
    // Mix_Playing turns false once the last samples are mixed, one chunk before they are heard.
    if (channel >= 0) {
        while (sdl.Mix_Playing(channel))
            sdl.SDL_Delay(2);
    }
    sdl.Mix_FreeChunk(chunk);
}

} // namespace media

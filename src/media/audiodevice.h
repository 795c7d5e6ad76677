#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

namespace media {

class MusicPlayer;
struct SdlLibrary;

// The one SDL audio device that the feedback sounds and the music share: a
// feedback sound plays on a mixer channel while the tune goes on. It is opened
// at the first play and closed when the last player holding it is gone.
// Used on the user-interface thread only.
class AudioDevice
{
public:
    static constexpr int sampleRate = 44100;
    // 512 frames are 11.6 ms: short enough that a sound starts well within 30 ms.
    static constexpr int chunkFrames = 512;
    // The mixer channel kept for the spoken word: a feedback sound never takes it.
    static constexpr int speechChannel = 0;

    // The device of this process; a new one when no player holds the last.
    static std::shared_ptr<AudioDevice> shared();

    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // Loads the audio library and opens the device on the first call; false
    // means every sound stays silent. A failed open is not tried again while
    // this device lives, so a machine without sound does not pay for the
    // attempt at every answer.
    bool open();
    bool isOpen() const { return m_state == State::Open; }
    // The audio library's functions, once open() has succeeded.
    const SdlLibrary &sdl() const { return *m_sdl; }

    // How many blocks of sound the mixer has put out since the device opened;
    // a tune started before the count moves on has not been heard yet.
    quint64 mixedBlocks() const { return m_mixedBlocks.load(std::memory_order_acquire); }

    // The player whose tune SDL_mixer is playing; it plays one tune at a time.
    const MusicPlayer *musicOwner() const { return m_musicOwner; }
    void setMusicOwner(const MusicPlayer *player) { m_musicOwner = player; }

private:
    AudioDevice() = default;
    static void countBlock(int channel, void *stream, int length, void *device);

    enum class State { Unopened, Open, Unavailable };
    State m_state = State::Unopened;
    const SdlLibrary *m_sdl = nullptr;
    std::atomic<quint64> m_mixedBlocks{0};
    const MusicPlayer *m_musicOwner = nullptr;
};

} // namespace media

#pragma once

#include "musicplayer.h"

#include <memory>

struct _Mix_Music;

namespace media {

class AudioDevice;

// Plays MIDI tunes through SDL_mixer's FluidSynth on the shared device. A
// missing or unreadable file, or no device, gives silence and state 0.
class SdlMusicPlayer final : public MusicPlayer
{
public:
    SdlMusicPlayer();
    ~SdlMusicPlayer() override;
    SdlMusicPlayer(const SdlMusicPlayer &) = delete;
    SdlMusicPlayer &operator=(const SdlMusicPlayer &) = delete;

    void setFile(const QString &path) override;
    // Reads the file anew, so the tune starts from its beginning and a file that
    // has appeared or changed since is heard. A file that is no MIDI file never
    // reaches SDL_mixer, whose synthesizer would take it and report playing
    // until its first attempt to render it.
    void play() override;
    // Halts the tune and lets its synthesizer go.
    void stop() override;
    int playState() const override;
    // 0 and 1 play once; the count holds for every later play until set again.
    void setPlayCount(int count) override;

private:
    void release();

    std::shared_ptr<AudioDevice> m_device;
    QString m_file;
    int m_playCount = 1;
    quint64 m_startBlock = 0;
    std::shared_ptr<const bool> m_loopTurned;
    _Mix_Music *m_music = nullptr;
};

class SdlMusicPlayerFactory final : public MusicPlayerFactory
{
public:
    std::unique_ptr<MusicPlayer> create() override;
};

} // namespace media

#include "sdlmusicplayer.h"

#include "audiodevice.h"
#include "sdllibrary.h"

#include "system/datafile.h"

#include <QTimer>

#include <algorithm>

namespace media {

namespace {

// Far more than any tune of a few minutes; SDL reads a tune from a buffer whose
// length is an int.
constexpr qint64 MaxTuneBytes = 16 * 1024 * 1024;

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

// A Standard MIDI File as far as its chunks show: the header chunk and as many
// track chunks as it announces, each wholly inside the file.
bool isMidiFile(const QByteArray &bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) < 6)
        return false;
    const quint32 announced = bigEndian(bytes, 10, 2);
    quint32 tracks = 0;
    qint64 at = 0;
    while (at + 8 <= bytes.size()) {
        const qint64 end = at + 8 + bigEndian(bytes, at + 4, 4);
        if (end > bytes.size())
            return false;
        if (bytes.mid(at, 4) == "MTrk")
            ++tracks;
        at = end;
    }
    return announced >= 1 && tracks >= announced;
}

} // namespace

SdlMusicPlayer::SdlMusicPlayer() : m_device(AudioDevice::shared()) {}

SdlMusicPlayer::~SdlMusicPlayer()
{
    release();
}

void SdlMusicPlayer::setFile(const QString &path)
{
    m_file = path;
}

void SdlMusicPlayer::play()
{
    // The old tune goes first, so only one soundfont is held at a time.
    release();
    const ui::DataFile file = ui::readDataFile(m_file, MaxTuneBytes);
    const QByteArray &tune = file.bytes;
    if (!file.read || !isMidiFile(tune) || !m_device->open())
        return;
    const SdlLibrary &sdl = m_device->sdl();
    // FluidSynth keeps its own copy of the bytes.
    SDL_RWops *bytes = sdl.SDL_RWFromConstMem(tune.constData(), static_cast<int>(tune.size()));
    m_music = sdl.Mix_LoadMUSType_RW(bytes, MUS_MID, 1);
    // The block being mixed now may have begun before the tune; the one after
    // it holds the tune's first sound.
    m_startBlock = m_device->mixedBlocks() + 1;
    if (m_music && sdl.Mix_PlayMusic(m_music, std::max(m_playCount, 1)) == 0) {
        m_device->setMusicOwner(this);
        // The mixer runs on its own thread and may mix several blocks before
        // this thread reads the state again (a busy machine, a slow start of
        // the synthesizer); the tune counts as starting until the event loop
        // has also turned, so a switch in the same call as the play never
        // stops it. The flag outlives a player that is gone before then.
        auto loopTurned = std::make_shared<bool>(false);
        m_loopTurned = loopTurned;
        QTimer::singleShot(0, [loopTurned] { *loopTurned = true; });
    }
}

void SdlMusicPlayer::stop()
{
    release();
}

int SdlMusicPlayer::playState() const
{
    if (!m_music || m_device->musicOwner() != this || !m_device->sdl().Mix_PlayingMusic())
        return Stopped;
    // Like any player that plays on its own, this one is first starting: a
    // switch that reads the state right after play leaves a starting tune alone.
    return m_device->mixedBlocks() > m_startBlock && m_loopTurned && *m_loopTurned ? Playing : Starting;
}

void SdlMusicPlayer::setPlayCount(int count)
{
    m_playCount = count;
}

void SdlMusicPlayer::release()
{
    // A tune and its ownership exist only once the device is open.
    if (m_device->musicOwner() == this) {
        m_device->sdl().Mix_HaltMusic();
        m_device->setMusicOwner(nullptr);
    }
    if (m_music) {
        m_device->sdl().Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

std::unique_ptr<MusicPlayer> SdlMusicPlayerFactory::create()
{
    return std::make_unique<SdlMusicPlayer>();
}

} // namespace media

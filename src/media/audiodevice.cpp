#include "audiodevice.h"

#include "sdllibrary.h"
#include "soundfont.h"
#include "system/log.h"

#include <QFile>

#ifndef QUELP_SOUNDFONT_ROOT
#define QUELP_SOUNDFONT_ROOT ""
#endif

namespace media {

namespace {

SoundFontSearch soundFontSearch()
{
    return {QString::fromLocal8Bit(qgetenv("SDL_SOUNDFONTS")), QStringLiteral(QUELP_SOUNDFONT),
            QStringLiteral(QUELP_SOUNDFONT_ROOT)};
}

} // namespace

std::shared_ptr<AudioDevice> AudioDevice::shared()
{
    static std::weak_ptr<AudioDevice> current;
    std::shared_ptr<AudioDevice> device = current.lock();
    if (!device) {
        device = std::shared_ptr<AudioDevice>(new AudioDevice);
        current = device;
    }
    return device;
}

AudioDevice::~AudioDevice()
{
    if (m_state != State::Open)
        return;
    m_sdl->Mix_HaltChannel(-1);
    m_sdl->Mix_HaltMusic();
    m_sdl->Mix_CloseAudio();
    m_sdl->Mix_Quit();
    m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open()
{
    if (m_state != State::Unopened)
        return m_state == State::Open;
    m_state = State::Unavailable;
    const SdlLibrary *sdl = SdlLibrary::load();
    if (!sdl)
        return false;

    // MIDI goes to FluidSynth with the soundfont our search found, whatever
    // else the environment says; without one FluidSynth is switched off, so
    // the tunes are silent rather than sent to Timidity or a guessed file.
    const QString soundFont = findSoundFont(soundFontSearch());
    sdl->SDL_SetHintWithPriority("SDL_MIXER_DISABLE_TIMIDITY", "1", SDL_HINT_OVERRIDE);
    sdl->SDL_SetHintWithPriority("SDL_MIXER_DISABLE_FLUIDSYNTH", soundFont.isEmpty() ? "1" : "0", SDL_HINT_OVERRIDE);
    sdl->SDL_SetHintWithPriority("SDL_FORCE_SOUNDFONTS", "0", SDL_HINT_OVERRIDE);

    // SDL would otherwise take over SIGINT and SIGTERM, and the game would no
    // longer end when asked to from outside.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Closing the mixer forgets the soundfont, so it is named again at every open,
    // and before the open, which is when FluidSynth checks that it exists.
    sdl->Mix_SetSoundFonts(soundFont.isEmpty() ? nullptr : QFile::encodeName(soundFont).constData());
    sdl->Mix_Init(MIX_INIT_MID);
    if (sdl->Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, chunkFrames) != 0) {
        sdl->Mix_Quit();
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl->Mix_ReserveChannels(speechChannel + 1);
    // Runs on SDL's audio thread after each block is mixed.
    sdl->Mix_RegisterEffect(MIX_CHANNEL_POST, &AudioDevice::countBlock, nullptr, this);
    m_sdl = sdl;
    m_state = State::Open;
    static bool told = false;
    if (soundFont.isEmpty() && !told) {
        told = true;
        const QString places = soundFontCandidates(soundFontSearch()).join(QStringLiteral(", "));
        qCWarning(ui::quelpLog,
                  "geen General MIDI-soundfont gevonden (gezocht: SDL_SOUNDFONTS, %s); de muziek blijft stil.",
                  qUtf8Printable(places));
    }
    return true;
}

void AudioDevice::countBlock(int, void *, int, void *device)
{
    static_cast<AudioDevice *>(device)->m_mixedBlocks.fetch_add(1, std::memory_order_release);
}

} // namespace media

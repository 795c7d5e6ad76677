#include "speech.h"

#include "audiodevice.h"
#include "espeaklibrary.h"
#include "sdllibrary.h"
#include "speechaudio.h"

#include "system/log.h"

#include <QThread>
#include <QTimer>

#include <mutex>

namespace media {

namespace {

// libespeak-ng keeps one voice for the whole process and is not to be called
// from two threads at once; it is loaded once and stays loaded.
std::mutex espeakMutex;
std::vector<qint16> *collecting = nullptr;

int collect(short *wav, int samples, void *)
{
    if (wav && samples > 0 && collecting)
        collecting->insert(collecting->end(), wav, wav + samples);
    return 0;
}

// The library's sample rate, 0 when it cannot speak.
int loadVoice()
{
    static const int rate = [] {
        const EspeakLibrary *espeak = EspeakLibrary::load();
        if (!espeak)
            return 0;
        // Without "don't exit" a missing espeak-ng-data would end the game.
        const int sampleRate = espeak->espeak_Initialize(EspeakLibrary::AudioOutputSynchronous, 0, nullptr,
                                                         EspeakLibrary::InitializeDontExit);
        if (sampleRate <= 0) {
            qCWarning(ui::quelpLog, "espeak-ng vindt zijn gegevens niet (espeak-ng-data); de woorden worden niet "
                                    "uitgesproken.");
            return 0;
        }
        const Stem stem;
        if (espeak->espeak_SetVoiceByName(stem.name) != 0) {
            qCWarning(ui::quelpLog, "espeak-ng heeft geen stem %s; de woorden worden niet uitgesproken.", stem.name);
            return 0;
        }
        espeak->espeak_SetSynthCallback(&collect);
        espeak->espeak_SetParameter(EspeakLibrary::ParameterRate, stem.rate, 0);
        espeak->espeak_SetParameter(EspeakLibrary::ParameterVolume, stem.volume, 0);
        return sampleRate;
    }();
    return rate;
}

// The last few words are kept: the word on screen, the one before it (said
// again with "OEPS !") and a few a test or a quick player may ask for again.
constexpr qsizetype KeptSounds = 8;
// How often the speech channel is looked at while a word is said.
constexpr int PollMs = 20;

} // namespace

SpokenSamples synthesiseWord(const QString &word, const QStringList &folders)
{
    const QByteArray utf8 = speechText(word, readUitspraak(folders)).toUtf8();
    std::vector<qint16> samples;
    int rate = 0;
    {
        const std::lock_guard lock(espeakMutex);
        rate = loadVoice();
        if (rate <= 0)
            return {};
        collecting = &samples;
        EspeakLibrary::load()->espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                            EspeakLibrary::PositionCharacter, 0,
                                            EspeakLibrary::CharsUtf8 | EspeakLibrary::Phonemes, nullptr, nullptr);
        collecting = nullptr;
    }
    return {trimAndNormalise(std::move(samples), rate), rate};
}

// Lives on the voice's thread; its work comes as queued calls.
class SpeechWorker : public QObject
{
public:
    explicit SpeechWorker(QStringList folders) : m_folders(std::move(folders)) {}
    const QStringList m_folders;
    bool m_canSpeak = false;
};

Speech::Speech(const QStringList &folders, QObject *parent) : QObject(parent)
{
    m_poll = new QTimer(this);
    m_poll->setInterval(PollMs);
    connect(m_poll, &QTimer::timeout, this, &Speech::checkPlaying);

    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("quelp-voice"));
    m_worker = new SpeechWorker(folders);
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, this] {
        {
            const std::lock_guard lock(espeakMutex);
            worker->m_canSpeak = loadVoice() > 0;
        }
        const bool can = worker->m_canSpeak;
        const bool every = can && readVoorlezen(worker->m_folders);
        QMetaObject::invokeMethod(
            this, [this, can, every] { loaded(can, every); }, Qt::QueuedConnection);
    });
}

Speech::~Speech()
{
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    stopPlaying();
}

void Speech::loaded(bool canSpeak, bool saysEveryWord)
{
    m_state = canSpeak ? State::Ready : State::Unavailable;
    m_saysEveryWord = saysEveryWord;
    emit ready(canSpeak);
}

void Speech::prepare(const QString &word)
{
    if (m_state == State::Unavailable || word.isEmpty() || m_sounds.contains(word) || m_asked.contains(word))
        return;
    m_asked << word;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, this, word] {
        if (!worker->m_canSpeak)
            return;
        auto spoken = std::make_shared<SpokenSamples>(synthesiseWord(word, worker->m_folders));
        QMetaObject::invokeMethod(
            this, [this, word, spoken] { synthesised(word, std::move(*spoken)); }, Qt::QueuedConnection);
    });
}

void Speech::say(const QString &word)
{
    if (m_state == State::Unavailable || word.isEmpty())
        return;
    const auto it = m_sounds.find(word);
    if (it == m_sounds.end()) {
        m_waiting = word;
        prepare(word);
        return;
    }
    m_waiting.clear();
    m_recent.removeOne(word);
    m_recent << word;
    play(word, *it);
}

bool Speech::isSpeaking() const
{
    return !m_waiting.isEmpty() || m_chunk;
}

void Speech::synthesised(const QString &word, SpokenSamples spoken)
{
    m_asked.removeOne(word);
    m_sounds.insert(word, Sound{std::move(spoken.samples), spoken.sampleRate, {}, 0, 0});
    m_recent.removeOne(word);
    m_recent << word;
    while (m_recent.size() > KeptSounds)
        m_sounds.remove(m_recent.takeFirst());
    if (m_waiting == word)
        say(word);
}

void Speech::play(const QString &word, Sound &sound)
{
    if (sound.samples.empty())
        return;
    if (!m_device)
        m_device = AudioDevice::shared();
    if (!m_device->open())
        return;
    const SdlLibrary &sdl = m_device->sdl();
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!sdl.Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS)
        return;
    if (sound.deviceRate != rate || sound.deviceChannels != channels) {
        sound.device = toDeviceFormat(sound.samples, sound.sampleRate, rate, channels);
        sound.deviceRate = rate;
        sound.deviceChannels = channels;
    }
    // The word before, if any, stops here: its samples are no longer read
    // once the channel is halted.
    sdl.Mix_HaltChannel(AudioDevice::speechChannel);
    if (m_chunk)
        sdl.Mix_FreeChunk(m_chunk);
    m_playing = sound.device;
    m_chunk = sdl.Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(m_playing.data()), Uint32(m_playing.size()));
    if (!m_chunk)
        return;
    if (m_musicVolume < 0) {
        m_musicVolume = sdl.Mix_VolumeMusic(-1);
        sdl.Mix_VolumeMusic(std::min(m_musicVolume, DuckedMusicVolume));
    }
    if (sdl.Mix_PlayChannelTimed(AudioDevice::speechChannel, m_chunk, 0, -1) < 0) {
        stopPlaying();
        return;
    }
    m_poll->start();
    emit started(word);
}

void Speech::checkPlaying()
{
    if (m_chunk && m_device->sdl().Mix_Playing(AudioDevice::speechChannel))
        return;
    stopPlaying();
    emit finished();
}

void Speech::stopPlaying()
{
    m_poll->stop();
    if (!m_device || !m_device->isOpen())
        return;
    const SdlLibrary &sdl = m_device->sdl();
    if (m_chunk) {
        sdl.Mix_HaltChannel(AudioDevice::speechChannel);
        sdl.Mix_FreeChunk(m_chunk);
        m_chunk = nullptr;
    }
    if (m_musicVolume >= 0) {
        sdl.Mix_VolumeMusic(m_musicVolume);
        m_musicVolume = -1;
    }
    m_playing.clear();
}

} // namespace media

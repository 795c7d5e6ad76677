#pragma once

#include "pronunciation.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QThread;
class QTimer;
struct Mix_Chunk;

namespace media {

class AudioDevice;
class SpeechWorker;

// The voice, chosen for a child of six: espeak-ng's Dutch with its third
// female variant, at 125 words a minute (a word's spoken part lasts about
// 0.65 s; the default 175 rushes it to 0.45 s).
struct Stem {
    const char *name = "nl+f3";
    int rate = 125;
    int volume = 100; // espeak-ng's own amplitude; the loudness is set after (speechaudio.h)
};

// A word as the voice says it: mono samples, trimmed and normalised
// (speechaudio.h), at the voice's sample rate; empty when the voice cannot
// speak. It is said as the tables of `folders` say (readUitspraak). Blocks
// while it synthesises, some tens of milliseconds: never on the
// user-interface thread.
struct SpokenSamples {
    std::vector<qint16> samples;
    int sampleRate = 0;
};
SpokenSamples synthesiseWord(const QString &word, const QStringList &folders);

// Says the words of the game aloud through libespeak-ng, which is loaded at
// run time on a thread of its own. A word is synthesised there into memory
// (ahead of need with prepare()), and played on the shared audio device's
// speech channel, with the background music turned down while it lasts. All
// calls come from the user-interface thread and return at once.
class Speech final : public QObject
{
    Q_OBJECT

public:
    // `folders` are where Data/uitspraak.txt and Data/voorlezen.txt are
    // looked for, first one first (ui::ownFolders).
    explicit Speech(const QStringList &folders, QObject *parent = nullptr);
    ~Speech() override;

    // Whether the voice has loaded; false while it loads and when the library
    // or its data are missing.
    bool canSpeak() const { return m_state == State::Ready; }
    bool isLoading() const { return m_state == State::Loading; }
    // Whether each new word is to be said when it appears (readVoorlezen).
    bool saysEveryWord() const { return m_saysEveryWord; }

    // Synthesises the word now, so a later say() plays it at once.
    void prepare(const QString &word);
    // Whether the word is synthesised and kept, so that say() plays it at once.
    bool isPrepared(const QString &word) const { return m_sounds.contains(word); }
    // Says the word over any word still being said: at once when it is
    // ready, else as soon as it is synthesised.
    void say(const QString &word);
    // Whether a word is being said, or waits for its synthesis to be said.
    bool isSpeaking() const;
    // How loud the music plays while a word is said, of SDL_mixer's 128.
    static constexpr int DuckedMusicVolume = 32;

signals:
    // The voice has loaded, or could not be.
    void ready(bool canSpeak);
    // The word's first samples have been handed to the mixer.
    void started(const QString &word);
    // The word has been said to its end.
    void finished();

private:
    struct Sound {
        std::vector<qint16> samples; // mono, normalised
        int sampleRate = 0;
        QByteArray device; // the same in the device's format, once played
        int deviceRate = 0;
        int deviceChannels = 0;
    };

    void loaded(bool canSpeak, bool saysEveryWord);
    void synthesised(const QString &word, SpokenSamples spoken);
    void play(const QString &word, Sound &sound);
    void checkPlaying();
    void stopPlaying();

    enum class State { Loading, Ready, Unavailable };
    State m_state = State::Loading;
    bool m_saysEveryWord = false;
    QThread *m_thread = nullptr;
    SpeechWorker *m_worker = nullptr;
    QHash<QString, Sound> m_sounds;
    QStringList m_recent; // the words in m_sounds, the most recent last
    QStringList m_asked;  // words sent for synthesis and not back yet
    QString m_waiting;    // the word to say once it is synthesised
    std::shared_ptr<AudioDevice> m_device;
    Mix_Chunk *m_chunk = nullptr;
    QByteArray m_playing;   // the samples m_chunk plays from
    int m_musicVolume = -1; // the music's volume before it was turned down; -1 when it is not
    QTimer *m_poll = nullptr;
};

} // namespace media

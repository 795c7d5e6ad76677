#include "audiofixtures.h"
#include "scopedenv.h"
#include "media/sdlfeedbackplayer.h"
#include "media/frmmuziek.h"
#include "media/sdlmusicplayer.h"

#include "fakes.h"

#include <QDir>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <csignal>
#include <utility>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;
using media::SdlMusicPlayer;

namespace {

// Collects SDL's log lines while it lives.
class SdlLogCapture
{
public:
    SdlLogCapture()
    {
        SDL_LogGetOutputFunction(&m_oldFunction, &m_oldData);
        SDL_LogSetOutputFunction(&SdlLogCapture::collect, this);
    }
    ~SdlLogCapture() { SDL_LogSetOutputFunction(m_oldFunction, m_oldData); }

    QStringList lines;

private:
    static void SDLCALL collect(void *self, int, SDL_LogPriority, const char *message)
    {
        static_cast<SdlLogCapture *>(self)->lines.append(QString::fromUtf8(message));
    }

    SDL_LogOutputFunction m_oldFunction = nullptr;
    void *m_oldData = nullptr;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// The tone of sineWave() as an AIFF image: SDL_mixer plays it, a wave player must not.
QByteArray aiffImage(int milliseconds)
{
    QByteArray samples = sineWave(milliseconds).mid(44);
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2)
        std::swap(samples[i], samples[i + 1]);
    const QByteArray common = bigEndian(1, 2) + bigEndian(quint32(samples.size() / 2), 4) + bigEndian(16, 2) +
                              QByteArray::fromHex("400eac44000000000000"); // 44100 as an 80-bit float
    const QByteArray sound = bigEndian(0, 4) + bigEndian(0, 4) + samples;
    const QByteArray body =
        QByteArray("AIFF") + "COMM" + bigEndian(18, 4) + common + "SSND" + bigEndian(quint32(sound.size()), 4) + sound;
    return QByteArray("FORM") + bigEndian(quint32(body.size()), 4) + body;
}

// Notes one after another on the middle keys, sounding from 0 to `ms`.
QByteArray steadyTune(int ms)
{
    QList<MidiNote> notes;
    for (int start = 0, key = 60; start < ms; start += 250, key = key == 72 ? 60 : key + 1)
        notes.append({start, 250, key});
    return midiFile(notes, ms);
}

const int loud = 1000;

// Waits until the device has put out `ms` more of sound (or silence).
bool mixedFor(const DiskOutput &out, int ms)
{
    const qint64 until = out.framesSoFar() + Pcm::framesIn(ms);
    return QTest::qWaitFor([&] { return out.framesSoFar() >= until; }, 10000);
}
// The frames that can sit between a mark and the device: stdio's buffer and one chunk.
const qint64 markSlack = 1024 + 512;

// Plays `image` on a fresh player; the frames the device had put out when the
// call returned.
qint64 playedUntil(const DiskOutput &out, const QByteArray &image)
{
    SdlFeedbackPlayer player;
    player.play(image);
    return out.framesSoFar();
}

} // namespace

class TestSdlPlayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void heardFeedbackSound_data();
    void heardFeedbackSound();
    void unplayableFeedbackSound_data();
    void unplayableFeedbackSound();
    void midiGoesToFluidSynthWithOurSoundFont();
    void soundFontOfTheEnvironmentWins();
    void stopSilencesTheTune();
    void playAfterStopStartsFromTheBeginning();
    void unplayableTune_data();
    void unplayableTune();
    void feedbackSoundOverMusicLeavesItPlaying();
    void firstMusicClickLeavesTheStartingTunePlaying();
    void signalsEndTheProgramAfterASound_data();
    void signalsEndTheProgramAfterASound();

private:
    QTemporaryDir m_dir;
};

void TestSdlPlayers::initTestCase()
{
    QVERIFY2(qgetenv("SDL_AUDIODRIVER") == "disk", "run it through CTest, which chooses SDL's disk driver");
    QVERIFY(m_dir.isValid());
}

void TestSdlPlayers::heardFeedbackSound_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("soundMs");
    QTest::newRow("16-bit mono 44100 Hz") << sineWave(300) << 300;
    QTest::newRow("8-bit stereo 22050 Hz") << sineWave(300, 22050, 2, 8) << 300;
}

void TestSdlPlayers::heardFeedbackSound()
{
    QFETCH(QByteArray, image);
    QFETCH(int, soundMs);
    DiskOutput out;
    const qint64 returned = playedUntil(out, image);
    const Pcm pcm = out.read();

    // All of the sound was heard when the call returned, and not much later.
    QVERIFY(pcm.peak() > 10000);
    const qint64 heard = pcm.lastLoudFrame() - pcm.firstLoudFrame();
    QVERIFY2(qAbs(heard - Pcm::framesIn(soundMs)) < Pcm::framesIn(20), qPrintable(QString::number(heard)));
    QVERIFY(pcm.lastLoudFrame() < returned + markSlack);
    QVERIFY2(returned - pcm.lastLoudFrame() < Pcm::framesIn(500), qPrintable(QString::number(returned)));
}

void TestSdlPlayers::unplayableFeedbackSound_data()
{
    QTest::addColumn<QByteArray>("image");

    QByteArray unknownEncoding = sineWave(300);
    unknownEncoding[20] = char(0x99);
    unknownEncoding[21] = char(0x99);
    QByteArray notWave = sineWave(300);
    notWave.replace(8, 4, "AVI ");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("no wave at all, only some text").repeated(40);
    QTest::newRow("RIFF but not WAVE") << notWave;
    QTest::newRow("AIFF") << aiffImage(300);
    QTest::newRow("only the RIFF header") << sineWave(300).left(12);
    QTest::newRow("unknown encoding") << unknownEncoding;
    // Converted to the device's rate these would block the game for minutes.
    QTest::newRow("120 samples at 1 Hz") << sineWave(120000, 1, 1, 8, 0.25);
    QTest::newRow("eleven seconds") << sineWave(11000, 8000);
}

void TestSdlPlayers::unplayableFeedbackSound()
{
    // Nothing is heard and the call returns before the device has put out
    // more than a few blocks.
    QFETCH(QByteArray, image);
    DiskOutput out;
    const qint64 returned = playedUntil(out, image);
    QVERIFY2(returned < Pcm::framesIn(150), qPrintable(QString::number(returned)));
    QCOMPARE(out.read().peak(), 0);
}

void TestSdlPlayers::midiGoesToFluidSynthWithOurSoundFont()
{
    // Nothing in the environment may send the tunes elsewhere.
    // An empty Timidity configuration is enough for SDL_mixer to offer Timidity.
    const QString timidityConfig = writeFile(m_dir, QStringLiteral("timidity.cfg"), "");
    ScopedEnv env({{"SDL_SOUNDFONTS", "/nowhere/none.sf2"},
                   {"SDL_FORCE_SOUNDFONTS", "1"},
                   {"SDL_MIXER_DISABLE_FLUIDSYNTH", "1"},
                   {"TIMIDITY_CFG", QFile::encodeName(timidityConfig)}});
    SDL_SetHint("SDL_MIXER_DEBUG_MUSIC_INTERFACES", "1");
    SdlLogCapture log;
    const QString tune = writeFile(m_dir, QStringLiteral("tune.mid"), steadyTune(1000));
    DiskOutput out;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MusicPlayer::Playing), 10000);

        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels));
        QCOMPARE(rate, 44100);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
        QCOMPARE(channels, 2);
        QVERIFY(Mix_HasMusicDecoder("FLUIDSYNTH"));
        QVERIFY(!Mix_HasMusicDecoder("TIMIDITY"));
        QCOMPARE(QByteArray(Mix_GetSoundFonts()), QByteArray(QUELP_SOUNDFONT));
        QVERIFY(mixedFor(out, 400));
    }
    SDL_SetHint("SDL_MIXER_DEBUG_MUSIC_INTERFACES", "0");

    QVERIFY2(log.lines.contains(QStringLiteral("Loaded music with FLUIDSYNTH")), qPrintable(log.lines.join(u'|')));
    QVERIFY(out.read().peak() > loud);
}

// A soundfont named in SDL_SOUNDFONTS that is there comes before the built-in path.
void TestSdlPlayers::soundFontOfTheEnvironmentWins()
{
    const QString own = m_dir.filePath(QStringLiteral("eigen.sf2"));
    QFile::remove(own);
    QVERIFY(QFile::link(QStringLiteral(QUELP_SOUNDFONT), own));
    ScopedEnv env({{"SDL_SOUNDFONTS", QFile::encodeName(m_dir.filePath(QStringLiteral("weg.sf2")) + u':' + own)}});
    const QString tune = writeFile(m_dir, QStringLiteral("tune.mid"), steadyTune(1000));
    DiskOutput out;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MusicPlayer::Playing), 10000);
        QCOMPARE(QByteArray(Mix_GetSoundFonts()), QFile::encodeName(own));
        QVERIFY(mixedFor(out, 400));
    }
    QVERIFY(out.read().peak() > loud);
}

void TestSdlPlayers::stopSilencesTheTune()
{
    const QString tune = writeFile(m_dir, QStringLiteral("tune.mid"), steadyTune(3000));
    DiskOutput out;
    qint64 stopped = 0;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.play();
        QVERIFY(mixedFor(out, 400));
        QCOMPARE(player.playState(), int(MusicPlayer::Playing));
        player.stop();
        stopped = out.framesSoFar();
        QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
        QVERIFY(mixedFor(out, 400));
    }
    const Pcm pcm = out.read();

    QVERIFY(pcm.peak(0, stopped) > loud);
    QVERIFY(pcm.frames() > stopped + Pcm::framesIn(300));
    QCOMPARE(pcm.peak(stopped + markSlack, pcm.frames()), 0);
}

void TestSdlPlayers::playAfterStopStartsFromTheBeginning()
{
    // A short note, then a second and a half of rest: played on from 500 ms, the
    // tune would stay silent for a second.
    const QString tune = writeFile(m_dir, QStringLiteral("tune.mid"), midiFile({{0, 150, 64}, {1500, 300, 67}}, 2000));
    DiskOutput out;
    qint64 again = 0;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.play();
        QVERIFY(mixedFor(out, 500));
        player.stop();
        player.play();
        // Marked once the tune is loaded: on a busy machine loading the
        // soundfont alone can take longer than the note lasts.
        again = out.framesSoFar();
        QVERIFY(mixedFor(out, 400));
    }
    const Pcm pcm = out.read();

    QVERIFY(pcm.frames() > again + Pcm::framesIn(300));
    QVERIFY(pcm.peak(again - markSlack, again + Pcm::framesIn(300)) > loud);
}

void TestSdlPlayers::unplayableTune_data()
{
    QTest::addColumn<QString>("name");       // empty: no file set at all
    QTest::addColumn<QByteArray>("content"); // null: the file does not exist
    QTest::addColumn<bool>("afterATune");

    QTest::newRow("missing") << QStringLiteral("missing.mid") << QByteArray() << false;
    QTest::newRow("missing, after a tune") << QStringLiteral("missing.mid") << QByteArray() << true;
    QTest::newRow("empty file") << QStringLiteral("empty.mid") << QByteArray("") << false;
    QTest::newRow("not MIDI") << QStringLiteral("text.mid") << QByteArray("MThd but then nothing useful").repeated(20)
                              << false;
    QTest::newRow("track cut short") << QStringLiteral("short.mid") << steadyTune(1000).chopped(5) << false;
    QTest::newRow("header only") << QStringLiteral("header.mid") << midiFile({{0, 500, 60}}, 500).left(14) << false;
    QTest::newRow("no file set") << QString() << QByteArray() << false;
}

void TestSdlPlayers::unplayableTune()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, afterATune);
    const QString good = writeFile(m_dir, QStringLiteral("good.mid"), steadyTune(3000));
    QString path = name.isEmpty() ? QString() : m_dir.filePath(name);
    if (!content.isNull())
        path = writeFile(m_dir, name, content);
    DiskOutput out;
    qint64 played = 0;
    {
        SdlMusicPlayer player;
        if (afterATune) {
            player.setFile(good);
            player.play();
            QVERIFY(mixedFor(out, 300));
        }
        if (!path.isEmpty())
            player.setFile(path);
        player.play();
        played = out.framesSoFar();
        QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
        // Nothing may start later either; without a tune before, the device
        // was never opened and there is no output to wait on.
        QTest::qWait(150);
        QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
    }
    const Pcm pcm = out.read();

    QCOMPARE(pcm.peak(played + markSlack, pcm.frames()), 0);
}

void TestSdlPlayers::feedbackSoundOverMusicLeavesItPlaying()
{
    const QString tune = writeFile(m_dir, QStringLiteral("tune.mid"), steadyTune(3000));
    DiskOutput out;
    qint64 soundEnded = 0;
    {
        SdlMusicPlayer music;
        SdlFeedbackPlayer sounds;
        music.setFile(tune);
        music.play();
        QVERIFY(mixedFor(out, 200));
        sounds.play(sineWave(300));
        soundEnded = out.framesSoFar();
        QCOMPARE(music.playState(), int(MusicPlayer::Playing));
        QVERIFY(mixedFor(out, 400));
    }
    const Pcm pcm = out.read();

    QVERIFY(pcm.frames() > soundEnded + Pcm::framesIn(300));
    QVERIFY(pcm.peak(soundEnded + markSlack, pcm.frames()) > loud);
}

void TestSdlPlayers::firstMusicClickLeavesTheStartingTunePlaying()
{
    // The first click on the music icon makes the holder, which starts the
    // default tune, and at once switches by the state the player reports: the
    // tune is still starting, so it plays on and is heard.
    QTemporaryDir work;
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Geluid")));
    writeFile(work, QStringLiteral("Geluid/cooleys.mid"), steadyTune(3000));
    FixedFolders folders;
    folders.workDir = work.path();
    DiskOutput out;
    {
        media::frmMuziek holder(std::make_unique<SdlMusicPlayer>(), folders);
        // A busy machine: the mixer goes on for many blocks before the click
        // reads the state.
        QThread::msleep(200);
        holder.MuziekAanUit();
        QTRY_COMPARE_WITH_TIMEOUT(holder.MediaPlayer1->playState(), int(MusicPlayer::Playing), 10000);
        QVERIFY(mixedFor(out, 300));
        // A later click, on a tune that is heard, stops it.
        holder.MuziekAanUit();
        QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));
    }
    QVERIFY(out.read().peak() > loud);
}

void TestSdlPlayers::signalsEndTheProgramAfterASound_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

// SDL would catch these for itself once its audio is set up, and the game
// would then go on when asked to end.
void TestSdlPlayers::signalsEndTheProgramAfterASound()
{
    QFETCH(int, signal);
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    player.setProcessEnvironment(environment);
    player.start(QCoreApplication::applicationDirPath() + QStringLiteral("/soundplayer"));
    QVERIFY2(player.waitForReadyRead(10000), qPrintable(player.errorString()));
    QCOMPARE(player.readAllStandardOutput(), QByteArray("played\n"));
    QCOMPARE(::kill(pid_t(player.processId()), signal), 0);
    QVERIFY2(player.waitForFinished(5000), "the player did not end");
    QCOMPARE(player.exitStatus(), QProcess::CrashExit);
    QCOMPARE(player.exitCode(), signal);
}

QTEST_GUILESS_MAIN(TestSdlPlayers)
#include "tst_sdlplayers.moc"

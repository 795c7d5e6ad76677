#include "audiofixtures.h"
#include "fakes.h"
#include "scopedenv.h"
#include "media/audiodevice.h"
#include "media/frmmuziek.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"

#include <QDir>
#include <QFile>
#include <QTest>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;
using media::SdlMusicPlayer;

// Sound that cannot start: SDL_AUDIODRIVER names a driver that does not exist
// (tst_media_nodevice), or this build of the players loads an audio library
// that is not there while the disk driver would work (tst_media_nolibrary).
// Every sound is silent and returns at once, and the music holder goes on.
class TestNoDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void feedbackSoundStaysSilent();
    void musicStaysStopped();
    void musicHolderGoesOn();
#ifndef QUELP_NO_AUDIO_LIBRARY
    void openingIsTriedAgainOnlyWithANewDevice();
#endif

private:
    QTemporaryDir m_dir;
    QString m_tune;
};

void TestNoDevice::initTestCase()
{
#ifdef QUELP_NO_AUDIO_LIBRARY
    QVERIFY2(qgetenv("SDL_AUDIODRIVER") == "disk", "run it through CTest, which chooses SDL's disk driver");
#else
    QVERIFY2(qgetenv("SDL_AUDIODRIVER").startsWith("quelp-no-"), "run it through CTest, which names no real driver");
#endif
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("Geluid"));
    m_tune = m_dir.filePath(QStringLiteral("Geluid/cooleys.mid"));
    QFile f(m_tune);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(midiFile({{0, 1000, 60}, {1000, 1000, 64}}, 2000));
}

void TestNoDevice::feedbackSoundStaysSilent()
{
    // A player waits for its sound only on an open device; a device that
    // failed to open stays closed, and so does the next one.
    DiskOutput out;
    for (int device = 0; device < 2; ++device) {
        SdlFeedbackPlayer player;
        for (int i = 0; i < 2; ++i) {
            player.play(sineWave(500));
            QVERIFY(!media::AudioDevice::shared()->isOpen());
        }
    }
    QVERIFY(!out.exists());
}

void TestNoDevice::musicStaysStopped()
{
    DiskOutput out;
    SdlMusicPlayer player;
    player.setFile(m_tune);
    player.setPlayCount(20);
    player.play();
    QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
    player.stop();
    QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
    QVERIFY(!out.exists());
}

void TestNoDevice::musicHolderGoesOn()
{
    FixedFolders folders;
    folders.workDir = m_dir.path();
    media::frmMuziek holder(media::SdlMusicPlayerFactory().create(), folders);
    QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));

    holder.MuziekAanUit();
    holder.txtMuziek = QStringLiteral("8");
    holder.SpeelKeuze();

    QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));
}

#ifndef QUELP_NO_AUDIO_LIBRARY
void TestNoDevice::openingIsTriedAgainOnlyWithANewDevice()
{
    auto first = std::make_unique<SdlFeedbackPlayer>();
    first->play(sineWave(100));

    // A working driver from now on: the device that failed stays silent ...
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    DiskOutput out;
    first->play(sineWave(100));
    QVERIFY(!out.exists());

    // ... and the next one, made once no player holds the old, opens.
    first.reset();
    SdlFeedbackPlayer second;
    second.play(sineWave(100));
    QVERIFY(out.exists());
}
#endif

QTEST_GUILESS_MAIN(TestNoDevice)
#include "tst_nodevice.moc"

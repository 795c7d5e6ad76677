#include "audiofixtures.h"
#include "fakes.h"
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

// This build of the players loads an audio library that does not exist: every
// sound is silent and returns at once, with a working driver and a new device
// as well, and the music holder goes on.
class TestNoLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void feedbackSoundStaysSilent();
    void musicStaysStopped();
    void musicHolderGoesOn();

private:
    QTemporaryDir m_dir;
    QString m_tune;
};

void TestNoLibrary::initTestCase()
{
    QVERIFY2(qgetenv("SDL_AUDIODRIVER") == "disk", "run it through CTest, which chooses SDL's disk driver");
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("Geluid"));
    m_tune = m_dir.filePath(QStringLiteral("Geluid/cooleys.mid"));
    QFile f(m_tune);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(midiFile({{0, 1000, 60}, {1000, 1000, 64}}, 2000));
}

void TestNoLibrary::feedbackSoundStaysSilent()
{
    // A player waits for its sound only on an open device.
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

void TestNoLibrary::musicStaysStopped()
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

void TestNoLibrary::musicHolderGoesOn()
{
    FixedFolders folders;
    folders.workDir = m_dir.path();
    media::frmMuziek holder(media::SdlMusicPlayerFactory().create(), folders);
    QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));

    holder.MuziekAanUit();
    holder.txtMuziek = QStringLiteral("1");
    holder.SpeelKeuze();

    QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));
}

QTEST_GUILESS_MAIN(TestNoLibrary)
#include "tst_nolibrary.moc"

#include "audiofixtures.h"
#include "fakes.h"
#include "media/frmmuziek.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;
using media::SdlMusicPlayer;

// SDL_AUDIODRIVER names a driver that does not exist: there is no device at all.
class TestNoDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void feedbackSoundReturnsAtOnce();
    void musicStaysStopped();
    void musicHolderGoesOn();
    void openingIsTriedAgainOnlyWithANewDevice();

private:
    QTemporaryDir m_dir;
    QString m_tune;
};

void TestNoDevice::initTestCase()
{
    QVERIFY2(qgetenv("SDL_AUDIODRIVER").startsWith("quelp-no-"), "run it through CTest, which names no real driver");
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("Geluid"));
    m_tune = m_dir.filePath(QStringLiteral("Geluid/cooleys.mid"));
    QFile f(m_tune);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(midiFile({{0, 1000, 60}, {1000, 1000, 64}}, 2000));
}

void TestNoDevice::feedbackSoundReturnsAtOnce()
{
    SdlFeedbackPlayer player;
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        player.play(sineWave(500));
        QVERIFY2(timer.elapsed() < 150, qPrintable(QString::number(timer.elapsed())));
    }
}

void TestNoDevice::musicStaysStopped()
{
    SdlMusicPlayer player;
    player.setFile(m_tune);
    player.setPlayCount(20);
    player.play();
    QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
    player.stop();
    QCOMPARE(player.playState(), int(MusicPlayer::Stopped));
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

void TestNoDevice::openingIsTriedAgainOnlyWithANewDevice()
{
    const QByteArray oldDriver = qgetenv("SDL_AUDIODRIVER");
    auto first = std::make_unique<SdlFeedbackPlayer>();
    first->play(sineWave(100));

    // A working driver from now on: the device that failed stays silent ...
    qputenv("SDL_AUDIODRIVER", "disk");
    DiskOutput out;
    first->play(sineWave(100));
    QVERIFY(!out.exists());

    // ... and the next one, made once no player holds the old, opens.
    first.reset();
    SdlFeedbackPlayer second;
    second.play(sineWave(100));
    qputenv("SDL_AUDIODRIVER", oldDriver);
    QVERIFY(out.exists());
}

QTEST_GUILESS_MAIN(TestNoDevice)
#include "tst_nodevice.moc"

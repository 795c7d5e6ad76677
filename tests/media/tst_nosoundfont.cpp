#include "audiofixtures.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;
using media::SdlMusicPlayer;

// This build of the players looks for its soundfont only in places that do not
// exist: the tunes are silent, the feedback sounds play, and one line on
// stderr says why, however often the device opens.
class TestNoSoundFont : public QObject
{
    Q_OBJECT

private slots:
    void tunesAreSilentAndTheRestGoesOn();
};

void TestNoSoundFont::tunesAreSilentAndTheRestGoesOn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tune = dir.filePath(QStringLiteral("cooleys.mid"));
    {
        QFile f(tune);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(midiFile({{0, 1500, 60}, {1500, 1500, 64}}, 3000));
    }
    // One line says why, and no other warning comes, however often the device opens.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^geen General MIDI-soundfont gevonden \\(gezocht: SDL_SOUNDFONTS, "
                                           "/nowhere/TimGM6mb\\.sf2, /nowhere/usr/share/sounds/sf2/default-GM\\.sf2, "
                                           ".*\\); de muziek blijft stil\\.$")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    {
        for (int open = 0; open < 2; ++open) {
            DiskOutput out;
            {
                SdlMusicPlayer music;
                music.setFile(tune);
                music.play();
                QTRY_VERIFY_WITH_TIMEOUT(out.framesSoFar() > Pcm::framesIn(300), 5000);
                QCOMPARE(music.playState(), int(MusicPlayer::Stopped));
            }
            QVERIFY(out.read().peak() < 50);

            DiskOutput sounded;
            {
                SdlMusicPlayer music;
                SdlFeedbackPlayer sound;
                music.setFile(tune);
                music.play();
                sound.play(sineWave(300));
            }
            QVERIFY(sounded.read().peak() > 10000);
        }
    }
}

QTEST_GUILESS_MAIN(TestNoSoundFont)
#include "tst_nosoundfont.moc"

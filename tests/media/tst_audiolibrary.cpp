#include "audiofixtures.h"
#include "fakes.h"
#include "media/frmmuziek.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"

#include <QTest>

#include <dlfcn.h>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;

namespace {

bool audioLibraryLoaded()
{
    void *handle = dlopen(QUELP_SDL_MIXER_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

// The audio library stays out of the process until the first sound, and then
// gives sound as a linked one would. This test links no SDL of its own.
class TestAudioLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedAtTheFirstSound();

private:
    QTemporaryDir m_dir;
};

void TestAudioLibrary::initTestCase()
{
    QVERIFY2(qgetenv("SDL_AUDIODRIVER") == "disk", "run it through CTest, which chooses SDL's disk driver");
    QVERIFY(m_dir.isValid());
    QVERIFY2(!audioLibraryLoaded(), QUELP_SDL_MIXER_LIBRARY " is in the process before any player exists");
}

void TestAudioLibrary::loadedAtTheFirstSound()
{
    // Players, the music holder with its tune missing, and a wave that is no
    // wave: nothing to be heard yet, so nothing loaded.
    FixedFolders folders;
    folders.workDir = m_dir.path();
    media::frmMuziek holder(media::SdlMusicPlayerFactory().create(), folders);
    holder.MuziekAanUit();
    QCOMPARE(holder.MediaPlayer1->playState(), int(MusicPlayer::Stopped));
    SdlFeedbackPlayer player;
    player.play(QByteArray("RIFF"));
    QVERIFY(!audioLibraryLoaded());

    DiskOutput out;
    {
        SdlFeedbackPlayer first;
        first.play(sineWave(200));
        QVERIFY(audioLibraryLoaded());
    }
    QVERIFY(out.read().peak() > 1000);
}

QTEST_GUILESS_MAIN(TestAudioLibrary)
#include "tst_audiolibrary.moc"

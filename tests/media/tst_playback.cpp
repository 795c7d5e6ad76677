#include "appfolder.h"
#include "audiofixtures.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"
#include "media/tunes.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using media::MusicPlayer;
using media::SdlFeedbackPlayer;
using media::SdlMusicPlayer;

namespace {

// A wood block struck once at the start of a 400 ms bar: every pass of the
// tune is one clear onset in the output.
QByteArray knockEvery400Ms()
{
    return midiFile({{0, 50, 76, 9}}, 400);
}

QString writeTune(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("tune.mid"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readShipped(const QString &relative)
{
    QFile f(sourceFile(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const int knock = 8000;
const int loud = 1000;

} // namespace

// The disk driver runs here much faster than the clock, so tunes play to their
// end quickly; a short tune may be over before its play call has returned.
class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playCount_data();
    void playCount();
    void playCountHoldsForLaterPlays();
    void shippedTunes_data();
    void shippedTunes();
    void shippedFeedbackSounds_data();
    void shippedFeedbackSounds();

private:
    QTemporaryDir m_dir;
};

void TestPlayback::initTestCase()
{
    QVERIFY2(qgetenv("SDL_AUDIODRIVER") == "disk", "run it through CTest, which chooses SDL's disk driver");
    QVERIFY(m_dir.isValid());
}

void TestPlayback::playCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("passes");

    QTest::newRow("0: once") << 0 << 1;
    QTest::newRow("1: once") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("20") << 20 << 20;
    QTest::newRow("negative: once") << -1 << 1;
}

void TestPlayback::playCount()
{
    QFETCH(int, count);
    QFETCH(int, passes);
    const QString tune = writeTune(m_dir, knockEvery400Ms());
    DiskOutput out;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.setPlayCount(count);
        player.play();
        // The end of the last pass is reported as stopped.
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MusicPlayer::Stopped), 20000);
    }

    QCOMPARE(out.read().onsets(knock).size(), passes);
}

void TestPlayback::playCountHoldsForLaterPlays()
{
    const QString tune = writeTune(m_dir, knockEvery400Ms());
    DiskOutput out;
    {
        SdlMusicPlayer player;
        player.setFile(tune);
        player.setPlayCount(2);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MusicPlayer::Stopped), 20000);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MusicPlayer::Stopped), 20000);
    }

    QCOMPARE(out.read().onsets(knock).size(), 4);
}

void TestPlayback::shippedTunes_data()
{
    QTest::addColumn<QString>("file");
    for (int number = 1; number <= 8; ++number) {
        const QString file = QStringLiteral("Geluid") + media::tuneFile(number);
        QTest::newRow(qPrintable(file)) << file;
    }
}

void TestPlayback::shippedTunes()
{
    QFETCH(QString, file);
    const QString path = sourceFile(file);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path + QStringLiteral(" is missing")));
    DiskOutput out;
    {
        SdlMusicPlayer player;
        player.setFile(path);
        player.play();
        const qint64 start = out.framesSoFar();
        QTRY_VERIFY_WITH_TIMEOUT(out.framesSoFar() > start + Pcm::framesIn(3000), 10000);
    }

    QVERIFY(out.read().peak() > loud);
}

void TestPlayback::shippedFeedbackSounds_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("goed.wav") << QStringLiteral("Geluid/goed.wav");
    QTest::newRow("fout.wav") << QStringLiteral("Geluid/fout.wav");
}

void TestPlayback::shippedFeedbackSounds()
{
    QFETCH(QString, file);
    const QByteArray image = readShipped(file);
    QVERIFY2(!image.isEmpty(), qPrintable(file + QStringLiteral(" is missing or empty")));
    DiskOutput out;
    {
        SdlFeedbackPlayer player;
        player.play(image);
    }

    QVERIFY(out.read().peak() > loud);
}

QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"

/*
 * Follows pronunciation from table bytes to audible sound. The first tests feed small tables and
 * settings files to the readers, the next ones synthesise the shipped words and measure length and
 * peak, and one has the espeak-ng command confirm the table. The last test plays a word over a
 * tune twice: first it looks at the recorded output, then at block levels that MixWatch gathers
 * from inside the mixer. There the order of calls matters, since effects must be attached and
 * counters read at set moments around the word.
 */
#include "appfolder.h"
#include "audiofixtures.h"
#include "media/audiodevice.h"
#include "media/pronunciation.h"
#include "media/sdlmusicplayer.h"
#include "media/speech.h"
#include "media/speechaudio.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>

using media::Uitspraak;

namespace {

// Takes the part of each line before the '|' as the word. Blank lines, such as the one after a
// final line end, are skipped, and a list that cannot be opened gives no words.
QStringList shippedWords(const char *file)
{
    QFile list(sourceFile(QStringLiteral("Data/") + QLatin1String(file)));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            words << QString::fromLatin1(line.left(line.indexOf('|')));
    }
    return words;
}

// What the mixer puts out, block by block, as the RMS of the block; the
// speech channel is silenced before it is mixed, so the blocks hold the music
// alone.
struct MixWatch {
    // Blocks past this number are dropped, so earlier measurements are never overwritten.
    static constexpr int MaxBlocks = 20000;
    // The number of filled entries in rms. The mixer's callback writes an entry first and raises
    // the count after it with release order, so a test that loads the count finds finished values
    // below it.
    std::atomic<int> count{0};
    float rms[MaxBlocks] = {};

    // Zero is silence for signed samples, whatever the number of channels.
    static void silence(int, void *stream, int length, void *) { std::memset(stream, 0, size_t(length)); }
    // The mixer calls this with a length in bytes; halving it gives the number of 16-bit samples,
    // with the samples of all channels taken together. It only reads the stream, so the sound
    // passes unchanged.
    static void measure(int, void *stream, int length, void *self)
    {
        auto *watch = static_cast<MixWatch *>(self);
        const auto *samples = static_cast<const qint16 *>(stream);
        const int n = length / 2;
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += double(samples[i]) * samples[i];
        const int at = watch->count.load(std::memory_order_relaxed);
        if (at < MaxBlocks) {
            watch->rms[at] = float(std::sqrt(sum / std::max(n, 1)));
            watch->count.store(at + 1, std::memory_order_release);
        }
    }
    // Averages the power of blocks from..to-1, not their decibels, and sets it against full scale:
    // a steady RMS of 3276.8 is a tenth of 32768 and gives -20 dB. Both bounds must lie within the
    // blocks already counted. An empty range gives minus infinity.
    double meanDb(int from, int to) const
    {
        double sum = 0;
        for (int i = from; i < to; ++i)
            sum += double(rms[i]) * rms[i];
        return 10 * std::log10(sum / std::max(to - from, 1) / (32768.0 * 32768.0));
    }
};

} // namespace

// The voice: its tables, every shipped word as it is said, and a word played
// through the game's audio device over the music.
class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void parseTable_data();
    void parseTable();
    void teacherEntryGoesFirst();
    void voorlezen_data();
    void voorlezen();
    void shippedWord_data();
    void shippedWord();
    void tableAsEspeakSaysIt_data();
    void tableAsEspeakSaysIt();
    void wordIsHeardOverDuckedMusic();
};

void TestSpeech::parseTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sounds"); // empty: no entry

    QTest::newRow("entry") << QByteArray("miauw mi'VU\r\n") << "miauw"
                           << "mi'VU";
    QTest::newRow("tab and spaces") << QByteArray("\t hoera\t  hur'a:  \n") << "hoera"
                                    << "hur'a:";
    QTest::newRow("comment") << QByteArray("# miauw mi'VU\n") << "miauw"
                             << "";
    QTest::newRow("word alone") << QByteArray("miauw\n") << "miauw"
                                << "";
    // A line counts only with exactly two parts; a stray space inside the sounds voids the entry
    // instead of cutting it short.
    QTest::newRow("three parts") << QByteArray("miauw mi 'VU\n") << "miauw"
                                 << "";
    // speechText() puts the sounds between "[[" and "]]", so a bracket pair inside them would end
    // the phonemes early and have the rest read as ordinary text.
    QTest::newRow("bracket ends the sounds") << QByteArray("miauw mi]]hallo[['VU\n") << "miauw"
                                             << "";
    // The sounds must be ASCII, though the word itself may hold accented letters, as the last two
    // rows show.
    QTest::newRow("not ascii") << QByteArray("miauw mi\xC3\xA9VU\n") << "miauw"
                               << "";
    QTest::newRow("first of two") << QByteArray("lelie l'e:li\nlelie le:l'i\n") << "lelie"
                                  << "l'e:li";
    // The first three bytes are the UTF-8 byte order mark; left in place they would become part of
    // the first word, and looking it up would fail.
    QTest::newRow("utf-8 word") << QByteArray("\xEF\xBB\xBFre\xC3\xAB\xC3\xABl r'e:e:l\n") << "re\u00EB\u00EBl"
                                << "r'e:e:l";
    // The byte EB followed by another EB is not valid UTF-8, so the line has to be read as
    // Windows-1252, where EB is the letter ë.
    QTest::newRow("windows-1252 word") << QByteArray("re\xEB\xEBl r'e:e:l\r\n") << "re\u00EB\u00EBl"
                                       << "r'e:e:l";
}

void TestSpeech::parseTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, word);
    QFETCH(QString, sounds);
    const Uitspraak table = media::parseUitspraak(bytes);
    // A word without an entry gives an empty string, which is how the rows say that a line was
    // refused.
    QCOMPARE(table.value(word), sounds);
    // With an entry the voice gets phonemes, "[[mi'VU]]"; without one it gets the word as written
    // and applies its own rules.
    QCOMPARE(media::speechText(word, table), sounds.isEmpty() ? word : "[[" + sounds + "]]");
}

void TestSpeech::teacherEntryGoesFirst()
{
    AppFolder shipped;
    shipped.copyShipped(QStringLiteral("Data"));
    AppFolder teacher;
    // She wants her cat to say it twice.
    teacher.write(QStringLiteral("Data/uitspraak.txt"), "miauw mi'VUmi'VU\r\nknuffel kn'8f@l\r\n");
    // The folders are given in order of precedence, and the tables are merged word by word: the
    // earlier folder wins only for the words it holds.
    const Uitspraak table = media::readUitspraak({teacher.path(), shipped.path()});
    QCOMPARE(table.value(QStringLiteral("miauw")), QStringLiteral("mi'VUmi'VU"));
    QCOMPARE(table.value(QStringLiteral("knuffel")), QStringLiteral("kn'8f@l"));
    // The shipped entries she did not write stay.
    QCOMPARE(table.value(QStringLiteral("hoera")), QStringLiteral("hur'a:"));

    // What the voice says follows her entry: the word twice.
    const auto length = [](const QStringList &folders) {
        // Only the spoken part is timed, so that silence around the word does not blur the
        // comparison.
        const media::SpokenSamples spoken = media::synthesiseWord(QStringLiteral("miauw"), folders);
        return media::spokenPart(spoken.samples, spoken.sampleRate).seconds(spoken.sampleRate);
    };
    const double hers = length({teacher.path(), shipped.path()});
    const double shippedOne = length({shipped.path()});
    // Saying the word twice should take about twice as long; 1.6 leaves room for the two running
    // together. The 0.3 s floor matters too: with a silent shipped word, any length at all would
    // pass the ratio.
    QVERIFY2(shippedOne > 0.3 && hers > 1.6 * shippedOne,
             qPrintable(QStringLiteral("%1 s, %2 s").arg(hers).arg(shippedOne)));
}

void TestSpeech::voorlezen_data()
{
    QTest::addColumn<QByteArray>("first"); // Data/voorlezen.txt of the first folder; "-": none
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("on");

    QTest::newRow("no file") << QByteArray("-") << QByteArray("-") << false;
    QTest::newRow("aan") << QByteArray("aan\r\n") << QByteArray("-") << true;
    QTest::newRow("Aan after a comment") << QByteArray("# elk woord\n  Aan\n") << QByteArray("-") << true;
    QTest::newRow("uit") << QByteArray("uit\n") << QByteArray("-") << false;
    // An empty file still decides: the search stops at the first folder that has the file,
    // whatever it says.
    QTest::newRow("empty file") << QByteArray("") << QByteArray("aan") << false;
    QTest::newRow("from the later folder") << QByteArray("-") << QByteArray("aan") << true;
    QTest::newRow("first folder decides") << QByteArray("uit") << QByteArray("aan") << false;
}

void TestSpeech::voorlezen()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, on);
    AppFolder one;
    AppFolder two;
    if (first != "-")
        one.write(QStringLiteral("Data/voorlezen.txt"), first);
    if (second != "-")
        two.write(QStringLiteral("Data/voorlezen.txt"), second);
    QCOMPARE(media::readVoorlezen({one.path(), two.path()}), on);
}

void TestSpeech::shippedWord_data()
{
    QTest::addColumn<QString>("word");
    for (const char *file : {"5quelp.txt", "6quelp.txt", "7quelp.txt"}) {
        for (const QString &word : shippedWords(file))
            QTest::newRow(qPrintable(word)) << word;
    }
}

void TestSpeech::shippedWord()
{
    QFETCH(QString, word);
    const media::SpokenSamples spoken = media::synthesiseWord(word, {sourceFile(QString())});
    QVERIFY2(!spoken.samples.empty(), "silent");
    const media::SpokenPart part = media::spokenPart(spoken.samples, spoken.sampleRate);
    const double seconds = part.seconds(spoken.sampleRate);
    // The bounds catch a word cut off at the start or end as well as one spelled out or drawn out.
    QVERIFY2(seconds >= 0.3 && seconds <= 1.2, qPrintable(QString::number(seconds) + " s"));
    const double peak = media::peakDbfs(spoken.samples);
    // The upper bound keeps the peak just under full scale, clear of clipping; -20 dBFS is a tenth
    // of full scale, too faint for a word.
    QVERIFY2(peak <= -0.5 && peak > -20, qPrintable(QString::number(peak) + " dBFS"));
}

void TestSpeech::tableAsEspeakSaysIt_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sounds");
    QFile file(sourceFile(QStringLiteral("Data/uitspraak.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Uitspraak table = media::parseUitspraak(file.readAll());
    // Refused lines vanish from the table without an error, so a damaged file would just give
    // fewer rows; this floor makes that loss a failure.
    QVERIFY(table.size() >= 51);
    for (auto it = table.begin(); it != table.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void TestSpeech::tableAsEspeakSaysIt()
{
    QFETCH(QString, word);
    QFETCH(QString, sounds);
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    QVERIFY2(!espeak.isEmpty(), "the espeak-ng command (package espeak-ng) is needed");
    // The text the voice is given, with the voice it speaks in: espeak-ng
    // writes back the sounds it says, which must be the table's own.
    QProcess process;
    // The one-entry table makes speechText() send these very sounds in brackets. "-q" keeps the
    // command silent and "-x" prints the phonemes.
    process.start(espeak, {QStringLiteral("-v"), QString::fromLatin1(media::Stem().name), QStringLiteral("-q"),
                           QStringLiteral("-x"), media::speechText(word, {{word, sounds}})});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), sounds);
}

void TestSpeech::wordIsHeardOverDuckedMusic()
{
    DiskOutput disk;
    QVERIFY(disk.isValid());
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    folder.copyShipped(QStringLiteral("Geluid"));
    media::Speech speech({folder.path()});
    QSignalSpy ready(&speech, &media::Speech::ready);
    // The signal has to come from the event loop, after the constructor has returned; otherwise
    // the spy would be attached too late to see it.
    QVERIFY(ready.wait(10000));
    QCOMPARE(ready.first().first().toBool(), true);
    QVERIFY(speech.canSpeak());
    QVERIFY(!speech.saysEveryWord());

    media::SdlMusicPlayer music;
    music.setFile(folder.file(QStringLiteral("Geluid/cooleys.mid")));
    music.play();
    QVERIFY2(music.playState() != media::MusicPlayer::Stopped, Mix_GetError());
    // Static because the mixer keeps a pointer to it: a check that fails returns from the test
    // with the effect still registered, and the object must outlive that.
    static MixWatch watch;
    QVERIFY(Mix_RegisterEffect(MIX_CHANNEL_POST, &MixWatch::measure, nullptr, &watch));
    // Half a second of the tune alone.
    QTest::qWait(700);

    speech.prepare(QStringLiteral("fluit"));
    QTRY_VERIFY_WITH_TIMEOUT(speech.isPrepared(QStringLiteral("fluit")), 5000);
    QSignalSpy started(&speech, &media::Speech::started);
    QSignalSpy finished(&speech, &media::Speech::finished);
    // Taken before the word is said, so the search for its peak below starts no later than the
    // word.
    const qint64 pressFrame = disk.framesSoFar();
    speech.say(QStringLiteral("fluit"));
    // Ready ahead, the word goes to the mixer within the call.
    QCOMPARE(started.size(), 1);
    // A volume of -1 only asks for the present value and changes nothing.
    QCOMPARE(Mix_VolumeMusic(-1), media::Speech::DuckedMusicVolume);
    QVERIFY(finished.wait(5000));
    QCOMPARE(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    QTest::qWait(700);

    const Pcm pcm = disk.read();
    const int voicedPeak = pcm.peak(pressFrame, std::min(pcm.frames(), pressFrame + Pcm::framesIn(900)));
    // The word at about -1 dBFS over the tune: far above the tune's own peak.
    QVERIFY2(voicedPeak > 20000, qPrintable(QString::number(voicedPeak)));

    // The tune alone, the word silenced on its channel: turned down while
    // the word is said, as loud as before after it.
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &MixWatch::measure);
    // The measuring effect is off at this point, so nothing else touches the count, and index 0
    // becomes the first block of the new run.
    watch.count.store(0);
    QVERIFY(Mix_RegisterEffect(MIX_CHANNEL_POST, &MixWatch::measure, nullptr, &watch));
    QTest::qWait(600);
    const int before = watch.count.load();
    speech.say(QStringLiteral("fluit"));
    // A channel's effects go when it starts a sound, so this one comes after.
    QVERIFY(Mix_RegisterEffect(media::AudioDevice::speechChannel, &MixWatch::silence, nullptr, nullptr));
    QVERIFY(finished.wait(5000));
    const int after = watch.count.load();
    QTest::qWait(600);
    const int end = watch.count.load();
    // Taking four blocks off either end of 21 still leaves 13 to average for the ducked level.
    QVERIFY(after - before > 20);
    // The last 40 blocks before the word. That many must fit in the 600 ms wait, so a block may
    // last 15 ms at most.
    const double alone = watch.meanDb(before - 40, before);
    // The margin skips blocks mixed around the change of volume, and those that may still hold the
    // word because the silencing effect was attached just after it started.
    const double ducked = watch.meanDb(before + 4, after - 4);
    const double back = watch.meanDb(after + 4, end);
    // A drop of 6 dB is about half the amplitude.
    QVERIFY2(ducked < alone - 6, qPrintable(QStringLiteral("%1 -> %2 dB").arg(alone).arg(ducked)));
    // The tune itself grows louder and softer between the two stretches, hence the wide tolerance.
    QVERIFY2(std::abs(back - alone) < 4, qPrintable(QStringLiteral("%1 -> %2 dB").arg(alone).arg(back)));
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &MixWatch::measure);
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"

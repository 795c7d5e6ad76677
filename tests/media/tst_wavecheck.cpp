/*
 * Builds small wave files in memory and checks the verdict on each. The helpers write the header
 * field by field, so that a row can state a rate, channel count or data size that no ordinary
 * recording would have. Many rows come in pairs, one on each side of a limit.
 */
#include "audiofixtures.h"
#include "media/wavecheck.h"

#include <QTest>

using media::WaveCheck;

namespace {

// Lowest byte first, as RIFF wants it: 0x1234 in two bytes becomes 34 12.
void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A wave header with a format chunk and a data chunk that says it holds
// `claimed` bytes, of which `present` follow.
QByteArray wave(int format, int channels, quint32 rate, int blockAlign, int bits, quint32 claimed,
                qsizetype present = -1)
{
    QByteArray fmt;
    appendLe(fmt, quint32(format), 2);
    appendLe(fmt, quint32(channels), 2);
    appendLe(fmt, rate, 4);
    appendLe(fmt, rate * quint32(blockAlign), 4);
    appendLe(fmt, quint32(blockAlign), 2);
    appendLe(fmt, quint32(bits), 2);
    QByteArray body = "WAVEfmt ";
    appendLe(body, quint32(fmt.size()), 4);
    body += fmt;
    body += "data";
    appendLe(body, claimed, 4);
    // A negative `present` stands for a truthful header: as many zero bytes as claimed.
    body += QByteArray(present < 0 ? qsizetype(claimed) : present, '\0');
    QByteArray image = "RIFF";
    // The RIFF size leaves out its own eight bytes, the tag and the size field.
    appendLe(image, quint32(body.size()), 4);
    return image + body;
}

// The product is cut down to whole frames: 0.2 s at 384001 Hz in stereo is 76800 frames of 4
// bytes, 307200 bytes.
QByteArray pcm16(int channels, quint32 rate, double seconds)
{
    return wave(1, channels, rate, 2 * channels, 16, quint32(seconds * rate) * quint32(2 * channels));
}

} // namespace

class TestWaveCheck : public QObject
{
    Q_OBJECT

private slots:
    void checkWave_data();
    void checkWave();
};

void TestWaveCheck::checkWave_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<WaveCheck>("check");

    QTest::newRow("the fixture's sine") << sineWave(300) << WaveCheck::Playable;
    QTest::newRow("8-bit stereo 22050 Hz") << sineWave(300, 22050, 2, 8) << WaveCheck::Playable;
    // These samples would last 120 seconds, yet the verdict is BadFormat: the format is judged
    // before the length.
    QTest::newRow("120 samples at 1 Hz") << wave(1, 1, 1, 1, 8, 120) << WaveCheck::BadFormat;
    QTest::newRow("3999 Hz") << pcm16(1, 3999, 1) << WaveCheck::BadFormat;
    QTest::newRow("4000 Hz") << pcm16(1, 4000, 1) << WaveCheck::Playable;
    QTest::newRow("384000 Hz") << pcm16(2, 384000, 0.2) << WaveCheck::Playable;
    QTest::newRow("384001 Hz") << pcm16(2, 384001, 0.2) << WaveCheck::BadFormat;
    QTest::newRow("no channels") << wave(1, 0, 44100, 0, 16, 4410) << WaveCheck::BadFormat;
    QTest::newRow("nine channels") << pcm16(9, 44100, 0.1) << WaveCheck::BadFormat;
    QTest::newRow("ten seconds") << pcm16(1, 8000, 10) << WaveCheck::Playable;
    QTest::newRow("eleven seconds") << pcm16(1, 8000, 11) << WaveCheck::TooLong;
    QTest::newRow("float samples, eleven seconds") << wave(3, 1, 8000, 4, 32, 8000 * 4 * 11) << WaveCheck::TooLong;
    // The header claims 60 seconds but one second follows; the length must be taken from the bytes
    // that are there.
    QTest::newRow("a data chunk that claims more than the file holds")
        << wave(1, 1, 8000, 2, 16, 8000 * 2 * 60, 8000 * 2) << WaveCheck::Playable;
    // Four bits a sample is two samples a byte, so 44000 bytes hold up to 88000 samples, or 11 s
    // at 8000 Hz.
    QTest::newRow("ADPCM that may last eleven seconds")
        << wave(2, 1, 8000, 256, 4, 8000 * 11 / 2) << WaveCheck::TooLong;
    QTest::newRow("ADPCM of five seconds") << wave(2, 1, 8000, 256, 4, 8000 * 5 / 2) << WaveCheck::Playable;
    // The data chunk claims nothing, so only the size of the whole image, header included, can
    // exceed the limit.
    QTest::newRow("more bytes than any feedback sound")
        << wave(1, 2, 384000, 4, 16, 0, media::MaxWaveBytes) << WaveCheck::TooLong;
    QTest::newRow("empty") << QByteArray() << WaveCheck::NotWave;
    QTest::newRow("only the RIFF header") << sineWave(300).left(12) << WaveCheck::NotWave;
    // Twelve bytes of RIFF header, eight of chunk header and sixteen of format: the cut falls just
    // before the data chunk.
    QTest::newRow("no data chunk") << sineWave(300).left(36) << WaveCheck::NotWave;
    QByteArray avi = sineWave(300);
    avi.replace(8, 4, "AVI ");
    QTest::newRow("RIFF but not WAVE") << avi << WaveCheck::NotWave;
}

void TestWaveCheck::checkWave()
{
    QFETCH(QByteArray, image);
    QFETCH(WaveCheck, check);
    QCOMPARE(media::checkWave(image), check);
}

QTEST_GUILESS_MAIN(TestWaveCheck)
#include "tst_wavecheck.moc"

/*
 * Makes WAV and MIDI data in memory and measures what the audio device wrote. Both builders
 * assemble the sound data first, because the headers before it state its length. On the measuring
 * side, the disk output names a file through an environment variable, and its content is then
 * searched as stereo frames for loudness and for the moments sounds begin.
 */
#include "audiofixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>

namespace {

// Low byte first, as RIFF wants it: 0x1234 in two bytes becomes 34 12. MIDI uses the opposite
// order, below.
void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendBe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Seven bits a byte, highest group first, with the top bit set on all but the last byte. 200
// becomes 81 48, and 0 still gives one byte.
void appendVarLength(QByteArray &out, quint32 value)
{
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while (value >>= 7)
        reversed.append(char(0x80 | (value & 0x7F)));
    std::reverse(reversed.begin(), reversed.end());
    out += reversed;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The index counts samples, not frames: frame i holds samples 2 * i and 2 * i + 1.
qint16 sampleAt(const QByteArray &bytes, qint64 index)
{
    return qFromLittleEndian<qint16>(bytes.constData() + 2 * index);
}

} // namespace

QByteArray sineWave(int milliseconds, int rate, int channels, int bits, double frequency)
{
    // Widened before multiplying, since at 44100 Hz the product passes the int range after about
    // 48 seconds.
    const int frames = int(qint64(milliseconds) * rate / 1000);
    const int bytesPerSample = bits / 8;
    QByteArray data;
    data.reserve(frames * channels * bytesPerSample);
    for (int i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        for (int c = 0; c < channels; ++c) {
            // Eight-bit WAV samples are unsigned with silence at 128; sixteen-bit ones are signed
            // around 0.
            if (bits == 8)
                appendLe(data, quint32(std::lround(128.0 + 127.0 * value)), 1);
            else
                appendLe(data, quint32(quint16(qint16(std::lround(32767.0 * value)))), 2);
        }
    }
    QByteArray wave("RIFF");
    // 36 counts the header bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header.
    appendLe(wave, quint32(36 + data.size()), 4);
    wave += "WAVEfmt ";
    appendLe(wave, 16, 4);
    appendLe(wave, 1, 2); // PCM
    appendLe(wave, quint32(channels), 2);
    appendLe(wave, quint32(rate), 4);
    appendLe(wave, quint32(rate * channels * bytesPerSample), 4);
    appendLe(wave, quint32(channels * bytesPerSample), 2);
    appendLe(wave, quint32(bits), 2);
    wave += "data";
    appendLe(wave, quint32(data.size()), 4);
    return wave + data;
}

QByteArray midiFile(const QList<MidiNote> &notes, int endMs, int program)
{
    // 480 ticks a quarter at 480000 microseconds a quarter: one tick is a millisecond.
    struct Event {
        int time;
        int order; // note-offs before note-ons at the same time
        QByteArray bytes;
    };
    QList<Event> events;
    QList<int> channels;
    for (const MidiNote &n : notes) {
        if (!channels.contains(n.channel))
            channels.append(n.channel);
        events.append({n.startMs, 1, bytesOf({0x90 | n.channel, n.key, 100})});
        events.append({n.startMs + n.lengthMs, 0, bytesOf({0x80 | n.channel, n.key, 0})});
    }
    // If a key ends at 500 and starts again at 500, the release must come first, or it would cut
    // off the new note.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });

    QByteArray track;
    appendVarLength(track, 0);
    track += QByteArray::fromHex("ff5103075300"); // tempo 0x075300 = 480000
    for (int channel : channels) {
        appendVarLength(track, 0);
        track += bytesOf({0xC0 | channel, program});
    }
    int now = 0;
    for (const Event &e : events) {
        // MIDI stores the time since the previous event, not since the start.
        appendVarLength(track, quint32(e.time - now));
        track += e.bytes;
        now = e.time;
    }
    // If endMs lies before the last event, the track ends right at that event; a negative
    // difference would turn into a huge unsigned one.
    appendVarLength(track, quint32(std::max(0, endMs - now)));
    track += QByteArray::fromHex("ff2f00");

    QByteArray file("MThd");
    appendBe(file, 6, 4);
    appendBe(file, 0, 2);   // format 0
    appendBe(file, 1, 2);   // one track
    appendBe(file, 480, 2); // ticks a quarter
    file += "MTrk";
    appendBe(file, quint32(track.size()), 4);
    return file + track;
}

int Pcm::peak(qint64 from, qint64 to) const
{
    // Clamping to the data, and the end to the start, makes a reversed or outside range empty,
    // with peak 0.
    from = std::clamp<qint64>(from, 0, frames());
    to = std::clamp<qint64>(to, from, frames());
    int highest = 0;
    // Samples are widened to int because the absolute value of -32768 does not fit in 16 bits.
    for (qint64 i = 2 * from; i < 2 * to; ++i)
        highest = std::max(highest, std::abs(int(sampleAt(m_bytes, i))));
    return highest;
}

qint64 Pcm::firstLoudFrame(int threshold) const
{
    for (qint64 i = 0; i < 2 * frames(); ++i) {
        if (std::abs(int(sampleAt(m_bytes, i))) > threshold)
            return i / 2;
    }
    return -1;
}

qint64 Pcm::lastLoudFrame(int threshold) const
{
    // Without frames the loop starts at -1 and never runs, so the result is -1.
    for (qint64 i = 2 * frames() - 1; i >= 0; --i) {
        if (std::abs(int(sampleAt(m_bytes, i))) > threshold)
            return i / 2;
    }
    return -1;
}

QList<qint64> Pcm::onsets(int threshold) const
{
    const qint64 window = framesIn(20);
    QList<qint64> found;
    bool quietBefore = true;
    for (qint64 at = 0; at < frames(); at += window) {
        const int now = peak(at, at + window);
        // With threshold 1000, window peaks of 0, 1200, 600, 1100, 200 and 1300 give two onsets,
        // at 1200 and 1300. The 1100 is not one, as the level had not dropped below 250 since the
        // first.
        if (quietBefore && now > threshold) {
            found.append(at);
            quietBefore = false;
        } else if (now < threshold / 4) {
            quietBefore = true;
        }
    }
    return found;
}

// The members are initialised in the order the class declares them: the directory, the path in it,
// then the variable that names the path.
DiskOutput::DiskOutput()
    : m_file(m_dir.filePath(QStringLiteral("output.raw"))),
      m_target("SDL_DISKAUDIOFILE", QFile::encodeName(m_file))
{}

bool DiskOutput::exists() const
{
    return QFileInfo::exists(m_file);
}

qint64 DiskOutput::framesSoFar() const
{
    // A frame is two 16-bit samples, 4 bytes. A file that does not exist yet has size 0 and so
    // gives 0 frames.
    return QFileInfo(m_file).size() / 4;
}

Pcm DiskOutput::read() const
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Pcm(f.readAll());
}

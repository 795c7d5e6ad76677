#pragma once

#include "scopedenv.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// A complete RIFF/WAVE image of a sine tone at half of full scale.
QByteArray sineWave(int milliseconds, int rate = 44100, int channels = 1, int bits = 16, double frequency = 440.0);

struct MidiNote {
    int startMs;
    int lengthMs;
    int key;
    int channel = 0;
};

// A format-0 MIDI file: a tempo, a program change on every channel used, the
// notes at velocity 100 and the end of the track at endMs.
QByteArray midiFile(const QList<MidiNote> &notes, int endMs, int program = 0);

// Sixteen-bit stereo frames at 44100 Hz, as the game's device writes them.
class Pcm
{
public:
    static constexpr int rate = 44100;

    Pcm() = default;
    explicit Pcm(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    qint64 frames() const { return m_bytes.size() / 4; }
    static qint64 framesIn(int milliseconds) { return qint64(milliseconds) * rate / 1000; }

    // The largest absolute sample among the frames [from, to).
    int peak(qint64 from, qint64 to) const;
    int peak() const { return peak(0, frames()); }
    // The first and the last frame with a sample above the threshold, or -1.
    qint64 firstLoudFrame(int threshold = 200) const;
    qint64 lastLoudFrame(int threshold = 200) const;
    // Where sounds set in: 20 ms stretches above the threshold, each after one
    // below a quarter of it.
    QList<qint64> onsets(int threshold) const;

private:
    QByteArray m_bytes;
};

// Points SDL's disk audio driver at a fresh file; the device opened next writes
// there. Mark positions while playing and read the frames once the device is closed.
class DiskOutput
{
public:
    DiskOutput();

    bool isValid() const { return m_dir.isValid(); }
    bool exists() const;
    // The frames written so far; stdio's buffer makes it lag by up to 1024 frames.
    qint64 framesSoFar() const;
    Pcm read() const;

private:
    QTemporaryDir m_dir;
    QString m_file;
    // SDL's disk driver writes where this names, until the output goes.
    ScopedEnv m_target;
};

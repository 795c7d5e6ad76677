#pragma once

#include <QByteArray>

#include <vector>

namespace media {

// The loudness a spoken word is brought to: its peak 1 dB below full scale,
// unless that makes it louder than the feedback sounds (about -16.5 dBFS
// RMS), then the RMS of its spoken part at that level.
inline constexpr double SpeechPeakDbfs = -1.0;
inline constexpr double SpeechRmsDbfs = -16.5;

// A sample counts as sound from 40 dB below full scale, in windows of 10 ms.
inline constexpr double SilenceDbfs = -40.0;

// Where the sound of a recording begins and ends, in samples; empty when it
// is silent throughout.
struct SpokenPart {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isEmpty() const { return end <= begin; }
    double seconds(int sampleRate) const { return double(end - begin) / sampleRate; }
};
SpokenPart spokenPart(const std::vector<qint16> &samples, int sampleRate);

// The peak and the RMS of the samples in dB below full scale; -inf for silence.
double peakDbfs(const std::vector<qint16> &samples);
double rmsDbfs(const std::vector<qint16> &samples, SpokenPart part);

// Cuts the silence before and after the spoken part, leaving 5 ms on either
// side, and brings the word to the loudness above. A silent recording comes
// back empty.
std::vector<qint16> trimAndNormalise(std::vector<qint16> samples, int sampleRate);

// Mono samples at `fromRate` as 16-bit native samples at `toRate` with each
// frame repeated over `channels`, linearly interpolated: the mixer's own
// format, so it plays them without converting.
QByteArray toDeviceFormat(const std::vector<qint16> &samples, int fromRate, int toRate, int channels);

} // namespace media

#pragma once

#include <QByteArray>

namespace media {

// A feedback sound blocks the game while it plays, and SDL converts it to the
// device's rate in memory first, so a wave is played only within these bounds.
// The shipped sounds last about a second; ten seconds leave room for a
// teacher's own recording. Below 4000 Hz there is no real recording (a
// telephone uses 8000 Hz), and a tiny file at 1 Hz would become minutes of
// sound and hundreds of megabytes once converted.
inline constexpr int MinSampleRate = 4000;
inline constexpr int MaxSampleRate = 384000;
inline constexpr int MaxChannels = 8;
inline constexpr double MaxSeconds = 10.0;
// Ten seconds of 192 kHz, 32-bit, 8-channel sound, and more than any wave a
// feedback sound needs.
inline constexpr qsizetype MaxWaveBytes = 64 * 1024 * 1024;

enum class WaveCheck {
    Playable,
    NotWave,   // no RIFF/WAVE image, or no format or data chunk
    BadFormat, // a sample rate or channel count out of bounds
    TooLong,   // longer than MaxSeconds, or more bytes than MaxWaveBytes
};

// Reads the header of a wave image. For plain and floating-point samples the
// length follows from the data; for compressed ones it is bounded from above
// by four bits a sample, the densest encoding SDL reads.
WaveCheck checkWave(const QByteArray &image);

} // namespace media

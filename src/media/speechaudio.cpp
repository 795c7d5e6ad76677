#include "speechaudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace media {

namespace {

double toDbfs(double level)
{
    return level > 0 ? 20.0 * std::log10(level / 32768.0) : -std::numeric_limits<double>::infinity();
}

} // namespace

SpokenPart spokenPart(const std::vector<qint16> &samples, int sampleRate)
{
    const qsizetype window = std::max(1, sampleRate / 100);
    const int threshold = static_cast<int>(32768.0 * std::pow(10.0, SilenceDbfs / 20.0));
    const auto size = static_cast<qsizetype>(samples.size());
    SpokenPart part{size, 0};
    for (qsizetype at = 0; at < size; at += window) {
        const qsizetype end = std::min(size, at + window);
        const bool sound = std::any_of(samples.begin() + at, samples.begin() + end,
                                       [threshold](qint16 s) { return std::abs(int(s)) > threshold; });
        if (sound) {
            part.begin = std::min(part.begin, at);
            part.end = end;
        }
    }
    return part.isEmpty() ? SpokenPart{} : part;
}

double peakDbfs(const std::vector<qint16> &samples)
{
    int peak = 0;
    for (qint16 s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return toDbfs(peak);
}

double rmsDbfs(const std::vector<qint16> &samples, SpokenPart part)
{
    if (part.isEmpty())
        return toDbfs(0);
    double sum = 0;
    for (qsizetype i = part.begin; i < part.end; ++i)
        sum += double(samples[size_t(i)]) * samples[size_t(i)];
    return toDbfs(std::sqrt(sum / double(part.end - part.begin)));
}

std::vector<qint16> trimAndNormalise(std::vector<qint16> samples, int sampleRate)
{
    const SpokenPart part = spokenPart(samples, sampleRate);
    if (part.isEmpty())
        return {};
    const qsizetype margin = sampleRate / 200;
    const qsizetype begin = std::max<qsizetype>(0, part.begin - margin);
    const qsizetype end = std::min<qsizetype>(qsizetype(samples.size()), part.end + margin);
    std::vector<qint16> kept(samples.begin() + begin, samples.begin() + end);
    const double peak = peakDbfs(kept);
    const double rms = rmsDbfs(kept, {part.begin - begin, part.end - begin});
    const double gainDb = std::min(SpeechPeakDbfs - peak, SpeechRmsDbfs - rms);
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (qint16 &s : kept)
        s = static_cast<qint16>(std::clamp(std::lround(s * gain), -32768L, 32767L));
    return kept;
}

QByteArray toDeviceFormat(const std::vector<qint16> &samples, int fromRate, int toRate, int channels)
{
    if (samples.empty() || fromRate <= 0 || toRate <= 0 || channels <= 0)
        return {};
    const auto frames = static_cast<qsizetype>(double(samples.size()) * toRate / fromRate);
    QByteArray bytes(frames * channels * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    const double step = double(fromRate) / toRate;
    const size_t last = samples.size() - 1;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const double at = double(frame) * step;
        const auto index = std::min(static_cast<size_t>(at), last);
        const double part = at - double(index);
        const double value = samples[index] + part * (samples[std::min(index + 1, last)] - samples[index]);
        const auto sample = static_cast<qint16>(std::lround(value));
        for (int channel = 0; channel < channels; ++channel)
            *out++ = sample;
    }
    return bytes;
}

} // namespace media

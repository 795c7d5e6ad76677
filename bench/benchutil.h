#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median of times in nanoseconds, in microseconds.
inline double medianMicroseconds(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const size_t n = nanoseconds.size();
    const auto at = [&](size_t i) { return static_cast<double>(nanoseconds[i]); };
    return (n % 2 ? at(n / 2) : (at(n / 2 - 1) + at(n / 2)) / 2.0) / 1000.0;
}

// Runs `step` `runs` times after a few warm-up runs and prints the median and
// the 90th percentile in microseconds; returns the median.
inline double measureMicroseconds(const char *what, int runs, const std::function<void()> &step)
{
    for (int i = 0; i < std::min(runs, 10); ++i)
        step();
    std::vector<qint64> times;
    times.reserve(static_cast<size_t>(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    const double median = static_cast<double>(times[times.size() / 2]) / 1000.0;
    const double p90 = static_cast<double>(times[times.size() * 9 / 10]) / 1000.0;
    std::printf("%-58s median %9.1f us   p90 %9.1f us   (%d runs)\n", what, median, p90, runs);
    return median;
}

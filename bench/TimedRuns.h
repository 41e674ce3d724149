#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/utils.h>

// Helpers of the timed drivers that measure real windows.

// Lets the window system catch up: a few event-loop turns 10 ms apart.
inline void Settle() {
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

inline double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One line: sample count, median, 90th percentile and maximum.
inline void Report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1))]; };
    std::printf("%-34s n=%3zu  median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", what, samples.size(), at(0.5),
                at(0.9), samples.back());
}

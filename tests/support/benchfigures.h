#pragma once

// How the benchmarks print a figure: the program's, the floor's taken in the same run (the two
// measured in alternation, so that both see the same load), and their ratio beside its goal.

#include <QList>

#include <algorithm>
#include <cstdio>

namespace BenchFigures {

inline double Median(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const int n = samples.size();
    return n % 2 ? samples.at(n / 2) : (samples.at(n / 2 - 1) + samples.at(n / 2)) / 2;
}

// A time: lower is better, ratio = program / floor.
inline void Time(const char *what, double program, const char *floorWhat, double floor, const char *unit,
                 const char *goal)
{
    std::printf("%s: %.1f %s | floor, %s: %.1f %s | ratio %.2f (goal %s)\n", what, program, unit, floorWhat, floor,
                unit, floor > 0 ? program / floor : 0.0, goal);
    std::fflush(stdout);
}

// A rate: higher is better, ratio = program / floor.
inline void Rate(const char *what, double program, const char *floorWhat, double floor, const char *unit,
                 const char *goal)
{
    std::printf("%s: %.0f %s | floor, %s: %.0f %s | ratio %.0f%% (goal %s)\n", what, program, unit, floorWhat, floor,
                unit, floor > 0 ? 100.0 * program / floor : 0.0, goal);
    std::fflush(stdout);
}

} // namespace BenchFigures

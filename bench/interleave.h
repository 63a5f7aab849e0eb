#pragma once

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace vantrel::bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the operation and its floor in turn (A, B, A, B) in the same process on the same
// company, each timed on its own by the wall clock: the benchmark's time is the
// operation's, and the counters give the medians of both and their ratio, so that a busy
// machine weighs on the two alike. Register with UseManualTime().
template <typename Operation, typename Floor>
void interleaved(benchmark::State &state, Operation operation, Floor floor)
{
    std::vector<double> own;
    std::vector<double> floors;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        operation();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        own.push_back(seconds);
        clock.start();
        floor();
        floors.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    const double a = median(own);
    const double b = median(floors);
    state.counters["ms"] = a * 1e3;
    state.counters["floor_ms"] = b * 1e3;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}

} // namespace vantrel::bench

#pragma once

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <ctime>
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

// The CPU time the process has used so far, in seconds: a busy machine delays a run's wall
// clock far more than the work it does.
inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// As interleaved(), for runs that each need fresh ground (an empty table to fill): before
// each run of the operation and of the floor its own `prepare` runs untimed. Besides the
// wall clock, each run's CPU time is kept, and the counters give the medians of both and
// their ratios. Register with UseManualTime().
template <typename PrepareOperation, typename Operation, typename PrepareFloor, typename Floor>
void interleavedPrepared(benchmark::State &state, PrepareOperation prepareOperation, Operation operation,
                         PrepareFloor prepareFloor, Floor floor)
{
    std::vector<double> own, floors, ownCpu, floorCpu;
    QElapsedTimer clock;
    const auto timed = [&clock](auto &run, std::vector<double> &wall, std::vector<double> &cpu) {
        const double cpuStart = processCpuSeconds();
        clock.start();
        run();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        cpu.push_back(processCpuSeconds() - cpuStart);
        wall.push_back(seconds);
        return seconds;
    };
    for (auto _ : state) {
        prepareOperation();
        state.SetIterationTime(timed(operation, own, ownCpu));
        prepareFloor();
        timed(floor, floors, floorCpu);
    }
    const double a = median(own);
    const double b = median(floors);
    const double ca = median(ownCpu);
    const double cb = median(floorCpu);
    state.counters["ms"] = a * 1e3;
    state.counters["floor_ms"] = b * 1e3;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["cpu_ms"] = ca * 1e3;
    state.counters["floor_cpu_ms"] = cb * 1e3;
    state.counters["cpu_ratio"] = cb > 0 ? ca / cb : 0;
}

} // namespace vantrel::bench

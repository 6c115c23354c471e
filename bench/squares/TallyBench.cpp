// Square counts of large point sets: a 100 x 100 block (8,332,500 squares) and 5,000
// random points in a 100 x 100 box (goal: under a second each), and 20,000 and 100,000
// random points, each on one core (an affinity mask of one processor) beside all the
// cores this process may use (goal: at least 4 x faster on 8 cores). Run it under
// `taskset -c 0-7` for the figure on eight.
#include "squares/clsPointCollection.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

clsPointCollection Block()
{
    clsPointCollection set;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            set.Add(x, y);
    return set;
}

clsPointCollection Random(int points = 5000, int side = 100)
{
    std::mt19937 random(points);
    std::uniform_int_distribution<int> coord(0, side - 1);
    std::set<std::pair<int, int>> taken;
    clsPointCollection set;
    while (set.Count() < points) {
        const int x = coord(random), y = coord(random);
        if (taken.emplace(x, y).second)
            set.Add(x, y);
    }
    return set;
}

void BM_TallyBlock10000(benchmark::State& state)
{
    const clsPointCollection set = Block();
    for (auto _ : state) {
        const std::int64_t n = set.TallyQuads();
        if (n != 8332500)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_TallyBlock10000)->Unit(benchmark::kMillisecond);

void BM_TallyRandom5000(benchmark::State& state)
{
    const clsPointCollection set = Random();
    for (auto _ : state)
        benchmark::DoNotOptimize(set.TallyQuads());
}
BENCHMARK(BM_TallyRandom5000)->Unit(benchmark::kMillisecond);

// Points at half the density of the lattice; range(1) 1 pins the count to one processor.
void BM_TallyRandomCores(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const clsPointCollection set = Random(points, static_cast<int>(std::sqrt(2.0 * points)));
    cpu_set_t old;
    sched_getaffinity(0, sizeof old, &old);
    if (state.range(1) == 1) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &old)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    state.counters["threads"] = set.CountThreads();
    for (auto _ : state)
        benchmark::DoNotOptimize(set.TallyQuads());
    sched_setaffinity(0, sizeof old, &old);
}
BENCHMARK(BM_TallyRandomCores)
    ->ArgNames({"points", "one_core"})
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    // The best of three: on a shared machine the others' load only ever adds.
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    })
    ->DisplayAggregatesOnly(true);

// Adding 10,000 points one at a time, in an order that keeps inserting at the front.
void BM_AddBlockBackwards(benchmark::State& state)
{
    for (auto _ : state) {
        clsPointCollection set;
        for (int y = 99; y >= 0; --y)
            for (int x = 99; x >= 0; --x)
                set.Add(x, y);
        benchmark::DoNotOptimize(set.Count());
    }
}
BENCHMARK(BM_AddBlockBackwards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

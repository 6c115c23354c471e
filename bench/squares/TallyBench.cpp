// Square counts of large point sets: a 100 x 100 block (8,332,500 squares) and 5,000
// random points in a 100 x 100 box. Goal: under a second each.
#include "squares/clsPointCollection.h"

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <utility>

namespace {

clsPointCollection Block()
{
    clsPointCollection set;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            set.Add(x, y);
    return set;
}

clsPointCollection Random()
{
    std::mt19937 random(5000);
    std::uniform_int_distribution<int> coord(0, 99);
    std::set<std::pair<int, int>> taken;
    clsPointCollection set;
    while (set.Count() < 5000) {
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

#pragma once
// Work over many independent items spread over a few threads.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// The processors this thread may run on (its affinity mask: taskset, a cpuset), at
// least 1; threads it starts inherit the mask. The machine's count only where the mask
// cannot be read.
inline unsigned usableCores()
{
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 2) {   // masks wider than cpu_set_t
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int result = sched_getaffinity(0, size, set);
        const bool tooSmall = result != 0 && errno == EINVAL;
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (result == 0) return count > 0 ? unsigned(count) : 1u;
        if (!tooSmall) break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(begin, end) over 0..n in chunks of the given size, each chunk on one thread,
// and returns when all are done; the calling thread takes its share. Chunks start at
// multiples of chunk, so work may keep something per chunk. work must not throw.
// spare keeps that many processors free of this work (never all of them).
template <class Work>
void inChunks(std::size_t n, std::size_t chunk, const Work& work, unsigned spare = 0)
{
    const std::size_t chunks = (n + chunk - 1) / chunk;
    const unsigned cpus = usableCores();
    const std::size_t threads =
        std::min<std::size_t>({cpus > spare ? cpus - spare : 1u, 8, chunks});
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t b; (b = next.fetch_add(chunk)) < n;) work(b, std::min(n, b + chunk));
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break;   // no thread to spare: this one does the rest
        }
    }
    run();
    for (std::thread& t : helpers) t.join();
}

} // namespace platform

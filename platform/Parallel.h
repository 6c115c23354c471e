#pragma once
// Work over many independent items spread over a few threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Runs work(begin, end) over 0..n in chunks of the given size, each chunk on one thread,
// and returns when all are done; the calling thread takes its share. Chunks start at
// multiples of chunk, so work may keep something per chunk. work must not throw.
// spare keeps that many processors free of this work (never all of them).
template <class Work>
void inChunks(std::size_t n, std::size_t chunk, const Work& work, unsigned spare = 0)
{
    const std::size_t chunks = (n + chunk - 1) / chunk;
    const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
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

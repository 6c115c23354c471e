// Work spread over threads takes as many threads as the processors it may use.
#include "platform/Parallel.h"

#include "../AffinityMask.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

namespace {

// The distinct threads that ran chunks of a job with many small chunks.
size_t ThreadsUsed()
{
    std::mutex m;
    std::set<std::thread::id> seen;
    platform::inChunks(4096, 1, [&](std::size_t, std::size_t) {
        std::lock_guard<std::mutex> lock(m);
        seen.insert(std::this_thread::get_id());
        // Long enough that every helper started gets a chunk.
        volatile int spin = 0;
        while (spin < 20000)
            spin = spin + 1;
    });
    return seen.size();
}

} // namespace

TEST(Parallel, ThreadsFollowTheAffinityMask)
{
    for (int wanted : {1, 2, 3}) {
        AffinityMask mask(wanted);
        ASSERT_TRUE(mask.Applied);
        EXPECT_EQ(platform::usableCores(), unsigned(mask.Cpus)) << wanted;
        EXPECT_LE(ThreadsUsed(), size_t(mask.Cpus)) << wanted;
    }
    AffinityMask one(1);
    EXPECT_EQ(ThreadsUsed(), 1u);
}

TEST(Parallel, SpareProcessorsAreLeftFree)
{
    AffinityMask mask(3);
    if (mask.Cpus < 3)
        GTEST_SKIP() << "fewer than three processors";
    std::mutex m;
    std::set<std::thread::id> seen;
    platform::inChunks(4096, 1, [&](std::size_t, std::size_t) {
        std::lock_guard<std::mutex> lock(m);
        seen.insert(std::this_thread::get_id());
    }, 2);
    EXPECT_EQ(seen.size(), 1u);
}

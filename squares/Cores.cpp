#include "squares/Cores.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace squares {

int UsableCores()
{
    // The mask may be wider than the fixed cpu_set_t on machines with many processors.
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int result = sched_getaffinity(0, size, set);
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        const bool tooSmall = result != 0 && errno == EINVAL;
        CPU_FREE(set);
        if (result == 0)
            return std::max(1, count);
        if (!tooSmall)
            break;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace squares

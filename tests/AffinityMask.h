#pragma once
// Restricts the calling thread, and the threads it starts, to a few of the processors it
// may use now; the old mask comes back at the end of the scope.
#include <sched.h>

#include <algorithm>

class AffinityMask {
public:
    explicit AffinityMask(int wanted)
    {
        CPU_ZERO(&Old);
        Saved = sched_getaffinity(0, sizeof Old, &Old) == 0;
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (int cpu = 0; cpu < CPU_SETSIZE && Cpus < wanted; ++cpu) {
            if (CPU_ISSET(cpu, &Old)) {
                CPU_SET(cpu, &narrow);
                ++Cpus;
            }
        }
        Applied = Saved && Cpus > 0 && sched_setaffinity(0, sizeof narrow, &narrow) == 0;
    }
    ~AffinityMask()
    {
        if (Applied)
            sched_setaffinity(0, sizeof Old, &Old);
    }
    AffinityMask(const AffinityMask&) = delete;
    AffinityMask& operator=(const AffinityMask&) = delete;

    bool Applied = false;
    int Cpus = 0;  // fewer than wanted on a machine (or a mask) with fewer processors

private:
    cpu_set_t Old;
    bool Saved = false;
};

#pragma once
// How many processors this process may run on: the affinity mask (taskset, a cpuset),
// not the machine's count, so that a search started on two cores runs two workers.

namespace formulon {

// At least 1. Reads the calling thread's mask; threads it starts inherit that mask.
int UsableCores();

} // namespace formulon

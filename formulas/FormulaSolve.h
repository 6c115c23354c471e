#pragma once
// The solve mode: within a time limit, looks for the formula whose value comes closest
// to a target, over the alphabet of the formula lists (E, PI, natural numbers, SQR, LN,
// SIN, COS, TG, ATN, + - * / ^). Formulas are built by complexity, one value kept per
// distinct value, and pairs of them are matched against the target (meet in the
// middle): for every formula A and every operator, the formula B that would complete
// A op B, or f(A op B) for an outer function f, is looked up among the values sorted.
// Every closer formula is reported as it is found, in the notation the evaluator reads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace formulon {

struct SolveOptions {
    double Target = 0;
    double Seconds = 5;
    int Threads = 0;                        // 0: the cores this process may use
    std::size_t MaxFormulas = 3'000'000;    // bounds the memory (about 50 bytes each)
};

struct SolveStep {
    double Deviation = 0;  // |value of Text - Target|, the value as the evaluator reads it
    std::string Text;
};

struct SolveOutcome {
    bool Found = false;
    SolveStep Best;
    std::int64_t Formulas = 0;  // distinct values built
    int Threads = 0;
    bool Exhausted = false;     // everything within MaxFormulas was tried before the time ran out
    std::int64_t Misread = 0;   // texts that read back to another value than they were built for (a fault)
};

// Calls onCloser for every formula closer than all before it (by more than rounding
// noise: a part in 100000), one call at a time, from whichever thread found it;
// onCloser returns false to stop the search.
SolveOutcome Solve(const SolveOptions& options,
                   const std::function<bool(const SolveStep&)>& onCloser);

} // namespace formulon

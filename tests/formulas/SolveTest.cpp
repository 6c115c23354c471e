// The solve mode's own promises: workers by the processors it may use, every reported
// text reads back to the value it was built for, a stop when asked, an end when all is tried.
#include "FormulaSolve.h"
#include "modEvaluator.h"
#include "../AffinityMask.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace formulon;

namespace {

TEST(Solve, WorkersFollowTheAffinityMask)
{
    for (int wanted : {1, 2, 3}) {
        AffinityMask mask(wanted);
        ASSERT_TRUE(mask.Applied);
        SolveOptions options;
        options.Target = 2.50618;
        options.Seconds = 600;  // ends when the few formulas allowed are paired
        options.MaxFormulas = 2000;
        const SolveOutcome outcome = Solve(options, {});
        EXPECT_EQ(outcome.Threads, mask.Cpus);
        EXPECT_TRUE(outcome.Found);
    }
}

// Targets of every kind: below zero, zero, tiny, large, beyond the values built on.
TEST(Solve, EveryStepReadsBackToItsDeviation)
{
    modEvaluator evaluator;
    for (double target : {2.50618, -2.5, 0.0, 0.00731, 12345.678, 1e30, -7.3e-7}) {
        SCOPED_TRACE(target);
        SolveOptions options;
        options.Target = target;
        options.Seconds = 600;  // ends when every pair of its formulas is tried
        options.Threads = 2;
        options.MaxFormulas = 60000;
        std::vector<SolveStep> steps;
        const SolveOutcome outcome = Solve(options, [&](const SolveStep& step) {
            steps.push_back(step);
            return true;
        });
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(outcome.Misread, 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].Text);
            EXPECT_EQ(std::fabs(evaluator.Evaluate(steps[i].Text) - target), steps[i].Deviation);
            if (i > 0) {
                EXPECT_LT(steps[i].Deviation, steps[i - 1].Deviation);
            }
        }
        EXPECT_EQ(outcome.Best.Text, steps.back().Text);
        EXPECT_TRUE(outcome.Exhausted || outcome.Best.Deviation == 0);
        // Far better than the nearest single atom, wherever the target lies.
        EXPECT_LT(outcome.Best.Deviation, std::fabs(target) * 1e-6 + 1e-9);
    }
}

TEST(Solve, StopsWhenAskedAndEndsWhenAllIsTried)
{
    SolveOptions options;
    options.Target = 1.6180339;
    options.Seconds = 60;
    options.Threads = 2;
    int calls = 0;
    SolveOutcome outcome = Solve(options, [&](const SolveStep&) { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(outcome.Exhausted);

    // A small pool is tried whole long before the time is up.
    options.MaxFormulas = 20000;
    outcome = Solve(options, {});
    EXPECT_TRUE(outcome.Exhausted);
    EXPECT_LE(outcome.Formulas, 20000);
    EXPECT_LT(outcome.Best.Deviation, 1e-6);

    // An exact hit cannot be beaten: the search ends there.
    options.Target = 2.5;
    options.MaxFormulas = 3000000;
    outcome = Solve(options, {});
    EXPECT_EQ(outcome.Best.Deviation, 0);
    EXPECT_FALSE(outcome.Exhausted);
}

} // namespace

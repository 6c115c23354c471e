// Jobs: questions answered on the owner's thread in order, stops that take questions back,
// failures that reach the owner, stuck work left behind, and replaced jobs that say nothing.
#include "platform/Job.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::Job;
using platform::JobContext;
using platform::JobWatcher;

namespace {

// Runs work on another thread and checks what passes between it and the thread that owns the job:
// blocking questions, posts that are not waited for, progress, failures and stops. The owner
// serves these requests inside wait(), inside runInEventLoop, or through a JobWatcher while Qt
// events are processed. Gates and atomic flags hold the threads at known points so that the order
// of events is fixed where a test depends on it. Tests that use timers or watchers call app()
// first, which creates the single QCoreApplication on first use.
QCoreApplication& app()
{
    // QCoreApplication keeps references to these arguments, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "job_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

// A gate the test opens; work waits on it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m and never reset, so a release that comes before pass is not lost.
    bool open = false;
    void release()
    {
        { std::lock_guard<std::mutex> l(m); open = true; }
        cv.notify_all();
    }
    void pass()
    {
        std::unique_lock<std::mutex> l(m);
        // The condition is checked before sleeping and after each wake-up, which covers an early
        // release and spurious wake-ups.
        cv.wait(l, [&] { return open; });
    }
};

} // namespace

TEST(Job, QuestionsRunOnTheOwnersThreadInTheOrderAsked)
{
    const std::thread::id owner = std::this_thread::get_id();
    std::vector<int> answers;
    std::vector<bool> onOwner;
    Job job([&](JobContext& ctx) {
        for (int i = 0; i < 5; ++i) {
            // The work blocks until the owner has answered, so the vectors are never used by both
            // threads at once.
            const std::optional<int> a = ctx.ask<int>([&, i] {
                onOwner.push_back(std::this_thread::get_id() == owner);
                return i * 10;
            });
            // A refused question would show up as -1 in the list.
            answers.push_back(a.value_or(-1));
            ctx.progress().itemsDone = i + 1;
        }
    });
    job.start();
    // The owner serves the five questions here, which is why they see its thread id.
    job.wait();
    EXPECT_EQ(answers, (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(onOwner, std::vector<bool>(5, true));
    EXPECT_EQ(job.progress().itemsDone.load(), 5);
    EXPECT_TRUE(job.finished());
}

TEST(Job, AStopTakesBackAQuestionNotYetTakenUp)
{
    std::atomic<bool> asked{false};
    // Starts with a value, so an empty result can only come from the refused question.
    std::optional<int> answer = 7;
    bool ran = false;
    Job job([&](JobContext& ctx) {
        asked = true;
        answer = ctx.ask<int>([&] { ran = true; return 1; });
        // after a stop nothing more is handed over that waits
        EXPECT_FALSE(ctx.call([&] { ran = true; }));
    });
    job.start();
    while (!asked) std::this_thread::yield();
    // The owner has not waited yet, so nothing has taken the question up. The stop may arrive just
    // before or just after it is asked, and the answer must be empty either way.
    job.requestStop();
    while (!job.finished()) std::this_thread::yield();
    job.wait();
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(ran);
}

TEST(Job, TheWorksFailureReachesTheOwner)
{
    Job job([](JobContext&) { throw std::runtime_error("disk gone"); });
    job.start();
    try {
        // The exception thrown on the work's thread comes out of wait() with its type and message
        // intact.
        job.wait();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk gone");
    }
}

TEST(Job, PostsRunInOrderAndWhatIsLeftAtTheEndIsDropped)
{
    std::vector<int> seen;
    {
        Job job([&](JobContext& ctx) {
            for (int i = 0; i < 3; ++i) ctx.post([&seen, i] { seen.push_back(i); });
        });
        job.start();
        // The work may end before its posts have run, so wait() has to run those still queued
        // before it returns.
        job.wait();
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    }
    seen.clear();
    auto gate = std::make_shared<Gate>();
    {
        Job job([gate, &seen](JobContext& ctx) {
            ctx.post([&seen] { seen.push_back(99); });
            gate->pass();
        });
        job.start();
        // Work held at the gate could not end, so it is opened before the job goes out of scope.
        // The owner never calls wait(), so the post has no chance to run.
        gate->release();
    }   // destroyed without running the post
    EXPECT_TRUE(seen.empty());
}

TEST(Job, AnAbandonedJobIsNotWaitedFor)
{
    // Gate and flag are shared with the work because it outlives the Job object and still uses
    // both.
    auto gate = std::make_shared<Gate>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    {
        Job job([gate, ended](JobContext&) {
            gate->pass();   // stuck as an open of a FIFO would be
            *ended = true;
        });
        job.start();
        job.requestStop();
        job.abandon();
    }   // returns although the work is stuck
    // The gate is still closed, so leaving the block cannot have waited for the work.
    EXPECT_FALSE(*ended);
    // Lets the left-over thread finish before the test ends.
    gate->release();
    while (!*ended) std::this_thread::yield();
}

TEST(Job, RunInEventLoopKeepsTimersGoingAndAnswersAsItGoes)
{
    app();
    int ticks = 0;
    QTimer timer;
    // The timer and the question below both touch ticks on the owner's thread, so a plain int is
    // enough.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    std::atomic<int> seenTicks{0};
    std::optional<int> answer;
    Job job([&](JobContext& ctx) {
        // ends only once the owner's timer has been seen ticking
        while (seenTicks < 3) seenTicks = ctx.ask<int>([&] { return ticks; }).value_or(0);
        answer = ctx.ask<int>([] { return 42; });
    });
    // If the loop served questions but starved timers, the work would never see three ticks and
    // this call would not return.
    platform::runInEventLoop(job);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(answer, 42);
}

TEST(Job, AWatcherReportsTheEndAndAReplacedJobSaysNothing)
{
    app();
    JobWatcher watcher;
    std::vector<std::uint64_t> finished;
    std::vector<int> results;
    QObject::connect(&watcher, &JobWatcher::finished,
                     [&](std::uint64_t generation) { finished.push_back(generation); });
    auto gate = std::make_shared<Gate>();
    watcher.start([gate, &results](JobContext& ctx) {
        gate->pass();
        ctx.post([&results] { results.push_back(1); });
    }, 1);
    // Replaces the first job while it is still held at the gate, so its post is made after it has
    // lost its place.
    watcher.start([&results](JobContext& ctx) {
        ctx.post([&results] { results.push_back(2); });
    }, 2);
    gate->release();
    while (watcher.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // the first job may still be ending on its own; whatever it posts never runs
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(finished, std::vector<std::uint64_t>{2});
}

TEST(Job, WatcherSlotSeesTheFailure)
{
    app();
    JobWatcher watcher;
    QString said;
    QObject::connect(&watcher, &JobWatcher::finished, [&](std::uint64_t) {
        try {
            // A worker's exception cannot travel through the signal, so the slot asks the watcher
            // to throw it again here.
            watcher.rethrowEnded();
        } catch (const std::runtime_error& e) {
            said = QString::fromUtf8(e.what());
        }
    });
    watcher.start([](JobContext&) { throw std::runtime_error("too large"); });
    while (watcher.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(said, QStringLiteral("too large"));
}

TEST(Generations, OnlyTheNewestTagIsCurrent)
{
    platform::Generations g;
    // Each new tag retires the one before, so a late result carrying a can be recognised as
    // outdated.
    const auto a = g.next();
    const auto b = g.next();
    EXPECT_FALSE(g.isCurrent(a));
    EXPECT_TRUE(g.isCurrent(b));
    EXPECT_EQ(g.current(), b);
}

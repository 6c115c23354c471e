#pragma once
// Long work aside, one way for all of it: a job runs on a thread of its own with a stop
// token the work polls, progress the window reads, a generation tag that marks results
// the user has moved past, and hand-overs: the work gives the owner's thread (the window)
// a question and waits for the answer, or posts a result without waiting. The owner runs
// what was handed over when it is ready (answerPending, wait, runInEventLoop), so the work
// never touches a window and the window never runs the work.

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace platform {

// What the work has got through; written by the work, read by anyone.
struct JobProgress {
    std::atomic<std::int64_t> bytesDone{0};
    std::atomic<std::int64_t> bytesTotal{0};
    std::atomic<std::int64_t> itemsDone{0};
    std::atomic<std::int64_t> itemsTotal{0};
};

// Tags for requests that replace each other: each new request takes next(); a result is
// used only while its tag is still the current one. Thread-safe.
class Generations {
public:
    std::uint64_t next() { return ++current_; }
    std::uint64_t current() const { return current_.load(); }
    bool isCurrent(std::uint64_t tag) const { return tag == current_.load(); }
private:
    std::atomic<std::uint64_t> current_{0};
};

class Job;

// The job as its work sees it.
class JobContext {
public:
    bool stopRequested() const;
    std::stop_token stopToken() const;
    JobProgress& progress();
    std::uint64_t generation() const;

    // Runs question on the owner's thread and returns its answer, waiting meanwhile.
    // nullopt when the job was stopped before the owner took the question up (a question
    // already being answered is waited for).
    template <class T>
    std::optional<T> ask(std::function<T()> question)
    {
        std::optional<T> answer;
        if (!handOver([&] { answer = question(); }, true)) return std::nullopt;
        return answer;
    }
    // The same for a step without an answer; false when it never ran.
    bool call(std::function<void()> step) { return handOver(std::move(step), true); }
    // Hands f to the owner without waiting for it (a result to show, a partial list).
    // What is still waiting when the job is destroyed is dropped.
    void post(std::function<void()> f) { handOver(std::move(f), false); }

private:
    friend class Job;
    struct State;
    explicit JobContext(std::shared_ptr<State> s) : s_(std::move(s)) {}
    bool handOver(std::function<void()> f, bool wait);
    std::shared_ptr<State> s_;
};

// One piece of work on a thread of its own. Made idle; start() runs it. The work owns what
// it uses (captured by value): an abandoned job may outlive everything around it.
class Job {
public:
    using Work = std::function<void(JobContext&)>;

    explicit Job(Work work, std::uint64_t generation = 0);
    // Asks the work to stop, drops what it handed over and waits for its end, unless it
    // was abandoned.
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Called on the work's thread whenever the owner has something to run or the work
    // has ended, so that an event loop can wake up. Set it before start().
    void onHandOver(std::function<void()> wake);
    // Starts the work. A thread that cannot be made runs nothing and ends the job with
    // that failure (rethrow() reports it).
    void start();

    void requestStop();
    bool stopRequested() const;
    // The work has returned (or thrown).
    bool finished() const;
    // On the owner's thread: runs what the work handed over so far; true when anything ran.
    bool answerPending();
    // On the owner's thread: until the work ends, runs its hand-overs as they come; then
    // rethrows what the work threw.
    void wait();
    // Waits at most timeout for the end or a hand-over, runs what was handed over; true
    // once the work has ended.
    bool waitFor(std::chrono::milliseconds timeout);
    // Rethrows what the work threw, if it has ended that way.
    void rethrow() const;

    const JobProgress& progress() const;
    std::uint64_t generation() const;

    // The work may be stuck in a call that never returns (an open of a FIFO, a read of a
    // device): the job is no longer waited for at destruction; its thread ends on its own,
    // if ever, and whatever it hands over then is dropped.
    void abandon();

private:
    std::shared_ptr<JobContext::State> s_;
    Work work_;
    bool started_ = false;
    bool abandoned_ = false;
};

// Runs job, started here, to its end in a local event loop of the calling thread: timers
// and painting go on and the hand-overs run as they come. Rethrows what the work threw.
// What the user may do meanwhile is the caller's business (filter input before calling).
void runInEventLoop(Job& job);

// A job on the thread that made the watcher: its hand-overs run there as they come and
// finished() follows its end. Starting a new job replaces the old one, which is asked to
// stop and then abandoned, so a stuck old job never holds the owner up; a stopped job's
// hand-overs never run.
class JobWatcher : public QObject {
    Q_OBJECT
public:
    explicit JobWatcher(QObject* parent = nullptr);
    ~JobWatcher() override;

    // Starts work as the current job; true when a thread could be made for it.
    bool start(Job::Work work, std::uint64_t generation = 0);
    // Stops the current job (if any) and forgets it: nothing of it reaches the owner.
    void cancel();
    // The current job, null when none runs (an ended job is released after finished()).
    Job* job() const { return job_.get(); }
    bool running() const { return job_ != nullptr; }
    // In a slot of finished(): rethrows what the ended job's work threw, if anything.
    void rethrowEnded() const;

signals:
    // The current job's work ended; its last hand-overs have run.
    void finished(std::uint64_t generation);

private:
    void pump(Job* which);
    std::unique_ptr<Job> job_;
    const Job* ended_ = nullptr;
};

} // namespace platform

// Jobs on threads of their own, and their hand-overs to the owner's thread.
#include "Job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform {

struct JobContext::State {
    struct Item {
        std::function<void()> f;
        bool wait = false;
        bool taken = false;    // the owner runs it: a stop no longer takes it back
        bool done = false;
        bool dropped = false;  // never to run
    };

    std::mutex m;
    std::condition_variable cv;
    std::deque<std::shared_ptr<Item>> queue;
    bool finished = false;
    bool closed = false;       // the owner is gone: nothing more reaches it
    std::exception_ptr error;
    std::stop_source stop;
    JobProgress progress;
    std::uint64_t generation = 0;
    std::thread thread;
    pid_t process = 0;         // where the thread was started

    // The wake call runs under its own lock, so that clearing it means no call of it is
    // under way any more and none will follow: its target may go right after.
    std::mutex wakeM;
    std::function<void()> wake;

    void callWake()
    {
        std::lock_guard<std::mutex> l(wakeM);
        if (wake) wake();
    }
};

bool JobContext::stopRequested() const
{
    return s_->stop.stop_requested();
}

std::stop_token JobContext::stopToken() const
{
    return s_->stop.get_token();
}

JobProgress& JobContext::progress()
{
    return s_->progress;
}

std::uint64_t JobContext::generation() const
{
    return s_->generation;
}

bool JobContext::handOver(std::function<void()> f, bool wait)
{
    auto item = std::make_shared<State::Item>();
    item->f = std::move(f);
    item->wait = wait;
    {
        std::lock_guard<std::mutex> l(s_->m);
        if (s_->closed || (wait && s_->stop.stop_requested())) return false;
        s_->queue.push_back(item);
    }
    s_->cv.notify_all();
    s_->callWake();
    if (!wait) return true;
    // A stop while the question waits to be taken up takes it back.
    State* s = s_.get();
    std::stop_callback onStop(s_->stop.get_token(), [s] {
        { std::lock_guard<std::mutex> l(s->m); }
        s->cv.notify_all();
    });
    std::unique_lock<std::mutex> l(s_->m);
    s_->cv.wait(l, [&] {
        return item->done || item->dropped
               || (!item->taken && (s_->stop.stop_requested() || s_->closed));
    });
    if (item->done) return true;
    item->dropped = true;
    return false;
}

Job::Job(Work work, std::uint64_t generation)
    : s_(std::make_shared<JobContext::State>()), work_(std::move(work))
{
    s_->generation = generation;
}

Job::~Job()
{
    if (!started_) return;
    requestStop();
    {
        std::lock_guard<std::mutex> l(s_->m);
        s_->closed = true;
        for (auto& item : s_->queue) item->dropped = true;
        s_->queue.clear();
    }
    s_->cv.notify_all();
    {
        std::lock_guard<std::mutex> l(s_->wakeM);
        s_->wake = nullptr;
    }
    if (!s_->thread.joinable()) return;
    // A process forked since the start holds the handle of a thread it does not have, whose
    // stack the child may already have given to a thread of its own: the handle is let go
    // untouched (a joinable one would end the process).
    if (s_->process != ::getpid()) {
        new std::thread(std::move(s_->thread));
        return;
    }
    try {
        if (abandoned_) s_->thread.detach();
        else s_->thread.join();
    } catch (const std::system_error&) {
        // Its handle is let go unjoined (a joinable one would end the process).
        new std::thread(std::move(s_->thread));
    }
}

void Job::onHandOver(std::function<void()> wake)
{
    std::lock_guard<std::mutex> l(s_->wakeM);
    s_->wake = std::move(wake);
}

void Job::start()
{
    if (started_) return;
    started_ = true;
    std::shared_ptr<JobContext::State> s = s_;
    s_->process = ::getpid();
    try {
        s_->thread = std::thread([s, work = std::move(work_)] {
            JobContext ctx(s);
            try {
                work(ctx);
            } catch (...) {
                s->error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> l(s->m);
                s->finished = true;
            }
            s->cv.notify_all();
            s->callWake();
        });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> l(s_->m);
        s_->error = std::current_exception();
        s_->finished = true;
    }
}

void Job::requestStop()
{
    s_->stop.request_stop();
}

bool Job::stopRequested() const
{
    return s_->stop.stop_requested();
}

bool Job::finished() const
{
    std::lock_guard<std::mutex> l(s_->m);
    return s_->finished;
}

bool Job::answerPending()
{
    bool ran = false;
    for (;;) {
        std::shared_ptr<JobContext::State::Item> item;
        {
            std::lock_guard<std::mutex> l(s_->m);
            while (!s_->queue.empty() && s_->queue.front()->dropped) s_->queue.pop_front();
            if (s_->queue.empty() || s_->closed) break;
            item = s_->queue.front();
            s_->queue.pop_front();
            item->taken = true;
        }
        struct MarkDone {
            JobContext::State& s;
            JobContext::State::Item& item;
            ~MarkDone()
            {
                { std::lock_guard<std::mutex> l(s.m); item.done = true; }
                s.cv.notify_all();
            }
        } mark{*s_, *item};
        item->f();
        ran = true;
    }
    return ran;
}

void Job::wait()
{
    while (!waitFor(std::chrono::hours(1))) {
    }
    rethrow();
}

bool Job::waitFor(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock<std::mutex> l(s_->m);
        s_->cv.wait_for(l, timeout, [&] {
            if (s_->finished) return true;
            for (const auto& item : s_->queue)
                if (!item->dropped) return true;
            return false;
        });
    }
    answerPending();
    std::lock_guard<std::mutex> l(s_->m);
    if (!s_->finished) return false;
    for (const auto& item : s_->queue)
        if (!item->dropped) return false;   // handed over at the very end: run it first
    return true;
}

void Job::rethrow() const
{
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> l(s_->m);
        if (s_->finished) error = s_->error;
    }
    if (error) std::rethrow_exception(error);
}

const JobProgress& Job::progress() const
{
    return s_->progress;
}

std::uint64_t Job::generation() const
{
    return s_->generation;
}

void Job::abandon()
{
    abandoned_ = true;
}

void runInEventLoop(Job& job)
{
    QEventLoop loop;
    QObject relay;
    const auto pump = [&] {
        job.answerPending();
        if (job.waitFor(std::chrono::milliseconds(0))) loop.quit();
    };
    job.onHandOver([&] { QMetaObject::invokeMethod(&relay, pump, Qt::QueuedConnection); });
    job.start();
    if (!job.waitFor(std::chrono::milliseconds(0))) loop.exec();
    job.onHandOver({});   // the relay goes with this frame
    while (!job.waitFor(std::chrono::milliseconds(0))) {
        // only when the loop was quit from elsewhere (the application ending): finish here
        job.waitFor(std::chrono::milliseconds(50));
    }
    job.rethrow();
}

JobWatcher::JobWatcher(QObject* parent) : QObject(parent) {}

JobWatcher::~JobWatcher()
{
    cancel();
}

bool JobWatcher::start(Job::Work work, std::uint64_t generation)
{
    cancel();
    job_ = std::make_unique<Job>(std::move(work), generation);
    Job* which = job_.get();
    job_->onHandOver([this, which] {
        QMetaObject::invokeMethod(this, [this, which] { pump(which); }, Qt::QueuedConnection);
    });
    job_->start();
    if (job_->finished()) {
        // no thread: report the failure as an ended job
        QMetaObject::invokeMethod(this, [this, which] { pump(which); }, Qt::QueuedConnection);
        return false;
    }
    return true;
}

void JobWatcher::cancel()
{
    if (!job_) return;
    job_->requestStop();
    job_->abandon();
    job_.reset();   // closes it: nothing it hands over runs any more
}

void JobWatcher::rethrowEnded() const
{
    if (ended_) ended_->rethrow();
}

void JobWatcher::pump(Job* which)
{
    if (!job_ || which != job_.get()) return;   // a replaced job's last call
    if (!job_->waitFor(std::chrono::milliseconds(0))) return;
    std::unique_ptr<Job> ended = std::move(job_);
    ended_ = ended.get();
    emit finished(ended->generation());
    ended_ = nullptr;
}

} // namespace platform

#include "WorkAside.h"

#include "platform/Job.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// So short that nobody sees a pause, long enough that a usual folder never lets another
// event in while it is read.
constexpr std::chrono::milliseconds kMoment{50};

// Above zero while a call waits for its worker; a call coming from the event loop then runs its
// work directly.
int depth = 0;

// Keeps input away from every window while the work runs (until over is set: a box that
// opened meanwhile can be answered then); closes asked for meanwhile are carried out
// afterwards.
class InputHold : public QObject {
public:
    explicit InputHold(const std::atomic<bool>& over, QWidget* open = nullptr) : over_(over), open_(open)
    {
        qApp->installEventFilter(this);
    }
    ~InputHold() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& w : closes_)
            if (w)
                QTimer::singleShot(0, w, [w] { w->close(); });
    }
protected:
    // Input for the window left open, or for a box that came up meanwhile, passes.
    bool passes(QObject* watched) const
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            QWidget* top = w->window();
            return (open_ && top == open_) || (modal && top == modal);
        }
        if (auto* win = qobject_cast<QWindow*>(watched))
            return (open_ && open_->windowHandle() == win) || (modal && modal->windowHandle() == win);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (over_.load())
            return false;
        // (A box closes when it is answered: its close passes too.)
        if ((open_ || QApplication::activeModalWidget()) && passes(watched))
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) {
                if (!closes_.contains(w))
                    closes_.push_back(w);
                e->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    const std::atomic<bool>& over_;
    QPointer<QWidget> open_;
    QList<QPointer<QWidget>> closes_;
};

} // namespace

void RunAside(const std::function<void()>& work)
{
    if (depth > 0 || !qApp) {
        work();
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::exception_ptr failed;
    QEventLoop loop;
    QEventLoop* waiting = nullptr;   // guarded by m
    std::atomic<bool> over{false};
    const auto body = [&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over to the caller.
            failed = std::current_exception();
        }
        // Set ahead of the quit: a modal box opened meanwhile runs a loop of its own, and the
        // outer loop cannot return until that box is answered.
        over = true;
        std::lock_guard<std::mutex> lock(m);
        finished = true;
        cv.notify_all();
        // Queued, because a quit called directly before exec() has started would be lost.
        if (waiting)
            QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
    };
    std::thread worker;
    try {
        worker = std::thread(body);
    } catch (const std::system_error&) {
        work();   // no thread to spare
        return;
    }
    ++depth;
    bool wait;
    {
        std::unique_lock<std::mutex> lock(m);
        // Work of 40 ms ends the wait early and no event loop runs; work of two seconds gets the
        // loop after 150 ms. Setting waiting under the same lock means the worker either has
        // finished already or will see the loop.
        wait = !cv.wait_for(lock, kMoment, [&] { return finished; });
        if (wait)
            waiting = &loop;
    }
    if (wait) {
        InputHold hold(over);
        loop.exec();
    }
    worker.join();
    // Lowered before the rethrow, so failed work does not leave later calls running on the
    // window's thread.
    --depth;
    if (failed)
        std::rethrow_exception(failed);
}

void RunJobAside(platform::Job& job, QWidget* open)
{
    const std::atomic<bool> over{false};
    InputHold hold(over, open);
    ++depth;   // a panel read meanwhile runs at once, within this loop
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    platform::runInEventLoop(job);
}

/*
 * Walks a folder tree for files that match a FindCriteria and hands each hit on. Walk does the
 * search; FindInTree runs it on the caller's thread, FindSearch::start on a new one. That thread
 * puts its hits into a shared Outbox under a lock, and take() empties it. A generation number ties
 * the outbox to one walk, so that a stopped walk still running cannot add to the results of a
 * newer one.
 */
#include "FindSearch.h"

#include "platform/Fs.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace fs = platform::fs;

// Shared by FindSearch and its walk threads; lock guards the other fields.
struct FindSearch::Outbox {
    std::mutex lock;
    std::uint64_t generation = 0;   // the only walk whose results are kept
    FindBatch batch;
    bool running = false;
};

namespace {

// One search from one start folder, depth first, with the files of a folder looked at before its
// subfolders. An unreadable folder is counted and passed over, so the walk goes on with the rest.
class Walk {
public:
    Walk(const FindCriteria& c, const std::function<void(const FindHit&)>& sink,
         const std::atomic<bool>* stop, const std::function<void(const QString&)>& afterListing,
         const std::function<void(const QString&)>& entering)
        : c_(prepared(c)), matcher_(c.pattern), sink_(sink), stop_(stop), afterListing_(afterListing),
          entering_(entering)
    {
    }

    void run(const QString& folder)
    {
        if (entering_)
            entering_(folder);
        std::unique_ptr<fs::OpenFolder> root;
        try {
            root = std::make_unique<fs::OpenFolder>(folder);
        } catch (const platform::Error& e) {
            unreadable(folder, e.description());
            return;
        }
        search(*root, folder);
    }

    FindBatch totals;

private:
    // Relaxed order is enough, as the flag hands over no other data.
    bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }

    void unreadable(const QString& folder, const QString& why)
    {
        // Only the first failure keeps its text; later ones just raise the count.
        if (totals.unreadableFolders++ == 0)
            totals.firstFailure = folder + QStringLiteral(": ") + why;
    }

    void search(const fs::OpenFolder& dir, const QString& path)
    {
        // A folder is recognised by its identity, not its path, so one reachable by two paths is
        // searched once and a loop comes to an end.
        if (stopped() || !visited_.insert(dir.identity()).second)
            return;
        std::vector<fs::OpenFolder::Item> files, folders;
        try {
            // Only the names are compared here; everything else is asked of the hits alone.
            dir.scan(matcher_, files, folders);
        } catch (const platform::Error& e) {
            unreadable(path, e.description());
            return;
        }
        if (afterListing_)
            afterListing_(path);
        if (files.size() > 1)
            fs::sortByName(files);
        for (const auto& f : files) {
            if (stopped())
                return;
            look(dir, path, f);
        }
        for (const auto& sub : folders) {
            if (stopped())
                return;
            // The name is appended directly, so path has to end with a backslash, and so does the
            // folder given to run().
            const QString subPath = path + sub.name() + QLatin1Char('\\');
            if (entering_)
                entering_(subPath);
            std::unique_ptr<fs::OpenFolder> child;
            try {
                child = std::make_unique<fs::OpenFolder>(dir, sub, true);
            } catch (const platform::Error& e) {
                unreadable(subPath, e.description());
                continue;
            }
            search(*child, subPath);
        }
    }

    void look(const fs::OpenFolder& dir, const QString& path, const fs::OpenFolder::Item& f)
    {
        // Attributes are asked for only when hidden and system files are left out, which spares
        // the query otherwise.
        if (!c_.includeHidden) {
            const int a = dir.attributesOf(f);
            if (a < 0) {
                ++totals.vanishedFiles;
                return;
            }
            if (a & (fs::Hidden | fs::System))
                return;
        }
        std::int64_t length = 0, time = 0;
        if (!dir.stat(f, &length, &time)) {
            ++totals.vanishedFiles;
            return;
        }
        if (!c_.sizeMatches(length) || !c_.dateMatches(time))
            return;
        sink_(FindHit{path + f.name(), length});
    }

    static FindCriteria prepared(FindCriteria c)
    {
        c.prepare();
        return c;
    }

    // Has to stay declared before matcher_, which the constructor builds from c_.pattern.
    const FindCriteria c_;
    const fs::NameMatcher matcher_;
    // Kept by reference, like the two below, so the caller's function objects have to outlive the
    // walk.
    const std::function<void(const FindHit&)>& sink_;
    const std::atomic<bool>* stop_;
    const std::function<void(const QString&)>& afterListing_;
    const std::function<void(const QString&)>& entering_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited_;
};

} // namespace

FindBatch FindInTree(const QString& folder, const FindCriteria& criteria,
                     const std::function<void(const FindHit&)>& sink,
                     const std::atomic<bool>* stop,
                     const std::function<void(const QString&)>& afterListing)
{
    // Needs a name because Walk keeps a reference to it; a temporary would be gone before run().
    const std::function<void(const QString&)> none;
    Walk w(criteria, sink, stop, afterListing, none);
    w.run(folder);
    w.totals.finished = true;
    return w.totals;
}

FindSearch::FindSearch() : out_(std::make_shared<Outbox>()) {}

FindSearch::~FindSearch()
{
    // The flag makes a running walk give up at its next check; the joins then wait for it and for
    // earlier walks not yet joined.
    stop();
    for (auto& w : threads_)
        w.thread.join();
}

std::uint64_t FindSearch::start(const QString& folder, const FindCriteria& criteria)
{
    stop();
    // Walks that ended long ago are joined here, so threads do not pile up.
    threads_.erase(std::remove_if(threads_.begin(), threads_.end(),
                                  [](Worker& w) {
                                      if (!w.done->load())
                                          return false;
                                      w.thread.join();
                                      return true;
                                  }),
                   threads_.end());
    auto done = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t gen = ++generation_;
    // Each walk gets a flag of its own; clearing a shared one would set a stopped walk going
    // again.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    {
        // The outbox takes the new generation before the thread exists, so the thread's first
        // publish already matches.
        std::lock_guard<std::mutex> g(out_->lock);
        out_->generation = gen;
        out_->batch = FindBatch();
        out_->running = true;
    }
    auto out = out_;
    auto hook = afterListing;
    // Everything is captured by value, and the shared pointers keep the outbox and the flags alive
    // for the thread. The hook runs on this thread too.
    std::thread t([out, stop, done, gen, folder, criteria, hook] {
        // Hits are published together, a few per lock, so a search with many hits does
        // not contend with the window on every one.
        std::vector<FindHit> pending;
        QString current;
        auto last = std::chrono::steady_clock::now();
        auto publish = [&](bool force) {
            const auto now = std::chrono::steady_clock::now();
            // With 100 hits waiting and 5 ms gone nothing is sent; at 256 hits or after 20 ms it
            // is, though only once a hit or a new folder calls this.
            if (!force && pending.size() < 256 && now - last < std::chrono::milliseconds(20))
                return;
            last = now;
            std::lock_guard<std::mutex> g(out->lock);
            if (out->generation != gen)
                return;   // stale: a newer walk owns the outbox
            for (auto& h : pending)
                out->batch.hits.push_back(std::move(h));
            out->batch.folder = current;
            pending.clear();
        };
        const std::function<void(const FindHit&)> sink = [&](const FindHit& h) {
            pending.push_back(h);
            publish(false);
        };
        const std::function<void(const QString&)> entering = [&](const QString& f) {
            current = f;
            publish(false);
        };
        Walk w(criteria, sink, stop.get(), hook, entering);
        w.run(folder);
        // Sends the remainder before the end is marked. It has to run before the lock below is
        // taken, as publish takes the same one and a std::mutex cannot be locked twice by one
        // thread.
        publish(true);
        std::lock_guard<std::mutex> g(out->lock);
        if (out->generation == gen) {
            out->batch.finished = true;
            out->batch.folder.clear();
            out->batch.unreadableFolders = w.totals.unreadableFolders;
            out->batch.vanishedFiles = w.totals.vanishedFiles;
            out->batch.firstFailure = w.totals.firstFailure;
            out->running = false;
        }
        done->store(true);
    });
    threads_.push_back({std::move(t), done});
    return gen;
}

void FindSearch::stop()
{
    // This only asks: the walk's thread may still be running when stop() returns.
    if (stop_)
        stop_->store(true);
    std::lock_guard<std::mutex> g(out_->lock);
    // A walk that has already ended keeps its batch, so hits not yet taken are still there.
    if (out_->running) {
        // Whatever the stopped walk still sends is dropped from now on.
        out_->generation = ++generation_;
        out_->running = false;
        out_->batch = FindBatch();
        out_->batch.finished = true;
    }
}

bool FindSearch::running() const
{
    std::lock_guard<std::mutex> g(out_->lock);
    return out_->running;
}

FindBatch FindSearch::take()
{
    std::lock_guard<std::mutex> g(out_->lock);
    // Hits are handed out once, whereas the totals come with later calls too, so a caller should
    // set them and not add them up.
    FindBatch b = std::move(out_->batch);
    out_->batch = FindBatch();
    // The totals and the end stay readable until the next walk.
    out_->batch.unreadableFolders = b.unreadableFolders;
    out_->batch.vanishedFiles = b.vanishedFiles;
    out_->batch.firstFailure = b.firstFailure;
    return b;
}

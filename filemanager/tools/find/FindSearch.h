#pragma once
// The find window's walk, off the window's thread: a folder tree searched through open
// folders (one reading per folder, a file's length and date only where a condition or
// the result line needs them), hits handed over in batches as they are found. Stop ends
// the walk at the next entry; what a stopped walk still delivers carries an old
// generation and is dropped. Unreadable folders and files gone meanwhile are skipped and
// counted; links to folders are followed, but no folder is searched twice, so a link
// loop ends.

#include "FindCriteria.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct FindHit {
    QString path;           // classic, lossless: platform::fs::hostPath gives the bytes back
    std::int64_t length = 0;
};

// What a walk delivered since the last take().
struct FindBatch {
    std::vector<FindHit> hits;
    QString folder;                     // the folder being searched, "" when none
    bool finished = false;              // the walk is over (or was stopped)
    std::int64_t unreadableFolders = 0; // totals so far
    std::int64_t vanishedFiles = 0;
    QString firstFailure;               // the first unreadable folder and why
};

class FindSearch {
public:
    FindSearch();
    ~FindSearch();                      // stops and waits for every walk
    FindSearch(const FindSearch&) = delete;
    FindSearch& operator=(const FindSearch&) = delete;

    // Starts a walk of a classic folder (ending in "\"); a running one is stopped first.
    // Returns the new generation.
    std::uint64_t start(const QString& folder, const FindCriteria& criteria);
    // Asks the running walk to stop; it stops within one entry and delivers nothing more.
    void stop();
    bool running() const;
    std::uint64_t generation() const { return generation_; }
    // What the current walk found since the last call.
    FindBatch take();

    // Tests: called on the walking thread after each folder has been read, with its
    // classic path, before its files are looked at and its sub-folders entered.
    std::function<void(const QString& folder)> afterListing;

private:
    struct Outbox;
    std::shared_ptr<Outbox> out_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> threads_;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::uint64_t generation_ = 0;
};

// The same walk on the calling thread, every hit to a sink; for the benchmark and tests.
// Returns the batch's totals (hits not included).
FindBatch FindInTree(const QString& folder, const FindCriteria& criteria,
                     const std::function<void(const FindHit&)>& sink,
                     const std::atomic<bool>* stop = nullptr,
                     const std::function<void(const QString&)>& afterListing = {});

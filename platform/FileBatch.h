#pragma once
// Many files of one folder copied or moved into another, or removed, on a few threads, for a command
// whose items need no question. The caller decides which names go (the ones with nothing
// in the way) in its own order, and deals with every name that did not go through its
// usual one-at-a-time path, which then says why or asks.

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::fs {

class FileBatch {
public:
    enum class Kind {
        Copy,   // as copyFile(source, target, false): never over an entry that is there
        Move,   // as rename() of a file to a folder on another drive: the copy is on disk
                // before the source's name goes; anything but a regular file is left
        Remove, // a file or link of the first folder goes (no second folder: toFolder "")
    };
    // Both folders are opened once (classic paths); throws Error. The threads stop with
    // the stop of the thread that makes the batch (setThreadStop, the process-wide one)
    // and count into its progress (setCopyProgress). threads: at most that many, never
    // more than the affinity mask allows.
    FileBatch(const QString& fromFolder, const QString& toFolder, Kind kind, unsigned threads = 4);
    ~FileBatch();   // waits for what was added
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // A file of the first folder, by its name in the listing, to the same name in the
    // second. Taken by the threads as they come, in the order added.
    void add(const QString& name);
    // Waits for every file added since the last wait and gives, in the order added, 0 for
    // each that went and the host errno of each that did not (ECANCELED: stopped before
    // or inside it). Nothing of a file that did not go is left in the target.
    std::vector<int> wait();
    // Files added and not yet waited for.
    std::size_t pending() const;

private:
    struct Shared;
    std::unique_ptr<Shared> s_;
};

} // namespace platform::fs

// DeleteTree and the quiet removals.
#include "Delete.h"

#include "PathOps.h"
#include "FileJob.h"

#include "platform/Fs.h"
#include "core/Helpers.h"

#include <optional>
#include <vector>

namespace fs = platform::fs;

namespace {


// The question about one protected file inside a tree, with its one-time offer. False
// when the file is to stay.
bool mayKill(FileJob& job, const QString& name, const QString& what, const QString& title,
             const QString& offer)
{
    const MsgResult r = job.ask(name + what, title, MsgButtons::YesNo, MsgIcon::None);
    if (r != MsgResult::Yes) return false;
    if (job.options.offerYesToAll) {
        job.options.offerYesToAll = false;
        const MsgResult all = job.ask(offer, QStringLiteral("Yes to all?"), MsgButtons::YesNo,
                                      MsgIcon::Question);
        if (all == MsgResult::Yes) job.options.askInTree = false;
    }
    return true;
}

// A link to a folder goes as a link; what it points to stays.
bool removeFolderLink(const QString& path)
{
    try {
        fs::removeFile(path);  // refuses a real folder and leaves it untouched
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

// Without a state nothing is asked: our own copies go quietly. parent and self: the folder
// as its parent's walk found it; without them it is opened by its path.
bool deleteTree(FileJob* st, const QString& folder, QString* why, const fs::OpenFolder* parent = nullptr,
                const fs::OpenFolder::Item* self = nullptr)
{
    const bool quiet = st == nullptr;
    const QString base = AddBackslash(folder);
    // Named by a path, a link to a folder is removed as a link: what it points to stays.
    if (!parent && fs::isLink(folder)) return removeFolderLink(folder);
    try {
        // A read-only folder keeps its contents from being removed on this host.
        if ((self ? self->attributes : fs::attributes(folder)) & fs::ReadOnly) ClearProtection(folder);
        std::optional<fs::OpenFolder> here;
        if (parent) here.emplace(*parent, *self);
        else here.emplace(folder);
        // Listed before the first removal, so the walk does not chase a changing folder.
        std::vector<fs::OpenFolder::Item> files, folders;
        here->list(files, folders, !quiet && st->options.askInTree);
        fs::sortByName(folders);
        for (const fs::OpenFolder::Item& sub : folders) {
            if (fs::stopRequested()) {
                if (why) *why = platform::errorDescription(ECANCELED);
                return false;
            }
            if (!quiet && (sub.attributes & (fs::ReadOnly | fs::Hidden | fs::System))) {
                const MsgResult r = st->ask(
                    base + sub.name() + QStringLiteral(" is a read-only folder. Delete anyway?"),
                    QStringLiteral("Confirmation"), MsgButtons::YesNo, MsgIcon::Exclamation);
                if (r != MsgResult::Yes) return false;   // kept by the user: nothing to say
            }
            if (sub.link) {
                here->remove(sub);   // the link itself, never what it points to
                CountRemoved();
                continue;
            }
            deleteTree(st, base + sub.name(), why, &*here, &sub);
        }
        // Files that raise no question go at once; the questions come in name order.
        std::vector<fs::OpenFolder::Item> asked;
        for (fs::OpenFolder::Item& f : files) {
            if (fs::stopRequested()) {
                if (why) *why = platform::errorDescription(ECANCELED);
                return false;
            }
            if (!quiet && st->options.askInTree && (f.attributes & (fs::ReadOnly | fs::System))) {
                asked.push_back(std::move(f));
                continue;
            }
            here->remove(f);
            CountRemoved();
        }
        fs::sortByName(asked);
        for (const fs::OpenFolder::Item& f : asked) {
            if (fs::stopRequested()) {
                if (why) *why = platform::errorDescription(ECANCELED);
                return false;
            }
            if (st->options.askInTree && (f.attributes & fs::ReadOnly)
                && !mayKill(*st, f.name(), QStringLiteral(" is read-only. Do you still wish to kill it?"),
                            QStringLiteral("Read-only file"), QStringLiteral("Delete all read-only files?")))
                continue;
            if (st->options.askInTree && (f.attributes & fs::System)
                && !mayKill(*st, f.name(), QStringLiteral(" is a system file. Do you still wish to kill it?"),
                            QStringLiteral("System file"), QStringLiteral("Delete all system files?")))
                continue;
            here->remove(f);
            CountRemoved();
        }
        here.reset();
        if (parent) parent->removeFolder(*self);
        else fs::removeFolder(folder);
        CountRemoved();
        return true;
    } catch (const platform::Error& e) {
        if (why) *why = e.description();
        return false;
    }
}

} // namespace

bool DeleteTree(FileJob& job, const QString& folder, QString* why)
{
    return deleteTree(&job, folder, why);
}

bool RemoveQuietly(const QString& path)
{
    if (!fs::exists(path)) return true;
    if (fs::isFolder(path)) {
        deleteTree(nullptr, path, nullptr);   // a link to a folder goes as a link
    } else {
        ClearProtection(path);
        try {
            fs::removeFile(path);
        } catch (const platform::Error&) {
        }
    }
    return !fs::exists(path);
}

bool RemoveExistingTarget(FileJob& job, const QString& path)
{
    if (fs::isFolder(path)) {
        job.options.askInTree = false;
        DeleteTree(job, path);
    } else {
        ClearProtection(path);
        fs::removeFile(path);
    }
    return !fs::exists(path);
}

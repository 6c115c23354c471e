// DeleteTree and the quiet removals.
#include "Delete.h"

#include "PathOps.h"
#include "WorkNotice.h"

#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include <optional>
#include <vector>

namespace fs = platform::fs;

namespace {


// The question about one protected file inside a tree, with its one-time offer. False
// when the file is to stay.
bool mayKill(VnState& st, const QString& name, const QString& what, const QString& title,
             const QString& offer)
{
    const MsgResult r = st.ui().messageBox(name + what, title, MsgButtons::YesNo, MsgIcon::None);
    WorkNotice::currentToFront();
    if (r != MsgResult::Yes) return false;
    if (st.OfferYesToAll) {
        st.OfferYesToAll = false;
        const MsgResult all = st.ui().messageBox(offer, QStringLiteral("Yes to all?"),
                                                 MsgButtons::YesNo, MsgIcon::Question);
        WorkNotice::currentToFront();
        if (all == MsgResult::Yes) st.AskInTree = false;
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
bool deleteTree(VnState* st, const QString& folder, const fs::OpenFolder* parent = nullptr,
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
        here->list(files, folders, !quiet && st->AskInTree);
        fs::sortByName(folders);
        for (const fs::OpenFolder::Item& sub : folders) {
            if (fs::stopRequested()) return false;
            if (!quiet && (sub.attributes & (fs::ReadOnly | fs::Hidden | fs::System))) {
                const MsgResult r = st->ui().messageBox(
                    base + sub.name() + QStringLiteral(" is a read-only folder. Delete anyway?"),
                    QStringLiteral("Confirmation"), MsgButtons::YesNo, MsgIcon::Exclamation);
                WorkNotice::currentToFront();
                if (r != MsgResult::Yes) return false;
            }
            if (sub.link) {
                here->remove(sub);   // the link itself, never what it points to
                CountRemoved();
                continue;
            }
            deleteTree(st, base + sub.name(), &*here, &sub);
        }
        // Files that raise no question go at once; the questions come in name order.
        std::vector<fs::OpenFolder::Item> asked;
        for (fs::OpenFolder::Item& f : files) {
            if (fs::stopRequested()) return false;
            if (!quiet && st->AskInTree && (f.attributes & (fs::ReadOnly | fs::System))) {
                asked.push_back(std::move(f));
                continue;
            }
            here->remove(f);
            CountRemoved();
        }
        fs::sortByName(asked);
        for (const fs::OpenFolder::Item& f : asked) {
            if (fs::stopRequested()) return false;
            if (st->AskInTree && (f.attributes & fs::ReadOnly)
                && !mayKill(*st, f.name(), QStringLiteral(" is read-only. Do you still wish to kill it?"),
                            QStringLiteral("Read-only file"), QStringLiteral("Delete all read-only files?")))
                continue;
            if (st->AskInTree && (f.attributes & fs::System)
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
    } catch (const platform::Error&) {
        return false;
    }
}

} // namespace

bool DeleteTree(VnState& st, const QString& folder)
{
    return deleteTree(&st, folder);
}

bool RemoveQuietly(const QString& path)
{
    if (!fs::exists(path)) return true;
    if (fs::isFolder(path)) {
        deleteTree(nullptr, path);   // a link to a folder goes as a link
    } else {
        ClearProtection(path);
        try {
            fs::removeFile(path);
        } catch (const platform::Error&) {
        }
    }
    return !fs::exists(path);
}

bool RemoveExistingTarget(VnState& st, const QString& path)
{
    if (fs::isFolder(path)) {
        st.AskInTree = false;
        DeleteTree(st, path);
    } else {
        ClearProtection(path);
        fs::removeFile(path);
    }
    return !fs::exists(path);
}

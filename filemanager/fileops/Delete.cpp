// DeleteTree and the quiet removals.
#include "Delete.h"

#include "PathOps.h"
#include "WorkNotice.h"

#include "platform/fs.h"
#include "startup/Helpers.h"
#include "startup/State.h"
#include "startup/UiPort.h"

namespace fs = platform::fs;

namespace {

void noticeToFront()
{
    if (WorkNotice* n = WorkNotice::current()) n->toFront();
}

// The question about one protected file inside a tree, with its one-time offer. False
// when the file is to stay.
bool mayKill(VnState& st, const QString& name, const QString& what, const QString& title,
             const QString& offer)
{
    const MsgResult r = st.ui().messageBox(name + what, title, MsgButtons::YesNo, MsgIcon::None);
    noticeToFront();
    if (r != MsgResult::Yes) return false;
    if (st.OfferYesToAll) {
        st.OfferYesToAll = false;
        const MsgResult all = st.ui().messageBox(offer, QStringLiteral("Yes to all?"),
                                                 MsgButtons::YesNo, MsgIcon::Question);
        noticeToFront();
        if (all == MsgResult::Yes) st.AskInTree = false;
    }
    return true;
}

// Without a state nothing is asked: our own copies go quietly.
bool deleteTree(VnState* st, const QString& folder)
{
    const bool quiet = st == nullptr;
    const QString base = AddBackslash(folder);
    try {
        // A read-only folder keeps its contents from being removed on this host.
        if (fs::attributes(folder) & fs::ReadOnly) ClearProtection(folder);
        for (const fs::Entry& sub : fs::listFolders(folder)) {
            const QString path = base + sub.name;
            if (!quiet && (sub.attributes & (fs::ReadOnly | fs::Hidden | fs::System))) {
                const MsgResult r = st->ui().messageBox(
                    path + QStringLiteral(" is a read-only folder. Delete anyway?"),
                    QStringLiteral("Confirmation"), MsgButtons::YesNo, MsgIcon::Exclamation);
                noticeToFront();
                if (r != MsgResult::Yes) return false;
            }
            if (RemoveFolderLink(path)) {
                CountRemoved();
                continue;
            }
            deleteTree(st, path);
        }
        // Listed before the first removal, so the walk does not chase a changing folder.
        const std::vector<fs::Entry> files = fs::listFiles(folder, QStringLiteral("*.*"), true, true);
        for (const fs::Entry& f : files) {
            const QString path = base + f.name;
            if (!quiet && st->AskInTree && (f.attributes & fs::ReadOnly)
                && !mayKill(*st, f.name, QStringLiteral(" is read-only. Do you still wish to kill it?"),
                            QStringLiteral("Read-only file"), QStringLiteral("Delete all read-only files?")))
                continue;
            if (!quiet && st->AskInTree && (f.attributes & fs::System)
                && !mayKill(*st, f.name, QStringLiteral(" is a system file. Do you still wish to kill it?"),
                            QStringLiteral("System file"), QStringLiteral("Delete all system files?")))
                continue;
            if (f.attributes & (fs::ReadOnly | fs::Hidden | fs::System)) ClearProtection(path);
            fs::removeFile(path);
            CountRemoved();
        }
        fs::removeFolder(folder);
        CountRemoved();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

} // namespace

bool RemoveFolderLink(const QString& path)
{
    try {
        fs::removeFile(path);  // refuses a real folder and leaves it untouched
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

bool DeleteTree(VnState& st, const QString& folder)
{
    return deleteTree(&st, folder);
}

bool RemoveQuietly(const QString& path)
{
    if (!fs::exists(path)) return true;
    if (fs::isFolder(path) && !RemoveFolderLink(path)) {
        deleteTree(nullptr, path);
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
    if (fs::isFolder(path) && !RemoveFolderLink(path)) {
        st.AskInTree = false;
        DeleteTree(st, path);
    } else {
        ClearProtection(path);
        fs::removeFile(path);
    }
    return !fs::exists(path);
}

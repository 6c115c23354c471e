// CopyEntries: the entry under the cursor to a typed name or folder, or the selection to
// a folder, asking before each overwrite.
#include "FileOps.h"

#include "CopySupport.h"
#include "Delete.h"
#include "FileJob.h"
#include "Merge.h"
#include "PathOps.h"
#include "Replace.h"
#include "Transfer.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

namespace fs = platform::fs;

namespace {

// Turns the typed answer into a target, hands the copying to RunFileJob, then re-reads both panels
// and puts the cursor back. For a single entry the overwrite question is settled before the job
// starts. For a selection, CopyItems gets one shared Overwrite value and fills a result list, and
// those results decide what is still selected afterwards. A platform::Error from the job leads to
// a re-read first and its message second.
const QString kCrLf = QStringLiteral("\r\n");
const QString kLfCr = QStringLiteral("\n\r");

void singleCopy(VnState& st)
{
    const int a = st.ActivePanel, o = OtherPanel(a);
    const QString here = st.Panel[a].PanelPath;
    const QString name = CursorStoredName(st, st.ActivePanel);
    // With an empty name, here + name would be the folder itself.
    if (name.isEmpty()) return;
    const std::optional<QString> answer = st.ui().inputBox(
        QStringLiteral("Copy ") + name + QStringLiteral(" to:") + kCrLf
            + QStringLiteral("(If no path specified, ") + here + QStringLiteral(" will be used)"),
        QStringLiteral("Enter filename"), st.Panel[o].PanelPath + name);
    if (!answer || answer->isEmpty()) return;

    QString target;
    if (answer->contains(QLatin1Char('\\'))) {
        const QString folder = FolderPart(*answer);
        if (!PathExists(folder) && MakePath(FolderAsTyped(*answer)).isEmpty()) {
            st.ui().showMessage(QStringLiteral("Can't find ") + folder, false);
            return;
        }
        target = answer->endsWith(QLatin1Char('\\')) ? *answer + name : *answer;
    } else {
        target = here + *answer;
    }
    const QString source = here + name;
    // Tested before the target's existence, or the source would be found there and offered for
    // replacement by itself.
    if (SamePath(source, target)) {
        st.ui().showMessage(kIntoItself, false);
        return;
    }
    const bool folder = fs::isFolder(source);
    // Refused before any question, so nothing inside the source is ever touched.
    if (folder && IsInside(target, source)) {
        st.ui().showMessage(kCopyOwnSubfolder, false);
        return;
    }
    const bool replace = fs::exists(target);
    if (replace) {
        target = SpelledOnDisk(target);   // what the question names is what is replaced
        if (const QString refusal = ContainingTargetRefusal(source, target, QStringLiteral("copy"));
            !refusal.isEmpty()) {
            st.ui().showMessage(refusal, false);
            return;
        }
        if (st.ui().messageBox(OverwriteText(target, source, kCrLf),
                               QStringLiteral("File already exists"), MsgButtons::YesNo,
                               MsgIcon::Question)
            != MsgResult::Yes)
            return;
    }
    try {
        const QString into = target.left(target.lastIndexOf(QLatin1Char('\\')) + 1);
        if (folder) {
            RunFileJob(st, QStringLiteral("Copying ") + name + QStringLiteral(" to ") + target + kLfCr
                               + QStringLiteral("please wait..."),
                       [&](FileJob& job) {
                           fs::removeCopyLeftovers(into);
                           CountForProgress(job, {source});
                           Overwrite overwrite = Overwrite::NotAsked;   // for the entries inside a merged folder
                           // Merging needs an existing target that MergesInto accepts; another
                           // existing target goes to ReplaceWithCopy, and only a fresh tree is
                           // dropped again here when its copy does not succeed.
                           if (replace && MergesInto(source, target))
                               MergeCopy(job, source, target, kCrLf, overwrite);
                           else if (replace)
                               ReplaceWithCopy(job, source, target);
                           else if (!CopyFolderTree(job, source, target))
                               DropStoppedCopy(job, target, false);   // nothing half made stays
                           return true;
                       });
        } else {
            const std::int64_t length = fs::fileLength(source);
            // A file exactly as long as the free space raises no question. FreeBytesOn gives 0 for
            // a drive that is not ready, so there even one byte asks. No leaves before the job
            // starts.
            if (length > FreeBytesOn(target) && !GoOnWithoutSpace(st.ui())) return;
            RunFileJob(st, QStringLiteral("Copying ") + name + QStringLiteral(" (")
                               + FormatBytes(length) + QStringLiteral(" byte")
                               + PluralSuffix(length) + QStringLiteral(" long) ")
                               + QStringLiteral(" to ") + target + kLfCr
                               + QStringLiteral("please wait..."),
                       [&](FileJob& job) {
                           fs::removeCopyLeftovers(into);
                           job.setTotals(1, length);
                           if (replace ? ReplaceWithCopy(job, source, target)
                                       : CopyFileReporting(job, source, target))
                               ClearCdReadOnly(job, target, source);
                           return true;
                       });
        }
    } catch (const platform::Error& e) {
        ReadBothPanels(st);
        st.ui().showMessage(e.description(), false);
        return;
    }
    ReadBothPanels(st);
    LocateEntryByPrefix(st, name, a);
    st.Panel[o].View.CursorBar = false;
    st.ui().panelChanged(o);
}

void multipleCopy(VnState& st)
{
    const int a = st.ActivePanel, o = OtherPanel(a);
    PanelState& ps = st.Panel[a];
    const QString here = ps.PanelPath;
    const QString remember = CaptionToFindAgain(st, st.ActivePanel);
    QString to = st.Panel[o].PanelPath;
    if (ps.selectedBytes() > FreeBytesOn(to) && !GoOnWithoutSpace(st.ui())) return;
    const std::int64_t count = ps.selectedCount();
    const QString files = FilesText(count);
    const std::optional<QString> answer =
        st.ui().inputBox(QStringLiteral("Copy ") + files + QStringLiteral(" to:"),
                         QStringLiteral("Copy multiple files"), to);
    if (!answer || answer->isEmpty()) return;
    to = AddBackslash(*answer);
    if (!PathExists(to) && MakePath(to).isEmpty()) {
        st.ui().showMessage(QStringLiteral("Can't find ") + to, false);
        return;
    }

    const SelectionItems selection = SelectedItems(st.Panel[a]);
    const std::vector<TransferItem>& items = selection.items;
    const std::vector<std::int64_t>& index = selection.index;
    // Entry k belongs to items[k] and index[k]. The loops below run to this list's size, not to
    // that of items.
    std::vector<ItemResult> results;
    bool stopped = false;
    bool whole;
    try {
        whole = RunFileJob(st, QStringLiteral("Copying ") + files + QStringLiteral(" (")
                                   + FormatBytes(ps.selectedBytes()) + QStringLiteral(" byte")
                                   + PluralSuffix(ps.selectedBytes()) + QStringLiteral(") to ") + to
                                   + kLfCr + QStringLiteral("please wait ..."),
                           [&](FileJob& job) {
                               CountForProgress(job, selection.files, selection.fileBytes, selection.folders);
                               Overwrite overwrite = Overwrite::NotAsked;
                               const bool w = CopyItems(job, items, to, overwrite, results);
                               // Copied out because the job is reachable only inside this
                               // callback, while StaysSelected needs the answer later.
                               stopped = job.stopped();
                               return w;
                           });
    } catch (const platform::Error& e) {
        ReadBothPanels(st);
        st.ui().showMessage(e.description(), false);
        return;
    }
    // The indexes still fit because the listing is unchanged. With index 2, 5, 7 and two results,
    // both Done, entries 2 and 5 are deselected and 7 stays selected.
    if (!whole) {
        // Ended early: what was copied is deselected, the panels are not read again.
        for (std::size_t k = 0; k < results.size(); ++k)
            if (results[k].outcome == ItemOutcome::Done) st.Panel[a].deselect(index[k]);
        st.ui().panelChanged(a);
        return;
    }
    // Names are kept, not indexes, because an entry can stand elsewhere in the new listing.
    std::vector<QString> failed;   // stay selected after the re-read
    for (std::size_t k = 0; k < results.size(); ++k)
        if (StaysSelected(results[k], stopped)) failed.push_back(items[k].name);
    for (int p : {1, 2})
        st.Panel[p].clearSelection();
    ReadBothPanels(st);
    // A failure here is dropped: the copying is over and the panels are already read.
    try {
        fs::setCurrentFolder(st.Panel[a].PanelPath);
    } catch (const platform::Error&) {
    }
    // Needs the new listing, and the selection cleared above, so that only the failed entries end
    // up selected.
    Reselect(st.Panel[a], failed);
    LocateEntryByPrefix(st, remember, a);
}

} // namespace

// One selected entry is enough for multipleCopy, so the entry under the cursor counts only with
// nothing selected, and a copy under a new name is possible only then.
void CopyEntries(VnState& st)
{
    if (st.Panel[st.ActivePanel].selectedCount() > 0)
        multipleCopy(st);
    else
        singleCopy(st);
}

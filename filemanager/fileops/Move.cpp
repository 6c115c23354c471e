// MoveEntries (the selection into a folder, or the cursor entry to a typed path) and
// RenameEntry (the cursor entry under a new name in its own folder).
#include "FileOps.h"

#include "CopySupport.h"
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

const QString kCrLf = QStringLiteral("\r\n");
const QString kLfCr = QStringLiteral("\n\r");

// The label after the cursor, else the one before: where the cursor goes when the entry
// under it leaves the panel.
QString neighbourCaption(const VnState& st)
{
    // SlotCount is one past the last slot. With the cursor on slot 4 of 5, the test 4 < 4 fails
    // and slot 3 is taken. A lone entry at slot 0 would give -1, which the max turns back into 0,
    // so its own caption is returned.
    const int a = st.ActivePanel;
    const PanelState& ps = st.Panel[a];
    std::int64_t n = ps.CursorSlot < ps.View.SlotCount - 1
                             && !SlotCaption(st, a, ps.CursorSlot + 1).isEmpty()
                         ? ps.CursorSlot + 1 : ps.CursorSlot - 1;
    return SlotCaption(st, a, std::max<std::int64_t>(n, 0));
}

// The exception may have come after some entries had already moved, so both panels are read again
// before the error is shown. The waiting message is closed first so that it doesn't stay up beside
// the error text.
void afterUnexpected(VnState& st, const platform::Error& e)
{
    st.ui().closeMessage();
    ReadPanel(st, 2);
    ReadPanel(st, 1);
    st.Panel[st.ActivePanel].View.CursorBar = false;
    st.ui().panelChanged(st.ActivePanel);
    st.ui().showMessage(e.description(), false);
}

void multipleMove(VnState& st)
{
    const int a = st.ActivePanel, o = OtherPanel(a);
    PanelState& ps = st.Panel[a];
    const QString here = ps.PanelPath;
    // Taken before the job, while the cursor still stands on the old listing. It is empty when the
    // cursor entry is itself selected, since that entry is about to leave.
    const QString remember = CaptionToFindAgain(st, st.ActivePanel);
    const std::int64_t count = ps.selectedCount();
    const QString files = FilesText(count);
    const std::optional<QString> answer = st.ui().inputBox(
        QStringLiteral("Move ") + files + QStringLiteral(" to: ") + kLfCr
            + QStringLiteral("(Specify destination folder)"),
        QStringLiteral("Move selected files"), st.Panel[o].PanelPath);
    if (!answer || answer->isEmpty()) return;
    // MakePath runs only for a folder that doesn't exist yet, and its empty result means the
    // folder could not be created. Nothing has been moved at this point.
    if (!PathExists(*answer) && MakePath(*answer).isEmpty()) {
        st.ui().showMessage(QStringLiteral("Can't find ") + *answer, false);
        return;
    }
    const QString to = AddBackslash(*answer);
    // Moving into the folder the entries already lie in would change nothing. The trailing
    // backslash added above gives the typed path the form of the panel path, to which captions are
    // appended directly.
    if (SamePath(to, here)) return;
    const SelectionItems selection = SelectedItems(st.Panel[a]);
    // items, index and results run in parallel: position k means the same entry in all three. Both
    // references point into selection, which must therefore outlive the job and the loops after
    // it.
    const std::vector<TransferItem>& items = selection.items;
    const std::vector<std::int64_t>& index = selection.index;
    std::vector<ItemResult> results;
    bool stopped = false;
    try {
        const bool whole = RunFileJob(
            st, QStringLiteral("Moving ") + files + QStringLiteral(" to ") + to + kLfCr
                    + QStringLiteral("please wait..."),
            [&](FileJob& job) {
                CountMoveForProgress(job, selection, to);
                // One state for the whole selection, so an answer covering all files carries over
                // from one item to the next.
                Overwrite overwrite = Overwrite::NotAsked;
                const bool w = MoveItems(job, items, to, overwrite, results);
                // Copied out because the job object is reachable only inside this lambda, while
                // the reselection below needs to know whether it was stopped.
                stopped = job.stopped();
                return w;
            });
        // The job did not run to its end. This path doesn't read the panels again, so the entry
        // numbers taken before the job are used to deselect what was moved; the rest stays
        // selected for another try.
        if (!whole) {
            for (std::size_t k = 0; k < results.size(); ++k)
                if (results[k].outcome == ItemOutcome::Done) st.Panel[a].deselect(index[k]);
            st.ui().panelChanged(a);
            return;
        }
        // Entries left one folder and may have arrived in the one the other panel shows, so both
        // are read.
        ReadPanel(st, 2);
        ReadPanel(st, 1);
    } catch (const platform::Error& e) {
        afterUnexpected(st, e);
        return;
    }
    std::vector<QString> failed;
    // Reading the panels has renumbered the entries, so index no longer applies and the entries to
    // select again are carried over by name.
    for (std::size_t k = 0; k < results.size(); ++k)
        if (StaysSelected(results[k], stopped)) failed.push_back(items[k].name);
    Reselect(st.Panel[a], failed);
    LocateEntryByPrefix(st, remember, a);
}

void singleMove(VnState& st)
{
    const int a = st.ActivePanel, o = OtherPanel(a);
    const QString here = st.Panel[a].PanelPath;
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty()) return;
    // Must be read before the move, because afterwards the entry and its slot are gone from the
    // listing.
    const QString remember = neighbourCaption(st);
    const QString name = StoredName(here + caption);
    const QString there = st.Panel[o].PanelPath;
    const std::optional<QString> typed = st.ui().inputBox(
        QStringLiteral("Rename ") + name + QStringLiteral(" to:") + kCrLf + there + name + kCrLf
            + QStringLiteral("(If no path specified, path ") + here + QStringLiteral(" will be used)"),
        QStringLiteral("Rename file"), there + name);
    // The comparison is exact, so a name that differs just in letter case still goes on.
    if (!typed || typed->isEmpty() || *typed == here + caption) return;
    QString answer = typed->contains(QLatin1Char('\\')) ? *typed : here + *typed;
    if (!PathExists(FolderPart(answer)) && MakePath(FolderAsTyped(answer)).isEmpty()) return;
    if (answer.endsWith(QLatin1Char('\\'))) answer += caption;
    const QString source = here + caption;
    const bool folder = fs::isFolder(source);
    // A folder can't be moved below itself. This is tested before the job starts, so nothing has
    // been touched yet.
    if (folder && IsInside(answer, source)) {
        st.ui().showMessage(kMoveOwnSubfolder, false);
        return;
    }
    try {
        const bool whole = RunFileJob(
            st, QStringLiteral("Moving ") + source + QStringLiteral(" to ") + answer + kLfCr
                    + QStringLiteral("please wait..."),
            [&](FileJob& job) {
                Overwrite overwrite = Overwrite::NotAsked;   // for the entries inside a merged folder
                // A folder bound for another drive is dealt with first, whether or not the target
                // exists. It is merged when a real folder is already there; otherwise
                // MoveFolderAcross takes it. Counting comes first so that progress has a total.
                if (folder && !SameDrive(answer, here)) {
                    CountForProgress(job, {source});
                    if (MergesInto(source, answer)) MergeMove(job, source, answer, true, overwrite);
                    else MoveFolderAcross(job, source, answer);
                } else if (fs::exists(answer) && !SamePath(answer, source)) {
                    answer = SpelledOnDisk(answer);
                    // Replacing a folder that holds the source would delete the source with it.
                    // Moving C:\A\B\x onto C:\A\B ends here, before any question is asked.
                    if (fs::isFolder(answer) && IsInside(source, answer)) {
                        job.endWith(ContainingTargetRefusal(source, answer, QStringLiteral("move")));
                        return false;
                    }
                    // Anything but Yes returns false, and the caller then leaves without reading
                    // the panels, as nothing has changed.
                    if (job.ask(QStringLiteral("Overwrite existing ") + answer + QStringLiteral("?"),
                                QStringLiteral("File already exists"), MsgButtons::YesNo,
                                MsgIcon::Question)
                        != MsgResult::Yes)
                        return false;
                    if (folder && MergesInto(source, answer)) MergeMove(job, source, answer, false, overwrite);
                    else ReplaceWithMove(job, source, answer);
                } else {
                    // Within one drive the move needs no count of its contents, so just a move to
                    // another drive is counted.
                    if (!SameDrive(answer, here)) CountForProgress(job, {source});
                    MoveReporting(job, source, answer);
                }
                // True even when the move reported a failure: part of the work may be done, so the
                // panels must still be read again.
                return true;
            });
        if (!whole) return;
        ReadPanel(st, 2);
        ReadPanel(st, 1);
    } catch (const platform::Error& e) {
        afterUnexpected(st, e);
        return;
    }
    LocateEntryByPrefix(st, remember, a);
}

} // namespace

void MoveEntries(VnState& st)
{
    if (st.Panel[st.ActivePanel].selectedCount() > 0)
        multipleMove(st);
    else
        singleMove(st);
}

void RenameEntry(VnState& st)
{
    const int a = st.ActivePanel;
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty() || caption == QLatin1String("..")) return;
    const QString here = st.Panel[a].PanelPath;
    const QString name = StoredName(here + caption);
    const std::optional<QString> answer = st.ui().inputBox(
        QStringLiteral("Enter new filename for ") + name, QStringLiteral("Rename file"), name);
    // A backslash would lead to another folder, and renaming stays within this one. Such an answer
    // is dropped without a message.
    if (!answer || answer->isEmpty() || answer->contains(QLatin1Char('\\'))) return;
    const QString source = here + caption;
    QString target = here + *answer;
    try {
        // When the new name differs from the old just in letter case, the entry found is the
        // source itself. "readme" to "README" therefore skips the questions and goes to the plain
        // rename.
        if (fs::exists(target) && UpperCase(caption) != UpperCase(*answer)) {
            target = SpelledOnDisk(target);
            if (st.ui().messageBox(QStringLiteral("Overwrite ") + target + LengthAndDate(target)
                                       + QStringLiteral("?"),
                                   QStringLiteral("File already exists"), MsgButtons::YesNo,
                                   MsgIcon::Question)
                != MsgResult::Yes)
                return;
            // A negative value means the attributes could not be read, and its bits must not be
            // tested. The second question is for read-only files; folders go without it.
            const int attrs = fs::attributes(target);
            if (!fs::isFolder(target) && attrs >= 0 && (attrs & fs::ReadOnly)
                && st.ui().messageBox(FileNamePart(target) + QStringLiteral(" is read-only. Proceed anyway?"),
                                      QStringLiteral("Read-only file"), MsgButtons::YesNo,
                                      MsgIcon::Question)
                       != MsgResult::Yes)
                return;
            // The questions are answered; the replacement itself runs as a job.
            RunFileJob(st, QString(), [&](FileJob& job) {
                Overwrite overwrite = Overwrite::NotAsked;
                if (MergesInto(source, target)) MergeMove(job, source, target, false, overwrite);
                else ReplaceWithMove(job, source, target);
                return true;
            });
        } else {
            RunFileJob(st, QString(), [&](FileJob& job) { return MoveReporting(job, source, target); });
        }
        ReadPanel(st, a);
        // The other panel is stale only when it shows the same folder.
        if (st.Panel[1].PanelPath == st.Panel[2].PanelPath) ReadPanel(st, OtherPanel(a));
    } catch (const platform::Error& e) {
        ReadPanel(st, 1);
        ReadPanel(st, 2);
        st.ui().showMessage(e.description(), false);
        return;
    }
    // The cursor follows the entry to its new name, unlike after a move, where it goes to a
    // neighbour.
    LocateEntryByPrefix(st, *answer, a);
}

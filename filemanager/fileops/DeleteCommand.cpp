// DeleteEntries: the selection of the active panel, or the entry under its cursor.
#include "FileOps.h"

#include "Delete.h"
#include "PathOps.h"
#include "TrashEntries.h"
#include "WorkNotice.h"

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

bool sameFolders(const VnState& st)
{
    return st.Panel[1].PanelPath == st.Panel[2].PanelPath;
}

// The other panel showed a folder that has just gone: it falls back to its drive's root.
void leaveDeletedFolder(VnState& st, const QString& path)
{
    PanelState& other = st.Panel[3 - st.ActivePanel];
    if (UpperCase(other.PanelPath).startsWith(UpperCase(path))) {
        other.PanelPath = other.PanelDrive + QStringLiteral(":\\");
        ReadPanel(st, 3 - st.ActivePanel);
    }
}

void rereadAfterDelete(VnState& st)
{
    ReadPanel(st, st.ActivePanel);
    if (sameFolders(st)) ReadPanel(st, 3 - st.ActivePanel);
}

enum class Removal { Gone, Kept, Cancelled };

// One entry of a selection or a drop: a folder with everything in it, or a file after the
// read-only question (readOnlyState: 0 not asked about all, 1 ask each, 2 delete all).
Removal deleteOne(VnState& st, const QString& path, WorkNotice& notice, int& readOnlyState,
                  bool toTrash)
{
    // One reading tells a folder and any protection (followed links, as isFolder does).
    const int attrs = fs::attributes(path);
    if (toTrash) {
        const TrashStep t = TrashOrAsk(st, path);
        notice.toFront();
        if (t == TrashStep::Cancel) {
            notice.close();
            return Removal::Cancelled;
        }
        if (t == TrashStep::Keep) return Removal::Kept;
        if (t == TrashStep::Trashed) {
            if (attrs >= 0 && (attrs & fs::Directory)) leaveDeletedFolder(st, path);
            CountRemoved();
            return Removal::Gone;
        }
    }
    if (attrs >= 0 && (attrs & fs::Directory)) {
        st.AskInTree = false;
        DeleteTree(st, path);   // a link to a folder goes as a link
        leaveDeletedFolder(st, path);
        return Removal::Gone;
    }
    if (attrs >= 0 && (attrs & fs::ReadOnly) && readOnlyState < 2) {
        const MsgResult r = st.ui().messageBox(
            path + QStringLiteral(" is read-only. Do you still wish to kill it?"),
            QStringLiteral("Read-only file"), MsgButtons::YesNoCancel, MsgIcon::Question);
        notice.toFront();
        if (r == MsgResult::Cancel) {
            notice.close();
            return Removal::Cancelled;
        }
        if (r != MsgResult::Yes) return Removal::Kept;
        if (readOnlyState == 0)
            readOnlyState = st.ui().messageBox(QStringLiteral("Delete all read-only files?"),
                                               QStringLiteral("Yes to all?"), MsgButtons::YesNo,
                                               MsgIcon::Question) == MsgResult::Yes ? 2 : 1;
        notice.toFront();
    }
    ClearProtection(path, attrs);
    fs::removeFile(path);
    CountRemoved();
    return Removal::Gone;
}

void deleteSelection(VnState& st, bool forGood)
{
    const bool toTrash = GoesToTrash(st, forGood);
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[a];
    const QString here = ps.PanelPath;
    const QString remember = CaptionToFindAgain(st);
    const std::int64_t count = ps.SelectedCount;
    const QString files = FilesText(count);
    if (st.ui().messageBox(toTrash ? TrashQuestion(files, here)
                                   : QStringLiteral("Sure to kill ") + files + QStringLiteral(" in ")
                                         + here + QStringLiteral("?"),
                           QStringLiteral("Confirm"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;

    // The record may be re-read under us (the other panel showing the same folder).
    const std::vector<QString> names = ps.Record.Names;
    std::vector<bool> selected(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) selected[i] = IsSelected(st, a, std::int64_t(i));

    WorkNotice notice(st, QStringLiteral("Deleting ") + files + QStringLiteral(" in ") + here);
    const fs::HeldFolder in(here);   // found once for all the names in it
    int readOnlyState = 0;   // 0 not asked about all, 1 ask each, 2 delete all
    QString path;
    try {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!selected[i]) continue;
            path = here + names[i];
            if (path.endsWith(QLatin1Char('.'))) continue;
            st.ui().processEvents();
            if (fs::stopRequested()) break;
            const Removal r = deleteOne(st, path, notice, readOnlyState, toTrash);
            if (r == Removal::Cancelled) return;
            if (r == Removal::Kept) continue;
            SelectedEntryDeleted(st, a);
        }
    } catch (const platform::Error& e) {
        // Whatever went stays gone; the panels show what is left, the failure is said.
        notice.close();
        rereadAfterDelete(st);
        LocateEntryByPrefix(st, remember, a);
        st.ui().showMessage(QStringLiteral("Sorry, can't kill ") + path + kCrLf + e.description(), false);
        return;
    }
    notice.close();
    rereadAfterDelete(st);
    LocateEntryByPrefix(st, remember, a);
}

void deleteCursorEntry(VnState& st, bool forGood)
{
    const bool toTrash = GoesToTrash(st, forGood);
    const int a = st.ActivePanel;
    const PanelState& ps = st.Panel[a];
    const QString caption = CursorCaption(st);
    const QString path = ps.PanelPath + caption;
    std::int64_t n = ps.CursorSlot < ps.View.SlotCount - 1
                             && !SlotCaption(st, a, ps.CursorSlot + 1).isEmpty()
                         ? ps.CursorSlot + 1 : ps.CursorSlot - 1;
    n = std::max<std::int64_t>(n, 0);
    const QString remember = SlotCaption(st, a, n);

    if (caption.isEmpty() || path.endsWith(QLatin1Char('.'))) return;
    if (st.ui().messageBox(toTrash ? TrashQuestion(path)
                                   : QStringLiteral("Do you wish to delete ") + path + QStringLiteral("?"),
                           QStringLiteral("Confirm delete"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;

    const auto relocate = [&] {
        rereadAfterDelete(st);
        if (!SlotCaption(st, a, 0).isEmpty()) LocateEntryByPrefix(st, remember, a);
    };
    if (toTrash) {
        const bool folder = fs::isFolder(path);
        const TrashStep t = TrashOrAsk(st, path);
        if (t == TrashStep::Keep || t == TrashStep::Cancel) return;
        if (t == TrashStep::Trashed) {
            if (folder) leaveDeletedFolder(st, AddBackslash(path));
            relocate();
            return;
        }
    }
    if (fs::isFolder(path)) {   // a link to a folder goes as a link
        st.AskInTree = true;
        st.OfferYesToAll = true;
        {
            WorkNotice notice(st, QStringLiteral("Deleting ") + path + kCrLf + QStringLiteral("please wait..."));
            DeleteTree(st, path);
        }
        leaveDeletedFolder(st, AddBackslash(path));
        relocate();
        return;
    }
    const int attrs = fs::attributes(path);
    if (attrs >= 0 && (attrs & fs::ReadOnly)) {
        if (st.ui().messageBox(path + QStringLiteral(" is read-only. Do you still wish to kill it?"),
                               QStringLiteral("Read-only file"), MsgButtons::YesNo, MsgIcon::None)
            != MsgResult::Yes)
            return;
    }
    if (attrs >= 0 && (attrs & fs::System)) {
        if (st.ui().messageBox(path + QStringLiteral(" is a system file. Do you still wish to kill it?"),
                               QStringLiteral("System file"), MsgButtons::YesNo, MsgIcon::None)
            != MsgResult::Yes)
            return;
    }
    QString failure;
    try {
        ClearProtection(path);
        fs::removeFile(path);
    } catch (const platform::Error& e) {
        failure = e.description();
    }
    relocate();
    if (fs::exists(path))
        st.ui().showMessage(QStringLiteral("Sorry, can't kill ") + path
                                + (failure.isEmpty() ? QString() : kCrLf + failure), false);
}

} // namespace

void DeleteDroppedFiles(VnState& st, const std::vector<QString>& files)
{
    if (files.empty()) return;
    const bool toTrash = GoesToTrash(st, false);
    const std::size_t n = files.size();
    const QString text = FilesText(std::int64_t(n));
    if (st.ui().messageBox(toTrash ? QStringLiteral("Sure to move ") + text + QStringLiteral(" to the Trash?")
                                   : QStringLiteral("Sure to kill ") + text + QStringLiteral("?"),
                           QStringLiteral("Confirm"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    WorkNotice notice(st, QStringLiteral("Deleting ") + text + kCrLf + QStringLiteral("please wait..."));
    int readOnlyState = 0;
    QString path;
    std::size_t tried = 0;
    try {
        for (const QString& f : files) {
            path = f;
            ++tried;
            // A drive root or a parent link is never taken for a folder to delete.
            if (path.size() <= 3 || path.endsWith(QLatin1Char('.'))) continue;
            st.ui().processEvents();
            if (fs::stopRequested()) break;
            if (deleteOne(st, path, notice, readOnlyState, toTrash) == Removal::Cancelled) return;
        }
    } catch (const platform::Error& e) {
        notice.close();
        ReadBothPanels(st);   // the dropped files may have stood in either panel's folder
        // The first failure ends the drop; what was left is said.
        const std::size_t left = n - tried;
        st.ui().showMessage(QStringLiteral("Sorry, can't kill ") + path + kCrLf + e.description()
                                + (left == 0 ? QString()
                                             : kCrLf + kCrLf + QStringLiteral("The drop ended there: ")
                                                   + FilesText(std::int64_t(left))
                                                   + (left == 1 ? QStringLiteral(" was") : QStringLiteral(" were"))
                                                   + QStringLiteral(" not deleted.")),
                            false);
        return;
    }
    notice.close();
    ReadBothPanels(st);
}

void DeleteEntries(VnState& st, bool forGood)
{
    if (st.Panel[st.ActivePanel].SelectedCount > 0)
        deleteSelection(st, forGood);
    else
        deleteCursorEntry(st, forGood);
}

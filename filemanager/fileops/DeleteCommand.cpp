// DeleteEntries: the selection of the active panel, or the entry under its cursor.
#include "FileOps.h"

#include "Delete.h"
#include "PathOps.h"
#include "TrashEntries.h"
#include "FileJob.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/FileBatch.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include <QHash>

#include <algorithm>
#include <cerrno>

#include <optional>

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
    PanelState& other = st.Panel[OtherPanel(st.ActivePanel)];
    if (UpperCase(other.PanelPath).startsWith(UpperCase(path))) {
        other.PanelPath = other.PanelDrive + QStringLiteral(":\\");
        ReadPanel(st, OtherPanel(st.ActivePanel));
    }
}

void rereadAfterDelete(VnState& st)
{
    ReadPanel(st, st.ActivePanel);
    if (sameFolders(st)) ReadPanel(st, OtherPanel(st.ActivePanel));
}

enum class Removal { Gone, Kept, Cancelled };
// Read-only files of a deletion of several: nobody asked about all yet, ask for each, or
// delete all without asking.
enum class ReadOnlyKills { NotAsked, EachFile, All };

// The read-only question of a deletion of several, with its one offer to stop asking.
Removal askReadOnly(FileJob& job, const QString& path, ReadOnlyKills& readOnly)
{
    const MsgResult r = job.ask(path + QStringLiteral(" is read-only. Do you still wish to kill it?"),
                                QStringLiteral("Read-only file"), MsgButtons::YesNoCancel,
                                MsgIcon::Question);
    if (r == MsgResult::Cancel) return Removal::Cancelled;
    if (r != MsgResult::Yes) return Removal::Kept;
    if (readOnly == ReadOnlyKills::NotAsked)
        readOnly = job.ask(QStringLiteral("Delete all read-only files?"), QStringLiteral("Yes to all?"),
                           MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
                       ? ReadOnlyKills::All : ReadOnlyKills::EachFile;
    return Removal::Gone;
}

// One entry of a selection or a drop, on the job's thread: a folder with everything in it,
// or a file after the read-only question. folder tells which it was.
Removal deleteOne(FileJob& job, const QString& path, ReadOnlyKills& readOnly, bool* folder,
                  bool toTrash)
{
    // One reading tells a folder and any protection (followed links, as isFolder does).
    const int attrs = fs::attributes(path);
    *folder = attrs >= 0 && (attrs & fs::Directory);
    if (toTrash) {
        const TrashStep t = TrashOrAsk(job, path);
        if (t == TrashStep::Cancel) return Removal::Cancelled;
        if (t == TrashStep::Keep) return Removal::Kept;
        if (t == TrashStep::Trashed) {
            CountRemoved();
            return Removal::Gone;
        }
    }
    if (*folder) {
        job.options.askInTree = false;
        DeleteTree(job, path);   // a link to a folder goes as a link
        return Removal::Gone;
    }
    if (attrs >= 0 && (attrs & fs::ReadOnly) && readOnly != ReadOnlyKills::All) {
        const Removal r = askReadOnly(job, path, readOnly);
        if (r != Removal::Gone) return r;
    }
    ClearProtection(path, attrs);
    fs::removeFile(path);
    CountRemoved();
    return Removal::Gone;
}

// A deletion of several entries as a job: each path in turn (a drive root or a parent link
// is never taken for a folder to delete). gone gets the folders that went, for the panels;
// at holds the path being worked on when an error ends it. False after Cancel.
bool deleteAll(VnState& st, const QString& notice, const std::vector<QString>& paths,
               std::vector<QString>& goneFolders, std::vector<bool>& gone, QString& at,
               bool toTrash, const QString& allIn = {})
{
    gone.assign(paths.size(), false);
    return RunFileJob(st, notice, [&](FileJob& job) {
        std::optional<fs::HeldFolder> in;   // found once for all the names in it
        // A selection's files are found in one reading of their folder, with what the
        // read-only question needs, and removed inside it: no path is resolved for them.
        std::optional<fs::OpenFolder> dir;
        std::vector<fs::OpenFolder::Item> files, folders;
        QHash<QString, const fs::OpenFolder::Item*> fileNamed;
        if (!allIn.isEmpty()) in.emplace(allIn);
        if (!allIn.isEmpty() && !toTrash) {
            try {
                dir.emplace(allIn);
                dir->listForRemoval(files, folders);
                fileNamed.reserve(qsizetype(files.size()));
                for (const fs::OpenFolder::Item& f : files) fileNamed.insert(f.name(), &f);
            } catch (const platform::Error&) {
                dir.reset();   // each entry by its path, below
            }
        }
        const auto listedFile = [&](const QString& path) -> const fs::OpenFolder::Item* {
            return dir ? fileNamed.value(path.mid(allIn.size()), nullptr) : nullptr;
        };
        std::vector<QString> trees;
        std::int64_t plainFiles = 0;
        for (const QString& p : paths)
            if (listedFile(p)) ++plainFiles;
            else trees.push_back(p);
        CountForProgress(job, plainFiles, 0, trees);
        ReadOnlyKills readOnly = ReadOnlyKills::NotAsked;
        // The listed files that raise no question go on a few threads. Before a question,
        // or any other entry, every file handed on has gone, so the questions still come
        // in item order; a file the threads could not remove is removed one by one again,
        // which says why.
        std::optional<fs::FileBatch> batch;
        if (dir && paths.size() > 1) {
            try {
                batch.emplace(allIn, QString(), fs::FileBatch::Kind::Remove);
            } catch (const platform::Error&) {
                // one by one, below
            }
        }
        std::vector<std::size_t> taken;
        const auto settle = [&] {
            if (taken.empty()) return;
            const std::vector<int> errors = batch->wait();
            std::vector<std::size_t> again;
            for (std::size_t k = 0; k < taken.size(); ++k) {
                if (errors[k] == 0) gone[taken[k]] = true;
                else if (errors[k] != ECANCELED) again.push_back(taken[k]);
            }
            taken.clear();
            for (std::size_t i : again) {
                if (job.stopped()) return;
                at = paths[i];
                dir->remove(*listedFile(paths[i]));
                CountRemoved();
                gone[i] = true;
            }
        };
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (job.stopped()) break;
            if (const fs::OpenFolder::Item* f = listedFile(paths[i])) {
                const bool asks = (f->attributes & fs::ReadOnly) && readOnly != ReadOnlyKills::All;
                if (batch && !asks) {
                    batch->add(f->name());
                    taken.push_back(i);
                    if (taken.size() >= 4096) settle();   // a failure is said before many more go
                    continue;
                }
                settle();
                if (job.stopped()) break;
                at = paths[i];
                const Removal r = asks ? askReadOnly(job, paths[i], readOnly) : Removal::Gone;
                if (r == Removal::Cancelled) return job.stopped();
                if (r == Removal::Kept) continue;
                dir->remove(*f);   // a read-only one too: it was asked about
                CountRemoved();
                gone[i] = true;
                continue;
            }
            settle();
            if (job.stopped()) break;
            at = paths[i];
            bool folder = false;
            const Removal r = deleteOne(job, paths[i], readOnly, &folder, toTrash);
            if (r == Removal::Cancelled) return job.stopped();
            if (r == Removal::Kept) continue;
            gone[i] = true;
            if (folder) goneFolders.push_back(paths[i]);
        }
        settle();
        return true;
    });
}

void deleteSelection(VnState& st, bool forGood)
{
    const bool toTrash = GoesToTrash(st.S, forGood);
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[a];
    const QString here = ps.PanelPath;
    const QString remember = CaptionToFindAgain(st, st.ActivePanel);
    const std::int64_t count = ps.selectedCount();
    const QString files = FilesText(count);
    if (st.ui().messageBox(toTrash ? TrashQuestion(files, here)
                                   : QStringLiteral("Sure to kill ") + files + QStringLiteral(" in ")
                                         + here + QStringLiteral("?"),
                           QStringLiteral("Confirm"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;

    // Taken before the job: the record is re-read afterwards.
    const std::vector<QString>& names = ps.Record.Names;
    std::vector<QString> paths;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!st.Panel[a].isSelected(std::int64_t(i))) continue;
        const QString path = here + names[i];
        if (!path.endsWith(QLatin1Char('.'))) paths.push_back(path);
    }
    std::vector<QString> goneFolders;
    std::vector<bool> gone;
    QString path;
    const auto done = [&] {
        for (bool g : gone)
            if (g) st.Panel[a].selectedEntryDeleted();
        for (const QString& f : goneFolders) leaveDeletedFolder(st, f);
    };
    try {
        if (!deleteAll(st,
                       (toTrash ? QStringLiteral("Moving ") : QStringLiteral("Deleting ")) + files
                           + QStringLiteral(" in ") + here
                           + (toTrash ? QStringLiteral(" to the Trash") : QString()),
                       paths, goneFolders, gone, path, toTrash, here)) {
            done();
            return;   // Cancel: the panels keep their listing until they are next read
        }
    } catch (const platform::Error& e) {
        // Whatever went stays gone; the panels show what is left, the failure is said.
        done();
        rereadAfterDelete(st);
        LocateEntryByPrefix(st, remember, a);
        st.ui().showMessage(QStringLiteral("Sorry, can't kill ") + path + kCrLf + e.description(), false);
        return;
    }
    done();
    rereadAfterDelete(st);
    LocateEntryByPrefix(st, remember, a);
}

void deleteCursorEntry(VnState& st, bool forGood)
{
    const bool toTrash = GoesToTrash(st.S, forGood);
    const int a = st.ActivePanel;
    const PanelState& ps = st.Panel[a];
    const QString caption = CursorCaption(st, st.ActivePanel);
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
        const TrashStep t = TrashOrAsk(st.ui(), path);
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
        RunFileJob(st, QStringLiteral("Deleting ") + path + kCrLf + QStringLiteral("please wait..."),
                   [&](FileJob& job) {
                       CountForProgress(job, {path});
                       DeleteTree(job, path);
                       return true;
                   });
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
    const std::size_t n = files.size();
    const QString text = FilesText(std::int64_t(n));
    const bool toTrash = GoesToTrash(st.S, false);
    if (st.ui().messageBox(toTrash ? QStringLiteral("Sure to move ") + text + QStringLiteral(" to the Trash?")
                                   : QStringLiteral("Sure to kill ") + text + QStringLiteral("?"),
                           QStringLiteral("Confirm"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    std::vector<QString> paths;
    for (const QString& f : files)
        if (f.size() > 3 && !f.endsWith(QLatin1Char('.'))) paths.push_back(f);
    std::vector<QString> goneFolders;
    std::vector<bool> gone;
    QString path;
    try {
        if (!deleteAll(st, QStringLiteral("Deleting ") + text + kCrLf + QStringLiteral("please wait..."),
                       paths, goneFolders, gone, path, toTrash)) {
            for (const QString& f : goneFolders) leaveDeletedFolder(st, f);
            return;
        }
    } catch (const platform::Error& e) {
        for (const QString& f : goneFolders) leaveDeletedFolder(st, f);
        ReadBothPanels(st);   // the dropped files may have stood in either panel's folder
        // The first failure ends the drop; what was left is said.
        const auto at = std::find(files.begin(), files.end(), path);
        const std::size_t tried = at == files.end() ? n : std::size_t(at - files.begin()) + 1;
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
    for (const QString& f : goneFolders) leaveDeletedFolder(st, f);
    ReadBothPanels(st);
}

void DeleteEntries(VnState& st, bool forGood)
{
    if (st.Panel[st.ActivePanel].selectedCount() > 0)
        deleteSelection(st, forGood);
    else
        deleteCursorEntry(st, forGood);
}

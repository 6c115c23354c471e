/*
 * Deletes files named by a result list and moves the active panel to one of them. Deletion works
 * on a FoundList whose lines and selection flags share one index: DeleteFoundFiles first makes the
 * two equally long, then hands over to deleteOne or deleteMany. A deletion that fails is shown to
 * the user and not passed on as an exception, so both ask the disk afterwards whether the file
 * still exists before they drop its line. ActivePanelsForFind gives the find window the same
 * functions, bound to the file manager's state.
 */
#include "FoundList.h"

#include "FindCriteria.h"
#include "tools/opening/OpenByType.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <algorithm>

namespace fs = platform::fs;

namespace {

const QString kTitle = QStringLiteral("Vandor");

// Only Yes counts as consent; whatever else the box returns is taken as a refusal.
bool ask(VnState& st, const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question)
{
    return st.ui().messageBox(text, title, MsgButtons::YesNo, icon) == MsgResult::Yes;
}

// Clears attribute bits that are set; a failure is left to the deletion to report.
void clearBits(const QString& path, int bits)
{
    const int a = fs::attributes(path);
    // A negative value means the attributes could not be read, so there is nothing to clear.
    if (a < 0 || !(a & bits))
        return;
    try {
        // The other attributes are written back unchanged: hidden plus read-only with bits =
        // Hidden leaves read-only. The Directory bit says what the entry is and is kept out of the
        // value to set.
        fs::setAttributes(path, a & ~bits & ~fs::Directory);
    } catch (const platform::Error&) {
    }
}

// The questions of one file in order: hidden, read-only, system; each Yes clears that
// attribute. False on the first No (what was cleared stays cleared).
bool confirmAttributes(VnState& st, const QString& path)
{
    // Read once for all three questions. clearBits reads the attributes afresh each time, so
    // clearing read-only does not bring back a hidden bit cleared a moment before.
    const int a = fs::attributes(path);
    // Unreadable attributes raise no question; the caller goes on to the deletion.
    if (a < 0)
        return true;
    if (a & fs::Hidden) {
        if (!ask(st, path + QStringLiteral(" is hidden. Delete anyway?"), QStringLiteral("Hidden file")))
            return false;
        clearBits(path, fs::Hidden);
    }
    if (a & fs::ReadOnly) {
        if (!ask(st, path + QStringLiteral(" is read-only. Delete anyway?"),
                 QStringLiteral("Read-only file")))
            return false;
        clearBits(path, fs::ReadOnly);
    }
    if (a & fs::System) {
        if (!ask(st, QStringLiteral("Warning! ") + path
                         + QStringLiteral(" is a system file. Are you sure you want to delete it?"),
                 QStringLiteral("System file"), MsgIcon::Exclamation))
            return false;
        clearBits(path, fs::System);
    }
    return true;
}

// Returns normally even when the deletion failed, so callers must test fs::exists to learn the
// outcome.
void removeFile(VnState& st, const QString& path)
{
    try {
        fs::removeFile(path);
    } catch (const platform::Error& e) {
        st.ui().messageBox(QStringLiteral("Error: ") + e.description(), kTitle, MsgButtons::OkOnly,
                           MsgIcon::None);
    }
}

void dropLine(FoundList& list, int i)
{
    list.lines.removeAt(i);
    list.selected.erase(list.selected.begin() + i);
    if (list.focused >= list.lines.size())
        list.focused = int(list.lines.size()) - 1;
}

void deleteOne(VnState& st, FoundList& list)
{
    // The focus is -1 when no line is current.
    if (list.focused < 0 || list.focused >= list.lines.size())
        return;
    const QString path = ResultPath(list.lines[list.focused]);
    if (!fs::exists(path)) {
        st.ui().messageBox(QStringLiteral("Can't find ") + path, kTitle, MsgButtons::OkOnly,
                           MsgIcon::None);
        return;
    }
    if (!ask(st, QStringLiteral("Sure to delete ") + path + QLatin1Char('?'),
             QStringLiteral("Confirm deletion")))
        return;
    if (!confirmAttributes(st, path))
        return;
    removeFile(st, path);
    if (!fs::exists(path))
        dropLine(list, list.focused);
    ReadBothPanels(st);
}

void deleteMany(VnState& st, FoundList& list)
{
    if (!ask(st, QStringLiteral("Sure to delete ") + QString::number(list.selectedCount())
                     + QStringLiteral(" files?"),
             QStringLiteral("Confirm deletion")))
        return;
    // Yes clears the attributes without asking, No asks for each file through confirmAttributes,
    // and Cancel ends before anything was touched.
    const MsgResult blanket = st.ui().messageBox(
        QStringLiteral("Delete all read-only, hidden and system files without confirmation?"),
        QStringLiteral("Remove hidden files"), MsgButtons::YesNoCancel, MsgIcon::Question);
    if (blanket == MsgResult::Cancel)
        return;
    int i = 0;
    while (i < list.lines.size()) {
        if (!list.selected[i]) {
            ++i;
            continue;
        }
        const QString path = ResultPath(list.lines[i]);
        // A refusal keeps this one file and its line; the loop goes on with the next.
        if (blanket == MsgResult::No && !confirmAttributes(st, path)) {
            ++i;
            continue;
        }
        // Does the work after a blanket Yes; after single questions the confirmed bits are
        // normally clear already.
        clearBits(path, fs::Hidden | fs::ReadOnly | fs::System);
        removeFile(st, path);
        // A file that could not be deleted keeps its line, so the list never shows less
        // than the disk holds.
        if (fs::exists(path))
            ++i;
        else
            dropLine(list, i);
    }
    ReadBothPanels(st);
}

} // namespace

int FoundList::selectedCount() const
{
    return int(std::count(selected.begin(), selected.end(), true));
}

void DeleteFoundFiles(VnState& st, FoundList& list)
{
    // Missing flags are added as not selected and surplus ones cut, so that the loops and dropLine
    // can use one index for both.
    if (list.selected.size() != std::size_t(list.lines.size()))
        list.selected.resize(list.lines.size(), false);
    if (list.selectedCount() == 1)
        deleteOne(st, list);
    else
        deleteMany(st, list);
}

void MovePanelToFound(VnState& st, const QString& path)
{
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[std::size_t(a)];
    const QString folder = FolderPart(path);
    // When the panel already shows the folder it is not read again; only the cursor moves.
    if (ps.PanelPath != folder) {
        ps.PanelPath = folder;
        // The drive is the first letter in upper case: "c:\docs\a.txt" gives "C".
        ps.PanelDrive = folder.left(1).toUpper();
        try {
            // A failure here does not stop the panel from being read with its new path.
            platform::fs::setCurrentFolder(folder);
        } catch (const platform::Error&) {
        }
        ReadPanel(st, a);   // marks the drive button too
    }
    // Comes after ReadPanel, since the hit can only be found in the listing of its own folder.
    LocateEntryByPrefix(st, FileNamePart(path), a);
    st.ui().showPrompt(a, QString());
}

void OpenFindWindow(VnState& st)
{
    st.ui().showFindWindow();
}

QString ActivePanelsForFind::driveLetters() const { return st_.DriveLetters; }
// The active panel is looked up at each call, so a switch of panels while the find window is open
// is followed.
QString ActivePanelsForFind::activeFolder() const
{
    return st_.Panel[std::size_t(st_.ActivePanel)].PanelPath;
}
QString ActivePanelsForFind::activeDrive() const
{
    return st_.Panel[std::size_t(st_.ActivePanel)].PanelDrive;
}
void ActivePanelsForFind::moveTo(const QString& path) { MovePanelToFound(st_, path); }
void ActivePanelsForFind::open(const QString& path) { OpenByType(st_, path); }
void ActivePanelsForFind::deleteFound(FoundList& list) { DeleteFoundFiles(st_, list); }

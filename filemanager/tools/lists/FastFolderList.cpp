/*
 * Edits the fixed array of fast folders and carries out the two commands that work on a panel.
 * Every function relies on the used slots standing at the front without gaps: the first empty slot
 * ends the list, and the edits keep it that way. The panel commands change the program state and
 * save the settings themselves, while the edits on a bare list leave saving to the caller.
 */
#include "FastFolderList.h"

#include "panels/PanelListing.h"
#include "settings/Settings.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

namespace fs = platform::fs;

int FastFolderCount(const FastFolderSlots& list)
{
    int n = 0;
    while (n < kFastFolderSlots && !list[std::size_t(n)].isEmpty())
        ++n;
    return n;
}

// One pass does both jobs: since no used slot follows an empty one, reaching an empty slot proves
// that the folder is not listed. A p other than 1 or 2 means the active panel.
void AddToFastFolders(VnState& st, int p)
{
    if (p != 1 && p != 2)
        p = st.ActivePanel;
    const QString path = st.Panel[std::size_t(p)].PanelPath;
    for (int i = 0; i < kFastFolderSlots; ++i) {
        QString& slot = st.FastFolderList[std::size_t(i)];
        if (slot.compare(path, Qt::CaseInsensitive) == 0)
            return;
        if (slot.isEmpty()) {
            slot = path;
            SaveSettings(st);
            return;
        }
    }
    st.ui().showMessage(QStringLiteral("Fast folder list is full\r\n(all 21 possible items are defined)"),
                        false);
}

void GoToFastFolder(VnState& st, int slot, int p)
{
    if (p != 1 && p != 2)
        p = st.ActivePanel;
    if (slot < 0 || slot >= kFastFolderSlots)
        return;
    PanelState& ps = st.Panel[std::size_t(p)];
    // A copy, because the failure branch prunes the list and still needs this text for its
    // message.
    const QString path = st.FastFolderList[std::size_t(slot)];
    try {
        if (path.left(1).toUpper() != ps.PanelDrive.left(1).toUpper())
            fs::setCurrentDrive(path.at(0));
        fs::setCurrentFolder(path);
    } catch (const platform::Error&) {
        try {
            // Entering may have failed after the drive was switched, so the process goes back to
            // the panel's folder. The panel's own fields are untouched so far; a second failure is
            // ignored and the message still appears.
            fs::setCurrentFolder(ps.PanelPath);
        } catch (const platform::Error&) {
        }
        QString text = QStringLiteral("Can't change directory");
        if (!PathExists(path)) {
            PruneFastFolders(st);
            SaveSettings(st);
            text += QStringLiteral("\r\n") + path
                    + QStringLiteral(" no longer exists; it has left the fast folders.");
        }
        st.ui().showMessage(text, false);
        return;
    }
    // The panel takes the folder as the file system reports it, not the text of the slot.
    const QString here = fs::currentFolder();
    ps.PanelDrive = here.left(1).toUpper();
    ps.PanelPath = AddBackslash(here);
    ReadPanel(st, p);   // marks the drive button too
    // The prompt shows the active panel's folder; what is typed there stays.
    st.ui().showPrompt(st.ActivePanel, st.ui().promptText());
}

int AddFastFolder(FastFolderSlots& list, const QString& folder)
{
    const QString path = AddBackslash(folder);
    for (int i = 0; i < kFastFolderSlots; ++i) {
        QString& slot = list[std::size_t(i)];
        if (slot == path)
            return -1;
        if (slot.isEmpty()) {
            slot = path;
            return i;
        }
    }
    return -1;
}

void RemoveFastFolder(FastFolderSlots& list, int slot)
{
    if (slot < 0 || slot >= kFastFolderSlots)
        return;
    // Closes the gap by moving later folders one slot forward: removing slot 1 of A, B, C gives A,
    // C. The last slot has no successor and is cleared.
    for (int i = slot; i < kFastFolderSlots - 1; ++i)
        list[std::size_t(i)] = list[std::size_t(i + 1)];
    list[kFastFolderSlots - 1].clear();
}

void SwapFastFolders(FastFolderSlots& list, int a, int b)
{
    const int n = FastFolderCount(list);
    // Both slots must be in use, since swapping with an empty one would open a gap.
    if (a < 0 || b < 0 || a >= n || b >= n)
        return;
    std::swap(list[std::size_t(a)], list[std::size_t(b)]);
}

void ReplaceFastFolder(FastFolderSlots& list, int slot, const QString& folder)
{
    if (slot < 0 || slot >= FastFolderCount(list) || folder.isEmpty())
        return;
    list[std::size_t(slot)] = AddBackslash(folder);
}

FastFolderButtons FastFolderButtonStates(const FastFolderSlots& list, int selected)
{
    const int n = FastFolderCount(list);
    FastFolderButtons b;
    b.remove = n > 0;
    // Without gaps, the list is full exactly when its last slot is used.
    b.add = list[kFastFolderSlots - 1].isEmpty();
    b.moveUp = selected > 0 && selected < n;
    // With 3 folders, rows 0 and 1 can move down and rows 1 and 2 can move up; -1 allows neither.
    b.moveDown = selected >= 0 && selected < n - 1;
    return b;
}

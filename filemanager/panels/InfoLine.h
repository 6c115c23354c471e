#pragma once
// The info line under each panel: the entry under the cursor (or under the pointer) with
// its size and date, the totals of the selection and the free space of the drive; the
// on-demand count of folder sizes; the free, total and type queries of a drive.

#include <QString>

#include <cstdint>

struct VnState;

// Recomputes the info line of panel p (0: the active panel) for a slot (-1: the cursor
// slot). With count, a folder entry whose size is not counted yet (for "..", the panel's
// own folder) is counted first. Nothing happens while the busy pointer is shown, while
// Busy is set or when the panel is empty; any failure leaves the info line empty.
void UpdateInfoLine(VnState& st, int p, std::int64_t slot = -1, bool count = false);
// What the main window runs when the panel operations drew (UiPort::refreshInfoLine): the
// cursor slot, no count. Those operations have put the normal pointer back by then, so
// the pointer is not asked.
void UpdateInfoLineHook(VnState& st, int p);

// The first line's selection part: ",    5,678 bytes in 3 selected files", or "" when
// nothing is selected.
QString SelectionPart(const VnState& st, int p);

// Total bytes of every file below a folder, sub-folders, hidden and system files
// included; 64-bit, so a folder of any size is counted. The folder is a full classic path
// or a name relative to the current folder. With progress the active panel's info line
// shows "Counting size of " + folder meanwhile. Errors (no access, a folder that vanished)
// rise to the caller.
std::int64_t CountFolderSize(VnState& st, const QString& folder, bool progress);
// The same as text: the number in the byte format and four blanks ("0    " when empty).
QString CountFolderSizeText(VnState& st, const QString& folder, bool progress);

// The drive queries take a letter ("C"), a root ("C:\") or "0" for the drive of the
// current folder; they never fail: a drive that is not ready has 0 free and 0 total bytes.
// The letter such a drive text means.
QChar DriveLetter(const QString& drive);
std::int64_t DriveFreeBytes(const QString& drive);
std::int64_t DriveTotalBytes(const QString& drive);
// The drive type as a decimal text: "0" undetermined, "1" no root folder, "2" removable,
// "3" fixed, "4" network, "5" CD-ROM, "6" RAM disk.
QString DriveTypeCode(const QString& drive);

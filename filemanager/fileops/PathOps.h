#pragma once
// Path and file procedures the file operations share: names as the disk spells them,
// creating a folder path, copying a folder tree, the inside test, the overwrite question
// and clearing an existing target.

#include <QString>

struct PanelsState;
class FileJob;

// Both paths start with the same drive letter (case ignored); false when either is empty.
bool SameDrive(const QString& a, const QString& b);
// The last component of path as the file system spells it; "" when nothing is there.
QString StoredName(const QString& path);
// StoredName of the entry under panel p's cursor.
QString CursorStoredName(const PanelsState& panels, int p);
// The caption under panel p's cursor ("" for an empty panel).
QString CursorCaption(const PanelsState& panels, int p);
// What a command on the selection finds the cursor on again afterwards: the cursor's
// caption, or "" when the cursor entry is selected itself (it may be gone).
QString CaptionToFindAgain(const PanelsState& panels, int p);
// path with its last component as the disk spells it; unchanged when nothing is there.
QString SpelledOnDisk(const QString& path);
// The folder part of a typed path as typed: FolderPart folds it to upper case for
// comparing, but what is made on disk keeps the user's spelling.
QString FolderAsTyped(const QString& path);
// Creates every missing folder along path; path with a trailing "\" when it exists
// afterwards, else "".
QString MakePath(const QString& path);
// Copies a folder with everything in it onto target, overwriting files there. A failure
// is shown in a plain message box; false then (what could be copied stays copied).
bool CopyFolderTree(FileJob& job, const QString& source, const QString& target);

// True when path equals folder or lies below it, letter case ignored.
bool IsInside(const QString& path, const QString& folder);
// Same path, letter case ignored.
bool SamePath(const QString& a, const QString& b);

// The length and date part of the overwrite question: ", 12 bytes long, created on ...".
QString LengthAndDate(const QString& path);
// "Overwrite <target>, ... long, created on ...<break>by <source>, ... ?", each by its
// name; a drop's question names the dropped source by its whole path (sourceInFull).
QString OverwriteText(const QString& target, const QString& source, const QString& lineBreak,
                      bool sourceInFull = false);
// Clears read-only, hidden and system where set (a folder's too); quiet when it cannot.
// A link is left alone: what it has are its target's, which lies outside the operation.
void ClearProtection(const QString& path);
// The same with the attributes just read (fs::attributes), so that an entry without any
// protection costs no second reading.
void ClearProtection(const QString& path, int attributes);

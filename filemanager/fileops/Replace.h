#pragma once
// Overwriting without losing the old target before the new one is whole: the new entry is
// made under a fresh name beside the target, and only then does the old target go and
// the new one take its name.

#include <QString>
#include <functional>

class FileJob;

// Says a failure in a plain message box (kept as the reason of the item at hand); a job
// that holds its failures keeps it instead (FileJob::holdFailures).
void ReportFailure(FileJob& job, const QString& text);

// make(temp) puts the new entry at temp and reports its own failures; undo(temp) takes
// it back when the old target cannot go. False when the target still holds the old entry
// (after reporting why).
bool ReplaceTarget(FileJob& job, const QString& target,
                   const std::function<bool(const QString& temp)>& make,
                   const std::function<bool(const QString& temp)>& undo);

// Copies a file over target, or onto a new name; a failure is reported and leaves any old
// target as it was.
// With targetNew nothing there is overwritten (one that appeared meanwhile refuses).
bool CopyFileReporting(FileJob& job, const QString& source, const QString& target,
                       const QString& shownTarget = {}, bool targetNew = false);
// A copy, file or folder, in place of an existing target.
bool ReplaceWithCopy(FileJob& job, const QString& source, const QString& target);
// Moves source (file or folder) in place of an existing target the user agreed to replace.
bool ReplaceWithMove(FileJob& job, const QString& source, const QString& target);
// The refusal to overwrite a folder that holds the source (removing it would take the
// source with it); "" when target is no such folder.
QString ContainingTargetRefusal(const QString& source, const QString& target, const QString& verb);

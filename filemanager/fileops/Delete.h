#pragma once
// Deleting folder trees, and the removals copy and move make before they put something
// in a target's place.

#include <QString>

class FileJob;

// Deletes a folder with its contents. Read-only, hidden or system sub-folders are always
// asked about (No keeps the rest of this folder); read-only and system files are asked
// about while the job's askInTree holds, with one "Yes to all?" offer while its
// offerYesToAll holds. Errors end the call quietly; why, when the folder stays, is in
// *why when given. True when the folder is gone.
bool DeleteTree(FileJob& job, const QString& folder, QString* why = nullptr);
// Removes a file or a whole folder of our own making without a question.
bool RemoveQuietly(const QString& path);
// An existing target the user agreed to replace: a folder goes by DeleteTree with nothing
// asked about its files, a file loses read-only, hidden and system and is deleted. True
// when nothing is left there.
bool RemoveExistingTarget(FileJob& job, const QString& path);

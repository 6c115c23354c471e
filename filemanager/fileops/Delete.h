#pragma once
// Deleting folder trees, and the removals copy and move make before they put something
// in a target's place.

#include <QString>

struct VnState;

// Deletes a folder with its contents. Read-only, hidden or system sub-folders are always
// asked about (No keeps the rest of this folder); read-only and system files are asked
// about while st.AskInTree holds, with one "Yes to all?" offer while st.OfferYesToAll
// holds. Errors end the call quietly. True when the folder is gone.
bool DeleteTree(VnState& st, const QString& folder);
// Removes a file or a whole folder of our own making without a question.
bool RemoveQuietly(const QString& path);
// An existing target the user agreed to replace: a folder goes by DeleteTree with nothing
// asked about its files, a file loses read-only, hidden and system and is deleted. True
// when nothing is left there.
bool RemoveExistingTarget(VnState& st, const QString& path);

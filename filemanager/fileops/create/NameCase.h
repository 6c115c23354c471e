#pragma once
// Renaming an entry to a spelling that differs in letter case only, so that the new
// spelling really reaches the disk on every kind of file system and never replaces
// another entry.

#include <QString>
#include <functional>

struct VnState;

// The command on the active panel's cursor entry: 1 name lower case,
// 2 name proper case, 4 extension lower case, 5 extension upper case.
void ChangeNameCase(VnState& st, int mode);

enum class CaseRename { Done, Taken };

using RenameCall = std::function<void(const QString& from, const QString& to)>;

// Renames folder + from to folder + to. Taken (and nothing changed) when another entry is
// already spelt to. Where the file system takes the two spellings for one name and keeps
// the old one, the rename goes through a temporary name. Throws platform::Error; the
// entry then keeps its old name. rename is the platform's rename unless a test replaces it.
CaseRename RenameLetterCase(const QString& folder, const QString& from, const QString& to,
                            const RenameCall& rename = {});

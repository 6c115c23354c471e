#pragma once
// Opening an entry by its type. Until the openers land, only the process-lifetime contract
// holds: in opener mode nothing of ours stays open, so the process ends.

#include <QString>

struct VnState;

// Opens a file or folder of the current folder (or a full classic path) by its type.
// Returns true when a window of ours now keeps the process alive.
bool OpenByType(VnState& st, const QString& name);

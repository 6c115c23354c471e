#pragma once
// Delete in the find window's File menu: the hits chosen in the result list, with the
// questions about hidden, read-only and system files, and the list kept in step with
// the disk.

#include <QStringList>
#include <vector>

struct VnState;

// The result list as the window holds it: its lines, which are selected, the focused one.
struct FoundList {
    QStringList lines;
    std::vector<bool> selected;   // one per line
    int focused = -1;
    int selectedCount() const;
};

// Deletes what is chosen (exactly one selected line: the focused line's file; else every
// selected line after a blanket question), removes the lines whose file is gone, and
// reads both panels again.
void DeleteFoundFiles(VnState& st, FoundList& list);

#pragma once
// Drag and drop of file lists: entries leave a panel as a standard file-list drag
// (text/uri-list of file:// URLs over the raw name bytes, so names that are not UTF-8
// survive), and file lists from the other panel or from other programs drop onto a
// panel, where they are copied or moved into its folder by the same loops as the copy
// and move commands. The data is a QMimeData (Qt Core), so tests can build drops of
// their own.

#include <QByteArray>
#include <QString>
#include <Qt>

#include <cstdint>
#include <vector>

class QMimeData;
struct VnState;

enum DropEffect : int { DropNone = 0, DropCopy = 1, DropMove = 2 };

// The drag data as a list of files: the host paths of its local file URLs, raw bytes.
std::vector<QByteArray> DroppedHostPaths(const QMimeData* data);
bool HoldsFileList(const QMimeData* data);
// The dropped files as classic paths; files no drive covers are left out.
std::vector<QString> DroppedFiles(const QMimeData* data);
// Declares data a file list of these classic paths (text/uri-list, and the host paths
// as text for programs that take only text).
void SetFileList(QMimeData* data, const std::vector<QString>& classicPaths);

// What a drag from panel p's label at slot carries: the selection when there is one,
// else the label's entry; nothing for "..". Empty: no drag.
std::vector<QString> StartEntryDrag(const VnState& st, int p, std::int64_t slot);
// After a drag from panel p ended with this effect: true when the panel must be read
// again a little later (the moved entries have gone, possibly by another program).
bool CompleteEntryDrag(int effect);

// The effect a drag over panel p gets: Shift alone moves, Ctrl alone copies, no modifier
// moves from the panel's own drive and copies from others; other combinations keep the
// offered effect when it is a single one and refuse otherwise.
int DragOverPanel(const VnState& st, int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                  int offered);
// The drop on panel p: copies or moves the files into its folder. Returns the effect
// that ran.
int DropFiles(VnState& st, int p, const QMimeData* data, Qt::KeyboardModifiers mods, int offered);

// A drop on function-key button n is taken (as a copy) only on "Delete": button 8 while
// the bar shows its plain layer.
bool KeyButtonTakesDrop(const VnState& st, int n, const QMimeData* data);

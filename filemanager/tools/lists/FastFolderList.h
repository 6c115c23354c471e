#pragma once
// Fast folders: up to 21 favourite folders in FastFolderList (slots 0..20, used ones at
// the front without gaps, each ending in "\"). The menu's two commands, going to a
// folder, and the list edits of the "Fast Folders list" window.

#include <QString>

#include <array>

struct VnState;

constexpr int kFastFolderSlots = 21;
// The list as the settings hold it.
using FastFolderSlots = std::array<QString, kFastFolderSlots>;

int FastFolderCount(const FastFolderSlots& list);

// "Add to Fast Folders" for panel p: nothing when its folder is listed (case ignored);
// otherwise stored in the first free slot and the settings saved. A full list says so.
void AddToFastFolders(VnState& st, int p);
// Panel p goes to fast folder `slot`. A folder that cannot be entered leaves the panel as
// it was and says so; one that no longer exists also leaves the list.
void GoToFastFolder(VnState& st, int slot, int p);

// Edits of the window, on slots. Adding appends a folder (with "\" added) unless exactly
// the same text is listed; gives its slot, -1 when nothing was added.
int AddFastFolder(FastFolderSlots& list, const QString& folder);
void RemoveFastFolder(FastFolderSlots& list, int slot);
void SwapFastFolders(FastFolderSlots& list, int a, int b);
void ReplaceFastFolder(FastFolderSlots& list, int slot, const QString& folder);

// Which of the window's buttons are enabled with `selected` (-1: none) selected.
struct FastFolderButtons {
    bool add = false, remove = false, moveUp = false, moveDown = false;
};
FastFolderButtons FastFolderButtonStates(const FastFolderSlots& list, int selected);

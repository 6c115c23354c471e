/*
 * Forwards the viewer's queries and commands to the panel and file functions; no state is copied,
 * so a changed ActivePanel counts from the next query.
 */
#include "ActivePanelForViewer.h"

#include "fileops/FileOps.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"

#include "core/Helpers.h"
#include "core/VnState.h"

#include "platform/Fs.h"

const PanelState& ActivePanelForViewer::panel() const { return st_.Panel[st_.ActivePanel]; }

std::int64_t ActivePanelForViewer::cursorEntry() const
{
    return EntryOfSlot(st_.Panel[st_.ActivePanel], st_.RowsPerColumn, panel().CursorSlot);
}

QString ActivePanelForViewer::cursorCaption() const
{
    return SlotCaption(st_, st_.ActivePanel, panel().CursorSlot);
}

void ActivePanelForViewer::locate(const QString& name)
{
    LocateEntryByPrefix(st_, name, st_.ActivePanel);
}

void ActivePanelForViewer::reread()
{
    // Runs first, so that PanelPath is taken as the reread leaves it.
    ReadBothPanels(st_);
    // A name typed without a folder still lands beside the pictures.
    const QString here = panel().PanelPath;
    // Neither case nor a missing final backslash counts as a difference: C:\Pics matches a
    // PanelPath of C:\PICS\.
    if (UpperCase(AddBackslash(platform::fs::currentFolder())) != UpperCase(here))
        platform::fs::setCurrentFolder(here);
}

void ActivePanelForViewer::deleteChosen() { DeleteEntries(st_); }

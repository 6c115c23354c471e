#pragma once
// What the tool windows keep between their openings; the viewer, the player and the quick
// preview change it, opening by type sets the file.

#include <QString>

struct ToolState {
    QString ToolFilePath;            // the file OpenByType hands to the picture viewer or the player
    bool PlayerActive = false;       // the sound player is loaded
    int CdTrack = 0;                 // the CD track it plays; 0 for files
    QString QuickPreviewName;        // the picture the quick preview took last, kept across hides
};

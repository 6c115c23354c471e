#pragma once
// Where opening by type hands a file to the program's own picture viewer and sound
// player.

#include <QString>

struct VnState;

// Shows the picture viewer on path (also in st.Tools.ToolFilePath). True when a window of ours
// now keeps the process alive.
bool OpenPictureViewer(VnState& st, const QString& path);
// Plays path in the sound player, loading it into a player already open. True as above.
bool OpenPlayer(VnState& st, const QString& path);

#pragma once
// The commands the panels' mouse starts in the layers above the panels: opening by type,
// renaming, and the file-list drags and drops of fileops/DragDrop.

#include "panels/PanelMouseControl.h"

#include <memory>

struct VnState;

std::unique_ptr<PanelMouseActions> MakePanelMouseActions(VnState& st);

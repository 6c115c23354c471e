#pragma once
// Reading a panel's folder into its record: ".." outside a drive root, the sub-folders,
// then the files the pattern and the hidden-files setting let through; sorted and drawn.

struct VnState;

// Reads PanelPath(p), sorts and draws it. A folder that cannot be read is reported in a
// message box and the root of the Windows drive is read instead; an error there rises.
void ReadPanel(VnState& st, int p);
// ReadPanel of panel 1, then of panel 2; a panel 2 on the same folder takes panel 1's
// listing of it instead of reading the folder a second time.
void ReadBothPanels(VnState& st);
// After a drive or folder failure: both panels show the root of the Windows drive. A read
// that fails even there leaves its panel as it is, and the other is still read.
void BothPanelsToWindowsRoot(VnState& st);
// Re-reads the chosen panels after a command changed their folder, the active one last, so
// that its folder stays the current one. An error of the last fallback read rises.
void ReReadPanels(VnState& st, bool active, bool other);

#pragma once
// Reading a panel's folder into its record: ".." outside a drive root, the sub-folders,
// then the files the pattern and the hidden-files setting let through; sorted and drawn.

struct VnState;

// Reads PanelPath(p), sorts and draws it. A folder that cannot be read is reported in a
// message box and the root of the Windows drive is read instead; an error there rises.
void ReadPanel(VnState& st, int p);

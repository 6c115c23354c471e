#pragma once
// The rows of drive buttons above the panels: one button per drive present, button n of
// both rows standing for the same drive, and the mark (an underlined letter) on the
// button of the drive each panel shows.

#include <QString>

struct PanelsState;
class UiPort;

// Takes the drives present, A to Z, and marks the current drives.
void BuildDriveButtons(PanelsState& panels, UiPort& ui);
// MarkedDrive(p) becomes the button whose letter is PanelDrive(p).
void MarkDriveButtons(PanelsState& panels, UiPort& ui);
// The tooltip of the button of drive letter: size and free space of a fixed disk or of a
// CD-ROM with a disc, "No CD in drive X:" for an empty one, "Drive X:" for removable,
// network and RAM disks; "" (no tooltip) for anything else.
QString DriveButtonTooltip(QChar letter);

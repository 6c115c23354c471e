#pragma once
// Choosing a panel's drive from the keyboard: the chooser that Alt+F1 and Alt+F2 start
// (Left and Right walk the drive buttons with the drive bubble following, Enter or a
// drive letter takes one, Esc leaves), Ctrl+Left and Ctrl+Right, and the plain left
// click on a drive button that all of them end in.

struct VnState;

// Alt+F1 (panel 1) or Alt+F2 (panel 2): the panel's marked drive button turns bold and the
// bubble shows its drive; DriveChooser becomes the panel.
void StartDriveChooser(VnState& st, int p);
// A key while DriveChooser is set; every key but the chooser's own does nothing.
void DriveChooserKey(VnState& st, int keyCode);
// Ctrl+Left (step -1) and Ctrl+Right (+1): the neighbour of the active panel's marked
// drive button, wrapping, is pressed.
void StepDrive(VnState& st, int step);
// Drive button n (1-based) of panel p pressed with the plain left button: the panel shows
// that drive (its folder last used in this run, else its root); its own drive again
// takes it to the other panel's folder on that drive, or to the root. A drive that is not
// ready is reported and the panel keeps what it showed.
void PressDriveButton(VnState& st, int p, int n);

#pragma once
// Choosing a panel's drive from the keyboard: the chooser that Alt+F1 and Alt+F2 start
// (Left and Right walk the drive buttons with the drive bubble following, Enter or a
// drive letter takes one, Esc leaves) and the neighbour that Ctrl+Left and Ctrl+Right
// take. Taking a drive is the plain left click on its button (PressDriveButton).

#include <QString>

#include <array>

class KeyWindow;
class UiPort;
struct KeyWindowState;

// What the chooser works on: which panel chooses (KeyWindowState::DriveChooser), the
// drive letters present (button n is letter n), the marked button of each panel
// (1-based, index 0 unused), the window's drive buttons and bubble.
struct DriveChooserParts {
    KeyWindowState& keys;
    const QString& letters;
    std::array<int, 3>& marked;
    KeyWindow& window;
    UiPort& ui;
};

// Alt+F1 (panel 1) or Alt+F2 (panel 2): the panel's marked drive button turns bold and the
// bubble shows its drive; the chooser becomes the panel's.
void StartDriveChooser(const DriveChooserParts& d, int p);
// A key while the chooser runs; every key but the chooser's own does nothing. Returns
// the drive button the key takes (the chooser has ended then); 0 for none.
int DriveChooserKey(const DriveChooserParts& d, int keyCode);
// Before a drive button is pressed: the chooser ends, the bold mark of panel p's marked
// button and the bubble go.
void EndDriveChooser(const DriveChooserParts& d, int p);
// Ctrl+Left (step -1) and Ctrl+Right (+1): the neighbour of marked among count buttons,
// wrapping; 0 when there are none.
int NeighbourDrive(int count, int marked, int step);

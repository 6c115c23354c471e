/*
 * Holds the texts of the function-key bar and copies one layer of them to the bar at a time.
 * FillKeyTables spreads the constant rows into KeyTables, KeyLayerFor turns held modifiers into a
 * layer, and ShowKeyLayer copies that layer when the bar shows another. The tables must be filled
 * first: an empty table matches an empty bar, and nothing would be copied.
 */
#include "KeyTables.h"

namespace {
struct Row { const char* caption; const char* tooltip; };

// Element 0 belongs to F1, so the arrays are one behind the button numbers used in KeyTables.
const Row kPlain[12] = {
    {"Help", "F1 Vandor help"}, {"Refresh", "F2 Update view"},
    {"View", "F3 View file by VN viewer"}, {"Open", "F4 Open file"}, {"Copy", "F5 Copy"},
    {"Move", "F6 Rename or move a file"}, {"MkDir", "F7 Make New Directory"},
    {"Delete", "F8 Delete"}, {"ChDir", "F9 Change directory"},
    {"Filter", "F10 Choose files to show"}, {"Find", "F11 Find file"},
    {"Prop.", "F12 Properties"},
};
const Row kShift[12] = {
    {"Settings", "Shift+F1 Vandor settings"},
    {"1=2", "Shift+F2 Make first panel equal to second"},
    {"2=1", "Shift+F3 Make second panel equal to first"},
    {"New", "Shift+F4 New text file"}, {"Clone", "Shift+F5 Create a copy of file"},
    {"Rename", "Shift+F6 Rename file"}, {"Hidden", "Shift+F7 Show hidden files"},
    {"Special", "Shift+F8 Group files by type (executable first)"},
    {"Name", "Shift+F9 Group files by name alphabetically"},
    {"Type", "Shift+F10 Group files by extension"}, {"Size", "Shift+F11 Group files by size"},
    {"Date", "Shift+F12 Group files by date/time"},
};
const Row kCtrl[12] = {
    {"FNLower", "Ctrl+F1 Make file name lowercase"},
    {"FNProper", "Ctrl+F2 Make file name propercase"}, {"", "Ctrl+F3"},
    {"FELower", "Ctrl+F4 Make file extension lowercase"},
    {"FEUpper", "Ctrl+F5 Make file extension uppercase"}, {"", "Ctrl+F6"}, {"", "Ctrl+F7"},
    {"", "Ctrl+F8"}, {"", "Ctrl+F9"}, {"", "Ctrl+F10"}, {"", "Ctrl+F11"}, {"", "Ctrl+F12"},
};
const Row kAlt[12] = {
    {"Left", "Alt+F1 Left panel disk"}, {"Right", "Alt+F2 Right panel disk"},
    {"Preview", "Alt+F3 Toggle quick preview"}, {"X-it", "Alt+F4 Exit Vandor"},
    {"Swap", "Alt+F5 Exchange panel contents"}, {"Reserve", "Alt+F6 Reserved by Windows"},
    {"", ""}, {"F.Folders", "Alt+F8 Show fast folder list"}, {"", "Alt+F9"}, {"", "Alt+F10"},
    {"", "Alt+F11"}, {"", "Alt+F12"},
};
} // namespace

void FillKeyTables(KeyTables& t)
{
    const Row* layers[4] = {kPlain, kShift, kCtrl, kAlt};
    for (int L = 1; L <= 4; ++L)
        for (int n = 1; n <= 12; ++n) {
            // Layer 2, button 3 reads kShift[2]: "2=1" goes to KeyCaptions[3][3] and its tooltip
            // to KeyCaptions[4][3].
            t.KeyCaptions[2 * L - 1][n] = QString::fromLatin1(layers[L - 1][n - 1].caption);
            t.KeyCaptions[2 * L][n] = QString::fromLatin1(layers[L - 1][n - 1].tooltip);
        }
    for (int n = 1; n <= 12; ++n) {
        t.KeyEnabled[1][n] = true;
        t.KeyEnabled[2][n] = true;
        // These are the Ctrl buttons that have a caption; a new caption in kCtrl needs its number
        // added here to be enabled.
        t.KeyEnabled[3][n] = n == 1 || n == 2 || n == 4 || n == 5;
        // Alt button 6 has a caption but stays disabled.
        t.KeyEnabled[4][n] = n <= 5 || n == 8;
    }
}

int KeyLayerFor(int modifiers)
{
    // Only a single modifier matches: Shift with Ctrl is 3 and falls to the plain layer.
    switch (modifiers) {
    case ModShift: return 2;
    case ModCtrl: return 3;
    case ModAlt: return 4;
    default: return 1;
    }
}

bool ShowKeyLayer(const KeyTables& t, KeyBar& bar, int modifiers)
{
    const int L = KeyLayerFor(modifiers);
    // The Alt layer shares button 1's caption with no other, but is told by button 3.
    const int probe = L == 4 ? 3 : 1;
    // This one caption stands for the whole bar, so button 1's captions must stay different
    // between layers, and so must "Preview" from the other captions of button 3. With two alike,
    // the bar would keep the old layer. A new bar is empty and so gets filled by its first call.
    if (bar.caption[probe] == t.KeyCaptions[2 * L - 1][probe])
        return false;
    for (int n = 1; n <= 12; ++n) {
        bar.caption[n] = t.KeyCaptions[2 * L - 1][n];
        bar.tooltip[n] = t.KeyCaptions[2 * L][n];
        bar.enabled[n] = t.KeyEnabled[L][n];
    }
    return true;
}

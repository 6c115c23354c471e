#pragma once
// The function-key bar's dispatcher: pressing button n (a click, or its function key)
// runs the command that the button's number and the caption it shows now name in the
// command table, tested in table order; then the bar returns to the plain layer unless the
// command keeps its layer. Also the bar's own helpers: the panel copies "1=2" and "2=1",
// the sort keys and "View".

#include <QString>

#include <vector>

struct VnState;

// One row of the dispatch table: button and caption name a command of the command table.
struct KeyCommand {
    int button;
    const char* caption;
    const char* command;
};
// The table in the order it is tested.
const std::vector<KeyCommand>& KeyCommands();
// The first row for button n showing caption; null when none matches.
const KeyCommand* FindKeyCommand(int n, const QString& caption);

// Shows the layer of a modifier set (ModShift, ModCtrl, ModAlt) on the bar.
void ShowKeyBarLayer(VnState& st, int modifiers);
// Presses button n (1..12). Returns the caption whose command ran; "" when the button was
// disabled or no row matched. Errors of the command are shown as a notice.
QString PressKeyButton(VnState& st, int n);

// Copy, Move and Delete act only on a selection or on an entry other than "..".
bool HasCommandTarget(const VnState& st);
// The other panel becomes a copy of panel p, without a selection and without reading.
void MirrorPanel(VnState& st, int p);
// The sort order of both panels becomes v ("Name", "Extension", "Size", "Date",
// "Special"); stored and both panels read again.
void SortPanelsBy(VnState& st, const QString& v);
// "View": counts the selected folders' sizes, shows the cursor folder's size, or starts
// the text editor on the cursor file.
void ViewCommand(VnState& st);

#include "KeyBar.h"

#include "CommandTable.h"
#include "KeyMap.h"
#include "core/KeyTables.h"
#include "core/KeyWindow.h"
#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "settings/Settings.h"
#include "core/Helpers.h"
#include "fileops/PathOps.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/opening/Shell.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>
#include <exception>

namespace fs = platform::fs;

namespace {

// The text editor on a file of the current folder, which is the panel's folder.
void startEditor(VnState& st, const QString& file)
{
    const bool own = st.S.UseTextEditor == QLatin1String("Yes");
    const QString editor = own ? st.S.TextEditor : QStringLiteral("Notepad");
    const QString program = FindProgram(st, editor, !own);
    if (program.isEmpty())
        throw platform::Error(ENOENT, QStringLiteral("File not found"));
    platform::process::start(program, {file});
}

// Each button and caption names its command in the one command table.
const std::vector<KeyCommand> kCommands = {
    {1, "Settings", "SETTINGS"},
    {1, "Help", "HELP"},
    {1, "FNLower", "FNLOWER"},
    {1, "Left", "LEFT"},
    {2, "Right", "RIGHT"},
    {2, "Refresh", "REFRESH"},
    {2, "1=2", "1=2"},
    {2, "FNProper", "FNPROPER"},
    {3, "View", "VIEW TEXT"},
    {3, "2=1", "2=1"},
    {3, "Preview", "PREVIEW"},
    {4, "Open", "OPEN"},
    {4, "New", "NEW"},
    {4, "X-it", "X-IT"},
    {4, "FELower", "FELOWER"},
    {5, "Copy", "COPY"},
    {5, "Swap", "SWAP"},
    {5, "Clone", "CLONE"},
    {5, "FEUpper", "FEUPPER"},
    {6, "Move", "MOVE"},
    {6, "Rename", "RENAME ENTRY"},
    {7, "MkDir", "MKDIR"},
    {7, "Hidden", "HIDDEN"},
    {8, "Delete", "DELETE"},
    {8, "Special", "SPECIAL"},
    {8, "F.Folders", "F.FOLDERS"},
    {9, "Name", "NAME"},
    {9, "ChDir", "CHDIR"},
    {10, "Type", "TYPE"},
    {10, "Filter", "FILTER"},
    {11, "Find", "FIND"},
    {11, "Size", "SIZE"},
    {12, "Prop.", "PROP."},
    {12, "Date", "DATE"},
};

} // namespace

const std::vector<KeyCommand>& KeyCommands()
{
    return kCommands;
}

const KeyCommand* FindKeyCommand(int n, const QString& caption)
{
    for (const KeyCommand& c : kCommands)
        if (c.button == n && caption == QLatin1String(c.caption))
            return &c;
    return nullptr;
}

void ShowKeyBarLayer(VnState& st, int modifiers)
{
    if (ShowKeyLayer(st.Keys, st.Bar, modifiers))
        keyWindow(st).keyBarChanged();
}

QString PressKeyButton(VnState& st, int n)
{
    if (n < 1 || n > 12)
        return {};
    QString ran;
    bool restore = true;
    if (st.Bar.enabled[std::size_t(n)]) {
        PlayEventSound(st.S, QStringLiteral("MenuCommand"));
        keyWindow(st).focusPanel(st.ActivePanel);
        const QString caption = st.Bar.caption[std::size_t(n)];
        const KeyCommand* row = FindKeyCommand(n, caption);
        const Command* command = row ? FindCommand(QLatin1String(row->command)) : nullptr;
        if (!command) {
            ShowKeyBarLayer(st, 0);
            return {};
        }
        restore = !command->keepsKeyLayer;
        try {
            command->run(st, 0);
            ran = caption;
        } catch (const std::exception& e) {
            st.ui().showMessage(QString::fromUtf8(e.what()), false);
        }
    }
    if (restore)
        ShowKeyBarLayer(st, 0);
    return ran;
}

bool HasCommandTarget(const VnState& st)
{
    if (st.Panel[st.ActivePanel].selectedCount() > 0)
        return true;
    const QString caption = CursorCaption(st, st.ActivePanel);
    return !caption.isEmpty() && caption != QLatin1String("..");
}

void MirrorPanel(VnState& st, int p)
{
    const int q = OtherPanel(p);
    const PanelState& from = st.Panel[p];
    PanelState& to = st.Panel[q];
    to.Record.Sizes = from.Record.Sizes;
    to.Record.Names = from.Record.Names;
    to.Record.LastFolderIndex = from.Record.LastFolderIndex;
    to.Record.Lengths = from.Record.Lengths;
    to.Record.LengthsPending = from.Record.LengthsPending;
    st.Panel[q].clearSelection();
    to.PanelPath = from.PanelPath;
    to.PanelDrive = from.PanelDrive;

    st.Panel[st.ActivePanel].View.CursorBar = false;
    st.ui().panelChanged(st.ActivePanel);
    st.ui().showPrompt(st.ActivePanel, QString());
    DrawPanel(st, 2);
    DrawPanel(st, 1);
    st.ui().setPanelDir(q, to.PanelPath);
    if (IsEmptyPanel(st, q)) {
        to.View.CursorBar = false;
        to.View.FrameVisible = false;
        st.ui().panelChanged(q);
        st.ui().setPanelInfo(q, QStringLiteral("Drive ") + to.PanelDrive + QStringLiteral(": is empty"));
    } else {
        UpdateInfoLineHook(st, q);
    }
    MarkDriveButtons(st, st.ui());
    keyWindow(st).focusMainWindow();
}

void SortPanelsBy(VnState& st, const QString& v)
{
    st.S.Sort = v;
    SaveSettings(st);
    ReadPanel(st, 1);
    ReadPanel(st, 2);
}

void ViewCommand(VnState& st)
{
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[a];
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty())
        return;
    const bool cursorFolder = fs::isFolder(ps.PanelPath + caption);
    if (ps.selectedCount() > 0) {
        PanelRecord& r = ps.Record;
        bool counted = false;
        for (std::int64_t e = 0; e <= r.LastFolderIndex && std::size_t(e) < r.Names.size(); ++e) {
            if (!st.Panel[a].isSelected(e) || r.Sizes[std::size_t(e)] != -1)
                continue;
            const std::int64_t bytes = CountFolderSize(st, ps.PanelPath + r.Names[std::size_t(e)], true);
            r.Sizes[std::size_t(e)] = bytes;
            st.Panel[a].addCountedFolderBytes(bytes);
            counted = true;
        }
        // The info line showed the counting; it shows the new totals now.
        if (cursorFolder || counted)
            UpdateInfoLine(st, a);
        if (cursorFolder)
            return;
    } else if (cursorFolder) {
        UpdateInfoLine(st, a, -1, true);
        return;
    }
    startEditor(st, caption);
}

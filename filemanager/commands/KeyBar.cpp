#include "KeyBar.h"

#include "DriveKeys.h"
#include "KeyMap.h"
#include "KeyTables.h"
#include "KeyWindow.h"
#include "Pending.h"
#include "fileops/FileOps.h"
#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "settings/Settings.h"
#include "startup/Helpers.h"
#include "startup/State.h"
#include "startup/UiPort.h"
#include "tools/Shell.h"

#include "platform/fs.h"
#include "platform/process.h"

#include <cerrno>
#include <exception>

namespace fs = platform::fs;

namespace {

const QString kYes = QStringLiteral("Yes");

QString cursorCaption(const VnState& st)
{
    return SlotCaption(st, st.ActivePanel, st.Panel[st.ActivePanel].CursorSlot);
}

QString toggled(const QString& flag)
{
    return flag == kYes ? QStringLiteral("No") : kYes;
}

// Busy for the length of a dialog.
struct BusyFlag {
    explicit BusyFlag(VnState& st) : st(st) { st.Busy = true; }
    ~BusyFlag() { st.Busy = false; }
    VnState& st;
};

void settings(VnState& st)
{
    BusyFlag busy(st);
    OpenSettingsDialog(st);
}

void help(VnState& st)
{
    if (st.HelpFile.isEmpty()) {
        st.ui().showMessage(QStringLiteral("Can't find ") + st.ProgramPath + QStringLiteral("vn.html"),
                            false);
        return;
    }
    ShellOpen(st.HelpFile);
}

void refresh(VnState& st)
{
    ReadPanel(st, 1);
    ReadPanel(st, 2);
    keyWindow(st).repaintMainWindow();
}

void preview(VnState& st)
{
    st.S.QuickPicturePreview = toggled(st.S.QuickPicturePreview);
    SaveSettings(st);
    // The quick preview window hides itself when the setting is off at its next show.
    st.ui().messageBox(st.S.QuickPicturePreview == kYes ? QStringLiteral("Quick picture preview is on.")
                                                       : QStringLiteral("Quick picture preview is off."),
                       QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
}

void openEntry(VnState& st)
{
    ShellOpen(st.Panel[st.ActivePanel].PanelPath + cursorCaption(st));
}

void hidden(VnState& st)
{
    st.S.ShowHiddenFiles = toggled(st.S.ShowHiddenFiles);
    SaveSettings(st);
    ReadPanel(st, 1);
    ReadPanel(st, 2);
}

void fastFolders(VnState& st)
{
    KeyWindow& w = keyWindow(st);
    const QRect dir = w.panelDirRect(st.ActivePanel);
    if (!dir.isEmpty())
        w.movePointer(QPoint(dir.left() + 2, dir.top() + dir.height() / 2));
    PruneFastFolders(st);
    OpenFastFolderMenu(st, st.ActivePanel);
}

void properties(VnState& st)
{
    const QString caption = cursorCaption(st);
    if (!caption.isEmpty() && caption != QLatin1String(".."))
        OpenPropertiesWindow(st);
}

void copy(VnState& st)
{
    if (HasCommandTarget(st))
        CopyEntries(st);
}

void move(VnState& st)
{
    if (HasCommandTarget(st))
        MoveEntries(st);
}

void remove(VnState& st)
{
    if (HasCommandTarget(st))
        DeleteEntries(st);
}

// The text editor on a file of the current folder, which is the panel's folder.
void startEditor(VnState& st, const QString& file)
{
    const bool own = st.S.UseTextEditor == kYes;
    const QString editor = own ? st.S.TextEditor : QStringLiteral("Notepad");
    const QString program = FindProgram(st, editor, !own);
    if (program.isEmpty())
        throw platform::Error(ENOENT, QStringLiteral("File not found"));
    platform::process::start(program, {file});
}

const std::vector<KeyCommand> kCommands = {
    {1, "Settings", settings},
    {1, "Help", help},
    {1, "FNLower", [](VnState& st) { ChangeNameCase(st, 1); }},
    {1, "Left", [](VnState& st) { StartDriveChooser(st, 1); }},
    {2, "Right", [](VnState& st) { StartDriveChooser(st, 2); }},
    {2, "Refresh", refresh},
    {2, "1=2", [](VnState& st) { MirrorPanel(st, 2); }},
    {2, "FNProper", [](VnState& st) { ChangeNameCase(st, 2); }},
    {3, "View", ViewCommand},
    {3, "2=1", [](VnState& st) { MirrorPanel(st, 1); }},
    {3, "Preview", preview},
    {4, "Open", openEntry},
    {4, "New", NewTextFile},
    {4, "X-it", [](VnState& st) { keyWindow(st).closeMainWindow(); }},
    {4, "FELower", [](VnState& st) { ChangeNameCase(st, 4); }},
    {5, "Copy", copy},
    {5, "Swap", SwapPanels},
    {5, "Clone", CloneEntry},
    {5, "FEUpper", [](VnState& st) { ChangeNameCase(st, 5); }},
    {6, "Move", move},
    {6, "Rename", RenameEntry},
    {7, "MkDir", NewFolderKey},
    {7, "Hidden", hidden},
    {8, "Delete", remove},
    {8, "Special", [](VnState& st) { SortPanelsBy(st, QStringLiteral("Special")); }},
    {8, "F.Folders", fastFolders},
    {9, "Name", [](VnState& st) { SortPanelsBy(st, QStringLiteral("Name")); }},
    {9, "ChDir", GoToFolder},
    {10, "Type", [](VnState& st) { SortPanelsBy(st, QStringLiteral("Extension")); }},
    {10, "Filter", ChooseFilter},
    {11, "Find", OpenFindWindow},
    {11, "Size", [](VnState& st) { SortPanelsBy(st, QStringLiteral("Size")); }},
    {12, "Prop.", properties},
    {12, "Date", [](VnState& st) { SortPanelsBy(st, QStringLiteral("Date")); }},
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
        PlayEventSound(st, QStringLiteral("MenuCommand"));
        keyWindow(st).focusPanel(st.ActivePanel);
        const QString caption = st.Bar.caption[std::size_t(n)];
        const KeyCommand* command = FindKeyCommand(n, caption);
        if (!command) {
            ShowKeyBarLayer(st, 0);
            return {};
        }
        // A new text file goes on in the editor, and after X-it there is no bar to restore.
        restore = caption != QLatin1String("New") && caption != QLatin1String("X-it");
        try {
            command->run(st);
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
    if (st.Panel[st.ActivePanel].SelectedCount > 0)
        return true;
    const QString caption = cursorCaption(st);
    return !caption.isEmpty() && caption != QLatin1String("..");
}

void MirrorPanel(VnState& st, int p)
{
    const int q = 3 - p;
    const PanelState& from = st.Panel[p];
    PanelState& to = st.Panel[q];
    to.Record.Sizes = from.Record.Sizes;
    to.Record.Names = from.Record.Names;
    to.Record.LastFolderIndex = from.Record.LastFolderIndex;
    to.SelectedCount = 0;
    to.SelectedBytes = 0;
    to.PanelPath = from.PanelPath;
    to.PanelDrive = from.PanelDrive;
    to.Record.Colours.assign(from.Record.Colours.size(), st.FileColour);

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
    MarkDriveButtons(st);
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
    const QString caption = cursorCaption(st);
    if (caption.isEmpty())
        return;
    const bool cursorFolder = fs::isFolder(ps.PanelPath + caption);
    if (ps.SelectedCount > 0) {
        PanelRecord& r = ps.Record;
        bool counted = false;
        for (std::int64_t e = 0; e <= r.LastFolderIndex && std::size_t(e) < r.Names.size(); ++e) {
            if (!IsSelected(st, a, e) || r.Sizes[std::size_t(e)] != -1)
                continue;
            const std::int64_t bytes = CountFolderSize(st, ps.PanelPath + r.Names[std::size_t(e)], true);
            r.Sizes[std::size_t(e)] = bytes;
            ps.SelectedBytes += bytes;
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

#include "CommandTable.h"

#include "DriveKeys.h"
#include "KeyBar.h"
#include "KeyMap.h"
#include "core/KeyWindow.h"
#include "MenuCommands.h"
#include "core/MenuTables.h"
#include "fileops/FileOps.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "settings/Settings.h"
#include "core/Helpers.h"
#include "fileops/PathOps.h"
#include "fileops/create/NameCase.h"
#include "fileops/create/NewEntries.h"
#include "fileops/select/Masks.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/lists/FastFolderList.h"
#include "tools/find/FoundList.h"
#include "tools/opening/OpenByType.h"
#include "tools/properties/Properties.h"
#include "tools/opening/Shell.h"
#include "tools/opening/ToolWindows.h"
#include "tools/lists/UserMenuList.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>
#include <exception>

namespace fs = platform::fs;

namespace {

const QString kYes = QStringLiteral("Yes");

QString toggled(const QString& flag)
{
    return flag == kYes ? QStringLiteral("No") : kYes;
}

// Busy for the length of a dialog.
struct BusyFlag {
    explicit BusyFlag(VnState& st) : busy(st) {}
    MainWindowState::BusyScope busy;
};

void settings(VnState& st, int)
{
    BusyFlag busy(st);
    OpenSettingsDialog(st);
}

void help(VnState& st, int)
{
    if (st.HelpFile.isEmpty()) {
        st.ui().showMessage(QStringLiteral("Can't find ") + st.ProgramPath + QStringLiteral("vn.html"),
                            false);
        return;
    }
    ShellOpen(st, st.HelpFile);
}

void refresh(VnState& st, int)
{
    ReadBothPanels(st);
    keyWindow(st).repaintMainWindow();
}

void preview(VnState& st, int)
{
    st.S.QuickPicturePreview = toggled(st.S.QuickPicturePreview);
    SaveSettings(st);
    // The quick preview window hides itself when the setting is off at its next show.
    st.ui().messageBox(st.S.QuickPicturePreview == kYes ? QStringLiteral("Quick picture preview is on.")
                                                       : QStringLiteral("Quick picture preview is off."),
                       QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
}

void openEntry(VnState& st, int)
{
    ShellOpen(st, st.Panel[std::size_t(st.ActivePanel)].PanelPath + CursorCaption(st, st.ActivePanel));
}

void hidden(VnState& st, int)
{
    st.S.ShowHiddenFiles = toggled(st.S.ShowHiddenFiles);
    SaveSettings(st);
    ReadBothPanels(st);
}

// The fast-folder drop-down at the active panel's path label.
void fastFolderMenu(VnState& st, int)
{
    KeyWindow& w = keyWindow(st);
    const QRect dir = w.panelDirRect(st.ActivePanel);
    if (!dir.isEmpty())
        w.movePointer(QPoint(dir.left() + 2, dir.top() + dir.height() / 2));
    PruneFastFolders(st);
    st.ui().showMenu(7, st.ActivePanel);
}

void properties(VnState& st, int)
{
    // An empty panel shows its drive alone; only ".." has no properties.
    if (CursorCaption(st, st.ActivePanel) != QLatin1String(".."))
        OpenPropertiesWindow(st);
}

// Copy, Move and Delete act on a selection, or on a cursor entry other than "..".
void copy(VnState& st, int)
{
    if (HasCommandTarget(st))
        CopyEntries(st);
}

void move(VnState& st, int)
{
    if (HasCommandTarget(st))
        MoveEntries(st);
}

void remove(VnState& st, int)
{
    if (HasCommandTarget(st))
        DeleteEntries(st);
}

// The menu's "View": a folder's size in the info line, a file opened by its type.
void menuView(VnState& st, int)
{
    const int a = st.ActivePanel;
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty())
        return;
    if (caption != QLatin1String("..") && fs::isFolder(st.Panel[std::size_t(a)].PanelPath + caption))
        UpdateInfoLine(st, a, -1, true);
    else
        OpenByType(st, caption);
}

void sortBy(VnState& st, const char* v)
{
    SortPanelsBy(st, QString::fromLatin1(v));
}

void reverse(VnState& st, int)
{
    st.S.ReverseSort = toggled(st.S.ReverseSort);
    SaveSettings(st);
    ReadBothPanels(st);
}

void about(VnState& st, int)
{
    st.ui().setBusy(true);
    OpenAboutWindow(st);
    st.ui().setBusy(false);
}

#define PANEL_LESS(f) [](VnState& st, int) { f(st); }

const std::vector<Command> kCommands = {
    // The File menu.
    {"VIEW", menuView},
    {"OPEN", openEntry},
    {"COPY", copy},
    {"RENAME", move},
    {"NEW FOLDER", PANEL_LESS(NewFolderMenu)},
    {"DELETE", remove},
    {"CHANGE DIRECTORY", PANEL_LESS(GoToFolder)},
    {"FIND", PANEL_LESS(OpenFindWindow)},
    {"PROPERTIES", properties},
    {"PRINT", PANEL_LESS(PrintEntry)},
    {"EXIT", [](VnState& st, int) { keyWindow(st).closeMainWindow(); }, true},
    // Select.
    {"SELECT FILES", PANEL_LESS(SelectByMask)},
    {"DESELECT FILES", PANEL_LESS(DeselectByMask)},
    {"SELECT ALL", PANEL_LESS(SelectAll)},
    {"DESELECT ALL", PANEL_LESS(DeselectAll)},
    {"INVERT SELECTION", PANEL_LESS(InvertSelection)},
    {"FILTER", PANEL_LESS(ChooseFilter)},
    // Utilities.
    {"MEDIA PLAYER", [](VnState& st, int) { StartSettingProgram(st, st.S.MediaPlayer); }},
    {"GRAPHIC EDITOR", [](VnState& st, int) { StartSettingProgram(st, st.S.GraphicEditor); }},
    {"TEXT EDITOR", [](VnState& st, int) { StartSettingProgram(st, st.S.TextEditor); }},
    {"CALCULATOR", [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("calc.exe")); }},
    {"CD PLAYER", [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("cdplayer.exe")); }},
    {"SYSTEM FILES", PANEL_LESS(StartSystemFiles)},
    {"CONTROL PANEL", [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("control.exe")); }},
    {"TASK WINDOW", [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("taskman.exe")); }},
    {"EXPLORER", [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("explorer.exe")); }},
    {"SCREEN SAVER", PANEL_LESS(StartScreenSaver)},
    // Menu, Settings, Help.
    {"EDIT MENU", [](VnState& st, int) { st.ui().showMenuEditor(); }},
    {"SETTINGS", settings},
    {"ALARM OPTIONS", PANEL_LESS(OpenAlarmWindow)},
    {"FAST FOLDERS", [](VnState& st, int) { st.ui().showFastFoldersWindow(); }},
    {"CUSTOMIZE FAST FOLDERS", [](VnState& st, int) { st.ui().showFastFoldersWindow(); }},
    {"ADD TO FAST FOLDERS", AddToFastFolders},
    {"TIP OF THE DAY", PANEL_LESS(OpenTipWindow)},
    {"ABOUT", about},
    {"HELP", help},
    // The sort menu.
    {"SORT BY NAME", [](VnState& st, int) { sortBy(st, "Name"); }},
    {"SORT BY TYPE", [](VnState& st, int) { sortBy(st, "Extension"); }},
    {"SORT BY SIZE", [](VnState& st, int) { sortBy(st, "Size"); }},
    {"SORT BY DATE", [](VnState& st, int) { sortBy(st, "Date"); }},
    {"SPECIAL SORT", [](VnState& st, int) { sortBy(st, "Special"); }},
    {"REVERSE", reverse},
    // The function-key bar's own commands; where a bar caption means something else than
    // the menu item of the same name, the bar names a command of its own.
    {"FNLOWER", [](VnState& st, int) { ChangeNameCase(st, 1); }},
    {"FNPROPER", [](VnState& st, int) { ChangeNameCase(st, 2); }},
    {"FELOWER", [](VnState& st, int) { ChangeNameCase(st, 4); }},
    {"FEUPPER", [](VnState& st, int) { ChangeNameCase(st, 5); }},
    {"LEFT", [](VnState& st, int) { StartDriveChooser(st, 1); }},
    {"RIGHT", [](VnState& st, int) { StartDriveChooser(st, 2); }},
    {"REFRESH", refresh},
    {"1=2", [](VnState& st, int) { MirrorPanel(st, 2); }},
    {"2=1", [](VnState& st, int) { MirrorPanel(st, 1); }},
    {"VIEW TEXT", PANEL_LESS(ViewCommand)},
    {"PREVIEW", preview},
    {"NEW", PANEL_LESS(NewTextFile), true},
    {"X-IT", [](VnState& st, int) { keyWindow(st).closeMainWindow(); }, true},
    {"SWAP", PANEL_LESS(SwapPanels)},
    {"CLONE", PANEL_LESS(CloneEntry)},
    {"MOVE", move},
    {"RENAME ENTRY", PANEL_LESS(RenameEntry)},
    {"MKDIR", PANEL_LESS(NewFolderKey)},
    {"HIDDEN", hidden},
    {"SPECIAL", [](VnState& st, int) { sortBy(st, "Special"); }},
    {"F.FOLDERS", fastFolderMenu},
    {"NAME", [](VnState& st, int) { sortBy(st, "Name"); }},
    {"CHDIR", PANEL_LESS(GoToFolder)},
    {"TYPE", [](VnState& st, int) { sortBy(st, "Extension"); }},
    {"SIZE", [](VnState& st, int) { sortBy(st, "Size"); }},
    {"PROP.", properties},
    {"DATE", [](VnState& st, int) { sortBy(st, "Date"); }},
};

#undef PANEL_LESS

} // namespace

const Command* FindCommand(const QString& name)
{
    for (const Command& c : kCommands)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool RunCommand(VnState& st, const QString& name, int panel)
{
    const Command* c = FindCommand(name);
    if (!c)
        return false;
    c->run(st, panel);
    return true;
}

MenuRule DispatchMenuCaption(VnState& st, const QString& caption, int panel)
{
    const QString chosen = UpperCase(caption);
    st.Menus.OpenMenu = 0;
    try {
        for (int i = 2; i <= 20 && !st.UserMenuList[std::size_t(i)].isEmpty(); ++i) {
            const QString& entry = st.UserMenuList[std::size_t(i)];
            if (!chosen.isEmpty() && chosen == UpperCase(UserCommandName(entry))) {
                RunUserCommand(st, UserCommandLine(entry));
                return MenuRule::UserEntry;
            }
        }
        for (int i = 0; i < kFastFolderSlots && !st.FastFolderList[std::size_t(i)].isEmpty(); ++i)
            if (UpperCase(st.FastFolderList[std::size_t(i)]) == chosen) {
                GoToFastFolder(st, i, panel);
                return MenuRule::FastFolder;
            }
        if (const Command* c = FindCommand(chosen)) {
            c->run(st, panel);
            return MenuRule::BuiltIn;
        }
    } catch (const std::exception& e) {
        st.ui().showMessage(QString::fromUtf8(e.what()), false);
        return MenuRule::BuiltIn;
    }
    return MenuRule::None;
}

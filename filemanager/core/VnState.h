#pragma once
// VnState: everything the file manager shares between its windows and commands — the
// panels, the settings variables, the lists and the flags — held in one object that is
// passed explicitly. Names stay those of the classic program.

#include "core/KeyWindow.h"
#include "core/PanelRecord.h"
#include "core/Settings.h"
#include "core/ToolState.h"

#include <QString>
#include <QStringList>
#include <array>

class UiPort;

struct VnState {
    // Each group says which code may change its fields; everything else only reads them.

    // --- start-up and the main window (startup/, startup/ui/) ---
    // Set during start-up (the entry procedure, PrepareFolders, the load sequence), then
    // read only.
    bool ManagerMode = false;
    QString WindowsFolder;
    QString TempFolder;
    QString ProgramPath;
    QString HelpFile;                // ProgramPath + "vn.html" when it is there
    QString OwnFolder;               // the folder vn lies in; empty: where it runs from
    QString ownFolder() const;       // classic path ending in "\"
    // The main window's own state, written by Form1 only.
    bool IsMaximized = false;
    bool SuppressResize = false;
    QStringList InstalledFonts;      // screen fonts, filled by the window layer
    // A command runs that must not be interrupted (the function-key bar and the window).
    bool Busy = false;
    // The panel the keyboard works on: the load sequence and the key map switch it.
    int ActivePanel = 1;

    // --- settings (settings/) ---
    // The stored values, typed, each with the text it was stored as; LoadSettings,
    // LoadDefaultSettings and the settings dialog write them, SaveSettings writes them back.
    Settings S;
    // The store could not be read when the settings were loaded: what the program holds
    // are defaults, and writing them would replace the user's stored settings. Set by
    // LoadSettings only; SaveSettings and the closing read it.
    bool SettingsUnread = false;
    // What the colour helpers derive from S (ApplyFileColours and its kin); never set
    // directly, so a colour always matches its setting.
    Colour FileColour = 0;
    Colour SelectedColour = 0xFF0000;
    Colour CursorColour = 0x00FF00;
    Colour PanelColour = 0xFFFFFF;
    Colour TitleBarColour = 0xFFFF00;
    // Held by the title bar's clock and the alarm bell rather than by S, as the classic
    // program keeps them; LoadSettings sets them.
    bool ClockVisible = true;        // held by the title-bar clock
    bool AlarmBellVisible = false;   // held by the alarm bell picture
    QString AlarmBellTag;            // the alarm time, held as the bell's tag

    // --- lists (settings/ loads and prunes them; the lists' own commands edit them) ---
    // Fast folders use slots 0..20, the user menu slots 2..20.
    std::array<QString, 21> FastFolderList;
    std::array<QString, 21> UserMenuList;

    // --- panels (panels/) ---
    // Panels 1 and 2 (index 0 unused). A panel's record is filled by the listing
    // (ReadPanel, which sorts it with SortRecord; MirrorPanel copies one); its selection totals change through
    // Selection.h only; its cursor, first column and view through the grid (PanelGrid.h),
    // which the key map and the opener also move. PanelPath and PanelDrive are set by
    // the commands that change folder, and ReadPanel reads what they name.
    std::array<PanelState, 3> Panel;
    // The grid both panels are drawn in: PanelGrid (rows, height, font); the width comes
    // from the settings and the main window's column drag.
    std::int64_t EntryWidth = 90;
    std::int64_t EntryHeight = 13;
    std::int64_t RowsPerColumn = 1;
    PanelFont PanelFontSpec;                 // what ApplyPanelFont gave both panels
    // Drive buttons (DriveButtons.h): the letters present (button n is letter n) and the
    // marked button of each panel (1-based).
    QString DriveLetters;
    std::array<int, 3> MarkedDrive{0, 1, 1};

    // --- the keyboard side: key map, function-key bar, menus (commands/) ---
    KeyWindowState Keys;

    // --- file operations (fileops/) ---
    // How DeleteTree treats read-only and system files; kept between commands.
    bool AskInTree = false;          // ask before each one; false: clear and delete
    bool OfferYesToAll = false;      // the next Yes is followed once by "Yes to all?"

    // --- tools (tools/) ---
    ToolState Tools;

    // --- the window side ---
    UiPort* Ui = nullptr;            // never null once the program runs; see ui()
    UiPort& ui();
};

#pragma once
// VnState: what the file manager shares between its windows and commands, passed
// explicitly. The panels (PanelsState) and the main window's state (MainWindowState) are
// types of their own that it is made of, so that functions that need only them take only
// them; the rest are its groups below. Names stay those of the classic program.

#include "core/KeyWindow.h"
#include "core/MainWindowState.h"
#include "core/PanelRecord.h"
#include "core/Settings.h"
#include "core/ToolState.h"

#include <QString>
#include <QStringList>
#include <array>

class UiPort;

struct VnState : PanelsState, MainWindowState {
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
    // The main window's own state (IsMaximized, SuppressResize, Busy, ActivePanel) is the
    // MainWindowState part.
    QStringList InstalledFonts;      // screen fonts, filled by the window layer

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
    // Both panels, their grid and the drive buttons are the PanelsState part.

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

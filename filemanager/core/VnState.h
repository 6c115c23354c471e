#pragma once
// VnState: everything the file manager shares between its windows and commands — the
// panels, the settings variables, the lists and the flags — held in one object that is
// passed explicitly. Names stay those of the classic program.

#include "core/KeyTables.h"
#include "core/MenuTables.h"
#include "core/PanelRecord.h"
#include "core/Settings.h"

#include <QString>
#include <QStringList>
#include <array>

class UiPort;

struct VnState {
    // Start-up and window.
    bool ManagerMode = false;
    QString WindowsFolder;
    QString TempFolder;
    QString ProgramPath;
    QString HelpFile;                // ProgramPath + "vn.html" when it is there
    QString OwnFolder;               // the folder vn lies in; empty: where it runs from
    QString ownFolder() const;       // classic path ending in "\"
    bool IsMaximized = false;
    bool SuppressResize = false;
    bool Busy = false;
    int ActivePanel = 1;

    // Settings variables and what the colour helpers derive from them.
    Settings S;
    // The store could not be read when the settings were loaded: what the program holds
    // are defaults, and writing them would replace the user's stored settings.
    bool SettingsUnread = false;
    bool ClockVisible = true;        // held by the title-bar clock
    bool AlarmBellVisible = false;   // held by the alarm bell picture
    QString AlarmBellTag;            // the alarm time, held as the bell's tag
    Colour FileColour = 0;
    Colour SelectedColour = 0xFF0000;
    Colour CursorColour = 0x00FF00;
    Colour PanelColour = 0xFFFFFF;
    Colour TitleBarColour = 0xFFFF00;
    QStringList InstalledFonts;      // screen fonts, filled by the window layer

    // Lists: fast folders use slots 0..20, the user menu slots 2..20.
    std::array<QString, 21> FastFolderList;
    std::array<QString, 21> UserMenuList;

    // Panels 1 and 2 (index 0 unused).
    std::array<PanelState, 3> Panel;
    std::int64_t EntryWidth = 90;
    std::int64_t EntryHeight = 13;
    std::int64_t RowsPerColumn = 1;

    // Drive buttons: the letters present (button n is letter n) and the marked button of
    // each panel (1-based).
    QString DriveLetters;
    std::array<int, 3> MarkedDrive{0, 1, 1};

    // The function-key bar.
    KeyTables Keys;
    KeyBar Bar;

    // panels
    std::int64_t FirstFileIndex = -1;       // from ReadPanel to SortPanel; -1: nothing to sort
    std::vector<std::int64_t> ListedLengths; // the files just read, in listing order
    std::vector<std::int64_t> ListedTimes;   // their last-write times, ms since the epoch
    PanelFont PanelFontSpec;                 // what ApplyPanelFont gave both panels

    // prompt and opening
    // Off while the prompt or the recent-commands list has the focus: the key map then
    // leaves the keys to them.
    bool KeyPreview = true;
    QString ToolFilePath;            // the file handed to the picture viewer or the player

    // fileops: how DeleteTree treats read-only and system files; kept between commands.
    bool AskInTree = false;          // ask before each one; false: clear and delete
    bool OfferYesToAll = false;      // the next Yes is followed once by "Yes to all?"

    // keys: the letters typed with Alt held (per panel; empty when no quick search runs),
    // the panel whose drive buttons the keyboard is choosing from (0: none), and the item
    // the next drop-down highlights.
    std::array<QString, 3> QuickSearch;
    int DriveChooser = 0;
    int MenuHighlight = 0;

    // menus: the captions of the drop-downs, the open one and the menu mode.
    MenuTables Menus;

    UiPort* Ui = nullptr;            // never null once the program runs; see ui()
    UiPort& ui();
};

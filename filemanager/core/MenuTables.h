#pragma once
// The drop-down menus as data: the captions of the eight menus (six under the menu-bar
// titles, the fast folders 7 and the sort menu 8), what a drop-down shows once the user's
// entries and fast folders are filled in, and the moves of its highlight by key.

#include <QString>
#include <array>
#include <vector>

struct VnState;

struct MenuTables {
    MenuTables();            // filled as FillMenuTable fills it
    // MenuItems[menu][item], menus 1..8 and items 1..24; an empty caption ends a menu, a
    // caption ending in one space has a separator line above it. Index 0 unused.
    std::array<std::array<QString, 25>, 9> MenuItems;
    int OpenMenu = 0;        // the drop-down being shown; 0 none
    bool MenuMode = false;   // the open menu's title has a border
};

void FillMenuTable(MenuTables& t);

// One item as its drop-down draws it.
struct MenuEntry {
    QString caption;         // without the separator's space; the sort mark included
    bool separator = false;  // a line above it
    int markWidthChars = 0;  // characters of the sort mark before the caption ("||| ")
};

// Fills menus 4 and 7 from the lists (as opening them does) and gives the items of menu n
// in order, the current sort marked in menu 8.
std::vector<MenuEntry> BuildMenuEntries(VnState& st, int n);

// The sort mark put before the current sort's item of menu 8.
inline const QString kSortMark = QStringLiteral("||| ");

// Highlight moves over count items (1-based). Up wraps from the first to the last; Down
// from the last to the first. A letter gives the next item after current whose caption
// begins with it (case ignored), else the first such before it, never current itself;
// 0 when there is none.
int MenuItemAbove(int count, int current);
int MenuItemBelow(const std::vector<MenuEntry>& items, int current);
int MenuItemByLetter(const std::vector<MenuEntry>& items, int current, QChar letter);
// Left / Right across the menu bar, 1..6 wrapping.
int MenuLeftOf(int n);
int MenuRightOf(int n);
// The item of menu n whose caption (trailing space ignored) is caption; 0 when none.
int MenuItemIndex(const MenuTables& t, int n, const QString& caption);

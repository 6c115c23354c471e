#pragma once
// The drop-down menus as the window holds them: the eight menus (six under the menu-bar
// titles, the fast folders 7 and the sort menu 8), which one is open, an item as its
// drop-down draws it, and the moves of its highlight by key. The items themselves come
// from the command table (commands/CommandTable.h).

#include <QString>
#include <vector>

struct MenuTables {
    int OpenMenu = 0;        // the drop-down being shown; 0 none
    bool MenuMode = false;   // the open menu's title has a border
};

// One item as its drop-down draws it.
struct MenuEntry {
    QString caption;         // without the separator's space; the sort mark included
    bool separator = false;  // a line above it
    int markWidthChars = 0;  // characters of the sort mark before the caption ("||| ")
};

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

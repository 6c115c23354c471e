#include "MenuTables.h"

#include "core/VnState.h"

namespace {
const char* const kMenus[9][12] = {
    {},
    {"View", "Open", "Copy", "Rename", "New folder", "Delete", "Change directory", "Find",
     "Properties", "Print", "Exit "},
    {"Select files", "Deselect files", "Select all", "Deselect all", "Invert selection",
     "Filter "},
    {"Media player", "Graphic editor", "Text editor", "Calculator", "CD Player", "System files",
     "Control panel", "Task window", "Explorer", "Screen saver"},
    {"Edit Menu"},
    {"Settings", "Alarm options ", "Fast folders"},
    {"Help", "Tip of the day", "About "},
    {"Add to Fast Folders", "Customize Fast Folders"},
    {"Sort by name", "Sort by type", "Sort by size", "Sort by date", "Special sort", "Reverse "},
};

int sortItem(SortBy sort)
{
    static const SortBy sorts[] = {SortBy::Name, SortBy::Extension, SortBy::Size, SortBy::Date, SortBy::Special};
    for (int i = 0; i < 5; ++i)
        if (sort == sorts[i])
            return i + 1;
    return 0;
}
} // namespace

MenuTables::MenuTables()
{
    FillMenuTable(*this);
}

void FillMenuTable(MenuTables& t)
{
    for (auto& menu : t.MenuItems)
        for (QString& item : menu)
            item.clear();
    for (int n = 1; n <= 8; ++n)
        for (int i = 0; i < 12 && kMenus[n][i]; ++i)
            t.MenuItems[std::size_t(n)][std::size_t(i + 1)] = QString::fromLatin1(kMenus[n][i]);
}

std::vector<MenuEntry> BuildMenuEntries(VnState& st, int n)
{
    auto& items = st.Menus.MenuItems[std::size_t(n)];
    if (n == 4) {
        for (int i = 2; i <= 20; ++i) {
            const QString& entry = st.UserMenuList[std::size_t(i)];
            const int at = entry.indexOf(QLatin1Char('@'));
            items[std::size_t(i)] = at < 0 ? entry : entry.left(at);
        }
        if (!items[2].isEmpty())
            items[2] += QLatin1Char(' ');
    } else if (n == 7) {
        for (int i = 0; i <= 20; ++i)
            items[std::size_t(i + 3)] = st.FastFolderList[std::size_t(i)];
        if (!items[3].isEmpty())
            items[3] += QLatin1Char(' ');
    }
    std::vector<MenuEntry> out;
    for (std::size_t i = 1; i < items.size() && !items[i].isEmpty(); ++i) {
        MenuEntry e;
        e.caption = items[i];
        if (e.caption.endsWith(QLatin1Char(' '))) {
            e.separator = true;
            e.caption.chop(1);
        }
        out.push_back(e);
    }
    if (n == 8)
        if (const int marked = sortItem(st.S.Sort); marked > 0 && std::size_t(marked) <= out.size()) {
            out[std::size_t(marked - 1)].caption.prepend(kSortMark);
            out[std::size_t(marked - 1)].markWidthChars = int(kSortMark.size());
        }
    return out;
}

int MenuItemAbove(int count, int current)
{
    return current <= 1 ? count : current - 1;
}

int MenuItemBelow(const std::vector<MenuEntry>& items, int current)
{
    const int next = current + 1;
    if (next > int(items.size()) || items[std::size_t(next - 1)].caption.isEmpty())
        return 1;
    return next;
}

int MenuItemByLetter(const std::vector<MenuEntry>& items, int current, QChar letter)
{
    const QChar want = letter.toUpper();
    auto starts = [&](int i) {
        const QString& c = items[std::size_t(i - 1)].caption;
        return !c.isEmpty() && c.at(0).toUpper() == want;
    };
    const int count = int(items.size());
    for (int i = current + 1; i <= count; ++i)
        if (starts(i))
            return i;
    for (int i = 1; i < current && i <= count; ++i)
        if (starts(i))
            return i;
    return 0;
}

int MenuLeftOf(int n) { return n <= 1 ? 6 : n - 1; }
int MenuRightOf(int n) { return n >= 6 ? 1 : n + 1; }

int MenuItemIndex(const MenuTables& t, int n, const QString& caption)
{
    const auto& items = t.MenuItems[std::size_t(n)];
    for (std::size_t i = 1; i < items.size() && !items[i].isEmpty(); ++i)
        if (items[i].trimmed() == caption)
            return int(i);
    return 0;
}

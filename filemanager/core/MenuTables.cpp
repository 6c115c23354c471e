/*
 * Works out where a menu highlight goes next, from item numbers and captions alone; the caller
 * keeps the current item and applies the result. Items count from 1, hence the - 1 at each vector
 * access.
 */
#include "MenuTables.h"

int MenuItemAbove(int count, int current)
{
    // With no highlight (0) Up also goes to the last item; an empty menu gives 0.
    return current <= 1 ? count : current - 1;
}

int MenuItemBelow(const std::vector<MenuEntry>& items, int current)
{
    const int next = current + 1;
    // An empty caption ends the list for Down, which then returns to 1.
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
    // With item 3 of 5 current, the two loops try 4, 5, 1, 2.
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

#pragma once
// Orders a panel's entries: folders by name, files by the chosen key, in the exchange order
// of the classic Shell sort, so entries with equal keys end exactly where it puts them.
//
// The exchanges are replayed on integer ranks, not on the keys: each key is compared once
// while ranking, and the names are moved once at the end.

#include <QString>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/PanelRecord.h"
#include "core/Settings.h"

// Orders a record: files from index firstFile on (-1: nothing to sort),
// by the Sort and ReverseSort values; listedTimes are the files' times in listing order
// (else they and the lengths missing from the record are asked of the files in folder).
// Touches nothing else, so it may run away from the window's thread. Files that do not
// stand in the listings' order (inListingOrder false) are put in it first where it
// matters, that is, where two keys are alike.
void SortRecord(PanelRecord& rec, std::int64_t firstFile, SortBy sort,
                bool reverse, const std::vector<std::int64_t>& listedTimes,
                const QString& folder, bool inListingOrder = true);

// File keys by Sort value.
QString ExtensionKey(const QString& name);   // "a.b.c" -> "b.ca."
QString SpecialKey(const QString& name);     // class prefix + extension + base name

// The Shell sort's exchanges on ranks: equal ranks are equal keys. perm[i] is the original
// position of what ends at i. Runs of equal ranks that descending order only shuffles are
// settled in one step each; the result is that of every single exchange.
void ShellSortRanks(std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& perm,
                    bool descending);

// Positions 0..n-1 ordered by their keys (ties in any order) into order, and each
// position's rank into rank (equal keys, equal ranks, counted from 0); returns the
// number of distinct keys.
template <class Key>
std::uint32_t RankKeys(const Key* keys, std::size_t n, std::vector<std::uint32_t>& order,
                       std::vector<std::uint32_t>& rank)
{
    order.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    rank.resize(n);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && keys[order[k - 1]] < keys[order[k]])
            ++r;
        rank[order[k]] = r;
    }
    return n ? r + 1 : 0;
}
// The same for text keys, most of them told apart by their first characters.
std::uint32_t RankKeys(const QString* keys, std::size_t n, std::vector<std::uint32_t>& order,
                       std::vector<std::uint32_t>& rank);

// Sorts keys[first..last] in place; with names (and lengths), every exchange moves them
// the same way.
template <class Key>
void ShellSortKeys(std::vector<Key>& keys, std::int64_t first, std::int64_t last,
                   bool descending, std::vector<QString>* names = nullptr,
                   std::vector<std::int64_t>* lengths = nullptr)
{
    if (first < 0 || last <= first || last >= std::int64_t(keys.size()))
        return;
    const std::size_t n = std::size_t(last - first + 1);
    const auto key = [&](std::uint32_t i) -> const Key& { return keys[std::size_t(first) + i]; };
    // Keys already in order make no exchange at all (ascending: never greater than the
    // next; descending: always greater, as equal keys are exchanged there). The listing
    // comes ordered by name, so the name order usually ends here.
    bool inOrder = true;
    for (std::uint32_t i = 0; inOrder && i + 1 < n; ++i)
        inOrder = descending ? key(i + 1) < key(i) : !(key(i + 1) < key(i));
    if (inOrder)
        return;
    // Keys rising strictly, in descending order: no two are equal, so the exchanges end in
    // the exact reverse.
    bool rising = descending;
    for (std::uint32_t i = 0; rising && i + 1 < n; ++i)
        rising = key(i) < key(i + 1);
    if (rising) {
        std::reverse(keys.begin() + first, keys.begin() + last + 1);
        if (names && std::int64_t(names->size()) > last)
            std::reverse(names->begin() + first, names->begin() + last + 1);
        if (lengths && std::int64_t(lengths->size()) > last)
            std::reverse(lengths->begin() + first, lengths->begin() + last + 1);
        return;
    }
    std::vector<std::uint32_t> order, rank;
    const std::uint32_t distinct = RankKeys(&keys[std::size_t(first)], n, order, rank);
    std::vector<std::uint32_t>& perm = order;
    if (distinct == n) {
        // No two keys equal: whatever the exchanges, they end in key order.
        if (descending)
            std::reverse(perm.begin(), perm.end());
    } else {
        std::iota(perm.begin(), perm.end(), 0u);
        ShellSortRanks(rank, perm, descending);
    }

    std::vector<Key> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = std::move(keys[std::size_t(first) + perm[i]]);
    std::move(sorted.begin(), sorted.end(), keys.begin() + first);
    if (names && std::int64_t(names->size()) > last) {
        std::vector<QString> moved(n);
        for (std::size_t i = 0; i < n; ++i)
            moved[i] = std::move((*names)[std::size_t(first) + perm[i]]);
        std::move(moved.begin(), moved.end(), names->begin() + first);
    }
    if (lengths && std::int64_t(lengths->size()) > last) {
        std::vector<std::int64_t> moved(n);
        for (std::size_t i = 0; i < n; ++i)
            moved[i] = (*lengths)[std::size_t(first) + perm[i]];
        std::copy(moved.begin(), moved.end(), lengths->begin() + first);
    }
}

#pragma once
// LatticeSet: a read-only membership test for lattice points, built once per count.
// Open addressing on packed 64-bit keys keeps a lookup to a few nanoseconds, so a
// count over n points costs O(n^2) lookups instead of O(n^2 log n) searches.

#include "squares/clsPoint.h"

#include <cstdint>
#include <vector>

class LatticeSet {
public:
    explicit LatticeSet(const std::vector<clsPoint>& points);

    // Coordinates are 64-bit so that candidate corners off the 32-bit lattice simply
    // are not found.
    bool Contains(std::int64_t x, std::int64_t y) const;

private:
    static std::uint64_t Key(std::int32_t x, std::int32_t y)
    {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    std::size_t Slot(std::uint64_t key) const
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);  // the key of (-1, -1)
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    bool hasEmptyKey_ = false;  // (-1, -1) itself is in the set
};

#pragma once
// LatticeSet: a read-only membership test for lattice points, built once per count.
// Points that fill their bounding box densely enough are bits of a bitmap of that box
// (a lookup is one bit, and the whole map stays in the processor's cache); others sit
// in an open-addressing table of packed 64-bit keys. Either way a lookup takes a few
// nanoseconds, so a count over n points costs O(n^2) lookups.

#include "squares/clsPoint.h"

#include <cstdint>
#include <vector>

class LatticeSet {
public:
    explicit LatticeSet(const std::vector<clsPoint>& points);

    // Coordinates are 64-bit so that candidate corners off the 32-bit lattice simply
    // are not found.
    bool Contains(std::int64_t x, std::int64_t y) const
    {
        if (!bits_.empty()) {
            const std::uint64_t dx = std::uint64_t(x - minX_), dy = std::uint64_t(y - minY_);
            if (dx >= width_ || dy >= height_)  // also below the minimum: wraps to huge
                return false;
            const std::uint64_t bit = dy * width_ + dx;
            return (bits_[bit >> 6] >> (bit & 63)) & 1;
        }
        return HashContains(x, y);
    }

    bool UsesBitmap() const { return !bits_.empty(); }

private:
    bool HashContains(std::int64_t x, std::int64_t y) const;

    static std::uint64_t Key(std::int32_t x, std::int32_t y)
    {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    std::size_t Slot(std::uint64_t key) const
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    // The bitmap: row by row from (minX_, minY_).
    std::vector<std::uint64_t> bits_;
    std::int64_t minX_ = 0, minY_ = 0;
    std::uint64_t width_ = 0, height_ = 0;

    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);  // the key of (-1, -1)
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    bool hasEmptyKey_ = false;  // (-1, -1) itself is in the set
};

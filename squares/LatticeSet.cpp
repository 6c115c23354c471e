/*
 * Builds one of two lookup structures and leaves the other empty. The constructor measures the
 * bounding box and fills a bitmap when the box is small enough, otherwise a hash table with linear
 * probing. Contains chooses by whether bits_ is empty, so the two must not be mixed. No points at
 * all gives a table of 16 free slots, in which nothing is found.
 */
#include "squares/LatticeSet.h"

#include <algorithm>
#include <limits>

namespace {

// A bitmap is taken while it is no larger than 64 bits a point (as many bytes as the
// table would take) or a small fixed size, whichever is more.
constexpr std::uint64_t kBitmapBitsPerPoint = 64;
constexpr std::uint64_t kBitmapMinBits = std::uint64_t(1) << 20;

} // namespace

LatticeSet::LatticeSet(const std::vector<clsPoint>& points)
{
    if (!points.empty()) {
        std::int64_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (const clsPoint& p : points) {
            minX = std::min<std::int64_t>(minX, p.x);
            maxX = std::max<std::int64_t>(maxX, p.x);
            minY = std::min<std::int64_t>(minY, p.y);
            maxY = std::max<std::int64_t>(maxY, p.y);
        }
        const std::uint64_t width = std::uint64_t(maxX - minX) + 1;
        const std::uint64_t height = std::uint64_t(maxY - minY) + 1;
        // Up to 16384 points the limit is 2^20 bits: a 1024 x 1024 box fits, while 1025 x 1024
        // fails because 2^20 / 1025 rounds down to 1023.
        const std::uint64_t limit =
            std::max(kBitmapMinBits, kBitmapBitsPerPoint * std::uint64_t(points.size()));
        // width and height are at most 2^32 each; compare without overflowing.
        if (width <= limit && height <= limit / width) {
            minX_ = minX;
            minY_ = minY;
            width_ = width;
            height_ = height;
            bits_.assign((width * height + 63) / 64, 0);
            for (const clsPoint& p : points) {
                const std::uint64_t bit = std::uint64_t(p.y - minY) * width + std::uint64_t(p.x - minX);
                bits_[bit >> 6] |= std::uint64_t(1) << (bit & 63);
            }
            return;
        }
    }

    // At most half full, so probe runs stay short.
    int bits = 4;
    // 100 points ask for 200 slots and get 256, so shift_ becomes 56 and Slot yields 0 to 255. The
    // free slots also end the probe loops.
    while ((std::size_t(1) << bits) < points.size() * 2)
        ++bits;
    slots_.assign(std::size_t(1) << bits, kEmpty);
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
    for (const clsPoint& p : points) {
        const std::uint64_t key = Key(p.x, p.y);
        // This key equals the free-slot marker, so a slot holding it would still look free; a flag
        // records it instead.
        if (key == kEmpty) {
            hasEmptyKey_ = true;
            continue;
        }
        std::size_t s = Slot(key);
        while (slots_[s] != kEmpty && slots_[s] != key)
            s = (s + 1) & mask_;
        slots_[s] = key;
    }
}

bool LatticeSet::HashContains(std::int64_t x, std::int64_t y) const
{
    // Checked before narrowing: x = 2^32 would otherwise wrap to 0 and could match a point there.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    if (x < lo || x > hi || y < lo || y > hi)
        return false;
    if (slots_.empty())
        return false;
    const std::uint64_t key = Key(std::int32_t(x), std::int32_t(y));
    if (key == kEmpty)
        return hasEmptyKey_;
    for (std::size_t s = Slot(key);; s = (s + 1) & mask_) {
        if (slots_[s] == key)
            return true;
        if (slots_[s] == kEmpty)
            return false;
    }
}

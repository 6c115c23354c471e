/*
 * Keeps points as packed keys in a power-of-two table with linear probing. Building and lookup
 * must start at the same slot and step alike, or stored points would be missed.
 */
#include "squares/LatticeSet.h"

#include <limits>

LatticeSet::LatticeSet(const std::vector<clsPoint>& points)
{
    // At most half full, so probe runs stay short.
    int bits = 4;
    // Nine points need 18 slots and so get 32.
    while ((std::size_t(1) << bits) < points.size() * 2)
        ++bits;
    slots_.assign(std::size_t(1) << bits, kEmpty);
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
    for (const clsPoint& p : points) {
        const std::uint64_t key = Key(p.x, p.y);
        // This point's key equals the empty marker, so a flag stands in for a slot.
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

bool LatticeSet::Contains(std::int64_t x, std::int64_t y) const
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Must come before the casts, which would wrap a far corner onto a stored key.
    if (x < lo || x > hi || y < lo || y > hi)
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

#pragma once
// clsPoint: one lattice point of the plane. The set's order is row by row, bottom row
// first: a point comes after another when its y is greater, or its y is equal and its x
// is greater.

#include <cstdint>

class clsPoint {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;

    // True when this point comes after (px, py) in the set's order.
    bool BiggerThanPoint(std::int32_t px, std::int32_t py) const
    {
        return y > py || (y == py && x > px);
    }

    bool IsPoint(std::int32_t px, std::int32_t py) const { return x == px && y == py; }
};

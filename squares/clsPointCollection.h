#pragma once
// clsPointCollection: the user's lattice points, kept sorted in the order of clsPoint
// (row by row, bottom row first) from the moment each is added. Positions are 1-based.
// The set itself allows equal points; the window adds a point only where FindPoint
// finds none. TallyQuads counts the squares of every orientation, each once; equal
// points count as one.

#include "squares/clsPoint.h"

#include <cstdint>
#include <vector>

class clsPointCollection {
public:
    using const_iterator = std::vector<clsPoint>::const_iterator;

    // Inserts (x, y) after every point that does not come after it; returns the new point.
    clsPoint Add(std::int32_t x, std::int32_t y);

    // Adds many points at once, in the order that adding them one by one would give, in
    // O(n log n) instead of one insertion each.
    void AddMany(std::vector<clsPoint> points);

    // The position of (x, y) among positions LowerBound to Count, or 0. A LowerBound
    // below 1 searches from 1; one past Count finds nothing.
    std::int64_t FindPoint(std::int32_t x, std::int32_t y, std::int64_t LowerBound = 1) const;

    // The point at a position from 1 to Count; throws std::out_of_range otherwise.
    const clsPoint& Item(std::int64_t vntIndexKey) const;
    std::int64_t Count() const { return static_cast<std::int64_t>(points_.size()); }
    // Removes the point at a position from 1 to Count; the others keep their order.
    void Remove(std::int64_t vntIndexKey);

    // The points in set order (for range-for loops).
    const_iterator begin() const { return points_.begin(); }
    const_iterator end() const { return points_.end(); }

    // Number of squares with all four corners among the points. The pairs are split over
    // `threads` workers; 0 takes CountThreads().
    std::int64_t TallyQuads(int threads = 0) const;

    // The workers a count of this set runs on: the processors this process may use, or
    // one for a set so small that starting threads would cost more than they save.
    int CountThreads() const;

private:
    std::vector<clsPoint> points_;
};

#include "squares/clsPointCollection.h"

#include "platform/Parallel.h"
#include "squares/LatticeSet.h"

#include <algorithm>
#include <iterator>
#include <atomic>
#include <stdexcept>
#include <system_error>
#include <thread>

clsPoint clsPointCollection::Add(std::int32_t x, std::int32_t y)
{
    // Binary search for the first point that comes after (x, y); equal points stay
    // in front of the new one.
    std::size_t lo = 0;
    std::size_t hi = points_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (points_[mid].BiggerThanPoint(x, y))
            hi = mid;
        else
            lo = mid + 1;
    }
    clsPoint point;
    point.x = x;
    point.y = y;
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(lo), point);
    return point;
}

void clsPointCollection::AddMany(std::vector<clsPoint> points)
{
    const auto before = [](const clsPoint& a, const clsPoint& b) {
        return b.BiggerThanPoint(a.x, a.y);
    };
    // Stable, and the points already here first among equals: as Add would place them.
    std::stable_sort(points.begin(), points.end(), before);
    std::vector<clsPoint> merged;
    merged.reserve(points_.size() + points.size());
    std::merge(points_.begin(), points_.end(), points.begin(), points.end(),
               std::back_inserter(merged), before);
    points_ = std::move(merged);
}

std::int64_t clsPointCollection::FindPoint(std::int32_t x, std::int32_t y,
                                           std::int64_t LowerBound) const
{
    std::int64_t lo = LowerBound < 1 ? 1 : LowerBound;
    std::int64_t hi = Count();
    while (hi >= lo) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        const clsPoint& p = points_[static_cast<std::size_t>(mid - 1)];
        if (p.IsPoint(x, y))
            return mid;
        if (p.BiggerThanPoint(x, y))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}

const clsPoint& clsPointCollection::Item(std::int64_t vntIndexKey) const
{
    if (vntIndexKey < 1 || vntIndexKey > Count())
        throw std::out_of_range("clsPointCollection::Item: no such position");
    return points_[static_cast<std::size_t>(vntIndexKey - 1)];
}

void clsPointCollection::Remove(std::int64_t vntIndexKey)
{
    if (vntIndexKey < 1 || vntIndexKey > Count())
        throw std::out_of_range("clsPointCollection::Remove: no such position");
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(vntIndexKey - 1));
}

namespace {

// Pairs below this are counted on the calling thread.
constexpr std::int64_t ParallelPairs = std::int64_t(1) << 21;

// Squares whose first corner in set order is one of the points [begin, end) of pts;
// rowEnd[k] is one past the last point of k's lattice row.
std::int64_t TallyFrom(const std::vector<clsPoint>& pts, const std::vector<std::uint32_t>& rowEnd,
                       const LatticeSet& set, std::size_t begin, std::size_t end)
{
    std::int64_t n = 0;
    // For each point i and each later point j the edge i->j, turned left by a right
    // angle, gives the corners P (at j) and Q (at i). Both come after i exactly when
    // x2 > x1, so only i, the square's first corner in set order, counts it; of its two
    // edges to later corners exactly one turns towards the square. The points with
    // x2 <= x1 are skipped a row at a time: each row is sorted by x.
    const std::size_t count = pts.size();
    for (std::size_t i = begin; i < end && i + 3 < count; ++i) {
        const std::int32_t x1 = pts[i].x;
        const std::int64_t y1 = pts[i].y;
        for (std::size_t row = i + 1; row < count; row = rowEnd[row]) {
            const auto last = pts.begin() + rowEnd[row];
            const auto right = std::partition_point(pts.begin() + static_cast<std::ptrdiff_t>(row), last,
                                                    [x1](const clsPoint& p) { return p.x <= x1; });
            for (auto j = right; j != last; ++j) {
                const std::int64_t dx = std::int64_t(j->x) - x1;
                const std::int64_t dy = j->y - y1;
                if (set.Contains(x1 - dy, y1 + dx) && set.Contains(j->x - dy, j->y + dx))
                    ++n;
            }
        }
    }
    return n;
}

} // namespace

int clsPointCollection::CountThreads() const
{
    const std::int64_t n = Count();
    if (n * (n - 1) / 2 < ParallelPairs)
        return 1;
    return int(platform::usableCores());
}

std::int64_t clsPointCollection::TallyQuads(int threads) const
{
    // Equal points would pair with themselves into empty "squares"; count each once.
    std::vector<clsPoint> pts;
    pts.reserve(points_.size());
    for (const clsPoint& p : points_)
        if (pts.empty() || !pts.back().IsPoint(p.x, p.y))
            pts.push_back(p);
    if (pts.size() < 4)
        return 0;

    const LatticeSet set(pts);
    std::vector<std::uint32_t> rowEnd(pts.size());
    for (std::size_t k = pts.size(); k-- > 0;)
        rowEnd[k] = k + 1 < pts.size() && pts[k + 1].y == pts[k].y ? rowEnd[k + 1]
                                                                   : static_cast<std::uint32_t>(k + 1);
    if (threads <= 0)
        threads = CountThreads();
    if (threads == 1)
        return TallyFrom(pts, rowEnd, set, 0, pts.size());

    // Point i pairs with the count - i - 1 after it: points are handed out a few at a
    // time, so that the long early runs and the short late ones even out over the workers.
    constexpr std::size_t PointsPerTake = 16;
    std::atomic<std::size_t> next{0};
    std::vector<std::int64_t> found(static_cast<std::size_t>(threads), 0);
    auto work = [&](std::size_t t) {
        std::int64_t n = 0;
        for (std::size_t b; (b = next.fetch_add(PointsPerTake)) < pts.size();)
            n += TallyFrom(pts, rowEnd, set, b, std::min(pts.size(), b + PointsPerTake));
        found[t] = n;
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < found.size(); ++t) {
        try {
            helpers.emplace_back(work, t);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the others do its share
        }
    }
    work(0);
    for (std::thread& t : helpers)
        t.join();
    std::int64_t n = 0;
    for (std::int64_t f : found)
        n += f;
    return n;
}

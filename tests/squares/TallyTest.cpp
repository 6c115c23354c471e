// Square counts of clsPointCollection::TallyQuads.
#include "squares/clsPointCollection.h"

#include "squares/LatticeSet.h"

#include "../AffinityMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pt = std::pair<std::int32_t, std::int32_t>;

// Adds the points in list order, repeats included, so a test decides both the insertion order and
// the duplicates the collection sees.
clsPointCollection Make(const std::vector<Pt>& pts)
{
    clsPointCollection set;
    for (const auto& [x, y] : pts)
        set.Add(x, y);
    return set;
}

clsPointCollection Block(int n)
{
    clsPointCollection set;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            set.Add(x, y);
    return set;
}

// The plain method: every pair, two binary searches from the next position on.
std::int64_t ReferenceCount(const clsPointCollection& set)
{
    std::int64_t n = 0;
    // Positions start at 1. The last three can't be the first corner, as a square needs three more
    // points after it.
    for (std::int64_t i = 1; i <= set.Count() - 3; ++i) {
        const std::int64_t x1 = set.Item(i).x, y1 = set.Item(i).y;
        for (std::int64_t j = i + 1; j <= set.Count(); ++j) {
            const std::int64_t x2 = set.Item(j).x, y2 = set.Item(j).y;
            // The edge from point 1 to point 2 is turned a quarter left and added to both ends: p
            // goes with point 2, q with point 1. For (0,0) and (2,1) this gives p = (1,3) and q =
            // (-1,2).
            const std::int64_t px = y1 + x2 - y2, py = x2 + y2 - x1;
            const std::int64_t qx = x1 + y1 - y2, qy = y1 + x2 - x1;
            // Searching from i + 1 makes i the earliest corner, and of its two edges only one has
            // the square on its left, so each square counts once. This holds for distinct points
            // only. The casts need small coordinates, as sums beyond 32 bits would lose their high
            // part.
            if (set.FindPoint(std::int32_t(px), std::int32_t(py), i + 1) != 0 &&
                set.FindPoint(std::int32_t(qx), std::int32_t(qy), i + 1) != 0)
                ++n;
        }
    }
    return n;
}

struct Case {
    const char* name;
    std::vector<Pt> points;
    std::int64_t squares;
};

TEST(TallyQuads, SmallFigures)
{
    // The rhombus has four equal sides but no right angle: (2,1) and (1,2) have dot product 4. In
    // the tilted square, (2,1) and (-1,2) give 0.
    const std::vector<Case> cases{
        {"empty", {}, 0},
        {"three corners", {{0, 0}, {1, 0}, {0, 1}}, 0},
        {"unit square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
        {"rectangle", {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, 0},
        {"rhombus", {{0, 0}, {2, 1}, {3, 3}, {1, 2}}, 0},
        {"tilted square", {{0, 0}, {2, 1}, {1, 3}, {-1, 2}}, 1},
        {"tilted, negative", {{-10, -10}, {-7, -9}, {-8, -6}, {-11, -7}}, 1},
        {"diamond", {{0, 1}, {1, 0}, {2, 1}, {1, 2}}, 1},
        {"two squares sharing an edge", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.points).TallyQuads(), c.squares) << c.name;
}

TEST(TallyQuads, BlocksCountEverySquareOnce)
{
    // An n x n block holds n^2 (n^2 - 1) / 12 squares of all orientations:
    // 3 x 3 gives 6 (four unit, one of side 2, one tilted), 4 x 4 gives 20.
    for (std::int64_t n = 1; n <= 8; ++n)
        EXPECT_EQ(Block(int(n)).TallyQuads(), n * n * (n * n - 1) / 12) << n;
    // Past the old 16-bit limit.
    EXPECT_EQ(Block(30).TallyQuads(), 67425);
}

TEST(TallyQuads, RemovingAPointDropsEverySquareThroughIt)
{
    clsPointCollection centre = Block(3);
    centre.Remove(centre.FindPoint(1, 1, 1));
    EXPECT_EQ(centre.TallyQuads(), 2);  // four unit squares went

    clsPointCollection corner = Block(3);
    corner.Remove(corner.FindPoint(0, 0, 1));
    EXPECT_EQ(corner.TallyQuads(), 4);  // a unit square and the big one went
}

TEST(TallyQuads, EqualPointsCountOnce)
{
    clsPointCollection set = Block(3);
    set.Add(1, 1);
    set.Add(0, 0);
    set.Add(0, 0);
    EXPECT_EQ(set.TallyQuads(), 6);
    // Four copies of one point would pass a bare corner test with sides of length zero, yet must
    // give no square.
    EXPECT_EQ(Make({{5, 5}, {5, 5}, {5, 5}, {5, 5}}).TallyQuads(), 0);
}

TEST(TallyQuads, CornersAtTheEdgeOfTheLattice)
{
    // At these limits candidate corners leave the 32-bit range: the diagonal from (hi - 1, hi - 1)
    // to (hi, hi) leads to y = hi + 1. The widest square has side hi - lo = 4294967295, which also
    // needs more than 32 bits.
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(Make({{hi - 1, hi - 1}, {hi, hi - 1}, {hi - 1, hi}, {hi, hi}}).TallyQuads(), 1);
    EXPECT_EQ(Make({{lo, lo}, {lo + 1, lo}, {lo, lo + 1}, {lo + 1, lo + 1}}).TallyQuads(), 1);
    // Candidate corners far off the lattice are simply absent.
    EXPECT_EQ(Make({{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}, {0, 0}}).TallyQuads(), 1);
    EXPECT_EQ(Make({{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}).TallyQuads(), 1);
}

TEST(TallyQuads, AgreesWithThePlainMethodOnRandomSets)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 40; ++round) {
        const int side = 3 + round % 9;
        std::uniform_int_distribution<int> coord(-side, side);
        std::set<Pt> distinct;
        // From round 18 on this can exceed the lattice: side 3 has 49 points but 64 are wanted.
        // The second loop condition then stops at a full block instead of running forever.
        const int wanted = 10 + round * 3;
        while (int(distinct.size()) < wanted && int(distinct.size()) < (2 * side + 1) * (2 * side + 1))
            distinct.emplace(coord(random), coord(random));
        std::vector<Pt> shuffled(distinct.begin(), distinct.end());
        // The std::set yields its points sorted, so shuffling is what makes Add receive them out
        // of order.
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const clsPointCollection set = Make(shuffled);
        ASSERT_EQ(set.TallyQuads(), ReferenceCount(set)) << "round " << round;
    }
}

// The pairs split over workers give the one-worker count, however they are split; left to
// itself a large count takes one worker per processor it may use, a small one just one.
TEST(TallyQuads, WorkersSplitThePairsAndFollowTheAffinityMask)
{
    const clsPointCollection block = Block(40);  // 1600 points, 1,279,200 pairs
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 80);
    std::set<Pt> distinct;
    while (distinct.size() < 2500)
        distinct.emplace(coord(random), coord(random));
    const clsPointCollection scattered = Make({distinct.begin(), distinct.end()});
    for (const clsPointCollection* set : {&block, &scattered}) {
        const std::int64_t one = set->TallyQuads(1);
        for (int threads : {2, 3, 8})
            EXPECT_EQ(set->TallyQuads(threads), one) << threads;
    }
    EXPECT_EQ(block.TallyQuads(4), 213200);  // sum of (40 - k)^2 * k, k = 1 .. 39

    for (int wanted : {1, 2, 3}) {
        AffinityMask mask(wanted);
        ASSERT_TRUE(mask.Applied);
        EXPECT_EQ(scattered.CountThreads(), mask.Cpus);
        EXPECT_EQ(block.CountThreads(), 1);  // below the pairs worth a thread
    }
}

// Squares do not change when the plane is stretched: a dense set looked up in a bitmap
// and the same set spread a million times wider, looked up in the table, count alike.
TEST(TallyQuads, BitmapAndTableCountAlike)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(-30, 30);
    std::set<Pt> distinct;
    while (distinct.size() < 1500)
        distinct.emplace(coord(random), coord(random));
    std::vector<clsPoint> dense, spread;
    clsPointCollection denseSet, spreadSet;
    for (const auto& [x, y] : distinct) {
        dense.push_back(clsPoint{x, y});
        spread.push_back(clsPoint{x * 1000003, y * 1000003});
        denseSet.Add(x, y);
        spreadSet.Add(x * 1000003, y * 1000003);
    }
    EXPECT_TRUE(LatticeSet(dense).UsesBitmap());
    EXPECT_FALSE(LatticeSet(spread).UsesBitmap());
    const LatticeSet bitmap(dense);
    for (int y = -32; y <= 32; ++y)
        for (int x = -32; x <= 32; ++x)
            ASSERT_EQ(bitmap.Contains(x, y), distinct.count({x, y}) == 1) << x << "," << y;
    const std::int64_t n = denseSet.TallyQuads();
    EXPECT_GT(n, 1000);
    EXPECT_EQ(spreadSet.TallyQuads(), n);
    EXPECT_EQ(n, ReferenceCount(denseSet));
}

}  // namespace

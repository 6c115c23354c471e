// The set order, Add, FindPoint, Item and Remove of clsPointCollection.
#include "squares/clsPointCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Pt = std::pair<int, int>;

std::vector<Pt> Order(const clsPointCollection& set)
{
    std::vector<Pt> out;
    for (const clsPoint& p : set)
        out.emplace_back(p.x, p.y);
    return out;
}

TEST(PointCollection, KeepsRowByRowOrderWhateverTheInsertionOrder)
{
    // Every permutation of a tilted square plus two points on a shared row.
    std::array<Pt, 6> pts{{{0, 0}, {2, 1}, {1, 3}, {-1, 2}, {-5, 1}, {7, 0}}};
    // next_permutation reaches every order only when it starts from the sorted one; it returns
    // false once it wraps round to it.
    std::sort(pts.begin(), pts.end());
    // Sorted by y first, then by x, unlike the pairs in pts, which compare x first.
    const std::vector<Pt> expected{{0, 0}, {7, 0}, {-5, 1}, {2, 1}, {-1, 2}, {1, 3}};
    int permutations = 0;
    do {
        clsPointCollection set;
        for (const auto& [x, y] : pts)
            set.Add(x, y);
        ASSERT_EQ(Order(set), expected);
        // The four corners of the tilted square form the one square; the two extra points complete
        // none.
        ASSERT_EQ(set.TallyQuads(), 1);
        ++permutations;
    } while (std::next_permutation(pts.begin(), pts.end()));
    // Six different points have 6! = 720 orders.
    EXPECT_EQ(permutations, 720);
}

TEST(PointCollection, AddReturnsThePointAndPutsEqualPointsBehind)
{
    clsPointCollection set;
    const clsPoint p = set.Add(3, -4);
    EXPECT_TRUE(p.IsPoint(3, -4));
    set.Add(3, -4);
    set.Add(2, -4);
    // Equal points are both kept, and a smaller x on the same row still goes in front.
    EXPECT_EQ(Order(set), (std::vector<Pt>{{2, -4}, {3, -4}, {3, -4}}));
}

// Many points at once land where adding them one by one puts them, beside those there.
TEST(PointCollection, AddManyGivesTheOrderOfAddingOneByOne)
{
    const std::vector<Pt> first{{3, 1}, {0, 0}, {2, 2}, {0, 0}};
    const std::vector<Pt> more{{1, 1}, {0, 0}, {-5, 2}, {3, 1}, {9, -1}, {2, 2}};
    clsPointCollection oneByOne, atOnce;
    for (const auto& [x, y] : first) {
        oneByOne.Add(x, y);
        atOnce.Add(x, y);
    }
    std::vector<clsPoint> batch;
    for (const auto& [x, y] : more) {
        oneByOne.Add(x, y);
        clsPoint p;
        p.x = x;
        p.y = y;
        batch.push_back(p);
    }
    atOnce.AddMany(batch);
    EXPECT_EQ(Order(atOnce), Order(oneByOne));
    EXPECT_EQ(atOnce.Count(), 10);
}

TEST(PointCollection, FindPointSearchesFromLowerBound)
{
    clsPointCollection empty;
    // 0 stands for not found, which is free because positions start at 1.
    EXPECT_EQ(empty.FindPoint(0, 0, 1), 0);

    // In this 3 by 3 block the point (x, y) has position 3y + x + 1, so (0, 1) is at 4 and (2, 2)
    // at 9.
    clsPointCollection set;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            set.Add(x, y);
    // Positions are 1-based, row by row.
    EXPECT_EQ(set.FindPoint(0, 0, 1), 1);
    EXPECT_EQ(set.FindPoint(2, 0, 1), 3);
    EXPECT_EQ(set.FindPoint(0, 1, 1), 4);
    EXPECT_EQ(set.FindPoint(2, 2, 1), 9);
    EXPECT_EQ(set.FindPoint(5, 5, 1), 0);
    EXPECT_EQ(set.FindPoint(-1, 1, 1), 0);
    // A point before LowerBound is not found; an odd bound finds nothing rather than
    // reading outside the set.
    EXPECT_EQ(set.FindPoint(0, 1, 4), 4);
    // The point sits at 4, just before the bound. In the next check the bound 10 lies past the
    // last position, 9.
    EXPECT_EQ(set.FindPoint(0, 1, 5), 0);
    EXPECT_EQ(set.FindPoint(2, 2, 10), 0);
    EXPECT_EQ(set.FindPoint(0, 0, 0), 1);
}

TEST(PointCollection, RemoveKeepsTheOrderAndBadPositionsThrow)
{
    clsPointCollection set;
    for (int x : {4, 1, 3, 2})
        set.Add(x, 0);
    // The argument is a position in the sorted order 1, 2, 3, 4, not in the order of insertion.
    set.Remove(2);
    EXPECT_EQ(Order(set), (std::vector<Pt>{{1, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(set.Item(3).IsPoint(4, 0));
    EXPECT_EQ(set.Count(), 3);
    EXPECT_THROW(set.Item(0), std::out_of_range);
    EXPECT_THROW(set.Item(4), std::out_of_range);
    EXPECT_THROW(set.Remove(4), std::out_of_range);
    // The failed Remove has taken nothing out.
    EXPECT_EQ(set.Count(), 3);
}

}  // namespace

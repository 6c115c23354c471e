// The sieve and the spiral's pixels.
#include "spiral/Primes.h"
#include "spiral/Spiral.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The full sieve is built at the first call and then shared by the tests, which can only read it.
const Sieve& FullSieve()
{
    static const Sieve sieve = MakePrimesList(kSpiralNumbers);
    return sieve;
}

bool IsPrime(int k)
{
    for (int p = 2; p * p <= k; ++p)
        if (k % p == 0)
            return false;
    return k >= 2;
}

// Each prime is divided out completely, so no composite p can divide what remains. Whatever is
// left above 1 is one last prime: 12 counts 2, leaves 3 and gives 2.
int DistinctPrimeFactors(int k)
{
    int count = 0;
    for (int p = 2; p * p <= k; ++p)
        if (k % p == 0) {
            ++count;
            while (k % p == 0)
                k /= p;
        }
    return count + (k > 1 ? 1 : 0);
}

TEST(MakePrimesList, MarksCompositesWithTheirDistinctPrimes)
{
    const Sieve& s = FullSieve();
    // One entry more than the largest number, so that s[k] belongs to k itself and index 0 exists.
    ASSERT_EQ(s.size(), std::size_t(160402));
    // 30030 = 2 * 3 * 5 * 7 * 11 * 13 reads 6, and 160401 = 3 * 127 * 421 reads 3. Powers count
    // once, so 4 reads 1.
    const std::pair<int, int> cases[]{{1, 0}, {2, 0},     {3, 0},      {5, 0}, {4, 1},
                                      {30, 3}, {160001, 0}, {30030, 6}, {160401, 3}};
    for (auto [k, value] : cases)
        EXPECT_EQ(s[k], value) << k;
    // Every prime factor of k <= 20000 is below n / 2; a prime never marks itself.
    for (int k = 2; k <= 20000; ++k) {
        ASSERT_EQ(s[k], IsPrime(k) ? 0 : DistinctPrimeFactors(k)) << k;
    }
}

TEST(MakePrimesList, SmallAndDegenerateSizes)
{
    // With n = 10 only primes up to 5 mark: 7 stays prime, 10 = 2 * 5 reads 2.
    const Sieve ten = MakePrimesList(10);
    ASSERT_EQ(ten.size(), std::size_t(11));
    EXPECT_EQ(ten[7], 0);
    EXPECT_EQ(ten[9], 1);
    EXPECT_EQ(ten[10], 2);
    EXPECT_EQ(MakePrimesList(1).size(), std::size_t(2));
    // Zero and negative sizes still give the entry for index 0.
    EXPECT_EQ(MakePrimesList(0).size(), std::size_t(1));
    EXPECT_EQ(MakePrimesList(-5).size(), std::size_t(1));
}

TEST(Spiral, WindsClockwiseFromTheCentre)
{
    // (-1,-1) marks a number that was never visited; it matches none of the expected positions.
    std::vector<std::pair<int, int>> at(kSpiralNumbers + 1, {-1, -1});
    std::set<std::pair<int, int>> used;
    ForEachSpiralPixel(kSpiralTurns, kSpiralCentre, kSpiralCentre, [&](int x, int y, std::int32_t j) {
        at[j] = {x, y};
        used.insert({x, y});
        EXPECT_TRUE(x >= 30 && x <= 430 && y >= 30 && y <= 430) << j;
    });
    // y grows downwards, so right, down, left, up is clockwise. The upper left corner of ring n
    // holds 4n² + 2n + 1: 7 for the first ring and 160401 for ring 200, where the spiral stops.
    const std::pair<int, std::pair<int, int>> cases[]{
        {2, {231, 230}}, {3, {231, 231}}, {4, {230, 231}},  {5, {229, 231}},
        {6, {229, 230}}, {7, {229, 229}}, {10, {232, 229}}, {kSpiralNumbers, {30, 30}}};
    for (auto [j, xy] : cases)
        EXPECT_EQ(at[j], xy) << j;
    // A pixel of its own for each of the numbers 2 to 160401.
    EXPECT_EQ(used.size(), std::size_t(kSpiralNumbers - 1));
    EXPECT_EQ(used.count({230, 230}), 0u);
}

TEST(Spiral, PrimesBlackOthersWhiteCentreBackground)
{
    const QColor background(0xEF, 0xEB, 0xE7);
    // 431 is the smallest size that holds the whole spiral, whose last column and row are 430.
    const QImage image = DrawSpiral(FullSieve(), QSize(431, 431), background);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(231, 230), black);  // 2
    EXPECT_EQ(image.pixel(231, 231), black);  // 3
    EXPECT_EQ(image.pixel(230, 231), white);  // 4
    EXPECT_EQ(image.pixel(229, 229), black);  // 7
    EXPECT_EQ(image.pixel(30, 30), white);    // 160401 = 3 * 53467
    EXPECT_EQ(image.pixel(230, 230), background.rgb());
    EXPECT_EQ(image.pixel(29, 29), background.rgb());

    // A small surface simply cuts the spiral off.
    const QImage small = DrawSpiral(FullSieve(), QSize(232, 231), background);
    EXPECT_EQ(small.pixel(231, 230), black);
    EXPECT_EQ(small.pixel(0, 0), background.rgb());
}

}  // namespace

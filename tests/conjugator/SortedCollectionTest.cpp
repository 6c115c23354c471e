/*
 * Pins down the behaviour of CSortedCollection, a list with positions counted from 1 and optional
 * text keys. While Sorted is true, Add() finds the place for an item and drops duplicates; with
 * Sorted false it appends whatever comes. FindItem() answers 0 for an item that is not held,
 * whereas Item() throws for a position or key that does not exist. Remove() and ReplaceItem()
 * silently ignore positions outside the list.
 */
#include "CSortedCollection.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Copies the content in iteration order, so one comparison checks both the items and their
// sequence.
std::vector<QString> items(const CSortedCollection<QString>& c)
{
    return std::vector<QString>(c.begin(), c.end());
}

// Eight endings added out of order on purpose; the tests below rely on that count and on "chn"
// coming first and "tm" last.
CSortedCollection<QString> linkingEEndings()
{
    CSortedCollection<QString> c;
    for (const char* e : {"t", "d", "tm", "dm", "dn", "gn", "fft", "chn"})
        c.Add(QString::fromLatin1(e));
    return c;
}

TEST(SortedCollection, NewCollectionIsSortedAndEmpty)
{
    CSortedCollection<QString> c;
    EXPECT_TRUE(c.Sorted);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.FindItem("t"), 0);
}

TEST(SortedCollection, AddKeepsAscendingOrder)
{
    const auto c = linkingEEndings();
    EXPECT_EQ(items(c), (std::vector<QString>{"chn", "d", "dm", "dn", "fft", "gn", "t", "tm"}));
    EXPECT_EQ(c.FindItem("gn"), 6);
    EXPECT_EQ(c.FindItem("chn"), 1);
    EXPECT_EQ(c.FindItem("tm"), 8);
    EXPECT_EQ(c.FindItem("n"), 0);
    EXPECT_EQ(c.FindItem("T"), 0);  // exact, case-sensitive
}

// Order goes by character code, not by German dictionary rules: ß is U+00DF and z is U+007A, so ß
// comes last instead of next to s.
TEST(SortedCollection, SharpSOrdersAfterAsciiLetters)
{
    CSortedCollection<QString> c;
    for (const QString& e : {u"s"_s, u"z"_s, u"x"_s, u"ß"_s})
        c.Add(e);
    EXPECT_EQ(items(c), (std::vector<QString>{u"s"_s, u"x"_s, u"z"_s, u"ß"_s}));
    EXPECT_EQ(c.FindItem(u"ß"_s), 4);
}

// The values arrive so that 1 goes to the front, 9 to the end and 3 in between. In the end value 0
// sits at position 1 and value 9 at position 10, hence the offset of one in the loop.
TEST(SortedCollection, InsertsAtBothEndsAndInTheMiddle)
{
    CSortedCollection<int> c;
    for (int v : {5, 1, 9, 3, 7, 2, 8, 4, 6, 0})
        c.Add(v);
    ASSERT_EQ(c.Count(), 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(c.Item(i), i - 1);
        EXPECT_EQ(c.FindItem(i - 1), i);
    }
}

// Adding a held item is no error, but its new key is not attached to the old item either.
TEST(SortedCollection, DuplicateChangesNothingAndDropsItsKey)
{
    auto c = linkingEEndings();
    c.Add("gn", "second");
    EXPECT_EQ(c.Count(), 8);
    EXPECT_THROW(c.Item(QString("second")), std::out_of_range);
}

TEST(SortedCollection, ItemByPositionAndByKey)
{
    CSortedCollection<QString> c;
    c.Add("m", "middle");
    c.Add("a", "first");
    c.Add("z");
    // A key stays with its item when positions shift: "m" was added first, yet "a" now stands
    // before it at position 1.
    EXPECT_EQ(c.Item(QString("middle")), "m");
    EXPECT_EQ(c.Item(QString("first")), "a");
    EXPECT_EQ(c[3], "z");
    EXPECT_THROW(c.Item(0), std::out_of_range);
    EXPECT_THROW(c.Item(4), std::out_of_range);
    // A key in use is refused with an exception, and the count below shows that "b" was not left
    // behind in the list.
    EXPECT_THROW(c.Add("b", "first"), std::invalid_argument);
    EXPECT_EQ(c.Count(), 3);
}

TEST(SortedCollection, UnsortedAppends)
{
    CSortedCollection<QString> c;
    c.Sorted = false;
    c.Add("t");
    c.Add("d");
    c.Add("t");
    EXPECT_EQ(items(c), (std::vector<QString>{"t", "d", "t"}));
}

TEST(SortedCollection, RemoveOutsideTheListDoesNothing)
{
    auto c = linkingEEndings();
    c.Remove(0);
    c.Remove(c.Count() + 1);
    EXPECT_EQ(c.Count(), 8);
    c.Remove(1);
    EXPECT_EQ(c.Count(), 7);
    EXPECT_EQ(c.Item(1), "d");
    // Seven items are left, so this takes the last one, "tm".
    c.Remove(7);
    EXPECT_EQ(items(c), (std::vector<QString>{"d", "dm", "dn", "fft", "gn", "t"}));
}

// Replacing in a sorted list removes the old item and adds the new one where it belongs: "b" at
// position 1 gives way to "g", which lands at position 3.
TEST(SortedCollection, ReplaceItemSortedGoesThroughAdd)
{
    CSortedCollection<QString> c;
    for (const char* v : {"b", "d", "f"})
        c.Add(v);
    c.ReplaceItem(1, "g", "key");
    EXPECT_EQ(items(c), (std::vector<QString>{"d", "f", "g"}));
    EXPECT_EQ(c.Item(QString("key")), "g");
    c.ReplaceItem(1, "f");  // already held: the replaced item is simply gone
    EXPECT_EQ(items(c), (std::vector<QString>{"f", "g"}));
    // With two items held, 0 and 3 lie just outside the range, and "a" must not be added either.
    c.ReplaceItem(0, "a");
    c.ReplaceItem(3, "a");
    EXPECT_EQ(items(c), (std::vector<QString>{"f", "g"}));
}

// Without sorting, the new item takes exactly the position of the old one, checked in the middle,
// at the end and at the front.
TEST(SortedCollection, ReplaceItemUnsortedKeepsThePlace)
{
    CSortedCollection<QString> c;
    c.Sorted = false;
    for (const char* v : {"x", "y", "z"})
        c.Add(v);
    c.ReplaceItem(2, "a", "k");
    EXPECT_EQ(items(c), (std::vector<QString>{"x", "a", "z"}));
    EXPECT_EQ(c.Item(QString("k")), "a");
    c.ReplaceItem(3, "b");
    EXPECT_EQ(items(c), (std::vector<QString>{"x", "a", "b"}));
    c.ReplaceItem(1, "c");
    EXPECT_EQ(items(c), (std::vector<QString>{"c", "a", "b"}));
}

TEST(SortedCollection, ClearEmptiesTheListAndItsKeys)
{
    CSortedCollection<QString> c;
    c.Add("a", "k");
    c.Add("b");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    // Had Clear() kept the old key, this would throw std::invalid_argument.
    c.Add("c", "k");  // the key is free again
    EXPECT_EQ(c.Item(QString("k")), "c");
}

} // namespace

// The formula lists: sizes, positions, and the list file.
#include "FormulaList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace formulon;

// Checks the generated lists by exact counts and positions, then the bytes that WriteFormulaList
// leaves on disk. Order 2 has 69 formulas: 3 atoms, 3 minus forms, 6 * 3 function calls and 5 * 9
// operator pairs. The file tests rely on the same counts, since a written list must hold the
// formulas in generated order.
TEST(FormulaList, SizesAndPositions)
{
    EXPECT_EQ(GenerateFormulas(1), (std::vector<std::string>{"E", "PI", "X"}));

    const auto two = GenerateFormulas(2);
    ASSERT_EQ(two.size(), 69u);
    // 1-based positions, as the list file numbers its lines.
    const std::pair<int, const char*> positions2[] = {
        {4, "-E"}, {6, "-X"}, {7, "SIN(E)"}, {24, "ATN(X)"}, {25, "E + E"},
        {33, "X + X"}, {34, "E - E"}, {69, "X ^ X"}};
    for (const auto& [pos, text] : positions2)
        EXPECT_EQ(two[pos - 1], text) << pos;

    // Order 3 keeps the 69 formulas and builds on them once more: 69 minus forms, 6 * 69 calls and
    // 5 * 69 * 69 pairs, 24357 in all. Repeats are kept, so "-E" stands at position 4 and again at
    // 70.
    const auto three = GenerateFormulas(3);
    ASSERT_EQ(three.size(), 24357u);
    EXPECT_TRUE(std::equal(two.begin(), two.end(), three.begin()));
    const std::pair<int, const char*> positions3[] = {
        {70, "-E"}, {72, "-X"}, {73, "--E"}, {553, "E + E"}, {24357, "X ^ X ^ X ^ X"}};
    for (const auto& [pos, text] : positions3)
        EXPECT_EQ(three[pos - 1], text) << pos;
    EXPECT_NE(std::find(three.begin(), three.end(), "X + E * PI"), three.end());
    EXPECT_NE(std::find(three.begin(), three.end(), "-E + E"), three.end());
}

TEST(FormulaList, OnlyOrdersOneToThree)
{
    EXPECT_TRUE(GenerateFormulas(0).empty());
    EXPECT_TRUE(GenerateFormulas(4).empty());
}

TEST(FormulaList, FileHoldsOneCrlfLinePerFormula)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FuncList.txt");
    WriteBytes(path, QByteArray(100000, 'z'));  // an existing file is emptied first

    ASSERT_EQ(WriteFormulaList(1, path), QString());
    EXPECT_EQ(ReadBytes(path), QByteArray("E\r\nPI\r\nX\r\n"));

    ASSERT_EQ(WriteFormulaList(2, path), QString());
    const QStringList two = CrlfLines(path);
    ASSERT_EQ(two.size(), 69);
    EXPECT_EQ(two[6], "SIN(E)");
    EXPECT_EQ(two.last(), "X ^ X");

    ASSERT_EQ(WriteFormulaList(3, path), QString());
    const QStringList three = CrlfLines(path);
    ASSERT_EQ(three.size(), 24357);
    EXPECT_EQ(three.mid(0, 69), two);
    // A blank line inside the file would cut the list short, because the search stops at the first
    // empty line.
    EXPECT_FALSE(ReadBytes(path).contains("\r\n\r\n"));
}

TEST(FormulaList, UnwritablePathGivesAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/FuncList.txt");
    // The returned text is empty on success, so a failure has to name the path.
    EXPECT_EQ(WriteFormulaList(2, path), path + " could not be written!");
    EXPECT_EQ(WriteFormulaList(2, dir.path()), dir.path() + " could not be written!");
}

// The search run and its results file: the worked example, the acceptance tests, the
// placeholder numbering and order, bad lists, and parallel runs against serial ones.
#include "FormulaList.h"
#include "FormulaSearch.h"
#include "NumberText.h"
#include "TestFiles.h"
#include "../AffinityMask.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <mutex>

using namespace formulon;

namespace {

// Marks both ends of the hit block. Hits() and the tests compare whole lines with it, so it has to
// match the line in the results file character for character.
const QString Cut =
    "---------------------------------------------------------------------------->8";

// Each test gets its own temporary folder, but within a test List() and Search() reuse the same
// two paths. A second call therefore works on the same file as the first, and anything needed from
// an earlier run must be read before the next one.
class FormulaSearchTest : public ::testing::Test {
protected:
    QString List(const QByteArray& lines)
    {
        const QString path = Dir.filePath("list.txt");
        WriteBytes(path, lines);
        return path;
    }

    // One worker is the default, so a test that only checks search rules runs serially; the
    // parallel tests pass their own thread count and buffer size.
    SearchOutcome Search(const QString& list, double target, double accuracy, int n,
                         int threads = 1, size_t flushBytes = 1 << 20)
    {
        SearchOptions options;
        options.Threads = threads;
        options.FlushBytes = flushBytes;
        return RunSearch({list, target, accuracy, n, Results}, options);
    }

    // The hit lines between the two cut lines.
    QStringList Hits()
    {
        const QStringList lines = CrlfLines(Results);
        const int first = lines.indexOf(Cut);
        const int last = lines.lastIndexOf(Cut);
        return first >= 0 && last > first ? lines.mid(first + 1, last - first - 1)
                                          : QStringList{"<no cut lines>"};
    }

    // Must stay declared before Results, whose initializer calls Dir.filePath(); members are
    // initialized in declaration order.
    QTemporaryDir Dir;
    QString Results = Dir.filePath("Results.txt");
};

TEST_F(FormulaSearchTest, WorkedExampleOfTheOrderTwoList)
{
    const QString list = Dir.filePath("FuncList.txt");
    ASSERT_EQ(WriteFormulaList(2, list), QString());
    const SearchOutcome outcome = Search(list, 0.5, 0.01, 2);
    ASSERT_TRUE(outcome.Completed) << outcome.Message.toStdString();
    EXPECT_EQ(outcome.FormulasFound, 1);

    const QStringList lines = CrlfLines(Results);
    // Two heading lines, a cut line, the single hit, a cut line and the closing line.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0],
              "Seeking symbolic expression for 0.5 with accuracy 0.01 allowing up to 2 integers.");
    EXPECT_EQ(lines[1], "Results:");
    EXPECT_EQ(lines[2], Cut);
    EXPECT_EQ(lines[3], "1 / 2 = 0.5; Deviation = 0");
    EXPECT_EQ(lines[4], Cut);
    // The seek time differs from run to run, so only its form is matched.
    EXPECT_TRUE(QRegularExpression("^Complete\\. 1 expression found\\. Total seek time: \\d+ seconds$")
                    .match(lines[5]).hasMatch()) << lines[5].toStdString();
    EXPECT_TRUE(ReadBytes(Results).endsWith("seconds\r\n"));
}

// With N = 1 the second line can only become 1 + 0.5 = 1.5, the same value as the plain first
// line. 0.5, 1 and 1.5 are exact in binary, so rounding cannot blur the comparison at the limit:
// only the line without a placeholder gives a hit.
TEST_F(FormulaSearchTest, PlainLinesAcceptTheBoundaryAndSearchedOnesDoNot)
{
    // Deviation exactly 0.5 in both.
    Search(List("1.5\r\nX + 0.5\r\n"), 1, 0.5, 1);
    EXPECT_EQ(Hits(), QStringList{"1.5 = 1.5; Deviation = 0.5"});
}

TEST_F(FormulaSearchTest, LinesOfTheSearchRules)
{
    struct Row {
        const char* Line;
        double Target;
        int N;
        QStringList Expected;
    } rows[] = {
        // Lower-case x is no placeholder: the unknown name X, worth 0.
        {"x", 0, 5, {"x = 0; Deviation = 0"}},
        // Skipped for every N: LN(1 - E) fails at compile time (ln(3 - E) would match).
        {"LN(X - E)", -1.26672, 5, {}},
        // The failing SQR(PI - 4) counts as 0 while recomputing.
        {"SQR(PI - X)", 0, 4, {"SQR(PI - 4) = 0; Deviation = 0"}},
        // A line that cannot be evaluated has the value 0.
        {"1/0", 0, 5, {"1/0 = 0; Deviation = 0"}},
        // X0 varies fastest.
        {"X / X", 1, 3,
         {"1 / 1 = 1; Deviation = 0", "1 / 2 = 0.5; Deviation = 0.5",
          "2 / 2 = 1; Deviation = 0", "3 / 2 = 1.5; Deviation = 0.5",
          "1 / 3 = 0.333333333333333; Deviation = 0.666666666666667",
          "2 / 3 = 0.666666666666667; Deviation = 0.333333333333333",
          "3 / 3 = 1; Deviation = 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Line);
        // X / X needs the wide limit to let 1 / 3 through, which is 0.667 away from 1. Of the nine
        // pairs for N = 3 only 2 / 1 and 3 / 1 then drop out, with deviations 1 and 2.
        const double accuracy = QString(row.Line) == "X / X" ? 0.9 : 0.01;
        ASSERT_TRUE(Search(List(QByteArray(row.Line) + "\r\n"), row.Target, accuracy, row.N)
                        .Completed);
        EXPECT_EQ(Hits(), row.Expected);
    }
}

TEST_F(FormulaSearchTest, PlaceholdersAreReplacedWhole)
{
    // Eleven placeholders: X10 must not be read as X1 followed by 0.
    QByteArray line;
    // Ten terms are multiplied by 0, so the value of the whole line is that of its last
    // placeholder.
    for (int i = 0; i < 10; ++i)
        line += "X*0 + ";
    line += "X";
    const SearchOutcome outcome = Search(List(line), 2, 0.5, 2);
    // The last placeholder must be 2 to come within 0.5 of the target, while the other ten are
    // free to be 1 or 2: 2^10 = 1024 hits. Reading X10 as X1 and a 0 would make the last term 10
    // or 20 and leave none.
    EXPECT_EQ(outcome.FormulasFound, 1024);
    QString first;
    for (int i = 0; i < 10; ++i)
        first += "1*0 + ";
    EXPECT_EQ(Hits().first(), first + "2 = 2; Deviation = 0");
}

TEST_F(FormulaSearchTest, AnEmptyLineEndsTheList)
{
    // X alone is at least 1 away from 0, but X - 1 would hit exactly with X = 1. Finding nothing
    // shows that the line after the empty one is not searched.
    const SearchOutcome outcome = Search(List("X\r\n\r\nX - 1\r\n"), 0, 0.5, 3);
    EXPECT_EQ(outcome.FormulasFound, 0);
    const QStringList lines = CrlfLines(Results);
    EXPECT_TRUE(lines.last().startsWith("Complete. 0 expressions found. Total seek time: "));
    EXPECT_TRUE(lines.last().endsWith(" seconds"));
}

TEST_F(FormulaSearchTest, EmptyListFindsNothing)
{
    const SearchOutcome outcome = Search(List(""), 1, 0.1, 5);
    EXPECT_TRUE(outcome.Completed);
    EXPECT_EQ(Hits(), QStringList{});
}

TEST_F(FormulaSearchTest, LineEndsOtherThanCrlfAreRead)
{
    // The three lines end in LF, in CR and in nothing. E is about 0.28 away from 3, outside the
    // limit of 0.2, so it adds no hit.
    Search(List("X\nPI\rE"), 3, 0.2, 3);
    EXPECT_EQ(Hits(), (QStringList{"3 = 3; Deviation = 0", "PI = 3.14159265358979; "
                                                           "Deviation = 0.14159265358979"}));
}

TEST_F(FormulaSearchTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    const QString missing = Dir.filePath("nothing.txt");
    SearchOutcome outcome = Search(missing, 1, 0.1, 5);
    EXPECT_TRUE(outcome.InputMissing);
    EXPECT_EQ(outcome.Message, missing + " was not found!");
    EXPECT_EQ(Search(Dir.path(), 1, 0.1, 5).Message, Dir.path() + " was not found!");

    // The explicit lengths keep the zero bytes in the data; without them the text would stop at
    // the first zero, and the first case would shrink to the plain lines E and PI.
    const QByteArray bad[] = {QByteArray("E\r\nPI\x00X\r\n", 10),
                              "E\r\n" + QByteArray(5000, 'X') + "\r\n",
                              QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12)};
    for (const QByteArray& bytes : bad) {
        // Cleared first, so that the check at the end of the loop speaks for this run alone.
        QFile::remove(Results);
        const QString list = List(bytes);
        outcome = Search(list, 1, 0.1, 5);
        EXPECT_FALSE(outcome.Completed);
        EXPECT_TRUE(outcome.Message.startsWith(list + " is not a formula list"))
            << outcome.Message.toStdString();
        EXPECT_FALSE(QFile::exists(Results));
    }

    const QString list = List("X\r\n");
    const QString unwritable = Dir.filePath("no/such/folder/Results.txt");
    outcome = RunSearch({list, 1, 0.1, 5, unwritable});
    EXPECT_EQ(outcome.Message, unwritable + " could not be written!");

    // The results file must not overwrite the list it reads.
    outcome = RunSearch({list, 1, 0.1, 5, list});
    EXPECT_FALSE(outcome.Completed);
    EXPECT_EQ(ReadBytes(list), "X\r\n");
}

// Parallel workers write the same file as one worker, also when their hits outgrow
// their buffers and must be written while later lines are still running.
TEST_F(FormulaSearchTest, ParallelRunsWriteTheSerialFile)
{
    const QString list = Dir.filePath("FuncList.txt");
    ASSERT_EQ(WriteFormulaList(3, list), QString());
    // Cuts the file just before the elapsed time, the part that may differ between equal runs. The
    // number of expressions found stays in the comparison.
    auto withoutSeconds = [this] {
        QByteArray bytes = ReadBytes(Results);
        return bytes.left(bytes.lastIndexOf("Total seek time"));
    };

    const SearchOutcome serial = Search(list, 1.5, 0.05, 3, 1);
    ASSERT_TRUE(serial.Completed);
    // More than 500 hit lines cannot fit into the 64-byte buffers used below, so the small setting
    // really does force early writes.
    ASSERT_GT(serial.FormulasFound, 500);
    const QByteArray expected = withoutSeconds();

    for (size_t flush : {size_t(1) << 20, size_t(64)}) {
        for (int threads : {2, 5}) {
            SCOPED_TRACE(threads);
            const SearchOutcome parallel = Search(list, 1.5, 0.05, 3, threads, flush);
            EXPECT_EQ(parallel.FormulasFound, serial.FormulasFound);
            EXPECT_EQ(parallel.Choices, serial.Choices);
            EXPECT_EQ(withoutSeconds(), expected);
        }
    }
}

// RANDOM draws one sequence in list order, so lists that use it keep that order.
TEST_F(FormulaSearchTest, RandomListsGiveTheSameFileWithAnyThreads)
{
    const QString list = List("RANDOM(0, X)\r\nX\r\nRANDOM(X, 2) + 0 * X\r\n");
    Search(list, 1, 0.3, 5, 1);
    // Read now, because the next search writes to the same path.
    const QByteArray serial = ReadBytes(Results);
    Search(list, 1, 0.3, 5, 4);
    const QByteArray parallel = ReadBytes(Results);
    EXPECT_EQ(parallel.left(parallel.lastIndexOf("Total")), serial.left(serial.lastIndexOf("Total")));
    // Guards against two files that agree only because they hold nothing; the marker list from
    // Hits() has one entry and would fail here too.
    EXPECT_GT(Hits().size(), 2);
}

// Left to itself the search runs one worker per processor it may use, not per processor
// of the machine; each hit is handed out as it is found, and the file still has them all.
TEST_F(FormulaSearchTest, WorkersFollowTheAffinityMaskAndHitsComeAsFound)
{
    const QString list = Dir.filePath("FuncList.txt");
    ASSERT_EQ(WriteFormulaList(3, list), QString());
    for (int wanted : {1, 2, 3}) {
        AffinityMask mask(wanted);
        ASSERT_TRUE(mask.Applied);
        SCOPED_TRACE(mask.Cpus);
        std::mutex m;
        QStringList streamed;
        SearchOptions options;
        // Workers may call this at the same time, hence the lock. fromLatin1 makes a copy, so the
        // list does not depend on the view after the call returns.
        options.OnHit = [&](std::string_view line) {
            std::lock_guard lock(m);
            streamed << QString::fromLatin1(line.data(), qsizetype(line.size()));
        };
        const SearchOutcome outcome = RunSearch({list, 1.5, 0.05, 3, Results}, options);
        ASSERT_TRUE(outcome.Completed);
        // Compared with the count the mask reports, not with the number wanted. options.Threads is
        // left untouched above, so the search picks the number itself.
        EXPECT_EQ(outcome.Threads, mask.Cpus);
        QStringList hits = Hits();
        EXPECT_EQ(hits.size(), outcome.FormulasFound);
        // Hits stream in the order they are found, while the file keeps list order, so both are
        // sorted and only their contents are compared.
        hits.sort();
        streamed.sort();
        EXPECT_EQ(streamed, hits);
    }
}

// The cases pin down 15 significant digits: 123456789012345 just fits and stays plain, while 1e15
// needs a sixteenth and turns to exponent form. On the small side 0.0001 is still plain and
// 0.00001 becomes 1E-05, with at least two exponent digits. Negative zero loses its sign.
TEST(NumberText, ClassicDefaultForm)
{
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"}, {3, "3"}, {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {-0.0, "0"}, {-2.5, "-2.5"}, {123456789012345, "123456789012345"},
        {1e15, "1E+15"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
        {3.14159265358979, "3.14159265358979"}, {1.5e300, "1.5E+300"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText(value), text);
}

TEST(NumberText, InputBoxNumbers)
{
    const QLocale german(QLocale::German);
    EXPECT_TRUE(IsNumeric(" 0.5 ", german));
    EXPECT_TRUE(IsNumeric("0,5", german));
    EXPECT_EQ(ReadNumber("0,5", german), 0.5);  // not cut off at the comma
    EXPECT_FALSE(IsNumeric("abc", german));
    EXPECT_FALSE(IsNumeric("", german));
    EXPECT_FALSE(IsNumeric("inf", QLocale::c()));
    // The upper bound is part of the range: 3 passes for 1 to 3 and 4 does not, while 2.5 lies
    // inside but is not whole.
    EXPECT_TRUE(IsWholeInRange("3", 1, 3, QLocale::c()));
    EXPECT_FALSE(IsWholeInRange("2.5", 1, 3, QLocale::c()));
    EXPECT_FALSE(IsWholeInRange("4", 1, 3, QLocale::c()));
}

} // namespace

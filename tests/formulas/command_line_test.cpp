// The window-less mode: the same files as the window, the window's messages on bad input.
#include "CommandLine.h"
#include "testfiles.h"

#include <gtest/gtest.h>

using namespace formulon;

namespace {

// Runs the window-less mode inside the test process and checks its exit code, its messages and the
// files it leaves. Each test hands argument lists to Cli, which gives RunCommandLine two
// string-backed streams and returns code and texts together. The first test depends on its order,
// as the search reads the list file the listing has just written.
struct CliRun {
    int Code;
    QString Out, Err;
};

CliRun Cli(const QStringList& args)
{
    CliRun r;
    // Both streams write into the strings of r, so a test sees output and errors apart.
    QTextStream out(&r.Out), err(&r.Err);
    r.Code = RunCommandLine(args, out, err);
    return r;
}

TEST(CommandLine, ListAndSearchWriteTheirFiles)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("FuncList.txt");
    const QString results = dir.filePath("Results.txt");
    EXPECT_TRUE(IsCommandLineMode({"--list", "2", list}));
    EXPECT_FALSE(IsCommandLineMode({}));

    EXPECT_EQ(Cli({"--list", "2", list}).Code, 0);
    EXPECT_EQ(CrlfLines(list).size(), 69);

    const CliRun r = Cli({"--search", list, "0.5", "0.01", "2", results});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.startsWith("Complete. 1 expression found."));
    // Index 3 is the fourth line of the file; 1 / 2 hits 0.5 exactly, hence a deviation of 0.
    EXPECT_EQ(CrlfLines(results).at(3), "1 / 2 = 0.5; Deviation = 0");
}

TEST(CommandLine, BadArgumentsGetTheWindowsMessages)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("FuncList.txt");
    // The list must exist, or rows about values could fail on the missing file.
    WriteBytes(list, "X\r\n");
    const QString results = dir.filePath("Results.txt");
    const struct {
        QStringList Args;
        int Code;
        QString Err;
    } rows[] = {
        {{"--list", "4", list}, 1, "Input an integer value from 1 to 3\n"},
        {{"--list", "2", dir.filePath("no/FuncList.txt")}, 1,
         dir.filePath("no/FuncList.txt") + " could not be written!\n"},
        {{"--search", list, "half", "0.01", "5", results}, 1, "Input value!\n"},
        {{"--search", list, "1", "0", "5", results}, 1, "Input a real value from 0 to 1\n"},
        {{"--search", list, "1", "0.1", "1001", results}, 1,
         "Input an integer value from 1 to 1000\n"},
        {{"--search", dir.filePath("none"), "1", "0.1", "5", results}, 1,
         dir.filePath("none") + " was not found!\n"},
        {{"--bogus"}, 2, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Args.join(' ').toStdString());
        const CliRun r = Cli(row.Args);
        EXPECT_EQ(r.Code, row.Code);
        if (row.Code == 2)
            EXPECT_TRUE(r.Err.startsWith("usage:"));
        else
            EXPECT_EQ(r.Err, row.Err);
    }
    // No row may create the results file, which the search rows share.
    EXPECT_FALSE(QFile::exists(results));
}

} // namespace

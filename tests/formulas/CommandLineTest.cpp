// The window-less mode: the same files as the window, the window's messages on bad input.
#include "CommandLine.h"
#include "LineOutput.h"
#include "TestFiles.h"
#include "modEvaluator.h"

#include <gtest/gtest.h>

#include <QDir>

#include <QRegularExpression>

#include <cmath>
#include <csignal>
#include <thread>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace formulon;

namespace {

struct CliRun {
    int Code;
    QString Out, Err;
};

CliRun Cli(const QByteArrayList& args)
{
    CliRun r;
    QTextStream out(&r.Out), err(&r.Err);
    r.Code = RunCommandLine(args, out, err);
    return r;
}

CliRun Cli(const QStringList& args)
{
    QByteArrayList bytes;
    for (const QString& a : args)
        bytes << QFile::encodeName(a);
    return Cli(bytes);
}

// Files may grow to `bytes` while it lives; a longer write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Old;
    void (*OldHandler)(int);
};

TEST(CommandLine, ListAndSearchWriteTheirFiles)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("FuncList.txt");
    const QString results = dir.filePath("Results.txt");

    EXPECT_EQ(Cli({"--list", "2", list}).Code, 0);
    EXPECT_EQ(CrlfLines(list).size(), 69);

    // The hit is printed too, before the closing line.
    const CliRun r = Cli({"--search", list, "0.5", "0.01", "2", results});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.startsWith("1 / 2 = 0.5; Deviation = 0\nComplete. 1 expression found."))
        << r.Out.toStdString();
    EXPECT_EQ(CrlfLines(results).at(3), "1 / 2 = 0.5; Deviation = 0");
}

TEST(CommandLine, HelpVersionAndUnknownOptions)
{
    const struct {
        QStringList Args;
        int Code;
        bool UsageOnOut, UsageOnErr;
    } rows[] = {
        {{"--help"}, 0, true, false},
        {{"-h"}, 0, true, false},
        {{"--version"}, 0, false, false},
        {{"--bogus"}, 2, false, true},
        {{"--help", "extra"}, 2, false, true},
        {{"--list", "2"}, 2, false, true},
        {{"--solve"}, 2, false, true},
        {{"--solve", "1", "2"}, 2, false, true},
        {{"--solve", "1", "--seconds"}, 2, false, true},
        {{"FuncList.txt"}, 2, false, true},
        {{"-x"}, 2, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Args.join(' ').toStdString());
        const CliRun r = Cli(row.Args);
        EXPECT_EQ(r.Code, row.Code);
        EXPECT_EQ(r.Out.contains("usage: Formulon --list"), row.UsageOnOut);
        EXPECT_EQ(r.Err.contains("usage: Formulon --list"), row.UsageOnErr);
    }
    EXPECT_EQ(Cli(QStringList{"--version"}).Out, "Formulon 1.0\n");
}

// Each line: the deviation, a tab, a formula the evaluator reads back to that deviation.
TEST(CommandLine, SolvePrintsCloserFormulasTheEvaluatorReads)
{
    modEvaluator evaluator;
    for (const char* value : {"2.50618", "1.6180339", "3.14159", "-0.125", "6.283185307179586"}) {
        SCOPED_TRACE(value);
        const CliRun r = Cli(QStringList{"--solve", value, "--seconds", "0.3"});
        ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
        EXPECT_EQ(r.Err, "");
        const QStringList lines = r.Out.split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const double target = QString(value).toDouble();
        double last = HUGE_VAL;
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            const QStringList parts = line.split('\t');
            ASSERT_EQ(parts.size(), 2);
            bool ok;
            const double printed = parts[0].toDouble(&ok);
            ASSERT_TRUE(ok);
            const double actual = std::fabs(evaluator.Evaluate(parts[1].toStdString()) - target);
            EXPECT_LE(std::fabs(actual - printed), printed * 1e-5);  // %.6g rounds
            EXPECT_LT(printed, last);
            last = printed;
        }
        // 2 pi has an exact answer (8 * ATN(1)) or one off by the rounding of PI, small
        // enough to be met at once; how close the others get in a short time depends on
        // the machine's load, which the benchmark measures, not this test.
        if (target > 6)
            EXPECT_LT(last, 1e-12);
    }
}

TEST(CommandLine, SolveRefusesBadNumbers)
{
    const struct {
        QStringList Args;
        QString Err;
    } rows[] = {
        {{"--solve", "half"}, "Input value!\n"},
        {{"--solve", "1", "--seconds", "0"}, "Input a number of seconds above 0 and at most 3600\n"},
        {{"--solve", "1", "--seconds", "3601"}, "Input a number of seconds above 0 and at most 3600\n"},
        {{"--solve", "1", "--seconds", "soon"}, "Input a number of seconds above 0 and at most 3600\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Args.join(' ').toStdString());
        const CliRun r = Cli(row.Args);
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Err, row.Err);
        EXPECT_EQ(r.Out, "");
    }
}

// Lines put from many threads all arrive, whole; once the output is gone, Put says so.
TEST(LineOutput, LinesFromThreadsArriveWholeAndAFailureIsReported)
{
    std::string written;
    {
        LineOutput out([&](const std::string& block) {
            written += block;
            return true;
        }, 64);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&out, t] {
                for (int i = 0; i < 500; ++i)
                    out.Put("line " + std::to_string(t) + " " + std::to_string(i));
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_TRUE(out.Finish());
    }
    QStringList lines = QString::fromStdString(written).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 2000);
    EXPECT_EQ(lines.filter(QRegularExpression("^line [0-3] [0-9]+$")).size(), 2000);

    LineOutput gone([](const std::string&) { return false; });
    gone.Put("first");
    EXPECT_FALSE(gone.Finish());
    EXPECT_FALSE(gone.Put("second"));
}

TEST(CommandLine, BadArgumentsGetTheWindowsMessages)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("FuncList.txt");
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
    EXPECT_FALSE(QFile::exists(results));
}

// Whatever the names, the links or the space left, an existing list stays whole.
TEST(CommandLine, NeverDestroysAFile)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("L.txt");
    ASSERT_EQ(Cli({"--list", "2", list}).Code, 0);
    const QByteArray two = ReadBytes(list);

    // The results file named through a hard link or a symbolic link is the list itself.
    const QString hard = dir.filePath("Lhard.txt"), soft = dir.filePath("Lsoft.txt");
    ASSERT_EQ(link(QFile::encodeName(list), QFile::encodeName(hard)), 0);
    ASSERT_EQ(symlink("L.txt", QFile::encodeName(soft)), 0);
    for (const QString& results : {hard, soft}) {
        const CliRun r = Cli({"--search", list, "0.5", "0.01", "2", results});
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Err, list + " cannot be both the formula list and the results file!\n");
        EXPECT_EQ(ReadBytes(list), two);
    }

    // A write that fails midway (a full disk) leaves the last list and results as they
    // were, and no temporary file behind.
    const QString results = dir.filePath("Results.txt");
    ASSERT_EQ(Cli({"--search", list, "0.5", "0.01", "2", results}).Code, 0);
    const QByteArray lastResults = ReadBytes(results);
    {
        FileSizeLimit full(4096);
        EXPECT_EQ(Cli({"--list", "3", list}).Err, list + " could not be written!\n");
        EXPECT_EQ(Cli({"--search", list, "1", "1", "10", results}).Err,
                  results + " could not be written!\n");
    }
    EXPECT_EQ(ReadBytes(list), two);
    EXPECT_EQ(ReadBytes(results), lastResults);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"L.txt", "Lhard.txt", "Lsoft.txt", "Results.txt"}));

    // Replacing a list keeps its permissions, and writes through a link to the file.
    ASSERT_EQ(chmod(QFile::encodeName(list), 0640), 0);
    ASSERT_EQ(Cli({"--list", "1", soft}).Code, 0);
    EXPECT_EQ(ReadBytes(list), "E\r\nPI\r\nX\r\n");
    EXPECT_EQ(QFileInfo(soft).isSymLink(), true);
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(list), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A read-only list is not replaced.
    ASSERT_EQ(chmod(QFile::encodeName(list), 0440), 0);
    if (access(QFile::encodeName(list), W_OK) != 0) {
        EXPECT_EQ(Cli({"--list", "2", list}).Code, 1);
        EXPECT_EQ(ReadBytes(list), "E\r\nPI\r\nX\r\n");
    }
    chmod(QFile::encodeName(list), 0640);
}

// Names that are no valid UTF-8 reach the file system unchanged.
TEST(CommandLine, NamesAreTakenAsBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray list = folder + "/L\xff\xfe.txt", results = folder + "/R\xe9.txt";
    ASSERT_EQ(Cli(QByteArrayList{"--list", "2", list}).Code, 0);
    EXPECT_EQ(access(list.constData(), F_OK), 0);
    const CliRun r = Cli(QByteArrayList{"--search", list, "0.5", "0.01", "2", results});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(access(results.constData(), F_OK), 0);
    // No mangled twins beside them (read raw: Qt's listing cannot show such names).
    int entries = 0;
    if (DIR* d = opendir(folder.constData())) {
        while (const dirent* e = readdir(d))
            entries += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(entries, 2);
}

// A FIFO neither blocks the program nor is replaced by a plain file.
TEST(CommandLine, FifoIsRefused)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo), 0600), 0);
    const QString list = dir.filePath("L.txt");
    ASSERT_EQ(Cli({"--list", "1", list}).Code, 0);
    const QString message = fifo + " is not a regular file!\n";
    EXPECT_EQ(Cli({"--list", "2", fifo}).Err, message);
    EXPECT_EQ(Cli({"--search", fifo, "1", "0.1", "5", dir.filePath("R.txt")}).Err, message);
    EXPECT_EQ(Cli({"--search", list, "1", "0.1", "5", fifo}).Err, message);
    struct stat st;
    ASSERT_EQ(lstat(QFile::encodeName(fifo), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(QFile::exists(dir.filePath("R.txt")));
}

} // namespace

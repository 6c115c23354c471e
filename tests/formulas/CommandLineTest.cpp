// The window-less mode: the same files as the window, the window's messages on bad input.
#include "CommandLine.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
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
    EXPECT_TRUE(IsCommandLineMode({"--list", "2", list}));
    EXPECT_FALSE(IsCommandLineMode({}));

    EXPECT_EQ(Cli({"--list", "2", list}).Code, 0);
    EXPECT_EQ(CrlfLines(list).size(), 69);

    const CliRun r = Cli({"--search", list, "0.5", "0.01", "2", results});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.startsWith("Complete. 1 expression found."));
    EXPECT_EQ(CrlfLines(results).at(3), "1 / 2 = 0.5; Deviation = 0");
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

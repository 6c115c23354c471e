// Reading point files and the command-line mode "--count FILE".
#include "squares/CountMode.h"
#include "squares/PointFile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Each test gets a fixture of its own, and with it a fresh folder that is deleted with its
// contents when the test ends, so file names need to be unique only within one test.
class PointFile : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps "\r\n" and "\n" exactly as the test spells them. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before a reader
        // gets the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Missing() const { return dir_.filePath(QStringLiteral("none.txt")).toStdString(); }

    QTemporaryDir dir_;
};

TEST(ParsePointLine, AcceptsTwoWholeNumbersOnly)
{
    // The numbers are held wider than the 32-bit results, so the limits are compared without
    // wrapping. 2147483647 is the largest value accepted and 2147483648, one more, is refused. In
    // refused rows the two zeros are only filler.
    const struct {
        const char* line;
        bool ok;
        long long x, y;
    } cases[]{
        {"1 2", true, 1, 2},
        {"  -3\t4  ", true, -3, 4},
        {"10 -20\r", true, 10, -20},
        {"-2147483648 2147483647", true, -2147483648, 2147483647},
        {"1", false, 0, 0},
        {"1 2 3", false, 0, 0},
        {"12", false, 0, 0},
        {"1,2", false, 0, 0},
        {"1.5 2", false, 0, 0},
        {"a b", false, 0, 0},
        {"+1 2", false, 0, 0},
        {"1 2147483648", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::int32_t x = 0, y = 0;
        EXPECT_EQ(ParsePointLine(c.line, x, y), c.ok) << '"' << c.line << '"';
        // What a refused line leaves in x and y is not pinned down.
        if (c.ok) {
            EXPECT_EQ(x, c.x) << c.line;
            EXPECT_EQ(y, c.y) << c.line;
        }
    }
}

TEST_F(PointFile, ReadsPointsAndSkipsBlankLines)
{
    clsPointCollection points;
    std::string error;
    // One text covers a "\r\n" ending, an empty line, a line of spaces and a last line without a
    // newline. The four points left are the corners of a unit square, hence one square.
    ASSERT_TRUE(ReadPointFile(Write("p.txt", "0 0\r\n1 0\n\n  \n0 1\n1 1"), points, error)) << error;
    EXPECT_EQ(points.Count(), 4);
    EXPECT_EQ(points.TallyQuads(), 1);
}

TEST_F(PointFile, NamesTheFileAndTheBadLine)
{
    clsPointCollection points;
    std::string error;
    // Two good lines come before the bad one, so the zero count below shows that points are held
    // back until the whole file has been read.
    EXPECT_FALSE(ReadPointFile(Write("bad.txt", "0 0\n1 0\n1 x\n"), points, error));
    EXPECT_NE(error.find("bad.txt:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("\"1 x\""), std::string::npos) << error;
    EXPECT_EQ(points.Count(), 0);  // nothing of a bad file is taken

    EXPECT_FALSE(ReadPointFile(Missing(), points, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    // On Linux a folder can be opened for reading and fails only at the read, so it needs a check
    // apart from the missing file.
    EXPECT_FALSE(ReadPointFile(dir_.path().toStdString(), points, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST_F(PointFile, CountModeExitCodes)
{
    std::string block;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            block += std::to_string(x) + " " + std::to_string(y) + "\n";
    // Code 1 stands for a file that cannot be used, 2 for a wrong command line. The texts are
    // searched for as parts of the output, so an empty one matches anything. The 4 x 4 block gives
    // 9 + 4 + 1 upright squares and 6 tilted ones, 20 in all.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    } cases[]{
        {{"--count", Write("block.txt", block)}, 0, "20\n", ""},
        {{"--count", Write("empty.txt", "")}, 0, "0\n", ""},
        {{"--count", Write("bad.txt", "1 2\nthree four\n")}, 1, "", "bad.txt:2:"},
        {{"--count", Missing()}, 1, "", "cannot open"},
        {{"--count"}, 2, "", "usage"},
        {{"--count", "a", "b"}, 2, "", "usage"},
        {{"--help"}, 0, "usage", ""},
        {{"--version"}, 0, "TallyQuads 1.0\n", ""},
        {{"--help", "x"}, 2, "", "usage"},
        {{"--bogus"}, 2, "", "unknown option --bogus\nusage"},
        {{"points.txt"}, 2, "", "unknown argument points.txt\nusage"},
        {{"-x"}, 2, "", "unknown option -x\nusage"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCountMode(c.args, out, err), c.code) << c.args.back();
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        // A failed run must leave standard output empty, so that a caller reading the count never
        // takes an error text for it.
        if (c.code != 0) {
            EXPECT_EQ(out.str(), "");
        }
    }
}

TEST_F(PointFile, TheProgramCountsWithoutADisplay)
{
    const QString program = qEnvironmentVariable("VANDOR_BIN") + QStringLiteral("/TallyQuads");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With QT_QPA_PLATFORM left set, a platform that needs no display could hide an attempt to
    // open a window.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    const auto run = [&](const QStringList& args, QByteArray& out, QByteArray& err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        // An ASSERT would not compile here, as it returns without a value and this lambda returns
        // the exit code. A crash gives -1, which no call below expects.
        EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray out, err;
    const auto count = [](const std::string& file) {
        return QStringList{QStringLiteral("--count"), QString::fromStdString(file)};
    };
    EXPECT_EQ(run(count(Write("tilted.txt", "0 0\n2 1\n1 3\n-1 2\n")), out, err), 0)
        << err.toStdString();
    // Unlike the searches in the test above, this compares the whole output, so any extra line
    // would fail it.
    EXPECT_EQ(out, "1\n");
    EXPECT_EQ(run(count(Missing()), out, err), 1);
    EXPECT_TRUE(err.contains("cannot open")) << err.toStdString();
    // Neither asks for a window (there is no display to open one on).
    EXPECT_EQ(run({QStringLiteral("--version")}, out, err), 0) << err.toStdString();
    EXPECT_EQ(out, "TallyQuads 1.0\n");
    EXPECT_EQ(run({QStringLiteral("--bogus")}, out, err), 2);
    EXPECT_TRUE(err.contains("usage:")) << err.toStdString();
    EXPECT_EQ(run({QStringLiteral("-x")}, out, err), 2);
    EXPECT_TRUE(err.contains("unknown option -x")) << err.toStdString();
    // Qt's own options are left to Qt, and what follows them is still answered.
    EXPECT_EQ(run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
                  out, err), 0) << err.toStdString();
    // Each run overwrites out, so this text comes from the last call and not from the earlier
    // --version.
    EXPECT_EQ(out, "TallyQuads 1.0\n");
}

}  // namespace

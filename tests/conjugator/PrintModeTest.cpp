// The command-line mode "--print [--sein] VERB", in process and through the real program.
#include "PrintMode.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sstream>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Ends each text with a newline, the last one included: "a" and "b" become "a\nb\n". The exact
// comparisons below therefore also check the final line break.
std::string lines(std::initializer_list<const char*> texts)
{
    std::string result;
    for (const char* text : texts)
        result += std::string(text) + '\n';
    return result;
}

// Thirteen lines that do not depend on the auxiliary verb, shared by the two expected outputs
// below. Keep this definition above them: objects in one source file are initialised in order of
// definition, and both copy this text while they are being built.
const std::string kussenHead = lines({"ich küsse", "du küßt", "er küßt", "wir küssen", "ihr küßt",
                                      "küsse!", "küssen Sie!", "küsst!",
                                      "ich küsste", "du küsstest", "er küsste", "wir küssten", "ihr küsstet"});
const std::string kussenHaben = kussenHead + lines({"ich habe geküsst", "du hast geküsst", "er hat geküsst",
                                                    "wir haben geküsst", "ihr habt geküsst"});
// Differs from the haben text only in its last five lines, so a --sein that is ignored shows up as
// a mismatch.
const std::string kussenSein = kussenHead + lines({"ich bin geküsst", "du bist geküsst", "er ist geküsst",
                                                   "wir sind geküsst", "ihr seid geküsst"});

// Calls RunPrintMode directly with string streams. The rows fix three exit codes: 0 when the forms
// were printed, 1 when the verb is refused, 2 when the command line itself is wrong.
TEST(PrintMode, ArgumentsAndOutput)
{
    // The arguments come without a program name. After "--" a leading dash no longer marks an
    // option, so "-tun" is judged as a verb and ends with 1, not 2. Line breaks and control
    // characters inside the verb count as a wrong command line, hence 2.
    const struct {
        QStringList args;
        int code;
        std::string out;  // exact
        // An empty text is found in every string, so "" accepts whatever was written here.
        const char* err;  // contained
    } cases[]{
        {{u"--print"_s, u"küssen"_s}, 0, kussenHaben, ""},
        {{u"--print"_s, u"--sein"_s, u"KÜSSEN"_s}, 0, kussenSein, ""},
        {{u"--sein"_s, u"--print"_s, u"küssen"_s}, 0, kussenSein, ""},
        // What the rules cannot conjugate is refused, not printed half.
        {{u"--print"_s, u"mach"_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s, u""_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s, u"en"_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s, u"xyz123"_s}, 1, "", "\"xyz123\" is not a German infinitive"},
        {{u"--print"_s, u"mach3n"_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s, u"gehen laufen"_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s, u"--"_s, u"-tun"_s}, 1, "", "not a German infinitive"},
        {{u"--print"_s}, 2, "", "needs a verb"},
        {{u"--print"_s, u"--haben"_s, u"küssen"_s}, 2, "", "unknown option --haben"},
        {{u"--print"_s, u"küssen"_s, u"machen"_s}, 2, "", "one verb"},
        {{u"--sein"_s, u"küssen"_s}, 2, "", "without --print"},
        {{u"küssen"_s}, 2, "", "usage"},
        {{u"--print"_s, u"küssen\nmachen"_s}, 2, "", "line break"},
        {{u"--print"_s, u"küssen\r"_s}, 2, "", "line break"},
        {{u"--print"_s, u"küs\u2028sen"_s}, 2, "", "line break"},
        {{u"--print"_s, u"küs\tsen"_s}, 2, "", "control character"},
    };
    for (const auto& c : cases) {
        const std::string name = c.args.join(u' ').toStdString();
        // New streams for each row, so no output carries over into the next comparison.
        std::ostringstream out, err;
        EXPECT_EQ(RunPrintMode(c.args, out, err), c.code) << name;
        EXPECT_EQ(out.str(), c.out) << name;
        EXPECT_NE(err.str().find(c.err), std::string::npos) << name << ": " << err.str();
        // The search above cannot fail for the successful rows, whose expected text is empty; this
        // demands that they really write no message.
        if (c.code == 0) {
            EXPECT_EQ(err.str(), "") << name;
        }
    }
    // Help that was asked for is a success and goes to the output stream, whereas a bare verb gets
    // its usage text as an error.
    std::ostringstream out, err;
    EXPECT_EQ(RunPrintMode({u"--help"_s}, out, err), 0);
    EXPECT_NE(out.str().find("usage: Flexor"), std::string::npos);
}

// No arguments, or only the toolkit's, open the window. One argument of another kind is enough for
// print mode, even an unknown option or a bare verb, so that a mistyped command gets an error
// message instead of a window.
TEST(PrintMode, WhichArgumentsLeaveTheWindow)
{
    EXPECT_FALSE(IsPrintMode({}));
    EXPECT_FALSE(IsPrintMode({u"-platform"_s, u"offscreen"_s}));  // the toolkit's own
    EXPECT_TRUE(IsPrintMode({u"--print"_s, u"machen"_s}));
    EXPECT_TRUE(IsPrintMode({u"-platform"_s, u"xcb"_s, u"--sein"_s}));
    EXPECT_TRUE(IsPrintMode({u"--bogus"_s}));
    EXPECT_TRUE(IsPrintMode({u"machen"_s}));
}

// The built program, with no display to open a window on.
TEST(PrintMode, TheProgramPrintsWithoutADisplay)
{
    // VANDOR_BIN has to name the folder that holds the built program.
    const QString program = qEnvironmentVariable("VANDOR_BIN") + u"/Flexor"_s;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed from the copy only; the test process keeps its own display settings.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Runs the program once, waiting at most 30 seconds, and replaces both buffers, so they can be
    // reused between calls. A crash returns -1, which no expectation below accepts.
    const auto run = [&](const QStringList& args, QByteArray& out, QByteArray& err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray out, err;
    EXPECT_EQ(run({u"--print"_s, u"küssen"_s}, out, err), 0) << err.toStdString();
    EXPECT_EQ(out.toStdString(), kussenHaben);
    // Thirteen shared lines and five with the auxiliary verb.
    EXPECT_EQ(out.count('\n'), 18);
    EXPECT_EQ(run({u"--print"_s, u"--sein"_s, u"küssen"_s}, out, err), 0) << err.toStdString();
    EXPECT_EQ(out.toStdString(), kussenSein);
    // A misspelt option must stop the run before anything is printed, not fall back to haben.
    EXPECT_EQ(run({u"--print"_s, u"--sien"_s, u"küssen"_s}, out, err), 2);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(err.contains("unknown option --sien")) << err.toStdString();

    // The options every program answers, and a verb the rules cannot conjugate.
    const struct {
        QStringList args;
        int code;
        // Only contained here, unlike the exact output of the in-process table, since the version
        // text may go on after "Flexor 1".
        const char* out;  // contained
        const char* err;  // contained
    } cases[]{
        {{u"--help"_s}, 0, "usage: Flexor", ""},
        {{u"--version"_s}, 0, "Flexor 1", ""},
        {{u"-print"_s, u"machen"_s}, 2, "", "unknown option -print"},
        {{u"--print"_s, u"xyz123"_s}, 1, "", "is not a German infinitive"},
    };
    for (const auto& c : cases) {
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(run(c.args, out, err), c.code) << name;
        EXPECT_TRUE(out.contains(c.out)) << name << ": " << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << name << ": " << err.toStdString();
        // Containing "" proves nothing, so rows without expected output are compared exactly.
        if (!*c.out) {
            EXPECT_EQ(out, "") << name;
        }
    }
}

} // namespace

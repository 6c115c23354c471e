// Command lines, program look-up, starting without a shell, the Windows folder's
// launchers, the environment and event sounds.
#include "Sandbox.h"
#include "platform/Env.h"
#include "platform/Process.h"
#include "platform/Sound.h"

#include <QDir>
#include <climits>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

using namespace platform;
using namespace platform::fs;

namespace {

// Runs the platform layer against real files and real child processes, inside the C: and D:
// folders of the sandbox. Small shell scripts stand in for programs, and the Process fixture puts
// C:\bin first on PATH so that they are found before the system's own. Detached programs report
// through a file they leave behind, which appears() waits for before a test looks further. PATH,
// TMPDIR, XDG_RUNTIME_DIR and the drive table belong to the whole process, so a test that changes
// TMPDIR sets the table again before it looks at drives.
void writeScript(const QByteArray& host, const QByteArray& body)
{
    QFile f(QFile::decodeName(host));
    // ASSERT leaves only this helper when it fails; the calling test runs on without its script.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    // Closing flushes the text and gives up the write handle; Linux refuses to execute a file that
    // is still open for writing.
    f.close();
    ::chmod(host.constData(), 0755);
}

// Detached programs finish on their own time; wait for their trace.
bool appears(const QByteArray& host)
{
    struct stat st;
    for (int i = 0; i < 3000; ++i) {   // half a minute: a loaded machine starts them late
        // Only the name is looked at, not the content. A script whose output is read afterwards
        // has to write under another name and rename at the end.
        if (::lstat(host.constData(), &st) == 0) return true;
        QThread::msleep(10);
    }
    return false;
}

TEST(CommandLine, Split)
{
    // Blanks and tabs separate words, double quotes group and vanish, and backslashes stay. A
    // quote may open inside a word: a"b c"d is the one word ab cd. An empty pair still counts as
    // an argument, an unclosed quote runs to the end, and shell signs are plain text.
    const struct { const char* line; QStringList parts; } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {"\"C:\\My Tools\\x.exe\" \"a b\" c", {"C:\\My Tools\\x.exe", "a b", "c"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"open", {"prog", "open"}},
        {"prog $(touch x) ;|&", {"prog", "$(touch", "x)", ";|&"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(process::splitCommandLine(QString::fromUtf8(c.line)), c.parts) << c.line;
}

TEST(CommandLine, OfTheProgram)
{
    // a3 is an empty argument and a4 ends in a byte that is not valid UTF-8.
    char a0[] = "vn", a1[] = "C:\\My Docs\\a.txt", a2[] = "-x", a3[] = "", a4[] = "bad\xFF";
    char* argv[] = {a0, a1, a2, a3, a4, nullptr};
    // argv[0] is left out. The argument with a blank gets quotes, the empty one becomes "" so that
    // it is not lost, and the stray byte FF becomes the character F0FF, that is F000 plus the
    // byte.
    EXPECT_EQ(env::commandLine(5, argv), QStringLiteral(u"\"C:\\My Docs\\a.txt\" -x \"\" bad\uF0FF"));
    EXPECT_EQ(env::commandLine(1, argv), QString());
}

class Process : public Sandbox {
protected:
    void SetUp() override
    {
        // The sandbox comes first: c() is built from root_, which it fills in.
        Sandbox::SetUp();
        oldPath_ = qgetenv("PATH");
        makeDir(c() + "/bin");
        // The old PATH stays behind the new folder, because the tests and their scripts still need
        // touch, mv and sleep.
        qputenv("PATH", c() + "/bin:" + oldPath_);
    }
    void TearDown() override
    {
        // PATH outlives the test; left as it was, it would send later look-ups into a folder that
        // has been removed.
        qputenv("PATH", oldPath_);
        Sandbox::TearDown();
    }
    QByteArray oldPath_;
};

TEST_F(Process, FindProgram)
{
    writeScript(c() + "/bin/mytool", "exit 0\n");
    // Differs from the script above only in case, so an exact match has to win over one that
    // ignores case.
    writeScript(c() + "/bin/MyTool", "exit 0\n");
    writeFile(c() + "/bin/plain");  // not executable
    makeDir(c() + "/cur");
    writeScript(c() + "/cur/here", "exit 0\n");

    EXPECT_EQ(process::findProgram(QStringLiteral("mytool")), QStringLiteral("C:\\bin\\mytool"));
    EXPECT_EQ(process::findProgram(QStringLiteral("MyTool")), QStringLiteral("C:\\bin\\MyTool"));
    // Neither script matches exactly here, so either may be found; lowering the result accepts
    // both.
    EXPECT_EQ(process::findProgram(QStringLiteral("MYTOOL")).toLower(), QStringLiteral("c:\\bin\\mytool"));
    writeScript(c() + "/bin/solo", "exit 0\n");
    // A full path in the wrong case comes back in the spelling found on disk.
    EXPECT_EQ(process::findProgram(QStringLiteral("C:\\BIN\\SOLO")), QStringLiteral("C:\\bin\\solo"));
    EXPECT_EQ(process::findProgram(QStringLiteral("plain")), QString());
    // The script exists in C:\cur, but that folder is not on PATH.
    EXPECT_EQ(process::findProgram(QStringLiteral("here")), QString());
    // The current folder is searched only when named.
    setCurrentFolder(QStringLiteral("C:\\cur"));
    EXPECT_EQ(process::findProgram(QStringLiteral("HERE")), QString());
    EXPECT_EQ(process::findProgram(QStringLiteral(".\\HERE")), QStringLiteral("C:\\cur\\here"));
    writeScript(c() + "/cur/mytool", "exit 0\n");
    // A script of the same name in the current folder must not hide the one on PATH.
    EXPECT_EQ(process::findProgram(QStringLiteral("mytool")), QStringLiteral("C:\\bin\\mytool"));
    // Programs outside every drive come back as host paths.
    EXPECT_EQ(QFileInfo(process::findProgram(QStringLiteral("Touch"))).fileName(), QStringLiteral("touch"));
    // Not found is an empty string here, while process::start throws for the same name.
    EXPECT_EQ(process::findProgram(QStringLiteral("no-such-program-vn")), QString());
}

TEST_F(Process, StartPassesNamesAsTheirBytes)
{
    makeDir(c() + "/out");
    // The classic path of a hostile name reaches the program as its host path, untouched.
    const QByteArray name = "$(touch x) -rf\n\xFF";
    // displayName turns the bytes into text for the classic path, and start has to turn them back
    // into the same bytes for touch to create this very name.
    process::start(QStringLiteral("touch"), {QStringLiteral("C:\\out\\") + displayName(name)});
    EXPECT_TRUE(appears(c() + "/out/" + name));

    process::startCommandLine(QStringLiteral("touch \"C:\\out\\with blank\" C:\\out\\second"),
                              QStringLiteral("C:\\out"));
    EXPECT_TRUE(appears(c() + "/out/with blank"));
    EXPECT_TRUE(appears(c() + "/out/second"));

    // A relative name lands in the working folder.
    process::start(QStringLiteral("touch"), {QStringLiteral("rel")}, QStringLiteral("C:\\OUT"));
    EXPECT_TRUE(appears(c() + "/out/rel"));
    // A shell anywhere on the way would have run the $(touch x) inside the name and left an x.
    EXPECT_FALSE(hostExists(c() + "/out/x"));
    EXPECT_FALSE(hostExists(c() + "/x"));

    // Caught by hand rather than with EXPECT_THROW, because the text of the error is checked too.
    try {
        process::start(QStringLiteral("no-such-program-vn"), {});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("File not found"));
    }
    // Blanks alone split into no words, so there is no program to start.
    EXPECT_THROW(process::startCommandLine(QStringLiteral("   ")), Error);
    EXPECT_THROW(process::shellOpen(QStringLiteral("C:\\missing.txt")), Error);
    EXPECT_THROW(process::shellPrint(QStringLiteral("C:\\missing.txt")), Error);
}

TEST_F(Process, StartUnchangedHandsArgumentsOnByteForByte)
{
    makeDir(c() + "/out");
    // Each argument is written with a NUL behind it, the one byte an argument cannot contain, so
    // empty ones stay visible. The rename comes last: once log.done exists it is complete.
    writeScript(c() + "/out/log", "for a; do printf '%s\\0' \"$a\" >> \"$0.args\"; done\n"
                                  "mv \"$0.args\" \"$0.done\"\n");
    // Even a full classic path stays text: the program receiving it makes of it what it will.
    const QList<QByteArray> args = {"C:\\out", "a b", "", "\xFF\xFE", "$(touch x)"};
    process::startUnchanged(QStringLiteral("C:\\out\\log"), args);
    ASSERT_TRUE(appears(c() + "/out/log.done"));
    QFile f(QFile::decodeName(c() + "/out/log.done"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every argument ends in a NUL, so five arguments split into six pieces. The last piece is
    // empty and is dropped, while the empty third argument stays.
    QList<QByteArray> got = f.readAll().split('\0');
    got.removeLast();
    EXPECT_EQ(got, args);
    EXPECT_FALSE(hostExists(c() + "/x"));
    EXPECT_THROW(process::startUnchanged(QStringLiteral("C:\\out\\missing"), {}), Error);
}

TEST_F(Process, ShellPrintEndsTheOptions)
{
    // A stand-in lp records its arguments.
    // Written whole, then named: once the name is there, so is everything in it.
    writeScript(c() + "/bin/lp",
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"; mv \"$0.part\" \"$0.args\"\n");
    // The file's name alone would look like an option to lp.
    writeFile(c() + "/-n5");
    process::shellPrint(QStringLiteral("C:\\-N5"));
    ASSERT_TRUE(appears(c() + "/bin/lp.args"));
    // First the -- that ends the options, then the host path, with the lower-case n found on disk
    // and not the N that was asked for.
    EXPECT_EQ(readFile(c() + "/bin/lp.args"), "--\n" + c() + "/-n5\n");
}

TEST_F(Process, StartWatchedReportsAProgramThatFailsAtOnce)
{
    writeScript(c() + "/bin/fails", "exit 127\n");
    writeScript(c() + "/bin/fine", "exit 0\n");
    // Runs until the test lets it end (or half a minute has passed).
    writeScript(c() + "/bin/stays",
                "i=0; while [ ! -e \"$0.go\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                "touch \"$0.done\"\n");
    // A watch that a slow machine cannot outlast: an ending program ends it at once.
    try {
        process::startWatched(QStringLiteral("fails"), {}, 30000);
        FAIL();
    } catch (const Error& e) {
        // A program that started and then failed carries code 0; its exit status is found only in
        // the description.
        EXPECT_EQ(e.code(), 0);
        EXPECT_TRUE(e.description().contains(QStringLiteral("127"))) << e.description().toStdString();
    }
    // Ending within the watch is no failure as long as the exit status is 0.
    EXPECT_NO_THROW(process::startWatched(QStringLiteral("fine"), {}, 30000));
    // One that keeps running is left to run on after the watch.
    EXPECT_NO_THROW(process::startWatched(QStringLiteral("stays"), {}, 300));
    // Still missing, so startWatched returned while the program was running and did not wait for
    // its end.
    EXPECT_FALSE(hostExists(c() + "/bin/stays.done"));
    // The script's loop ends as soon as this file exists. Without it the loop gives up after 600
    // rounds of 0.05 seconds, which is 30 seconds.
    writeFile(c() + "/bin/stays.go");
    // The trace at the end shows that the program was not killed when the watch was over.
    EXPECT_TRUE(appears(c() + "/bin/stays.done"));
    EXPECT_THROW(process::startWatched(QStringLiteral("no-such-program-vn"), {}, 100), Error);
}

QByteArray windowsFolder()
{
    // With VANDOR_BIN unset this is plain "/windows", so the test also checks the variable itself
    // before it uses the folder.
    return qgetenv("VANDOR_BIN") + "/windows";
}

TEST_F(Process, WindowsFolderLaunchers)
{
    const QByteArray win = windowsFolder();
    if (qgetenv("VANDOR_BIN").isEmpty() || !hostExists(win)) GTEST_SKIP() << "no installed Windows folder";
    for (const char* tool : {"Notepad.exe", "Pbrush.exe", "Mplayer.exe", "calc.exe", "control.exe",
                             "taskman.exe", "explorer.exe", "cdplayer.exe", "sysedit.exe", "Winhelp",
                             "scrnsave.scr"})
        EXPECT_EQ(::access((win + "/" + tool).constData(), X_OK), 0) << tool;
    QFile ini(QFile::decodeName(win + "/system.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Raising the whole text to upper case finds the key however it is written.
    EXPECT_TRUE(ini.readAll().toUpper().contains("SCRNSAVE.EXE="));

    // The first desktop program found gets the arguments exactly as they were.
    writeScript(c() + "/bin/mousepad", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.args\"\n");
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PATH"), QString::fromUtf8(c() + "/bin"));
    p.setProcessEnvironment(e);
    p.start(QFile::decodeName(win + "/Notepad.exe"), {QStringLiteral("a b"), QStringLiteral("-x"), QStringLiteral("$(touch y)")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // Read without waiting, so the launcher may not end before the program has written its file.
    // The brackets show where each argument begins and ends.
    EXPECT_EQ(readFile(c() + "/bin/mousepad.args"), "[a b][-x][$(touch y)]");

    // Nothing installed: a clear message and 127.
    e.insert(QStringLiteral("PATH"), QString::fromUtf8(d()));
    // The process holds its own copy of the environment, so the changed PATH must be handed over
    // again. It now names the empty D: folder.
    p.setProcessEnvironment(e);
    p.start(QFile::decodeName(win + "/calc.exe"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 127);
    EXPECT_TRUE(p.readAllStandardError().contains("no calculator"));
}

TEST_F(Process, Environment)
{
    qputenv("Vandor_Test_Var", "value");
    EXPECT_EQ(env::get(QStringLiteral("VANDOR_TEST_VAR")), QStringLiteral("value"));
    qunsetenv("Vandor_Test_Var");
    EXPECT_EQ(env::get(QStringLiteral("VANDOR_TEST_VAR")), QString());

    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Each of these would be used ahead of TMPDIR, so they go first to let the fallback show.
    for (const char* n : {"TEMP", "TMP", "temp", "tmp", "XDG_RUNTIME_DIR"}) qunsetenv(n);
    // The leading slash lets it follow a host path directly; mid(1) drops it for the classic one.
    // User 1000 gets D:\vandor-1000.
    const QByteArray own = "/vandor-" + QByteArray::number(::geteuid());
    qputenv("TMPDIR", d());
    loadDriveTable();
    setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(c()), QString::fromUtf8(d())));
    // Not the shared folder itself: a folder of this user inside it.
    EXPECT_EQ(env::get(QStringLiteral("Temp")), QStringLiteral("D:\\") + QString::fromUtf8(own.mid(1)));
    EXPECT_EQ(env::get(QStringLiteral("TMP")), env::get(QStringLiteral("Temp")));
    qputenv("TMP", c());
    // A TMP that is set is used as it stands, with no folder of the user's added.
    EXPECT_EQ(env::get(QStringLiteral("temp")), QStringLiteral("C:\\"));   // temp unset: tmp
    qunsetenv("TMP");
    qputenv("TMPDIR", root_ + "/t");
    makeDir(root_ + "/t");
    // TMPDIR now lies outside C: and D:, and only setting the table again takes notice of it.
    setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(c()), QString::fromUtf8(d())));
    const QString temp = env::get(QStringLiteral("temp"));
    EXPECT_EQ(hostPath(temp), root_ + "/t" + own) << temp.toStdString();  // a letter of its own
    if (oldTmpdir.isEmpty()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", oldTmpdir);
    if (!oldRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", oldRuntime);

    const QString program = env::programFolder();
    EXPECT_TRUE(program.endsWith(u'\\'));
    // /proc/self/exe links to the running program, and canonicalPath gives the folder of the file
    // behind the link.
    EXPECT_EQ(hostPath(program), QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()));
    qunsetenv("windir");
    EXPECT_EQ(env::get(QStringLiteral("WINDIR")), program + QStringLiteral("windows"));
    qputenv("windir", "C:\\WIN");
    EXPECT_EQ(env::get(QStringLiteral("windir")), QStringLiteral("C:\\WIN"));
    qunsetenv("windir");
}

TEST_F(Process, TemporaryFolderOfThisUserOnly)
{
    const QByteArray oldTmpdir = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray shared = root_ + "/shared", runtime = root_ + "/run";
    const QByteArray own = shared + "/vandor-" + QByteArray::number(::geteuid());
    makeDir(shared);
    ::chmod(shared.constData(), 01777);
    makeDir(runtime);
    qputenv("TMPDIR", shared);
    // Gives the permission bits with the sticky and set-id bits, or -1 when nothing is there.
    // lstat keeps it from following a link.
    const auto modeOf = [](const QByteArray& p) {
        struct stat sb {};
        return ::lstat(p.constData(), &sb) == 0 ? int(sb.st_mode & 07777) : -1;
    };

    // The runtime folder first, when it is ours and closed; the folder is made with mode 700.
    ::chmod(runtime.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", runtime);
    // No user number in this name, unlike the folder inside the shared TMPDIR.
    EXPECT_EQ(env::privateTempHostFolder(), runtime + "/vandor");
    EXPECT_EQ(modeOf(runtime + "/vandor"), 0700);
    // A runtime folder open to others is passed over.
    ::chmod(runtime.constData(), 0755);
    EXPECT_EQ(env::privateTempHostFolder(), own);
    EXPECT_EQ(modeOf(own), 0700);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(env::privateTempHostFolder(), own);   // there already, and ours: kept

    // What another user could have put there first is refused, never used or changed.
    ASSERT_EQ(::rmdir(own.constData()), 0);
    makeDir(own);
    ::chmod(own.constData(), 0777);
    // The folder belongs to this user but is open to others, which is enough to refuse it. The
    // refusal is an empty path, and temp is then empty as well.
    EXPECT_EQ(env::privateTempHostFolder(), QByteArray());
    EXPECT_EQ(env::get(QStringLiteral("temp")), QString());
    EXPECT_EQ(modeOf(own), 0777);
    ASSERT_EQ(::rmdir(own.constData()), 0);
    makeDir(root_ + "/elsewhere");
    ::chmod((root_ + "/elsewhere").constData(), 0700);
    // The target would pass by itself, being ours with mode 700; it is the link that is refused.
    ASSERT_EQ(::symlink((root_ + "/elsewhere").constData(), own.constData()), 0);
    EXPECT_EQ(env::privateTempHostFolder(), QByteArray());
    ASSERT_EQ(::unlink(own.constData()), 0);
    // Only root can give a folder away, so the case of a foreign owner is tried only then.
    if (::geteuid() == 0) {
        makeDir(own);
        ::chmod(own.constData(), 0700);
        ASSERT_EQ(::chown(own.constData(), 65534, 65534), 0);
        EXPECT_EQ(env::privateTempHostFolder(), QByteArray());
        ASSERT_EQ(::rmdir(own.constData()), 0);
    }

    // The temporary folder's drive maps a folder of ours inside a shared TMPDIR, never the
    // shared folder with everyone's files; a TMPDIR only this user writes into as it is.
    const auto mapped = [](const QByteArray& host) {
        char buf[PATH_MAX];
        // Links are resolved before comparing with the drive roots; a path that cannot be resolved
        // is compared as given.
        const QByteArray real = ::realpath(host.constData(), buf) ? QByteArray(buf) : host;
        for (const QChar l : driveLetters())
            if (driveRoot(l) == real) return true;
        return false;
    };
    // The table is built while shared is still open to everyone, so own gets the drive.
    setDriveTable(QStringLiteral("C=%1").arg(QString::fromUtf8(c())));
    EXPECT_FALSE(mapped(shared));
    EXPECT_TRUE(mapped(own));
    ::chmod(shared.constData(), 0755);
    // With mode 0755 only the owner can write into shared, so the rebuilt table maps it directly.
    setDriveTable(QStringLiteral("C=%1").arg(QString::fromUtf8(c())));
    EXPECT_TRUE(mapped(shared));

    if (oldTmpdir.isEmpty()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", oldTmpdir);
    if (!oldRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST_F(Process, EventSounds)
{
    // Muted, the requests are still recorded, so the test needs no sound device.
    sound::setMuted(true);
    sound::clearRecentRequests();
    sound::playEvent(QStringLiteral("MenuPopup"));
    sound::playFile(QStringLiteral("C:\\DING.WAV"));
    EXPECT_EQ(sound::recentRequests(),
              QStringList({QStringLiteral("event:MenuPopup"), QStringLiteral("file:C:\\DING.WAV")}));
    // With the two requests above, 42 are made and the last 32 kept. The ten dropped are those two
    // and events 0 to 7, so the list starts at event 8.
    for (int i = 0; i < 40; ++i) sound::playEvent(QString::number(i));
    const QStringList kept = sound::recentRequests();
    ASSERT_EQ(kept.size(), 32);
    EXPECT_EQ(kept.first(), QStringLiteral("event:8"));
    EXPECT_EQ(kept.last(), QStringLiteral("event:39"));

    const struct { const char* event; const char* sound; } theme[] = {
        {"minimize", "theme:window-minimized"}, {"Maximize", "theme:window-maximized"},
        {"RESTOREDOWN", "theme:window-unmaximized"}, {"systemstart", "theme:desktop-login"},
        {"MenuPopup", "theme:menu-popup"}, {"menucommand", "theme:menu-click"}, {"nothing", ""},
    };
    const QByteArray folder = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    // Sounds already lying beside the program would win over the theme names expected below.
    if (hostExists(folder + "/vns1.wav") || hostExists(folder + "/VNS1.WAV") || hostExists(folder + "/VNS2.WAV"))
        GTEST_SKIP() << "the program folder has its own sounds";
    for (const auto& t : theme)
        EXPECT_EQ(sound::eventSound(QString::fromUtf8(t.event)), QString::fromUtf8(t.sound)) << t.event;

    // A file in the program folder wins, found without regard to case.
    writeFile(folder + "/vns1.wav", "RIFF");
    EXPECT_EQ(sound::eventSound(QStringLiteral("MenuCommand")), env::programFolder() + QStringLiteral("vns1.wav"));
    // The file serves only its own event; MenuPopup still falls back to the theme.
    EXPECT_EQ(sound::eventSound(QStringLiteral("MenuPopup")), QStringLiteral("theme:menu-popup"));
    ::unlink((folder + "/vns1.wav").constData());
}

} // namespace

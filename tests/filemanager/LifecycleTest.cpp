// Start-up and closing without a window: folders, the entry procedure, the stored window
// position and the temporary files.
#include "Sandbox.h"
#include "SandboxFiles.h"

#include "startup/Entry.h"
#include "core/Helpers.h"
#include "startup/Lifecycle.h"

#include "CRegSettings.h"
#include "RegistryStore.h"
#include "settings/Settings.h"
#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

// Every row gives the setting as it stands, the two window flags and the text to store. "Center"
// outlives both flags. Otherwise a flag turns into its word, and with neither flag the bounds are
// written out, even over a stored "Maximized".
TEST(WindowPosition, StoredAtClose)
{
    // At 15 twips a pixel, the scale the centred bounds use further down, this is a window of 640
    // by 480 pixels at 80, 60.
    const QRect bounds(1200, 900, 9600, 7200);
    struct Case { const char* current; bool max, min; const char* stored; };
    const Case cases[] = {
        {"Center", true, false, "Center"},
        {"Center", false, true, "Center"},
        {"Center", false, false, "Center"},
        {"Maximized", false, false, "1200 900 9600 7200"},
        {"1 2 3 4", true, false, "Maximized"},
        {"1 2 3 4", false, true, "Minimized"},
        {"Minimized", true, true, "Minimized"},   // the minimised test runs last and wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ClosingWindow w;
        w.maximized = c.max;
        w.minimized = c.min;
        w.boundsTwips = bounds;
        EXPECT_EQ(WindowPositionAtClose(c.current, w), c.stored);
    }
}

TEST(WindowPosition, ReadAtStart)
{
    EXPECT_EQ(ParseWindowPosition("Center").kind, WindowPlacement::Center);
    EXPECT_EQ(ParseWindowPosition("Maximized").kind, WindowPlacement::Maximized);
    EXPECT_EQ(ParseWindowPosition("Minimized").kind, WindowPlacement::Minimized);
    // The same four numbers that the closing test stores, so together the two tests cover the
    // round trip. Extra spaces must not be read as empty numbers.
    auto p = ParseWindowPosition("  1200   900 9600 7200 ");
    EXPECT_EQ(p.kind, WindowPlacement::Bounds);
    EXPECT_EQ(p.twips, QRect(1200, 900, 9600, 7200));
    p = ParseWindowPosition("15 30");              // missing numbers count as 0
    EXPECT_EQ(p.twips, QRect(15, 30, 0, 0));
    // A word that is no number reads as 0, and 1e99 is held to 100000000, which still fits the int
    // that QRect stores.
    p = ParseWindowPosition("garbage 1e99 -1e99"); // no overflow
    EXPECT_EQ(p.twips.left(), 0);
    EXPECT_EQ(p.twips.top(), 100000000);
}

TEST(WindowPosition, ShrunkWindowAndCentredBounds)
{
    VnState st;
    st.EntryWidth = 90;
    // One short side is enough. At an entry width of 90 the first width that will do is 214, and
    // the first height is 180.
    EXPECT_TRUE(TooSmallToLayOut(st, 213, 400));
    EXPECT_FALSE(TooSmallToLayOut(st, 214, 180));
    EXPECT_TRUE(TooSmallToLayOut(st, 640, 179));
    // The window is 640 by 480: (1280 - 640) / 2 = 320 and (1024 - 480) / 2 = 272, then everything
    // times 15 for twips.
    EXPECT_EQ(CentredBoundsTwips(1280, 1024), QRect(320 * 15, 272 * 15, 640 * 15, 480 * 15));
}

// A window larger than its screen (a large scale factor) or partly off it is brought onto
// it; one too large even at its minimum keeps its top-left corner on the screen.
TEST(WindowPosition, FitOnScreen)
{
    const QRect screen(0, 0, 512, 384);
    const struct { QRect window; QSize minimum; QRect fitted; } cases[] = {
        {{-64, -48, 640, 480}, {}, {0, 0, 512, 384}},
        {{10, 20, 300, 200}, {}, {10, 20, 300, 200}},
        {{400, 300, 300, 200}, {}, {212, 184, 300, 200}},
        {{-50, -30, 300, 200}, {}, {0, 0, 300, 200}},
        {{100, 100, 640, 480}, {600, 100}, {0, 0, 600, 384}},
        {{5000, 5000, 100, 100}, {}, {412, 284, 100, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOnScreen(c.window, screen, c.minimum), c.fitted);
    // A second screen to the right: its own rectangle.
    EXPECT_EQ(FitOnScreen({900, -10, 640, 480}, QRect(1024, 0, 800, 600)), QRect(1024, 0, 640, 480));
}

TEST(Folders, TempFolderAndStartFolder)
{
    Sandbox sb;
    sb.makeFolder("T1");
    sb.makeFolder("Work");
    // This has to come before PrepareFolders, which starts both panels in the folder that is
    // current at that moment.
    platform::fs::setCurrentFolder("C:\\Work");
    VnState st = sb.state();
    // The variable holds a host path, as the system would set it. PrepareFolders has to turn it
    // into the classic form with a closing backslash.
    qputenv("TEMP", QFile::encodeName(sb.host("T1")));
    PrepareFolders(st);
    EXPECT_EQ(st.TempFolder, "C:\\T1\\");
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\Work\\");
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\Work\\");
    EXPECT_EQ(st.Panel[1].PanelDrive, "C");
    EXPECT_EQ(st.ActivePanel, 1);
    // Environment names are case-sensitive here, so each spelling has to go before the fallback
    // can be reached.
    qunsetenv("TEMP");
    qunsetenv("temp");
    qunsetenv("TMP");
    qunsetenv("tmp");
    // The environment belongs to the whole process, so both values are kept here and put back at
    // the end for the tests that follow.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(sb.host("T1")));
    // Neither set: a folder of this user inside the host's temporary folder, never that
    // folder itself, whose vn*.tmp files may be anyone's.
    const QString own = QString("vandor-%1").arg(::geteuid());
    // This name fits the clean-up pattern but lies one level too high. That it survives shows that
    // DeleteTempFiles kept to the user's own folder.
    sb.makeFile("T1/vn1.tmp");
    PrepareFolders(st);
    EXPECT_EQ(st.TempFolder, "C:\\T1\\" + own + "\\");
    sb.makeFile("T1/" + own + "/vn2.tmp");
    DeleteTempFiles(st);
    EXPECT_TRUE(QFile::exists(sb.host("T1/vn1.tmp")));
    EXPECT_FALSE(QFile::exists(sb.host("T1/" + own + "/vn2.tmp")));

    // A folder of that name open to everyone is not ours: no temporary folder, nothing
    // cleaned up, and the program's folder is left alone too.
    QFile::setPermissions(sb.host("T1/" + own), QFileDevice::Permissions(0x7777));
    sb.makeFile("T1/" + own + "/vn3.tmp");
    sb.makeFile("PROG/vn4.tmp");
    // The folder exists from the earlier call, so this run has to judge its permissions again and
    // not just accept the name.
    PrepareFolders(st);
    EXPECT_EQ(st.TempFolder, "");
    DeleteTempFiles(st);
    EXPECT_TRUE(QFile::exists(sb.host("T1/" + own + "/vn3.tmp")));
    EXPECT_TRUE(QFile::exists(sb.host("PROG/vn4.tmp")));
    // qgetenv gives an empty array for a variable that is not set, so empty means removing it
    // again.
    if (oldTmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmpdir);
    if (!oldRuntime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST(Folders, TemporaryFilesGoAtExit)
{
    Sandbox sb;
    sb.makeFolder("T");
    // The match ignores case and the part after "vn" may be empty, so the first three go.
    // "keep.tmp" lacks the prefix and "vnkeep.txt" the extension.
    for (const char* n : {"vn1.tmp", "VN_old.TMP", "vn.tmp", "keep.tmp", "vnkeep.txt"})
        sb.makeFile(QString("T/") + n);
    VnState st = sb.state();
    st.TempFolder = "C:\\T\\";
    DeleteTempFiles(st);
    QStringList left = QDir(sb.host("T")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, QStringList({"keep.tmp", "vnkeep.txt"}));
}

// What fn says on stderr, through a pipe (no file, which a full disk would stop).
std::string StderrOf(const std::function<void()>& fn)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    // Text buffered before the switch belongs to the real stderr. Without this flush it could end
    // up in the pipe and be taken for fn's.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    // Reading starts only after fn has returned, so what it says has to fit into the pipe's
    // buffer.
    fn();
    // This flush has to run while descriptor 2 is still the pipe, or buffered text would miss it.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // read reports the end only when no write end is left open. That is why descriptor 2 is put
    // back and fds[1] closed first; with either still on the pipe this loop would wait forever.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, std::size_t(n));
    ::close(fds[0]);
    return out;
}

// UnloadState runs three times on one state: with a store that cannot grow, with settings marked
// as unread, and with nothing in the way. Only the last may be silent.
TEST(Folders, SettingsThatCannotBeWrittenAtExitAreNamed)
{
    Sandbox sb;
    VnState st = sb.state();
    LoadSettings(st);
    // Not the default of 90, so finding 123 in the store at the end proves that the last save went
    // through.
    st.EntryWidth = 123;
    st.S.AlarmMsg = QString(200000, 'x');   // more than the store's files hold already

    // A full disk: no file of this process may grow.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // program can report, so this has to precede the limit.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    // Only the soft limit drops. The hard one stays, so an ordinary user may raise the soft limit
    // again afterwards.
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const std::string said = StderrOf([&] { UnloadState(st); });
    // The limit is lifted before the checks, so that a failure report going to a file can still be
    // written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(said.find("the settings were not saved to " + registry::storePath().toStdString()),
              std::string::npos) << said;

    // Settings that could not be read are not written, and that is said too.
    st.SettingsUnread = true;
    const std::string unread = StderrOf([&] { UnloadState(st); });
    EXPECT_NE(unread.find("could not be read at start-up"), std::string::npos) << unread;

    // A store that takes the write says nothing.
    st.SettingsUnread = false;
    EXPECT_EQ(StderrOf([&] { UnloadState(st); }), "");
    CRegSettings r;
    r.Key = kVandorKey;
    EXPECT_EQ(r.GetSetting("General", "EntryWidth", ""), "123");
}

TEST(Entry, CommandLineChoosesTheMode)
{
    Sandbox sb;
    sb.makeFolder("Docs");
    sb.makeFile("Docs/a.txt");
    QDir().mkpath(sb.dir.filePath("d/Other"));
    WriteHostFile(sb.dir.filePath("d/Other/b.txt"), {});
    platform::fs::setCurrentFolder("C:\\Docs");

    VnState st = sb.state();
    QStringList opened;
    auto open = [&](const QString& n) { opened << n; };

    EXPECT_TRUE(RunEntryProcedure(st.ManagerMode, "", open).managerMode);
    EXPECT_TRUE(st.ManagerMode);

    auto out = RunEntryProcedure(st.ManagerMode, "a.txt", open);
    EXPECT_FALSE(out.managerMode);
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(opened, QStringList({"a.txt"}));

    // Another drive: its folder and drive become current first.
    out = RunEntryProcedure(st.ManagerMode, "d:\\other\\b.txt", open);
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(opened.last(), "b.txt");
    EXPECT_EQ(platform::fs::currentDrive(), QChar('D'));
    EXPECT_EQ(platform::fs::currentFolder().toUpper(), "D:\\OTHER");

    opened.clear();
    out = RunEntryProcedure(st.ManagerMode, "nothere.txt", open);
    EXPECT_EQ(out.message, "Can't find nothere.txt");
    EXPECT_TRUE(opened.isEmpty());
    out = RunEntryProcedure(st.ManagerMode, "C:\\Docs\\$(touch x); rm", open);
    EXPECT_EQ(out.message, "Can't find C:\\Docs\\$(touch x); rm");
}

TEST(Entry, FolderOnTheCommandLineStartsTheManagerThere)
{
    Sandbox sb;
    sb.makeFolder("work/deep");
    sb.makeFile("work/readme.txt");
    platform::fs::setCurrentFolder("C:\\");
    // Classic and host spellings, relative and absolute, a drive root.
    const QList<QByteArray> args = {"C:\\work\\deep", "work", QFile::encodeName(sb.host("work/deep")),
                                    "C:\\"};
    const QStringList folders = {"C:\\WORK\\DEEP", "C:\\WORK", "C:\\WORK\\DEEP", "C:\\"};
    for (int i = 0; i < args.size(); ++i) {
        platform::fs::setCurrentFolder("C:\\");
        VnState st = sb.state();
        bool opened = false;
        const auto out = RunEntryProcedure(st.ManagerMode, ClassicCommandLine({args[i]}),
                                           [&](const QString&) { opened = true; });
        EXPECT_TRUE(out.managerMode) << args[i].toStdString();
        EXPECT_TRUE(st.ManagerMode);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(out.message.isEmpty());
        EXPECT_EQ(platform::fs::currentFolder().toUpper(), folders[i]);
    }
}

TEST(Entry, ClassicPathsOnTheCommandLine)
{
    Sandbox sb;
    sb.makeFolder("work");
    sb.makeFile("work/readme.txt");
    sb.makeFile("work/a:b.txt");
    QDir().mkpath(sb.dir.filePath("d/Other"));
    WriteHostFile(sb.dir.filePath("d/Other/b.txt"), {});
    platform::fs::setCurrentFolder("C:\\");
    VnState st = sb.state();

    // Separators and the drive colon stay; a colon inside a name is the host's own.
    struct Case { QByteArray arg; QString line; QString opened; QString folder; };
    const Case cases[] = {
        {"C:\\work\\readme.txt", "C:\\work\\readme.txt", "readme.txt", "C:\\WORK"},
        {"c:\\WORK\\README.TXT", "c:\\WORK\\README.TXT", "README.TXT", "C:\\WORK"},
        {"work\\readme.txt", "work\\readme.txt", "readme.txt", "C:\\WORK"},
        {"D:\\Other\\b.txt", "D:\\Other\\b.txt", "b.txt", "D:\\OTHER"},
        {"C:\\work\\a:b.txt", QString("C:\\work\\a") + QChar(0xF03A) + "b.txt",
         QString("a") + QChar(0xF03A) + "b.txt", "C:\\WORK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg.toStdString());
        platform::fs::setCurrentFolder("C:\\");
        const QString line = ClassicCommandLine({c.arg});
        EXPECT_EQ(line, c.line);
        QStringList opened;
        const auto out = RunEntryProcedure(st.ManagerMode, line, [&](const QString& n) { opened << n; });
        EXPECT_TRUE(out.message.isEmpty()) << out.message.toStdString();
        EXPECT_EQ(opened, QStringList({c.opened}));
        EXPECT_EQ(platform::fs::currentFolder().toUpper(), c.folder);
    }

    // A missing classic file is named as typed.
    const QString line = ClassicCommandLine({"C:\\work\\gone.txt"});
    EXPECT_EQ(RunEntryProcedure(st.ManagerMode, line, [](const QString&) {}).message,
              "Can't find C:\\work\\gone.txt");
    // Host paths still become their classic form.
    EXPECT_EQ(ClassicCommandLine({QFile::encodeName(sb.host("work/readme.txt"))}).toUpper(),
              "C:\\WORK\\README.TXT");

    // A host path that does not exist is named in its classic form as far as a drive
    // covers it, else as the host path; never with its slashes as unknown characters.
    struct Missing { QByteArray arg; QString message; };
    const Missing missing[] = {
        {QFile::encodeName(sb.host("work/gone/file.txt")), "Can't find C:\\work\\gone\\file.txt"},
        {QFile::encodeName(sb.host("work")) + "/./gone.txt", "Can't find C:\\work\\gone.txt"},
        {"/nonexistent-vandor/file.txt", "Can't find /nonexistent-vandor/file.txt"},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.arg.toStdString());
        const QString missingLine = ClassicCommandLine({m.arg});
        EXPECT_EQ(RunEntryProcedure(st.ManagerMode, missingLine, [](const QString&) {}).message, m.message);
    }
}

} // namespace

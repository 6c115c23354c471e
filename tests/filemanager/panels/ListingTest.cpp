// Reading real sandbox folders into a panel: what is listed, in which order, and what
// happens when the folder cannot be read.
#include "PanelFixture.h"
#include "SandboxFiles.h"
#include "../../shared/ChildRun.h"

#include "panels/Selection.h"
#include "platform/Fs.h"

#include <QDir>
#include <functional>
#include <map>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace fs = platform::fs;

namespace {

// Builds small folder trees on disk, lets a panel read them and compares the resulting record:
// names in order, lengths, colours and the index of the last folder. Sort, pattern and hidden-file
// settings take effect during the read, so each test sets them first and reads again after a
// change. Stale values are often planted before a read to show that it resets them. The failure
// tests follow a read through its message box to the fallback folder, or to the exception when
// that fails too, and check that the busy count is back at 0.
class Listing : public ::testing::Test, public PanelFixture {
protected:
    // Age counts seconds back from a fixed moment, so a larger age is an older file: 300 gives
    // 999999700. Age 0 leaves the time of creation as it is.
    void file(const QString& name, int bytes = 1, int age = 0)
    {
        sb.makeFile(name, QByteArray(bytes, 'x'));
        if (age) {
            const time_t t = 1000000000 - age;
            utimbuf times{t, t};
            ::utime(QFile::encodeName(sb.host(name)).constData(), &times);
        }
    }
};

} // namespace

TEST_F(Listing, FolderWithoutEntriesShowsOnlyTheParent)
{
    sb.makeFolder("EMPTY");
    read("C:\\EMPTY\\");
    EXPECT_EQ(nameList(), QStringList{".."});
    // The parent entry counts as a folder, so the index is 0 here and not -1.
    EXPECT_EQ(st.Panel[1].Record.LastFolderIndex, 0);
    EXPECT_EQ(ui.dir[1], "C:\\EMPTY\\");
    EXPECT_EQ(fs::currentFolder(), "C:\\EMPTY");   // the panel's folder became current
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(Listing, EmptyDriveRootSaysSo)
{
    // The visible frame and the cursor at 4 are leftovers that the read of an empty drive has to
    // clear.
    st.Panel[1].View.FrameVisible = true;
    st.Panel[1].CursorSlot = 4;
    read("D:\\");
    // A drive root has no parent entry, so an empty one is recorded as a single empty name with a
    // last folder index of -1.
    EXPECT_EQ(nameList(), QStringList{""});
    EXPECT_EQ(st.Panel[1].Record.LastFolderIndex, -1);
    EXPECT_EQ(ui.info[1], "Drive D: is empty");
    EXPECT_EQ(st.Panel[1].CursorSlot, 0);
    EXPECT_FALSE(st.Panel[1].View.FrameVisible);
    EXPECT_FALSE(st.Panel[1].View.CursorBar);
}

TEST_F(Listing, HiddenEntriesFollowTheSetting)
{
    QDir(sb.dir.path()).mkpath("d/.secret");
    WriteHostFile(sb.dir.path() + "/d/.profile", {});
    read("D:\\");
    EXPECT_EQ(ui.info[1], "Drive D: is empty");   // everything there is hidden

    st.S.ShowHiddenFiles = true;
    read("D:\\");
    EXPECT_EQ(nameList(), (QStringList{".secret", ".profile"}));
    EXPECT_EQ(st.Panel[1].Record.LastFolderIndex, 0);

    // Only hidden sub-folders and a file: the file alone, nothing drawn as a folder.
    st.S.ShowHiddenFiles = false;
    WriteHostFile(sb.dir.path() + "/d/plain.txt", {});
    read("D:\\");
    EXPECT_EQ(nameList(), QStringList{"plain.txt"});
    EXPECT_EQ(st.Panel[1].Record.LastFolderIndex, -1);
}

TEST_F(Listing, SystemFolderIsAlwaysListed)
{
    sb.makeFolder("SYS");
    // Where the attribute cannot be stored there is nothing to check, so this error skips the
    // test. Another type of exception would still fail it.
    try {
        fs::setAttributes("C:\\SYS", fs::System);
    } catch (const platform::Error&) {
        GTEST_SKIP() << "the sandbox file system holds no DOS attributes";
    }
    read("C:\\");
    EXPECT_TRUE(nameList().contains("SYS"));
}

// Folders first in case-sensitive name order whatever the file order; ".." stays first
// even before names that sort ahead of it.
TEST_F(Listing, FoldersByNameThenFilesBySize)
{
    for (const char* f : {"TOP/alpha", "TOP/Zeta", "TOP/!bang"})
        sb.makeFolder(f);
    file("TOP/small", 1);
    file("TOP/large", 300);
    file("TOP/middle", 20);
    st.S.Sort.setText("Size");
    read("C:\\TOP\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "!bang", "Zeta", "alpha", "large", "middle", "small"}));
    EXPECT_EQ(st.Panel[1].Record.LastFolderIndex, 3);

    st.S.ReverseSort = true;
    read("C:\\TOP\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "!bang", "Zeta", "alpha", "small", "middle", "large"}));
}

TEST_F(Listing, EverySortKey)
{
    sb.makeFolder("K");
    file("K/b.txt", 5, 300);
    file("K/a.zip", 7, 100);
    file("K/c.exe", 6, 200);
    file("K/d.b.c", 1, 400);
    struct Case {
        const char* sort;
        const char* reverse;
        QStringList order;
    } cases[] = {
        {"Name", "No", {"..", "a.zip", "b.txt", "c.exe", "d.b.c"}},
        {"Name", "Yes", {"..", "d.b.c", "c.exe", "b.txt", "a.zip"}},
        {"Extension", "No", {"..", "d.b.c", "c.exe", "b.txt", "a.zip"}},   // b.cd. first
        {"Size", "No", {"..", "a.zip", "c.exe", "b.txt", "d.b.c"}},
        {"Date", "No", {"..", "a.zip", "c.exe", "b.txt", "d.b.c"}},        // newest first
        {"Date", "Yes", {"..", "d.b.c", "b.txt", "c.exe", "a.zip"}},
        {"Special", "No", {"..", "c.exe", "d.b.c", "b.txt", "a.zip"}},
        {"Unknown", "No", {"..", "a.zip", "b.txt", "c.exe", "d.b.c"}},    // listing order
    };
    for (const Case& c : cases) {
        st.S.Sort.setText(c.sort);
        st.S.ReverseSort.setText(c.reverse);
        read("C:\\K\\");
        EXPECT_EQ(nameList(), c.order) << c.sort << " " << c.reverse;
    }
}

TEST_F(Listing, TwoFilesSortLikeMany)
{
    sb.makeFolder("TWO");
    file("TWO/b", 1);
    file("TWO/a", 2);
    st.S.Sort.setText("Size");
    read("C:\\TWO\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "a", "b"}));
    st.S.Sort.setText("Name");
    st.S.ReverseSort = true;
    read("C:\\TWO\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "b", "a"}));
}

TEST_F(Listing, SpecialOrdersClassesThenExtensionThenBaseName)
{
    sb.makeFolder("SP");
    for (const char* f : {"other.xyz", "pack.zip", "ding.wav", "readme.txt", "logo.bmp",
                          "autoexec.bat", "setup.exe", "hosts", "b.exe", "a.com"})
        file(QString("SP/") + f);
    st.S.Sort.setText("Special");
    read("C:\\SP\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "b.exe", "setup.exe", "hosts", "autoexec.bat",
                                       "a.com", "logo.bmp", "readme.txt", "ding.wav",
                                       "pack.zip", "other.xyz"}));
}

TEST_F(Listing, PatternsListTheUnion)
{
    sb.makeFolder("PAT");
    for (const char* f : {"a.txt", "b.doc", "c.exe", "noext"})
        file(QString("PAT/") + f);
    // The semicolon separates two patterns, and a file needs to match only one of them. The
    // capitals in the second show that case is ignored, as it has to find b.doc.
    st.S.Pattern = "*.txt;*.DOC";
    read("C:\\PAT\\");
    EXPECT_EQ(nameList(), (QStringList{"..", "a.txt", "b.doc"}));
    // This pattern also takes in names without a dot: noext and the three other files plus the
    // parent entry make 5.
    st.S.Pattern = "*.*";
    read("C:\\PAT\\");
    EXPECT_EQ(nameList().size(), 5);
}

TEST_F(Listing, AReadStartsWithNothingSelected)
{
    sb.makeFolder("SEL");
    file("SEL/a", 4);
    read("C:\\SEL\\");
    st.Panel[1].select(1);
    ASSERT_EQ(st.Panel[1].selectedCount(), 1);
    ASSERT_EQ(st.Panel[1].selectedBytes(), 4);
    read("C:\\SEL\\");
    EXPECT_EQ(st.Panel[1].selectedCount(), 0);
    EXPECT_EQ(st.Panel[1].selectedBytes(), 0);
    EXPECT_FALSE(st.Panel[1].isSelected(0));
    EXPECT_FALSE(st.Panel[1].isSelected(1));
    EXPECT_EQ(st.Panel[1].Record.Sizes, (std::vector<std::int64_t>{-1, -1}));
}

// Selecting takes each file's length from the listing: after every sort the length must
// still belong to the name beside it.
TEST_F(Listing, SelectedBytesAreEachFilesLengthAfterEverySort)
{
    sb.makeFolder("LEN/sub");
    const std::map<QString, int> lengths{{"b.txt", 5}, {"a.zip", 700}, {"c.exe", 60},
                                         {"d.b.c", 1}, {"e", 0}, {"F.TXT", 5}};
    int age = 100, total = 0;
    for (const auto& [name, bytes] : lengths) {
        file("LEN/" + name, bytes, age += 37 * bytes + 11);
        total += bytes;
    }
    for (const char* sort : {"Name", "Extension", "Size", "Date", "Special", "Unknown"})
        for (const char* reverse : {"No", "Yes"}) {
            st.S.Sort.setText(sort);
            st.S.ReverseSort.setText(reverse);
            read("C:\\LEN\\");
            const PanelRecord& r = st.Panel[1].Record;
            ASSERT_EQ(r.Names.size(), 8u);
            for (std::size_t e = 0; e < r.Names.size(); ++e) {
                st.Panel[1].select(std::int64_t(e));
                const auto it = lengths.find(r.Names[e]);
                EXPECT_EQ(st.Panel[1].selectedBytes(), it == lengths.end() ? 0 : it->second)
                    << sort << " " << reverse << " " << r.Names[e].toStdString();
                st.Panel[1].deselect(std::int64_t(e));
            }
            for (std::size_t e = 0; e < r.Names.size(); ++e)
                st.Panel[1].select(std::int64_t(e));
            EXPECT_EQ(st.Panel[1].selectedCount(), 7) << sort;   // not ".."
            EXPECT_EQ(st.Panel[1].selectedBytes(), total) << sort;
        }
}

// The panel's selection: the totals follow the marks, and every change, and only a
// change, is announced to the panel's own listener; a copy of a panel does not take it.
TEST(PanelSelection, ChangesAreAnnouncedAndTheTotalsFollowTheMarks)
{
    PanelState ps;
    ps.Record.Names = {"..", "a", "b"};
    ps.Record.Sizes = {-1, -1, -1};
    ps.Record.Lengths = {0, 3, 4};
    ps.Record.LastFolderIndex = 0;
    int heard = 0;
    ps.setListener([&] { ++heard; });
    const struct {
        const char* step;
        std::function<void()> act;
        std::int64_t count, bytes;
        int heard;
    } steps[] = {
        {"select a", [&] { ps.select(1); }, 1, 3, 1},
        {"a again", [&] { ps.select(1); }, 1, 3, 1},
        {"the parent", [&] { ps.select(0); }, 1, 3, 1},
        {"past the end", [&] { ps.select(3); }, 1, 3, 1},
        {"select b", [&] { ps.select(2); }, 2, 7, 2},
        {"deselect a", [&] { ps.deselect(1); }, 1, 4, 3},
        {"deselect a again", [&] { ps.deselect(1); }, 1, 4, 3},
        {"a counted folder's bytes", [&] { ps.addCountedFolderBytes(10); }, 1, 14, 4},
        {"cleared", [&] { ps.clearSelection(); }, 0, 0, 5},
        {"cleared again", [&] { ps.clearSelection(); }, 0, 0, 5},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(ps.selectedCount(), s.count) << s.step;
        EXPECT_EQ(ps.selectedBytes(), s.bytes) << s.step;
        EXPECT_EQ(heard, s.heard) << s.step;
    }
    EXPECT_FALSE(ps.isSelected(0));

    PanelState copy = ps;
    copy.select(1);
    EXPECT_EQ(heard, 5);            // the copy has no listener of its own
    ps = copy;
    EXPECT_TRUE(ps.isSelected(1));  // the marks are copied, the listener stays
    ps.select(2);
    EXPECT_EQ(heard, 6);
    EXPECT_EQ(ps.selectedCount(), 2);
}

// Panel 2 on panel 1's folder takes its listing: it must show what reading it would.
TEST_F(Listing, BothPanelsOnOneFolderShowWhatEachReadShows)
{
    sb.makeFolder("BOTH/sub");
    sb.makeFolder("OTHER");
    file("BOTH/b.txt", 30, 50);
    file("BOTH/a.txt", 5, 10);
    file("BOTH/c.txt", 700, 900);
    file("OTHER/x", 1);
    st.S.Sort.setText("Size");
    st.Panel[2].View.Geometry = QRect(318, 60, 306, 264);
    for (const char* second : {"C:\\BOTH\\", "C:\\OTHER\\"}) {
        st.Panel[1].PanelPath = "C:\\BOTH\\";
        st.Panel[2].PanelPath = second;
        st.Panel[1].PanelDrive = st.Panel[2].PanelDrive = "C";
        ReadBothPanels(st);
        const PanelRecord both1 = st.Panel[1].Record, both2 = st.Panel[2].Record;
        read("C:\\BOTH\\", 1);
        read(second, 2);
        for (int p : {1, 2}) {
            const PanelRecord& alone = st.Panel[p].Record;
            const PanelRecord& together = p == 1 ? both1 : both2;
            EXPECT_EQ(together.Names, alone.Names) << second;
            EXPECT_EQ(together.Lengths, alone.Lengths) << second;
            EXPECT_EQ(together.Sizes, alone.Sizes) << second;
            EXPECT_EQ(together.LastFolderIndex, alone.LastFolderIndex) << second;
        }
        EXPECT_EQ(ui.dir[2], QString(second));
    }
}

TEST_F(Listing, DriveFollowsThePath)
{
    sb.makeFolder("X");
    // The drive disagrees with the path on purpose; the path has to win.
    st.Panel[1].PanelDrive = "D";
    st.Panel[1].PanelPath = "C:\\X\\";
    ReadPanel(st, 1);
    EXPECT_EQ(st.Panel[1].PanelDrive, "C");
    EXPECT_EQ(nameList(), QStringList{".."});
}

// A folder that is gone or a drive that is not there: the message, then the root of the
// Windows drive.
TEST_F(Listing, UnreadableFolderFallsBackToTheWindowsDriveRoot)
{
    // A file in the root that proves the fallback really listed it, and did not only change the
    // path.
    file("ROOTFILE");
    const struct {
        const char* drive;
        const char* path;
    } cases[] = {{"C", "C:\\GONE\\"}, {"Q", "Q:\\"}};
    for (const auto& c : cases) {
        ui.boxes.clear();
        // Panel 2 is used here, so a fallback that changed panel 1 instead would be noticed.
        st.Panel[2].PanelDrive = c.drive;
        st.Panel[2].PanelPath = c.path;
        ReadPanel(st, 2);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.path;
        EXPECT_FALSE(ui.boxes[0].text.isEmpty());
        EXPECT_EQ(ui.boxes[0].title, "Vandor");
        EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::OkOnly);
        EXPECT_EQ(st.Panel[2].PanelDrive, "C");
        EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");
        EXPECT_TRUE(nameList(2).contains("ROOTFILE"));
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

// Only an ordinary user meets an unreadable folder: the reading runs in a child as one,
// on folders below an open root, so that it runs under root too.
TEST_F(Listing, FolderWithoutReadPermissionFallsBack)
{
    childrun::OpenRoot open;
    ASSERT_TRUE(open.valid());
    ASSERT_TRUE(open.folder("c", 0755));
    ASSERT_TRUE(open.folder("c/LOCKED", 0755));
    ASSERT_TRUE(QFile(QFile::decodeName(open / "c/LOCKED/inside")).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod((open / "c/LOCKED").constData(), 0), 0);
    const childrun::Outcome out = childrun::run(
        [&] {
            platform::fs::setDriveTable(QString("C=%1").arg(QFile::decodeName(open / "c")));
            EXPECT_NE(::access((open / "c/LOCKED").constData(), R_OK), 0) << "the folder can be read";
            read("C:\\LOCKED\\");
            EXPECT_EQ(ui.boxes.size(), 1u);
            if (!ui.boxes.empty())
                EXPECT_EQ(ui.boxes[0].text, "Permission denied");
            EXPECT_EQ(st.Panel[1].PanelPath, "C:\\");
            return ::testing::Test::HasFailure() ? 1 : 0;
        },
        true);
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.code, 0);
}

TEST_F(Listing, SecondFailureRisesToTheCaller)
{
    // The fallback root is taken from this folder's drive. As Q: does not exist, the second read
    // fails as well.
    st.WindowsFolder = "Q:\\WINDOWS\\";
    st.Panel[1].PanelDrive = "C";
    st.Panel[1].PanelPath = "C:\\GONE\\";
    EXPECT_THROW(ReadPanel(st, 1), platform::Error);
    // Only the first failure shows a box; the second is reported by the exception alone. The busy
    // count must be balanced even on this way out.
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.busyDepth, 0);
}

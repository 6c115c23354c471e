// The info line and the selection totals on sandbox folders: the texts of "..", files and
// folders, the selection part, the date part, counting folder sizes (past 2 GB too), the
// busy pointer, vanished entries, and the drive queries.
#include "KeysFixture.h"

#include "panels/Selection.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the text that UpdateInfoLine leaves in ui.info for a panel, along with the folder sizes
// and selection totals that go into it. A test fills the sandbox, lists a folder with read(),
// places the cursor and compares the result, whose first line describes the entry and whose second
// gives the free space. The files have to exist before read(), because entries and selection work
// on that listing, while a file removed later is noticed only when the line is built. The drive
// queries at the end run without a panel.
class InfoLine : public KeysTest {
protected:
    QString firstLine(int p = 1) { return ui.info[std::size_t(p)].section("\r\n", 0, 0); }
    QString secondLine(int p = 1) { return ui.info[std::size_t(p)].section("\r\n", 1); }
    // The free bytes of a drive others write to change from one moment to the next: the
    // second line is a grouped number and " free".
    bool isFreeText(const QString& line)
    {
        // "12,345 free" matches; "12345 free" and "0 free" do not. The pattern expects commas
        // between the groups, so it depends on a locale that groups digits that way.
        return QRegularExpression("^[1-9][0-9]{0,2}(,[0-9]{3})* free$").match(line).hasMatch();
    }
};

TEST_F(InfoLine, TheParentEntryNamesTheParentFolder)
{
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"C:\\WINDOWS\\SYSTEM\\", "Move to C:\\WINDOWS"},   // no final backslash
        {"C:\\WINDOWS\\", "Move to C:\\"},                  // the root keeps it
    };
    sb.makeFolder("WINDOWS/SYSTEM");
    for (const auto& c : cases) {
        read(1, c.path);
        ASSERT_EQ(cursorCaption(), "..");
        EXPECT_EQ(firstLine(), c.line);
        EXPECT_TRUE(isFreeText(secondLine())) << secondLine().toStdString();
        // currentFolder() gives these folders without a final backslash, so one is added before
        // comparing with the panel's path.
        EXPECT_EQ(platform::fs::currentFolder() + "\\", QString(c.path));   // back in the panel's folder
    }
}

TEST_F(InfoLine, FilesShowNameSizeAndTheSelection)
{
    sb.makeFolder("D");
    sb.makeFile("D/README.TXT", QByteArray(1234, 'r'));
    sb.makeFile("D/one.bin", "1");
    sb.makeFile("D/e1", "");
    sb.makeFile("D/e2", "");
    sb.makeFile("D/e3", "");
    read(1, "C:\\D\\");
    cursorTo("README.TXT");
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "README.TXT   1,234");

    // One file of 1 byte; then two files of 0 bytes.
    st.Panel[1].select(indexOf("one.bin"));
    EXPECT_EQ(SelectionPart(st, 1), ",    1 byte in 1 selected file");
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "README.TXT   1,234,    1 byte in 1 selected file");
    st.Panel[1].deselect(indexOf("one.bin"));
    st.Panel[1].select(indexOf("e1"));
    st.Panel[1].select(indexOf("e2"));
    EXPECT_EQ(SelectionPart(st, 1), ",    0 bytes in 2 selected files");
    st.Panel[1].select(indexOf("README.TXT"));
    st.Panel[1].select(indexOf("e3"));
    st.Panel[1].select(indexOf("e3"));   // never counted twice
    // README.TXT brings 1,234 bytes and e1, e2 and e3 bring none; one.bin was deselected above and
    // its byte has left the total.
    EXPECT_EQ(SelectionPart(st, 1), ",    1,234 bytes in 4 selected files");
    st.Panel[1].select(0);               // ".." is never selected
    EXPECT_EQ(panel().selectedCount(), 4);
    // Reading the panel again drops the selection, and the count and the byte total have to go
    // back to zero with it.
    ReadPanel(st, 1);
    EXPECT_EQ(panel().selectedCount(), 0);
    EXPECT_EQ(panel().selectedBytes(), 0);
    EXPECT_EQ(SelectionPart(st, 1), "");
}

TEST_F(InfoLine, TheDatePartOnlyWithShowFileDateTime)
{
    sb.makeFolder("D");
    sb.makeFile("D/a.txt", "abc");
    read(1, "C:\\D\\");
    cursorTo("a.txt");
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "a.txt   3");
    st.S.ShowFileDateTime = true;
    UpdateInfoLine(st, 1);
    EXPECT_TRUE(firstLine().startsWith("a.txt   3   ")) << firstLine().toStdString();
    const QDateTime t = platform::fs::lastWriteTime("C:\\D\\a.txt");
    // The expected date is formatted from the file's own time with the same locale, so the test
    // holds whatever the short format looks like.
    EXPECT_TRUE(firstLine().contains(QLocale().toString(t.date(), QLocale::ShortFormat)));
    EXPECT_GT(firstLine().size(), QString("a.txt   3   ").size() + 4);
    st.S.ShowFileDateTime.setText("no");   // stored as anything but "Yes": off
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "a.txt   3");
}

TEST_F(InfoLine, AFolderShowsItsSizeOnlyOnceCountedAndKeepsIt)
{
    sb.makeFolder("D/SUB/IN");
    sb.makeFile("D/SUB/a", QByteArray(1500, 'a'));
    sb.makeFile("D/SUB/IN/.b", QByteArray(500, 'b'));
    sb.makeFile("D/z.txt", "z");
    read(1, "C:\\D\\");
    cursorTo("SUB");
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "SUB");
    // Slot -1 stands for the cursor's entry, and the last argument asks for the folder to be
    // counted. The total of 1500 + 500 takes in the hidden file one level further down.
    UpdateInfoLine(st, 1, -1, true);
    EXPECT_EQ(firstLine(), "SUB   2,000");
    // The counting notice is replaced by the result at once, so only the history can show that it
    // appeared, and that it did so once.
    EXPECT_EQ(ui.infoHistory[1].filter("Counting size of SUB").size(), 1);
    EXPECT_EQ(ui.busy, 0);
    press(KeyDown);
    EXPECT_EQ(cursorCaption(), "z.txt");
    press(KeyUp);
    EXPECT_EQ(firstLine(), "SUB   2,000");
    // Selecting it now adds the counted size; deselecting takes it away.
    press(KeyInsert);
    EXPECT_EQ(panel().selectedBytes(), 2000);
    // Insert has moved the cursor on to the next entry, so it must go back up before the second
    // Insert can deselect SUB.
    press(KeyUp);
    press(KeyInsert);
    EXPECT_EQ(panel().selectedBytes(), 0);
}

TEST_F(InfoLine, AFolderCountedAfterItWasSelectedLeavesTheTotals)
{
    sb.makeFolder("D/SUB");
    sb.makeFile("D/SUB/a", QByteArray(10, 'a'));
    read(1, "C:\\D\\");
    cursorTo("SUB");
    // The size is still unknown at this point, so selecting the folder adds 0 bytes. Counting it
    // afterwards changes the entry's own size to 10 but does not touch the total.
    SelectEntry(st.Panel[1], st.RowsPerColumn, panel().CursorSlot);
    UpdateInfoLine(st, 1, -1, true);
    EXPECT_EQ(panel().selectedBytes(), 0);
    EXPECT_EQ(firstLine(), "SUB   10,    0 bytes in 1 selected file");
}

TEST_F(InfoLine, TheParentEntryCountsThePanelsOwnFolder)
{
    sb.makeFolder("D");
    sb.makeFile("D/a", QByteArray(7, 'a'));
    read(1, "C:\\D\\");
    UpdateInfoLine(st, 1, -1, true);
    // The text names the parent, but the size is that of the folder the panel shows: 7 bytes for
    // D, not the contents of C:\.
    EXPECT_EQ(firstLine(), "Move to C:\\   7");
    EXPECT_TRUE(ui.infoHistory[1].contains("Counting size of C:\\D\\"));
}

TEST_F(InfoLine, FoldersOfTwoGigabytesAndMoreAreCounted)
{
    sb.makeFolder("D/BIG");
    QFile f(sb.host("D/BIG/huge.img"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 3 * 1,073,741,824 + 5 = 3,221,225,477, which is past the 2,147,483,647 that a signed 32-bit
    // number can hold.
    const qint64 size = 3LL * 1024 * 1024 * 1024 + 5;   // sparse: no disk space taken
    ASSERT_TRUE(f.resize(size));
    f.close();
    read(1, "C:\\D\\");
    cursorTo("BIG");
    UpdateInfoLine(st, 1, -1, true);
    EXPECT_EQ(firstLine(), "BIG   3,221,225,477");
    EXPECT_EQ(CountFolderSize(st, "C:\\D\\BIG", false), size);
    EXPECT_EQ(CountFolderSizeText(st, "C:\\D\\BIG", false), "3,221,225,477    ");
    sb.makeFolder("E");
    EXPECT_EQ(CountFolderSizeText(st, "C:\\E\\", false), "0    ");
}

TEST_F(InfoLine, ALinkBackUpTheTreeIsNotCountedTwice)
{
    sb.makeFolder("D/L");
    sb.makeFile("D/L/a", QByteArray(3, 'a'));
    ASSERT_TRUE(QFile::link(sb.host("D"), sb.host("D/L/up")));
    // The walk goes from D to L and through "up" back to D. Without recognising D it would count
    // the 3 bytes again or never end.
    EXPECT_EQ(CountFolderSize(st, "C:\\D\\", false), 3);
}

// The same below a folder whose name is not UTF-8: it is told apart by its bytes.
TEST_F(InfoLine, ALinkBackUpIsFoundBelowANameThatIsNotUtf8)
{
    sb.makeFolder("D");
    // The byte 0xFF cannot occur in UTF-8, so the folder, its file and its link are made through
    // system calls with raw bytes instead of QString paths.
    const QByteArray folder = QFile::encodeName(sb.host("D")) + "/L\xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray file = folder + "/a";
    FILE* f = std::fopen(file.constData(), "wb");
    ASSERT_TRUE(f);
    std::fputs("abc", f);
    std::fclose(f);
    ASSERT_EQ(::symlink(QFile::encodeName(sb.host("D")).constData(), (folder + "/up").constData()), 0);
    EXPECT_EQ(CountFolderSize(st, "C:\\D\\", false), 3);
    // Starts inside the odd folder, reached by its display name. The link now leads to the parent,
    // from which the walk meets its own starting folder again.
    EXPECT_EQ(CountFolderSize(st, "C:\\D\\" + platform::fs::displayName("L\xff"), false), 3);
}

TEST_F(InfoLine, NothingChangesUnderTheHourglassOrWhileBusy)
{
    sb.makeFolder("D");
    sb.makeFile("D/a");
    sb.makeFile("D/b");
    read(1, "C:\\D\\");
    cursorTo("a");
    UpdateInfoLine(st, 1);
    const QString before = ui.info[1];
    ui.hourglass = true;
    // Moves the cursor to b without a key press, so a line that was wrongly refreshed would differ
    // from the saved one.
    panel().CursorSlot += 1;
    UpdateInfoLine(st, 1);
    EXPECT_EQ(ui.info[1], before);
    ui.hourglass = false;
    {
        const MainWindowState::BusyScope busy(st);
        UpdateInfoLine(st, 1);
        EXPECT_EQ(ui.info[1], before);
    }
    UpdateInfoLine(st, 1);
    EXPECT_EQ(firstLine(), "b   1");
}

TEST_F(InfoLine, AVanishedEntryOrFolderBlanksTheLine)
{
    sb.makeFolder("D/SUB");
    sb.makeFile("D/gone.txt");
    read(1, "C:\\D\\");
    cursorTo("gone.txt");
    // Removed behind the panel's back: the listing still holds the entry, so the line has to find
    // out from the disk.
    QFile::remove(sb.host("D/gone.txt"));
    UpdateInfoLine(st, 1);
    EXPECT_EQ(ui.info[1], "");
    cursorTo("SUB");
    QDir(sb.host("D/SUB")).removeRecursively();
    UpdateInfoLine(st, 1, -1, true);
    EXPECT_EQ(ui.info[1], "");
    // -1 marks a size as unknown. Storing 0 after a failed count would make the folder look
    // counted and empty.
    EXPECT_EQ(panel().Record.Sizes[std::size_t(indexOf("SUB"))], -1);   // tried again next time
    panel().CursorSlot = 0;
    QDir(sb.host("D")).removeRecursively();
    UpdateInfoLine(st, 1);
    EXPECT_EQ(ui.info[1], "");
}

TEST_F(InfoLine, AnEmptyPanelKeepsItsLine)
{
    read(2, "D:\\");
    EXPECT_EQ(ui.info[2], "Drive D: is empty");
    // The text was set when the drive was read. With no entry to describe, the update must leave
    // it alone instead of blanking it.
    UpdateInfoLine(st, 2);
    EXPECT_EQ(ui.info[2], "Drive D: is empty");
}

TEST_F(InfoLine, TheHoveredSlotIsShownInsteadOfTheCursor)
{
    sb.makeFolder("D");
    sb.makeFile("D/a", "aa");
    sb.makeFile("D/b", "bbb");
    read(1, "C:\\D\\");
    UpdateInfoLine(st, 1, indexOf("b"));
    EXPECT_EQ(firstLine(), "b   3");
    EXPECT_EQ(panel().CursorSlot, 0);
}

TEST(DriveQueries, AcceptLettersRootsAndTheCurrentDrive)
{
    Sandbox sb;
    const std::int64_t free = DriveFreeBytes("C");
    EXPECT_GT(free, 0);
    EXPECT_GT(DriveTotalBytes("c:\\"), 0);
    EXPECT_GE(DriveTotalBytes("C"), free);
    platform::fs::setCurrentFolder("C:\\");
    // "0" means the current drive, which is why the current folder is set to C: first.
    EXPECT_EQ(DriveTotalBytes("0"), DriveTotalBytes("C"));
    EXPECT_EQ(DriveTypeCode("C"), QString::number(platform::fs::driveType('C')));
    EXPECT_EQ(DriveTypeCode("Q"), "1");   // no such drive: no root folder
    EXPECT_EQ(DriveFreeBytes("Q"), 0);
    EXPECT_EQ(DriveTotalBytes("Q:\\"), 0);
}

TEST(DriveQueries, ADriveThatIsNotReadyHasNoFreeSpace)
{
    Sandbox sb;
    // Replaces the whole table, so C: is listed again. A: points to a folder that this test does
    // not create, so the drive is known but cannot be read, and both queries must give 0.
    platform::fs::setDriveTable(QString("C=%1/c;A=%1/floppy").arg(sb.dir.path()));
    EXPECT_EQ(DriveFreeBytes("A"), 0);
    EXPECT_EQ(DriveTotalBytes("A"), 0);
    EXPECT_EQ(QLocale::system().toString(qlonglong(DriveFreeBytes("A"))) + " free", "0 free");
}

} // namespace

// Letter case of names: the text rules, the renames on disk (also where the file system
// takes two spellings for one name), and the refusal to replace another entry.
#include "ScriptedUi.h"

#include "fileops/create/NameCase.h"
#include "fileops/create/NameRules.h"
#include "panels/PanelGrid.h"
#include "platform/Fs.h"
#include "core/Helpers.h"

#include <QDir>

namespace fs = platform::fs;

namespace {

TEST(NameRules, CasedNameTable)
{
    // As the rows show, mode 1 lower-cases the whole name, and mode 2 capitalises each word before
    // the first "." and lower-cases the rest. Modes 4 and 5 lower-case and upper-case only what
    // follows the first ".".
    const struct { QString name; int mode; QString result; } cases[] = {
        {"MY FILE.TXT", 2, "My File.txt"},
        {"mY fILE", 2, "My File"},
        {"my.FILE.TXT", 2, "My.file.txt"},
        {"A.TAR.GZ", 4, "A.tar.gz"},
        {"a.tar.gz", 5, "a.TAR.GZ"},
        {"README", 5, "README"},            // no "." : nothing to do
        {"README", 4, "README"},
        {"Read Me.TXT", 1, "read me.txt"},
        {QString::fromUtf8("ÄRGER.TXT"), 1, QString::fromUtf8("ärger.txt")},
        {QString::fromUtf8("straße.txt"), 5, QString::fromUtf8("straße.TXT")},
        {QString::fromUtf8("straße"), 2, QString::fromUtf8("Straße")},   // length kept
        {QString("BAD") + QChar(0xF0FF) + ".TXT", 1, QString("bad") + QChar(0xF0FF) + ".txt"},
        {"$(TOUCH X).TXT", 4, "$(TOUCH X).txt"},
        {"-RF", 1, "-rf"},
        {".PROFILE", 2, ".profile"},        // the first "." starts the extension
        {"X.Y", 3, "X.Y"},                  // no such mode
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasedName(c.name, c.mode), c.result) << c.name.toStdString() << " " << c.mode;
}

TEST(NameRules, CloneProposalTable)
{
    // The "2" goes before the first ".", not the last, or at the end when there is none. In
    // ".profile" nothing precedes the period, so the "2" comes first.
    EXPECT_EQ(CloneProposal("report.final.doc"), "report2.final.doc");
    EXPECT_EQ(CloneProposal("README"), "README2");
    EXPECT_EQ(CloneProposal(".profile"), "2.profile");
    EXPECT_EQ(CloneProposal("a."), "a2.");
}

// Fixture with panel 1 on a folder of upper-case names and panel 2 on the drive root. The host
// file system has to keep names apart that differ only in letter case.
class NameCase : public OpsFixture {
protected:
    void SetUp() override
    {
        sb.makeFolder("W");
        open(2, "C:\\");
        sb.makeFile("W/REPORT.TXT", "report");
        sb.makeFile("W/MY FILE.TXT", "mine");
        sb.makeFile("W/NOEXT", "plain");
        sb.makeFolder("W/DOCS");
        sb.makeFile("W/DOCS/inside.txt", "inside");
        open(1, "C:\\W\\");
    }
    // The folder's entries as the disk spells them.
    QStringList onDisk(const QString& rel = "W") const
    {
        // The list comes from the host folder, not from the panel, so it shows whether a rename
        // really happened. Hidden entries are included to reveal leftovers. Sorting is by
        // character code, which puts capitals before small letters.
        return QDir(sb.host(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                            QDir::Name);
    }
    void press(const QString& name, int mode)
    {
        // ChangeNameCase gets no name; it works on the entry under the cursor, so the cursor has
        // to be placed first.
        cursorOn(name);
        ChangeNameCase(st, mode);
    }
};

TEST_F(NameCase, EveryModeRenamesOnDiskAndInThePanel)
{
    press("REPORT.TXT", 1);
    press("MY FILE.TXT", 2);
    press("DOCS", 1);
    EXPECT_EQ(onDisk(), (QStringList{"My File.txt", "NOEXT", "docs", "report.txt"}));
    EXPECT_EQ(RawRead(sb, "W/report.txt"), "report");
    EXPECT_EQ(RawRead(sb, "W/docs/inside.txt"), "inside");
    EXPECT_TRUE(names().contains("report.txt"));
    EXPECT_TRUE(names().contains("docs"));
    // The cursor has to follow the entry to its new spelling when the list is read again.
    EXPECT_EQ(cursorName(), "docs");
    press("report.txt", 5);
    EXPECT_TRUE(onDisk().contains("report.TXT"));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NameCase, NameShownAfterScrollingAwayAndBack)
{
    // Files z00.txt to z79.txt make the list long enough to scroll sideways.
    for (int i = 0; i < 80; ++i)
        sb.makeFile(QString("W/z%1.txt").arg(i, 2, 10, QChar('0')));
    open(1, "C:\\W\\");
    press("REPORT.TXT", 1);
    // Scrolling away and back fills the slots anew, so the caption under the cursor has to come
    // from the updated entry and not from the name read before the rename.
    st.Panel[1].FirstColumn = 3;
    RefreshPanelEntries(st, 1, true);
    st.Panel[1].FirstColumn = 0;
    RefreshPanelEntries(st, 1, true);
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "report.txt");
}

TEST_F(NameCase, OtherPanelIsReReadAndTheActiveFolderStaysCurrent)
{
    // Both panels show the folder, so the rename made in panel 1 has to appear in panel 2 as well.
    open(2, "C:\\W\\");
    open(1, "C:\\W\\");
    press("NOEXT", 1);
    EXPECT_TRUE(names(2).contains("noext"));
    // Now the panels show different folders. Whatever is done for panel 2, the current folder must
    // still be that of panel 1 afterwards.
    open(2, "C:\\");
    open(1, "C:\\W\\");
    press("noext", 2);
    EXPECT_EQ(fs::currentFolder(), "C:\\W");
}

TEST_F(NameCase, NothingHappensWithoutAnExtensionOrOnTheParent)
{
    // Modes 4 and 5 change only an extension. NOEXT has none, so the new name equals the old one
    // and there is nothing to rename.
    press("NOEXT", 5);
    press("NOEXT", 4);
    press("..", 1);
    open(1, "D:\\");   // empty drive
    ChangeNameCase(st, 1);
    EXPECT_EQ(onDisk(), (QStringList{"DOCS", "MY FILE.TXT", "NOEXT", "REPORT.TXT"}));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NameCase, NeverReplacesAnEntrySpeltLikeTheNewName)
{
    // Two separate files differ only in letter case. Renaming A.TXT to a.txt would destroy the
    // second, so it is refused, and the different contents prove that both survive.
    sb.makeFile("W/A.TXT", "upper");
    sb.makeFile("W/a.txt", "lower");
    open(1, "C:\\W\\");
    press("A.TXT", 1);
    EXPECT_EQ(ui.notices, QStringList{"Can't rename A.TXT to a.txt: a.txt already exists"});
    EXPECT_EQ(RawRead(sb, "W/A.TXT"), "upper");
    EXPECT_EQ(RawRead(sb, "W/a.txt"), "lower");
    EXPECT_TRUE(names().contains("A.TXT"));
}

TEST_F(NameCase, AnotherSpellingThatIsNotTheNewOneDoesNotBlock)
{
    sb.makeFile("W/a.TXT", "other");
    open(1, "C:\\W\\");
    press("REPORT.TXT", 1);   // unrelated; and A.TXT -> a.txt beside a.TXT:
    sb.makeFile("W/A.TXT", "upper");
    open(1, "C:\\W\\");
    // The target is a.txt, and only a.TXT exists. A search that ignored letter case would find
    // that file and refuse wrongly, so the exact spelling has to decide.
    press("A.TXT", 1);
    EXPECT_EQ(RawRead(sb, "W/a.txt"), "upper");
    EXPECT_EQ(RawRead(sb, "W/a.TXT"), "other");
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NameCase, HostileNamesKeepTheirBytes)
{
    MakeRawFile(sb, "W/BAD\xff\nNAME.TXT", "1");
    MakeRawFile(sb, "W/$(TOUCH X).TXT", "2");
    MakeRawFile(sb, "W/-RF.TXT", "3");
    MakeRawFile(sb, "W/BACK\\SLASH.TXT", "4");
    open(1, "C:\\W\\");
    // displayName turns the raw bytes into the text the panel shows, which is what cursorOn needs
    // to find the entry.
    press(fs::displayName("BAD\xff\nNAME.TXT"), 1);
    press("$(TOUCH X).TXT", 4);
    press("-RF.TXT", 1);
    // The backslash is part of the name here, neither a folder separator nor a word break:
    // "BACK\SLASH" becomes "Back\slash", with a small "s".
    press(fs::displayName("BACK\\SLASH.TXT"), 2);
    EXPECT_EQ(RawRead(sb, "W/bad\xff\nname.txt"), "1");
    EXPECT_EQ(RawRead(sb, "W/$(TOUCH X).txt"), "2");
    EXPECT_EQ(RawRead(sb, "W/-rf.txt"), "3");
    EXPECT_EQ(RawRead(sb, "W/Back\\slash.txt"), "4");
    EXPECT_FALSE(RawExists(sb, "W/x"));
    EXPECT_TRUE(ui.notices.isEmpty());
}

// A file system that takes both spellings for one name: a rename between them succeeds
// and changes nothing, and a name is found whatever its spelling.
void CaseBlindRename(const QString& from, const QString& to)
{
    // Returning without an error looks like success to the caller, which can only learn from the
    // disk that the spelling is unchanged.
    if (FileNamePart(from).compare(FileNamePart(to), Qt::CaseInsensitive) == 0)
        return;
    fs::rename(from, to);
}

TEST_F(NameCase, CaseBlindFileSystemGoesThroughATemporaryName)
{
    // The direct rename has no effect, so the name has to go by way of a temporary one. Both of
    // those steps change more than letter case and really happen. The full listing below also
    // shows that no temporary name is left.
    EXPECT_EQ(RenameLetterCase("C:\\W\\", "REPORT.TXT", "report.txt", CaseBlindRename),
              CaseRename::Done);
    EXPECT_EQ(onDisk(), (QStringList{"DOCS", "MY FILE.TXT", "NOEXT", "report.txt"}));
    EXPECT_EQ(RawRead(sb, "W/report.txt"), "report");
}

TEST_F(NameCase, FailedSecondStepPutsTheOldNameBack)
{
    // Call 1 is the direct rename, call 2 moves the file to the temporary name, and call 3 fails.
    // Later calls work again, so the old name can be restored before the error reaches the caller.
    int calls = 0;
    const auto failing = [&](const QString& from, const QString& to) {
        ++calls;
        if (calls == 3)   // the temporary name onto the new one
            throw platform::Error(EACCES, "Permission denied");
        CaseBlindRename(from, to);
    };
    EXPECT_THROW(RenameLetterCase("C:\\W\\", "REPORT.TXT", "report.txt", failing),
                 platform::Error);
    EXPECT_EQ(onDisk(), (QStringList{"DOCS", "MY FILE.TXT", "NOEXT", "REPORT.TXT"}));
}

TEST_F(NameCase, EntryThatVanishedIsLeftAlone)
{
    // The file goes after the panel has read its list, so the cursor can still be placed on an
    // entry that no longer exists on disk.
    QFile::remove(sb.host("W/REPORT.TXT"));
    press("REPORT.TXT", 1);
    EXPECT_FALSE(RawExists(sb, "W/report.txt"));
    EXPECT_TRUE(ui.notices.isEmpty());
}

} // namespace

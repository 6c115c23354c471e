// Selection by mask, all, none and inverted on real folders, the display filter, and the
// mask matcher itself.
#include "ScriptedUi.h"

#include "fileops/select/Masks.h"
#include "fileops/select/Wildcard.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "CRegSettings.h"
#include "RegistryStore.h"

namespace {

// One row of the matcher table. The name is a QString so that a row can hold characters a plain
// literal can't, such as U+F0FF for a byte that isn't UTF-8.
struct MatchCase {
    const char* pattern;
    QString name;
    bool match;
};

TEST(MaskMatch, Table)
{
    const MatchCase cases[] = {
        {"*.*", "a.txt", true},
        {"*.*", "README", false},          // the default mask needs a period
        {"*.*", ".profile", true},
        {"*", "README", true},
        {"*a*.wav", "banana.wav", true},
        {"*a*.wav", "song.wav", false},
        {"*.txt", "notes.txt.bak", false},
        {"*.txt*", "notes.txt.bak", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"***x", "x", true},
        {"ABC", "abc", true},              // case ignored both ways
        {"abc", "ABC", true},
        {"?", "a", true},
        {"?", "ab", false},
        {"?", "", false},
        {"??", QString::fromUtf8("ä€"), true},
        {"?", QString::fromUtf8("😀"), true},   // one character outside the basic plane
        {"file##.txt", "file07.txt", true},
        {"file##.txt", "file7.txt", false},
        {"#", "a", false},
        {"[a-c]*", "banana", true},
        {"[a-c]*", "delta", false},
        {"[A-C]x", "bX", true},
        {"[!x]", "y", true},
        {"[!x]", "x", false},
        {"[!a-c]", "d", true},
        {"[!a-c]", "b", false},
        {"[xyz]1", "y1", true},
        {"[-a]", "-", true},               // "-" first or last stands for itself
        {"[a-]", "-", true},
        {"[*]", "*", true},                // wildcards inside a list are plain characters
        {"[*]", "a", false},
        {"[?]x", "?x", true},
        {"[#]", "#", true},
        {"[#]", "1", false},
        {"[z-a]", "m", false},             // a backwards range holds nothing
        {"a[", "a[", true},                // an unclosed "[" is itself
        {"a]", "a]", true},
        {"a[1].txt", "a1.txt", true},
        {"a[[]1].txt", "a[1].txt", true},
        {"$(touch x)", "$(TOUCH X)", true},
        {"-*", "-rf", true},
        {"?z", QString(QChar(0xF0FF)) + "z", true},   // a byte that is not UTF-8, as shown
        {"*\\*", QString("a") + QChar(0xF05C) + "b", false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the message names
    // the row that failed.
    for (const MatchCase& c : cases)
        EXPECT_EQ(MaskMatch(c.pattern, c.name), c.match)
            << c.pattern << " vs " << c.name.toStdString();
}

TEST(MaskPatterns, SplitsAtSemicolons)
{
    EXPECT_EQ(MaskPatterns("*.txt;a*"), (QStringList{"*.txt", "a*"}));
    // Blanks around a pattern are dropped; the next line shows that an empty piece between two
    // semicolons yields no pattern.
    EXPECT_EQ(MaskPatterns(" *.txt ; a* "), (QStringList{"*.txt", "a*"}));
    EXPECT_EQ(MaskPatterns("*.txt;;a*"), (QStringList{"*.txt", "a*"}));
    EXPECT_EQ(MaskPatterns("*.txt"), QStringList{"*.txt"});
}

const QString kSelectPrompt =
    "Please enter selection mask, what files to select. You can use wildcard characters '*' "
    "and '?'. While '?' replaces only one character, '*' can replace multiple. For example, "
    "'*a*.wav' will select all WAV files, that contain letter 'a' in their name. You can "
    "include multiple patterns delimited by semicolon (;).";
const QString kDeselectPrompt = "Please enter selection mask, what files to deselect:";

// Fixture with both panels on the same small folder. Commands act on panel 1 and are checked
// through the selected names and the running totals.
class Masks : public OpsFixture {
protected:
    void SetUp() override
    {
        sb.makeFolder("W/ADIR");
        sb.makeFolder("W/BDIR");
        // The sizes are 2, 4, 6 and 1 bytes, 13 in all. A count together with a byte total
        // therefore tells which files are selected: 2 files with 3 bytes can only be a.txt and
        // C.TXT.
        sb.makeFile("W/a.txt", "12");
        sb.makeFile("W/b.doc", "1234");
        sb.makeFile("W/README", "123456");
        sb.makeFile("W/C.TXT", "1");
        open(1, "C:\\W\\");
        open(2, "C:\\W\\");
        // The tests address folders by position, so this order matters: ".." is entry 0, ADIR 1
        // and BDIR 2. Letter case doesn't affect the order, which puts C.TXT before README.
        ASSERT_EQ(names(), (QStringList{"..", "ADIR", "BDIR", "a.txt", "b.doc", "C.TXT", "README"}));
    }
    // The answer is queued before the command runs, because SelectByMask asks its question during
    // the call.
    void selectMask(const QString& mask)
    {
        ui.expectInput(kSelectPrompt, "Select files", "*.*", mask);
        SelectByMask(st);
    }
    void deselectMask(const QString& mask)
    {
        ui.expectInput(kDeselectPrompt, "Deselect files", "*.*", mask);
        DeselectByMask(st);
    }
    // The totals must describe exactly the entries coloured as selected.
    void expectTotals(std::int64_t count, std::int64_t bytes)
    {
        EXPECT_EQ(st.Panel[1].selectedCount(), count);
        EXPECT_EQ(st.Panel[1].selectedBytes(), bytes);
        EXPECT_EQ(selected().size(), count);
    }
};

TEST_F(Masks, StarSelectsFilesOnlyOrFoldersTooButNeverTheParent)
{
    // Folders don't take part at first, so "*" picks the four files: 2 + 4 + 1 + 6 = 13 bytes.
    selectMask("*");
    EXPECT_EQ(selected(), (QStringList{"a.txt", "b.doc", "C.TXT", "README"}));
    expectTotals(4, 13);

    // The two folders raise the count to 6, but the bytes stay at 13 because neither folder has
    // had its size counted.
    st.S.SelectFolders = true;
    selectMask("*");
    EXPECT_EQ(selected(), (QStringList{"ADIR", "BDIR", "a.txt", "b.doc", "C.TXT", "README"}));
    expectTotals(6, 13);
}

TEST_F(Masks, MaskIsLowerCasedAndTheDefaultNeedsAPeriod)
{
    // The upper-case mask has to find a.txt as well as C.TXT.
    selectMask("*.TXT");
    EXPECT_EQ(selected(), (QStringList{"a.txt", "C.TXT"}));
    selectMask("*.*");   // starts afresh: the earlier selection goes
    EXPECT_EQ(selected(), (QStringList{"a.txt", "b.doc", "C.TXT"}));
    expectTotals(3, 7);
}

TEST_F(Masks, AFileMatchedByTwoPatternsCountsOnce)
{
    // a.txt fits both patterns. Were it added once per pattern, the totals would be 3 files and 5
    // bytes instead of 2 and 3.
    selectMask("*.txt;a*");
    EXPECT_EQ(selected(), (QStringList{"a.txt", "C.TXT"}));
    expectTotals(2, 3);
}

TEST_F(Masks, CancelOrEmptyAnswerKeepsTheSelection)
{
    selectMask("*.doc");
    // An empty answer and a cancelled question are separate cases: the first returns "", the
    // second no value. Neither may clear b.doc, although a real mask would start the selection
    // afresh.
    selectMask("");
    ui.expectInput(kSelectPrompt, "Select files", "*.*", std::nullopt);
    SelectByMask(st);
    deselectMask("");
    EXPECT_EQ(selected(), QStringList{"b.doc"});
    expectTotals(1, 4);
}

TEST_F(Masks, DeselectLeavesFoldersAloneUnlessTheyTakePart)
{
    st.Panel[1].select(1);   // ADIR with Insert
    selectMask("*");
    // ADIR is selected again after the mask command, so that it is in the selection when the
    // deselect mask runs.
    st.Panel[1].select(1);
    deselectMask("*");
    EXPECT_EQ(selected(), QStringList{"ADIR"});
    expectTotals(1, 0);

    st.S.SelectFolders = true;
    // With folders taking part, "a*" reaches ADIR whatever its letter case, and nothing stays
    // selected.
    deselectMask("a*");
    EXPECT_EQ(selected(), QStringList{});
    expectTotals(0, 0);
}

TEST_F(Masks, SelectAllKeepsAnInsertedFolderAndCountsIt)
{
    // Sizes is indexed by entry position, like select(). The 500 bytes of ADIR and the 13 of the
    // files make the 513 expected below.
    st.Panel[1].Record.Sizes[1] = 500;   // ADIR counted
    st.Panel[1].select(1);
    // SelectFolders is still off, so BDIR isn't picked up while ADIR, selected by hand, stays: 1
    // folder and 4 files.
    SelectAll(st);
    EXPECT_EQ(selected(), (QStringList{"ADIR", "a.txt", "b.doc", "C.TXT", "README"}));
    expectTotals(5, 513);
    // Clearing everything also drops the folder selected by hand, even though folders take no part
    // in masks here.
    DeselectAll(st);
    expectTotals(0, 0);
}

TEST_F(Masks, CountedFolderSizeGoesIntoTheTotalsEverywhere)
{
    st.S.SelectFolders = true;
    // A size of 1000 stands out in the totals: BDIR and b.doc give 1000 + 4 = 1004.
    st.Panel[1].Record.Sizes[2] = 1000;   // BDIR counted
    selectMask("b*");
    EXPECT_EQ(selected(), (QStringList{"BDIR", "b.doc"}));
    expectTotals(2, 1004);
    // The other four entries take over: ADIR with no counted size, a.txt 2, C.TXT 1 and README 6,
    // which makes 9. Inverting again has to bring BDIR's 1000 back.
    InvertSelection(st);
    expectTotals(4, 9);
    InvertSelection(st);
    expectTotals(2, 1004);
    // Deselecting BDIR has to take its 1000 bytes out again, leaving b.doc with 4. Selecting all
    // then gives 1000 + 13 = 1013.
    deselectMask("bdir");
    expectTotals(1, 4);
    SelectAll(st);
    expectTotals(6, 1013);
}

TEST_F(Masks, InvertTwiceRestores)
{
    selectMask("*.txt");
    // With SelectFolders off, inverting flips files only, so BDIR counts in both results: BDIR,
    // b.doc and README hold 4 + 6 = 10 bytes, then BDIR, a.txt and C.TXT hold 2 + 1 = 3.
    st.Panel[1].select(2);   // BDIR, outside the files the commands touch
    InvertSelection(st);
    EXPECT_EQ(selected(), (QStringList{"BDIR", "b.doc", "README"}));
    expectTotals(3, 10);
    InvertSelection(st);
    EXPECT_EQ(selected(), (QStringList{"BDIR", "a.txt", "C.TXT"}));
    expectTotals(3, 3);
}

TEST_F(Masks, OtherPanelIsUntouched)
{
    // Both panels show C:\W, so a command that reached the same entries in the other panel would
    // be noticed here.
    SelectAll(st);
    EXPECT_EQ(selected(2), QStringList{});
    EXPECT_EQ(st.Panel[2].selectedCount(), 0);
}

TEST_F(Masks, EmptyPanelIgnoresEverySelectionCommand)
{
    open(1, "D:\\");   // an empty drive
    // An empty drive is listed as one entry with an empty name, without "..". The commands must
    // not treat that entry as a file.
    ASSERT_EQ(names(), QStringList{""});
    SelectByMask(st);   // would fail on the question
    DeselectByMask(st);
    SelectAll(st);
    DeselectAll(st);
    InvertSelection(st);
    EXPECT_EQ(st.Panel[1].selectedCount(), 0);
}

TEST_F(Masks, HostileNamesAreMatchedAsTheyAre)
{
    sb.makeFolder("H");
    MakeRawFile(sb, "H/$(touch x).txt", "1");
    MakeRawFile(sb, "H/-rf", "22");
    MakeRawFile(sb, "H/bad\xff.txt", "333");
    MakeRawFile(sb, "H/two\nlines.txt", "4444");
    open(1, "C:\\H\\");
    // The files of 1, 3 and 4 bytes end in .txt, giving 8. A line break or a byte that isn't UTF-8
    // must not keep "*" from matching.
    selectMask("*.txt");
    EXPECT_EQ(selected().size(), 3);
    expectTotals(3, 8);
    selectMask("-*");
    expectTotals(1, 2);
    // A file x would appear if the name were ever run by a shell, since it contains "touch x".
    EXPECT_FALSE(RawExists(sb, "H/x"));
    EXPECT_FALSE(RawExists(sb, "x"));
}

const QString kFilterPrompt =
    "Please enter filter for displaying files, i.e. a file pattern that will define, what "
    "files to show.\r\n* and ? symbols can be used, and multiple filters are allowed, "
    "delimited by semicolon";

TEST_F(Masks, FilterWithTwoPatternsShowsEitherInBothPanelsAndIsStored)
{
    ui.expectInput(kFilterPrompt, "Enter new filter", "*.*", "*.txt;*.doc");
    ChooseFilter(st);
    EXPECT_EQ(st.S.Pattern, "*.txt;*.doc");
    // The filter works on files only: README goes, while the parent entry and both folders stay.
    for (int p : {1, 2})
        EXPECT_EQ(names(p), (QStringList{"..", "ADIR", "BDIR", "a.txt", "b.doc", "C.TXT"}));
    // The store is closed and the value read through a new CRegSettings, so that the check covers
    // what was stored and not just the field in st.S.
    registry::closeStore();
    CRegSettings reg;
    reg.Key = kVandorKey;
    EXPECT_EQ(reg.GetSetting("General", "Pattern", ""), "*.txt;*.doc");
    EXPECT_EQ(platform::fs::currentFolder(), "C:\\W");   // the active panel's folder
}

TEST_F(Masks, EmptyFilterChangesNothing)
{
    ui.expectInput(kFilterPrompt, "Enter new filter", "*.*", "");
    ChooseFilter(st);
    ui.expectInput(kFilterPrompt, "Enter new filter", "*.*", std::nullopt);
    ChooseFilter(st);
    EXPECT_EQ(st.S.Pattern, "*.*");
    // Seven names are the parent entry, two folders and four files, so nothing was filtered out.
    EXPECT_EQ(names().size(), 7);
}

} // namespace

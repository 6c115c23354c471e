// The settings schema against a real store: first start, fill-in defaults, garbage values,
// the two lists, and an installation that moved.
#include "Sandbox.h"

#include "CRegSettings.h"
#include "RegistryStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives LoadSettings and SaveSettings against a sandboxed store and checks both ends: the typed
// values in a VnState and the raw texts that StoredSetting reads back. The usual path is a first
// load that fills the store, direct edits under Software\Vandor through CRegSettings, and then a
// load into a second state taken from the same sandbox. That second state is needed because the
// first one still holds what it read before the edits. The tests without the fixture check
// conversions between text and value, and the font helpers, with no store involved.
CRegSettings vandor()
{
    CRegSettings r;
    r.Key = "Software\\Vandor";
    return r;
}

// GoogleTest builds a new fixture object for each TEST_F, so edits made to the store in one test
// do not reach the next.
class SettingsTest : public ::testing::Test {
protected:
    // Must stay declared before st: members are initialised in declaration order, and st is built
    // by calling sb.state().
    Sandbox sb;
    VnState st = sb.state();
};

// The load itself has to write the defaults: SaveSettings is not called here, yet StoredSetting
// finds the texts in the store.
TEST_F(SettingsTest, FirstStartWritesTheResetValues)
{
    LoadSettings(st);
    EXPECT_EQ(StoredSetting("Colors", "Cursor"), "0 255 0");
    EXPECT_EQ(StoredSetting("Colors", "UsedSpace"), "255 0 255");
    EXPECT_EQ(StoredSetting("Colors", "FreeSpace"), "0 0 255");
    EXPECT_EQ(StoredSetting("General", "PlaySound"), "Yes");
    EXPECT_EQ(StoredSetting("General", "WindowPosition"), "Center");
    EXPECT_EQ(StoredSetting("General", "Path"), "C:\\PROG\\");
    EXPECT_EQ(StoredSetting("General", "EntryWidth"), "90");
    EXPECT_EQ(StoredSetting("Paths", "TextEditor"), "C:\\WINDOWS\\Notepad.exe");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmMsg"), "It's alarm time!");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmSound"), "SystemStart");
    EXPECT_EQ(StoredSetting("Alarms", "ShowClock"), "Yes");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmEnabled"), "No");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmTime"), "12:00:00");
    EXPECT_EQ(StoredSetting("Fast Folders", "Count"), "0");
    EXPECT_EQ(StoredSetting("User Menu", "Count"), "0");
    // No Arial among the installed fonts: the first installed one.
    EXPECT_EQ(st.S.Font, "DejaVu Sans");
    EXPECT_EQ(st.ProgramPath, "C:\\PROG\\");
    // Colours keep red in the low byte, so "0 255 0" becomes 256 * 255 = 0x00FF00. The two flags
    // below follow the stored ShowClock "Yes" and AlarmEnabled "No".
    EXPECT_EQ(st.CursorColour, 0x00FF00u);
    EXPECT_TRUE(st.ClockVisible);
    EXPECT_FALSE(st.AlarmBellVisible);
}

// There are two sets of defaults. A first start writes the reset values (Cursor "0 255 0"), while
// a value missing from an installation still in place gets its fill-in default (Cursor "0 255
// 255"). Only the colours are deleted here, so General\Path still names a folder with "vn" and no
// reset takes place.
TEST_F(SettingsTest, MissingColoursGetTheFillInDefaults)
{
    LoadSettings(st);
    vandor().DeleteSetting("Colors", "");
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.S.Cursor.text(), "0 255 255");
    EXPECT_EQ(again.S.UsedSpace.text(), "255 0 0");
    EXPECT_EQ(again.S.FreeSpace.text(), "255 150 0");
    EXPECT_EQ(StoredSetting("Colors", "Cursor"), "0 255 255");   // written at once
    EXPECT_EQ(again.CursorColour, 0xFFFF00u);
}

TEST_F(SettingsTest, StoredValuesWinAndGarbageIsHarmless)
{
    LoadSettings(st);
    CRegSettings r = vandor();
    r.SaveSetting("General", "ShowHiddenFiles", "maybe");
    r.SaveSetting("General", "EntryWidth", "-5");
    r.SaveSetting("Colors", "Filename", "abc");
    // Neither count is backed by any Folder or Option values. The load has to cope with a huge and
    // a negative count, and the fast folder list must come out empty.
    r.SaveSetting("Fast Folders", "Count", "999999999");
    r.SaveSetting("User Menu", "Count", "-3");
    r.SaveSetting("General", "WindowPosition", "1e999 x");
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.S.ShowHiddenFiles.text(), "maybe");   // kept as it was stored
    EXPECT_FALSE(again.S.ShowHiddenFiles);                // on only when "Yes"
    EXPECT_EQ(again.EntryWidth, 60);
    EXPECT_EQ(again.S.WindowPosition.text(), "1e999 x");
    // FileColour is looked at after ApplyFileColours has run on the loaded state. "abc" holds no
    // number, so all three parts read as 0.
    ApplyFileColours(again);
    EXPECT_EQ(again.FileColour, 0u);
    for (const QString& s : again.FastFolderList)
        EXPECT_TRUE(s.isEmpty());

    // Widths are held between 60 and 300, and a text that is no number gives 90. So "1e9" is cut
    // to 300, and the "-5" stored above came out as 60, not as 90.
    EXPECT_EQ(EntryWidthFromSetting("1e9"), 300);
    EXPECT_EQ(EntryWidthFromSetting("abc"), 90);
    EXPECT_EQ(EntryWidthFromSetting("120"), 120);

    // Font sizes stay readable, as column widths stay usable.
    const std::pair<const char*, double> sizes[] = {
        {"8", 8}, {"10.5", 10.5}, {"1e308", 72}, {"100000", 72}, {"1e999", 72}, {"73", 72},
        {"2", 6}, {"0", 8}, {"-12", 8}, {"big", 8}, {"", 8},
    };
    // Sizes are held between 6 and 72, but zero, negative and unreadable texts give 8 instead of
    // the lower limit: "2" becomes 6, while "0" and "-12" become 8. Widths differ here, since a
    // negative width goes to its minimum.
    for (const auto& [text, points] : sizes)
        EXPECT_EQ(FontSizeFromSetting(text), points) << text;
}

// Parts are separated by runs of spaces, rounded, and held between 0 and 255; a missing or
// unreadable part counts as 0. "-4 2.6 1e9" therefore gives 0, 3 and 255.
TEST(Colours, FromSettingText)
{
    struct Case { const char* text; int r, g, b; };
    const Case cases[] = {
        {"0 255 255", 0, 255, 255}, {"300 x 7", 255, 0, 7}, {"10 20", 10, 20, 0},
        {"", 0, 0, 0}, {"  1   2   3  ", 1, 2, 3}, {"-4 2.6 1e9", 0, 3, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto colour = ColourFromSetting(c.text);
        EXPECT_EQ(RedOf(colour), c.r);
        EXPECT_EQ(GreenOf(colour), c.g);
        EXPECT_EQ(BlueOf(colour), c.b);
        // Pins the packing itself, not just the accessors: "300 x 7" is 255 + 256 * 0 + 65536 * 7
        // = 459007.
        EXPECT_EQ(colour, std::uint32_t(c.r + 256 * c.g + 65536 * c.b));
    }
    EXPECT_EQ(ColourText(ColourFromSetting("255 150 0")), "255 150 0");
}

TEST_F(SettingsTest, VanishedFastFoldersArePrunedInOrder)
{
    LoadSettings(st);
    sb.makeFolder("Keep");
    sb.makeFolder("Also");
    CRegSettings r = vandor();
    // The two vanished folders stand next to each other on purpose of the order check: a prune
    // that moved the rest up and then stepped on would pass over Gone2. Keep and Also must end in
    // slots 0 and 1, in their stored order.
    r.SaveSetting("Fast Folders", "Count", "4");
    r.SaveSetting("Fast Folders", "Folder0", "C:\\Gone1");
    r.SaveSetting("Fast Folders", "Folder1", "C:\\Gone2");
    r.SaveSetting("Fast Folders", "Folder2", "C:\\Keep");
    r.SaveSetting("Fast Folders", "Folder3", "C:\\Also");
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.FastFolderList[0], "C:\\Keep");
    EXPECT_EQ(again.FastFolderList[1], "C:\\Also");
    EXPECT_TRUE(again.FastFolderList[2].isEmpty());
}

TEST_F(SettingsTest, ListsReadTheirCountAndSaveWithoutStaleValues)
{
    LoadSettings(st);
    CRegSettings r = vandor();
    // User menu entries are numbered from 2, so a count of 3 covers Option2, Option3 and Option4.
    // Option5 is in the store but beyond the count, and must not be loaded.
    r.SaveSetting("User Menu", "Count", "3");
    for (int i = 2; i <= 5; ++i)
        r.SaveSetting("User Menu", QString("Option%1").arg(i), QString("Cmd%1@run%1").arg(i));
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.UserMenuList[2], "Cmd2@run2");
    EXPECT_EQ(again.UserMenuList[4], "Cmd4@run4");
    EXPECT_TRUE(again.UserMenuList[5].isEmpty());

    again.UserMenuList[3].clear();           // an editor that left a gap
    SaveSettings(again);
    // Saving closes the gap: of entries 2, 3 and 4 the third was cleared, so the count drops to 2
    // and Cmd4 moves down to Option3. Option4 would now be a stale copy, and Option5 was never
    // loaded, yet both must be gone from the store.
    EXPECT_EQ(StoredSetting("User Menu", "Count"), "2");
    EXPECT_EQ(StoredSetting("User Menu", "Option2"), "Cmd2@run2");
    EXPECT_EQ(StoredSetting("User Menu", "Option3"), "Cmd4@run4");
    EXPECT_EQ(StoredSetting("User Menu", "Option4"), "<missing>");
    EXPECT_EQ(StoredSetting("User Menu", "Option5"), "<missing>");
}

TEST_F(SettingsTest, AMovedInstallationResetsEverything)
{
    LoadSettings(st);
    CRegSettings r = vandor();
    r.SaveSetting("Colors", "Cursor", "1 2 3");
    r.SaveSetting("Fast Folders", "Count", "1");
    // The root of C: exists, so pruning leaves this entry alone. If it is missing after the move
    // below, the reset removed it.
    r.SaveSetting("Fast Folders", "Folder0", "C:\\");
    sb.makeFolder("NEW");
    sb.makeFile("NEW/vn");

    // Same place: kept.
    VnState same = sb.state();
    LoadSettings(same);
    EXPECT_EQ(same.S.Cursor.text(), "1 2 3");
    EXPECT_EQ(same.FastFolderList[0], "C:\\");

    // Path names a folder without vn: reset, and Path becomes the program's folder.
    r.SaveSetting("General", "Path", "C:\\NOWHERE\\");
    VnState moved = sb.state();
    // The reset needs a program folder to write into Path. This one holds the "vn" made above,
    // while the stored Path names a folder that was never created.
    moved.OwnFolder = "C:\\NEW\\";
    LoadSettings(moved);
    EXPECT_EQ(moved.S.Cursor.text(), "0 255 0");
    EXPECT_TRUE(moved.FastFolderList[0].isEmpty());
    EXPECT_EQ(StoredSetting("General", "Path"), "C:\\NEW\\");
}

TEST_F(SettingsTest, SavedSettingsLoadBackUnchanged)
{
    LoadSettings(st);
    st.S.Sort.setText("Size");
    st.S.BackGroundPicture = "!C:\\pic.bmp";
    // The bell, the clock and the alarm time are held in the state itself and not in S, so
    // SaveSettings has to collect them from there, and LoadSettings has to put them back.
    st.AlarmBellVisible = true;
    st.ClockVisible = false;
    st.AlarmBellTag = "07:30:00";
    // Has to be a folder that exists in the sandbox, or the next load would prune it and the
    // comparison would fail.
    st.FastFolderList[0] = "C:\\PROG";
    SaveSettings(st);
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.S.Sort.text(), "Size");
    EXPECT_EQ(again.S.BackGroundPicture, "!C:\\pic.bmp");
    EXPECT_TRUE(again.AlarmBellVisible);
    EXPECT_FALSE(again.ClockVisible);
    EXPECT_EQ(again.AlarmBellTag, "07:30:00");
    EXPECT_EQ(again.FastFolderList[0], "C:\\PROG");
}

// Every stored value of the schema, as the store holds it now.
std::vector<std::pair<QString, QString>> storedSchema()
{
    std::vector<std::pair<QString, QString>> out;
// The preprocessor turns section and name into strings, and the other three columns are ignored. A
// setting added to VANDOR_SETTINGS is thus compared by the round-trip test with no change here.
#define STORED(section, name, type, fillIn, reset) \
    out.emplace_back(#section "/" #name, StoredSetting(#section, #name));
    VANDOR_SETTINGS(STORED)
#undef STORED
    return out;
}

// Stored texts, odd ones included, are read once into their types and written back as
// they were: a store loaded and saved again holds the same texts.
TEST_F(SettingsTest, StoredTextsAreReadAsTheirTypesAndWrittenBackAsTheyWere)
{
    LoadSettings(st);
    // Yes/No settings come in two kinds, and both compare the exact text. ShowHiddenFiles and
    // DeleteToTrash are on only for "Yes", so "yes " and "1" are off. SlideMenu, PlaySound and
    // ItemGradientFill are off only for "No", so "0" and "NO" leave them on. Number texts differ
    // too: the width "120.7px" is cut to 120, while the colour part 12.6 rounds to 13, which is
    // the 0x0D in 0x0D00FF.
    const struct Case {
        const char* section;
        const char* name;
        const char* stored;
        std::function<void(const Settings&)> reads;
    } cases[] = {
        {"General", "ShowHiddenFiles", "Yes", [](const Settings& s) { EXPECT_TRUE(s.ShowHiddenFiles); }},
        {"General", "ShowHiddenFiles", "yes ", [](const Settings& s) { EXPECT_FALSE(s.ShowHiddenFiles); }},
        {"General", "SlideMenu", "yes ", [](const Settings& s) { EXPECT_TRUE(s.SlideMenu); }},
        {"General", "SlideMenu", "No", [](const Settings& s) { EXPECT_FALSE(s.SlideMenu); }},
        {"General", "PlaySound", "0", [](const Settings& s) { EXPECT_TRUE(s.PlaySound); }},
        {"General", "ItemGradientFill", "NO", [](const Settings& s) { EXPECT_TRUE(s.ItemGradientFill); }},
        {"General", "DeleteToTrash", "Yes", [](const Settings& s) { EXPECT_TRUE(s.DeleteToTrash); }},
        {"General", "DeleteToTrash", "1", [](const Settings& s) { EXPECT_FALSE(s.DeleteToTrash); }},
        {"Colors", "Cursor", "white", [](const Settings& s) { EXPECT_EQ(s.Cursor.value(), 0u); }},
        {"Colors", "Cursor", "300 -4 12.6", [](const Settings& s) { EXPECT_EQ(s.Cursor.value(), 0x0D00FFu); }},
        {"Colors", "Panels", "1 2", [](const Settings& s) { EXPECT_EQ(s.Panels.value(), 0x000201u); }},
        {"General", "EntryWidth", "-5", [](const Settings& s) { EXPECT_EQ(s.EntryWidth.value(), 60); }},
        {"General", "EntryWidth", "abc", [](const Settings& s) { EXPECT_EQ(s.EntryWidth.value(), 90); }},
        {"General", "EntryWidth", "120.7px", [](const Settings& s) { EXPECT_EQ(s.EntryWidth.value(), 120); }},
        {"General", "FontSize", "big", [](const Settings& s) { EXPECT_EQ(s.FontSize.value(), 8.0); }},
        {"General", "FontSize", "100", [](const Settings& s) { EXPECT_EQ(s.FontSize.value(), 72.0); }},
        {"General", "FontSize", "10.5", [](const Settings& s) { EXPECT_EQ(s.FontSize.value(), 10.5); }},
        {"General", "Sort", "Date", [](const Settings& s) { EXPECT_EQ(s.Sort.value(), SortBy::Date); }},
        {"General", "Sort", "size", [](const Settings& s) { EXPECT_EQ(s.Sort.value(), SortBy::Other); }},
        {"General", "WindowPosition", "Maximized",
         [](const Settings& s) { EXPECT_EQ(s.WindowPosition.value().kind, WindowPlacement::Maximized); }},
        {"General", "WindowPosition", "1500 -30 9000 6750",
         [](const Settings& s) {
             EXPECT_EQ(s.WindowPosition.value().kind, WindowPlacement::Bounds);
             EXPECT_EQ(s.WindowPosition.value().twips, QRect(1500, -30, 9000, 6750));
         }},
        {"General", "WindowPosition", "center",
         [](const Settings& s) {
             // Keywords are matched by case, so "center" is not the centred placement. It is read
             // as four numbers, none of which is there, and gives an empty rectangle.
             EXPECT_EQ(s.WindowPosition.value().kind, WindowPlacement::Bounds);
             EXPECT_EQ(s.WindowPosition.value().twips, QRect(0, 0, 0, 0));
         }},
        {"General", "Pattern", "*.txt; *.doc", [](const Settings& s) { EXPECT_EQ(s.Pattern, "*.txt; *.doc"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.stored + "\"");
        vandor().SaveSetting(c.section, c.name, c.stored);
        // Taken after the odd text is stored and before the load, so that the last comparison also
        // catches a save that changes some other setting. The store is not reset between cases, so
        // odd texts from earlier ones stay in the snapshot.
        const auto before = storedSchema();
        VnState again = sb.state();
        LoadSettings(again);
        c.reads(again.S);
        ASSERT_TRUE(SaveSettings(again));
        EXPECT_EQ(StoredSetting(c.section, c.name), c.stored);
        EXPECT_EQ(storedSchema(), before);
    }
}

// A value set by the program is stored in the canonical text of its type.
TEST(TypedSettings, AssignedValuesTakeTheirCanonicalText)
{
    Settings s;
    s.ShowHiddenFiles.setText("maybe");
    // "maybe" reads as off, so the negation assigns on. The assignment replaces the odd text with
    // "Yes", where a mere load would have kept it.
    s.ShowHiddenFiles = !s.ShowHiddenFiles;
    EXPECT_EQ(s.ShowHiddenFiles.text(), "Yes");
    s.PlaySound = false;
    EXPECT_EQ(s.PlaySound.text(), "No");
    s.Cursor = 0x0D00FFu;
    EXPECT_EQ(s.Cursor.text(), "255 0 13");
    s.EntryWidth = 123;
    EXPECT_EQ(s.EntryWidth.text(), "123");
    s.FontSize = 10.5;
    EXPECT_EQ(s.FontSize.text(), "10.5");
    s.Sort = SortBy::Extension;
    EXPECT_EQ(s.Sort.text(), "Extension");
    s.WindowPosition = WindowPlacement{};
    EXPECT_EQ(s.WindowPosition.text(), "Center");
    s.WindowPosition = WindowPlacement{WindowPlacement::Bounds, QRect(-15, 30, 9600, 7200)};
    EXPECT_EQ(s.WindowPosition.text(), "-15 30 9600 7200");
    // Nothing loaded yet: the readings an empty text has always had.
    const Settings empty;
    // An empty text is neither "Yes" nor "No", so each switch falls to the side its kind takes for
    // unknown texts: ShowUnderCursor off, SlideMenu on.
    EXPECT_FALSE(empty.ShowUnderCursor);
    EXPECT_TRUE(empty.SlideMenu);
    EXPECT_EQ(empty.Sort.value(), SortBy::Other);
    EXPECT_EQ(empty.EntryWidth.value(), 90);
}

TEST_F(SettingsTest, ALockedStoreGivesTheResetValuesAndKeepsWhatItHolds)
{
    LoadSettings(st);
    vandor().SaveSetting("Colors", "Cursor", "1 2 3");
    vandor().SaveSetting("General", "Sort", "Size");
    sb.reopenStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(registry::storePath().toUtf8().constData(), &other), SQLITE_OK);
    // The update writes every value back onto itself: it makes the connection a writer without
    // changing what the store holds. The exclusive locking mode keeps the file locked beyond the
    // end of the transaction.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                  " UPDATE registry SET value = value", nullptr, nullptr, nullptr),
              SQLITE_OK);

    VnState locked = sb.state();
    LoadSettings(locked);
    // The load still gives a usable state, built from the reset values, but marks it as not read
    // from the store. The mark matters later, since these values must not replace the user's.
    EXPECT_TRUE(locked.SettingsUnread);
    EXPECT_EQ(locked.S.Cursor.text(), "0 255 0");          // the reset values
    EXPECT_EQ(locked.S.Sort.text(), "Special");
    EXPECT_EQ(locked.ProgramPath, "C:\\PROG\\");
    locked.S.Sort.setText("Date");
    EXPECT_FALSE(SaveSettings(locked));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // The COMMIT alone does not free the file, because a connection in exclusive locking mode
    // holds its lock until it is closed.
    sqlite3_close(other);
    // Free again, the store still holds what the user had, even after another save.
    EXPECT_FALSE(SaveSettings(locked));
    EXPECT_EQ(StoredSetting("Colors", "Cursor"), "1 2 3");
    EXPECT_EQ(StoredSetting("General", "Sort"), "Size");
    // Only a state that really read the store may save again. The refusal above came with the lock
    // already gone, so it hangs on the state and not on the file.
    VnState later = sb.state();
    LoadSettings(later);
    EXPECT_FALSE(later.SettingsUnread);
    EXPECT_EQ(later.S.Sort.text(), "Size");
    EXPECT_TRUE(SaveSettings(later));
}

TEST(Fonts, IndexAndDefault)
{
    VnState st;
    st.InstalledFonts = {"Arial", "DejaVu Sans", "arial"};
    // The comparison ignores case and the last match wins, so index 2 is found and not 0. A name
    // that is not installed gives 0 as well, which makes index 0 ambiguous for callers.
    EXPECT_EQ(FontIndex(st, "ARIAL"), 2);
    EXPECT_EQ(FontIndex(st, "Nope"), 0);
    EXPECT_EQ(DefaultFontName(st), "Arial");
    st.InstalledFonts = {"Arial", "DejaVu Sans"};   // Arial at index 0 counts as missing...
    EXPECT_EQ(DefaultFontName(st), "Arial");        // ...and index 0 is Arial again
    st.InstalledFonts = {"DejaVu Sans"};
    EXPECT_EQ(DefaultFontName(st), "DejaVu Sans");

    // A foundry in brackets at the end is cut off together with the spaces around it. A name that
    // consists of nothing but the brackets stays whole, as no family would be left.
    EXPECT_EQ(PlainFontFamily("C059 [UKWN]"), "C059");
    EXPECT_EQ(PlainFontFamily("Noto Sans [GOOG] "), "Noto Sans");
    EXPECT_EQ(PlainFontFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(PlainFontFamily("[odd]"), "[odd]");
}

TEST_F(SettingsTest, AStoredFoundryIsReadAsItsFamily)
{
    LoadSettings(st);
    vandor().SaveSetting("General", "Font", "C059 [UKWN]");
    VnState again = sb.state();
    LoadSettings(again);
    EXPECT_EQ(again.S.Font, "C059");
    SaveSettings(again);
    // The font is an exception to texts being written back as they were stored: the foundry is
    // dropped on loading, so the next save changes the store.
    EXPECT_EQ(StoredSetting("General", "Font"), "C059");
}

} // namespace

// The small helpers every part of the file manager leans on.
#include "Sandbox.h"
#include "core/Helpers.h"

#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

// Sends each text through all three helpers. AddBackslash leaves an empty text empty and never
// doubles a final backslash. Name and folder split after the last backslash, so "C:" without one
// is all name. The folder comes back in capitals, but ß stays a single letter, where QString's own
// toUpper would make it SS.
TEST(Helpers, PathPieces)
{
    struct Case { const char* text; const char* add; const char* name; const char* folder; };
    const Case cases[] = {
        {"", "", "", ""},
        {"C:", "C:\\", "C:", ""},
        {"C:\\", "C:\\", "", "C:\\"},
        {"C:\\WINDOWS\\", "C:\\WINDOWS\\", "", "C:\\WINDOWS\\"},
        {"c:\\docs\\a.txt", "c:\\docs\\a.txt\\", "a.txt", "C:\\DOCS\\"},
        {"readme", "readme\\", "readme", ""},
        {"d:\\straße\\x", "d:\\straße\\x\\", "x", "D:\\STRAßE\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AddBackslash(c.text), c.add);
        EXPECT_EQ(FileNamePart(c.text), c.name);
        EXPECT_EQ(FolderPart(c.text), c.folder);
    }
}

// Of these values only 1 goes without the s; zero and negative counts take it. The last count does
// not fit in 32 bits.
TEST(Helpers, PluralSuffix)
{
    EXPECT_EQ(PluralSuffix(0), "s");
    EXPECT_EQ(PluralSuffix(1), "");
    EXPECT_EQ(PluralSuffix(2), "s");
    EXPECT_EQ(PluralSuffix(-1), "s");
    EXPECT_EQ(PluralSuffix(5'000'000'000LL), "s");
}

// NextToken remembers its text, position and delimiters between calls, so these lines depend on
// their order. An empty text means go on with the remembered one.
TEST(Helpers, NextTokenKeepsItsPlaceUntilANewText)
{
    // Runs of delimiters count as one and those at the ends yield no empty tokens: "12", then
    // "345", then "" for every further call.
    EXPECT_EQ(NextToken("   12    345   ", " "), "12");
    EXPECT_EQ(NextToken("", ""), "345");
    EXPECT_EQ(NextToken("", ""), "");
    EXPECT_EQ(NextToken("", ""), "");
    // A new text starts over; the remembered delimiters serve when none are given.
    EXPECT_EQ(NextToken("a,b", ","), "a");
    // The comma from the call before still applies, which is why the blank stays inside "x y".
    EXPECT_EQ(NextToken("x y,z", ""), "x y");
    EXPECT_EQ(NextToken("", ""), "z");
    EXPECT_EQ(NextToken("", ""), "");
}

// Reads as much of the start as forms a number: "1e" has no exponent digits and gives 1, while "+"
// gives 0 with found false. The flag is what tells a missing number from a real zero.
TEST(Helpers, LeadingNumberReadsLikeVal)
{
    struct Case { const char* text; double value; bool found; };
    const Case cases[] = {
        {"300", 300, true}, {"  7abc", 7, true}, {"abc", 0, false}, {"", 0, false},
        {"-5", -5, true}, {"1e9", 1e9, true}, {"2.5x", 2.5, true}, {"1e", 1, true},
        {"+", 0, false}, {".5", 0.5, true}, {"999999999", 999999999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so a helper that never sets it fails.
        bool found = !c.found;
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text, &found), c.value);
        EXPECT_EQ(found, c.found);
    }
}

TEST(Helpers, PathExists)
{
    // Maps drives C and D only, which makes Q a missing drive below.
    Sandbox sb;
    sb.makeFile(".hidden");
    sb.makeFolder("Docs");
    EXPECT_TRUE(PathExists("C:\\.hidden"));
    EXPECT_TRUE(PathExists("C:\\DOCS"));          // case does not matter
    EXPECT_TRUE(PathExists("C:\\Docs\\"));
    EXPECT_FALSE(PathExists("C:\\missing.txt"));
    EXPECT_FALSE(PathExists(""));
    // Any drive root counts, present or not; a longer path on a missing drive does not.
    EXPECT_TRUE(PathExists("Q:\\"));
    EXPECT_FALSE(PathExists("Q:\\x"));
}

TEST(Helpers, PlayEventSoundFollowsPlaySound)
{
    platform::sound::setMuted(true);
    VnState st;
    // The ending of the recorded sound request, or nullptr when none may be made; "About" is
    // recorded under another name, "systemstart".
    struct Case { const char* setting; const char* event; const char* requested; };
    const Case cases[] = {
        {"Yes", "MenuPopup", "MenuPopup"},
        {"", "minimize", "minimize"},          // only "No" silences
        {"maybe", "About", "systemstart"},
        {"No", "MenuCommand", nullptr},
        {"Yes", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "/" + c.event);
        // The record outlives a call, so it is emptied for each row to count only its own request.
        platform::sound::clearRecentRequests();
        st.S.PlaySound.setText(c.setting);
        PlayEventSound(st.S, c.event);
        const QStringList got = platform::sound::recentRequests();
        if (c.requested) {
            // Must stop the test on a wrong count, because got[0] is not valid on an empty list.
            ASSERT_EQ(got.size(), 1);
            EXPECT_TRUE(got[0].endsWith(c.requested)) << got[0].toStdString();
        } else {
            EXPECT_TRUE(got.isEmpty());
        }
    }
}

// The locale's long time form without its zone, as the dates and the clock show it.
TEST(Helpers, LongTimeFormatLeavesOutTheZone)
{
    // Only contained in the result, so a day-period marker may stand beside it. "1:05:07" is not
    // part of "13:05:07", so the 12-hour row still fails on a 24-hour format.
    const struct { QLocale locale; const char* shown; } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1:05:07"},
        {QLocale(QLocale::German, QLocale::Germany), "13:05:07"},
        {QLocale(QLocale::French, QLocale::France), "13:05:07"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "13\u664205\u520607\u79d2"},
    };
    for (const auto& c : cases) {
        const QString format = LongTimeFormat(c.locale);
        const QString shown = c.locale.toString(QTime(13, 5, 7), format);
        // In Qt's time formats t stands for the zone. The checks after it catch blanks left behind
        // at the ends or in the middle once it is taken out.
        EXPECT_FALSE(format.contains(u't')) << format.toStdString();
        EXPECT_EQ(format, format.trimmed()) << format.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("  "))) << shown.toStdString();
    }
}

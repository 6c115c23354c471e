// The function-key bar's four layers.
#include "core/KeyTables.h"

#include <gtest/gtest.h>

TEST(KeyTables, LayersFollowTheModifiers)
{
    KeyTables t;
    FillKeyTables(t);
    // ShowKeyLayer takes its texts from these tables, so they are filled before the first call.
    // One bar serves all cases, so each case must overwrite what the one before it left.
    KeyBar bar;
    struct Case { int mods; const char* cap1; const char* cap3; const char* tip5; bool en6; };
    const Case cases[] = {
        {0, "Help", "View", "F5 Copy", true},
        {ModShift, "Settings", "2=1", "Shift+F5 Create a copy of file", true},
        {ModCtrl, "FNLower", "", "Ctrl+F5 Make file extension uppercase", false},
        {ModAlt, "Left", "Preview", "Alt+F5 Exchange panel contents", false},
        {ModShift | ModCtrl, "Help", "View", "F5 Copy", true},   // combinations: plain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mods);
        ShowKeyLayer(t, bar, c.mods);
        EXPECT_EQ(bar.caption[1], c.cap1);
        EXPECT_EQ(bar.caption[3], c.cap3);
        EXPECT_EQ(bar.tooltip[5], c.tip5);
        EXPECT_EQ(bar.enabled[6], c.en6);
    }
    // Showing the layer already shown changes nothing.
    EXPECT_TRUE(ShowKeyLayer(t, bar, ModAlt));
    // The loop ended on Shift+Ctrl, which shows the plain layer, so the first Alt call changes the
    // bar and returns true, and the repeat returns false.
    EXPECT_FALSE(ShowKeyLayer(t, bar, ModAlt));
    EXPECT_EQ(bar.caption[8], "F.Folders");
    EXPECT_TRUE(bar.enabled[8]);
    EXPECT_FALSE(bar.enabled[9]);
    EXPECT_EQ(t.KeyCaptions[7][7], "");   // Alt+F7 has neither caption nor tooltip
    // Alt has two text rows, 7 and 8, but a single row, 4, in KeyEnabled.
    EXPECT_EQ(t.KeyCaptions[8][7], "");
}

TEST(KeyTables, EnabledButtonsPerLayer)
{
    KeyTables t;
    FillKeyTables(t);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(t.KeyEnabled[1][n]);
        EXPECT_TRUE(t.KeyEnabled[2][n]);
        // Row 3 is Ctrl: F3, whose caption is empty there, is disabled as well as F6 to F12.
        EXPECT_EQ(t.KeyEnabled[3][n], n == 1 || n == 2 || n == 4 || n == 5);
        EXPECT_EQ(t.KeyEnabled[4][n], n <= 5 || n == 8);
    }
}

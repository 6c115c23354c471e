// The function-key bar's four layers: what the tables must hold for the bar to work, and
// how the bar moves between them.
#include "core/KeyTables.h"

#include <gtest/gtest.h>

#include <QString>

namespace {
const int kLayerMods[5] = {0, 0, ModShift, ModCtrl, ModAlt};   // by layer 1..4
const char* const kKeyPrefix[5] = {"", "", "Shift+", "Ctrl+", "Alt+"};
} // namespace

// Each tooltip names the key that presses its button; a button that can be pressed has a
// caption; a blank button cannot be pressed.
TEST(KeyTables, TooltipsNameTheirKeyAndBlankButtonsAreDisabled)
{
    KeyTables t;
    FillKeyTables(t);
    for (int L = 1; L <= 4; ++L)
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "layer " << L << " F" << n);
            const QString& caption = t.KeyCaptions[std::size_t(2 * L - 1)][std::size_t(n)];
            const QString& tip = t.KeyCaptions[std::size_t(2 * L)][std::size_t(n)];
            const QString key = QString::fromLatin1(kKeyPrefix[L]) + QStringLiteral("F%1").arg(n);
            if (!tip.isEmpty())
                EXPECT_TRUE(tip == key || tip.startsWith(key + ' ')) << tip.toStdString();
            if (caption.isEmpty())
                EXPECT_FALSE(t.KeyEnabled[std::size_t(L)][std::size_t(n)]);
            if (t.KeyEnabled[std::size_t(L)][std::size_t(n)])
                EXPECT_FALSE(tip.isEmpty());
        }
    // The plain and Shift layers are whole; the Ctrl and Alt layers have gaps.
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(t.KeyEnabled[1][std::size_t(n)] && t.KeyEnabled[2][std::size_t(n)]) << n;
}

// From any layer to any other the bar changes, whole; combinations of modifiers and the
// layer already shown leave the plain layer or nothing to do.
TEST(KeyTables, TheBarMovesBetweenAnyTwoLayers)
{
    KeyTables t;
    FillKeyTables(t);
    for (int from = 1; from <= 4; ++from)
        for (int to = 1; to <= 4; ++to) {
            SCOPED_TRACE(testing::Message() << "layer " << from << " to " << to);
            KeyBar bar;
            ShowKeyLayer(t, bar, kLayerMods[from]);
            EXPECT_EQ(ShowKeyLayer(t, bar, kLayerMods[to]), from != to);
            for (int n = 1; n <= 12; ++n) {
                EXPECT_EQ(bar.caption[std::size_t(n)], t.KeyCaptions[std::size_t(2 * to - 1)][std::size_t(n)]);
                EXPECT_EQ(bar.tooltip[std::size_t(n)], t.KeyCaptions[std::size_t(2 * to)][std::size_t(n)]);
                EXPECT_EQ(bar.enabled[std::size_t(n)], t.KeyEnabled[std::size_t(to)][std::size_t(n)]);
            }
        }
    KeyBar bar;
    ShowKeyLayer(t, bar, ModAlt);
    ShowKeyLayer(t, bar, ModShift | ModCtrl);
    EXPECT_EQ(bar.tooltip[5], "F5 Copy");
}

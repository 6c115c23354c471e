// The function-key bar's four layers: what each button must show for the bar to work, and
// how the bar moves between them.
#include "commands/KeyBar.h"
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
    for (int L = 1; L <= 4; ++L)
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "layer " << L << " F" << n);
            const KeyBarSlot s = KeyBarSlotOf(L, n);
            const QString key = QString::fromLatin1(kKeyPrefix[L]) + QStringLiteral("F%1").arg(n);
            if (!s.tooltip.isEmpty())
                EXPECT_TRUE(s.tooltip == key || s.tooltip.startsWith(key + ' ')) << s.tooltip.toStdString();
            if (s.caption.isEmpty())
                EXPECT_FALSE(s.enabled);
            if (s.enabled)
                EXPECT_FALSE(s.tooltip.isEmpty());
        }
    // The plain and Shift layers are whole; the Ctrl and Alt layers have gaps.
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(KeyBarSlotOf(1, n).enabled && KeyBarSlotOf(2, n).enabled) << n;
    EXPECT_FALSE(KeyBarSlotOf(3, 3).enabled);
    EXPECT_EQ(KeyBarSlotOf(4, 6).caption, "Reserve");
    EXPECT_FALSE(KeyBarSlotOf(4, 6).enabled);
}

// From any layer to any other the bar changes, whole; combinations of modifiers and the
// layer already shown leave the plain layer or nothing to do.
TEST(KeyTables, TheBarMovesBetweenAnyTwoLayers)
{
    for (int from = 1; from <= 4; ++from)
        for (int to = 1; to <= 4; ++to) {
            SCOPED_TRACE(testing::Message() << "layer " << from << " to " << to);
            KeyBar bar;
            EXPECT_TRUE(ShowKeyLayer(bar, kLayerMods[from]));
            EXPECT_EQ(ShowKeyLayer(bar, kLayerMods[to]), from != to);
            EXPECT_EQ(bar.layer, to);
            for (int n = 1; n <= 12; ++n) {
                const KeyBarSlot s = KeyBarSlotOf(to, n);
                EXPECT_EQ(bar.caption[std::size_t(n)], s.caption);
                EXPECT_EQ(bar.tooltip[std::size_t(n)], s.tooltip);
                EXPECT_EQ(bar.enabled[std::size_t(n)], s.enabled);
            }
        }
    KeyBar bar;
    ShowKeyLayer(bar, ModAlt);
    ShowKeyLayer(bar, ModShift | ModCtrl);
    EXPECT_EQ(bar.tooltip[5], "F5 Copy");
}

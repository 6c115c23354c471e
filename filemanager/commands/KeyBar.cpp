/*
 * Fills the function-key bar for a modifier set: the layer's twelve slots are worked out from the
 * command rows, copied into the bar, and the window is told only when the layer changed.
 */
#include "KeyBar.h"

#include "CommandTable.h"
#include "core/KeyWindow.h"

namespace {

// The buttons no command has: blank but for the key in the tooltip, except these.
struct Blank {
    int layer, button;
    const char* caption;
    const char* tooltip;
};
// An entry counts only while no command row holds its slot; it then replaces the tooltip made from
// the key's name.
const Blank kBlanks[] = {
    {4, 6, "Reserve", "Alt+F6 Reserved by Windows"},
    {4, 7, "", ""},
};

const char* const kLayerPrefix[5] = {"", "", "Shift+", "Ctrl+", "Alt+"};

} // namespace

KeyBarSlot KeyBarSlotOf(int layer, int n)
{
    if (const Command* c = CommandOnBar(layer, n))
        return {QString::fromLatin1(c->barCaption), QString::fromLatin1(c->tooltip), true};
    for (const Blank& b : kBlanks)
        if (b.layer == layer && b.button == n)
            return {QString::fromLatin1(b.caption), QString::fromLatin1(b.tooltip), false};
    // Must precede the prefix lookup: layer 5 would index past the table's end.
    if (layer < 1 || layer > 4)
        return {};
    // Layer 3, button 5 without a row gives the tooltip "Ctrl+F5", disabled.
    return {QString(), QString::fromLatin1(kLayerPrefix[layer]) + QStringLiteral("F%1").arg(n), false};
}

bool ShowKeyLayer(KeyBar& bar, int modifiers)
{
    const int L = KeyLayerFor(modifiers);
    if (bar.layer == L)
        return false;
    // Slots are 1-based; element 0 is left untouched.
    for (int n = 1; n <= 12; ++n) {
        KeyBarSlot s = KeyBarSlotOf(L, n);
        bar.caption[std::size_t(n)] = std::move(s.caption);
        bar.tooltip[std::size_t(n)] = std::move(s.tooltip);
        bar.enabled[std::size_t(n)] = s.enabled;
    }
    bar.layer = L;
    return true;
}

void ShowKeyBarLayer(KeyBar& bar, KeyWindow& window, int modifiers)
{
    if (ShowKeyLayer(bar, modifiers))
        window.keyBarChanged();
}

#pragma once
// What one panel holds: its entries in display order with their text colours (the
// selection lives there) and counted folder sizes, plus the per-panel view values.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

using Colour = std::uint32_t;   // red + 256 * green + 65536 * blue

struct PanelRecord {
    std::vector<QString> Names{QString()};        // ".." first outside a drive root
    std::vector<Colour> Colours{0};
    std::vector<std::int64_t> Sizes{-1};          // counted folder bytes, -1 when not counted
    std::int64_t LastFolderIndex = -1;
};

struct PanelState {
    PanelRecord Record;
    QString PanelDrive = QStringLiteral("C");
    QString PanelPath = QStringLiteral("C:\\");
    std::int64_t CursorSlot = 0;
    std::int64_t FirstColumn = 0;
    std::int64_t SelectedCount = 0;
    std::int64_t SelectedBytes = 0;
};

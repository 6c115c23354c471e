#pragma once
// What one panel holds: its entries in display order with their text colours (the
// selection lives there) and counted folder sizes, plus the per-panel view values.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::fs { class LengthsLater; }

using Colour = std::uint32_t;   // red + 256 * green + 65536 * blue

struct PanelRecord {
    std::vector<QString> Names{QString()};        // ".." first outside a drive root
    std::vector<Colour> Colours{0};
    std::vector<std::int64_t> Sizes{-1};          // counted folder bytes, -1 when not counted
    std::int64_t LastFolderIndex = -1;
    // The lengths the listing gave, same indices (folders 0), so that selecting many files
    // reads nothing from the disk. Shorter than Names for a record built by hand or while
    // LengthsPending reads them; a missing length is then asked of the file system.
    std::vector<std::int64_t> Lengths{0};
    // The files' lengths while they are still being read behind a listing that did not
    // need them (the name orders); selecting takes them from here (see Selection.h).
    std::shared_ptr<platform::fs::LengthsLater> LengthsPending{};
};

// The window side of a panel as the logic keeps it, so that it can be checked without a
// window: the painted panel draws exactly this and nothing of its own. Which entry a slot
// shows is not stored; it follows from FirstColumn (see PanelGrid.h).
struct PanelView {
    QRect Geometry;                  // the panel on the main window, pixels
    std::int64_t SlotCount = 0;      // visible cells, fixed between two DrawPanel calls
    bool CursorBar = false;          // the cursor slot is drawn opaque (active panel only)
    bool FrameVisible = false;       // the frame box UnderMouse
    std::int64_t FrameSlot = 0;
    Colour FrameColour = 0;
    bool SeparatorVisible = false;   // EntrySep, while the column width is dragged
    int SeparatorX = 0;
    bool BandVisible = false;        // the selection rectangle, panel coordinates
    QRect Band;
    bool ThumbVisible = false;       // HSB
    QRect Thumb;                     // on the main window
};

struct PanelState {
    PanelRecord Record;
    QString PanelDrive = QStringLiteral("C");
    QString PanelPath = QStringLiteral("C:\\");
    std::int64_t CursorSlot = 0;
    std::int64_t FirstColumn = 0;
    std::int64_t SelectedCount = 0;
    std::int64_t SelectedBytes = 0;
    PanelView View;
    // A new folder is being read: the panel shows none of the old one's entries meanwhile.
    bool Reading = false;
};

// The font of both panels as the settings name it.
struct PanelFont {
    QString Name;
    double Size = 8;      // points
    bool Italic = false;
};

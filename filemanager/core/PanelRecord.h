#pragma once
// What one panel holds: its entries in display order with their counted folder sizes, the
// per-panel view values, and which entries are selected. The selection is the panel's
// own: painting reads it to choose an entry's colour, it is never read back from colours.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::fs { class LengthsLater; }

using Colour = std::uint32_t;   // red + 256 * green + 65536 * blue

struct PanelRecord {
    std::vector<QString> Names{QString()};        // ".." first outside a drive root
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

// The panels are numbered 1 and 2 (index 0 of the panel arrays is unused); the other one of
// panel p.
constexpr int OtherPanel(int p) { return 3 - p; }

// One panel: its record, folder, cursor and view, and its selection. Which entries are
// selected and the totals that follow from them are private, so that the count and the
// bytes always match the marks: they change only through the selection calls below
// (panels/Selection.h adds the slot arithmetic on top). Every change of the selection is
// announced to the listener the window side hooks in, which repaints the panel.
class PanelState {
public:
    PanelRecord Record;
    QString PanelDrive = QStringLiteral("C");
    QString PanelPath = QStringLiteral("C:\\");
    std::int64_t CursorSlot = 0;
    std::int64_t FirstColumn = 0;
    PanelView View;
    // A new folder is being read: the panel shows none of the old one's entries meanwhile.
    bool Reading = false;

    bool isSelected(std::int64_t entry) const
    {
        return entry >= 0 && std::size_t(entry) < selected_.size() && selected_[std::size_t(entry)];
    }
    std::int64_t selectedCount() const { return count_; }
    std::int64_t selectedBytes() const { return bytes_; }
    // Whether an entry can be selected at all: a named entry of the record other than "..".
    bool isSelectable(std::int64_t entry) const;

    // Select or deselect entry e; ".." and an entry already in that state are left alone,
    // so the totals never count an entry twice. The bytes are the entry's listed length
    // (asked of the file system while the lengths are still being read) plus its counted
    // folder size.
    void select(std::int64_t e);
    void deselect(std::int64_t e);
    // Nothing selected any more: the record is being read again or replaced.
    void clearSelection();
    // A selected folder's size was just counted: its bytes join the selection's.
    void addCountedFolderBytes(std::int64_t bytes);
    // A selected entry was deleted from the disk; the panel is read again afterwards.
    void selectedEntryDeleted();
    // The lengths read behind the listing, once they are all there; with wait, they are
    // waited for first.
    void collectListedLengths(bool wait);

    // The window side's repaint of this panel; a copy of a panel keeps its own listener.
    void setListener(std::function<void()> changed) { listener_.changed = std::move(changed); }

private:
    void announce() const
    {
        if (listener_.changed)
            listener_.changed();
    }
    std::int64_t entryBytes(std::int64_t e) const;

    struct Listener {
        Listener() = default;
        Listener(const Listener&) {}
        Listener& operator=(const Listener&) { return *this; }
        std::function<void()> changed;
    };

    std::vector<bool> selected_;     // by entry; shorter than the record: the rest unselected
    std::int64_t count_ = 0;
    std::int64_t bytes_ = 0;
    Listener listener_;
};

// The font of both panels as the settings name it.
struct PanelFont {
    QString Name;
    double Size = 8;      // points
    bool Italic = false;
};

// Both panels and the grid they are drawn in: the panels' part of the shared state, a type
// of its own so that what works on the panels alone takes only this.
struct PanelsState {
    // Panels 1 and 2 (index 0 unused; OtherPanel names the other one). A panel's record is
    // filled by the listing (ReadPanel, which sorts it with SortRecord; MirrorPanel copies
    // one); its selection is its own (PanelState); its cursor, first column and view change
    // through the grid (PanelGrid.h), which the key map and the opener also move. PanelPath
    // and PanelDrive are set by the commands that change folder, and ReadPanel reads what
    // they name.
    std::array<PanelState, 3> Panel;
    // The grid both panels are drawn in: PanelGrid (rows, height, font); the width comes
    // from the settings and the main window's column drag.
    std::int64_t EntryWidth = 90;
    std::int64_t EntryHeight = 13;
    std::int64_t RowsPerColumn = 1;
    PanelFont PanelFontSpec;                 // what ApplyPanelFont gave both panels
    // Drive buttons (DriveButtons.h): the letters present (button n is letter n) and the
    // marked button of each panel (1-based).
    QString DriveLetters;
    std::array<int, 3> MarkedDrive{0, 1, 1};
};

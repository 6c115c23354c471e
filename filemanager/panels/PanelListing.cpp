#include "PanelListing.h"

#include "DriveButtons.h"
#include "PanelGrid.h"
#include "PanelSort.h"
#include "Selection.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

namespace fs = platform::fs;

namespace {

// The hourglass for the whole read, also when it fails.
struct BusyPointer {
    explicit BusyPointer(VnState& st) : st(st) { st.ui().setBusy(true); }
    ~BusyPointer() { st.ui().setBusy(false); }
    VnState& st;
};

void showEmpty(VnState& st, int p)
{
    PanelState& ps = st.Panel[p];
    ps.Record = PanelRecord{{QString()}, {st.FileColour}, {-1}, -1};
    st.FirstFileIndex = -1;
    ps.View.CursorBar = false;
    ps.CursorSlot = 0;
    st.ui().setPanelInfo(p, QStringLiteral("Drive ") + ps.PanelDrive + QStringLiteral(": is empty"));
    ps.View.FrameVisible = false;
    st.ui().panelChanged(p);
}

// One folder's listing as the platform gave it, so that a second panel on the same
// folder takes it instead of reading the folder again.
struct Listed {
    QString path;
    bool stats = false;
    std::vector<fs::Entry> files, folders;
};

void readOnce(VnState& st, int p, Listed* keep = nullptr, const Listed* reuse = nullptr)
{
    PanelState& ps = st.Panel[p];
    ResetSelectionTotals(st, p);
    st.ui().setPanelDir(p, ps.PanelPath);

    if (fs::currentFolder().left(1).toUpper() != ps.PanelDrive)
        fs::setCurrentDrive(ps.PanelDrive.isEmpty() ? QChar() : ps.PanelDrive[0]);
    if (UpperCase(AddBackslash(fs::currentFolder())) != UpperCase(ps.PanelPath))
        fs::setCurrentFolder(ps.PanelPath);
    if (!ps.PanelPath.isEmpty() && ps.PanelPath.left(1) != ps.PanelDrive)
        ps.PanelDrive = ps.PanelPath.left(1).toUpper();

    const bool hidden = st.S.ShowHiddenFiles == QLatin1String("Yes");
    // One reading of the folder; the panel needs no local times (the date order compares
    // instants), and converting them is the costliest step of a large folder. Of the
    // attributes it needs only what decides whether an entry is shown, and lengths and
    // times only for the orders by them: the name orders show first and take the lengths
    // from a reading behind them.
    const bool byDate = st.S.Sort == QLatin1String("Date");
    const bool stats = byDate || st.S.Sort == QLatin1String("Size");
    std::vector<fs::Entry> files, folders;
    if (reuse && !reuse->path.isEmpty() && reuse->path == ps.PanelPath && reuse->stats == stats) {
        files = reuse->files;
        folders = reuse->folders;
    } else {
        fs::listFolder(ps.PanelPath, st.S.Pattern, hidden, hidden, files, folders, false, false,
                       stats);
    }
    if (keep) {
        keep->path = ps.PanelPath;
        keep->stats = stats;
        keep->files = files;
        keep->folders = folders;
    }
    const bool root = ps.PanelPath.size() == 3;
    if (files.empty() && folders.empty() && root)
        return showEmpty(st, p);

    PanelRecord rec;
    rec.Names.clear();
    rec.Names.reserve(folders.size() + files.size() + 1);
    if (!root)
        rec.Names.push_back(QStringLiteral(".."));
    std::size_t taken = 0;
    for (const fs::Entry& f : folders) {
        if ((f.attributes & fs::Hidden) && !hidden)
            continue;
        rec.Names.push_back(f.name);
        ++taken;
    }
    rec.LastFolderIndex = std::int64_t(rec.Names.size()) - 1;
    st.FirstFileIndex = taken > 0 ? std::int64_t(rec.Names.size()) : -1;
    st.ListedTimes.clear();
    rec.Lengths.assign(rec.Names.size(), 0);
    if (!files.empty()) {
        st.FirstFileIndex = std::int64_t(rec.Names.size());
        if (stats)
            rec.Lengths.reserve(rec.Names.size() + files.size());
        if (byDate)
            st.ListedTimes.reserve(files.size());
        for (fs::Entry& f : files) {
            rec.Names.push_back(std::move(f.name));
            if (stats)
                rec.Lengths.push_back(f.length);
            if (byDate)
                st.ListedTimes.push_back(f.lastWriteMs);
        }
    }
    if (rec.Names.empty())
        return showEmpty(st, p);

    rec.Colours.assign(rec.Names.size(), st.FileColour);
    rec.Sizes.assign(rec.Names.size(), -1);
    ps.Record = std::move(rec);
    SortPanel(st, p);
    st.ListedTimes.clear();
    PanelRecord& shown = ps.Record;
    if (shown.Lengths.size() < shown.Names.size()) {
        const auto first = shown.Names.begin() + std::ptrdiff_t(shown.Lengths.size());
        shown.LengthsPending = std::make_shared<fs::LengthsLater>(
            ps.PanelPath, std::vector<QString>(first, shown.Names.end()));
    }
    DrawPanel(st, p);
}

// Whatever changed the panel's drive, its button is marked once the panel shows it.
struct MarkFollows {
    MarkFollows(VnState& st, int p) : st(st), p(p) {}
    ~MarkFollows()
    {
        const int i = st.DriveLetters.indexOf(st.Panel[p].PanelDrive.left(1).toUpper());
        if (i >= 0 && st.MarkedDrive[std::size_t(p)] != i + 1)
            MarkDriveButtons(st);
    }
    VnState& st;
    int p;
};

} // namespace

namespace {

void readPanel(VnState& st, int p, Listed* keep, const Listed* reuse)
{
    BusyPointer busy(st);
    MarkFollows marks(st, p);
    try {
        readOnce(st, p, keep, reuse);
        return;
    } catch (const platform::Error& e) {
        st.ui().messageBox(e.description(), QStringLiteral("Vandor"), MsgButtons::OkOnly,
                           MsgIcon::None);
    }
    PanelState& ps = st.Panel[p];
    ps.PanelDrive = st.WindowsFolder.left(1);
    ps.PanelPath = st.WindowsFolder.left(3);
    readOnce(st, p);
}

} // namespace

void ReadPanel(VnState& st, int p)
{
    readPanel(st, p, nullptr, nullptr);
}

void ReadBothPanels(VnState& st)
{
    if (st.Panel[1].PanelPath != st.Panel[2].PanelPath) {
        ReadPanel(st, 1);
        ReadPanel(st, 2);
        return;
    }
    Listed listed;
    readPanel(st, 1, &listed, nullptr);
    readPanel(st, 2, nullptr, &listed);
}

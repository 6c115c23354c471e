#include "PanelListing.h"

#include "DriveButtons.h"
#include "PanelGrid.h"
#include "PanelSort.h"
#include "Selection.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include <system_error>
#include <thread>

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
    ps.Record = PanelRecord{{QString()}, {-1}, -1};
    ps.View.CursorBar = false;
    ps.CursorSlot = 0;
    st.ui().setPanelInfo(p, QStringLiteral("Drive ") + ps.PanelDrive + QStringLiteral(": is empty"));
    ps.View.FrameVisible = false;
    st.ui().panelChanged(p);
}

// What a read takes of the panel and the settings, before its work leaves the window's
// thread, and what it makes of them there.
struct ReadRequest {
    QString path, pattern;
    SortBy sort = SortBy::Other;
    bool reverse = false;
    bool hidden = false;
};

struct Built {
    bool empty = false;               // nothing to show: the panel says the drive is empty
    PanelRecord rec;
    std::int64_t firstFile = -1;
};

Built build(const ReadRequest& rq)
{
    // One reading of the folder; the panel needs no local times (the date order compares
    // instants), and converting them is the costliest step of a large folder. Of the
    // attributes it needs only what decides whether an entry is shown, and lengths and
    // times only for the orders by them: the name orders show first and take the lengths
    // from a reading behind them.
    const bool byDate = rq.sort == SortBy::Date;
    const bool stats = byDate || rq.sort == SortBy::Size;
    // The key orders of text need the listings' order only where two keys are alike, which
    // is rare: the files come as the folder holds them and the sort orders them if need be.
    const bool keyed = rq.sort == SortBy::Extension || rq.sort == SortBy::Special;
    std::vector<fs::Entry> files, folders;
    fs::listFolder(rq.path, rq.pattern, rq.hidden, rq.hidden, files, folders, false, false, stats,
                   !keyed);
    Built b;
    const bool root = rq.path.size() == 3;
    if (files.empty() && folders.empty() && root) {
        b.empty = true;
        return b;
    }

    PanelRecord& rec = b.rec;
    rec.Names.clear();
    rec.Names.reserve(folders.size() + files.size() + 1);
    if (!root)
        rec.Names.push_back(QStringLiteral(".."));
    std::size_t taken = 0;
    for (fs::Entry& f : folders) {
        if ((f.attributes & fs::Hidden) && !rq.hidden)
            continue;
        rec.Names.push_back(std::move(f.name));
        ++taken;
    }
    folders = {};
    rec.LastFolderIndex = std::int64_t(rec.Names.size()) - 1;
    b.firstFile = taken > 0 ? std::int64_t(rec.Names.size()) : -1;
    std::vector<std::int64_t> times;
    rec.Lengths.assign(rec.Names.size(), 0);
    if (!files.empty()) {
        b.firstFile = std::int64_t(rec.Names.size());
        if (stats)
            rec.Lengths.reserve(rec.Names.size() + files.size());
        if (byDate)
            times.reserve(files.size());
        for (fs::Entry& f : files) {
            rec.Names.push_back(std::move(f.name));
            if (stats)
                rec.Lengths.push_back(f.length);
            if (byDate)
                times.push_back(f.lastWriteMs);
        }
    }
    files = {};
    if (rec.Names.empty()) {
        b.empty = true;
        return b;
    }
    rec.Sizes.assign(rec.Names.size(), -1);
    SortRecord(rec, b.firstFile, rq.sort, rq.reverse, times, rq.path, !keyed);
    return b;
}

// A large record goes on a thread of its own: freeing a million names takes a while, and
// the new listing is ready to be shown.
void dropLater(PanelRecord&& old)
{
    if (old.Names.size() < 50000)
        return;
    auto gone = std::make_shared<PanelRecord>(std::move(old));
    try {
        std::thread([gone]() mutable { gone.reset(); }).detach();
    } catch (const std::system_error&) {
        // no thread to spare: it goes here after all
    }
}

// Reads the panel's folder, or takes what the other panel read of the same folder.
void readOnce(VnState& st, int p, Built* keep = nullptr, const Built* reuse = nullptr)
{
    PanelState& ps = st.Panel[p];
    st.Panel[p].clearSelection();
    st.ui().setPanelDir(p, ps.PanelPath);

    if (fs::currentFolder().left(1).toUpper() != ps.PanelDrive)
        fs::setCurrentDrive(ps.PanelDrive.isEmpty() ? QChar() : ps.PanelDrive[0]);
    if (UpperCase(AddBackslash(fs::currentFolder())) != UpperCase(ps.PanelPath))
        fs::setCurrentFolder(ps.PanelPath);
    if (!ps.PanelPath.isEmpty() && ps.PanelPath.left(1) != ps.PanelDrive)
        ps.PanelDrive = ps.PanelPath.left(1).toUpper();

    // The lengths still being read for what the panel showed are of no use any more; their
    // reading would only slow this one down.
    ps.Record.LengthsPending.reset();
    Built b;
    if (reuse) {
        b = *reuse;
    } else {
        ReadRequest rq;
        rq.path = ps.PanelPath;
        rq.pattern = st.S.Pattern;
        rq.sort = st.S.Sort;
        rq.reverse = st.S.ReverseSort;
        rq.hidden = st.S.ShowHiddenFiles;
        // A large folder takes a while: the window keeps painting meanwhile, without the
        // old folder's entries under the new path.
        struct Reading {
            VnState& st;
            int p;
            Reading(VnState& st, int p) : st(st), p(p)
            {
                st.Panel[p].Reading = true;
                st.ui().panelChanged(p);
            }
            ~Reading() { st.Panel[p].Reading = false; }
        } reading(st, p);
        st.ui().runAside([&] {
            b = build(rq);
            if (!b.empty && b.rec.Lengths.size() < b.rec.Names.size()) {
                const auto first = b.rec.Names.begin() + std::ptrdiff_t(b.rec.Lengths.size());
                b.rec.LengthsPending = std::make_shared<fs::LengthsLater>(
                    rq.path, std::vector<QString>(first, b.rec.Names.end()));
            }
        });
    }
    if (keep)
        *keep = b;
    dropLater(std::move(ps.Record));
    if (b.empty)
        return showEmpty(st, p);
    ps.Record = std::move(b.rec);
    DrawPanel(st, p);
}

// Whatever changed the panel's drive, its button is marked once the panel shows it.
struct MarkFollows {
    MarkFollows(VnState& st, int p) : st(st), p(p) {}
    ~MarkFollows()
    {
        const int i = st.DriveLetters.indexOf(st.Panel[p].PanelDrive.left(1).toUpper());
        if (i >= 0 && st.MarkedDrive[std::size_t(p)] != i + 1)
            MarkDriveButtons(st, st.ui());
    }
    VnState& st;
    int p;
};

} // namespace

namespace {

void readPanel(VnState& st, int p, Built* keep, const Built* reuse)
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
    readOnce(st, p, keep);   // what the other panel may take is what this one shows
}

} // namespace

void ReadPanel(VnState& st, int p)
{
    readPanel(st, p, nullptr, nullptr);
}

void BothPanelsToWindowsRoot(VnState& st)
{
    const QString root = st.WindowsFolder.left(1).toUpper() + QStringLiteral(":\\");
    for (int p : {1, 2}) {
        st.Panel[std::size_t(p)].PanelPath = root;
        st.Panel[std::size_t(p)].PanelDrive = root.left(1);
    }
    for (int p : {1, 2}) {
        try {
            ReadPanel(st, p);
        } catch (const std::exception&) {
        }
    }
}

void ReadBothPanels(VnState& st)
{
    if (st.Panel[1].PanelPath != st.Panel[2].PanelPath) {
        ReadPanel(st, 1);
        ReadPanel(st, 2);
        return;
    }
    Built read;
    readPanel(st, 1, &read, nullptr);
    readPanel(st, 2, nullptr, st.Panel[2].PanelPath == st.Panel[1].PanelPath ? &read : nullptr);
}

void ReReadPanels(VnState& st, bool active, bool other)
{
    const int a = st.ActivePanel;
    if (other)
        ReadPanel(st, OtherPanel(a));
    if (active) {
        ReadPanel(st, a);
    } else if (other) {
        // Reading a panel makes its folder current; names typed later mean the active one.
        try {
            platform::fs::setCurrentFolder(st.Panel[a].PanelPath);
        } catch (const platform::Error&) {
        }
    }
}

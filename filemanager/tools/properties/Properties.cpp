/*
 * Gathers what the properties window shows about the active panel's entries and drive, and carries
 * out the changes made there. LoadProps() chooses the view, fills the model and lists the folders
 * whose size is unknown; FolderSizeCount counts those on a job, and FinishProps() writes the
 * results into the panel and the model. The sizes are matched to the model's folders by position,
 * so both lists must keep the same order, and the active panel must still be the one loaded. After
 * setting attributes or a label, the functions read the disk again and report what it holds.
 */
#include "Properties.h"

#include "platform/Job.h"

#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QLocale>
#include <set>

namespace fs = platform::fs;

namespace {

void say(VnState& st, const QString& text)
{
    st.ui().showMessage(text, false);
}

// complete turns false when a folder below cannot be read (or the count was stopped).
std::int64_t treeBytes(const fs::OpenFolder& dir, std::set<std::pair<std::uint64_t, std::uint64_t>>& seen,
                       const std::atomic<bool>* stop, bool& complete)
{
    // A folder is known by its identity, not its path. One met again adds 0, which ends loops made
    // by links and keeps a folder reached in two ways from counting twice.
    if (!seen.insert(dir.identity()).second)
        return 0;
    std::vector<fs::OpenFolder::Item> files, folders;
    dir.list(files, folders, false);
    std::int64_t bytes = 0;
    for (const auto& f : files) {
        std::int64_t length = 0;
        if (dir.stat(f, &length, nullptr))
            bytes += std::max<std::int64_t>(0, length);
    }
    for (const auto& sub : folders) {
        // Looked at before each subfolder, so the files directly in the current folder are still
        // added before a stop takes effect.
        if (stop && stop->load()) {
            complete = false;
            return bytes;
        }
        try {
            // An error in opening or listing the child is caught here, one level up, and costs
            // only that branch.
            const fs::OpenFolder child(dir, sub, true);
            bytes += treeBytes(child, seen, stop, complete);
        } catch (const platform::Error&) {
            // The rest still counts, but the total is not the folder's size.
            complete = false;
        }
    }
    return bytes;
}

// A value other than ReadOnly or Hidden is named "system", so pass exactly one of the three bits.
const char* attributeName(int bit)
{
    return bit == fs::ReadOnly ? "read-only" : bit == fs::Hidden ? "hidden" : "system";
}

} // namespace

void OpenPropertiesWindow(VnState& st)
{
    st.ui().showPropertiesWindow();
}

// An empty label drops the bracketed part, and a negative free figure is shown as 0.
QString DriveLineText(QChar drive, const QString& label, std::int64_t total, std::int64_t free)
{
    if (total <= 0)
        total = 2147483648LL;
    QString line = QString(drive) + QStringLiteral(": ");
    if (!label.isEmpty())
        line += QStringLiteral(" (") + label + QStringLiteral("), ");
    return line + FormatBytes(total) + QStringLiteral(" total, ") + FormatBytes(std::max<std::int64_t>(0, free))
           + QStringLiteral(" free");
}

QString PropsSizeText(std::int64_t size)
{
    return FormatBytes(size) + QStringLiteral(" byte") + PluralSuffix(size);
}

// An empty panel gives the drive view, a selection the several view, and otherwise the entry under
// the cursor decides between file and folder. An error is reported, but what was filled in before
// it stays and the drive part is still completed.
PropsModel LoadProps(VnState& st)
{
    PropsModel m;
    const int p = st.ActivePanel;
    PanelState& ps = st.Panel[std::size_t(p)];
    m.drive = ps.PanelPath.isEmpty() ? QChar(u'C') : ps.PanelPath[0].toUpper();
    const bool empty = IsEmptyPanel(st, p);
    try {
        if (empty) {
            m.view = PropsView::DriveOnly;
        } else if (ps.selectedCount() != 0) {
            m.view = PropsView::Several;
            m.caption = QStringLiteral("Selected:");
            m.text1 = FilesText(ps.selectedCount()) + QStringLiteral(" in ") + ps.PanelPath;
            m.setAttribVisible = true;
            for (std::size_t e = 0; e < ps.Record.Names.size(); ++e) {
                const QString& name = ps.Record.Names[e];
                if (!ps.isSelected(std::int64_t(e)) || name == QLatin1String(".."))
                    continue;
                if (!fs::isFolder(ps.PanelPath + name))
                    continue;
                // A folder among the selection takes the attributes away, counted or not.
                m.folderSelected = true;
                // A size of -1 marks a folder not counted yet. The entry index goes along so that
                // FinishProps() can store the result in the right place.
                if (ps.Record.Sizes[e] == -1)
                    m.folders.push_back({std::int64_t(e), ps.PanelPath + name});
            }
        } else {
            m.caption = QStringLiteral("Filename:");
            m.path = ps.PanelPath + SlotCaption(st, p, ps.CursorSlot);
            m.text1 = m.path;
            // A negative result, meaning the attributes could not be read, becomes 0 so that no
            // bit appears set. For a link, only the Directory bit is then kept from this value: a
            // read-only link to a folder ends as Directory | ReadOnly and gets the folder view.
            m.attributes = std::max(0, fs::attributes(m.path));
            // A link shows its own attributes: the ones of what it points to are not this
            // entry's to change.
            if (fs::isLink(m.path))
                m.attributes = (m.attributes & fs::Directory) | (std::max(0, fs::linkAttributes(m.path)) & ~fs::Directory);
            if (m.attributes & fs::Directory) {
                m.view = PropsView::Folder;
                m.attributesEnabled = false;
                const std::int64_t e = SlotEntry(st, p, ps.CursorSlot);
                // A size counted earlier is reused; an index outside the list counts as unknown
                // and leads to a new count.
                const std::int64_t cached =
                    e >= 0 && std::size_t(e) < ps.Record.Sizes.size() ? ps.Record.Sizes[std::size_t(e)] : -1;
                if (cached >= 0) {
                    m.size = cached;
                } else {
                    m.counting = true;
                    m.folders.push_back({e, m.path});
                }
            } else {
                m.view = PropsView::File;
                m.size = std::max<std::int64_t>(0, fs::fileLength(m.path));
            }
            const QDateTime t = fs::lastWriteTime(m.path);
            if (!t.isValid())
                throw platform::Error(ENOENT, QStringLiteral("File not found"));
            m.dateText = GeneralDateText(t);
        }
    } catch (const platform::Error& e) {
        say(st, e.description());
    }
    // With nothing to count, FinishProps() will not be called, so the attributes are disabled
    // here. Otherwise size holds the bytes known so far and FinishProps() does the disabling.
    if (m.view == PropsView::Several) {
        m.counting = !m.folders.empty();
        m.size = ps.selectedBytes();
        if (m.folderSelected && !m.counting)
            m.attributesEnabled = false;
    }
    // The window adds " byte" and the plural ending, which completes this unfinished sentence too.
    m.sizeText = m.counting ? QStringLiteral("Counting size in") : FormatBytes(m.size);
    UpdateInfoLine(st, p);

    m.cdRom = fs::driveType(m.drive) == fs::DriveCdRom;
    if (m.cdRom)
        m.attributesEnabled = false;
    m.total = std::max<std::int64_t>(0, DriveTotalBytes(QString(m.drive)));
    m.free = std::max<std::int64_t>(0, DriveFreeBytes(QString(m.drive)));
    m.label = fs::volumeLabel(m.drive);
    m.driveLine = DriveLineText(m.drive, m.label, m.total, m.free);
    return m;
}

// Meant to run once for each load: every counted size is handed to the panel's selection total,
// and a second call would hand it over again. Fewer sizes than folders also make the result
// incomplete.
void FinishProps(VnState& st, PropsModel& m, const std::vector<std::int64_t>& sizes)
{
    PanelState& ps = st.Panel[std::size_t(st.ActivePanel)];
    m.incomplete = sizes.size() < m.folders.size();
    for (std::size_t i = 0; i < m.folders.size() && i < sizes.size(); ++i) {
        const std::int64_t e = m.folders[i].first;
        const std::int64_t bytes = sizes[i];
        if (bytes < 0) {
            // Not counted: Sizes stays unknown, so no size is shown for it and the next
            // count tries again.
            m.incomplete = true;
            continue;
        }
        // The index was taken at loading time, so it is checked against the list as it is now.
        if (e >= 0 && std::size_t(e) < ps.Record.Sizes.size())
            ps.Record.Sizes[std::size_t(e)] = bytes;
        if (m.view == PropsView::Several)
            ps.addCountedFolderBytes(bytes);
        else
            m.size = bytes;
    }
    if (m.view == PropsView::Several) {
        // The total comes from the panel, so files and folders counted earlier are included. With
        // 300 bytes of files, one folder of 500 and one unreadable, the text says at least 800.
        m.size = ps.selectedBytes();
        if (m.folderSelected)
            m.attributesEnabled = false;
    }
    m.counting = false;
    if (!m.incomplete)
        m.sizeText = FormatBytes(m.size);
    else if (m.view == PropsView::Several)
        m.sizeText = QStringLiteral("At least ") + PropsSizeText(m.size) + QStringLiteral(" (incomplete)");
    else
        m.sizeText = QStringLiteral("Incomplete: a folder cannot be read");
    UpdateInfoLine(st, st.ActivePanel);
}

bool SetOneAttribute(const QString& path, int bit, bool on, QString* message)
{
    // Of a link, its own: nothing is set through it (the platform refuses).
    const int a = fs::linkAttributes(path);
    bool ok = a >= 0;
    if (ok) {
        try {
            // Only the given bit changes: clearing Hidden in ReadOnly | Hidden passes ReadOnly.
            // Directory tells what the entry is and is therefore left out.
            fs::setAttributes(path, ((on ? a | bit : a & ~bit)) & ~fs::Directory);
            // What the disk holds afterwards decides, not what was asked.
            const int now = fs::linkAttributes(path);
            ok = now >= 0 && bool(now & bit) == on;
        } catch (const platform::Error&) {
            ok = false;
        }
    }
    if (!ok && message)
        *message = QStringLiteral("Cannot set ") + QLatin1String(attributeName(bit))
                   + QStringLiteral(" attribute");
    return ok;
}

// Stops at the first entry that fails; the entries before it keep their new attributes.
bool SetSelectedAttributes(VnState& st, int bits, QString* message)
{
    PanelState& ps = st.Panel[std::size_t(st.ActivePanel)];
    bits &= fs::ReadOnly | fs::Hidden | fs::System;
    for (std::size_t e = 0; e < ps.Record.Names.size(); ++e) {
        const QString& name = ps.Record.Names[e];
        if (!ps.isSelected(std::int64_t(e)) || name == QLatin1String(".."))
            continue;
        const QString path = ps.PanelPath + name;
        try {
            fs::setAttributes(path, bits);
            const int now = fs::linkAttributes(path);
            // By Unix custom a leading dot alone makes a name hidden, whatever was asked. Hidden
            // is therefore not compared for such names: clearing all bits on ".profile" succeeds
            // even if it still reads as hidden.
            const int mask = fs::ReadOnly | fs::System | (name.startsWith(u'.') ? 0 : int(fs::Hidden));
            if (now < 0 || (now & mask) != (bits & mask))
                throw platform::Error(0, QStringLiteral("The attributes did not change"));
        } catch (const platform::Error& err) {
            // The entry that stopped it is named: the selection may be long.
            if (message)
                *message = QStringLiteral("File system error #") + QString::number(err.code())
                           + QStringLiteral(": ") + err.description() + QStringLiteral("\r\n") + path;
            return false;
        }
    }
    if (message)
        *message = QStringLiteral("Attributes successfully set on ") + FilesText(ps.selectedCount());
    return true;
}

QString SetDriveLabel(QChar drive, const QString& typed)
{
    // "HOLIDAYPICTURES" is passed on as "HOLIDAYPICT".
    fs::setVolumeLabel(drive, typed.left(11));
    return fs::volumeLabel(drive);
}

std::int64_t CountTreeBytes(const QString& folder, const std::atomic<bool>* stop, bool* complete)
{
    // The set is new for each call, so a folder linked from two separately counted folders is
    // included in both sizes.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    // Opened outside any try: a root that cannot be read throws to the caller, while a failure
    // further down only clears complete.
    const fs::OpenFolder root(folder);
    bool all = true;
    const std::int64_t bytes = treeBytes(root, seen, stop, all);
    if (complete)
        *complete = all;
    return bytes;
}

// Held jointly by the FolderSizeCount and its counting function. The lock guards sizes; stop is
// atomic and is read without it.
struct FolderSizeCount::Shared {
    std::mutex lock;
    std::vector<std::int64_t> sizes;
    std::atomic<bool> stop{false};
};

FolderSizeCount::FolderSizeCount(std::vector<QString> folders)
    : shared_(std::make_shared<Shared>()), done_(std::make_shared<std::atomic<bool>>(false))
{
    // Must come before the lambda below, which moves folders away. The -1 stays for a folder the
    // count never reaches.
    shared_->sizes.assign(folders.size(), -1);
    auto count = [s = shared_, d = done_, folders = std::move(folders)] {
        for (std::size_t i = 0; i < folders.size() && !s->stop.load(); ++i) {
            std::int64_t bytes = -1;
            try {
                bool complete = false;
                // A stop also clears complete, so a half-counted folder is stored as -1 rather
                // than as too small a size.
                bytes = CountTreeBytes(folders[i], &s->stop, &complete);
                if (!complete)
                    bytes = -1;   // a part could not be read: not the folder's size
            } catch (const platform::Error&) {
            }
            // Held only while storing, not while counting, so sizes() does not wait for a whole
            // tree.
            std::lock_guard<std::mutex> g(s->lock);
            s->sizes[i] = bytes;
        }
        // Set after the last size is stored: once done() is true, sizes() is final.
        d->store(true);
    };
    job_ = std::make_unique<platform::Job>([count](platform::JobContext&) { count(); });
    job_->start();
    // A job that has finished without setting done_ did not run the count. It then runs here, and
    // the constructor returns only after it ends.
    if (job_->finished() && !done_->load())
        count();   // no thread to spare: count them now
}

FolderSizeCount::~FolderSizeCount()
{
    // Set before the job is released, so the count leaves at its next check and the wait stays
    // short.
    shared_->stop.store(true);
    job_.reset();   // asks it to stop and waits for its end
}

std::vector<std::int64_t> FolderSizeCount::sizes() const
{
    std::lock_guard<std::mutex> g(shared_->lock);
    return shared_->sizes;
}

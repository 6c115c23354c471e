/*
 * Builds the two-line text under a panel: the entry at a slot with its size, date and selection
 * totals, then the drive's free space. Both entry points lead to one routine that settles panel
 * and slot, composes the text and hands it to the window, or hands over an empty text if any part
 * fails. Folder sizes come from a recursive walk and are kept in the panel's record, where -1
 * means not counted yet. Some steps move the process's current folder, which relative folder names
 * depend on.
 */
#include "InfoLine.h"

#include "PanelGrid.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QByteArray>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace fs = platform::fs;

namespace {

const QString kBlanks3 = QStringLiteral("   ");

// The hourglass for the length of a count.
struct BusyPointer {
    explicit BusyPointer(VnState& st) : st(st) { st.ui().setBusy(true); }
    // Being a destructor, this also takes the hourglass away when the count ends in an exception.
    ~BusyPointer() { st.ui().setBusy(false); }
    VnState& st;
};

// A folder argument as a full classic path: relative names mean the current folder.
QString fullFolder(const QString& folder)
{
    // With C: as the current drive and C:\Work as the current folder, "D:\x" stays, "\x" becomes
    // "C:\x" and "x" becomes "C:\Work\x".
    if (folder.size() >= 2 && folder[1] == QLatin1Char(':'))
        return folder;
    if (folder.startsWith(QLatin1Char('\\')))
        return QString(fs::currentDrive()) + QLatin1Char(':') + folder;
    return AddBackslash(fs::currentFolder()) + folder;
}

// The host folder a classic folder really is, byte for byte (a name need not be UTF-8),
// so that a link back up the tree is not walked twice; empty when it cannot be told.
QByteArray realFolder(const QString& classic)
{
    try {
        const QByteArray host = fs::hostPath(classic);
        // realpath with a null buffer allocates its result with malloc, so it must be released
        // with free, not delete. It returns null on failure, which becomes an empty array here.
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(host.constData(), nullptr),
                                                         &std::free);
        return real ? QByteArray(real.get()) : QByteArray();
    } catch (const platform::Error&) {
        return {};
    }
}

// Sums the files of the folder, then calls itself for each subfolder with the same set. A real
// folder met a second time through a link adds 0, which also ends loops.
std::int64_t treeBytes(const QString& folder, QSet<QByteArray>& seen)
{
    const QByteArray real = realFolder(folder);
    // A folder whose real path cannot be told is still counted, but not remembered.
    if (!real.isEmpty()) {
        if (seen.contains(real))
            return 0;
        seen.insert(real);
    }
    const QString base = AddBackslash(folder);
    std::int64_t bytes = 0;
    for (const fs::Entry& f : fs::listFiles(base, QStringLiteral("*"), true, true))
        bytes += std::max<std::int64_t>(0, f.length);
    for (const fs::Entry& d : fs::listFolders(base))
        bytes += treeBytes(base + d.name, seen);
    return bytes;
}

// The first line for the entry of slot s; throws when a part of it cannot be had.
QString firstLine(VnState& st, int p, std::int64_t slot, bool count)
{
    PanelState& ps = st.Panel[p];
    std::vector<std::int64_t>& sizes = ps.Record.Sizes;
    // Turns a screen slot into an index in the record: with 20 rows, first column 2 and slot 3 it
    // is 3 + 2 * 20 = 43.
    const std::int64_t e = slot + ps.FirstColumn * Rows(st);
    if (e < 0 || std::size_t(e) >= sizes.size())
        throw platform::Error(0, QStringLiteral("Subscript out of range"));
    const QString caption = ps.Record.Names[std::size_t(e)];
    QString line;
    if (caption == QLatin1String("..")) {
        // The parent's path is found by stepping into the panel's folder and then up. The last
        // step returns to the panel's folder, so the current folder is not left on the parent.
        fs::setCurrentFolder(ps.PanelPath);
        fs::setCurrentFolder(QStringLiteral(".."));
        line = QStringLiteral("Move to ") + fs::currentFolder();
        fs::setCurrentFolder(ps.PanelPath);
        // The size beside ".." is that of the panel's own folder, not of the parent. It is stored
        // in the record, so a later call finds it without another walk; 0 is a valid result and is
        // not counted again.
        if (count && sizes[std::size_t(e)] == -1)
            sizes[std::size_t(e)] = CountFolderSize(st, ps.PanelPath, true);
        if (sizes[std::size_t(e)] != -1)
            line += kBlanks3 + FormatBytes(sizes[std::size_t(e)]);
        return line + SelectionPart(st, p);
    }
    const QString path = ps.PanelPath + caption;
    if (!fs::exists(path))
        throw platform::Error(ENOENT, QStringLiteral("File not found"));
    line = FileNamePart(fs::canonicalSpelling(path));
    if (fs::isFolder(path)) {
        if (count && sizes[std::size_t(e)] == -1) {
            // The caption is a relative name, which CountFolderSize completes from the current
            // folder, so that must be the panel's folder first.
            fs::setCurrentFolder(ps.PanelPath);
            sizes[std::size_t(e)] = CountFolderSize(st, caption, true);
        }
        if (sizes[std::size_t(e)] != -1)
            line += kBlanks3 + FormatBytes(sizes[std::size_t(e)]);
    } else {
        // A file's length is read from the disk now, not taken from the record; a negative one
        // shows as 0.
        line += kBlanks3 + FormatBytes(std::max<std::int64_t>(0, fs::fileLength(path)));
    }
    if (st.S.ShowFileDateTime) {
        const QDateTime t = fs::lastWriteTime(path);
        if (!t.isValid())
            throw platform::Error(ENOENT, QStringLiteral("File not found"));
        line += kBlanks3 + GeneralDateText(t);
    }
    return line + SelectionPart(st, p);
}

// Panel 0 means the active one and a negative slot the cursor's. If the first slot has no caption,
// or the program is busy, the line stays as it was.
void updateInfoLine(VnState& st, int p, std::int64_t slot, bool count, bool askPointer)
{
    if (p == 0)
        p = st.ActivePanel;
    if (p != 1 && p != 2)
        return;
    if ((askPointer && st.ui().pointerBusy()) || st.busy() || SlotCaption(st, p, 0).isEmpty())
        return;
    PanelState& ps = st.Panel[p];
    if (slot < 0)
        slot = ps.CursorSlot;
    QString text;
    try {
        text = firstLine(st, p, slot, count) + QStringLiteral("\r\n")
               + FormatBytes(DriveFreeBytes(ps.PanelDrive)) + QStringLiteral(" free");
    } catch (...) {
        // A failure in either line blanks both, so no half-made text is shown.
        text.clear();
    }
    st.ui().setPanelInfo(p, text);
}

} // namespace

void UpdateInfoLine(VnState& st, int p, std::int64_t slot, bool count)
{
    updateInfoLine(st, p, slot, count, true);
}

void UpdateInfoLineHook(VnState& st, int p)
{
    // Takes the cursor's slot, starts no folder count and, unlike UpdateInfoLine, goes on while
    // the pointer is busy.
    updateInfoLine(st, p, -1, false, false);
}

QString SelectionPart(const VnState& st, int p)
{
    const PanelState& ps = st.Panel[p];
    // With nothing selected the part is empty; otherwise it starts with its own comma, so callers
    // can append it as it is.
    if (ps.selectedCount() == 0)
        return {};
    return QStringLiteral(",    ") + FormatBytes(ps.selectedBytes()) + QStringLiteral(" byte")
           + PluralSuffix(ps.selectedBytes()) + QStringLiteral(" in ")
           + QString::number(ps.selectedCount()) + QStringLiteral(" selected file")
           + PluralSuffix(ps.selectedCount());
}

std::int64_t CountFolderSize(VnState& st, const QString& folder, bool progress)
{
    BusyPointer busy(st);
    if (progress) {
        st.ui().setPanelInfo(st.ActivePanel, QStringLiteral("Counting size of ") + folder);
        // Lets the window paint the message before the walk, which handles no events until it
        // ends.
        st.ui().processEvents();
    }
    const QString full = fullFolder(folder);
    if (!fs::isFolder(full))
        throw platform::Error(ENOENT, QStringLiteral("Path not found"), platform::Error::Category::PathNotFound);
    QSet<QByteArray> seen;
    return treeBytes(full, seen);
}

QString CountFolderSizeText(VnState& st, const QString& folder, bool progress)
{
    return FormatBytes(CountFolderSize(st, folder, progress)) + QStringLiteral("    ");
}

QChar DriveLetter(const QString& drive)
{
    // An empty text, "0" and "\" all mean the current drive; otherwise the first character counts,
    // so "d:\x" gives "D".
    if (drive.isEmpty() || drive == QLatin1String("0") || drive == QLatin1String("\\"))
        return fs::currentDrive();
    return drive[0].toUpper();
}

std::int64_t DriveFreeBytes(const QString& drive)
{
    return std::max<std::int64_t>(0, fs::freeBytes(DriveLetter(drive)));
}

std::int64_t DriveTotalBytes(const QString& drive)
{
    // A negative answer becomes 0, which the CD-ROM tooltip reads as no disc.
    return std::max<std::int64_t>(0, fs::totalBytes(DriveLetter(drive)));
}

QString DriveTypeCode(const QString& drive)
{
    return QString::number(fs::driveType(DriveLetter(drive)));
}

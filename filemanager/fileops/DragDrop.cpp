// Drag and drop of file lists onto and out of the panels.
#include "DragDrop.h"

#include "PathOps.h"
#include "Replace.h"
#include "Transfer.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include <QMimeData>

namespace fs = platform::fs;

namespace {

const QString kLfCr = QStringLiteral("\n\r");
const char* const kUriList = "text/uri-list";

// A file:// URL over the raw bytes: everything but the unreserved characters and "/"
// is percent-encoded, so any byte survives the round trip.
QByteArray fileUrl(const QByteArray& host)
{
    return QByteArrayLiteral("file://") + host.toPercentEncoding("/");
}

// The host path of one line of a uri-list; empty for anything but a local file.
QByteArray hostOfUri(QByteArray line)
{
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#'))
        return {};
    if (!line.startsWith("file:"))
        return {};
    line = line.mid(5);
    if (line.startsWith("//")) {
        // file://host/path: only this machine's files ("" or "localhost").
        const int slash = line.indexOf('/', 2);
        if (slash < 0)
            return {};
        const QByteArray authority = line.mid(2, slash - 2);
        if (!authority.isEmpty() && authority != "localhost")
            return {};
        line = line.mid(slash);
    }
    if (!line.startsWith('/'))
        return {};
    // A NUL would cut the name short on its way to the system, so that another file than
    // the one named is copied or deleted: such a line names nothing.
    QByteArray host = QByteArray::fromPercentEncoding(line);
    if (!host.startsWith('/') || host.contains('\0'))
        return {};
    return host;
}

// The effect of dropping files whose first is firstFile (empty: none to drop).
int decideEffect(const VnState& st, int p, const QString& firstFile, Qt::KeyboardModifiers mods, int offered)
{
    if (firstFile.isEmpty())
        return DropNone;
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                            | Qt::MetaModifier);
    int effect;
    if (m == Qt::ShiftModifier)
        effect = DropMove;
    else if (m == Qt::ControlModifier)
        effect = DropCopy;
    else if (m == Qt::NoModifier)
        effect = SameDrive(firstFile, st.Panel[p].PanelDrive) ? DropMove : DropCopy;
    else
        // Copy and then move the same files makes no sense: such a drop is refused.
        effect = offered == DropCopy || offered == DropMove ? offered : DropNone;
    // Only what the source offers.
    return (effect & offered) ? effect : DropNone;
}

// The dropped files worth copying: none empty or ending in "..".
std::vector<TransferItem> itemsOf(const std::vector<QString>& files)
{
    std::vector<TransferItem> items;
    for (QString f : files) {
        while (f.size() > 3 && f.endsWith(QLatin1Char('\\')))
            f.chop(1);
        if (f.isEmpty() || f.endsWith(QLatin1String("..")) || f.size() <= 3)
            continue;   // nothing, a parent link, or a drive root
        items.push_back({f, FileNamePart(f)});
    }
    return items;
}

} // namespace

namespace {

// Calls each(host) for the local files of a uri-list in order, line by line, until it
// returns false: a drag move asks only as far as it needs of a long list.
template <class Each>
void forEachDroppedHost(const QMimeData* data, const Each& each)
{
    if (!data || !data->hasFormat(QLatin1String(kUriList)))
        return;
    const QByteArray list = data->data(QLatin1String(kUriList));
    for (qsizetype from = 0; from < list.size();) {
        qsizetype end = list.indexOf('\n', from);
        if (end < 0) end = list.size();
        const QByteArray host = hostOfUri(list.mid(from, end - from));
        from = end + 1;
        if (!host.isEmpty() && !each(host))
            return;
    }
}

} // namespace

std::vector<QByteArray> DroppedHostPaths(const QMimeData* data)
{
    std::vector<QByteArray> out;
    forEachDroppedHost(data, [&](const QByteArray& host) {
        out.push_back(host);
        return true;
    });
    return out;
}

bool HoldsFileList(const QMimeData* data)
{
    bool any = false;
    forEachDroppedHost(data, [&](const QByteArray&) {
        any = true;
        return false;
    });
    return any;
}

namespace {

// A dropped host path as a classic one; empty when it lies on no drive.
QString droppedClassic(QByteArray host)
{
    while (host.size() > 1 && host.endsWith('/'))
        host.chop(1);
    return fs::classicPath(host);
}

// The first dropped file on a drive: all a drag over a panel needs to decide its effect,
// without looking up every one of a long list on each move.
QString firstDroppedFile(const QMimeData* data)
{
    QString first;
    forEachDroppedHost(data, [&](const QByteArray& host) {
        first = droppedClassic(host);
        return first.isEmpty();
    });
    return first;
}

} // namespace

std::vector<QString> DroppedFiles(const QMimeData* data)
{
    std::vector<QString> out;
    for (const QByteArray& host : DroppedHostPaths(data)) {
        const QString classic = droppedClassic(host);
        if (!classic.isEmpty())
            out.push_back(classic);
    }
    return out;
}

void SetFileList(QMimeData* data, const std::vector<QString>& classicPaths)
{
    QByteArray uris, text;
    for (const QString& path : classicPaths) {
        QByteArray host;
        try {
            host = fs::hostPath(path);
        } catch (const platform::Error&) {
            continue;
        }
        uris += fileUrl(host) + "\r\n";
        if (!text.isEmpty())
            text += '\n';
        text += host;
    }
    data->setData(QLatin1String(kUriList), uris);
    data->setData(QStringLiteral("text/plain"), text);
}

std::vector<QString> StartEntryDrag(const VnState& st, int p, std::int64_t slot)
{
    const PanelState& ps = st.Panel[std::size_t(p)];
    const QString caption = SlotCaption(st, p, slot);
    if (caption.isEmpty() || caption == QLatin1String(".."))
        return {};
    std::vector<QString> files;
    if (ps.selectedCount() > 0) {
        const auto& names = ps.Record.Names;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] != QLatin1String("..") && st.Panel[p].isSelected(std::int64_t(i)))
                files.push_back(ps.PanelPath + names[i]);
    } else {
        files.push_back(ps.PanelPath + caption);
    }
    return files;
}

bool CompleteEntryDrag(int effect)
{
    return (effect & DropMove) != 0;
}

int DragOverPanel(const VnState& st, int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                  int offered)
{
    return decideEffect(st, p, firstDroppedFile(data), mods, offered);
}

int DropFiles(VnState& st, int p, const QMimeData* data, Qt::KeyboardModifiers mods, int offered)
{
    const std::vector<QString> files = DroppedFiles(data);
    const int effect = decideEffect(st, p, files.empty() ? QString() : files.front(), mods, offered);
    if (effect == DropNone)
        return DropNone;
    const std::vector<TransferItem> items = itemsOf(files);
    const QString to = AddBackslash(st.Panel[std::size_t(p)].PanelPath);
    const std::size_t n = files.size();
    const bool copy = effect == DropCopy;
    QString failure;
    {
        // The first failure ends the drop: a long list of missing files is one box, not one
        // per file, and it says how much was left.
        std::vector<ItemResult> results;
        int heldCount = 0;
        const auto tried = [&] {
            std::size_t n = 0;
            for (std::size_t i = 0; i < results.size(); ++i)
                if (results[i].outcome != ItemOutcome::NotReached) n = i + 1;
            return n;
        };
        try {
            const bool whole = RunFileJob(
                st, (copy ? QStringLiteral("Copying ") : QStringLiteral("Moving ")) + FilesText(std::int64_t(n))
                        + QStringLiteral(" to ") + to + kLfCr
                        + (copy ? QStringLiteral("please wait ...") : QStringLiteral("please wait...")),
                [&](FileJob& job) {
                    job.holdFailures = true;
                    Overwrite overwrite = Overwrite::NotAsked;   // one state for the whole drop
                    bool w;
                    if (copy) {
                        std::vector<QString> paths;
                        for (const TransferItem& item : items) paths.push_back(item.source);
                        CountForProgress(job, paths);
                        w = CopyItems(job, items, to, overwrite, results, true);
                    } else {
                        CountMoveForProgress(job, items, to);
                        w = MoveItems(job, items, to, overwrite, results);
                    }
                    heldCount = job.heldFailures();
                    if (heldCount > 0) failure = job.firstHeldFailure();
                    return w;
                });
            if (!whole && heldCount == 0)
                return effect;   // refused or cancelled: what was done stays, no re-read
            if (whole) ReadBothPanels(st);
        } catch (const platform::Error& e) {
            // The notice has gone; what the drop did before the failure shows.
            ReadBothPanels(st);
            if (failure.isEmpty()) failure = e.description();
        }
        if (!failure.isEmpty()) {
            const std::size_t done = tried();
            const std::size_t left = items.size() > done ? items.size() - done : 0;
            if (left > 0)
                failure += QStringLiteral("\r\n\r\nThe drop ended there: ") + FilesText(std::int64_t(left))
                           + (left == 1 ? QStringLiteral(" was") : QStringLiteral(" were"))
                           + (copy ? QStringLiteral(" not copied.") : QStringLiteral(" not moved."));
        }
    }
    if (!failure.isEmpty())
        st.ui().messageBox(failure, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    return effect;
}

bool KeyButtonTakesDrop(const VnState& st, int n, const QMimeData* data)
{
    return n == 8 && st.Keys.Bar.layer == 1 && HoldsFileList(data);
}

// Shared steps of copy and move.
#include "CopySupport.h"

#include "FileJob.h"

#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/PanelRecord.h"
#include "core/UiPort.h"

#include <QHash>

namespace fs = platform::fs;

// Answers the side questions of a copy: room on the drive, an attribute to clear, and which
// entries to select again once the panel has been re-read.
std::int64_t FreeBytesOn(const QString& path)
{
    if (path.size() < 2 || path[1] != QLatin1Char(':')) return 0;
    const std::int64_t free = fs::freeBytes(path[0].toUpper());
    // A negative answer becomes 0, so a caller comparing sizes asks about space.
    return free < 0 ? 0 : free;
}

bool GoOnWithoutSpace(UiPort& ui)
{
    return ui.messageBox(
               QStringLiteral("Sorry, but there is not enough space on the destination drive. Continue anyway?"),
               QStringLiteral("Not enough disk space"), MsgButtons::YesNo, MsgIcon::Question)
           == MsgResult::Yes;
}

void ClearCdReadOnly(const FileJob& job, const QString& copy, const QString& source)
{
    if (!job.clearsReadOnlyFrom(source)) return;
    const int a = fs::attributes(copy);
    // Tested for negative first: -1 has every bit set and would pass the ReadOnly test.
    if (a < 0 || !(a & fs::ReadOnly)) return;
    try {
        fs::setAttributes(copy, a & ~(fs::ReadOnly | fs::Directory));
    } catch (const platform::Error&) {
        // the copy is whole; only its attribute stays
    }
}

void Reselect(PanelState& ps, const std::vector<QString>& names)
{
    if (names.empty()) return;
    // Each name's first entry, found once: a failure of many files stays linear.
    const std::vector<QString>& now = ps.Record.Names;
    QHash<QString, std::size_t> first;
    first.reserve(qsizetype(now.size()));
    // Runs backwards so the lowest index is inserted last and wins: for A, B, A the entry A ends
    // at 0.
    for (std::size_t i = now.size(); i-- > 0;) first.insert(now[i], i);
    for (const QString& n : names) {
        const auto it = first.constFind(n);
        // A name missing from the new listing is skipped.
        if (it != first.constEnd()) ps.select(std::int64_t(*it));
    }
}

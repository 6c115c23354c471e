// Folder listings: the file list with patterns and hidden/system switches, the
// sub-folders, and removal of the files matching a pattern.
#include "fs_internal.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

namespace {

// Keeps the name as the raw bytes readdir gave beside the Entry handed to callers, so that
// removeMatching can unlink by the exact bytes rather than by the display name.
struct HostEntry {
    QByteArray name;
    Entry entry;
};

// Every entry of a folder except "." and "..", with attributes; throws when it cannot be read.
std::vector<HostEntry> readFolder(const QString& folder, QByteArray* hostFolder = nullptr)
{
    const Resolved r = resolve(folder);
    const QByteArray host = r.host();
    DIR* d = r.allExist() ? ::opendir(host.constData()) : nullptr;
    // When allExist() is false, opendir never ran and errno would hold something unrelated, so
    // ENOENT is given instead.
    if (!d) fail(r.allExist() ? errno : ENOENT, r, Target::Folder);
    std::vector<HostEntry> out;
    while (dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray path = join(host, name);
        struct stat st;
        if (!statEntry(path, &st)) continue;  // vanished meanwhile
        HostEntry h;
        h.name = name;
        h.entry.name = displayName(name);
        h.entry.attributes = attributesOf(path, name, st);
        h.entry.length = S_ISDIR(st.st_mode) ? 0 : st.st_size;
        // Widened to 64 bits before multiplying; the nanoseconds are cut to whole milliseconds, so
        // 5 s and 123456789 ns become 5123.
        h.entry.lastWrite = QDateTime::fromMSecsSinceEpoch(
            std::int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
        out.push_back(std::move(h));
    }
    ::closedir(d);
    // Alphabetical without case, ties by exact spelling: a fixed order on every file system.
    std::sort(out.begin(), out.end(), [](const HostEntry& a, const HostEntry& b) {
        // "a.txt" and "A.txt" compare equal here, so the raw bytes decide and "A.txt" comes first;
        // std::sort alone keeps no order among equals.
        const int c = a.entry.name.compare(b.entry.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    if (hostFolder) *hostFolder = host;
    return out;
}

QStringList splitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) out.append(p.trimmed());
    // Text with no pattern left, such as "" or " ; ", falls back to "*".
    if (out.isEmpty()) out.append(QStringLiteral("*"));
    return out;
}

std::vector<HostEntry> matchingFiles(const QString& folder, const QString& patterns,
                                     bool includeHidden, bool includeSystem,
                                     QByteArray* hostFolder = nullptr)
{
    const QStringList pats = splitPatterns(patterns);
    std::vector<HostEntry> out;
    for (HostEntry& h : readFolder(folder, hostFolder)) {
        const int a = h.entry.attributes;
        // Folders are dropped whatever the switches say; a file that is both hidden and system
        // needs both switches on.
        if ((a & Directory) || ((a & Hidden) && !includeHidden) || ((a & System) && !includeSystem))
            continue;
        // any_of stops at the first fitting pattern, so a file that fits several is still listed
        // once.
        if (std::any_of(pats.begin(), pats.end(),
                        [&](const QString& p) { return wildcardMatch(p, h.entry.name); }))
            out.push_back(std::move(h));
    }
    return out;
}

} // namespace

std::vector<Entry> listFiles(const QString& folder, const QString& patterns,
                             bool includeHidden, bool includeSystem)
{
    std::vector<Entry> out;
    for (HostEntry& h : matchingFiles(folder, patterns, includeHidden, includeSystem))
        out.push_back(std::move(h.entry));
    return out;
}

// Hidden and system folders are included, as no switch filters them here.
std::vector<Entry> listFolders(const QString& folder)
{
    std::vector<Entry> out;
    for (HostEntry& h : readFolder(folder))
        if (h.entry.attributes & Directory) out.push_back(std::move(h.entry));
    return out;
}

int removeMatching(const QString& folderAndPattern)
{
    // The later of the two separators wins: "C:\tmp\*.bak" is cut at 6 into "C:\tmp\" and "*.bak".
    qsizetype cut = std::max(folderAndPattern.lastIndexOf(u'\\'), folderAndPattern.lastIndexOf(u'/'));
    // With a drive but no separator the colon ends the folder part: "C:*.tmp" gives "C:" and
    // "*.tmp".
    if (cut < 0 && folderAndPattern.size() >= 2 && folderAndPattern[1] == u':') cut = 1;
    const QString folder = cut < 0 ? QString() : folderAndPattern.left(cut + 1);
    const QString pattern = folderAndPattern.mid(cut + 1);
    QByteArray host;
    int removed = 0;
    // The listing is complete before the first unlink, and host is the folder it was read from. A
    // file that cannot be removed is skipped and not counted.
    for (const HostEntry& h : matchingFiles(folder, pattern, true, true, &host))
        if (::unlink(join(host, h.name).constData()) == 0) ++removed;
    return removed;
}

} // namespace platform::fs

// Folders a command fills: names looked up there exactly, else among what the folder held
// before the command, never among what the command has made since.
#include "fs_internal.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <dirent.h>

namespace platform::fs {

struct TargetFolder::Index {
    QByteArray host;
    bool listed = false;
    QHash<QString, QList<QByteArray>> before;   // case-folded display name -> host names
    QSet<QByteArray> made;

    void list()
    {
        listed = true;
        DIR* d = ::opendir(host.constData());
        if (!d) return;
        while (dirent* e = ::readdir(d)) {
            const QByteArray entry(e->d_name);
            if (entry == "." || entry == "..") continue;
            before[displayName(entry).toCaseFolded()].append(entry);
        }
        ::closedir(d);
    }
};

namespace {
// Innermost last; a command seldom holds more than one.
thread_local std::vector<TargetFolder::Index*> held;
} // namespace

TargetFolder::TargetFolder(const QString& classicFolder)
{
    try {
        const detail::Resolved r = detail::resolve(classicFolder);
        struct stat st;
        if (!r.allExist() || ::stat(r.host().constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
        index_ = new Index;
        index_->host = r.host();
        held.push_back(index_);
    } catch (const Error&) {
    }
}

TargetFolder::~TargetFolder()
{
    if (!index_) return;
    held.erase(std::find(held.begin(), held.end(), index_));
    delete index_;
}

namespace detail {

bool targetFolderMatch(const QByteArray& folder, const QString& name, QByteArray* found)
{
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        TargetFolder::Index& x = **it;
        if (x.host != folder) continue;
        if (!x.listed) x.list();
        found->clear();
        const auto same = x.before.constFind(name.toCaseFolded());
        if (same == x.before.constEnd()) return true;
        int count = 0;
        for (const QByteArray& h : *same) {
            struct stat st;
            if (x.made.contains(h) || ::lstat(join(folder, h).constData(), &st) != 0) continue;
            *found = h;
            ++count;
        }
        // Several spellings that differ only in case: none of them is chosen by guess.
        if (count != 1) found->clear();
        return true;
    }
    return false;
}

void claimTarget(const QByteArray& folder, const QByteArray& name)
{
    for (TargetFolder::Index* x : held)
        if (x->host == folder) x->made.insert(name);
}

} // namespace detail
} // namespace platform::fs

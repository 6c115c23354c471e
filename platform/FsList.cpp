// Folder listings: the file list with patterns and hidden/system switches, the
// sub-folders, and removal of the files matching a pattern. One pass over the folder
// serves all of them.
#include "FsInternal.h"
#include "Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

namespace {

QStringList splitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) out.append(p.trimmed());
    if (out.isEmpty()) out.append(QStringLiteral("*"));
    return out;
}

// Every listing folds its patterns once (NameMatcher, below).
using NameFilter = NameMatcher;

void appendUtf8(std::string& out, char32_t v)
{
    if (v < 0x80) {
        out += char(v);
    } else if (v < 0x800) {
        out += char(0xC0 | (v >> 6));
        out += char(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += char(0xE0 | (v >> 12));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    } else {
        out += char(0xF0 | (v >> 18));
        out += char(0x80 | ((v >> 12) & 0x3F));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    }
}

// The order key of a display name, so that sorting compares bytes once per pair instead
// of folding both names again. Each UTF-16 unit is folded the way QString's case-blind
// compare folds it (a low surrogate together with its high one) and written as UTF-8,
// whose byte order is the order of the values.
void appendSortKey(std::string& out, const QString& name)
{
    char32_t last = 0;
    for (const QChar qc : name) {
        const char32_t u = qc.unicode();
        char32_t f;
        if (u < 0x80)
            f = (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
        else if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last))
            f = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(last), char16_t(u)));
        else
            f = QChar::toCaseFolded(u);
        last = u;
        appendUtf8(out, f);
    }
}

int compareBytes(const char* a, std::size_t an, const char* b, std::size_t bn)
{
    const int c = std::memcmp(a, b, std::min(an, bn));
    return c != 0 ? c : (an < bn ? -1 : an > bn ? 1 : 0);
}

// The listings' order of count names: case-blind by display name, ties by host bytes; the
// places of the names in that order.
template <class NameOf, class HostOf>
std::vector<std::size_t> orderOfListing(std::size_t count, const NameOf& nameOf, const HostOf& hostOf)
{
    struct Keyed {
        std::string key;
        QByteArray host;
        std::size_t at;
    };
    std::vector<Keyed> keyed(count);
    for (std::size_t i = 0; i < count; ++i) {
        appendSortKey(keyed[i].key, nameOf(i));
        keyed[i].host = hostOf(i);
        keyed[i].at = i;
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : compareBytes(a.host.constData(), std::size_t(a.host.size()),
                                             b.host.constData(), std::size_t(b.host.size())) < 0;
    });
    std::vector<std::size_t> order;
    order.reserve(count);
    for (const Keyed& k : keyed) order.push_back(k.at);
    return order;
}

struct Scanned {
    Entry entry;
    std::uint32_t chunk;             // the chunk whose pools hold the bytes below
    std::uint32_t nameAt, nameLen;   // host bytes, in the chunk's name pool
    std::uint32_t keyAt, keyLen;     // order key, in the chunk's key pool
};

struct Request {
    bool files = false, folders = false;
    bool includeHidden = false, includeSystem = false;
    bool localTimes = true;
    bool attributes = true;   // false: only what the switches need
    bool stats = true;        // false: no length or time for an entry whose type is known
    bool fileKeys = true;     // false: the files are taken in the folder's order, unsorted
};

// Entries are looked at in chunks of this many, each chunk by one thread, while the
// folder is still being read: the stats and attribute reads of a large folder are one
// system call per entry, most of a listing's time, and they wait on the kernel, not on
// each other.
constexpr std::size_t kChunk = 2048;

// The first 16 bytes of a key as two numbers, high byte first and padded with zeros: they
// order as the bytes do, and a name holds no zero byte, so equal numbers with either key
// no longer than 16 bytes mean equal keys.
struct KeyHead {
    std::uint64_t hi = 0, lo = 0;
    explicit KeyHead(const char* k, std::size_t n)
    {
        for (std::size_t i = 0; i < 16 && i < n; ++i)
            (i < 8 ? hi : lo) |= std::uint64_t(static_cast<unsigned char>(k[i])) << (56 - 8 * (i % 8));
    }
};

struct Found {
    std::uint32_t at, len;   // in the chunk's name pool
    unsigned char type;
    bool nameChecked;        // a file already known to pass the name switches
};

// A run of directory entries as they were read, and what looking at them gave.
struct Chunk {
    std::string names;                 // host names, each followed by a NUL
    std::vector<Found> found;
    std::vector<Scanned> looked;       // same places as found
    std::vector<unsigned char> taken;  // 0 not taken, 1 a file, 2 a folder
    std::string keys;
};

struct Scan {
    QByteArray host;
    std::deque<Chunk> chunks;                    // all full but the last
    std::vector<std::uint32_t> files, folders;   // places: chunk * kChunk + index

    const Scanned& at(std::uint32_t g) const { return chunks[g / kChunk].looked[g % kChunk]; }
    Scanned& at(std::uint32_t g) { return chunks[g / kChunk].looked[g % kChunk]; }
    const char* key(const Scanned& s) const { return chunks[s.chunk].keys.data() + s.keyAt; }
    const char* name(const Scanned& s) const { return chunks[s.chunk].names.data() + s.nameAt; }

    // Alphabetical without case, ties by exact host bytes: a fixed order on every file system.
    std::vector<std::uint32_t> order(const std::vector<std::uint32_t>& taken) const
    {
        struct Item {
            KeyHead head;
            std::uint32_t at;
        };
        std::vector<Item> items;
        items.reserve(taken.size());
        for (std::uint32_t g : taken)
            items.push_back({KeyHead(key(at(g)), at(g).keyLen), g});
        std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
            if (x.head.hi != y.head.hi) return x.head.hi < y.head.hi;
            if (x.head.lo != y.head.lo) return x.head.lo < y.head.lo;
            const Scanned& a = at(x.at);
            const Scanned& b = at(y.at);
            // Past the equal heads the rest of the keys decides, a key that ends there first.
            const std::uint32_t ra = a.keyLen > 16 ? a.keyLen - 16 : 0, rb = b.keyLen > 16 ? b.keyLen - 16 : 0;
            if (ra != 0 || rb != 0) {
                const int c = compareBytes(key(a) + (ra ? 16 : 0), ra, key(b) + (rb ? 16 : 0), rb);
                if (c != 0) return c < 0;
            }
            return compareBytes(name(a), a.nameLen, name(b), b.nameLen) < 0;
        });
        std::vector<std::uint32_t> idx;
        idx.reserve(items.size());
        for (const Item& it : items) idx.push_back(it.at);
        return idx;
    }
    QByteArray hostName(const Scanned& s) const { return QByteArray(name(s), s.nameLen); }
};

// Looks at the entries of one chunk: what the request needs of each, and whether it is
// taken.
void lookAt(Chunk& c, std::uint32_t chunk, int dfd, const QByteArray& host,
            const NameMatcher& filter, const Request& req)
{
    const bool wantAttributes = req.attributes || !req.includeHidden || !req.includeSystem;
    c.looked.resize(c.found.size());
    c.taken.assign(c.found.size(), 0);
    // The extended attribute's fallback call takes a full path: one buffer per chunk.
    QByteArray path = host;
    if (!path.endsWith('/')) path += '/';
    const qsizetype base = path.size();
    std::int64_t lastMs = 0;
    QDateTime lastTime;
    bool haveLast = false;
    for (std::size_t i = 0; i < c.found.size(); ++i) {
        const Found& f = c.found[i];
        const char* raw = c.names.data() + f.at;
        const QByteArray name = QByteArray::fromRawData(raw, qsizetype(f.len));
        const bool known = f.type != DT_LNK && f.type != DT_UNKNOWN;
        struct stat st {};
        if (!known || req.stats || req.attributes) {
            if (!statEntryAt(dfd, raw, &st))
                continue;   // vanished meanwhile
        } else {
            st.st_mode = (f.type == DT_DIR ? S_IFDIR : S_IFREG) | S_IRUSR | S_IWUSR;
        }
        const bool isFolder = S_ISDIR(st.st_mode);
        if (isFolder ? !req.folders : !req.files) continue;
        if (!isFolder && !f.nameChecked
            && ((raw[0] == '.' && !req.includeHidden) || !filter.matchesHost(raw, f.len)))
            continue;
        int attrs;
        if (wantAttributes) {
            path.truncate(base);
            path.append(raw, qsizetype(f.len));
            attrs = attributesOfAt(dfd, raw, path, name, st);
        } else {
            attrs = ownAttributes(name, st);
        }
        if (!isFolder && (((attrs & Hidden) && !req.includeHidden)
                          || ((attrs & System) && !req.includeSystem)))
            continue;

        c.taken[i] = isFolder ? 2 : 1;
        Scanned& s = c.looked[i];
        s.entry.attributes = attrs;
        s.entry.length = isFolder ? 0 : std::int64_t(st.st_size);
        s.entry.lastWriteMs = std::int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        // Consecutive entries often share a time (unpacked together); converting to local
        // time is the costly step of a listing.
        if (req.localTimes) {
            if (!haveLast || lastMs != s.entry.lastWriteMs) {
                lastMs = s.entry.lastWriteMs;
                lastTime = QDateTime::fromMSecsSinceEpoch(lastMs);
                haveLast = true;
            }
            s.entry.lastWrite = lastTime;
        }
        s.chunk = chunk;
        s.nameAt = f.at;
        s.nameLen = f.len;
        s.entry.name = displayName(name);
        s.keyAt = std::uint32_t(c.keys.size());
        if (isFolder || req.fileKeys)
            appendSortKey(c.keys, s.entry.name);
        s.keyLen = std::uint32_t(c.keys.size()) - s.keyAt;
    }
    c.found = {};
}

// Chunks handed from the thread reading the folder to the threads looking at them.
class ChunkQueue {
public:
    ChunkQueue(Scan& scan, const std::function<void(Chunk&, std::uint32_t)>& look)
        : scan_(scan), look_(look),
          helpersWanted_(std::min(platform::usableCores(), 8u) - 1)
    {
    }
    // Stops and waits for the helpers, also when the reading failed.
    ~ChunkQueue()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            ended_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : helpers_) t.join();
    }
    // The chunk being filled; not yet seen by any helper.
    Chunk& filling()
    {
        std::lock_guard<std::mutex> lock(m_);
        if (scan_.chunks.size() == published_) scan_.chunks.emplace_back();
        return scan_.chunks.back();
    }
    // The chunk being filled is complete.
    void publish()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            ++published_;
        }
        cv_.notify_one();
        if (helpers_.size() < helpersWanted_) {
            try {
                helpers_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                helpersWanted_ = 0;   // no thread to spare: the reading thread does it all
            }
        }
    }
    // The folder is read: the last chunk goes too, and this thread helps until all are done.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (scan_.chunks.size() > published_) {
                if (scan_.chunks.back().found.empty())
                    scan_.chunks.pop_back();
                else
                    ++published_;
            }
            ended_ = true;
        }
        cv_.notify_all();
        work();
        for (std::thread& t : helpers_) t.join();
        helpers_.clear();
    }

private:
    void work()
    {
        for (;;) {
            Chunk* c;
            std::uint32_t at;
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [&] { return next_ < published_ || ended_; });
                if (next_ >= published_) return;
                at = std::uint32_t(next_++);
                c = &scan_.chunks[at];
            }
            look_(*c, at);
        }
    }

    Scan& scan_;
    const std::function<void(Chunk&, std::uint32_t)>& look_;
    std::size_t helpersWanted_;
    std::vector<std::thread> helpers_;
    std::mutex m_;
    std::condition_variable cv_;
    std::size_t published_ = 0, next_ = 0;   // guarded by m_
    bool ended_ = false;                     // guarded by m_
};

// One pass over the folder's entries, each chunk of them looked at while the pass goes
// on. Entries the request cannot return are dropped before they cost a stat or an
// extended attribute read whenever the directory entry's type already tells; the type
// alone says file or folder unless the request wants lengths, times or every attribute.
void scanFolder(const QString& folder, const QString& patterns, const Request& req, Scan& out)
{
    const Resolved r = resolve(folder);
    out.host = r.host();
    std::unique_ptr<DIR, DirCloser> d(r.allExist() ? ::opendir(out.host.constData()) : nullptr);
    if (!d) fail(r.allExist() ? errno : ENOENT, r, Target::Folder);
    const int dfd = ::dirfd(d.get());
    const NameFilter filter(patterns);

    const std::function<void(Chunk&, std::uint32_t)> look = [&](Chunk& c, std::uint32_t at) {
        lookAt(c, at, dfd, out.host, filter, req);
    };
    ChunkQueue queue(out, look);
    Chunk* c = &queue.filling();
    while (dirent* e = ::readdir(d.get())) {
        const char* raw = e->d_name;
        if (isSelfOrParent(raw)) continue;
        const std::size_t len = std::strlen(raw);
        const unsigned char type = e->d_type;
        const bool mayBeFolder = type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
        const bool mayBeFile = type != DT_DIR;
        if (!(req.folders && mayBeFolder) && !(req.files && mayBeFile)) continue;
        if (!mayBeFolder) {
            if (raw[0] == '.' && !req.includeHidden) continue;   // hidden by its name alone
            if (!filter.matchesHost(raw, len)) continue;
        }
        c->found.push_back({std::uint32_t(c->names.size()), std::uint32_t(len), type, !mayBeFolder});
        c->names.append(raw, len + 1);
        if (c->found.size() == kChunk) {
            queue.publish();
            c = &queue.filling();
        }
    }
    queue.finish();
    for (std::uint32_t k = 0; k < out.chunks.size(); ++k) {
        const std::vector<unsigned char>& taken = out.chunks[k].taken;
        for (std::uint32_t i = 0; i < taken.size(); ++i)
            if (taken[i]) (taken[i] == 2 ? out.folders : out.files).push_back(k * std::uint32_t(kChunk) + i);
    }
}

void takeSorted(Scan& scan, const std::vector<std::uint32_t>& list, std::vector<Entry>& out,
                bool ordered = true)
{
    const std::vector<std::uint32_t> idx = ordered ? scan.order(list) : list;
    out.clear();
    out.reserve(idx.size());
    for (std::uint32_t g : idx) out.push_back(std::move(scan.at(g).entry));
}

} // namespace

void listFolder(const QString& folder, const QString& patterns, bool includeHidden,
                bool includeSystem, std::vector<Entry>& files, std::vector<Entry>& folders,
                bool localTimes, bool attributes, bool stats, bool ordered)
{
    Request req;
    req.files = req.folders = true;
    req.includeHidden = includeHidden;
    req.includeSystem = includeSystem;
    req.localTimes = localTimes;
    req.attributes = attributes;
    req.stats = stats || localTimes;
    req.fileKeys = ordered;
    Scan scan;
    scanFolder(folder, patterns, req, scan);
    takeSorted(scan, scan.files, files, ordered);
    takeSorted(scan, scan.folders, folders);
}

std::vector<std::size_t> listingOrder(const QString* names, std::size_t count)
{
    return orderOfListing(count, [&](std::size_t i) { return names[i]; },
                          [&](std::size_t i) { return hostName(names[i]); });
}

std::vector<Entry> listFiles(const QString& folder, const QString& patterns,
                             bool includeHidden, bool includeSystem)
{
    Request req;
    req.files = true;
    req.includeHidden = includeHidden;
    req.includeSystem = includeSystem;
    Scan scan;
    scanFolder(folder, patterns, req, scan);
    std::vector<Entry> out;
    takeSorted(scan, scan.files, out);
    return out;
}

std::vector<Entry> listFolders(const QString& folder)
{
    Request req;
    req.folders = true;
    Scan scan;
    scanFolder(folder, QString(), req, scan);
    std::vector<Entry> out;
    takeSorted(scan, scan.folders, out);
    return out;
}

int removeMatching(const QString& folderAndPattern)
{
    qsizetype cut = std::max(folderAndPattern.lastIndexOf(u'\\'), folderAndPattern.lastIndexOf(u'/'));
    if (cut < 0 && folderAndPattern.size() >= 2 && folderAndPattern[1] == u':') cut = 1;
    const QString folder = cut < 0 ? QString() : folderAndPattern.left(cut + 1);
    const QString pattern = folderAndPattern.mid(cut + 1);
    Request req;
    req.files = req.includeHidden = req.includeSystem = true;
    req.localTimes = false;
    Scan scan;
    scanFolder(folder, pattern, req, scan);
    int removed = 0;
    for (std::uint32_t i : scan.order(scan.files))
        if (::unlink(join(scan.host, scan.hostName(scan.at(i))).constData()) == 0) ++removed;
    return removed;
}

} // namespace platform::fs

namespace platform::fs {

using namespace detail;

namespace {
// The kernel's record of getdents64.
struct Dirent64 {
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};
} // namespace

OpenFolder::OpenFolder(const QString& classicFolder)
{
    const Resolved r = resolve(classicFolder);
    host_ = r.host();
    fd_ = r.allExist() ? ::open(host_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd_ < 0) fail(r.allExist() ? errno : ENOENT, r, Target::Folder);
}

OpenFolder::OpenFolder(const OpenFolder& parent, const Item& sub)
    : fd_(::openat(parent.fd_, sub.host.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
      host_(join(parent.host_, sub.host))
{
    if (fd_ < 0) fail(errno);
}

OpenFolder::OpenFolder(const OpenFolder& parent, const Item& sub, bool followLinks)
    : fd_(::openat(parent.fd_, sub.host.constData(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW))),
      host_(join(parent.host_, sub.host))
{
    if (fd_ < 0) fail(errno);
}

std::pair<std::uint64_t, std::uint64_t> OpenFolder::identity() const
{
    struct stat st;
    if (::fstat(fd_, &st) != 0) return {0, 0};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

bool OpenFolder::stat(const Item& item, std::int64_t* length, std::int64_t* lastWriteMs) const
{
    struct stat st;
    const char* raw = item.host.constData();
    if (!statEntryAt(fd_, raw, &st))
        return false;
    if (length) *length = st.st_size;
    if (lastWriteMs)
        *lastWriteMs = std::int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return true;
}

int OpenFolder::attributesOf(const Item& item) const
{
    struct stat st;
    const char* raw = item.host.constData();
    if (!statEntryAt(fd_, raw, &st))
        return -1;
    return detail::attributesOfAt(fd_, raw, join(host_, item.host), item.host, st);
}

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0) ::close(fd_);
}

void OpenFolder::list(std::vector<Item>& files, std::vector<Item>& folders, bool fileAttributes) const
{
    files.clear();
    folders.clear();
    const Listing d = listingOf(fd_);
    if (!d) fail(errno);
    // The extended attribute is read relative to the folder where the kernel can; the full
    // path (one buffer reused) is for where it cannot.
    QByteArray path = host_;
    if (!path.endsWith('/')) path += '/';
    const qsizetype base = path.size();
    while (dirent* e = ::readdir(d.get())) {
        const char* raw = e->d_name;
        if (isSelfOrParent(raw)) continue;
        Item it;
        it.host = QByteArray(raw);
        const unsigned char type = e->d_type;
        if (type == DT_REG && !fileAttributes) {
            // The entry's type already tells it is a file; nothing else is wanted of it.
            files.push_back(std::move(it));
            continue;
        }
        struct stat st;
        if (!statEntryAt(fd_, raw, &st))
            continue;   // vanished meanwhile
        it.link = isLinkAt(fd_, raw, type);
        const bool isFolder = S_ISDIR(st.st_mode);
        if (isFolder || fileAttributes) {
            path.truncate(base);
            path.append(it.host);
            it.attributes = detail::attributesOfAt(fd_, raw, path, it.host, st);
        }
        (isFolder ? folders : files).push_back(std::move(it));
    }
}

void OpenFolder::listForRemoval(std::vector<Item>& files, std::vector<Item>& folders) const
{
    files.clear();
    folders.clear();
    struct Seen {
        Item item;
        unsigned char type;
        bool gone = false, folder = false;
    };
    std::vector<Seen> seen;
    {
        const Listing d = listingOf(fd_);
        if (!d) fail(errno);
        while (dirent* e = ::readdir(d.get())) {
            const char* raw = e->d_name;
            if (isSelfOrParent(raw)) continue;
            Seen s;
            s.item.host = QByteArray(raw);
            s.type = e->d_type;
            seen.push_back(std::move(s));
        }
    }
    // Looking at each entry is most of the work in a large folder; the looks are
    // independent, so a few threads share them.
    platform::inChunks(seen.size(), 4096, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Seen& s = seen[i];
            const char* raw = s.item.host.constData();
            struct stat st;
            if (!statEntryAt(fd_, raw, &st)) {
                s.gone = true;   // vanished meanwhile
                continue;
            }
            s.item.link = isLinkAt(fd_, raw, s.type);
            s.folder = S_ISDIR(st.st_mode);
            if (!s.folder) s.item.attributes = ownAttributes(s.item.host, st);
        }
    }, 1);
    for (Seen& s : seen)
        if (!s.gone) (s.folder ? folders : files).push_back(std::move(s.item));
}

void OpenFolder::scan(const NameMatcher& filesMatching, std::vector<Item>& files,
                      std::vector<Item>& folders) const
{
    files.clear();
    folders.clear();
    // Read straight from the folder's own descriptor: no second descriptor, no stream.
    if (::lseek(fd_, 0, SEEK_SET) != 0) fail(errno);
    alignas(8) char buf[64 * 1024];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd_, buf, sizeof buf);
        if (n < 0) fail(errno);
        if (n == 0) break;
        for (long off = 0; off < n;) {
            const auto* e = reinterpret_cast<const Dirent64*>(buf + off);
            off += e->d_reclen;
            const char* raw = e->d_name;
            if (isSelfOrParent(raw)) continue;
            const unsigned char type = e->d_type;
            bool folder = type == DT_DIR;
            bool link = type == DT_LNK;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat st;
                if (!statEntryAt(fd_, raw, &st))
                    continue;   // vanished meanwhile
                folder = S_ISDIR(st.st_mode);
                link = isLinkAt(fd_, raw, type);
            }
            if (folder) {
                Item it;
                it.host = QByteArray(raw);
                it.link = link;
                folders.push_back(std::move(it));
            } else if (filesMatching.matchesHost(raw, std::strlen(raw))) {
                Item it;
                it.host = QByteArray(raw);
                it.link = link;
                files.push_back(std::move(it));
            }
        }
    }
}

void OpenFolder::remove(const Item& item) const
{
    if (::unlinkat(fd_, item.host.constData(), 0) != 0) fail(errno);
}

void OpenFolder::removeFolder(const Item& sub) const
{
    if (::unlinkat(fd_, sub.host.constData(), AT_REMOVEDIR) != 0) fail(errno);
}

void sortByName(std::vector<OpenFolder::Item>& items)
{
    const std::vector<std::size_t> order = orderOfListing(
        items.size(), [&](std::size_t i) { return items[i].name(); },
        [&](std::size_t i) { return items[i].host; });
    std::vector<OpenFolder::Item> out;
    out.reserve(items.size());
    for (std::size_t i : order) out.push_back(std::move(items[i]));
    items = std::move(out);
}

} // namespace platform::fs

namespace platform::fs {

namespace {

// A byte that stands for itself in a display name (no escape) and has no case beyond ASCII.
inline bool plainByte(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && !std::strchr("\\/:*?\"<>|", c);
}

inline char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool globBytes(const QByteArray& p, const char* n, std::size_t len)
{
    return globMatch(p, len, [n](std::size_t i) { return fold(n[i]); });
}

} // namespace

NameMatcher::NameMatcher(const QString& patterns)
{
    bool ascii = true;
    for (const QString& p : splitPatterns(patterns)) {
        const QString f = p.toCaseFolded();
        if (f == u"*.*" || f.count(u'*') == f.size()) all_ = true;
        folded_.append(f);
        for (const QChar c : f)
            if (c.unicode() >= 0x7F || c.unicode() < 0x20) ascii = false;
        ascii_.push_back(f.toLatin1());
    }
    if (!ascii) ascii_.clear();
}

bool NameMatcher::matchesHost(const char* name, std::size_t length) const
{
    if (all_) return true;
    if (!ascii_.empty()) {
        bool plain = true;
        bool dot = false;
        for (std::size_t i = 0; i < length && plain; ++i) {
            plain = plainByte(static_cast<unsigned char>(name[i]));
            dot = dot || name[i] == '.';
        }
        if (plain) {
            for (const QByteArray& p : ascii_) {
                if (globBytes(p, name, length)) return true;
                // A trailing ".*" also matches a name without an extension.
                if (!dot && p.endsWith(".*") && globBytes(p.left(p.size() - 2), name, length))
                    return true;
            }
            return false;
        }
    }
    return matches(displayName(QByteArray::fromRawData(name, qsizetype(length))));
}

bool NameMatcher::matches(const QString& name) const
{
    if (all_) return true;
    const QString n = name.toCaseFolded();
    return std::any_of(folded_.begin(), folded_.end(),
                       [&](const QString& p) { return detail::foldedWildcardMatch(p, n); });
}

} // namespace platform::fs

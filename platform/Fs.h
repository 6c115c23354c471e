#pragma once
// The classic file system, spoken in classic paths ("C:\DOCS\A.TXT") and mapped onto the
// host through a drive table. Every call works on raw host bytes underneath, so names that
// are not valid UTF-8, or hold characters a classic name cannot, survive every operation.
//
// Failures of operations raise platform::Error with the classic description text; queries
// documented as non-throwing answer with a neutral value instead.

#include <QByteArray>
#include <QFile>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <memory>
#include <vector>

namespace platform {

class Job;

// A failed platform call. what() is the description shown to the user; category() is
// what callers decide by, never the text.
class Error : public std::runtime_error {
public:
    enum class Category {
        NotFound,       // the file is not there
        PathNotFound,   // a folder of the path (or its drive) is not there
        Exists,         // something is there already
        Denied,         // not allowed
        ReadOnly,       // the file system is read-only
        Full,           // no room left (disk or quota)
        NotEmpty,       // the folder holds entries
        Busy,           // in use
        BadName,        // a name that cannot be used
        DeviceIo,       // the device failed to read or write
        Unavailable,    // no medium or no device
        Other,
    };
    // The category follows from the errno; where the same errno means another thing (a
    // missing folder on the way reported as ENOENT), the maker says it.
    Error(int code, const QString& description);
    Error(int code, const QString& description, Category category);
    int code() const { return code_; }            // errno of the host call, or 0
    Category category() const { return category_; }
    QString description() const { return QString::fromUtf8(what()); }
private:
    int code_;
    Category category_;
};

// The category of a host errno.
Error::Category errorCategory(int errnoValue);

// The classic description of a host errno ("Path not found", "Permission denied", ...).
QString errorDescription(int errnoValue);

namespace fs {

// Classic attribute bits.
enum Attribute : int {
    ReadOnly  = 0x01,
    Hidden    = 0x02,
    System    = 0x04,
    Directory = 0x10,
    Archive   = 0x20,
};

// Classic drive type codes.
enum DriveType : int {
    DriveUnknown = 0, DriveNoRoot = 1, DriveRemovable = 2, DriveFixed = 3,
    DriveRemote = 4, DriveCdRom = 5, DriveRamDisk = 6,
};

struct Entry {
    QString name;          // display form of the host name (lossless, see displayName)
    int attributes = 0;    // Attribute bits
    std::int64_t length = 0;
    QDateTime lastWrite;   // local time
    std::int64_t lastWriteMs = 0;  // the same instant, milliseconds since the epoch
};

// --- drive table ---------------------------------------------------------------
// Reads VANDOR_DRIVES ("C=/tmp/sb/c;D=/tmp/sb/d") or builds the default table (C: = "/",
// then each mount under /media, /run/media and /mnt from D: on). When the table does not
// cover the program's own folder, that folder gets the next free letter (the one after the
// highest letter in use); so does the temporary folder after it (TMPDIR when it is this
// user's and closed to others' writes, else a private folder of ours; never a shared /tmp).
// Entries that are not "letter=absolute folder" are ignored; a root that exists is taken
// in its resolved form. The current drive and folder become those of the process's working
// folder when a drive covers it. Called lazily by every function below; tests may call it
// again after changing the environment.
void loadDriveTable();
// Replaces the table (same syntax and the same program and temporary folder letters as
// VANDOR_DRIVES); the current drive becomes the first letter, every current folder its root.
void setDriveTable(const QString& spec);
// The letters present, in order, upper case ("CDE").
QString driveLetters();
// Host folder of a drive root, empty for an unknown letter.
QByteArray driveRoot(QChar letter);

// --- names and paths -------------------------------------------------------------
// Host name bytes -> display text. Valid UTF-8 decodes as it is, except that characters a
// classic name cannot hold (\ / : * ? " < > | and control characters) and bytes of invalid
// sequences become U+F000 + byte. hostName() maps back exactly.
QString displayName(const QByteArray& hostName);
QByteArray hostName(const QString& displayName);

// Classic path -> host path. Drive-relative and relative paths are resolved against the
// current folders; "." and ".." components are folded; each component matches exactly
// first, else its single case-insensitive match on disk; components that do not exist are
// mapped literally. When several names differ from a component only in case and none is
// spelt exactly like it, none is chosen: the component counts as not existing. "/" is
// accepted as a separator too. Throws Error (path not found) for a drive that is not in
// the table, and (bad file name) for a name holding a NUL, which no host name can.
QByteArray hostPath(const QString& classicPath);
// Host path -> classic path (the drive whose root is the longest prefix); "" when no drive
// covers it or it holds a NUL.
QString classicPath(const QByteArray& hostPath);
// The classic path with every existing component in its on-disk spelling, on the drive it
// was given on. Throws like hostPath.
QString canonicalSpelling(const QString& classicPath);

// --- queries (never throw) ------------------------------------------------------------
bool exists(const QString& path);                 // file or folder, hidden ones included
bool isFolder(const QString& path);
bool isLink(const QString& path);                 // a symbolic link, dangling ones too
int attributes(const QString& path);              // Attribute bits, -1 when it does not exist
// The same, but of a link itself rather than of what it points to: a link has no
// read-only, system or archive attribute of its own, only a leading "." hides it.
int linkAttributes(const QString& path);
std::int64_t fileLength(const QString& path);     // -1 when it does not exist
QDateTime lastWriteTime(const QString& path);     // invalid when it does not exist

// --- listing (throw Error: path not found, device unavailable, permission denied) --------
// Wildcard match of the classic file-list control: "*" any run, "?" one character, case
// ignored, "*.*" also matches names without a dot.
bool wildcardMatch(const QString& pattern, const QString& name);
// The same for many names: the ";"-separated patterns folded once. "*" and "*.*" take
// every name without looking at it (all()).
class NameMatcher {
public:
    explicit NameMatcher(const QString& patterns);
    bool matches(const QString& name) const;
    // The same for host name bytes; plain ASCII names are compared as they are, others
    // through their display form.
    bool matchesHost(const char* name, std::size_t length) const;
    bool all() const { return all_; }
private:
    bool all_ = false;
    QStringList folded_;
    std::vector<QByteArray> ascii_;   // the folded patterns as bytes, when all are ASCII
};
// Files (not folders) of a folder matching any of the ";"-separated patterns, sorted by
// name. Hidden files only with includeHidden, system files only with includeSystem.
std::vector<Entry> listFiles(const QString& folder, const QString& patterns,
                             bool includeHidden, bool includeSystem);
// Every sub-folder of a folder ("." and ".." left out) with its attributes, sorted by name
// (without regard to case, ties by spelling). Links to folders count as folders.
std::vector<Entry> listFolders(const QString& folder);
// Both in one reading of the folder: files as listFiles gives them, sub-folders as
// listFolders does. Local times are the costly part of a large folder: without localTimes,
// lastWrite stays invalid and only lastWriteMs is set. Without attributes, the DOS
// attributes are read only where the switches need them to drop an entry: with hidden
// and system files both included, no entry's extended attribute is read, and Hidden
// comes from a leading "." alone. Without stats (and without attributes and local times),
// entries whose directory entry tells their type are not looked up at all: their length
// and time stay 0 and ReadOnly is not read.
// Without ordered, the files come in the folder's own order (the sub-folders are ordered
// still); listingOrder gives the places of such names in the listings' order.
void listFolder(const QString& folder, const QString& patterns, bool includeHidden,
                bool includeSystem, std::vector<Entry>& files, std::vector<Entry>& folders,
                bool localTimes = true, bool attributes = true, bool stats = true,
                bool ordered = true);
std::vector<std::size_t> listingOrder(const QString* names, std::size_t count);

// The lengths of many files of one folder, read on a thread of their own, so that a large
// listing can show before each of its files was looked at. Names are display names of the
// folder's entries; a name that is gone by then (or a folder that cannot be opened) reads
// -1, a folder 0.
class LengthsLater {
public:
    LengthsLater(const QString& folder, std::vector<QString> names);
    ~LengthsLater();   // stops the reading (without waiting for its thread)
    LengthsLater(const LengthsLater&) = delete;
    LengthsLater& operator=(const LengthsLater&) = delete;
    bool ready() const;
    const std::vector<std::int64_t>& lengths();   // waits until all are read
private:
    struct Work;
    std::shared_ptr<Work> w_;
    std::unique_ptr<Job> job_;
};

// --- operations (throw Error) ---------------------------------------------------------
// ReadOnly, Hidden, System, Archive (Directory is ignored). Throws when the file system
// cannot hold the extended attribute that Hidden (on a name without a leading "."), System
// or Archive need. A name with a leading "." stays hidden whatever is asked. Nothing is
// ever set through a link: on one, asking for no attribute (of those it cannot hold)
// does nothing, and asking for any throws (permission denied).
void setAttributes(const QString& path, int attributes);
// Keeps the source's last-write time and mode. The copy is written under a temporary name
// in the target folder and renamed over the target when complete, so a failure leaves any
// old target as it was. A read-only target refuses ("Permission denied"), as classically.
void copyFile(const QString& source, const QString& target, bool overwrite);
// Also moves, also across file systems (a file is copied completely, and flushed to disk,
// before its source is deleted; a folder tree's source is removed only when every part
// was copied and flushed). An existing
// target refuses ("File already exists"), except the source itself: then only the letter
// case of the name changes.
void rename(const QString& source, const QString& target);
void removeFile(const QString& path);                        // a read-only file refuses
// Opens the file at path for reading into file by its exact host bytes (a QFile given a
// name would re-encode it); false when it cannot be opened.
bool openForReading(const QString& path, QFile& file);
void makeFolder(const QString& path);
void removeFolder(const QString& path);                      // empty folders only
// Recursive; the target is created or merged into, files there overwritten; links are
// copied as links. Copies what it can and then throws the first failure. A target inside
// the source refuses.
void copyFolderTree(const QString& source, const QString& target);
// An entry of a tree that could not be copied: its classic path and the host errno.
struct TreeFailure {
    QString path;
    int code = 0;
};
// The same, and every entry that could not be copied goes to failures, in the order met.
void copyFolderTree(const QString& source, const QString& target, std::vector<TreeFailure>& failures);
// Progress of copyFile, copyFolderTree and a rename across file systems, reported on the
// calling thread: bytes written since the last report (after each chunk) and entries
// finished (files, links, folders). For this thread; an empty function switches it off.
using CopyProgress = std::function<void(std::int64_t bytes, std::int64_t entries)>;
void setCopyProgress(CopyProgress progress);
// A stop asked for (SIGTERM, say): copies and tree walks end at the next file boundary,
// or abandon the file being written, whose half never shows under a name. Safe to call
// from a signal handler. A stopped operation fails with ECANCELED.
// stopRequested() also tells the stop of the calling thread's own work (setThreadStop: a
// job's Cancel), so a copy stops between its chunks for either; processStopRequested()
// only the process-wide one.
void requestStop();
bool stopRequested();
bool processStopRequested();
void clearStop();
// The calling thread's stop: a function asked between entries and between a file's
// chunks; an empty one switches it off.
void setThreadStop(std::function<bool()> stop);
// What a tree holds, counted before a job starts so that its progress has a whole.
struct TreeCount {
    std::int64_t files = 0;     // files and links
    std::int64_t folders = 0;   // the folder itself and those below it
    std::int64_t bytes = 0;     // of the files (links not followed)
};
// Adds path's count (a file counts as one file); stops early, with what it counted, at a
// stop request. Never throws: what cannot be read is left out.
void countTree(const QString& path, TreeCount& count);
// Removes what copies that were killed midway left in a folder: temporary files of our
// own naming that no running copy holds and that nothing changed for graceSeconds.
// Returns how many went; never throws.
int removeCopyLeftovers(const QString& folder, int graceSeconds = 10);
// Flushes what was written below a path to disk (the whole file system it lies on); a
// copy whose source is about to be deleted calls it first. Throws Error.
void flushToDisk(const QString& path);
// "C:\TMP\vn*.tmp": removes the matching files (hidden and system ones too) and returns how
// many went; files that cannot be removed are left silently. Throws for a missing folder.
int removeMatching(const QString& folderAndPattern);

// --- folders a command works in -----------------------------------------------------
// While one lives, this thread finds the folder where it was found when the command
// began, instead of looking each of its components up again for every name inside it
// (same drive, same spelling of the folder part). A folder that does not exist leaves
// everything as it was. Never throws.
class HeldFolder {
public:
    explicit HeldFolder(const QString& classicFolder);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    struct Index;
protected:
    HeldFolder(const QString& classicFolder, bool target);
private:
    Index* index_ = nullptr;
};

// A held folder a command fills. Names inside it are looked up by their exact spelling
// and, where that is missing, only among the entries the folder held before (listed once,
// at the first miss), leaving out every name this thread has since made there as the
// target of copyFile, rename, makeFolder or copyFolderTree. So two sources that differ
// only in letter case never meet in one target, and looking up a new name costs no
// re-reading of a growing folder. Entries that others add meanwhile are not matched by
// case.
class TargetFolder : public HeldFolder {
public:
    explicit TargetFolder(const QString& classicFolder) : HeldFolder(classicFolder, true) {}
};

// --- removing a tree through open folders -------------------------------------------
// A folder held open, so that a large tree's entries are listed and removed by name
// inside it instead of resolving a classic path for each of them.
class OpenFolder {
public:
    struct Item {
        QByteArray host;      // host name bytes
        int attributes = 0;   // Attribute bits, as list() says
        bool link = false;    // a link (among the folders: a link to a folder)
        QString name() const { return displayName(host); }
    };
    explicit OpenFolder(const QString& classicFolder);      // throws Error
    OpenFolder(const OpenFolder& parent, const Item& sub);  // never through a link; throws
    // The same, but a link to a folder is followed when followLinks (a walk that does
    // so checks identity() to visit no folder twice).
    OpenFolder(const OpenFolder& parent, const Item& sub, bool followLinks);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    // One reading, in no particular order: files (everything that is not a folder) and
    // sub-folders (links to folders among them). Folders get their attributes; files only
    // with fileAttributes (0 otherwise).
    void list(std::vector<Item>& files, std::vector<Item>& folders, bool fileAttributes) const;
    // The same for a removal: files get only what their mode and name tell (read-only,
    // hidden; no extended attribute is read), folders nothing; the entries are looked at on
    // a few threads.
    void listForRemoval(std::vector<Item>& files, std::vector<Item>& folders) const;
    // A search's reading: only the files whose names match, and the sub-folders (links to
    // folders among them), none with attributes; entries are looked at only where their
    // type is not known from the folder itself.
    void scan(const NameMatcher& filesMatching, std::vector<Item>& files,
              std::vector<Item>& folders) const;
    // Removes a file or a link (read-only too: callers ask first), or an empty sub-folder.
    void remove(const Item& item) const;
    void removeFolder(const Item& sub) const;
    // Device and inode of the folder itself.
    std::pair<std::uint64_t, std::uint64_t> identity() const;
    // Length and last-write time (ms since the epoch) of an entry, following a link;
    // false when it is gone.
    bool stat(const Item& item, std::int64_t* length, std::int64_t* lastWriteMs) const;
    // Attribute bits of an entry, -1 when it is gone.
    int attributesOf(const Item& item) const;
private:
    int fd_ = -1;
    QByteArray host_;
};
// Sorts items by name as the listings do.
void sortByName(std::vector<OpenFolder::Item>& items);

// --- drives -------------------------------------------------------------------
std::int64_t freeBytes(QChar drive);     // -1 when the drive is not ready
std::int64_t totalBytes(QChar drive);    // -1 when the drive is not ready
int driveType(QChar drive);              // DriveType
QString volumeLabel(QChar drive);        // "" when none
// Writing a volume label needs the device's own tools and rights, which a desktop
// program does not have here: it always refuses, with a description that says so.
void setVolumeLabel(QChar drive, const QString& label);

// --- current drive and folders --------------------------------------------------
QChar currentDrive();
QString currentFolder();                 // of the current drive, "C:\DOCS" (root "C:\")
QString currentFolder(QChar drive);
void setCurrentDrive(QChar drive);       // throws for a drive not present
void setCurrentFolder(const QString& path); // a full or relative classic path; also switches drive

} // namespace fs
} // namespace platform

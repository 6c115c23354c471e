#pragma once
// The files of Formulon, by the file system's own bytes: names that are no valid text
// are kept as they are. Lists and results are replaced whole or not at all.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>

namespace formulon {

// A path as the file system spells it. Made from window text through the local encoding;
// the command line hands over its arguments' bytes unchanged.
struct FilePath {
    QByteArray Bytes;

    FilePath() = default;
    FilePath(const QByteArray& bytes) : Bytes(bytes) {}
    FilePath(const char* text) : Bytes(text) {}
    FilePath(const QString& text) : Bytes(QFile::encodeName(text)) {}

    // For messages only; bytes that are no valid text show as replacement characters.
    QString Shown() const { return QFile::decodeName(Bytes); }
    bool operator==(const FilePath&) const = default;
};

enum class FileKind { Missing, Regular, Folder, Special };

// What the path names, links followed. A FIFO, a device or a socket is Special.
FileKind KindOf(const FilePath& path);

// Whether both paths name one file (device and inode), whatever the names or links.
bool SameFile(const FilePath& a, const FilePath& b);

// Opens a regular file for reading without ever waiting on a FIFO or a device; -1 when
// the path cannot be opened or names no regular file.
int OpenRegularForReading(const FilePath& path);

// Writes a new version of a file beside it, unnamed while it is written, and puts it in
// place of the old one only once everything is written and on disk. Until then, and on
// any failure, the old file is untouched. A link to a file has its target replaced.
class FileReplacement {
public:
    explicit FileReplacement(const FilePath& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Open();
    void Write(const char* data, size_t size);
    // Puts the file in place; false (and nothing changed) when any step failed.
    bool Commit();

private:
    void Discard();

    QByteArray Target;  // links resolved
    QByteArray Folder;
    QByteArray TempName;  // set only while a named temporary file exists
    int Fd = -1;
    bool Unnamed = false;
    bool Failed = false;
};

} // namespace formulon

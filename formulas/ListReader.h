#pragma once
// Reads a formula list line by line, as bytes of the single-byte character set. A line
// ends at CR LF, LF or CR; the list ends at the end of the file or the first empty line.
// Text with control characters or lines beyond MaxLineLength marks the file as no list.

#include "Files.h"

#include <QString>
#include <string>

namespace formulon {

class ListReader {
public:
    static constexpr size_t MaxLineLength = 1024;

    explicit ListReader(const FilePath& path) : Path(path) {}
    ~ListReader();
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;
    // False also for anything but a regular file, without waiting on a FIFO.
    bool Open();

    // The next line of the list; false at its end, on a read error or on bad content.
    bool Next(std::string& line);

    bool ReadFailed() const { return Failed; }
    bool NotAList() const { return BadContent; }
    qint64 LineNumber() const { return Lines; }

private:
    bool Fill();

    FilePath Path;
    int Fd = -1;
    char Buffer[65536];
    qint64 Size = 0;
    qint64 Pos = 0;
    bool SkipLineFeed = false;  // a CR ended the last line; a following LF belongs to it
    bool Ended = false;
    bool Failed = false;
    bool BadContent = false;
    qint64 Lines = 0;
};

// Checks a list before a search writes anything: "" when it can be searched, otherwise
// the message to show. `usesRandom` tells whether any line calls RANDOM.
QString CheckFormulaList(const FilePath& path, bool& usesRandom);

} // namespace formulon

/*
 * Splits a file into the lines of a formula list through a fixed buffer, and can check a whole
 * list before it is searched. Open comes first, then Next is called until it returns false; Next
 * takes bytes from the buffer and calls Fill when they run out. Flags kept between calls tell
 * afterwards whether a read error or bad content stopped the reading; with neither set, the list
 * simply ended.
 */
#include "ListReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace formulon {

ListReader::~ListReader()
{
    if (Fd >= 0)
        ::close(Fd);
}

bool ListReader::Open()
{
    Fd = OpenRegularForReading(Path);
    return Fd >= 0;
}

bool ListReader::Fill()
{
    do
        Size = Fd >= 0 ? ::read(Fd, Buffer, sizeof Buffer) : -1;
    while (Size < 0 && errno == EINTR);
    Pos = 0;
    if (Size < 0) {
        Failed = true;
        Size = 0;
    }
    return Size > 0;
}

bool ListReader::Next(std::string& line)
{
    line.clear();
    if (Ended)
        return false;
    bool any = false;  // anything read for this line, terminator included
    for (;;) {
        if (Pos >= Size && !Fill())
            break;
        const char c = Buffer[Pos++];
        // The LF of a CR LF pair is met only in the next call, perhaps after a refill; taken as a
        // line of its own, it would be empty and end the list.
        if (SkipLineFeed) {
            SkipLineFeed = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            SkipLineFeed = c == '\r';
            any = true;
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || line.size() >= MaxLineLength) {
            BadContent = true;
            Ended = true;
            return false;
        }
        line += c;
        any = true;
    }
    // A last line without a terminator still counts, but a read error discards a partly read one.
    if (!any || line.empty() || Failed) {
        Ended = true;
        return false;
    }
    ++Lines;
    return true;
}

QString CheckFormulaList(const FilePath& path, bool& usesRandom)
{
    usesRandom = false;
    ListReader reader(path);
    if (!reader.Open())
        return path.Shown() + QStringLiteral(" could not be read!");
    std::string line;
    while (reader.Next(line)) {
        if (!usesRandom) {
            std::transform(line.begin(), line.end(), line.begin(),
                           [](unsigned char c) { return c < 0x80 ? std::toupper(c) : c; });
            usesRandom = line.find("RANDOM") != std::string::npos;
        }
    }
    if (reader.ReadFailed())
        return path.Shown() + QStringLiteral(" could not be read!");
    if (reader.NotAList()) {
        return path.Shown() + QStringLiteral(" is not a formula list (line ") +
               QString::number(reader.LineNumber() + 1) +
               QStringLiteral(" is too long or holds control characters)!");
    }
    return {};
}

} // namespace formulon

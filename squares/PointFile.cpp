/*
 * Reads a text file line by line into a local vector and hands it to the collection only after the
 * whole file has parsed. ParsePointLine consumes a view from the front: a number, at least one
 * blank, a second number, then nothing but blanks. The first line that fails ends the reading, and
 * its number in the message counts blank lines too.
 */
#include "squares/PointFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

namespace {

bool isBlank(char c)
{
    // The file is opened in binary, so lines ending in CR LF keep their CR, which has to pass as a
    // blank.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view skipBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

// Reads one number at the start of s and drops it from s.
bool takeNumber(std::string_view& s, std::int32_t& value)
{
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a minus but no plus sign, and reports a value outside 32 bits as an error.
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end == first)
        return false;
    s.remove_prefix(static_cast<std::size_t>(end - first));
    return true;
}

bool onlyBlanks(std::string_view s)
{
    return skipBlanks(s).empty();
}

}  // namespace

bool ParsePointLine(std::string_view line, std::int32_t& x, std::int32_t& y)
{
    std::string_view rest = skipBlanks(line);
    if (!takeNumber(rest, x))
        return false;
    // Without this check "3-4" would be read as 3 and -4.
    if (rest.empty() || !isBlank(rest.front()))
        return false;
    rest = skipBlanks(rest);
    if (!takeNumber(rest, y))
        return false;
    return onlyBlanks(rest);
}

bool ReadPointFile(const std::filesystem::path& file, clsPointCollection& points,
                   std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not a file of points";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open: " + std::strerror(errno);
        return false;
    }
    std::string line;
    long long number = 0;
    std::vector<clsPoint> read;
    while (std::getline(in, line)) {
        ++number;
        if (onlyBlanks(line))
            continue;
        std::int32_t x = 0, y = 0;
        if (!ParsePointLine(line, x, y)) {
            constexpr std::size_t kShown = 60;
            std::string shown = line.substr(0, kShown);
            if (!shown.empty() && shown.back() == '\r')
                shown.pop_back();
            error = file.string() + ":" + std::to_string(number) +
                    ": expected two whole numbers \"x y\", found \"" + shown +
                    (line.size() > kShown ? "...\"" : "\"");
            return false;
        }
        clsPoint p;
        p.x = x;
        p.y = y;
        read.push_back(p);
    }
    // getline ends the loop both at the end of the file and on a failed read; bad() tells the two
    // apart before a partial list is added.
    if (in.bad()) {
        error = file.string() + ": read error";
        return false;
    }
    points.AddMany(std::move(read));  // sorted once: a large file is not inserted point by point
    return true;
}

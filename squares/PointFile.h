#pragma once
// Reading lattice points from a text file: one "x y" pair of whole numbers a line,
// separated by blanks or tabs. Blank lines are skipped; anything else is an error
// that names the line, so a bad file never yields a silently wrong count.

#include "squares/clsPointCollection.h"

#include <filesystem>
#include <string>
#include <string_view>

// Parses one line; false when it is not two 32-bit whole numbers.
bool ParsePointLine(std::string_view line, std::int32_t& x, std::int32_t& y);

// Adds the file's points to points; false with a message in error on failure, and then
// points is as it was.
bool ReadPointFile(const std::filesystem::path& file, clsPointCollection& points,
                   std::string& error);

#pragma once
// The formula lists: every formula up to an order over a fixed alphabet of atoms,
// unary builders and binary operators, and the list file (one formula per CRLF line).

#include "Files.h"

#include <QString>
#include <string>
#include <vector>

namespace formulon {

inline constexpr int MinOrder = 1;
inline constexpr int MaxOrder = 3;  // order 4 would hold about three thousand million texts

// The list of an order from 1 to 3 (3, 69 and 24357 texts); empty for any other order.
std::vector<std::string> GenerateFormulas(int order);

// Writes the list of `order` to `path`, creating the file or replacing an existing one
// once the new list is whole. Returns "" on success, otherwise the message to show.
QString WriteFormulaList(int order, const FilePath& path);

// The message for a path that names a FIFO, a device or a socket.
QString NotRegularMessage(const FilePath& path);

} // namespace formulon

#pragma once
// Small steps copy and move share: the free-space question, the CD-ROM read-only rule,
// re-reading both panels and keeping failed entries selected across a re-read.

#include <QString>
#include <cstdint>
#include <vector>

class FileJob;
class PanelState;
class UiPort;

// Free bytes of the drive a classic path lies on; 0 when it is not ready.
std::int64_t FreeBytesOn(const QString& path);
// "Not enough disk space" asked; true for Yes.
bool GoOnWithoutSpace(UiPort& ui);
// A copy taken from a CD-ROM loses its read-only attribute when ClearReadOnly is on.
// The source's drive decides (its type found once per command).
void ClearCdReadOnly(const FileJob& job, const QString& copy, const QString& source);
// Selects again the entries of a panel with these names.
void Reselect(PanelState& ps, const std::vector<QString>& names);

#pragma once
// The rules of the common dialogs that need no window: the "|"-separated filter text,
// the file-name buffer, the folder picker's answer and the 16 custom colours.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The open and save dialogs' option bits the callers use.
namespace ofn {
constexpr int OverwritePrompt = 0x2;
constexpr int HideReadOnly = 0x4;
constexpr int FileMustExist = 0x1000;
constexpr int NoDereferenceLinks = 0x100000;
} // namespace ofn

// Extended error codes of the file dialogs.
namespace fnerr {
constexpr int InvalidFileName = 0x3002;
} // namespace fnerr

struct DialogFilter {
    QString description;
    QStringList patterns;
};

// "desc|pat;pat|desc|pat" -> pairs. A pair without patterns is left out, so is the empty
// piece after a trailing "|".
QList<DialogFilter> ParseDialogFilter(const QString& filter);
// Qt's name filters "desc (pat pat)". "*.*" becomes "*": the classic pattern also matches
// names without a dot.
QStringList NameFilters(const QList<DialogFilter>& filters);
// The 0-based filter a 1-based FilterIndex selects; out of range selects the first.
int NameFilterIndex(int filterIndex, int count);

// The file-name buffer's size: MaxFileSize, or 255 when that is 0 or less.
int FileBufferSize(int maxFileSize);
// The initial file name as the buffer holds it: at most size - 1 characters.
QString CutToBuffer(const QString& text, int bufferSize);

// A chosen folder as callers get it: without a trailing "\" except at a drive root.
QString FolderAnswer(const QString& classicFolder);

// 0xBBGGRR colours: four steps of a colour wheel from red to magenta.
std::array<std::uint32_t, 16> DefaultCustomColours();

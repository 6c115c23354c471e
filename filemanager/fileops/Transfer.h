#pragma once
// The loops that copy or move a list of entries into one folder, shared by the multiple
// copy and move commands and by a drop on a panel, so that both ask the same questions
// and keep the same no-loss rules: an overwrite only once the new copy is whole, a move
// across drives removes its source only after a complete copy, failures reported.

#include <QString>

#include <functional>
#include <vector>

struct VnState;
class WorkNotice;

// The refusals the commands of one entry and of a selection share.
inline const QString kIntoItself = QStringLiteral("File can't be copied into itself!");
inline const QString kCopyOwnSubfolder = QStringLiteral("Sorry, cannot recursively copy folder to its own subfolder.");
inline const QString kMoveOwnSubfolder = QStringLiteral("Sorry, cannot recursively move folder to its own subfolder.");

struct TransferItem {
    QString source;   // full classic path
    QString name;     // the name it gets in the target folder
};

// Told after each entry that was tried: its index in the list and whether it got there.
using TransferDone = std::function<void(std::size_t index, bool ok)>;

// Copies each item into folder to (ending in "\"), once what killed copies left there has
// gone. overwrite is the command's state:
// 0 not asked about all, 1 decide each, 2 overwrite all. False when the work ended early
// (a refusal shown, or Cancel); the notice is closed then. A stop request ends the loop
// with true, so that the caller re-reads what was done; so does the first failure while
// the caller holds failures (HeldFailures, Replace.h). A drop's overwrite questions name
// each dropped path whole (dropped).
bool CopyItems(VnState& st, const std::vector<TransferItem>& items, const QString& to,
               WorkNotice& notice, int& overwrite, const TransferDone& done,
               bool dropped = false);
// Moves each item into folder to, answering as CopyItems. An item already in that folder is
// left alone.
bool MoveItems(VnState& st, const std::vector<TransferItem>& items, const QString& to,
               WorkNotice& notice, int& overwrite, const TransferDone& done);

// The single steps the commands of one entry use as well.
struct MergeOutcome;
// A folder to another drive: copied, on disk, then the source deleted; the source stays
// whole when the copy failed (the failure has been shown).
bool MoveFolderAcross(VnState& st, const QString& source, const QString& target);
// A folder onto a same-name folder goes into it (see Merge.h).
MergeOutcome MergeCopy(VnState& st, const QString& source, const QString& target,
                       const QString& lineBreak, int& overwrite);
MergeOutcome MergeMove(VnState& st, const QString& source, const QString& target, bool across,
                       int& overwrite);
// A rename that reports its failure.
bool MoveReporting(VnState& st, const QString& source, const QString& target);

#pragma once
// The loops that copy or move a list of entries into one folder, shared by the multiple
// copy and move commands and by a drop on a panel, so that both ask the same questions
// and keep the same no-loss rules: an overwrite only once the new copy is whole, a move
// across drives removes its source only after a complete copy, failures reported.

#include "FileJob.h"

#include <cstdint>

#include <QString>

#include <vector>

class PanelState;


// The refusals the commands of one entry and of a selection share.
inline const QString kIntoItself = QStringLiteral("File can't be copied into itself!");
inline const QString kCopyOwnSubfolder = QStringLiteral("Sorry, cannot recursively copy folder to its own subfolder.");
inline const QString kMoveOwnSubfolder = QStringLiteral("Sorry, cannot recursively move folder to its own subfolder.");

struct TransferItem {
    QString source;   // full classic path
    QString name;     // the name it gets in the target folder
    enum Kind { Unknown, File, Folder } kind = Unknown;   // as the panel listed it
};

// The items of panel p's selection (".." left out) with their indexes, and the whole of
// their progress: the files and their bytes as the panel knows them, the folders to count.
struct SelectionItems {
    std::vector<TransferItem> items;
    std::vector<std::int64_t> index;
    std::int64_t files = 0, fileBytes = 0;
    std::vector<QString> folders;
};
SelectionItems SelectedItems(const PanelState& ps);

// Copies each item into folder to (ending in "\"), once what killed copies left there has
// gone, on the job's thread. overwrite is the command's state; results gets how each item
// ended, in the items' order. False when the work ended early: a refusal (the job's end
// notice says it) or Cancel to a question. A stop ends the loop with true, so that the
// caller shows what was done; so does the first failure while the job holds its failures
// (FileJob::holdFailures). A drop's overwrite questions name each dropped path whole
// (dropped).
bool CopyItems(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
               Overwrite& overwrite, std::vector<ItemResult>& results, bool dropped = false);
// Moves each item into folder to, answering as CopyItems. An item already in that folder is
// left alone (Skipped).
bool MoveItems(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
               Overwrite& overwrite, std::vector<ItemResult>& results);

// The whole of a move for its progress: what goes to another drive is copied, so its trees
// are counted; a rename on the same drive counts as one item.
void CountMoveForProgress(FileJob& job, const std::vector<TransferItem>& items, const QString& to);
void CountMoveForProgress(FileJob& job, const SelectionItems& selection, const QString& to);

// The single steps the commands of one entry use as well.
struct MergeOutcome;
// A folder to another drive: copied, on disk, then the source deleted. Failed (the source
// whole, the failure said) when the copy failed; SourceKept when the source could not be
// removed afterwards (said, with why). A stopped copy leaves nothing at the target.
ItemOutcome MoveFolderAcross(FileJob& job, const QString& source, const QString& target);
// A folder onto a same-name folder goes into it (see Merge.h).
MergeOutcome MergeCopy(FileJob& job, const QString& source, const QString& target,
                       const QString& lineBreak, Overwrite& overwrite);
MergeOutcome MergeMove(FileJob& job, const QString& source, const QString& target, bool across,
                       Overwrite& overwrite);
// A folder copy that was stopped midway leaves nothing of itself when it made the target.
void DropStoppedCopy(FileJob& job, const QString& target, bool targetWasThere);
// A rename that reports its failure.
bool MoveReporting(FileJob& job, const QString& source, const QString& target);

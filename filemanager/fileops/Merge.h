#pragma once
// Copying or moving a folder onto a folder that already exists: the two trees are merged.
// What the target holds stays unless the user agrees to replace that very entry; each
// clash is asked with the command's overwrite question, and a replaced file goes only once
// its successor is whole. Entries that could not be copied are named.

#include <QString>
#include <vector>

#include "platform/Fs.h"

class FileJob;
enum class Overwrite;

struct MergeRules {
    bool move = false;          // entries leave the source; an emptied source folder goes
    bool acrossDrives = false;  // a folder moved is copied, then deleted, not renamed
    bool askAllAfterEachYes = false;  // move: "Overwrite all" after every Yes; copy: until answered
    QString lineBreak = QStringLiteral("\n\r");  // of the copy's overwrite question
    bool sourceInFull = false;  // the copy's question names the source by its whole path
};

struct MergeOutcome {
    bool cancelled = false;   // Cancel to a question, or a stop request
    bool failed = false;      // something could not be copied or moved (already reported)
    bool kept = false;        // an entry stayed in the source (No, or a failure)
};

enum class OverwriteAnswer { Replace, Keep, Cancel };

// The command's overwrite question for one clash: the copy's text or, with rules.move,
// the move's, then "Overwrite all existing files?" after a Yes (every Yes with
// rules.askAllAfterEachYes, else while nobody was asked about all). No makes it
// EachFile; with All nothing is asked.
OverwriteAnswer AskOverwrite(FileJob& job, const QString& source, const QString& target,
                             const MergeRules& rules, Overwrite& overwrite);

// Merges folder source into the existing folder target. overwrite is the command's state.
MergeOutcome MergeFolder(FileJob& job, const QString& source, const QString& target,
                         const MergeRules& rules, Overwrite& overwrite);

// True when both are folders of their own (not links) and target is not source: such a
// target is merged into rather than replaced.
bool MergesInto(const QString& source, const QString& target);

// "Can't copy 2 entries of C:\A to C:\B:" followed by each entry and why (the first ten,
// then how many more); "" for none.
QString TreeFailureText(const QString& verb, const QString& source, const QString& target,
                        const std::vector<platform::fs::TreeFailure>& failures);
// Says that text in a plain message box (not after a stop).
void ReportTreeFailures(FileJob& job, const QString& verb, const QString& source,
                        const QString& target, const std::vector<platform::fs::TreeFailure>& failures);

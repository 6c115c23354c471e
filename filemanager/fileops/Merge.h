#pragma once
// Copying or moving a folder onto a folder that already exists: the two trees are merged.
// What the target holds stays unless the user agrees to replace that very entry; each
// clash is asked with the command's overwrite question, and a replaced file goes only once
// its successor is whole. Entries that could not be copied are named.

#include <QString>
#include <vector>

#include "platform/Fs.h"

struct VnState;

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
// rules.askAllAfterEachYes, else while overwrite is 0). No makes overwrite 1; in state 2
// nothing is asked. The please-wait notice up comes to the front after each box.
OverwriteAnswer AskOverwrite(VnState& st, const QString& source, const QString& target,
                             const MergeRules& rules, int& overwrite);

// Merges folder source into the existing folder target. overwrite is the command's state:
// 0 not asked about all, 1 decide each, 2 replace all without asking.
MergeOutcome MergeFolder(VnState& st, const QString& source, const QString& target,
                         const MergeRules& rules, int& overwrite);

// True when both are folders of their own (not links) and target is not source: such a
// target is merged into rather than replaced.
bool MergesInto(const QString& source, const QString& target);

// "Can't copy 2 entries of C:\A to C:\B:" followed by each entry and why (the first ten,
// then how many more); "" for none.
QString TreeFailureText(const QString& verb, const QString& source, const QString& target,
                        const std::vector<platform::fs::TreeFailure>& failures);
// Shows that text in a plain message box (not after a stop request: the process is ending).
void ReportTreeFailures(VnState& st, const QString& verb, const QString& source,
                        const QString& target, const std::vector<platform::fs::TreeFailure>& failures);

#pragma once
// Overwriting without losing the old target before the new one is whole: the new entry is
// made under a fresh name beside the target, and only then does the old target go and
// the new one take its name.

#include <QString>
#include <functional>

struct VnState;

// Shows a failure in a plain message box.
void ReportFailure(VnState& st, const QString& text);

// While one lives, failures reported on this thread are kept instead of shown (the
// first one's text, and how many came), so that work that ends at its first failure
// shows it once, with what was left undone.
class HeldFailures {
public:
    HeldFailures();
    ~HeldFailures();
    HeldFailures(const HeldFailures&) = delete;
    HeldFailures& operator=(const HeldFailures&) = delete;
    int count() const { return count_; }
    const QString& first() const { return first_; }
    void keep(const QString& text);
private:
    HeldFailures* outer_;
    int count_ = 0;
    QString first_;
};
// True when failures are being held on this thread and one came.
bool FailureHeld();

// make(temp) puts the new entry at temp and reports its own failures; undo(temp) takes
// it back when the old target cannot go. False when the target still holds the old entry
// (after reporting why).
bool ReplaceTarget(VnState& st, const QString& target,
                   const std::function<bool(const QString& temp)>& make,
                   const std::function<bool(const QString& temp)>& undo);

// Copies a file over target, or onto a new name; a failure is reported and leaves any old
// target as it was.
bool CopyFileReporting(VnState& st, const QString& source, const QString& target,
                       const QString& shownTarget = {});
// A copy, file or folder, in place of an existing target.
bool ReplaceWithCopy(VnState& st, const QString& source, const QString& target);
// Moves source (file or folder) in place of an existing target the user agreed to replace.
bool ReplaceWithMove(VnState& st, const QString& source, const QString& target);
// Refuses (with a notice) to overwrite a folder that holds the source: removing it would
// take the source with it. True when refused.
bool RefuseContainingTarget(VnState& st, const QString& source, const QString& target,
                            const QString& verb);

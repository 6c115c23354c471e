// The copy and move loops over a list of entries.
#include "Transfer.h"

#include "CopySupport.h"
#include "Delete.h"
#include "Merge.h"
#include "PathOps.h"
#include "Replace.h"
#include "WorkNotice.h"

#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "platform/Fs.h"

#include <optional>

namespace fs = platform::fs;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLfCr = QStringLiteral("\n\r");

// The folder all items come from, as spelled; empty when they come from several.
QString commonSourceFolder(const std::vector<TransferItem>& items)
{
    if (items.empty()) return {};
    const QString folder = FolderAsTyped(items.front().source);
    for (const TransferItem& item : items)
        if (FolderAsTyped(item.source) != folder) return {};
    return folder;
}

} // namespace

MergeOutcome MergeCopy(VnState& st, const QString& source, const QString& target,
                       const QString& lineBreak, int& overwrite)
{
    MergeRules rules;
    rules.lineBreak = lineBreak;
    return MergeFolder(st, source, target, rules, overwrite);
}

MergeOutcome MergeMove(VnState& st, const QString& source, const QString& target, bool across,
                       int& overwrite)
{
    MergeRules rules;
    rules.move = true;
    rules.acrossDrives = across;
    rules.askAllAfterEachYes = true;
    return MergeFolder(st, source, target, rules, overwrite);
}

bool MoveFolderAcross(VnState& st, const QString& source, const QString& target)
{
    if (!CopyFolderTree(st, source, target)) return false;
    try {
        fs::flushToDisk(target);   // on disk before the source goes
    } catch (const platform::Error& e) {
        ReportFailure(st, e.description());
        return false;
    }
    st.AskInTree = false;
    DeleteTree(st, source);
    return true;
}

bool MoveReporting(VnState& st, const QString& source, const QString& target)
{
    try {
        fs::rename(source, target);
        return true;
    } catch (const platform::Error& e) {
        ReportFailure(st, QStringLiteral("Can't move ") + source + QStringLiteral(" to ") + target
                              + kCrLf + e.description());
        return false;
    }
}

bool CopyItems(VnState& st, const std::vector<TransferItem>& items, const QString& to,
               WorkNotice& notice, int& overwrite, const TransferDone& done, bool dropped)
{
    const auto endWith = [&](const QString& text) {
        notice.close();
        st.ui().showMessage(text, false);
        return false;
    };
    fs::removeCopyLeftovers(to);   // what killed copies left there goes first
    // Each target looked up once; what this copy made never passes for a case twin.
    std::optional<fs::HeldFolder> from;
    if (const QString here = commonSourceFolder(items); !here.isEmpty()) from.emplace(here);
    const fs::TargetFolder into(to);
    MergeRules copyRules;
    copyRules.lineBreak = kLfCr;
    copyRules.sourceInFull = dropped;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (fs::stopRequested()) break;
        const QString& source = items[i].source;
        QString target = to + items[i].name;
        if (SamePath(source, target)) return endWith(kIntoItself);
        const bool folder = fs::isFolder(source);
        if (folder && IsInside(target, source)) return endWith(kCopyOwnSubfolder);
        bool replace = false;
        if (fs::exists(target)) {
            target = SpelledOnDisk(target);   // what the question names is what is replaced
            if (IsInside(source, target) && fs::isFolder(target)) {
                notice.close();
                RefuseContainingTarget(st, source, target, QStringLiteral("copy"));
                return false;
            }
            // In state 2 nothing is asked and nothing removed first: the copy overwrites in place.
            if (overwrite < 2) {
                const OverwriteAnswer answer =
                    AskOverwrite(st, source, target, copyRules, overwrite);
                if (answer == OverwriteAnswer::Cancel) {
                    notice.close();
                    return false;
                }
                if (answer == OverwriteAnswer::Keep) continue;
                replace = true;
            }
        }
        st.ui().processEvents();
        if (fs::stopRequested()) break;
        bool ok;
        if (folder && replace && MergesInto(source, target)) {
            const MergeOutcome m = MergeCopy(st, source, target, kLfCr, overwrite);
            if (m.cancelled) {
                notice.close();
                return false;
            }
            ok = !m.failed;
        } else if (folder) {
            ok = replace ? ReplaceWithCopy(st, source, target) : CopyFolderTree(st, source, target);
        } else {
            ok = replace ? ReplaceWithCopy(st, source, target) : CopyFileReporting(st, source, target);
            if (ok) ClearCdReadOnly(st, target, source);
        }
        if (done) done(i, ok);
        if (FailureHeld()) break;   // work that ends at its first failure
    }
    return true;
}

bool MoveItems(VnState& st, const std::vector<TransferItem>& items, const QString& to,
               WorkNotice& notice, int& overwrite, const TransferDone& done)
{
    // Moves to another drive copy: what killed copies left there goes first.
    for (const TransferItem& item : items)
        if (!SameDrive(item.source, to)) {
            fs::removeCopyLeftovers(to);
            break;
        }
    // Each target looked up once; what this move put there never passes for a case twin.
    std::optional<fs::HeldFolder> from;
    if (const QString here = commonSourceFolder(items); !here.isEmpty()) from.emplace(here);
    const fs::TargetFolder into(to);
    MergeRules moveRules;
    moveRules.move = true;
    moveRules.askAllAfterEachYes = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString& source = items[i].source;
        QString target = to + items[i].name;
        if (fs::stopRequested()) break;
        // Already in that folder: nothing to move.
        if (SamePath(AddBackslash(FolderPart(source)), to)) continue;
        const bool folder = fs::isFolder(source);
        const bool across = !SameDrive(source, to);
        bool ok;
        if (folder && across) {
            if (MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(st, source, target, true, overwrite);
                if (m.cancelled) {
                    notice.close();
                    return false;
                }
                ok = !m.kept;
            } else {
                ok = MoveFolderAcross(st, source, target);
            }
        } else {
            if (folder && IsInside(target, source)) {
                notice.close();
                st.ui().processEvents();
                st.ui().showMessage(kMoveOwnSubfolder, false);
                return false;
            }
            bool replace = false;
            if (fs::exists(target)) {
                target = SpelledOnDisk(target);
                if (IsInside(source, target) && fs::isFolder(target)) {
                    notice.close();
                    RefuseContainingTarget(st, source, target, QStringLiteral("move"));
                    return false;
                }
                const OverwriteAnswer answer =
                    AskOverwrite(st, source, target, moveRules, overwrite);
                if (answer == OverwriteAnswer::Cancel) {
                    notice.close();
                    return false;
                }
                if (answer == OverwriteAnswer::Keep) continue;
                replace = true;
            }
            if (replace && folder && MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(st, source, target, false, overwrite);
                if (m.cancelled) {
                    notice.close();
                    return false;
                }
                ok = !m.kept;
            } else {
                ok = replace ? ReplaceWithMove(st, source, target) : MoveReporting(st, source, target);
            }
        }
        if (done) done(i, ok);
        if (FailureHeld()) break;   // work that ends at its first failure
        st.ui().processEvents();
    }
    return true;
}

// The copy and move loops over a list of entries.
#include "Transfer.h"

#include "CopySupport.h"
#include "Delete.h"
#include "Merge.h"
#include "PathOps.h"
#include "Replace.h"

#include "core/Helpers.h"
#include "core/PanelRecord.h"
#include "panels/Selection.h"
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

MergeOutcome MergeCopy(FileJob& job, const QString& source, const QString& target,
                       const QString& lineBreak, Overwrite& overwrite)
{
    MergeRules rules;
    rules.lineBreak = lineBreak;
    return MergeFolder(job, source, target, rules, overwrite);
}

MergeOutcome MergeMove(FileJob& job, const QString& source, const QString& target, bool across,
                       Overwrite& overwrite)
{
    MergeRules rules;
    rules.move = true;
    rules.acrossDrives = across;
    rules.askAllAfterEachYes = true;
    return MergeFolder(job, source, target, rules, overwrite);
}

void DropStoppedCopy(FileJob& job, const QString& target, bool targetWasThere)
{
    if (job.stopped() && !targetWasThere) job.withoutStop([&] { RemoveQuietly(target); });
}

ItemOutcome MoveFolderAcross(FileJob& job, const QString& source, const QString& target)
{
    const bool there = fs::exists(target);
    if (!CopyFolderTree(job, source, target)) {
        DropStoppedCopy(job, target, there);
        return ItemOutcome::Failed;
    }
    try {
        fs::flushToDisk(target);   // on disk before the source goes
    } catch (const platform::Error& e) {
        ReportFailure(job, e.description());
        return ItemOutcome::Failed;
    }
    job.options.askInTree = false;
    QString why;
    if (DeleteTree(job, source, &why)) return ItemOutcome::Done;
    // The copy is whole at the target; what stays of the source is said.
    if (!why.isEmpty())
        ReportFailure(job, QStringLiteral("Can't remove ") + source + kCrLf + why);
    return ItemOutcome::SourceKept;
}

bool MoveReporting(FileJob& job, const QString& source, const QString& target)
{
    try {
        fs::rename(source, target);
        return true;
    } catch (const platform::Error& e) {
        ReportFailure(job, QStringLiteral("Can't move ") + source + QStringLiteral(" to ") + target
                               + kCrLf + e.description());
        return false;
    }
}

namespace {

ItemResult resultOf(FileJob& job, ItemOutcome outcome)
{
    ItemResult r;
    r.outcome = outcome;
    QString why = job.takeReason();
    if (outcome == ItemOutcome::Failed || outcome == ItemOutcome::SourceKept) r.reason = why;
    return r;
}

} // namespace

SelectionItems SelectedItems(const PanelState& ps)
{
    SelectionItems out;
    const PanelRecord& r = ps.Record;
    for (std::size_t i = 0; i < r.Names.size(); ++i) {
        if (!ps.isSelected(std::int64_t(i)) || r.Names[i] == QLatin1String("..")) continue;
        const bool folder = std::int64_t(i) <= r.LastFolderIndex;
        out.items.push_back({ps.PanelPath + r.Names[i], r.Names[i],
                             folder ? TransferItem::Folder : TransferItem::File});
        out.index.push_back(std::int64_t(i));
        if (folder) {
            out.folders.push_back(out.items.back().source);
        } else {
            ++out.files;
            if (i < r.Lengths.size() && r.Lengths[i] > 0) out.fileBytes += r.Lengths[i];
        }
    }
    return out;
}

void CountMoveForProgress(FileJob& job, const std::vector<TransferItem>& items, const QString& to)
{
    std::vector<QString> trees;
    std::int64_t renames = 0;
    for (const TransferItem& item : items)
        if (SameDrive(item.source, to)) ++renames;
        else trees.push_back(item.source);
    CountForProgress(job, renames, 0, trees);
}

void CountMoveForProgress(FileJob& job, const SelectionItems& sel, const QString& to)
{
    if (!sel.items.empty() && SameDrive(sel.items.front().source, to)) {
        job.setTotals(std::int64_t(sel.items.size()), 0);   // renames, each at once
        return;
    }
    CountForProgress(job, sel.files, sel.fileBytes, sel.folders);
}

bool CopyItems(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
               Overwrite& overwrite, std::vector<ItemResult>& results, bool dropped)
{
    results.assign(items.size(), {});
    const auto endWith = [&](const QString& text) {
        job.endWith(text);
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
        if (job.stopped()) break;
        const QString& source = items[i].source;
        QString target = to + items[i].name;
        if (SamePath(source, target)) return endWith(kIntoItself);
        const bool folder = items[i].kind == TransferItem::Unknown ? fs::isFolder(source)
                                                                   : items[i].kind == TransferItem::Folder;
        if (folder && IsInside(target, source)) return endWith(kCopyOwnSubfolder);
        bool replace = false;
        const bool there = fs::exists(target);
        if (there) {
            target = SpelledOnDisk(target);   // what the question names is what is replaced
            if (IsInside(source, target) && fs::isFolder(target))
                return endWith(ContainingTargetRefusal(source, target, QStringLiteral("copy")));
            // With All nothing is asked and nothing removed first: the copy overwrites in place.
            if (overwrite != Overwrite::All) {
                const OverwriteAnswer answer = AskOverwrite(job, source, target, copyRules, overwrite);
                if (answer == OverwriteAnswer::Cancel) {
                    if (job.stopped()) break;
                    return false;
                }
                if (answer == OverwriteAnswer::Keep) {
                    results[i].outcome = ItemOutcome::Skipped;
                    continue;
                }
                replace = true;
            }
        }
        if (job.stopped()) break;
        bool ok;
        if (folder && replace && MergesInto(source, target)) {
            const MergeOutcome m = MergeCopy(job, source, target, kLfCr, overwrite);
            if (m.cancelled && !job.stopped()) return false;
            ok = !m.failed && !m.cancelled;
        } else if (folder) {
            ok = replace ? ReplaceWithCopy(job, source, target) : CopyFolderTree(job, source, target);
            if (!ok && !replace) DropStoppedCopy(job, target, there);
        } else {
            // A new target is made without overwriting: what appeared there meanwhile stays.
            ok = replace ? ReplaceWithCopy(job, source, target)
                         : CopyFileReporting(job, source, target, {}, !there);
            if (ok) ClearCdReadOnly(job, target, source);
        }
        results[i] = resultOf(job, ok ? ItemOutcome::Done : ItemOutcome::Failed);
        if (!ok && job.stopped()) results[i].outcome = ItemOutcome::NotReached;
        if (job.failureHeld()) break;   // work that ends at its first failure
    }
    return true;
}

bool MoveItems(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
               Overwrite& overwrite, std::vector<ItemResult>& results)
{
    results.assign(items.size(), {});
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
        if (job.stopped()) break;
        // Already in that folder: nothing to move.
        if (SamePath(AddBackslash(FolderPart(source)), to)) {
            results[i].outcome = ItemOutcome::Skipped;
            continue;
        }
        const bool folder = items[i].kind == TransferItem::Unknown ? fs::isFolder(source)
                                                                   : items[i].kind == TransferItem::Folder;
        const bool across = !SameDrive(source, to);
        ItemOutcome outcome;
        if (folder && across) {
            if (MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(job, source, target, true, overwrite);
                if (m.cancelled && !job.stopped()) return false;
                outcome = m.kept || m.cancelled ? (m.failed ? ItemOutcome::Failed : ItemOutcome::SourceKept)
                                                : ItemOutcome::Done;
            } else {
                outcome = MoveFolderAcross(job, source, target);
            }
        } else {
            if (folder && IsInside(target, source)) {
                job.endWith(kMoveOwnSubfolder);
                return false;
            }
            bool replace = false;
            if (fs::exists(target)) {
                target = SpelledOnDisk(target);
                if (IsInside(source, target) && fs::isFolder(target)) {
                    job.endWith(ContainingTargetRefusal(source, target, QStringLiteral("move")));
                    return false;
                }
                const OverwriteAnswer answer = AskOverwrite(job, source, target, moveRules, overwrite);
                if (answer == OverwriteAnswer::Cancel) {
                    if (job.stopped()) break;
                    return false;
                }
                if (answer == OverwriteAnswer::Keep) {
                    results[i].outcome = ItemOutcome::Skipped;
                    continue;
                }
                replace = true;
            }
            if (replace && folder && MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(job, source, target, false, overwrite);
                if (m.cancelled && !job.stopped()) return false;
                outcome = m.kept || m.cancelled ? (m.failed ? ItemOutcome::Failed : ItemOutcome::SourceKept)
                                                : ItemOutcome::Done;
            } else {
                const bool ok = replace ? ReplaceWithMove(job, source, target) : MoveReporting(job, source, target);
                outcome = ok ? ItemOutcome::Done : ItemOutcome::Failed;
                if (ok && !across) job.countItems();   // a rename: the platform counts no entries
            }
        }
        results[i] = resultOf(job, outcome);
        if (outcome == ItemOutcome::Failed && job.stopped()) results[i].outcome = ItemOutcome::NotReached;
        if (job.failureHeld()) break;   // work that ends at its first failure
    }
    return true;
}

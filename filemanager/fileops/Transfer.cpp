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
#include "platform/FileBatch.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

namespace fs = platform::fs;

namespace {

// Copies or moves a list of entries into one folder, one at a time in list order. An item passes
// the refusals, then the question about an existing target, and is then merged into a same-name
// folder, put in place of the old entry, or plainly copied or moved. Folders moved to another
// drive skip that question in the loop and are merged, or copied and then deleted. The overwrite
// state is one variable handed by reference through the loop and the merges, so it outlives each
// item. A refusal or Cancel ends the whole list, a kept target only its own item.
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

namespace {

// How the loop goes on after an item.
enum class Step { Next, Stop, Refused };

// The files of a command that need no question go on a few threads, the rest one by one
// in item order. A file goes there only when nothing is in its way: its source is the
// common folder's entry of the same name and nothing of that name is at the target. Before
// an item that may ask, every file handed on before it has finished (settle), so the
// questions and failures still come in item order; a file the threads could not do goes
// through the one-by-one path again, which asks (something came in its way meanwhile) or
// says why. A failure among many files is said once a few thousand more have been handed
// on, not only at the end.
class Pipeline {
public:
    Pipeline(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
             fs::FileBatch::Kind kind)
    {
        const QString here = commonSourceFolder(items);
        // A drop that ends at its first failure keeps its one-by-one order.
        if (here.isEmpty() || job.holdFailures || items.size() < 2) return;
        try {
            batch_.emplace(here, to, kind);
            from_ = here;
        } catch (const platform::Error&) {
            // each item by its path, below
        }
    }
    // Whether item i went to the threads.
    bool take(const TransferItem& item, const QString& target, std::size_t i)
    {
        if (!batch_ || item.kind != TransferItem::File || item.source.size() != from_.size() + item.name.size()
            || !item.source.endsWith(item.name) || fs::exists(target))
            return false;
        batch_->add(item.name);
        taken_.push_back(i);
        return true;
    }
    // Enough handed on that a failure among them should be said before more go.
    bool full() const { return taken_.size() >= kSayFailuresEvery; }
    // Waits for what was handed on: the items done are marked so, the ones not reached
    // stay so, and each of the others goes through again(i) in item order.
    template <class Again>
    Step settle(FileJob& job, std::vector<ItemResult>& results, const Again& again,
                const std::function<void(std::size_t)>& done)
    {
        if (taken_.empty()) return Step::Next;
        const std::vector<int> errors = batch_->wait();
        std::vector<std::size_t> taken;
        taken.swap(taken_);
        std::vector<std::size_t> retry;
        for (std::size_t k = 0; k < taken.size(); ++k) {
            if (errors[k] == 0) {
                results[taken[k]].outcome = ItemOutcome::Done;
                done(taken[k]);
            } else if (errors[k] != ECANCELED) {
                retry.push_back(taken[k]);
            }
        }
        for (std::size_t i : retry) {
            if (job.stopped()) return Step::Stop;
            const Step s = again(i);
            if (s != Step::Next) return s;
        }
        return Step::Next;
    }

private:
    static constexpr std::size_t kSayFailuresEvery = 4096;
    std::optional<fs::FileBatch> batch_;
    QString from_;
    std::vector<std::size_t> taken_;
};

} // namespace

bool CopyItems(FileJob& job, const std::vector<TransferItem>& items, const QString& to,
               Overwrite& overwrite, std::vector<ItemResult>& results, bool dropped)
{
    results.assign(items.size(), {});
    const auto endWith = [&](const QString& text) {
        job.endWith(text);
        return Step::Refused;
    };
    fs::removeCopyLeftovers(to);   // what killed copies left there goes first
    // Each target looked up once; what this copy made never passes for a case twin.
    std::optional<fs::HeldFolder> from;
    if (const QString here = commonSourceFolder(items); !here.isEmpty()) from.emplace(here);
    const fs::TargetFolder into(to);
    MergeRules copyRules;
    copyRules.lineBreak = kLfCr;
    copyRules.sourceInFull = dropped;
    const auto one = [&](std::size_t i) -> Step {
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
                if (answer == OverwriteAnswer::Cancel) return job.stopped() ? Step::Stop : Step::Refused;
                if (answer == OverwriteAnswer::Keep) {
                    results[i].outcome = ItemOutcome::Skipped;
                    return Step::Next;
                }
                replace = true;
            }
        }
        if (job.stopped()) return Step::Stop;
        bool ok;
        if (folder && replace && MergesInto(source, target)) {
            const MergeOutcome m = MergeCopy(job, source, target, kLfCr, overwrite);
            if (m.cancelled && !job.stopped()) return Step::Refused;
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
        if (job.failureHeld()) return Step::Stop;   // work that ends at its first failure
        return Step::Next;
    };
    Pipeline pipeline(job, items, to, fs::FileBatch::Kind::Copy);
    const auto copied = [&](std::size_t i) { ClearCdReadOnly(job, to + items[i].name, items[i].source); };
    Step step = Step::Next;
    for (std::size_t i = 0; i < items.size() && step == Step::Next; ++i) {
        if (job.stopped()) break;
        if (pipeline.take(items[i], to + items[i].name, i)) {
            if (pipeline.full()) step = pipeline.settle(job, results, one, copied);
            continue;
        }
        step = pipeline.settle(job, results, one, copied);
        if (step == Step::Next) step = one(i);
    }
    const Step last = pipeline.settle(job, results, one, copied);
    return step != Step::Refused && last != Step::Refused;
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
    const auto one = [&](std::size_t i) -> Step {
        const QString& source = items[i].source;
        QString target = to + items[i].name;
        // Already in that folder: nothing to move.
        if (SamePath(AddBackslash(FolderPart(source)), to)) {
            results[i].outcome = ItemOutcome::Skipped;
            return Step::Next;
        }
        const bool folder = items[i].kind == TransferItem::Unknown ? fs::isFolder(source)
                                                                   : items[i].kind == TransferItem::Folder;
        const bool across = !SameDrive(source, to);
        ItemOutcome outcome;
        if (folder && across) {
            if (MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(job, source, target, true, overwrite);
                if (m.cancelled && !job.stopped()) return Step::Refused;
                outcome = m.kept || m.cancelled ? (m.failed ? ItemOutcome::Failed : ItemOutcome::SourceKept)
                                                : ItemOutcome::Done;
            } else {
                outcome = MoveFolderAcross(job, source, target);
            }
        } else {
            if (folder && IsInside(target, source)) {
                job.endWith(kMoveOwnSubfolder);
                return Step::Refused;
            }
            bool replace = false;
            if (fs::exists(target)) {
                target = SpelledOnDisk(target);
                if (IsInside(source, target) && fs::isFolder(target)) {
                    job.endWith(ContainingTargetRefusal(source, target, QStringLiteral("move")));
                    return Step::Refused;
                }
                const OverwriteAnswer answer = AskOverwrite(job, source, target, moveRules, overwrite);
                if (answer == OverwriteAnswer::Cancel) return job.stopped() ? Step::Stop : Step::Refused;
                if (answer == OverwriteAnswer::Keep) {
                    results[i].outcome = ItemOutcome::Skipped;
                    return Step::Next;
                }
                replace = true;
            }
            if (replace && folder && MergesInto(source, target)) {
                const MergeOutcome m = MergeMove(job, source, target, false, overwrite);
                if (m.cancelled && !job.stopped()) return Step::Refused;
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
        if (job.failureHeld()) return Step::Stop;   // work that ends at its first failure
        return Step::Next;
    };
    // Files to another drive go on a few threads (a rename within a drive is one call).
    const bool acrossAll = std::none_of(items.begin(), items.end(),
                                        [&](const TransferItem& item) { return SameDrive(item.source, to); });
    std::optional<Pipeline> pipeline;
    if (acrossAll) pipeline.emplace(job, items, to, fs::FileBatch::Kind::Move);
    const auto moved = [](std::size_t) {};
    Step step = Step::Next;
    for (std::size_t i = 0; i < items.size() && step == Step::Next; ++i) {
        if (job.stopped()) break;
        if (pipeline && pipeline->take(items[i], to + items[i].name, i)) {
            if (pipeline->full()) step = pipeline->settle(job, results, one, moved);
            continue;
        }
        if (pipeline) step = pipeline->settle(job, results, one, moved);
        if (step == Step::Next) step = one(i);
    }
    const Step last = pipeline ? pipeline->settle(job, results, one, moved) : Step::Next;
    return step != Step::Refused && last != Step::Refused;
}

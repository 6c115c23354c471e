// Merging a copied or moved folder into an existing one.
#include "Merge.h"

#include "Delete.h"
#include "PathOps.h"
#include "Replace.h"
#include "FileJob.h"

#include "core/Helpers.h"

#include <QHash>
#include <QSet>

namespace fs = platform::fs;

namespace {

// How many failures the text names one by one; 12 failures give 10 lines and "... and 2 more".
constexpr std::size_t kNamedFailures = 10;

// The state of one merge, shared by all levels of its recursion. The outcome flags are only ever
// raised, and failures gather in one list for a single report at the end. overwrite belongs to the
// caller, so a "yes to all" given here also holds for the caller's next items.
struct Merge {
    FileJob& job;
    const MergeRules& rules;
    Overwrite& overwrite;
    MergeOutcome out;
    std::vector<fs::TreeFailure> failures;

    void failure(const QString& path, const platform::Error& e)
    {
        // Only the code is stored; TreeFailureText turns it into words when the merge is over.
        failures.push_back({path, e.code()});
        out.failed = out.kept = true;
    }

    // Asks about one clash; true to replace.
    bool mayReplace(const QString& source, const QString& target)
    {
        switch (AskOverwrite(job, source, target, rules, overwrite)) {
        case OverwriteAnswer::Replace:
            return true;
        case OverwriteAnswer::Keep:
            // Keeping the target leaves something behind in the source only for a move; in a copy
            // the source stays anyway. The "or" preserves a flag raised earlier.
            out.kept = out.kept || rules.move;
            return false;
        case OverwriteAnswer::Cancel:
            // Keep and Cancel both return false, so the caller has to look at out.cancelled to
            // tell them apart.
            out.cancelled = true;
            return false;
        }
        return false;
    }

    // An entry with nothing of its name in the target.
    void transfer(const QString& source, const QString& target, bool folder)
    {
        try {
            if (!rules.move) {
                if (folder) {
                    std::vector<fs::TreeFailure> inner;
                    try {
                        fs::copyFolderTree(source, target, inner);
                    } catch (const platform::Error& e) {
                        // The copy may throw without having listed a single entry; the folder
                        // itself is then named, so that the failure still appears in the report.
                        if (inner.empty()) inner.push_back({source, e.code()});
                        failures.insert(failures.end(), inner.begin(), inner.end());
                        out.failed = true;
                    }
                } else {
                    fs::copyFile(source, target, false);
                }
                return;
            }
            // A real folder going to another drive is copied whole, flushed and only then deleted
            // at the source. Files and links go to fs::rename below whatever the drives are; a
            // link is thus moved as itself and its target's contents are not copied.
            if (folder && rules.acrossDrives && !fs::isLink(source)) {
                std::vector<fs::TreeFailure> inner;
                try {
                    fs::copyFolderTree(source, target, inner);
                } catch (const platform::Error& e) {
                    if (inner.empty()) inner.push_back({source, e.code()});
                    failures.insert(failures.end(), inner.begin(), inner.end());
                    out.failed = out.kept = true;
                    return;   // the source stays whole
                }
                // The copy must be on the disk before the source is deleted, or a crash in between
                // could lose both.
                fs::flushToDisk(target);
                job.options.askInTree = false;
                QString why;
                // The copy is complete at this point, so a source that can't be removed counts as
                // kept, not as failed. An empty reason raises no message.
                if (!DeleteTree(job, source, &why)) {
                    out.kept = true;
                    if (!why.isEmpty())
                        job.report(QStringLiteral("Can't remove ") + source + QStringLiteral("\r\n") + why);
                }
                return;
            }
            fs::rename(source, target);
        } catch (const platform::Error& e) {
            failure(source, e);
        }
    }

    // Merges one pair of folders: lists both, pairs each source entry with a target entry of the
    // same name, then transfers, descends or asks, and for a move removes the emptied source
    // folder. If either folder can't be listed, the pair is left alone under the source folder's
    // name and the caller goes on with its next entry.
    void into(const QString& sourceFolder, const QString& targetFolder)
    {
        const QString from = AddBackslash(sourceFolder), to = AddBackslash(targetFolder);
        std::vector<fs::OpenFolder::Item> files, folders, theirFiles, theirFolders;
        try {
            fs::OpenFolder(sourceFolder).list(files, folders, false);
            fs::OpenFolder(targetFolder).list(theirFiles, theirFolders, false);
        } catch (const platform::Error& e) {
            failure(sourceFolder, e);
            return;
        }
        fs::removeCopyLeftovers(targetFolder);
        fs::sortByName(folders);
        fs::sortByName(files);
        // The target's names: exact first, else the one match that differs in case only.
        QHash<QByteArray, const fs::OpenFolder::Item*> exact;
        QHash<QString, const fs::OpenFolder::Item*> folded;
        QHash<QString, int> foldedCount;
        for (const auto* list : {&theirFiles, &theirFolders})
            for (const fs::OpenFolder::Item& t : *list) {
                exact.insert(t.host, &t);
                const QString key = UpperCase(t.name());
                folded.insert(key, &t);
                // Counts the targets sharing one upper-case name. With both Readme and README
                // there, a source readme finds a count of 2, matches neither and is transferred
                // under its own name.
                ++foldedCount[key];
            }
        QSet<QByteArray> ours;
        for (const auto* list : {&files, &folders})
            for (const fs::OpenFolder::Item& s : *list) ours.insert(s.host);
        // If the source holds a.txt and A.TXT and the target only A.TXT, the source's A.TXT
        // matches exactly. a.txt would match by case folding, but that target name is among ours,
        // so it gets null and is transferred as a new entry.
        const auto find = [&](const fs::OpenFolder::Item& s) -> const fs::OpenFolder::Item* {
            if (const auto* t = exact.value(s.host)) return t;
            const QString key = UpperCase(s.name());
            const fs::OpenFolder::Item* t = foldedCount.value(key) == 1 ? folded.value(key) : nullptr;
            // A source entry of exactly that name (a case twin) is the one it belongs to.
            return t && !ours.contains(t->host) ? t : nullptr;
        };
        // Tells the kind of a match by which of the two vectors its address lies in.
        const auto isFolder = [&](const fs::OpenFolder::Item* t) {
            return t >= theirFolders.data() && t < theirFolders.data() + theirFolders.size();
        };
        for (const auto* list : {&folders, &files})
            for (const fs::OpenFolder::Item& s : *list) {
                // Looked at before each entry. Returning here also skips the removal of the source
                // folder below, and a cancel raised deeper down ends the outer loops at their next
                // entry.
                if (fs::stopRequested()) out.cancelled = true;
                if (out.cancelled) return;
                const bool folder = list == &folders;
                const QString source = from + s.name();
                const fs::OpenFolder::Item* t = find(s);
                if (!t) {
                    transfer(source, to + s.name(), folder);
                    continue;
                }
                const QString target = to + t->name();   // as the disk spells it
                // Two real folders merge without a question. A file against a folder, or a link on
                // either side, is a clash and goes to the overwrite question, so a merge never
                // descends through a link.
                if (folder && !s.link && isFolder(t) && !t->link) {
                    into(source, target);
                    continue;
                }
                if (!mayReplace(source, target)) {
                    // A cancel leaves at once; a plain No only passes over this entry.
                    if (out.cancelled) return;
                    continue;
                }
                const bool done = rules.move ? ReplaceWithMove(job, source, target)
                                             : ReplaceWithCopy(job, source, target);
                if (!done) out.failed = out.kept = true;
            }
        // Emptied, the moved folder goes; one that still holds something refuses and stays.
        if (rules.move) {
            try {
                // Relies on the removal refusing a folder that isn't empty. Nothing is reported,
                // since entries the user chose to keep lead here too; a subfolder that stays makes
                // its parents stay as well, each raising kept.
                fs::removeFolder(sourceFolder);
            } catch (const platform::Error&) {
                out.kept = true;
            }
        }
    }
};


} // namespace

OverwriteAnswer AskOverwrite(FileJob& job, const QString& source, const QString& target,
                             const MergeRules& rules, Overwrite& overwrite)
{
    // Once everything is to be overwritten, no question is asked for the rest of the command.
    if (overwrite == Overwrite::All) return OverwriteAnswer::Replace;
    const QString text = rules.move ? QStringLiteral("Overwrite existing ") + target + QStringLiteral("?")
                                    : OverwriteText(target, source, rules.lineBreak,
                                                    rules.sourceInFull);
    const MsgResult r = job.ask(text, QStringLiteral("File already exists"),
                                MsgButtons::YesNoCancel, MsgIcon::Question);
    if (r == MsgResult::Cancel) return OverwriteAnswer::Cancel;
    if (r != MsgResult::Yes) {
        // Any answer other than Yes or Cancel keeps this file. From EachFile, the "all files"
        // question comes back only under askAllAfterEachYes.
        overwrite = Overwrite::EachFile;
        return OverwriteAnswer::Keep;
    }
    if (rules.askAllAfterEachYes || overwrite == Overwrite::NotAsked) {
        const MsgResult all = job.ask(QStringLiteral("Overwrite all existing files?"),
                                      QStringLiteral("Yes to all?"), MsgButtons::YesNo,
                                      MsgIcon::Question);
        // This box has no Cancel button; a stopped job makes ask() return Cancel, and the file
        // must then not be replaced. Cancel without a stop counts as No to "all", and this one
        // file is still replaced.
        if (all == MsgResult::Cancel && job.stopped()) return OverwriteAnswer::Cancel;
        if (all == MsgResult::Yes) overwrite = Overwrite::All;
        else if (rules.askAllAfterEachYes) overwrite = Overwrite::EachFile;
    }
    return OverwriteAnswer::Replace;
}

bool MergesInto(const QString& source, const QString& target)
{
    // Links are excluded so that a merge doesn't write into, or empty, the folder a link points
    // to. SamePath excludes a folder merged with itself, where each entry would clash with itself.
    return fs::isFolder(source) && fs::isFolder(target) && !fs::isLink(source) && !fs::isLink(target)
           && !SamePath(source, target);
}

MergeOutcome MergeFolder(FileJob& job, const QString& source, const QString& target,
                         const MergeRules& rules, Overwrite& overwrite)
{
    Merge m{job, rules, overwrite, {}, {}};
    m.into(source, target);
    // Catches a stop that came during the last entry, after the loop's own check.
    if (fs::stopRequested()) m.out.cancelled = true;
    ReportTreeFailures(job, rules.move ? QStringLiteral("move") : QStringLiteral("copy"), source,
                       target, m.failures);
    return m.out;
}

QString TreeFailureText(const QString& verb, const QString& source, const QString& target,
                        const std::vector<fs::TreeFailure>& failures)
{
    // An empty list gives an empty text, which callers can take as nothing to say.
    if (failures.empty()) return {};
    const std::size_t n = failures.size();
    QString text = QStringLiteral("Can't ") + verb + QLatin1Char(' ') + QString::number(n)
                   + (n == 1 ? QStringLiteral(" entry of ") : QStringLiteral(" entries of ")) + source
                   + QStringLiteral(" to ") + target + QLatin1Char(':');
    for (std::size_t i = 0; i < n && i < kNamedFailures; ++i)
        text += QStringLiteral("\r\n") + failures[i].path + QStringLiteral(": ")
                + platform::errorDescription(failures[i].code);
    if (n > kNamedFailures)
        text += QStringLiteral("\r\n... and ") + QString::number(n - kNamedFailures)
                + QStringLiteral(" more");
    return text;
}

void ReportTreeFailures(FileJob& job, const QString& verb, const QString& source,
                        const QString& target, const std::vector<fs::TreeFailure>& failures)
{
    // Without this test a merge with no failures would still report, with an empty text.
    if (failures.empty()) return;
    ReportFailure(job, TreeFailureText(verb, source, target, failures));
}

// Overwriting through a fresh name beside the target.
#include "Replace.h"

#include "Delete.h"
#include "PathOps.h"

#include "platform/Fs.h"
#include "core/Helpers.h"
#include "FileJob.h"

#include <QRandomGenerator>

namespace fs = platform::fs;

namespace {

QString freshNameBeside(const QString& target)
{
    // Staying in the target's folder lets the final step be a plain rename there. The random
    // number is written in hexadecimal and drawn again while the name is taken.
    const QString folder = target.left(target.lastIndexOf(QLatin1Char('\\')) + 1);
    for (;;) {
        const QString name = folder + QStringLiteral(".vandor-new-")
                             + QString::number(QRandomGenerator::global()->generate(), 16);
        if (!fs::exists(name)) return name;
    }
}

} // namespace

void ReportFailure(FileJob& job, const QString& text)
{
    job.report(text);
}

bool ReplaceTarget(FileJob& job, const QString& target,
                   const std::function<bool(const QString& temp)>& make,
                   const std::function<bool(const QString& temp)>& undo)
{
    const QString temp = freshNameBeside(target);
    // make has already reported its failure, so whatever it left at temp is removed quietly. The
    // old target has not been touched yet.
    if (!make(temp)) {
        RemoveQuietly(temp);
        return false;
    }
    QString why;
    try {
        // From here the new entry is whole at temp. A false result and an exception both fall
        // through, and what is then found at target decides how to recover.
        if (RemoveExistingTarget(job, target)) {
            fs::rename(temp, target);
            return true;
        }
    } catch (const platform::Error& e) {
        why = QStringLiteral("\r\n") + e.description();
    }
    // undo must not run here: for a copy it would delete the new entry when the old one is already
    // gone.
    if (!fs::exists(target)) {
        // The old one is gone but the new one could not take its name: say where it is.
        ReportFailure(job, QStringLiteral("Can't rename ") + temp + QStringLiteral(" to ") + target + why);
        return false;
    }
    // The old target still stands, so the new entry is taken back. If that fails too, the message
    // names temp so that the user can find it.
    const bool back = undo(temp);
    ReportFailure(job, QStringLiteral("Can't replace ") + target + why
                          + (back ? QString() : QStringLiteral("\r\nThe new entry is ") + temp));
    return false;
}

bool CopyFileReporting(FileJob& job, const QString& source, const QString& target,
                       const QString& shownTarget, bool targetNew)
{
    try {
        // copyFile's last argument permits overwriting, hence the inversion. The message below
        // uses shownTarget when given, so that the user reads the real target and not the
        // temporary name.
        fs::copyFile(source, target, !targetNew);
        return true;
    } catch (const platform::Error& e) {
        ReportFailure(job, QStringLiteral("Can't copy ") + source + QStringLiteral(" to ")
                              + (shownTarget.isEmpty() ? target : shownTarget)
                              + QStringLiteral("\r\n") + e.description());
        return false;
    }
}

bool ReplaceWithCopy(FileJob& job, const QString& source, const QString& target)
{
    // A link in the target's place goes as a link, below: the file it points to is not ours.
    if (!fs::isFolder(source) && !fs::isFolder(target) && !fs::isLink(target)) {
        // File over file: the platform's copy already writes aside and renames over.
        const int old = fs::attributes(target);
        ClearProtection(target);
        if (CopyFileReporting(job, source, target)) return true;
        if (old >= 0 && fs::exists(target)) {
            try {
                fs::setAttributes(target, old & ~fs::Directory);
            } catch (const platform::Error&) {
            }
        }
        return false;
    }
    // Reached when a folder or a link is involved. The source stays untouched throughout, so
    // undoing means just deleting the copy.
    const bool folder = fs::isFolder(source);
    return ReplaceTarget(
        job, target,
        [&](const QString& temp) {
            return folder ? CopyFolderTree(job, source, temp) : CopyFileReporting(job, source, temp, target);
        },
        [](const QString& temp) { return RemoveQuietly(temp); });
}

// Once make succeeds, the source exists under the temporary name alone. undo therefore renames it
// back instead of deleting it, and a false result makes ReplaceTarget tell the user where it is.
bool ReplaceWithMove(FileJob& job, const QString& source, const QString& target)
{
    return ReplaceTarget(
        job, target,
        [&](const QString& temp) {
            try {
                fs::rename(source, temp);
                return true;
            } catch (const platform::Error& e) {
                ReportFailure(job, QStringLiteral("Can't move ") + source + QStringLiteral(" to ")
                                      + target + QStringLiteral("\r\n") + e.description());
                return false;
            }
        },
        [&](const QString& temp) {
            try {
                fs::rename(temp, source);
                return true;
            } catch (const platform::Error&) {
                return false;
            }
        });
}

QString ContainingTargetRefusal(const QString& source, const QString& target, const QString& verb)
{
    // IsInside also counts equal paths, so SamePath takes out the case where source and target are
    // one entry. C:\A\B\x onto C:\A\B is refused; C:\A\B onto itself is not.
    if (!fs::isFolder(target) || !IsInside(source, target) || SamePath(source, target))
        return {};
    return QStringLiteral("Sorry, cannot ") + verb + QStringLiteral(" ") + source
           + QStringLiteral(" onto ") + target + QStringLiteral(", which contains it.");
}

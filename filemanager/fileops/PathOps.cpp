// Path and file procedures shared by copy, move, delete, clone and drag and drop.
#include "PathOps.h"

#include "FileJob.h"
#include "Merge.h"
#include "Replace.h"

#include "panels/PanelGrid.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/PanelRecord.h"
#include "core/UiPort.h"


namespace fs = platform::fs;

QString StoredName(const QString& path)
{
    // A path ending in a backslash has no last component to look up, so it gives "" just like a
    // path where nothing exists.
    if (path.isEmpty() || path.endsWith(QLatin1Char('\\')) || !fs::exists(path))
        return {};
    try {
        return FileNamePart(fs::canonicalSpelling(path));
    } catch (const platform::Error&) {
        // A failed lookup also gives "", so callers can't tell it from a missing entry;
        // SpelledOnDisk then falls back to the path as given.
        return {};
    }
}

QString SpelledOnDisk(const QString& path)
{
    const QString name = StoredName(path);
    // Only the last component changes: c:\docs\a.TXT, stored as A.txt, becomes c:\docs\A.txt.
    return name.isEmpty() ? path : path.left(path.lastIndexOf(QLatin1Char('\\')) + 1) + name;
}

QString FolderAsTyped(const QString& path)
{
    // Without a backslash lastIndexOf gives -1, so left(0) returns "".
    return path.left(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool SameDrive(const QString& a, const QString& b)
{
    // The empty tests must come first, since a[0] and b[0] need a character to read.
    return !a.isEmpty() && !b.isEmpty() && a[0].toUpper() == b[0].toUpper();
}

QString CursorCaption(const PanelsState& panels, int p)
{
    return SlotCaption(panels, p, panels.Panel[p].CursorSlot);
}

QString CaptionToFindAgain(const PanelsState& panels, int p)
{
    const PanelState& ps = panels.Panel[p];
    return ps.isSelected(EntryOfSlot(ps, panels.RowsPerColumn, ps.CursorSlot)) ? QString()
                                                                                 : CursorCaption(panels, p);
}

QString CursorStoredName(const PanelsState& panels, int p)
{
    return StoredName(panels.Panel[p].PanelPath + CursorCaption(panels, p));
}

QString MakePath(const QString& path)
{
    const QString p = AddBackslash(path);
    for (int i = p.indexOf(QLatin1Char('\\')); i >= 0; i = p.indexOf(QLatin1Char('\\'), i + 1)) {
        const QString part = p.left(i);
        if ((part.size() < 3 && part.contains(QLatin1Char(':'))) || PathExists(part))
            continue;
        try {
            fs::makeFolder(part);
        } catch (const platform::Error&) {
            // a later step, or the final test, tells
        }
    }
    return PathExists(p) ? p : QString();
}

bool CopyFolderTree(FileJob& job, const QString& source, const QString& target)
{
    // Filled by the copy as it goes and still readable in the handler, since it is declared
    // outside the try block.
    std::vector<fs::TreeFailure> failures;
    try {
        fs::copyFolderTree(source, target, failures);
        return true;
    } catch (const platform::Error& e) {
        // Each entry left out is named; a failure before any entry is the platform's text.
        // Nothing is said after a stop: nobody waits for it.
        job.report(failures.empty() ? e.description()
                                    : TreeFailureText(QStringLiteral("copy"), source, target, failures));
        return false;
    }
}

bool SamePath(const QString& a, const QString& b)
{
    return UpperCase(a) == UpperCase(b);
}

bool IsInside(const QString& path, const QString& folder)
{
    const QString t = UpperCase(path), s = UpperCase(folder);
    // Without this test an empty folder would become the prefix "\" and match any path starting
    // with a backslash.
    if (s.isEmpty()) return false;
    if (t == s) return true;
    return t.startsWith(s.endsWith(QLatin1Char('\\')) ? s : s + QLatin1Char('\\'));
}

QString LengthAndDate(const QString& path)
{
    const std::int64_t length = fs::isFolder(path) ? 0 : fs::fileLength(path);
    const QDateTime when = fs::lastWriteTime(path);
    return QStringLiteral(", ") + QString::number(length) + QStringLiteral(" byte")
           + PluralSuffix(length) + QStringLiteral(" long, created on ")
           + GeneralDateText(when);
}

QString OverwriteText(const QString& target, const QString& source, const QString& lineBreak,
                      bool sourceInFull)
{
    return QStringLiteral("Overwrite ") + FileNamePart(target) + LengthAndDate(target)
           + lineBreak + QStringLiteral("by ") + (sourceInFull ? source : FileNamePart(source))
           + LengthAndDate(source)
           + QStringLiteral("?");
}

void ClearProtection(const QString& path)
{
    ClearProtection(path, fs::attributes(path));
}

void ClearProtection(const QString& path, int a)
{
    if (a < 0) return;
    // keep is what remains without the three protecting bits. The directory bit is left out on
    // both sides of the comparison below: a plain folder gives 0 and 0 and returns, while a
    // read-only folder gives 0 against ReadOnly and is written. The link test is thus reached just
    // for protected entries.
    const int keep = a & ~(fs::ReadOnly | fs::Hidden | fs::System | fs::Directory);
    if (keep == (a & ~fs::Directory) || fs::isLink(path)) return;
    try {
        fs::setAttributes(path, keep);
    } catch (const platform::Error&) {
        // the removal that follows reports what still stands in the way
    }
}

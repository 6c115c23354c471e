// ChangeNameCase: the cursor entry's name or extension in lower, upper or proper case.
#include "NameCase.h"

#include "NameRules.h"
#include "fileops/CommandSupport.h"
#include "fileops/PathOps.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/VnState.h"
#include "core/UiPort.h"

namespace fs = platform::fs;

namespace {

// An entry of the folder spelt exactly so; the look-up by path would also accept
// other spellings.
bool SpeltExactly(const QString& folder, const QString& name)
{
    for (const fs::Entry& e : fs::listFolders(folder))
        if (e.name == name)
            return true;
    for (const fs::Entry& e : fs::listFiles(folder, QStringLiteral("*"), true, true))
        if (e.name == name)
            return true;
    return false;
}

// Counts up until the name is free: for "a.txt" it tries "a.txt.~vn1", then "a.txt.~vn2".
QString FreeTemporaryName(const QString& folder, const QString& name)
{
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral(".~vn") + QString::number(n);
        if (!fs::exists(folder + candidate))
            return candidate;
    }
}

} // namespace

CaseRename RenameLetterCase(const QString& folder, const QString& from, const QString& to,
                            const RenameCall& renameCall)
{
    const RenameCall rename = renameCall ? renameCall : RenameCall(&fs::rename);
    if (from == to)
        return CaseRename::Done;
    // Checked before the first rename, so Taken leaves the folder untouched. A look-up by path
    // would not do: where case is ignored it finds the entry itself.
    if (SpeltExactly(folder, to))
        return CaseRename::Taken;
    rename(folder + from, folder + to);
    // Only a pure case change is looked up again, since such a rename can succeed and still leave
    // the old spelling.
    if (from.compare(to, Qt::CaseInsensitive) != 0 || SpeltExactly(folder, to))
        return CaseRename::Done;
    // The file system took both spellings for one name and kept the old one.
    const QString temp = FreeTemporaryName(folder, from);
    // Outside the try: if this step fails there is no temporary name to undo.
    rename(folder + from, folder + temp);
    try {
        rename(folder + temp, folder + to);
    } catch (const platform::Error&) {
        try {
            // An error here is swallowed, so the throw below passes on the one from the rename to
            // the new spelling.
            rename(folder + temp, folder + from);
        } catch (const platform::Error&) {
        }
        throw;
    }
    return CaseRename::Done;
}

void ChangeNameCase(VnState& st, int mode)
{
    const int p = st.ActivePanel;
    PanelState& ps = st.Panel[p];
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty() || caption == QLatin1String(".."))
        return;
    const QString name = CursorStoredName(st, st.ActivePanel);
    if (name.isEmpty())
        return;
    // The extension starts after the first dot: mode 4 turns "Read.Me.TXT" into "Read.me.txt".
    const QString newName = CasedName(name, mode);
    if (newName == name)
        return;
    try {
        if (RenameLetterCase(ps.PanelPath, name, newName) == CaseRename::Taken) {
            ShowNotice(st.ui(), QStringLiteral("Can't rename ") + name + QStringLiteral(" to ")
                               + newName + QStringLiteral(": ") + newName
                               + QStringLiteral(" already exists"));
            return;
        }
    } catch (const platform::Error& e) {
        return ShowError(st.ui(), e);
    }
    const std::int64_t e = EntryOfSlot(st.Panel[p], st.RowsPerColumn, ps.CursorSlot);
    // Set by hand before the re-read, so the record holds the new name even if reading the folder
    // fails.
    ps.Record.Names[std::size_t(e)] = newName;
    UpdateInfoLine(st, p);
    try {
        ReReadPanels(st, false, true);
    } catch (const platform::Error& err) {
        // The rename is already done, so a failed re-read is shown and the panel is still told of
        // the change.
        ShowError(st.ui(), err);
    }
    st.ui().panelChanged(p);
}

// Selection of many entries at once (by mask, all, none, inverted) and the display filter.
// The totals change with every entry exactly as selecting it one by one would, so they
// always describe the entries that are coloured as selected.
#include "Masks.h"

#include "Wildcard.h"
#include "fileops/CommandSupport.h"
#include "fileops/PathOps.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "settings/Settings.h"
#include "core/VnState.h"
#include "core/UiPort.h"

namespace {

// First entry the selection commands touch: past the folders unless folders take part,
// past ".." always.
std::int64_t StartIndex(const VnState& st, int p)
{
    const PanelRecord& r = st.Panel[p].Record;
    if (!st.S.SelectFolders)
        return r.LastFolderIndex + 1;
    return r.Names[0] == QLatin1String("..") ? 1 : 0;
}

std::int64_t EntryCount(const VnState& st, int p)
{
    return std::int64_t(st.Panel[p].Record.Names.size());
}

void ClearSelection(VnState& st, int p)
{
    st.Panel[p].clearSelection();
}

// The painted panel shows the colours; then the info line with the new totals.
void ShowSelection(VnState& st, int p)
{
    RefreshPanelEntries(st, p, false);
}

// The mask typed, lower-cased; nullopt for an empty answer or a cancel.
std::optional<QStringList> AskMask(VnState& st, const QString& prompt, const QString& title)
{
    const std::optional<QString> answer = st.ui().inputBox(prompt, title, QStringLiteral("*.*"));
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return MaskPatterns(answer->toLower());
}

bool Matches(const VnState& st, int p, std::int64_t e, const QString& pattern)
{
    return MaskMatch(pattern, st.Panel[p].Record.Names[std::size_t(e)]);
}

} // namespace

void SelectByMask(VnState& st)
{
    const int p = st.ActivePanel;
    if (IsEmptyPanel(st, p))
        return;
    const std::optional<QStringList> patterns = AskMask(
        st,
        QStringLiteral("Please enter selection mask, what files to select. You can use wildcard "
                       "characters '*' and '?'. While '?' replaces only one character, '*' can "
                       "replace multiple. For example, '*a*.wav' will select all WAV files, that "
                       "contain letter 'a' in their name. You can include multiple patterns "
                       "delimited by semicolon (;)."),
        QStringLiteral("Select files"));
    if (!patterns)
        return;
    ClearSelection(st, p);
    ListedLengthsNeeded(st.Panel[p], st.ui());
    const std::int64_t s = StartIndex(st, p), n = EntryCount(st, p);
    for (const QString& pattern : *patterns)
        for (std::int64_t e = s; e < n; ++e)
            if (!st.Panel[p].isSelected(e) && Matches(st, p, e, pattern))
                st.Panel[p].select(e);
    ShowSelection(st, p);
}

void DeselectByMask(VnState& st)
{
    const int p = st.ActivePanel;
    if (IsEmptyPanel(st, p))
        return;
    const std::optional<QStringList> patterns =
        AskMask(st, QStringLiteral("Please enter selection mask, what files to deselect:"),
                QStringLiteral("Deselect files"));
    if (!patterns)
        return;
    ListedLengthsNeeded(st.Panel[p], st.ui());
    const std::int64_t s = StartIndex(st, p), n = EntryCount(st, p);
    for (const QString& pattern : *patterns)
        for (std::int64_t e = s; e < n; ++e)
            if (st.Panel[p].isSelected(e) && Matches(st, p, e, pattern))
                st.Panel[p].deselect(e);
    ShowSelection(st, p);
}

void SelectAll(VnState& st)
{
    const int p = st.ActivePanel;
    if (IsEmptyPanel(st, p))
        return;
    // Entries before the start keep their state and stay counted when selected, so the
    // totals still match what the panel shows as selected.
    ListedLengthsNeeded(st.Panel[p], st.ui());
    const std::int64_t s = StartIndex(st, p), n = EntryCount(st, p);
    for (std::int64_t e = s; e < n; ++e)
        st.Panel[p].select(e);
    ShowSelection(st, p);
}

void DeselectAll(VnState& st)
{
    const int p = st.ActivePanel;
    if (IsEmptyPanel(st, p))
        return;
    ClearSelection(st, p);
    ShowSelection(st, p);
}

void InvertSelection(VnState& st)
{
    const int p = st.ActivePanel;
    if (IsEmptyPanel(st, p))
        return;
    ListedLengthsNeeded(st.Panel[p], st.ui());
    const std::int64_t s = StartIndex(st, p), n = EntryCount(st, p);
    for (std::int64_t e = s; e < n; ++e) {
        if (st.Panel[p].isSelected(e))
            st.Panel[p].deselect(e);
        else
            st.Panel[p].select(e);
    }
    ShowSelection(st, p);
}

void ChooseFilter(VnState& st)
{
    const std::optional<QString> answer = st.ui().inputBox(
        QStringLiteral("Please enter filter for displaying files, i.e. a file pattern that will "
                       "define, what files to show.\r\n* and ? symbols can be used, and multiple "
                       "filters are allowed, delimited by semicolon"),
        QStringLiteral("Enter new filter"), st.S.Pattern);
    if (!answer || answer->isEmpty())
        return;
    const QString cursorName = CursorCaption(st, st.ActivePanel);
    st.S.Pattern = *answer;
    SaveSettings(st);
    try {
        ReReadPanels(st, true, true);
        if (!cursorName.isEmpty() && cursorName != QLatin1String(".."))
            LocateEntryByPrefix(st, cursorName, st.ActivePanel);
    } catch (const platform::Error& e) {
        ShowError(st.ui(), e);
    }
}

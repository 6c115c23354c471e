/*
 * Loads, completes, resets and saves the program's settings. One table describes the plain values
 * with their sections and defaults, and the loops over it do most of the work; the clock and alarm
 * flags, alarm time and two lists live outside the table and are handled by hand. Loading reads
 * the sections, fills in what is empty and then derives the working state. SettingsUnread links
 * loading and saving: once a read has failed, nothing is written back, so a store that did not
 * answer keeps its content.
 */
#include "Settings.h"

#include "CRegSettings.h"
#include "RegistryStore.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Env.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cmath>

namespace {

// One stored value: where it lives, its fill-in default, its reset value and the way to
// its variable's stored text. Defaults that depend on the installation are computed by
// installDefault().
struct Value {
    const char* section;
    const char* name;
    const char* fillIn;    // nullptr: not filled in
    const char* reset;     // nullptr: computed
    const QString& (*text)(const Settings&);
    void (*setText)(Settings&, const QString&);
};

// Each table row becomes one Value. The setting's name serves both as its stored name and as the
// member of Settings, so renaming a member also changes where its value is stored. The lambdas
// capture nothing, which lets them convert to plain function pointers.
#define VANDOR_SETTING_ROW(sec, nm, type, fill, rst)                                \
    {#sec, #nm, fill, rst, [](const Settings& s) -> const QString& { return StoredText(s.nm); }, \
     [](Settings& s, const QString& t) { SetStoredText(s.nm, t); }},
const Value kValues[] = {VANDOR_SETTINGS(VANDOR_SETTING_ROW)};
#undef VANDOR_SETTING_ROW

// The name must be in the table, since running off the end is undefined behaviour. Every entry of
// kFillInOrder except AlarmTime therefore needs a row.
const Value& valueNamed(const char* name)
{
    for (const Value& v : kValues)
        if (qstrcmp(v.name, name) == 0)
            return v;
    Q_UNREACHABLE();
}

// The defaults that depend on where the program and the Windows folder are.
QString installDefault(const VnState& st, const Value& v)
{
    const QString name = QString::fromLatin1(v.name);
    if (name == QLatin1String("Path"))
        return st.ownFolder();
    if (name == QLatin1String("Font"))
        return DefaultFontName(st);
    // The file name is appended directly, so WindowsFolder has to end with its separator.
    if (name == QLatin1String("MediaPlayer"))
        return st.WindowsFolder + QStringLiteral("Mplayer.exe");
    if (name == QLatin1String("GraphicEditor"))
        return st.WindowsFolder + QStringLiteral("Pbrush.exe");
    if (name == QLatin1String("TextEditor"))
        return st.WindowsFolder + QStringLiteral("Notepad.exe");
    return QString();
}

QString fillInValue(const VnState& st, const Value& v)
{
    // A null pointer asks for the computed default, while an empty text is itself the default and
    // is used as it stands.
    return v.fillIn ? QString::fromLatin1(v.fillIn) : installDefault(st, v);
}

QString resetValue(const VnState& st, const Value& v)
{
    return v.reset ? QString::fromUtf8(v.reset) : installDefault(st, v);
}

void readSection(VnState& st, const CRegSettings& reg, const char* section)
{
    for (const Value& v : kValues) {
        if (qstrcmp(v.section, section) != 0)
            continue;
        const QString name = QString::fromLatin1(v.name);
        // A missing value is read as empty, which is how fillInMissing() later recognises it.
        // WindowPosition is the exception and gets its default here.
        const QString def = name == QLatin1String("WindowPosition") ? QStringLiteral("Center")
                                                                     : QString();
        v.setText(st.S, reg.GetSetting(QString::fromLatin1(section), name, def));
    }
}

// Missing values get their default, written to the store at once, in this order.
const char* const kFillInOrder[] = {
    "SlideMenu", "ShowHiddenFiles", "AlarmTime", "MenuAnimation", "GraphicViewerAnimation",
    "QuickPicturePreview", "ShowUnderCursor", "InsMovesDown",
    "TitleBar", "Cursor", "Panels", "UsedSpace", "FreeSpace", "Filename", "SelectedFilename",
    "MediaPlayer", "GraphicEditor", "TextEditor", "UseTextEditor", "Pattern", "Path",
    "ShowTipsAtStartUp", "ShowSeconds", "SingleClick", "Sort", "ReverseSort", "PlaySound",
    "ShowFileDateTime", "ItemGradientFill", "ShowRefresh", "ClearReadOnly", "EntryWidth",
    "ShowInfo", "GradientFillPanels", "Font", "FontSize", "FontItalic", "SelectFolders",
};

void fillInMissing(VnState& st, const CRegSettings& reg)
{
    // Values that could not be read only look missing: the store keeps what it holds.
    const bool write = !st.SettingsUnread;
    for (const char* name : kFillInOrder) {
        // The alarm time lives in the state rather than in the table, so valueNamed() must not be
        // asked for it.
        if (qstrcmp(name, "AlarmTime") == 0) {
            if (st.AlarmBellTag.isEmpty()) {
                st.AlarmBellTag = QStringLiteral("12:00:00");
                if (write)
                    reg.SaveSetting(QStringLiteral("Alarms"), QStringLiteral("AlarmTime"), st.AlarmBellTag);
            }
            continue;
        }
        const Value& v = valueNamed(name);
        if (!v.text(st.S).isEmpty())
            continue;
        // Memory gets the default even when writing is off, so the program can run on it.
        v.setText(st.S, fillInValue(st, v));
        if (write)
            reg.SaveSetting(QString::fromLatin1(v.section), QString::fromLatin1(v.name), v.text(st.S));
    }
}

QString yesNo(bool b)
{
    return FlagCodec<false>::text(b);
}

// Reads Count values named prefix + slot from the first slot on.
template <std::size_t N>
void readList(const CRegSettings& reg, const QString& section, const QString& prefix,
              std::array<QString, N>& list, std::size_t firstSlot)
{
    for (QString& slot : list)
        slot.clear();
    const double count = LeadingNumber(reg.GetSetting(section, QStringLiteral("Count"), QStringLiteral("0")));
    // Written as a negation so that a count that is not a number is refused along with zero and
    // negative ones.
    if (!(count > 0))
        return;
    const std::size_t capacity = N - firstSlot;
    // The comparison is made before the conversion, so a huge count cannot overflow. With first
    // slot 2, a count of 3.7 becomes 3 and reads slots 2, 3 and 4.
    const std::size_t n = count >= double(capacity) ? capacity : std::size_t(std::floor(count));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t slot = firstSlot + i;
        list[slot] = reg.GetSetting(section, prefix + QString::number(slot), QString());
    }
}

// Writes the non-empty slots without gaps and the count; nothing stale stays behind.
template <std::size_t N>
void writeList(const CRegSettings& reg, const QString& section, const QString& prefix,
               const std::array<QString, N>& list, std::size_t firstSlot)
{
    reg.DeleteSetting(section, QString());
    std::size_t written = 0;
    for (std::size_t slot = firstSlot; slot < N; ++slot) {
        if (list[slot].isEmpty())
            continue;
        // Names follow the number written, not the slot: with first slot 2 and only slots 2 and 4
        // filled, the entries are saved as 2 and 3 with Count 2. The next load therefore shows
        // them without the gap.
        reg.SaveSetting(section, prefix + QString::number(firstSlot + written), list[slot]);
        ++written;
    }
    reg.SaveSetting(section, QStringLiteral("Count"), QString::number(written));
}

// Declared ahead because SaveSettings() calls it before its body appears.
void saveAll(const VnState& st, const CRegSettings& reg);

// Derives the working state from the loaded values, so it has to run last. The colour steps call
// st.ui(), which must be available by then. Folders pruned here leave the list in memory; the
// store keeps them until the next save.
void finishLoading(VnState& st)
{
    st.ProgramPath = AddBackslash(st.S.Path);
    st.EntryWidth = st.S.EntryWidth;

    ApplyTitleBarColour(st);
    ApplyCursorColour(st);
    ApplyPanelColour(st);
    PruneFastFolders(st);
}

CRegSettings vandorKey()
{
    CRegSettings reg;
    reg.Key = kVandorKey;
    return reg;
}

} // namespace

void LoadSettings(VnState& st)
{
    const CRegSettings reg = vandorKey();
    // The counter is compared, not reset: any difference from this starting value means a read has
    // failed since loading began.
    const int readFailures = registry::readFailures();
    st.SettingsUnread = false;
    registry::WriteBatch batch;

    const QString path = reg.GetSetting(QStringLiteral("General"), QStringLiteral("Path"), QString());
    st.SettingsUnread = registry::readFailures() != readFailures;
    // SaveSettings() refuses while this flag is set, so LoadDefaultSettings() changes memory alone
    // here.
    if (st.SettingsUnread) {
        // The store does not answer (another program may hold it): start on the reset
        // values and leave what it holds alone.
        LoadDefaultSettings(st);
        finishLoading(st);
        return;
    }
    // Without a usable Path everything is reset and saved, and the section read below then finds
    // the values just stored.
    if (path.isEmpty() || !PathExists(path))
        LoadDefaultSettings(st);

    readSection(st, reg, "General");
    // Brought up to date before the next test, because a failed read can leave Path empty and look
    // like a moved installation. With the flag set, the reset below does not overwrite the store.
    st.SettingsUnread = registry::readFailures() != readFailures;
    // The installation is taken to have moved when the program is not where Path says.
    if (!PathExists(AddBackslash(st.S.Path) + QStringLiteral("vn")) ||
        platform::fs::isFolder(AddBackslash(st.S.Path) + QStringLiteral("vn"))) {
        // This resets everything, including colours, alarm, user menu and fast folders, not just
        // Path.
        LoadDefaultSettings(st);
        readSection(st, reg, "General");
    }
    st.S.Font = PlainFontFamily(st.S.Font);
    readSection(st, reg, "Paths");

    const QString alarms = QStringLiteral("Alarms");
    const QString showClock = reg.GetSetting(alarms, QStringLiteral("ShowClock"), QString());
    st.ClockVisible = FlagCodec<true>::parse(showClock);       // on unless "No"
    readSection(st, reg, "Alarms");
    const QString alarmEnabled = reg.GetSetting(alarms, QStringLiteral("AlarmEnabled"), QString());
    st.AlarmBellVisible = FlagCodec<false>::parse(alarmEnabled);   // on only when "Yes"
    st.AlarmBellTag = reg.GetSetting(alarms, QStringLiteral("AlarmTime"), QString());
    // Checked again before the two writes below, so that an empty answer from a failed read is not
    // taken for a missing value.
    st.SettingsUnread = registry::readFailures() != readFailures;
    if (showClock.isEmpty() && !st.SettingsUnread)
        reg.SaveSetting(alarms, QStringLiteral("ShowClock"), yesNo(st.ClockVisible));
    if (alarmEnabled.isEmpty() && !st.SettingsUnread)
        reg.SaveSetting(alarms, QStringLiteral("AlarmEnabled"), yesNo(st.AlarmBellVisible));

    readSection(st, reg, "Colors");
    readList(reg, QStringLiteral("Fast Folders"), QStringLiteral("Folder"), st.FastFolderList, 0);
    // User menu entries start at slot 2, in the array and in the stored names alike; writeList()
    // must be given the same first slot.
    readList(reg, QStringLiteral("User Menu"), QStringLiteral("Option"), st.UserMenuList, 2);

    // The last check before defaults are filled in, covering the colours and both lists as well.
    st.SettingsUnread = registry::readFailures() != readFailures;
    fillInMissing(st, reg);
    finishLoading(st);
}

// Returns false without trying when loading was incomplete, and also when any write failed during
// the save.
bool SaveSettings(VnState& st)
{
    if (st.SettingsUnread)
        return false;
    const int writeFailures = registry::writeFailures();
    {
        // The inner block destroys the batch before the counters are compared, so a failure during
        // its destruction still counts.
        const CRegSettings reg = vandorKey();
        registry::WriteBatch batch;
        saveAll(st, reg);
    }
    return registry::writeFailures() == writeFailures;
}

namespace {

void saveAll(const VnState& st, const CRegSettings& reg)
{
    for (const char* section : {"General", "Paths"})
        for (const Value& v : kValues)
            if (qstrcmp(v.section, section) == 0)
                reg.SaveSetting(QString::fromLatin1(section), QString::fromLatin1(v.name), v.text(st.S));

    const QString alarms = QStringLiteral("Alarms");
    reg.SaveSetting(alarms, QStringLiteral("ShowClock"), yesNo(st.ClockVisible));
    reg.SaveSetting(alarms, QStringLiteral("ShowSeconds"), st.S.ShowSeconds.text());
    reg.SaveSetting(alarms, QStringLiteral("AlarmSound"), st.S.AlarmSound);
    reg.SaveSetting(alarms, QStringLiteral("AlarmEnabled"), yesNo(st.AlarmBellVisible));
    reg.SaveSetting(alarms, QStringLiteral("AlarmTime"), st.AlarmBellTag);
    reg.SaveSetting(alarms, QStringLiteral("AlarmMsg"), st.S.AlarmMsg);

    for (const Value& v : kValues)
        if (qstrcmp(v.section, "Colors") == 0)
            reg.SaveSetting(QStringLiteral("Colors"), QString::fromLatin1(v.name), v.text(st.S));

    writeList(reg, QStringLiteral("User Menu"), QStringLiteral("Option"), st.UserMenuList, 2);
    writeList(reg, QStringLiteral("Fast Folders"), QStringLiteral("Folder"), st.FastFolderList, 0);
}

} // namespace

// Resets memory and, unless SettingsUnread is set, the store too. Derived state such as
// ProgramPath and the applied colours is not refreshed here; LoadSettings() does that through
// finishLoading().
void LoadDefaultSettings(VnState& st)
{
    for (const Value& v : kValues)
        v.setText(st.S, resetValue(st, v));
    st.ClockVisible = true;
    st.AlarmBellVisible = false;
    st.AlarmBellTag = QStringLiteral("12:00:00");
    for (QString& s : st.FastFolderList)
        s.clear();
    for (QString& s : st.UserMenuList)
        s.clear();
    SaveSettings(st);
}

void ApplyFileColours(VnState& st)
{
    st.FileColour = st.S.Filename;
    st.SelectedColour = st.S.SelectedFilename;
}

void ApplyTitleBarColour(VnState& st)
{
    // The port call carries no colour, so the state is set first.
    st.TitleBarColour = st.S.TitleBar;
    st.ui().applyTitleBarColour();
}

void ApplyCursorColour(VnState& st)
{
    st.CursorColour = st.S.Cursor;
    st.ui().applyCursorColour();
}

void ApplyPanelColour(VnState& st)
{
    const QString& pic = st.S.BackGroundPicture;
    // A picture setting without an exclamation mark leaves the panel colour alone. Thus a.jpg
    // returns here, while an empty setting or !a.jpg goes on to apply the colour.
    if (!pic.isEmpty() && !pic.contains(QLatin1Char('!')))
        return;
    st.PanelColour = st.S.Panels;
    st.ui().applyPanelColour();
}

void PruneFastFolders(VnState& st)
{
    auto& list = st.FastFolderList;
    std::size_t slot = 0;
    // Checking stops at the first empty slot, so entries behind a gap are not examined.
    while (slot < list.size() && !list[slot].isEmpty()) {
        if (PathExists(list[slot])) {
            ++slot;
            continue;
        }
        // The following entries move up and slot stays put, so the one that moved in is checked
        // next. If B is gone, A, B, C becomes A, C; the last slot is cleared because the shift
        // leaves it doubled.
        for (std::size_t j = slot; j + 1 < list.size(); ++j)
            list[j] = list[j + 1];
        list.back().clear();
    }
}

int FontIndex(const VnState& st, const QString& name)
{
    // Searches from the end, so the last of several equal names wins. The result 0 means either
    // the first font or no match.
    for (int i = st.InstalledFonts.size() - 1; i >= 0; --i)
        if (st.InstalledFonts[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QString DefaultFontName(const VnState& st)
{
    const QString arial = QStringLiteral("Arial");
    // Index 0 is ambiguous, but harmlessly so: if Arial is the first font, the last line returns
    // it in its installed spelling. With no fonts listed the plain name is used.
    if (FontIndex(st, arial) != 0 || st.InstalledFonts.isEmpty())
        return arial;
    return st.InstalledFonts.first();
}

QString PlainFontFamily(const QString& name)
{
    const QString t = name.trimmed();
    const qsizetype open = t.lastIndexOf(QLatin1String(" ["));
    // Drops one bracketed suffix from the end, so Courier [Foundry] becomes Courier. Brackets
    // elsewhere in the name stay.
    if (open > 0 && t.endsWith(QLatin1Char(']')))
        return t.left(open).trimmed();
    return t;
}

/*
 * Decides what happens to a name the user opens and carries it out. OpenByType wraps the work in
 * one try block: open first brings the current folder in line with the active panel, then passes
 * folders to enterFolder and files to openFile. The helpers report trouble by throwing, so
 * OpenByType is the one place that turns an exception into a message. Bare names are resolved
 * against the current folder, which is why it must match the panel before anything else is done.
 */
#include "OpenByType.h"

#include "Shell.h"
#include "Viewers.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <QStringList>

#include <cerrno>
#include <exception>
#include <unistd.h>

namespace fs = platform::fs;
namespace process = platform::process;

namespace {

// Throws a system error code as platform::Error, whose description OpenByType shows in its message
// box.
[[noreturn]] void fail(int e)
{
    throw platform::Error(e, platform::errorDescription(e));
}

// A colon as second character marks a full path, which is returned unchanged. With C:\DOCS
// current, A.TXT becomes C:\DOCS\A.TXT, while D:\A.TXT stays as it is.
QString fullPath(const QString& name)
{
    if (name.size() >= 2 && name[1] == u':')
        return name;
    return AddBackslash(fs::currentFolder()) + name;
}

void infoLine(VnState& st, int p)
{
    st.ui().refreshInfoLine(p);
}

// Cursor on the first entry, as at a drive root's "..".
void cursorToFirst(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = st.Panel[p];
    if (ps.CursorSlot == 0 && ps.FirstColumn == 0)
        return;
    ps.View.CursorBar = false;
    // Going back to the first column changes which entries are in view, so they are refreshed
    // before the cursor is placed.
    if (ps.FirstColumn != 0) {
        ps.FirstColumn = 0;
        RefreshPanelEntries(st, p, true);
    }
    ps.CursorSlot = 0;
    ps.View.CursorBar = true;
    ps.View.FrameSlot = 0;
    infoLine(st, p);
    st.ui().panelChanged(p);
}

// After going up: the folder just left. An entry of exactly that name wins over one that
// only begins with it: folders sort with upper case first, so SRC2 may come before src.
void cursorToFolder(VnState& st, const QString& folder)
{
    const int p = st.ActivePanel;
    PanelState& ps = st.Panel[p];
    const std::vector<QString>& names = ps.Record.Names;
    std::int64_t e = -1;
    for (std::size_t i = 0; i < names.size() && e < 0; ++i)
        if (names[i] != QLatin1String("..") && names[i].compare(folder, Qt::CaseInsensitive) == 0)
            e = std::int64_t(i);
    // With no exact match, or in an empty panel, the prefix search places the cursor instead.
    if (e < 0 || IsEmptyPanel(st, p)) {
        LocateEntryByPrefix(st, folder, p);
        return;
    }
    ps.View.CursorBar = false;
    PutCursorOnEntry(st, p, e, ps.FirstColumn);
}

// Changes the active panel's folder and sets its cursor. The access check comes before any state
// is changed, so an exception from it leaves both the current folder and PanelPath as they were.
void enterFolder(VnState& st, const QString& name)
{
    const int p = st.ActivePanel;
    PanelState& ps = st.Panel[p];
    // A current folder of three characters is a drive root such as C:\, which has nothing above
    // it; ".." then only moves the cursor.
    if (name == QLatin1String("..") && fs::currentFolder().size() == 3) {
        cursorToFirst(st);
        return;
    }
    // Must be read before setCurrentFolder, which replaces the folder that cursorToFolder has to
    // find afterwards. It stays empty when going down.
    const QString left = name == QLatin1String("..") ? fs::currentFolder() : QString();
    // A folder that cannot be listed is not entered, so the panel keeps its place.
    const QByteArray host = fs::hostPath(fullPath(name));
    // Listing a folder needs read permission and entering it needs search permission, so both are
    // asked for.
    if (::access(host.constData(), R_OK | X_OK) != 0)
        fail(errno);
    fs::setCurrentFolder(name);
    ps.PanelPath = AddBackslash(fs::currentFolder());
    st.ui().showPrompt(p, QString());
    ReadPanel(st, p);
    // The bar stays off until the cursor has its final slot; in an empty panel it is not switched
    // on below.
    ps.View.CursorBar = false;
    ps.CursorSlot = 0;
    if (!left.isEmpty()) {
        cursorToFolder(st, FileNamePart(left));
        return;
    }
    ps.View.CursorBar = !IsEmptyPanel(st, p);
    ps.View.FrameSlot = 0;
    infoLine(st, p);
    st.ui().panelChanged(p);
}

// A classic tool (Notepad.exe, Winhelp) on one file.
void startTool(const VnState& st, const QString& tool, const QString& file)
{
    // Looks in the Windows folder before PATH. A tool found nowhere ends as ENOENT, the same error
    // as a missing file.
    const QString exe = FindProgram(st.WindowsFolder, tool, true);
    if (exe.isEmpty())
        fail(ENOENT);
    process::start(exe, {file});
}

// Chooses the action by extension. Only the viewer and player branches can return true; a program,
// tool or desktop opener started here does not keep this process alive.
bool openFile(VnState& st, const QString& name)
{
    static const QStringList kPictures{"BMP", "RLE", "JPG", "GIF", "WMF", "EMF", "ICO", "CUR"};
    static const QStringList kSounds{"WAV", "MID", "RMI", "CDA"};
    static const QStringList kTexts{"TXT", "WRI", "DIZ", "ME", "!!!", "#", "NUM", "1ST"};
    // A name without a dot counts as its own extension, so a file called just WAV goes to the
    // player, and READ.ME has the extension ME.
    const QString ext = OpenExtension(name);
    const QString file = fullPath(name);
    const QString bare = FileNamePart(name);
    if (ext == QLatin1String("EXE") || ext == QLatin1String("COM")
        || (ext == QLatin1String("BAT") && bare != QLatin1String("AUTOEXEC.BAT")
            && bare != QLatin1String("DOSSTART.BAT"))) {
        process::start(file, {});
    } else if (ext == QLatin1String("BAT")) {
        // Reached by the two batch files excluded above: they are shown as text and not run.
        startTool(st, QStringLiteral("Notepad"), file);
    } else if (ext == QLatin1String("HLP")) {
        startTool(st, QStringLiteral("Winhelp"), file);
    } else if (kPictures.contains(ext)) {
        return OpenPictureViewer(st, name);
    } else if (kSounds.contains(ext)) {
        return OpenPlayer(st, name);
    } else if (kTexts.contains(ext)) {
        if (st.S.UseTextEditor && !st.S.TextEditor.isEmpty()) {
            const QString editor = FindProgram(st.WindowsFolder, st.S.TextEditor);
            // An editor that FindProgram cannot find is still tried under the name in the
            // settings.
            process::start(editor.isEmpty() ? st.S.TextEditor : editor, {file});
        } else {
            startTool(st, QStringLiteral("Notepad.exe"), file);
        }
    } else {
        process::shellOpen(file, SayNoProgram(st.ui(), file));
    }
    return false;
}

bool open(VnState& st, const QString& name)
{
    // The current folder is the active panel's; a panel whose folder went away fails here.
    if (st.ManagerMode) {
        const QString path = st.Panel[st.ActivePanel].PanelPath;
        // Compared in upper case, so a difference in case alone does not cause a folder change.
        if (UpperCase(AddBackslash(fs::currentFolder())) != UpperCase(path))
            fs::setCurrentFolder(path);
    }
    // A negative value is reported as not found, whatever the cause was.
    const int attributes = fs::attributes(name);
    if (attributes < 0)
        fail(ENOENT);
    if (attributes & fs::Directory) {
        // Without panels there is nothing to enter a folder in, and a folder is no program.
        if (!st.ManagerMode)
            return false;
        enterFolder(st, name);
        return false;
    }
    return openFile(st, name);
}

} // namespace

QString OpenExtension(const QString& name)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for the start of an
    // extension: C:\A.B\README gives README.
    const QString bare = FileNamePart(name);
    const qsizetype dot = bare.lastIndexOf(u'.');
    return (dot < 0 ? bare : bare.mid(dot + 1)).toUpper();
}

bool OpenByType(VnState& st, const QString& name)
{
    try {
        return open(st, name);
    } catch (const std::exception& e) {
        if (!st.ManagerMode)
            return false;
        const QString text = dynamic_cast<const platform::Error*>(&e)
                                 ? static_cast<const platform::Error&>(e).description()
                                 : QString::fromUtf8(e.what());
        st.ui().messageBox(text, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    }
    // A folder that disappeared is dropped from the display.
    for (int p : {1, 2}) {
        // Each panel has its own try block, so a failure on panel 1 does not keep panel 2 from
        // being read.
        try {
            ReadPanel(st, p);
        } catch (const std::exception&) {
        }
    }
    return false;
}

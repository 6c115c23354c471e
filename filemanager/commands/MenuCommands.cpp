/*
 * Runs commands against the shared VnState, whose two panels are numbered 1 and 2, with
 * ActivePanel naming the one most commands act on. GoToFolder and PressDriveButton first move the
 * platform's current folder, then store the path and drive letter in the panel, and only then call
 * ReadPanel. Printing, viewing and the target test start from the entry under the cursor or the
 * selection. Tools are started through startTool, which turns a failure into a message, while the
 * text editor's failure is thrown on to the caller of ViewCommand.
 */
#include "MenuCommands.h"

#include "DriveKeys.h"

#include "core/KeyWindow.h"
#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "settings/Settings.h"
#include "fileops/PathOps.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/opening/Shell.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <QFile>

#include <cerrno>

namespace fs = platform::fs;
namespace process = platform::process;

namespace {

// How long a tool is watched for ending at once (a launcher that finds no desktop tool).
constexpr int kToolWatchMs = 400;

void say(VnState& st, const QString& text)
{
    st.ui().showMessage(text, false);
}

// Starts a program and says what went wrong in the words of the failure: missing, or a
// launcher that found nothing to start on this desktop.
bool startTool(VnState& st, const QString& program, const QStringList& args, const QString& missing)
{
    try {
        // An empty path means the search found nothing. Throwing here sends that case through the
        // same handler as a failed start, where ENOENT is not 0 and so the caller's "missing" text
        // is shown.
        if (program.isEmpty())
            throw platform::Error(ENOENT, QStringLiteral("File not found"));
        process::startWatched(program, args, kToolWatchMs);
        return true;
    } catch (const platform::Error& e) {
        // Code 0 marks a failure without a system error number, which is taken as a launcher that
        // found no program to hand over to. Any other code gets the caller's text.
        if (e.code() == 0)
            say(st, QStringLiteral("Cannot start ") + FileNamePart(program)
                        + QStringLiteral(": no program for it is installed on this desktop (")
                        + e.description() + QStringLiteral(")."));
        else
            say(st, missing);
        // The message is already out at this point, so the callers below ignore the result.
        return false;
    }
}

// The text editor on a file of the current folder, which is the panel's folder.
void startEditor(VnState& st, const QString& file)
{
    const bool own = st.S.UseTextEditor;
    const QString editor = own ? st.S.TextEditor : QStringLiteral("Notepad");
    const QString program = FindProgram(st.WindowsFolder, editor, !own);
    if (program.isEmpty())
        throw platform::Error(ENOENT, QStringLiteral("File not found"));
    // The bare name resolves against the current folder, so a command that changes a panel's path
    // has to keep the two in step before a file is viewed.
    platform::process::start(program, {file});
}

// The folder a drive shows when its button is pressed.
QString folderOnDrive(const VnState& st, int p, QChar letter)
{
    const PanelState& ps = st.Panel[std::size_t(p)];
    const PanelState& other = st.Panel[std::size_t(OtherPanel(p))];
    if (QString(letter) != ps.PanelDrive)
        return AddBackslash(fs::currentFolder(letter));
    // The panel's own drive: the other panel's folder there when it differs, else the root.
    if (other.PanelDrive == ps.PanelDrive && UpperCase(other.PanelPath) != UpperCase(ps.PanelPath))
        return other.PanelPath;
    return QString(letter) + QStringLiteral(":\\");
}

// The closing backslash lets callers append a file name directly.
QString windowsFolder(const VnState& st)
{
    return AddBackslash(st.WindowsFolder);
}

} // namespace

void GoToFolder(VnState& st)
{
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[std::size_t(a)];
    QString current;
    try {
        current = fs::currentFolder();
    } catch (const platform::Error&) {
        current = ps.PanelPath;
    }
    QString answer = st.ui().browseForFolder(QStringLiteral("Please, locate folder to go to.\r\nCurrent folder is ")
                                             + current);
    if (answer.isEmpty() || answer.compare(current, Qt::CaseInsensitive) == 0)
        return;
    if (!answer.contains(QLatin1Char('\\')))
        answer = ps.PanelPath + answer;
    if (!PathExists(answer)) {
        say(st, QStringLiteral("Can't find ") + answer);
        return;
    }
    try {
        if (answer.left(1).toUpper() != ps.PanelDrive.left(1).toUpper())
            fs::setCurrentDrive(answer.at(0));
        fs::setCurrentFolder(answer);
    } catch (const platform::Error& e) {
        say(st, e.description());
        return;
    }
    // The panel takes its path and drive from what the platform reports after the change, not from
    // the typed text. Its fields stay untouched on every early return above.
    const QString here = fs::currentFolder();
    ps.PanelDrive = here.left(1).toUpper();
    ps.PanelPath = AddBackslash(here);
    ReadPanel(st, a);   // marks the drive button too
    // Passing the prompt's own text back keeps what the user has typed while the folder in front
    // of it changes.
    st.ui().showPrompt(a, st.ui().promptText());
}

// Works on the entry under the cursor alone; a selection is not looked at. An empty slot ends it
// silently.
void PrintEntry(VnState& st)
{
    const int a = st.ActivePanel;
    const QString caption = SlotCaption(st, a, st.Panel[std::size_t(a)].CursorSlot);
    if (caption.isEmpty())
        return;
    const QString path = st.Panel[std::size_t(a)].PanelPath + caption;
    if (fs::isFolder(path)) {
        say(st, QStringLiteral("Sorry, cannot print a directory."));
        return;
    }
    if (st.ui().messageBox(QStringLiteral("Do you really want to print ") + path + QStringLiteral("?"),
                           QStringLiteral("Print file"), MsgButtons::YesNo, MsgIcon::None)
        == MsgResult::Yes)
        ShellPrint(st.ui(), path);
}

void StartSettingProgram(VnState& st, const QString& commandLine)
{
    if (commandLine.isEmpty())
        return;
    // The first part is the program to search for and the rest become its arguments. A line that
    // splits into nothing leaves the program empty, which startTool reports as missing.
    const QStringList parts = process::splitCommandLine(commandLine);
    const QString program = parts.isEmpty() ? QString() : FindProgram(st.WindowsFolder, parts.first());
    startTool(st, program, parts.mid(1), QStringLiteral("Can't find ") + commandLine);
}

void StartWindowsTool(VnState& st, const QString& file)
{
    // Looks in the Windows folder alone, unlike the commands that search with FindProgram.
    const QString path = windowsFolder(st) + file;
    if (!fs::exists(path)) {
        say(st, QStringLiteral("Cannot find ") + file);
        return;
    }
    startTool(st, path, {}, QStringLiteral("Cannot find ") + file);
}

void StartSystemFiles(VnState& st)
{
    const QString file = QStringLiteral("sysedit.exe");
    startTool(st, FindProgram(st.WindowsFolder, file, true), {}, QStringLiteral("Can't find ") + file);
}

void StartScreenSaver(VnState& st)
{
    st.ui().processEvents();
    const QString ini = windowsFolder(st) + QStringLiteral("system.ini");
    if (!fs::exists(ini)) {
        say(st, QStringLiteral("Cannot find system.ini"));
        return;
    }
    QString saver;
    bool found = false;
    try {
        QFile f;
        if (fs::openForReading(ini, f)) {
            while (!f.atEnd()) {
                QString line = QString::fromLocal8Bit(f.readLine());
                // Both characters of a CR LF ending must go, or they would stay on the end of the
                // file name and the existence test below would fail.
                while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                if (line.left(12).toUpper() == QLatin1String("SCRNSAVE.EXE")) {
                    // The key is 12 characters long and position 12 holds the equals sign, so
                    // "SCRNSAVE.EXE=C:\STARS.SCR" gives "C:\STARS.SCR". The first matching line
                    // wins, whatever section it stands in.
                    saver = line.mid(13);
                    found = true;
                    break;
                }
            }
        }
    } catch (const platform::Error&) {
    }
    // A bare name is the Windows folder's own, wherever the drive table puts that folder
    // (the shipped system.ini names it so).
    if (!saver.isEmpty() && !saver.contains(QLatin1Char('\\')) && !saver.contains(QLatin1Char(':')))
        saver = windowsFolder(st) + saver;
    if (!found || saver.isEmpty() || !fs::exists(saver)) {
        say(st, QStringLiteral("Cannot find file ") + saver);
        return;
    }
    // /S is the standard switch that makes a Windows screen saver run at once instead of opening
    // its settings.
    startTool(st, saver, {QStringLiteral("/S")}, QStringLiteral("Cannot find file ") + saver);
}

// A selection is enough by itself. Without one, the cursor must be on a real entry: an empty slot
// and ".." do not count.
bool HasCommandTarget(const VnState& st)
{
    if (st.Panel[st.ActivePanel].selectedCount() > 0)
        return true;
    const QString caption = CursorCaption(st, st.ActivePanel);
    return !caption.isEmpty() && caption != QLatin1String("..");
}

// Panel p is the source and the other panel takes over its listing, path and drive. The lists are
// copied from memory, so the disk is not read again.
void MirrorPanel(VnState& st, int p)
{
    const int q = OtherPanel(p);
    const PanelState& from = st.Panel[p];
    PanelState& to = st.Panel[q];
    to.Record.Sizes = from.Record.Sizes;
    to.Record.Names = from.Record.Names;
    to.Record.LastFolderIndex = from.Record.LastFolderIndex;
    to.Record.Lengths = from.Record.Lengths;
    to.Record.LengthsPending = from.Record.LengthsPending;
    // The old selection belonged to the list that has just been replaced.
    st.Panel[q].clearSelection();
    to.PanelPath = from.PanelPath;
    to.PanelDrive = from.PanelDrive;

    st.Panel[st.ActivePanel].View.CursorBar = false;
    st.ui().panelChanged(st.ActivePanel);
    st.ui().showPrompt(st.ActivePanel, QString());
    DrawPanel(st, 2);
    DrawPanel(st, 1);
    st.ui().setPanelDir(q, to.PanelPath);
    if (IsEmptyPanel(st, q)) {
        to.View.CursorBar = false;
        to.View.FrameVisible = false;
        st.ui().panelChanged(q);
        st.ui().setPanelInfo(q, QStringLiteral("Drive ") + to.PanelDrive + QStringLiteral(": is empty"));
    } else {
        UpdateInfoLineHook(st, q);
    }
    MarkDriveButtons(st, st.ui());
    keyWindow(st.ui()).focusMainWindow();
}

void SortPanelsBy(VnState& st, SortBy v)
{
    // Both panels share this one sort setting, so it is set before either is read again.
    st.S.Sort = v;
    SaveSettings(st);
    ReadPanel(st, 1);
    ReadPanel(st, 2);
}

// With the cursor on a file, the editor opens even when entries are selected, after any selected
// folders have been counted. With the cursor on a folder, only the info line changes.
void ViewCommand(VnState& st)
{
    const int a = st.ActivePanel;
    PanelState& ps = st.Panel[a];
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty())
        return;
    const bool cursorFolder = fs::isFolder(ps.PanelPath + caption);
    if (ps.selectedCount() > 0) {
        PanelRecord& r = ps.Record;
        bool counted = false;
        // Folders stand at the front of the list up to and including LastFolderIndex, so files are
        // never reached; a negative index gives no turns.
        for (std::int64_t e = 0; e <= r.LastFolderIndex && std::size_t(e) < r.Names.size(); ++e) {
            if (!st.Panel[a].isSelected(e) || r.Sizes[std::size_t(e)] != -1)
                continue;
            const std::int64_t bytes = CountFolderSize(st, ps.PanelPath + r.Names[std::size_t(e)], true);
            // A size of -1 means not counted yet. Replacing it stops a second call from adding the
            // same folder twice: a folder of 5000 bytes raises the selection's total by 5000 once.
            r.Sizes[std::size_t(e)] = bytes;
            st.Panel[a].addCountedFolderBytes(bytes);
            counted = true;
        }
        // The info line showed the counting; it shows the new totals now.
        if (cursorFolder || counted)
            UpdateInfoLine(st, a);
        if (cursorFolder)
            return;
    } else if (cursorFolder) {
        UpdateInfoLine(st, a, -1, true);
        return;
    }
    startEditor(st, caption);
}

DriveChooserParts DriveChooserOf(VnState& st)
{
    return {st.Keys, st.DriveLetters, st.MarkedDrive, keyWindow(st.ui()), st.ui()};
}

void StepDrive(VnState& st, int step)
{
    // Button numbers start at 1, so a result of 0 or less means there is no drive to step to.
    const int n = NeighbourDrive(int(st.DriveLetters.size()), st.MarkedDrive[std::size_t(st.ActivePanel)], step);
    if (n > 0)
        PressDriveButton(st, st.ActivePanel, n);
}

void PressDriveButton(VnState& st, int p, int n)
{
    if ((p != 1 && p != 2) || n < 1 || n > int(st.DriveLetters.size()))
        return;
    PlayEventSound(st.S, QStringLiteral("MenuCommand"));
    keyWindow(st.ui()).focusPanel(st.ActivePanel);
    EndDriveChooser(DriveChooserOf(st), p);

    PanelState& ps = st.Panel[std::size_t(p)];
    // Button n stands for letter n - 1 of DriveLetters: with "ACD", button 3 is D.
    const QChar letter = st.DriveLetters[n - 1];
    try {
        fs::setCurrentDrive(letter);
        QString folder = folderOnDrive(st, p, letter);
        try {
            fs::setCurrentFolder(folder);
        } catch (const platform::Error&) {
            // The folder last used there has gone: the drive's root, if the drive is ready.
            folder = QString(letter) + QStringLiteral(":\\");
            // If the root fails too, the error goes to the outer handler, and the panel still has
            // its old path and drive.
            fs::setCurrentFolder(folder);
        }
        // Must be worked out before PanelDrive is overwritten below.
        const bool otherDrive = QString(letter) != ps.PanelDrive;
        ps.PanelPath = AddBackslash(folder);
        if (otherDrive) {
            st.ui().showPrompt(p, QString());
            ps.PanelDrive = QString(letter);
            MarkDriveButtons(st, st.ui());
        }
        ReadPanel(st, p);
        st.ui().showPrompt(st.ActivePanel, QString());
    } catch (const platform::Error& e) {
        st.ui().showMessage(e.description(), false);
        // When the drive or folder could not be set, PanelDrive still names the old drive, and the
        // buttons are marked again from that unchanged state.
        MarkDriveButtons(st, st.ui());
    }
}

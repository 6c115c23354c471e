// New folder (key and menu forms), new text file and clone: each asks for one name, makes
// one entry in the active panel's folder, re-reads and puts the cursor on it.
#include "NewEntries.h"

#include "NameRules.h"
#include "fileops/CommandSupport.h"
#include "fileops/FileJob.h"
#include "fileops/PathOps.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "platform/Fs.h"
#include "platform/Process.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/opening/Shell.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fs = platform::fs;

namespace {

// The folder's name as typed, without trailing backslashes.
QString LastName(const QString& path)
{
    QString p = path;
    // Every trailing backslash goes, so "C:\Work\New\\" is cut to "C:\Work\New" before the last
    // part is taken.
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return FileNamePart(p);
}

// Cancel and an empty answer both come back as nullopt, so callers have one test for "do nothing".
// The text is not trimmed: an answer of blanks alone counts as a name.
std::optional<QString> AskName(VnState& st, const QString& prompt, const QString& title,
                               const QString& defaultText)
{
    std::optional<QString> answer = st.ui().inputBox(prompt, title, defaultText);
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer;
}

// Shared by both folder forms. It returns the text as typed, not the resolved path, so each caller
// passes it through InActiveFolder again before making the folder. An existing entry is reported
// here and also gives nullopt, which the callers cannot tell from a cancel.
std::optional<QString> AskNewFolder(VnState& st)
{
    const QString path = st.Panel[st.ActivePanel].PanelPath;
    // PanelPath is joined directly to the name, so it must end in a backslash: "C:\Work\" proposes
    // "C:\Work\Newdir". The user thus normally edits a whole path, not a bare name.
    std::optional<QString> answer =
        AskName(st, QStringLiteral("Enter name of folder to create in ") + WithoutFinalBackslash(path),
                QStringLiteral("Create directory"), path + QStringLiteral("Newdir"));
    if (answer && PathExists(InActiveFolder(st.Panel[st.ActivePanel], *answer))) {
        ShowNotice(st.ui(), *answer + QStringLiteral(" already exists"));
        return std::nullopt;
    }
    return answer;
}

// Call this only after a re-read that succeeded, as the new entry must be in the listing to be
// found. Only the last part of the typed path is looked up, because the listing holds names
// without their folders.
void CursorOnNew(VnState& st, const QString& typed)
{
    LocateEntryByPrefix(st, LastName(typed), st.ActivePanel);
    st.ui().showPrompt(st.ActivePanel, QString());
}

// An empty file; refuses when anything is there already, so nothing is ever truncated.
void CreateEmptyFile(const QString& path)
{
    const QByteArray host = fs::hostPath(path);
    // O_EXCL makes the existence test and the creation one step, so a file that appears after the
    // caller's own check still gives an error. The mode 0666 is reduced by the process's umask.
    const int fd = ::open(host.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Saved at once, because building the error text below may make calls that change errno.
        const int e = errno;
        if (e == ENOENT)
            throw platform::Error(e, QStringLiteral("Path not found"),
                                  platform::Error::Category::PathNotFound);
        throw platform::Error(e, platform::errorDescription(e));
    }
    ::close(fd);
}

// The text editor with the file as one argument; the editor setting may carry arguments
// of its own.
void StartEditor(const VnState& st, const QString& file)
{
    QString program;
    QStringList args;
    // The order of the cases matters. With the setting off, Notepad is looked up. Otherwise the
    // whole setting is first tried as one path, so "C:\My Tools\ed.exe" is not split at its blank
    // when it exists. Only then is it split as a command line: "ed -n" gives the program "ed" and
    // the argument "-n".
    if (!st.S.UseTextEditor) {
        program = FindProgram(st.WindowsFolder, QStringLiteral("Notepad"), true);
    } else if (PathExists(st.S.TextEditor.trimmed())) {
        program = st.S.TextEditor.trimmed();   // a path with blanks in it, unquoted
    } else {
        args = platform::process::splitCommandLine(st.S.TextEditor);
        if (!args.isEmpty()) {
            const QString name = args.takeFirst();
            // When the lookup finds nothing, the name is kept as written, so that start() still
            // has a program to try.
            program = FindProgram(st.WindowsFolder, name);
            if (program.isEmpty())
                program = name;
        }
    }
    // Added last, after the setting's own arguments, and as one list element, so blanks in the
    // file's path do not split it.
    args << file;
    platform::process::start(program, args);
}

} // namespace

void NewFolderKey(VnState& st)
{
    const std::optional<QString> answer = AskNewFolder(st);
    if (!answer)
        return;
    const QString target = InActiveFolder(st.Panel[st.ActivePanel], *answer);
    // An empty result is the failure sign here, not an exception. The notice does not end the
    // command: the re-read and the cursor move still follow.
    if (MakePath(target).isEmpty())
        ShowNotice(st.ui(), QStringLiteral("Can't create ") + *answer);
    try {
        // The last argument depends on whether the two panels show the same folder; the menu form
        // passes true outright.
        ReReadPanels(st, true, PanelsShowSameFolder(st));
    } catch (const platform::Error& e) {
        // Leaves before the cursor move, which would otherwise search a listing that was not
        // renewed.
        return ShowError(st.ui(), e);
    }
    CursorOnNew(st, *answer);
}

void NewFolderMenu(VnState& st)
{
    const std::optional<QString> answer = AskNewFolder(st);
    if (!answer)
        return;
    try {
        // Only the last folder: the menu form makes no missing folders above it.
        fs::makeFolder(InActiveFolder(st.Panel[st.ActivePanel], *answer));
    } catch (const platform::Error& e) {
        // Unlike the key form, this one gets an exception and can add its reason to the notice.
        // The command then goes on to the re-read as the key form does.
        ShowNotice(st.ui(), QStringLiteral("Can't create ") + *answer + QStringLiteral(": ")
                           + e.description());
    }
    try {
        ReReadPanels(st, true, true);
    } catch (const platform::Error& e) {
        return ShowError(st.ui(), e);
    }
    CursorOnNew(st, *answer);
}

void NewTextFile(VnState& st)
{
    const std::optional<QString> answer =
        AskName(st, QStringLiteral("Enter new file name to create in ")
                        + st.Panel[st.ActivePanel].PanelPath,
                QStringLiteral("Create new file"), QString());
    if (!answer)
        return;
    const QString target = InActiveFolder(st.Panel[st.ActivePanel], *answer);
    // This check gives the plain "already exists" notice for the usual case; the exclusive open in
    // CreateEmptyFile covers an entry made in the meantime.
    if (PathExists(target)) {
        ShowNotice(st.ui(), *answer + QStringLiteral(" already exists"));
        return;
    }
    try {
        CreateEmptyFile(target);
    } catch (const platform::Error& e) {
        ShowNotice(st.ui(), QStringLiteral("Can't create ") + *answer + QStringLiteral(": ")
                           + e.description());
        // Without a file there is nothing to edit or to find, so the editor and the re-read are
        // both skipped.
        return;
    }
    QString editorFailure;
    // Has its own try block so that an editor that will not start cannot keep the new file from
    // appearing in the panel.
    try {
        StartEditor(st, target);
    } catch (const platform::Error& e) {
        editorFailure = e.description();   // the file is made; say so after the re-read
    }
    try {
        ReReadPanels(st, true, PanelsShowSameFolder(st));
        LocateEntryByPrefix(st, LastName(*answer), st.ActivePanel);
    } catch (const platform::Error& e) {
        ShowError(st.ui(), e);
    }
    if (!editorFailure.isEmpty())
        ShowNotice(st.ui(), QStringLiteral("Can't start the text editor: ") + editorFailure);
}

void CloneEntry(VnState& st)
{
    const int p = st.ActivePanel;
    const QString path = st.Panel[p].PanelPath;
    // The parent entry is no real item of this folder, so it cannot be cloned.
    if (CursorCaption(st, st.ActivePanel) == QLatin1String(".."))
        return;
    const QString name = CursorStoredName(st, st.ActivePanel);
    if (name.isEmpty())
        return;
    std::optional<QString> answer =
        AskName(st, QStringLiteral("Enter name for a file copy in ") + path,
                QStringLiteral("Clone file"), CloneProposal(name));
    if (!answer)
        return;
    // The clone always stays in the panel's own folder.
    QString target = FileNamePart(*answer);
    // Cuts at "/" as well: "sub/a.txt" has its last slash at 3, so mid(4) leaves "a.txt". Without
    // a slash lastIndexOf gives -1 and mid(0) keeps the whole name. A name ending in "/" becomes
    // empty and ends the command below.
    target = target.mid(target.lastIndexOf(QLatin1Char('/')) + 1);
    if (target.isEmpty())
        return;
    // Tests the stripped name, the one really used. It also catches an answer that repeats the
    // source's own name, so an entry is not copied onto itself.
    if (PathExists(path + target)) {
        ShowNotice(st.ui(), target + QStringLiteral(" already exists"));
        return;
    }
    if (fs::isFolder(path + name)) {
        // A tree copy runs as a job too; it reports its own failure.
        RunFileJob(st, QString(), [&](FileJob& job) { return CopyFolderTree(job, path + name, path + target); });
    } else {
        try {
            fs::copyFile(path + name, path + target, false);
        } catch (const platform::Error& e) {
            ShowError(st.ui(), e);
        }
    }
    // Reached after a failed copy too, so the panels show what is on the disk either way.
    try {
        ReReadPanels(st, true, PanelsShowSameFolder(st));
        LocateEntryByPrefix(st, name, p);
    } catch (const platform::Error& e) {
        ShowError(st.ui(), e);
    }
}

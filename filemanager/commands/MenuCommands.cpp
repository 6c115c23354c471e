#include "MenuCommands.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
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
        if (program.isEmpty())
            throw platform::Error(ENOENT, QStringLiteral("File not found"));
        process::startWatched(program, args, kToolWatchMs);
        return true;
    } catch (const platform::Error& e) {
        if (e.code() == 0)
            say(st, QStringLiteral("Cannot start ") + FileNamePart(program)
                        + QStringLiteral(": no program for it is installed on this desktop (")
                        + e.description() + QStringLiteral(")."));
        else
            say(st, missing);
        return false;
    }
}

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
    const QString here = fs::currentFolder();
    ps.PanelDrive = here.left(1).toUpper();
    ps.PanelPath = AddBackslash(here);
    ReadPanel(st, a);   // marks the drive button too
    st.ui().showPrompt(a, st.ui().promptText());
}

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
        ShellPrint(st, path);
}

void StartSettingProgram(VnState& st, const QString& commandLine)
{
    if (commandLine.isEmpty())
        return;
    const QStringList parts = process::splitCommandLine(commandLine);
    const QString program = parts.isEmpty() ? QString() : FindProgram(st, parts.first());
    startTool(st, program, parts.mid(1), QStringLiteral("Can't find ") + commandLine);
}

void StartWindowsTool(VnState& st, const QString& file)
{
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
    startTool(st, FindProgram(st, file, true), {}, QStringLiteral("Can't find ") + file);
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
                while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                if (line.left(12).toUpper() == QLatin1String("SCRNSAVE.EXE")) {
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
    startTool(st, saver, {QStringLiteral("/S")}, QStringLiteral("Cannot find file ") + saver);
}

#include "Prompt.h"

#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "settings/ShellMru.h"
#include "tools/opening/Shell.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>

namespace fs = platform::fs;
namespace process = platform::process;

namespace {

const QString kRunMru = QStringLiteral("CurrentVersion\\Explorer\\RunMRU");
// A backslash and the digit 1, appended to each recorded command and cut off again when the
// history is loaded.
const QString kEnding = QStringLiteral("\\1");

// The folder part with its separator: "C:\bin\a.exe" gives "C:\bin\", while a bare "a.exe" gives
// an empty string.
QString folderOf(const QString& program)
{
    const qsizetype cut = std::max(program.lastIndexOf(u'\\'), program.lastIndexOf(u'/'));
    return cut < 0 ? QString() : program.left(cut + 1);
}

// The smallest code above 32, the limit up to which RunPromptCommand reports a failure.
constexpr int kStarted = 33;

} // namespace

// The second loop stops at a, so a text of blanks alone gives an empty string.
QString TrimBlanks(const QString& text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

SplitResult SplitCommand(const QString& text)
{
    // Only a command that begins with a quote has a quoted program; a quote further on
    // belongs to the parameters.
    if (text.startsWith(u'"')) {
        // A quote that is never closed gives two empty parts, which StartCommand answers with 2.
        const qsizetype close = text.indexOf(u'"', 1);
        if (close < 0)
            return {};
        const QString program = text.mid(1, close - 1);
        // The 3 stands for two quotes and the blank after them: "a b" /x has 8 characters, the
        // program 3, so the last 2 are the parameters. When nothing follows the closing quote the
        // count is -1, for which right() would return the whole text; the size test on the next
        // line prevents that.
        const qsizetype rest = text.size() - program.size() - 3;
        return {program, program.size() < text.size() - 2 ? text.right(rest) : QString()};
    }
    const qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return {text, QString()};
    return {text.left(space), text.mid(space + 1)};
}

// The blank before the dropped word stays, ready for the next one: "copy a b " becomes "copy a ".
// The check for a remaining blank also guarantees that the last loop ends.
QString DropLastWord(const QString& text)
{
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    if (!t.contains(u' '))
        return {};
    while (!t.endsWith(u' '))
        t.chop(1);
    return t;
}

QString CommandWord(const QString& name)
{
    return name.contains(u' ') ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

QStringList LoadRunHistory()
{
    QStringList out;
    for (QString value : ShellMru(kRunMru).values()) {
        if (value.endsWith(kEnding))
            value.chop(kEnding.size());
        out << value;
    }
    return out;
}

void RecordRunCommand(const QString& command)
{
    ShellMru(kRunMru).record(command + kEnding);
}

int StartCommand(VnState& st, const QString& program, const QString& parameters)
{
    if (program.isEmpty())
        return 2;
    const QString folder = st.Panel[st.ActivePanel].PanelPath;
    try {
        // The command runs in the active panel's folder, never anywhere else.
        if (!fs::isFolder(folder))
            return 3;
        fs::setCurrentFolder(folder);
        const QString exe = FindProgram(st.WindowsFolder, program);
        if (!exe.isEmpty()) {
            process::start(exe, process::splitCommandLine(parameters), folder);
            return kStarted;
        }
        if (fs::exists(program)) {
            try {
                process::shellOpen(program, SayNoProgram(st.ui(), program));
            } catch (const platform::Error&) {
                return 31;
            }
            return kStarted;
        }
        const QString where = folderOf(program);
        return !where.isEmpty() && !fs::isFolder(where) ? 3 : 2;
    } catch (const platform::Error& e) {
        switch (e.code()) {
        case ENOENT: return 2;
        case ENOTDIR: return 3;
        default: return 5;
        }
    }
}

// The command is recorded whether or not it started, so a mistyped one can be recalled and
// corrected.
int RunPromptCommand(VnState& st, const QString& text)
{
    const SplitResult split = SplitCommand(text);
    const int code = StartCommand(st, split.program, split.parameters);
    // An empty line would only be noise in the shared history.
    if (!text.isEmpty())
        RecordRunCommand(text);
    // Codes other than 2 and 3, such as 5 and 31, share one general message. Code 3 can mean the
    // program's folder or the panel's, which is why the panel is reread only after its own folder
    // is tested again.
    if (code >= 1 && code <= 32) {
        if (code == 2)
            st.ui().showMessage(QStringLiteral("Cannot find the file"), false);
        else if (code == 3)
            st.ui().showMessage(QStringLiteral("Can't find the path"), false);
        else
            st.ui().showMessage(QStringLiteral("Sorry, execution error"), false);
    }
    // A folder that went away is dropped from the display.
    if (code == 3 && !fs::isFolder(st.Panel[st.ActivePanel].PanelPath))
        ReadPanel(st, st.ActivePanel);
    return code;
}

/*
 * Finds programs and passes files to the desktop's open and print actions, turning platform errors
 * into a result or a message. FindProgram tries a fixed series of places and returns the first
 * hit. Failures that are known at once arrive as platform::Error, while a missing program for a
 * file is told later through the callback from SayNoProgram.
 */
#include "Shell.h"

#include "core/Helpers.h"
#include "core/UiPort.h"

#include "platform/Env.h"
#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>

namespace process = platform::process;

namespace {

bool hasFolder(const QString& name)
{
    // A colon counts as well, so C:TOOL.EXE is not looked for in the Windows folder.
    return name.contains(u'\\') || name.contains(u'/') || name.contains(u':');
}

QString windowsFolder(const QString& folder)
{
    return AddBackslash(folder.isEmpty() ? platform::env::get(QStringLiteral("windir")) : folder);
}

} // namespace

QString FindProgram(const QString& windowsFolderSet, const QString& name, bool windowsFolderFirst)
{
    if (name.isEmpty())
        return {};
    QStringList names{name};
    if (!FileNamePart(name).contains(u'.'))
        for (const char* ext : {".exe", ".com", ".bat"})
            names << name + QLatin1String(ext);
    const bool bare = !hasFolder(name);
    // Left empty for a name with a folder, which makes inWindows find nothing.
    const QString windir = bare ? windowsFolder(windowsFolderSet) : QString();
    auto inWindows = [&](const QString& n) {
        return windir.isEmpty() ? QString() : process::findProgram(windir + n);
    };
    if (windowsFolderFirst)
        for (const QString& n : names)
            if (QString found = inWindows(n); !found.isEmpty())
                return found;
    if (QString found = process::findProgram(name); !found.isEmpty())
        return found;
    if (!windowsFolderFirst)
        for (const QString& n : names)
            if (QString found = inWindows(n); !found.isEmpty())
                return found;
    // The first entry is the plain name, already tried above, so it is skipped.
    for (const QString& n : names.mid(1))
        if (QString found = process::findProgram(n); !found.isEmpty())
            return found;
    return {};
}

// Only platform::Error becomes false; other exceptions reach the caller.
bool ShellOpen(const QString& file, const QString& /*parameters*/)
{
    try {
        process::shellOpen(file);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

std::function<void()> SayNoProgram(UiPort& ui, const QString& file)
{
    // The file name is copied but ui is held by address, so the port must still exist when the
    // callback runs.
    return [ui = &ui, file] {
        ui->showMessage(QStringLiteral("No program is set to open ") + file + u'.', false);
    };
}

// True means only that the file was handed over; the callback may still report a missing program
// afterwards.
bool ShellOpen(UiPort& ui, const QString& file)
{
    try {
        process::shellOpen(file, SayNoProgram(ui, file));
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

void ShellPrint(UiPort& ui, const QString& file)
{
    try {
        process::shellPrint(file);
    } catch (const platform::Error& e) {
        ui.messageBox(QStringLiteral("Sorry, error #") + QString::number(ClassicErrorNumber(e))
                          + QStringLiteral(": ") + e.description(),
                      QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    }
}

// PHOTO.JPG and MYBMP pass, but photo.jpeg does not, as its last three letters are PEG.
bool IsPictureName(const QString& name)
{
    if (name.size() < 3)
        return false;
    static const QStringList kPictures{"BMP", "GIF", "JPG", "WMF", "EMF", "RLE", "ICO", "CUR"};
    return kPictures.contains(name.right(3).toUpper());
}

// Several system codes share one classic number: a read-only disk (EROFS) gives 70, just as a
// refused access does.
int ClassicErrorNumber(const platform::Error& e)
{
    switch (e.code()) {
    case ENOENT: return 53;
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case EEXIST: return 58;
    case ENOSPC:
    case EDQUOT: return 61;
    case EBUSY:
    case ENOTEMPTY: return 75;
    case EIO: return 57;
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO: return 68;
    default: return 5;   // invalid procedure call or argument
    }
}

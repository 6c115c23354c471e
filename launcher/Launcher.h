#pragma once
// vnstart's logic: where its files are, whether it may play its sound, and handing a
// command line on to the file manager. Qt Core only; the splash window sits in ui/.

#include <QByteArray>
#include <QList>
#include <QString>

namespace launcher {

// The launcher's files, all in its own folder.
struct LauncherFiles {
    QString folder;   // classic, ending in "\"
    QString picture() const { return folder + QStringLiteral("vnsplash.jpg"); }
    QString sound() const { return folder + QStringLiteral("vns3.wav"); }
    QString fileManager() const { return folder + QStringLiteral("vn"); }
};

// A folder with "\" appended unless it already ends in one.
QString WithBackslash(const QString& folder);
// The files beside the running launcher.
LauncherFiles OwnFiles();

// The user's sound switch: "PlaySound" of section "General" under Software\Vandor, on
// only when it reads "Yes" exactly.
bool SoundSwitchedOn();

// Starts the file manager with the given arguments, unchanged. "" when it started,
// otherwise a message for the user that names what is missing.
QString StartFileManager(const LauncherFiles& files, const QList<QByteArray>& arguments);

// The host path of a classic one, "" when no drive of the table has it.
QByteArray HostPath(const QString& classicPath);

// The message for a splash picture that could not be loaded.
QString MissingPictureMessage(const LauncherFiles& files);

} // namespace launcher

#pragma once
// The desktop's Trash (the freedesktop.org trash specification): an entry is moved into a
// trash folder on its own file system with a .trashinfo file naming where it was and when
// it went, so that the desktop's Trash can show it and put it back. Entries are renamed,
// never copied: one that cannot be renamed into a trash is reported, not moved.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform::trash {

struct Outcome {
    bool trashed = false;
    QString failure;       // why it could not be trashed ("" when trashed)
    QByteArray trashedAs;  // host path of the entry in the trash's files/ folder
    QByteArray infoFile;   // host path of its .trashinfo
};

// Moves a file, folder or link (a classic path; a link goes as a link) to the Trash of
// its file system: the home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) when
// it lies on the home trash's file system, else the trash at the top of its mount
// ($topdir/.Trash/$uid when $topdir/.Trash is a sticky folder and no link, else
// $topdir/.Trash-$uid). Never throws.
Outcome moveToTrash(const QString& classicPath);

// The same for a host path.
Outcome moveHostToTrash(const QByteArray& hostPath);

// --- the pieces, for the tests ----------------------------------------------------------
// The home trash folder ("" without XDG_DATA_HOME or HOME).
QByteArray homeTrash();
// The trash folder of this user at a mount's top folder, made (mode 700) when missing;
// "" when neither form may be used (a .Trash that is a link or not sticky is passed over;
// a .Trash-$uid that is a link or another user's is refused).
QByteArray topdirTrash(const QByteArray& topdir);
// Moves the entry into trashFolder (which holds files/ and info/, made when missing) with
// its info naming `pathInInfo` (absolute, or relative to the trash's top folder) and the
// deletion time; the info file is made first, exclusively, under a name no other entry
// has, and removed again when the rename fails.
Outcome moveIntoTrash(const QByteArray& hostPath, const QByteArray& trashFolder,
                      const QByteArray& pathInInfo, const QDateTime& deletedAt);

} // namespace platform::trash

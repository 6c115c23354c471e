#pragma once
// The process environment as the classic programs saw it: names compare without case,
// and "temp"/"tmp" always lead to a usable folder.

#include <QString>

namespace platform::env {

// The value of an environment variable, names compared without case; "" when unset.
// "temp" and "tmp" fall back to each other, then to a folder of this user only (privateTempHostFolder), given
// as a classic path (the drive table gives that folder a letter when no drive covers it),
// or "" when there is none. "windir" falls back to the Windows folder installed beside the
// programs. For these three a value that is a host folder ("/var/tmp") is given as its
// classic path too.
QString get(const QString& name);

// A temporary folder no other user can reach: "vandor" in $XDG_RUNTIME_DIR when that is
// this user's closed folder, else "vandor-<uid>" in TMPDIR (or /tmp); made with mode 700.
// A folder of that name that is a link, another user's or open to others is refused: ""
// when no candidate is left.
QByteArray privateTempHostFolder();

// The folder the running program lies in, as a classic path ending in "\".
QString programFolder();

// The command line after the program name as one text, arguments joined by blanks with
// those holding blanks (or empty) quoted (the classic single command-line text). Bytes
// that are not UTF-8 keep their U+F000 + byte form, so file names survive.
QString commandLine(int argc, char** argv);

} // namespace platform::env

#pragma once
// The entry procedure: an empty command line runs the file manager; otherwise the named
// file or folder is opened by its type and the process lives only as long as what that
// opened.

#include <QString>
#include <functional>

struct VnState;

struct EntryOutcome {
    bool managerMode = false;
    QString message;        // a notice to show ("Can't find ..." or an error); empty if none
};

// openByType receives the name to open, relative to the current folder it has set.
EntryOutcome RunEntryProcedure(VnState& st, const QString& commandLine,
                               const std::function<void(const QString&)>& openByType);

// A host path given on the command line ("/home/me/a.txt", "docs/a.txt") in its classic
// form; other texts unchanged.
QString ClassicCommandLine(const QString& commandLine);

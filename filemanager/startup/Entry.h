#pragma once
// The entry procedure: an empty command line runs the file manager, and so does a folder
// (with the panels in it); otherwise the named file is opened by its type and the process
// lives only as long as what that opened.

#include <QString>
#include <functional>

struct EntryOutcome {
    bool managerMode = false;
    QString message;        // a notice to show ("Can't find ..." or an error); empty if none
};

// openByType receives the name to open, relative to the current folder it has set;
// managerMode is set before it is called, as the outcome says.
EntryOutcome RunEntryProcedure(bool& managerMode, const QString& commandLine,
                               const std::function<void(const QString&)>& openByType);

// The command line as one text. An existing host path given on it ("/home/me/a.txt",
// "docs/a.txt") becomes its classic form, byte for byte. A classic path ("C:\work\a.txt")
// keeps its backslashes and drive colon, and only its names go through the lossless mapping.
QString ClassicCommandLine(const QList<QByteArray>& arguments);

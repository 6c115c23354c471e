// Formulon: writes formula lists and searches them for a decimal value. With arguments
// it runs without a window (see CommandLine.h).
#include "CommandLine.h"
#include "WorkFolder.h"
#include "ui/Dialogs.h"
#include "ui/frmMain.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // Beyond a file size limit a write then fails with a message instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);
    QByteArrayList bytes;
    for (int i = 1; i < argc; ++i)
        bytes << QByteArray(argv[i]);
    // The window takes no arguments: any but Qt's own options (-platform offscreen) are
    // for the command line, which answers a stray one with the usage.
    const QByteArrayList own = desktop::OwnArguments(bytes);
    if (!own.isEmpty()) {
        // A reader that goes away (a pipe into head) ends the printing, not the program:
        // a search still writes its results file.
        std::signal(SIGPIPE, SIG_IGN);
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return formulon::RunCommandLine(own, out, err);
    }
    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("Formulon"), QStringLiteral("org.vandor.Formulon"));
    formulon::QtDialogs dialogs;
    formulon::frmMain window(formulon::WorkFolder(QCoreApplication::applicationDirPath()), dialogs);
    window.show();
    return app.exec();
}

// Formulon: writes formula lists and searches them for a decimal value. With arguments
// it runs without a window (see CommandLine.h).
#include "CommandLine.h"
#include "WorkFolder.h"
#include "ui/Dialogs.h"
#include "ui/frmMain.h"

#include "DesktopIdentity.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // Beyond a file size limit a write then fails with a message instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    QByteArrayList bytes;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        bytes << QByteArray(argv[i]);
    }
    if (formulon::IsCommandLineMode(arguments)) {
        // A reader that goes away (a pipe into head) ends the printing, not the program:
        // a search still writes its results file.
        std::signal(SIGPIPE, SIG_IGN);
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return formulon::RunCommandLine(bytes, out, err);
    }
    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("Formulon"), QStringLiteral("org.vandor.Formulon"));
    formulon::QtDialogs dialogs;
    formulon::frmMain window(formulon::WorkFolder(QCoreApplication::applicationDirPath()), dialogs);
    window.show();
    return app.exec();
}

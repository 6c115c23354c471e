// Gyrant: the numbers up to 160401 on a square spiral, primes black.
#include "spiral/ui/frmMain.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QList<QByteArray> arguments;
    // argv[0] holds the program's name, so only what follows it is passed on.
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    const auto answer = desktop::AnswerStandardOptions(
        QStringLiteral("Gyrant"),
        QStringLiteral("usage: Gyrant\n"
                       "  opens a window with the numbers up to 160401 on a square spiral,\n"
                       "  primes in black; it takes no arguments\n"
                       "  --help       this text\n"
                       "  --version    the program's name and version\n"),
        arguments);
    // Returns before QApplication is constructed, so an answered request needs no display.
    if (answer.handled)
        return answer.exitCode;
    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("Gyrant"), QStringLiteral("org.vandor.Gyrant"));
    frmMain window;
    // Load shows the window itself, maximised, so no show() call follows; the widget can only be
    // created after QApplication.
    window.Load();
    return app.exec();
}

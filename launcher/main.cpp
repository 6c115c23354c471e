// vnstart: the file manager's launcher. Without a command line it shows its splash,
// plays its sound when the user has sounds on, starts vn from its own folder and ends ten
// seconds later; with one it hands that command line to vn at once and shows nothing.
#include "Launcher.h"
#include "ui/Splash.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {
const char usage[] =
    "usage: vnstart [FOLDER | FILE]\n"
    "  without arguments shows the splash picture (with its chime when vn's sounds are on)\n"
    "  and starts vn\n"
    "  FOLDER, FILE  handed straight to vn, without the splash\n"
    "  --help        this text\n"
    "  --version     the program's name and version\n"
    "  --            ends the options: a name that starts with \"-\" follows\n"
    "A word that starts with \"-\" is an option unless a file or folder of that name exists.\n";
} // namespace

int main(int argc, char** argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // Answered here: vn is not started for them.
    const auto answer = desktop::AnswerStandardOptions(QStringLiteral("vnstart"),
                                                       QString::fromLatin1(usage), arguments,
                                                       desktop::NamesExistingEntry);
    if (answer.handled)
        return answer.exitCode;

    const launcher::LauncherFiles files = launcher::OwnFiles();

    if (!arguments.isEmpty()) {
        // Handed on before any window system is asked for, so that it works without one.
        const QString failure = launcher::StartFileManager(files, arguments);
        if (failure.isEmpty())
            return 0;
        std::fprintf(stderr, "vnstart: %s\n", failure.toLocal8Bit().constData());
        if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            return 1;
        // The user who opened something through us learns why nothing came; the box goes
        // by itself after ten seconds as the splash would.
        QApplication app(argc, argv);
        desktop::NameForDesktop(QStringLiteral("vnstart"), QStringLiteral("org.vandor.vnstart"));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Vandor"), failure, QMessageBox::Ok);
        QTimer::singleShot(10000, &box, &QMessageBox::reject);
        box.exec();
        return 1;
    }

    // Read only here: a command line handed on never waits on the settings store.
    const bool soundOn = launcher::SoundSwitchedOn();
    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("vnstart"), QStringLiteral("org.vandor.vnstart"));
    QApplication::setQuitOnLastWindowClosed(false);
    Splash splash(files, soundOn);
    QObject::connect(&splash, &Splash::Done, &app, &QApplication::quit);
    splash.Run();
    if (!splash.Problems().isEmpty())
        std::fprintf(stderr, "vnstart: %s\n", splash.Problems().toLocal8Bit().constData());
    return app.exec();
}

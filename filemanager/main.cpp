// vn: the entry procedure. An empty command line runs the file manager; a file or folder
// name opens that entry by its type.

#include "startup/Entry.h"
#include "startup/ui/Form1.h"
#include "startup/ui/QtUi.h"
#include "startup/ui/ScreenFit.h"
#include "startup/ui/StateDump.h"
#include "core/VnState.h"
#include "tools/messages/ui/MessageWindow.h"
#include "tools/opening/OpenByType.h"
#include "fileops/WorkNotice.h"
#include "platform/Fs.h"
#include "platform/Process.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"


#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // A copy, move or delete under way stops at its next file boundary, even before the
    // event loop hears of the signal.
    platform::fs::requestStop();
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
}

// Closes the window once a long operation has unwound. Its questions are answered as
// the window's close button would (No, Cancel), so that nothing waits for a user who has
// asked the program to end.
void closeWhenIdle(QWidget* window)
{
    if (WorkNotice::current() || QApplication::activeModalWidget()) {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        QTimer::singleShot(50, window, [window] { closeWhenIdle(window); });
        return;
    }
    window->close();
}

// SIGTERM and SIGINT close the main window as its own close button would, so the
// settings are written; a long operation stops first.
void closeOnSignals(QWidget* window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char c;
        [[maybe_unused]] auto n = ::read(signalPipe[0], &c, 1);
        closeWhenIdle(window);
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}
} // namespace

const char usage[] =
    "usage: vn [FOLDER | FILE]\n"
    "  without arguments both panels open where they were left\n"
    "  FOLDER       both panels open in that folder\n"
    "  FILE         opens the file by its type (viewer, player, or its program)\n"
    "  --help       this text\n"
    "  --version    the program's name and version\n"
    "  --           ends the options: a name that starts with \"-\" follows\n"
    "A word that starts with \"-\" is an option unless a file or folder of that name exists.\n";

int main(int argc, char** argv)
{
    {
        // Answered before any window system is asked for: nothing opens, nothing starts.
        QList<QByteArray> raw;
        for (int i = 1; i < argc; ++i)
            raw << QByteArray(argv[i]);
        const auto answer = desktop::AnswerStandardOptions(
            QStringLiteral("vn"), QString::fromLatin1(usage), raw, desktop::NamesExistingEntry);
        if (answer.handled)
            return answer.exitCode;
    }
    QApplication app(argc, argv);
    statedump::Arm();
    desktop::NameForDesktop(QStringLiteral("Vandor"), QStringLiteral("org.vandor.vn"));
    QApplication::setQuitOnLastWindowClosed(false);
    app.installEventFilter(new ScreenFit(&app));

    VnState st;
    OpenerUi ui;
    st.Ui = &ui;

    // The shell has already split the command line; a name with blanks arrives as one
    // argument or as several, and either way it is the one name to open.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    args = desktop::OwnArguments(args);
    const QString commandLine = ClassicCommandLine(args);
    bool keepsRunning = false;
    const EntryOutcome outcome = RunEntryProcedure(st.ManagerMode, commandLine, [&](const QString& name) {
        keepsRunning = OpenByType(st, name);
    });

    if (outcome.managerMode) {
        Form1 form(st);
        st.Ui = &form;
        closeOnSignals(&form);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                         [&form](QSessionManager&) { form.close(); });
        form.load();
        // Only a loaded window is described: what the load sequence opens is there by then.
        statedump::Serve(st, form);
        return app.exec();
    }

    if (!outcome.message.isEmpty())
        ui.showMessage(outcome.message, false);
    // A notice of ours (the entry's own, or one the opener showed) keeps the process until
    // it is closed.
    if (MessageWindow* notice = ui.messageWindow(); notice && notice->isVisible()) {
        QObject::connect(notice, &QDialog::finished, &app, [&app, &keepsRunning] {
            if (!keepsRunning)
                app.quit();
        });
        if (keepsRunning)
            QApplication::setQuitOnLastWindowClosed(true);
        return app.exec();
    }
    if (!keepsRunning && !platform::process::openReportsPending())
        return 0;
    if (!keepsRunning) {
        // The desktop is still looking for a program for the file: its "no program" notice
        // may follow, and the process stays until that is closed.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&app, &ui, poll] {
            if (platform::process::openReportsPending())
                return;
            poll->stop();
            MessageWindow* notice = ui.messageWindow();
            if (notice && notice->isVisible())
                QObject::connect(notice, &QDialog::finished, &app, &QApplication::quit);
            else
                app.quit();
        });
        poll->start(100);
        return app.exec();
    }
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
}

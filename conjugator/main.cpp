// Flexor: conjugates German verbs by rule, for readers of Russian captions. With
// --print it conjugates one verb on the command line instead, without any display.
#include "Axiom.h"
#include "PrintMode.h"
#include "ui/frmMain.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    for (const QString& a : arguments) {
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--version")) {
            std::cout << "Flexor " << desktop::Version().toStdString() << '\n';
            return 0;
        }
    }
    // A word that is no option of Qt's (a misspelt "-print") is answered, not ignored.
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i)
        raw << QByteArray(argv[i]);
    if (IsPrintMode(arguments) || !desktop::OwnArguments(raw).isEmpty())
        return RunPrintMode(arguments, std::cout, std::cerr);

    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("Flexor"), QStringLiteral("org.vandor.Flexor"));
    Axiom::Instance();  // the grammar data, built before the window opens
    frmMain window;
    window.show();
    return app.exec();
}

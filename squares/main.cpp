// TallyQuads: counts the squares that lattice points form, in a window or, with
// --count FILE, on the command line without any display.
#include "squares/CountMode.h"
#include "squares/ui/frmMain.h"

#include "DesktopIdentity.h"
#include "ProgramOptions.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The window takes no arguments: any but Qt's own options (-platform offscreen) are
    // for the command line, which answers a stray one with the usage.
    QList<QByteArray> bytes;
    for (int i = 1; i < argc; ++i)
        bytes << QByteArray(argv[i]);
    std::vector<std::string> own;
    for (const QByteArray& b : desktop::OwnArguments(bytes))
        own.push_back(b.toStdString());
    if (!own.empty())
        return RunCountMode(own, std::cout, std::cerr);

    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("TallyQuads"), QStringLiteral("org.vandor.TallyQuads"));
    frmMain window;
    window.show();
    return app.exec();
}

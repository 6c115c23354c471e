// TallyQuads: counts the squares that lattice points form, in a window or, with
// --count FILE, on the command line without any display.
#include "squares/CountMode.h"
#include "squares/ui/frmMain.h"

#include "DesktopIdentity.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsCountMode(args))
        return RunCountMode(args, std::cout, std::cerr);

    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("TallyQuads"), QStringLiteral("org.vandor.TallyQuads"));
    frmMain window;
    window.show();
    return app.exec();
}

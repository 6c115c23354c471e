// Gyrant: the numbers up to 160401 on a square spiral, primes black.
#include "spiral/ui/frmMain.h"

#include "DesktopIdentity.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    desktop::NameForDesktop(QStringLiteral("Gyrant"), QStringLiteral("org.vandor.Gyrant"));
    frmMain window;
    window.Load();
    return app.exec();
}

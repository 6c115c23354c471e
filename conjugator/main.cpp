// Flexor: conjugates German verbs by rule, for readers of Russian captions.
#include "axiom.h"
#include "ui/main_form.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Axiom::Instance();  // the grammar data, built before the window opens
    frmMain window;
    window.show();
    return app.exec();
}

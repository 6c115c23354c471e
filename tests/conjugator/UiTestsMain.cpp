// Runs the Qt Test classes of the conjugator's text box and window in one binary.
#include "GermanTextTest.h"
#include "MainFormTest.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    {
        GermanTextTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        MainFormTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}

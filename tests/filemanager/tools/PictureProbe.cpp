// Decodes one picture file in a process of its own and says what came of it on standard
// output: "picture W H" or "message TEXT". The bounds test measures its peak memory.
#include "platform/picture/Picture.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int maxWidth = argc > 2 ? std::atoi(argv[2]) : 0;
    const platform::picture::Decoded d = platform::picture::load(QByteArray(argv[1]), maxWidth);
    if (d.image.isNull())
        std::printf("message %s\n", d.error.toUtf8().constData());
    else
        std::printf("picture %d %d\n", d.image.width(), d.image.height());
    return 0;
}

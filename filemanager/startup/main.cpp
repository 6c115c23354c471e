// vn: placeholder window until its own logic lands.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Vandor"));
    w.resize(480, 320);
    w.show();
    return app.exec();
}

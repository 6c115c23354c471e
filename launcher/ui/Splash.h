#pragma once
// Splash: vnstart's borderless window. It grows from the middle of the screen to
// 320 x 240, starts the file manager, hides, and ends the launcher after ten ticks of
// Timer1.

#include "Launcher.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class Splash : public QWidget {
    Q_OBJECT
public:
    Splash(const launcher::LauncherFiles& files, bool soundOn, QWidget* parent = nullptr);

    // The whole show: picture, sound, growth, the file manager, hiding, Timer1.
    void Run();
    // What went wrong on the way ("" when nothing did); shown to the user too.
    QString Problems() const { return problems_.join(QLatin1Char('\n')); }
    bool HasPicture() const { return !picture_.isNull(); }

    QTimer Timer1;

signals:
    // After the tenth tick: time for the launcher to end.
    void Done();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Grow();
    void Place(int left, int top, int width, int height);
    void Tick();

    launcher::LauncherFiles files_;
    bool soundOn_;
    QPixmap picture_;
    QString pictureMessage_;
    QStringList problems_;
    quint16 ticks_ = 0;
};

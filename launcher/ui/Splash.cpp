/*
 * Plays the start sequence: Run loads the picture, starts the sound, grows the window, starts the
 * file manager and then Timer1. Loading comes first because paintEvent draws either the picture or
 * the text about its absence in the growth frames. Done comes from the tenth tick, or earlier when
 * the user closes the failure box.
 */
#include "Splash.h"

#include "platform/Sound.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

Splash::Splash(const launcher::LauncherFiles& files, bool soundOn, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      files_(files), soundOn_(soundOn)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Vandor"));
    // Each frame is painted whole; nothing should be cleared in between.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &Splash::Tick);
}

void Splash::Run()
{
    const QByteArray host = launcher::HostPath(files_.picture());
    if (!host.isEmpty())
        picture_.load(QFile::decodeName(host));
    // Covers both a path without a host form and a file that did not load.
    if (picture_.isNull()) {
        pictureMessage_ = launcher::MissingPictureMessage(files_);
        problems_ << pictureMessage_;
    }
    if (soundOn_)
        platform::sound::playFile(files_.sound());

    Grow();
    QApplication::processEvents();

    const QString failure = launcher::StartFileManager(files_, {});
    hide();
    Timer1.start();
    if (!failure.isEmpty()) {
        problems_ << failure;
        // Not modal: the ten ticks still end the launcher when nobody answers.
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vandor"), failure,
                                    QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        connect(box, &QMessageBox::finished, this, &Splash::Done);
        box->show();
    }
}

void Splash::Grow()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int cx = screen.x() + screen.width() / 2;
    const int cy = screen.y() + screen.height() / 2;
    move(cx, cy);
    show();
    // The window grows at half its height in width, up to 120 x 240 at i = 240; the next loop
    // widens it in steps of 25, ending at 120 + 8 * 25 = 320.
    for (int i = 0; i <= 240; i += 16)
        Place(cx - i / 4, cy - i / 2, i / 2, i);
    for (int i = 120; i <= 320; i += 25)
        Place(cx - i / 2, cy - 120, i, 240);
    Place(cx - 160, cy - 120, 320, 240);
}

void Splash::Place(int left, int top, int width, int height)
{
    // A window of no size cannot exist; the first frame is the smallest there is.
    setGeometry(left, top, qMax(width, 1), qMax(height, 1));
    // Draws at once: no event loop runs during the growth, so a posted update() would wait until
    // it is over.
    repaint();
}

void Splash::Tick()
{
    ++ticks_;
    if (ticks_ >= 10) {
        Timer1.stop();
        emit Done();
    }
}

void Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!picture_.isNull()) {
        // The picture is drawn unscaled from the corner, so whatever it does not cover has to be
        // filled here.
        p.fillRect(rect(), Qt::black);
        p.drawPixmap(0, 0, picture_);
        return;
    }
    p.fillRect(rect(), QColor(0, 0, 96));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Vandor\n\n") + pictureMessage_);
}

/*
 * Decodes a thumbnail on a one-thread pool and hands it to the window's own thread through a
 * queued call, where decoded() places and shows it. Each preview() and dismiss() takes a new
 * generation number, and a result whose number is no longer current is dropped. shown_ catches up
 * with generation_ once the latest request is settled.
 */
#include "Quick.h"

#include "platform/Picture.h"
#include "platform/Fs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

Quick::Quick(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    pool_.setMaxThreadCount(1);
}

Quick::~Quick()
{
    // A job that has not yet passed its check sees the new number and returns. The wait is needed
    // because the job reads this object's members.
    ++generation_;
    pool_.clear();
    pool_.waitForDone();
}

void Quick::preview(const QString& path, QPoint pointer)
{
    QByteArray host;
    try {
        host = platform::fs::hostPath(path);
    } catch (const std::exception&) {
        dismiss();
        return;
    }
    const int generation = ++generation_;
    // A request not yet started is superseded by this one.
    pool_.clear();
    pool_.start([this, host, generation, pointer] {
        if (generation != generation_)
            return;
        platform::picture::Decoded d = platform::picture::load(host, 100);
        QMetaObject::invokeMethod(this, [this, generation, d, pointer] {
            decoded(generation, d.image, d.bitmap, pointer);
        }, Qt::QueuedConnection);
    });
}

void Quick::decoded(int generation, QImage image, bool bitmap, QPoint pointer)
{
    if (generation != generation_)
        return;
    // Set before the null test, so that a picture that failed to decode also counts as settled for
    // waitForIdle().
    shown_ = generation;
    if (image.isNull()) {
        hide();
        return;
    }
    image_ = image;
    bitmap_ = bitmap;
    // paintEvent() stretches the picture over the whole window, so 100x75 is drawn as 104x79.
    setGeometry(pointer.x() + 16, pointer.y() + 16, image.width() + 4, image.height() + 4);
    show();
    raise();
    update();
}

void Quick::dismiss()
{
    shown_ = ++generation_;
    pool_.clear();
    hide();
}

bool Quick::waitForIdle(int ms)
{
    QElapsedTimer t;
    t.start();
    // A decode that a hide overtook still hands its picture over: idle once it has.
    pool_.waitForDone(ms);
    QCoreApplication::sendPostedEvents(this);
    while (shown_ != generation_ && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return shown_ == generation_;
}

void Quick::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!bitmap_ || image_.hasAlphaChannel())
        p.fillRect(rect(), Qt::white);
    p.drawImage(rect(), image_);
}

void Quick::keyPressEvent(QKeyEvent*) { dismiss(); }
void Quick::mouseMoveEvent(QMouseEvent*) { dismiss(); }
void Quick::enterEvent(QEnterEvent*) { dismiss(); }

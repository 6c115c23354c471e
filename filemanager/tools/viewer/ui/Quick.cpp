#include "Quick.h"

#include "platform/picture/Picture.h"
#include "platform/Fs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

Quick::Quick(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    connect(&decoder_, &platform::JobWatcher::finished, this, &Quick::ended);
}

namespace {
// A decode running longer than this is taken to be stuck: the next request no longer
// waits for it.
constexpr int kStuckMs = 5000;
} // namespace

// The decoder job is abandoned, never joined, when the window goes.
Quick::~Quick() = default;

void Quick::preview(const QString& path, QPoint pointer)
{
    QByteArray host;
    try {
        host = platform::fs::hostPath(path);
    } catch (const std::exception&) {
        dismiss();
        return;
    }
    const Request r{host, pointer, generation_.next()};
    if (decoder_.running() && running_.elapsed() < kStuckMs) {
        // One decode at a time: this one waits for it, replacing any other waiting.
        next_ = r;
        if (platform::Job* j = decoder_.job())
            j->requestStop();
        return;
    }
    run(r);
}

void Quick::run(const Request& r)
{
    next_.reset();
    running_.start();
    const std::uint64_t generation = r.generation;
    const QByteArray host = r.host;
    const QPoint pointer = r.pointer;
    decoder_.start([this, host, generation, pointer](platform::JobContext& ctx) {
        platform::picture::Decoded d =
            platform::picture::load(host, 100, [&ctx] { return ctx.stopRequested(); });
        ctx.post([this, generation, d, pointer] { decoded(generation, d.image, d.bitmap, pointer); });
    }, generation);
}

void Quick::ended()
{
    if (!next_)
        return;
    const Request r = *next_;   // run() forgets the waiting request before it reads this one
    run(r);
}

void Quick::decoded(std::uint64_t generation, QImage image, bool bitmap, QPoint pointer)
{
    if (!generation_.isCurrent(generation))
        return;
    shown_ = generation;
    if (image.isNull()) {
        hide();
        return;
    }
    image_ = image;
    bitmap_ = bitmap;
    setGeometry(pointer.x() + 16, pointer.y() + 16, image.width() + 4, image.height() + 4);
    show();
    raise();
    update();
}

void Quick::dismiss()
{
    shown_ = generation_.next();
    next_.reset();
    if (platform::Job* j = decoder_.job())
        j->requestStop();
    hide();
}

bool Quick::waitForIdle(int ms)
{
    QElapsedTimer t;
    t.start();
    // A decode that a hide overtook still hands its picture over: idle once it has ended.
    while ((decoder_.running() || next_) && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (shown_ != generation_.current() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return shown_ == generation_.current() && !decoder_.running();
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

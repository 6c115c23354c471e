/*
 * Shows text in a borderless window, either as a notice that grows open or as a progress window
 * that appears at full size. present() lays out the text and works out finalRect_; a notice then
 * steps through steps_ on the opener_ timer until finishOpening(), while a progress window goes
 * there directly. followJob() adds a band below the text, and progress_timer_ then turns the job's
 * counters into permille_ and status_, which paintEvent() draws. It may come before or after
 * present(), since both place the band. While progress_ is set, keys, reject() and close events
 * leave the window open, and dismiss() is the way out; closing runs through done(), which enables
 * the owner again.
 */
#include "MessageWindow.h"

#include "panels/ui/PanelPainting.h"

#include "tools/messages/MessageOpening.h"
#include "MessageText.h"
#include "WindowOwner.h"

#include "platform/Job.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <qdrawutil.h>

namespace {
constexpr int TextMarginX = 200;       // window width = text width + 200
constexpr int TextMarginY = 100;       // window height = text height + 100
constexpr int EtchInset = 15;
constexpr int OpeningMs = 250;         // the whole opening, however coarse the timer
constexpr int OpeningTickMs = 10;
constexpr int ProgressMs = 100;        // the band is read at most ten times a second
constexpr int BandGap = 10;            // between the text and the bar
constexpr int BarHeight = 16;
constexpr int ButtonHeight = 28;
constexpr int RateWindowMs = 3000;     // the rate is that of the last three seconds

// Hours appear only when there are some, and the leading field is not padded: 3725 gives
// "1:02:05", 65 gives "1:05".
QString clockText(std::int64_t seconds)
{
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(ss);
    return QStringLiteral("%1:%2").arg(m).arg(ss);
}

QString rateText(double perSecond, bool bytes)
{
    if (!bytes) return QLocale().toString(qint64(perSecond + 0.5)) + QStringLiteral(" entries/s");
    const char* units[] = {"bytes/s", "KB/s", "MB/s", "GB/s"};
    int u = 0;
    // A plain byte rate keeps its unit below 10240, so 5000 stays in bytes/s. Once scaled, a value
    // of 1024 or more goes up one further unit: 5,000,000 leaves the loop as about 4882.8 KB/s and
    // is shown as 4.8 MB/s.
    while (perSecond >= 1024.0 * 10 && u < 3) {
        perSecond /= 1024.0;
        ++u;
    }
    if (u > 0 && perSecond >= 1024.0) {
        perSecond /= 1024.0;
        ++u;
    }
    return QLocale().toString(perSecond, 'f', u == 0 ? 0 : 1) + QLatin1Char(' ') + QLatin1String(units[u]);
}

// A band of one-pixel lines from `from` at the top to exactly `to` on the last line.
void fillGradient(QPainter& p, const QRect& r, const QColor& from, const QColor& to)
{
    // Dividing by height - 1 makes the last line reach the end colour; the lower bound of 1
    // prevents a division by zero for a one-line rectangle, which gets the start colour.
    const int n = std::max(1, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        const auto mix = [&](int a, int b) { return a + (b - a) * y / n; };
        p.setPen(QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                        mix(from.blue(), to.blue())));
        p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
}

QScreen* screenFor(const QWidget* owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

MessageWindow::MessageWindow(QWidget* owner) : QDialog(nullptr), owner_(owner)
{
    setObjectName(QStringLiteral("Message"));
    setWindowTitle(QStringLiteral("Vandor"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // With no Qt parent nothing else ties the window to its owner's lifetime, so it deletes itself
    // when the owner goes. Having this as context drops the connection if the window is destroyed
    // first.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    progress_timer_.setInterval(ProgressMs);
    connect(&progress_timer_, &QTimer::timeout, this, &MessageWindow::refreshProgress);
    opener_.setInterval(OpeningTickMs);
    connect(&opener_, &QTimer::timeout, this, &MessageWindow::openStep);
}

void MessageWindow::setTopColour(const QColor& colour)
{
    top_ = colour;
    update();
}

// May be called again while the window is showing: a running opening and a drag are ended first,
// and size and position are worked out afresh.
void MessageWindow::present(const QString& text, bool progress, QWidget* asker)
{
    text_ = text.isEmpty() ? QStringLiteral("There was an unexpected error!") : text;
    progress_ = progress;
    dragging_ = false;
    opener_.stop();

    QScreen* screen = screenFor(owner_);
    const QRect area = screen->geometry();
    screen_ = screen;
    const MessageTextLayout layout =
        LayOutMessageText(text_, font(), MessageWrapWidth(area), TextMarginX);
    shownText_ = layout.text;
    // The text is painted: a screen reader hears it as the window's description.
    setAccessibleDescription(text_);
    textSize_ = layout.size;
    wrapped_ = layout.wrapped;
    finalRect_ = MessageCentredRect(
        area, QSize(textSize_.width() + TextMarginX, textSize_.height() + TextMarginY));

    // Done only while hidden, because changing a window flag hides a visible window.
    if (!isVisible()) {
        // Over an always-on-top window of ours (the ringing alarm) only when on top too.
        const bool onTop = OnTopWindowShown(this);
        if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop)
            setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        // Kept above the window that shows it without becoming its child.
        QWidget* above = asker ? asker : owner_.data();
        // Forces the native window into being; without it windowHandle() could still be null
        // below.
        winId();
        if (above && above->window()->windowHandle())
            windowHandle()->setTransientParent(above->window()->windowHandle());
    }

    if (progress_) {
        steps_.clear();
        // finalRect_ was just computed for the text alone, so a job already being followed needs
        // its band added again.
        if (following()) placeBand();
        setGeometry(finalRect_);
        setEnabled(following());   // a job's notice takes its Cancel and Esc
        show();
        finishOpening();
    } else {
        // A notice has no band, and textRect() would leave room for one while a job is still
        // followed.
        stopFollowing();
        setEnabled(true);
        steps_ = MessageOpeningSteps(area, finalRect_.size());
        setGeometry(steps_.front());
        show();
        openClock_.start();
        opener_.start();
    }
}

void MessageWindow::openStep()
{
    const qint64 elapsed = openClock_.elapsed();
    const auto n = qint64(steps_.size());
    // The frame follows the elapsed time, not the number of ticks, so late ticks skip frames
    // instead of stretching the opening. With 40 steps, 100 ms gives frame 16; from 250 ms on the
    // index is held at the last one.
    const qint64 index = std::min(n - 1, elapsed * n / OpeningMs);
    setGeometry(steps_[size_t(index)]);
    repaint();
    if (index == n - 1)
        finishOpening();
}

void MessageWindow::finishOpening()
{
    // Stopped before the repaint below, since paintEvent() leaves out text and edges while the
    // timer runs.
    opener_.stop();
    setGeometry(finalRect_);
    unsetCursor();
    raise();
    if (isEnabled()) {
        activateWindow();
        setFocus();
    }
    repaint();
    // The pointer goes to the screen centre, onto the window.
    if (screen_)
        QCursor::setPos(screen_, screen_->geometry().center());
}

// Centres the text in the height left above the band; without a job bandHeight() is 0 and the text
// is centred in the whole window.
QRect MessageWindow::textRect() const
{
    return QRect(QPoint((finalRect_.width() - textSize_.width()) / 2,
                        (finalRect_.height() - bandHeight() - textSize_.height()) / 2),
                 textSize_);
}

int MessageWindow::bandHeight() const
{
    // The gaps of 6 and 8 must match those in placeBand() and paintEvent(), which put the button
    // and the status line at the same offsets.
    if (!following()) return 0;
    return BandGap + BarHeight + 6 + fontMetrics().height() + 8 + ButtonHeight;
}

QRect MessageWindow::barRect() const
{
    if (!following()) return {};
    const int top = textRect().bottom() + 1 + BandGap;
    // Leaves 50 pixels free on either side: a quarter of TextMarginX on the left, half of it off
    // the width.
    return QRect(TextMarginX / 4, top, finalRect_.width() - TextMarginX / 2, BarHeight);
}

void MessageWindow::placeBand()
{
    // Wide enough for the longest status line, and the text keeps its margins.
    const QFontMetrics fm = fontMetrics();
    const int lineWidth =
        fm.horizontalAdvance(QStringLiteral("100 %    9,999,999 of 9,999,999 entries    9,999.9 MB/s    99:59:59 left"));
    // Built from textSize_, not from the current finalRect_, so repeated calls do not keep
    // enlarging the window. progress_job_ must already be set, or bandHeight() adds nothing.
    QSize size(std::max(textSize_.width() + TextMarginX, lineWidth + TextMarginX / 2),
               textSize_.height() + TextMarginY + bandHeight());
    const QRect area = screen_ ? screen_->geometry() : finalRect_;
    size.setWidth(std::min(size.width(), area.width()));
    finalRect_ = MessageCentredRect(area, size);
    // Comes after finalRect_ is updated, because barRect() and the centring read it.
    if (cancel_button_) {
        const int w = std::max(90, cancel_button_->sizeHint().width());
        const int top = barRect().bottom() + 1 + 6 + fm.height() + 8;
        cancel_button_->setGeometry((finalRect_.width() - w) / 2, top, w, ButtonHeight);
    }
}

// Keeps a bare pointer to the counters without owning them. All state of an earlier job is reset,
// while the Cancel button is created once and reused.
void MessageWindow::followJob(const platform::JobProgress* progress, std::function<void()> cancel)
{
    progress_job_ = progress;
    cancel_ = std::move(cancel);
    cancelled_ = false;
    samples_.clear();
    permille_ = 0;
    status_.clear();
    job_clock_.start();
    if (!cancel_button_) {
        cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
        cancel_button_->setObjectName(QStringLiteral("CancelJob"));
        cancel_button_->setFocusPolicy(Qt::NoFocus);   // Esc and Enter reach the window itself
        cancel_button_->setAutoDefault(false);
        connect(cancel_button_, &QPushButton::clicked, this, &MessageWindow::cancelJob);
    }
    cancel_button_->setEnabled(true);
    cancel_button_->show();
    refreshProgress();
    placeBand();
    // A progress window shown before it had a job was disabled by present(); it must be enabled
    // now for Cancel and Esc to work.
    if (isVisible() && progress_) {
        setGeometry(finalRect_);
        setEnabled(true);
        raise();
        activateWindow();
        setFocus();
    }
    progress_timer_.start();
}

void MessageWindow::stopFollowing()
{
    // Makes the call harmless when no job is followed, as from dismiss() or when present() shows a
    // plain notice.
    if (!following()) return;
    progress_timer_.stop();
    progress_job_ = nullptr;
    cancel_ = nullptr;
    if (cancel_button_) cancel_button_->hide();
    status_.clear();
}

void MessageWindow::cancelJob()
{
    if (!following() || cancelled_) return;
    // Set before the callback runs, so a further Esc or click finds it and returns. The window
    // stays open until dismiss().
    cancelled_ = true;
    if (cancel_button_) cancel_button_->setEnabled(false);
    if (cancel_) cancel_();
}

void MessageWindow::refreshProgress()
{
    if (!following()) return;
    const std::int64_t bytes = progress_job_->bytesDone, bytesTotal = progress_job_->bytesTotal;
    const std::int64_t items = progress_job_->itemsDone, itemsTotal = progress_job_->itemsTotal;
    // Bytes tell how far a copy is; a job without any (a delete, empty files) counts entries.
    const bool byBytes = bytesTotal > 0;
    const std::int64_t done = byBytes ? bytes : items, total = byBytes ? bytesTotal : itemsTotal;
    // Thousandths, so 512 of 2048 gives 250, shown as 25 %. The cap covers a done count above its
    // total, and an unknown total of 0 gives 0.
    permille_ = total > 0 ? int(std::min<std::int64_t>(1000, done * 1000 / total)) : 0;
    const qint64 now = job_clock_.elapsed();
    // Samples older than the rate window drop off the front, but two are kept so there is still a
    // span to measure when refreshes come far apart.
    samples_.emplace_back(now, done);
    while (samples_.size() > 2 && now - samples_.front().first > RateWindowMs) samples_.pop_front();
    const QLocale locale;
    // The larger of the two counts is shown as the total, so the line cannot read "5 of 3".
    QString line = QString::number(permille_ / 10) + QStringLiteral(" %    ")
                   + locale.toString(qint64(items))
                   + QStringLiteral(" of ") + locale.toString(qint64(std::max(items, itemsTotal)))
                   + QStringLiteral(" entries");
    const qint64 span = now - samples_.front().first;
    // Under half a second of samples gives too jumpy a rate, so both rate and time left are
    // omitted at first.
    if (span >= 500) {
        const double rate = double(done - samples_.front().second) * 1000.0 / double(span);
        line += QStringLiteral("    ") + rateText(rate, byBytes);
        // A stalled job has a rate of 0 and shows no time left, which also avoids dividing by
        // zero. Adding 0.999 rounds up: 10,000 bytes at 3,000 a second gives 0:04.
        if (rate > 0 && total > done)
            line += QStringLiteral("    ") + clockText(std::int64_t(double(total - done) / rate + 0.999))
                    + QStringLiteral(" left");
    }
    status_ = line;
    update();
}

void MessageWindow::paintEvent(QPaintEvent*)
{
    // A "please wait" notice is disabled but must not look greyed out.
    QPalette pal = palette();
    pal.setCurrentColorGroup(QPalette::Active);
    QPainter p(this);
    fillGradient(p, rect(), top_, pal.color(QPalette::Window));
    if (isOpening())
        return;    // text and edges come once the window is open
    qDrawWinPanel(&p, rect(), pal, false);
    qDrawShadeRect(&p, rect().adjusted(EtchInset, EtchInset, -EtchInset, -EtchInset), pal,
                   true, 1);
    // The text stands on our gradient, not on the desktop's window colour.
    p.setPen(ContrastingText(Midway(top_, pal.color(QPalette::Window))));
    MessageTextLayout layout{shownText_, textSize_, wrapped_};
    DrawMessageText(p, textRect(), layout, font());
    if (!following())
        return;
    const QRect bar = barRect();
    p.fillRect(bar, pal.color(QPalette::Base));
    // The 4 is the bar's sunken edge, 2 pixels on each side. A bar 304 wide at permille_ 250 is
    // filled for 75 pixels.
    const int filled = (bar.width() - 4) * permille_ / 1000;
    if (filled > 0)
        p.fillRect(QRect(bar.left() + 2, bar.top() + 2, filled, bar.height() - 4),
                   pal.color(QPalette::Highlight));
    qDrawShadePanel(&p, bar, pal, true, 2);
    const QRect line(bar.left(), bar.bottom() + 1 + 6, bar.width(), fontMetrics().height());
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, status_);
}

void MessageWindow::keyPressEvent(QKeyEvent* e)
{
    if (progress_) {
        if (following() && e->key() == Qt::Key_Escape)
            cancelJob();
        // Swallows the other keys too, so that none reaches QDialog's own handling.
        return;
    }
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    // Pressing a modifier alone holds that modifier.
    switch (e->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: return;
    default: break;
    }
    reject();
}

void MessageWindow::mousePressEvent(QMouseEvent* e)
{
    if (progress_)
        return;
    if (e->button() == Qt::RightButton) {
        reject();
    } else if (e->button() == Qt::LeftButton) {
        // Ends the opening at once; otherwise the next openStep() would set the geometry again and
        // undo the drag.
        if (isOpening())
            finishOpening();
        dragging_ = true;
        dragOffset_ = e->globalPosition().toPoint() - pos();
    }
}

void MessageWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_)
        move(e->globalPosition().toPoint() - dragOffset_);
}

void MessageWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        dragging_ = false;
}

void MessageWindow::closeEvent(QCloseEvent* e)
{
    // Only its caller closes a "please wait" notice.
    if (progress_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void MessageWindow::reject()
{
    if (!progress_)
        QDialog::reject();
}

void MessageWindow::done(int result)
{
    opener_.stop();
    dragging_ = false;
    // Runs before the owner is enabled. owner_ is a QPointer, so it tests as null once the main
    // window is gone.
    QDialog::done(result);
    if (owner_)
        owner_->setEnabled(true);
}

// Calls done() directly because reject() refuses while progress_ is set. If the window is already
// hidden, only its state is reset and the owner is not enabled here.
void MessageWindow::dismiss()
{
    stopFollowing();
    progress_ = false;
    setEnabled(true);
    if (isVisible())
        done(QDialog::Rejected);
}

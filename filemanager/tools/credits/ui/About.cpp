/*
 * Shows the credits window: About lays out a picture, labels and the scrolling CreditsArea by hand
 * and drives the area with one timer. Each timeout calls CreditsArea::step(), which advances the
 * frame held there and asks for a repaint; painting only reads that frame. present() is the way
 * in, since it picks the colours and restarts the text before showing the window, while the show
 * and hide events start and stop the timer.
 */
#include "About.h"

#include "tools/messages/ui/WindowOwner.h"

#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/UiPort.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace {
const QColor kCreditsText(0xC0, 0xFF, 0xC0);

quint32 timeSeed()
{
    return quint32(QTime::currentTime().msecsSinceStartOfDay());
}

// The program's picture: two panels of a file manager under a title bar.
class ProgramPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws inside the largest centred square, so the picture keeps its proportions whatever shape
    // the widget has.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(0, 200, 200));
        p.drawRoundedRect(box, 6, 6);
        const QRectF title(box.left() + 4, box.top() + 4, box.width() - 8, side * 0.14);
        p.setBrush(QColor(0, 255, 255));
        p.drawRect(title);
        const double top = title.bottom() + 4, h = box.bottom() - 4 - top, w = (box.width() - 12) / 2;
        for (int i = 0; i < 2; ++i) {
            const QRectF panel(box.left() + 4 + i * (w + 4), top, w, h);
            p.setBrush(Qt::white);
            p.drawRect(panel);
            p.setPen(QPen(i == 0 ? QColor(0, 0, 255) : Qt::black, 1.5));
            // fmod(y, 9) shortens each line by less than 9 pixels, so the right ends are uneven
            // like a list of names.
            for (double y = panel.top() + 6; y < panel.bottom() - 4; y += 7)
                p.drawLine(QPointF(panel.left() + 4, y), QPointF(panel.right() - 4 - std::fmod(y, 9), y));
            // Back to the black pen, or the second panel's border would be drawn in the first
            // one's blue.
            p.setPen(QPen(Qt::black, 2));
        }
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(side / 9);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(title, Qt::AlignCenter, QStringLiteral("Vandor"));
    }
};
} // namespace

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(kVersionMajor)
        .arg(kVersionMinor, 2, 10, QLatin1Char('0'))
        .arg(kVersionRevision, 3, 10, QLatin1Char('0'));
}

CreditsArea::CreditsArea(QWidget* parent) : QWidget(parent), rng_(timeSeed())
{
    // Qt does not clear the background with this set, so paintEvent() has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont serif(QStringLiteral("Serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSize(10);
    setFont(serif);
}

// Takes the present height as the starting offset, so the area must have its geometry first. The
// generator is not reseeded and simply runs on.
void CreditsArea::restart()
{
    frame_ = StartCredits(height());
}

void CreditsArea::step()
{
    StepCredits(frame_, width(), height(), [this] { return rng_.generateDouble(); });
    update();
}

void CreditsArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QColor(frame_.red, frame_.green, frame_.blue));
    for (int n = 0; n < int(frame_.points.size()); ++n)
        p.drawPoint(BurstPoint(frame_, n));
    p.setPen(kCreditsText);
    const QFontMetrics fm(font());
    const QStringList& lines = CreditsLines();
    for (int i = 1; i <= int(lines.size()); ++i) {
        const double y = frame_.offset + kCreditsLineHeight * i - kCreditsLineHeight;
        if (y < -kCreditsLineHeight || y > height())
            continue;
        const int left = (width() - fm.horizontalAdvance(lines[i - 1])) / 2;
        // drawText() takes the baseline, so the ascent is added to the line's top.
        p.drawText(QPointF(left, y + fm.ascent()), lines[i - 1]);
    }
}

About::About(UiPort& ui, const Settings& settings, QWidget* parent)
    : QDialog(parent), ui_(ui), settings_(settings)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Vandor"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    image_ = new ProgramPicture(this);
    image_->setObjectName(QStringLiteral("Image1"));
    pic_ = new CreditsArea(this);
    pic_->setObjectName(QStringLiteral("Pic"));
    ver_ = new QLabel(VersionText(), this);
    ver_->setObjectName(QStringLiteral("Ver"));
    ver_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    feedback_ = new QLabel(QStringLiteral("If there is a bug or some feature that you don't like, please let me know. E-mail:"), this);
    feedback_->setWordWrap(true);
    eMail_ = new QLabel(QString::fromLatin1(kContactAddress), this);
    eMail_->setObjectName(QStringLiteral("E_Mail"));
    QFont link = eMail_->font();
    link.setUnderline(true);
    eMail_->setFont(link);
    eMail_->setCursor(Qt::PointingHandCursor);
    eMail_->setToolTip(QStringLiteral("Send mail to ") + eMail_->text());
    // A QLabel has no clicked signal, so eventFilter() watches its mouse events.
    eMail_->installEventFilter(this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    QFont big = ok_->font();
    big.setBold(true);
    ok_->setFont(big);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // The credits area at the right; the picture beside it, the version under the
    // picture's right edge; separator, contact line and OK below.
    const int fw = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    const QRect pic(fw * 12, 8, fw * 22, 13 * kCreditsLineHeight);
    pic_->setGeometry(pic);
    const QSize verSize = ver_->sizeHint();
    // QRect::bottom() is one less than the true lower edge, hence the + 1. The area ends at 8 +
    // 260 = 268, so the label's lower edge lies at 270, 2 pixels below it.
    const int verTop = pic.bottom() + 1 + 2 - verSize.height();
    const QRect image(7, 6, pic.left() - 42 + 28, verTop - 22);
    image_->setGeometry(image);
    ver_->setGeometry(image.right() + 1 - verSize.width() - 20, verTop, verSize.width() + 20, verSize.height());
    const int width = pic.right() + 9;
    const QRect ok(width - 8 - 73, pic.bottom() + 18, 73, 63);
    ok_->setGeometry(ok);
    feedback_->setGeometry(8, ok.top(), ok.left() - 16, feedback_->heightForWidth(ok.left() - 16));
    eMail_->setGeometry(8, feedback_->geometry().bottom() + 4, ok.left() - 16, eMail_->sizeHint().height());
    setFixedSize(width, ok.bottom() + 9);

    timer_ = new QTimer(this);
    timer_->setInterval(34);
    // A coarse timer may be off by about 5 percent, which could make the scrolling uneven.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, pic_, &CreditsArea::step);
    CentreOnScreenByFrame(this);
}

// Can be called again for a new showing: the gradient setting is read anew, so the label colours
// match what paintEvent() draws, and a new top colour is picked. The text is restarted before
// show(), so the first paint already finds it below the area.
void About::present()
{
    QRandomGenerator rng(timeSeed());
    top_ = QColor(int(rng.generateDouble() * 255), int(rng.generateDouble() * 255),
                  int(rng.generateDouble() * 255));
    const bool gradient = settings_.ItemGradientFill;
    for (QLabel* l : {ver_, feedback_}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, gradient ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
        l->setPalette(pal);
    }
    QPalette link = eMail_->palette();
    link.setColor(QPalette::WindowText, gradient ? QColor(170, 210, 255) : QColor(0, 0, 192));
    eMail_->setPalette(link);
    pic_->restart();
    show();
    raise();
    activateWindow();
    PlayEventSound(settings_, QStringLiteral("About"));
    ok_->setFocus();
    QCursor::setPos(ok_->mapToGlobal(ok_->rect().center()));
    unsetCursor();
}

void About::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!settings_.ItemGradientFill) {
        p.fillRect(rect(), palette().button());
    } else {
        // Each row fades the random top colour towards black: t is 0 in the first row and 1 in the
        // last, so a red of 200 is about 100 halfway. The test on the height avoids a division by
        // zero when there is one row.
        for (int y = 0; y < height(); ++y) {
            const double t = height() > 1 ? double(y) / (height() - 1) : 0;
            p.setPen(QColor(int(top_.red() * (1 - t)), int(top_.green() * (1 - t)), int(top_.blue() * (1 - t))));
            p.drawLine(0, y, width(), y);
        }
    }
    // The two-line etched separator above OK.
    const int y = ok_->y() - 6;
    p.setPen(palette().dark().color());
    p.drawLine(7, y, width() - 8, y);
    p.setPen(palette().light().color());
    p.drawLine(7, y + 1, width() - 8, y + 1);
    p.setPen(palette().shadow().color());
    // drawRect() with a thin pen reaches one pixel past the width and height, so the rectangle is
    // shrunk to keep the border inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void About::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    timer_->start();
}

void About::hideEvent(QHideEvent* e)
{
    timer_->stop();
    QDialog::hideEvent(e);
}

void About::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Answers a left-button release on the address by handing a mailto link to xdg-open. Returning
// true ends the event there, also after a failure; other events go to QDialog.
bool About::eventFilter(QObject* o, QEvent* e)
{
    if (o == eMail_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The error is shown here because an exception must not leave a Qt event handler.
        try {
            platform::process::start(QStringLiteral("xdg-open"), {QStringLiteral("mailto:") + eMail_->text()});
        } catch (const platform::Error& err) {
            ui_.messageBox(err.description(), QStringLiteral("Vandor"), MsgButtons::OkOnly,
                           MsgIcon::Exclamation);
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

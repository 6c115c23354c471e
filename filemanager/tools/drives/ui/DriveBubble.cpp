#include "DriveBubble.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

namespace {
constexpr int kWidth = 150;    // 2256 x 1500 twips
constexpr int kHeight = 100;
constexpr int kPicture = 32;
} // namespace

DriveBubble::DriveBubble(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DriveBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    info_ = new QLabel(QStringLiteral("Drive C:"), this);
    info_->setObjectName(QStringLiteral("DriveInfo"));
    info_->setTextFormat(Qt::PlainText);
    info_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette pal = info_->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    info_->setPalette(pal);
    resize(kWidth, kHeight);
    applyShape();
}

void DriveBubble::resizeEvent(QResizeEvent*)
{
    applyShape();
}

void DriveBubble::applyShape()
{
    // An ellipse over the full width from 1/8 to 7/8 of the height, and the tail: the
    // triangle (width, 0), (0, height/2), (width/2, height/2).
    const int w = width(), h = height();
    QRegion shape(QRect(0, h / 8, w, h * 6 / 8), QRegion::Ellipse);
    shape += QRegion(QPolygon({QPoint(w, 0), QPoint(0, h / 2), QPoint(w / 2, h / 2)}));
    setMask(shape);
    placeParts();
}

void DriveBubble::placeParts()
{
    info_->adjustSize();
    const int below = height() / 3 + kPicture / 2 + 2;
    info_->move((width() - info_->width()) / 2, below);
}

void DriveBubble::SetDrive(int type)
{
    type_ = type;
    picture_ = drivePicture(type, kPicture);
    update();
}

void DriveBubble::setText(const QString& text)
{
    info_->setText(text);
    placeParts();
}

QString DriveBubble::text() const
{
    return info_->text();
}

void DriveBubble::setTopColour(QColor c)
{
    top_ = c;
    update();
}

void DriveBubble::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const int w = width(), h = height();
    g.fillRect(rect(), Qt::white);
    QLinearGradient grad(0, 0, 0, h * 3 / 4);
    grad.setColorAt(0, top_);
    grad.setColorAt(1, Qt::white);
    g.fillRect(QRect(0, 0, w, h * 3 / 4), grad);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::black);
    const QPointF centre(w / 2.0 - 1, h / 2.0 - 1);
    const double rx = w / 2.0 - 1;
    const double ry = rx * 0.75 * h / w;
    g.drawEllipse(centre, rx, ry);
    // The lower half once more, one pixel lower: a shadow line.
    g.drawArc(QRectF(centre.x() - rx, centre.y() - ry + 1, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    if (!picture_.isNull())
        g.drawPixmap((w - kPicture) / 2, h / 3 - kPicture / 2, picture_);
}

QPixmap DriveBubble::drivePicture(int type, int size)
{
    if (type < 1 || type > 6)
        return {};
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(size / 32.0, size / 32.0);
    g.setPen(QPen(Qt::black, 1));
    const QColor grey(192, 192, 192), dark(96, 96, 96);
    // A drive case: the common body of the fixed, removable, remote and RAM pictures.
    const auto body = [&](QColor c) {
        g.setBrush(c);
        g.drawRect(QRectF(3, 11, 26, 12));
        g.setBrush(QColor(0, 200, 0));
        g.drawRect(QRectF(23, 19, 3, 2));   // the activity light
    };
    switch (type) {
    case 1:   // no root folder: an empty case, struck through
        body(grey);
        g.setPen(QPen(QColor(200, 0, 0), 3));
        g.drawLine(QPointF(6, 6), QPointF(26, 28));
        g.drawLine(QPointF(26, 6), QPointF(6, 28));
        break;
    case 2:   // removable: a case with a slot and a disk half inserted
        body(grey);
        g.setBrush(dark);
        g.drawRect(QRectF(7, 14, 14, 2));
        g.setBrush(QColor(40, 40, 160));
        g.drawRect(QRectF(9, 3, 10, 11));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(11, 4, 6, 4));
        break;
    case 3:   // fixed: a case on its own
        body(grey);
        g.setPen(dark);
        for (int x = 6; x < 20; x += 3)
            g.drawLine(QPointF(x, 14), QPointF(x, 20));
        break;
    case 4:   // remote: a case with a network cable below
        body(grey);
        g.setPen(QPen(dark, 2));
        g.drawLine(QPointF(16, 23), QPointF(16, 28));
        g.drawLine(QPointF(6, 28), QPointF(26, 28));
        break;
    case 5: { // CD-ROM: a disc
        g.setBrush(QColor(220, 220, 235));
        g.drawEllipse(QPointF(16, 16), 13, 13);
        g.setBrush(QColor(170, 200, 255));
        g.setPen(Qt::NoPen);
        g.drawPie(QRectF(5, 5, 22, 22), 30 * 16, 60 * 16);
        g.setPen(Qt::black);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(16, 16), 3, 3);
        break;
    }
    case 6:   // RAM disk: a memory chip with its pins
        g.setBrush(QColor(30, 30, 30));
        g.drawRect(QRectF(5, 10, 22, 12));
        g.setPen(QPen(QColor(200, 170, 60), 2));
        for (int x = 7; x <= 25; x += 4) {
            g.drawLine(QPointF(x, 7), QPointF(x, 10));
            g.drawLine(QPointF(x, 22), QPointF(x, 25));
        }
        break;
    }
    return pm;
}

/*
 * Puts a window around SoundPlayer: clicks, keys, mouse moves and dropped files are passed to
 * logic_, and what logic_ reports is shown by refresh() and paintEvent(). play() either reuses the
 * active player or builds a new one and loads it; both ways end in logic_.Initiate(), which works
 * from the path in ToolState::ToolFilePath. The constructor hangs four callbacks on logic_ for
 * redrawing, showing centred, sliding in and unloading, so they are in place before load() runs.
 * PlayerActive in ToolState is shared with the callers and tells whether a player is running.
 */
#include "Player.h"

#include "tools/opening/ui/ToolWindowEnd.h"

#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/UiPort.h"

#include "platform/media/QtMediaDevice.h"
#include "platform/Fs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace {
// Does not own the player: the constructor sets it and the destructor clears it, unless a newer
// player has taken the place meanwhile.
Player* g_player = nullptr;
// Integer division: 160 by 59 pixels, the fraction of 59.2 being dropped.
constexpr int kWidth = 2400 / 15, kHeight = 888 / 15;

void raisedEdge(QPainter& p, const QRect& r, const QPalette& pal, bool sunken = false)
{
    p.setPen(sunken ? pal.dark().color() : pal.light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? pal.light().color() : pal.dark().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// Files dragged over the player are taken as a copy; anything else is refused.
void acceptFiles(QDragMoveEvent* e)
{
    if (e->mimeData()->hasUrls()) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

} // namespace

Player* Player::current() { return g_player; }

// Both tests are needed. A player whose opening failed can still exist while it waits for its
// deletion; PlayerActive is then false and a fresh player is made. No pointer to the new object is
// kept here: it deletes itself, through logic_.unload or when the application quits.
bool Player::play(UiPort& ui, ToolState& tools, const Settings& settings, bool managerMode,
                  QWidget* mainWindow)
{
    if (g_player && tools.PlayerActive) {
        g_player->logic_.Initiate();
        return tools.PlayerActive;
    }
    auto* player = new Player(ui, tools, settings, managerMode, mainWindow,
                              std::make_unique<platform::QtMediaDevice>());
    return player->load();
}

Player::Player(UiPort& ui, ToolState& tools, const Settings& settings, bool managerMode,
               QWidget* mainWindow, std::unique_ptr<platform::MediaDevice> device)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint),
      ui_(ui), tools_(tools), settings_(settings), managerMode_(managerMode), main_(mainWindow),
      device_(std::move(device)), logic_(ui, tools, *device_)
{
    g_player = this;
    setWindowTitle(QStringLiteral("Vandor Sound player"));
    setFixedSize(kWidth, kHeight);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);

    button_ = new QPushButton(QStringLiteral("Stop"), this);
    button_->setGeometry(4, 4, 34, kHeight - 8);
    check1_ = new QCheckBox(QStringLiteral("&Loop"), this);
    currentPos_ = new QLabel(QStringLiteral("00:00:00"), this);
    mediaLen_ = new QLabel(QStringLiteral("00:00:00"), this);
    butMin_ = new QToolButton(this);
    butXit_ = new QToolButton(this);
    butMin_->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    butXit_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    butMin_->setToolTip(QStringLiteral("Minimise"));
    butXit_->setToolTip(QStringLiteral("Close"));
    // Without focus on the controls the keys reach keyPressEvent(), so Enter toggles playing
    // whichever control was clicked last.
    for (QWidget* w : std::initializer_list<QWidget*>{button_, check1_, butMin_, butXit_})
        w->setFocusPolicy(Qt::NoFocus);
    // Presses on the time texts are presses on the window.
    currentPos_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mediaLen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    small.setPixelSize(10);
    for (QWidget* w : std::initializer_list<QWidget*>{check1_, currentPos_, mediaLen_})
        w->setFont(small);

    connect(button_, &QPushButton::clicked, this, [this] { logic_.toggle(); });
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { logic_.Loop = on; });
    connect(butMin_, &QToolButton::clicked, this, &Player::minimisePlayer);
    connect(butXit_, &QToolButton::clicked, this, &Player::closePlayer);
    // The window has no parent that would delete it. With this as the context object the
    // connection goes away if the player is destroyed earlier.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });

    logic_.changed = [this] { refresh(); };
    logic_.showCentred = [this] {
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
        show();
        raise();
    };
    logic_.slideIn = [this] { slideIn(); };
    // Deletion is put off to the event loop, as logic_ is a member and would otherwise be
    // destroyed while one of its own methods may still be running.
    logic_.unload = [this] { deleteLater(); };
}

Player::~Player()
{
    // Cleared first, so that unloading the device cannot call refresh() on a window being torn
    // down.
    logic_.changed = nullptr;
    // A player that failed to open may go only after a new one has started: the flag
    // then belongs to the new one.
    const bool current = g_player == this;
    const bool active = tools_.PlayerActive;
    if (current)
        g_player = nullptr;
    logic_.unloadDevice();
    if (!current)
        tools_.PlayerActive = active;
}

void Player::resizeEvent(QResizeEvent*)
{
    // The time display above, the loop switch and the window buttons between it and the bar.
    const int left = button_->geometry().right() + 1 + 5, right = width() - 5;
    // With the button's right edge at 37, left is 43 and right is 155: the bar starts at (43, 45)
    // and is 112 wide and 4 high. Mouse handling and painting both go by this rectangle.
    logic_.Bar = QRect(left, height() - 14, right - left, 4);
    currentPos_->setGeometry(left + 2, 5, 52, 13);
    mediaLen_->setGeometry(width() - 9 - 52, 5, 52, 13);
    mediaLen_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    check1_->setGeometry(left, 22, 52, 16);
    butXit_->setGeometry(right - 13, 23, 13, 13);
    butMin_->setGeometry(right - 28, 23, 13, 13);
}

bool Player::load()
{
    try {
        setAttribute(Qt::WA_DontShowOnScreen, false);
        // Called by hand because Qt delivers no resize event before the window is shown, and
        // Initiate() needs logic_.Bar to be set.
        resizeEvent(nullptr);
        const bool ok = logic_.Initiate();
        return ok && tools_.PlayerActive;
    } catch (const std::exception& e) {
        ui_.showMessage(QString::fromUtf8(e.what()), false);
        return false;
    }
}

void Player::refresh()
{
    button_->setText(logic_.ButtonCaption);
    button_->setToolTip(logic_.ButtonTip);
    currentPos_->setText(logic_.CurrentPos);
    mediaLen_->setText(logic_.MediaLen);
    // Loop can change without the box, as with the L key. Checking the box fires toggled, which
    // only writes the same value back to Loop.
    if (check1_->isChecked() != logic_.Loop)
        check1_->setChecked(logic_.Loop);
    update();
}

// Drops the window from just above the screen to its middle along a quarter sine wave, fast at
// first and slowing at the end. On a screen 1080 high, y runs from -59 to int(569.5) - 59 = 510.
void Player::slideIn()
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    const int left = (s.width() - width()) / 2;
    move(left, -height());
    show();
    raise();
    // The small addition to the limit keeps the last step, at a sine of 1, from being lost to
    // rounding.
    for (double i = 0; i <= M_PI / 2 + 1e-9; i += M_PI / 40) {
        move(left, int(std::sin(i) * (s.height() / 2.0 + height() / 2.0)) - height());
        // Lets each step be painted. Input is handled here as well, so the other event handlers
        // can run during the slide.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    activateWindow();
}

void Player::closePlayer()
{
    logic_.close();
    hide();
    ReturnFromToolWindow(managerMode_, main_);
}

void Player::minimisePlayer()
{
    PlayEventSound(settings_, QStringLiteral("minimize"));
    // changeEvent() sets this again from the real window state, which also covers restoring or
    // minimising by the desktop.
    logic_.Minimised = true;
    showMinimized();
}

void Player::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange)
        logic_.Minimised = isMinimized();
    QWidget::changeEvent(e);
}

void Player::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape: closePlayer(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: logic_.toggle(); return;
    case Qt::Key_Backspace:
    case Qt::Key_Down: minimisePlayer(); return;
    case Qt::Key_L: logic_.Loop = !logic_.Loop; refresh(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void Player::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A true result means the press is to drag the window; otherwise later moves go to logic_.
    if (logic_.press(p.x(), p.y())) {
        draggingWindow_ = true;
        // Global coordinates are used because local ones shift as the window itself moves.
        dragStart_ = e->globalPosition().toPoint();
    }
}

void Player::mouseMoveEvent(QMouseEvent* e)
{
    if (draggingWindow_) {
        const QPoint g = e->globalPosition().toPoint();
        move(pos() + g - dragStart_);
        // The start point follows the pointer, so each event adds only the distance since the last
        // one.
        dragStart_ = g;
        return;
    }
    const QPoint p = e->position().toPoint();
    logic_.move(p.x(), p.y());
}

void Player::mouseReleaseEvent(QMouseEvent* e)
{
    if (draggingWindow_) {
        draggingWindow_ = false;
    }
    const QPoint p = e->position().toPoint();
    logic_.release(p.x(), p.y());
}

void Player::dragEnterEvent(QDragEnterEvent* e) { acceptFiles(e); }

void Player::dragMoveEvent(QDragMoveEvent* e) { acceptFiles(e); }

// Only the first file counts. A drop that is not a local file, or whose path cannot be converted
// or found, returns before ToolFilePath is touched, so the present sound stays.
void Player::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    e->setDropAction(Qt::CopyAction);
    e->accept();
    const QString classic = platform::fs::classicPath(QFile::encodeName(urls.first().toLocalFile()));
    if (classic.isEmpty() || !PathExists(classic))
        return;
    tools_.ToolFilePath = classic;
    logic_.Initiate();
}

void Player::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    // The gradient begins in the window colour at a third of the height, so no seam shows against
    // the plain part above.
    QLinearGradient g(0, height() / 3, 0, height());
    g.setColorAt(0, pal.window().color());
    g.setColorAt(1, pal.highlight().color());
    p.fillRect(QRect(QPoint(2, height() / 3), QPoint(width() - 3, height() - 1)), g);
    raisedEdge(p, rect().adjusted(0, 0, -1, -1), pal);
    const QRect& bar = logic_.Bar;
    raisedEdge(p, QRect(QPoint(bar.left(), currentPos_->y() - 1),
                        QPoint(bar.left() + bar.width(), currentPos_->geometry().bottom() + 2)), pal);
    raisedEdge(p, bar.adjusted(0, 0, 0, -1), pal, true);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(pal.button());
    // Drawn last, so that the knob lies over the bar.
    p.drawEllipse(QRect(logic_.KnobLeft, logic_.KnobTop, 6, 14));
}

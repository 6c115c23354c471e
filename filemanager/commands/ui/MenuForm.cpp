#include "MenuForm.h"

#include "Hosts.h"
#include "core/KeyWindow.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
constexpr int kFrame = 1;          // the thin window frame
constexpr int kStartWidth = 40;    // 600 twips

// One edge of the highlight frame, a thin widget filled with its Window colour. It lets the mouse
// through, so the form itself gets the events.
QWidget* line(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

void paint(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// The empty entry at 0 lets menu numbers 1 to 8 index the table directly; other numbers give an
// empty title.
QString menuName(int n)
{
    static const char* const names[9] = {"", "File", "Select", "Utilities", "Menu", "Settings",
                                         "Help", "Fast folders", "Sort"};
    return QString::fromLatin1(n >= 1 && n <= 8 ? names[n] : "");
}
} // namespace

MenuForm::MenuForm(MenuHost& host, int menu, int panel, QWidget* mainWindow, QWidget* title)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      host_(host), menu_(menu), panel_(panel), main_(mainWindow), title_(title)
{
    setObjectName(QStringLiteral("MenuForm"));
    setWindowTitle(menuName(menu));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    N_ = line(this);
    W_ = line(this);
    S_ = line(this);
    E_ = line(this);
    cancel_ = new QTimer(this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setInterval(50);
    connect(cancel_, &QTimer::timeout, this, &MenuForm::autoClose);
}

MenuForm::~MenuForm() = default;

// Valid only after build(), which sets the item height. Five items of 20 pixels give 108.
int MenuForm::fullHeight() const
{
    return itemHeight_ * itemCount() + 8;
}

void MenuForm::sound(const char* event)
{
    host_.sound(QString::fromLatin1(event));
}

void MenuForm::build()
{
    entries_ = host_.entries(menu_);
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics fm(font());
    // The sort menu keeps room for its mark left of the captions.
    const int markWidth = fm.horizontalAdvance(kSortMark);
    itemLeft_ = menu_ == 8 ? markWidth + 6 : 10;
    const int extra = itemLeft_ - 10;
    int width = kStartWidth;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("MenuItem%1").arg(k + 1));
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
        label->setPalette(pal);
        label->setText(entries_[k].caption);
        label->adjustSize();
        if (k == 0)
            itemHeight_ = label->height() + 3;
        const int inner = width - 2 * kFrame;
        const int w = label->width() + extra;
        if (k == 0 && w > inner - 16)
            width = w + 23;
        else if (k > 0 && w > inner - 20)
            width = w + 26;
        items_.push_back(label);
    }
    // Nothing wider than the screen: long captions (deep fast folders) are shortened in
    // the middle; what is chosen stays the whole caption.
    if (width > avail.width()) {
        width = avail.width();
        for (QLabel* label : items_) {
            label->setText(fm.elidedText(label->text(), Qt::ElideMiddle, width - 26));
            label->adjustSize();
        }
    }
    // The sort mark stands left of the caption, which keeps its place.
    for (std::size_t k = 0; k < entries_.size(); ++k)
        items_[k]->move(itemLeft_ - (entries_[k].markWidthChars > 0 ? markWidth : 0),
                        (itemHeight_ - 1) * int(k + 1) + 1);
    resize(width, 1);
}

// The drop-down takes the keyboard as soon as it shows, so that a key pressed during the
// opening animation never reaches the panel behind it.
void MenuForm::showFocused()
{
    show();
    activateWindow();
    raise();
    setFocus();
}

bool MenuForm::open(QPoint pointer)
{
    host_.setBusy(true);
    try {
        if (host_.keys().MenuHighlight == 0)
            host_.keys().MenuHighlight = 1;
        build();
        if (items_.empty())
            throw std::runtime_error("empty menu");
        const int full = fullHeight();
        const QScreen* scr = QGuiApplication::screenAt(pointer);
        if (!scr)
            scr = QGuiApplication::primaryScreen();
        const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
        QPoint at;
        if (title_) {
            const QPoint g = title_->mapToGlobal(QPoint(0, title_->height() - 1));
            at = g;
        } else {
            int x = pointer.x() - 2;
            if (x + width() > screenRect.right() + 1)
                x = x - width() + 4;
            x = std::max(x, screenRect.left());
            int y = pointer.y() - 2;
            // A long list near the bottom edge opens upwards as far as it must.
            if (y + full > screenRect.bottom() + 1)
                y = std::max(screenRect.top(), screenRect.bottom() + 1 - full);
            at = QPoint(x, y);
        }
        at.setX(std::min(at.x(), std::max(screenRect.left(), screenRect.right() + 1 - width())));
        move(at);
        for (QLabel* l : items_)
            l->show();
        if (!host_.animated()) {
            showFocused();
            sound("MenuCommand");
            QApplication::processEvents();
            resize(width(), full);
            placeItems(full);
        } else {
            showFocused();
            QApplication::processEvents();
            sound("MenuPopup");
            const int step = std::max(1, int(std::lround(full / 20.0)));
            int h = 0;
            for (; h <= full; h += step) {
                resize(width(), std::max(1, h));
                placeItems(h);
                repaint();
            }
            if (h - step != full) {
                resize(width(), full);
                placeItems(full);
            }
        }
        // Separators: an etched line across the width above each marked item.
        separators_.clear();
        for (int i = 1; i <= itemCount(); ++i)
            if (entries_[std::size_t(i - 1)].separator)
                separators_.push_back(items_[std::size_t(i - 1)]->y() - 2);
        if (host_.keys().MenuHighlight > itemCount())
            host_.keys().MenuHighlight = 1;
        highlight(host_.keys().MenuHighlight);
        setFrameLook(false);
        for (QWidget* w : {N_, W_, S_, E_}) {
            w->show();
            w->raise();
        }
        update();
        activateWindow();
        raise();
        setFocus();
        host_.setBusy(false);
        cancel_->start();
        return true;
    } catch (const std::exception&) {
        if (host_.keys().Menus.OpenMenu == 0 && main_)
            main_->setFocus();
        host_.setBusy(false);
        closeMenu();
        return false;
    }
}

// Items are placed from the bottom edge up, so the list slides down into view with its last item
// first. Three rows of 20 in a height of 68 stand at 6, 26 and 46; at a height of 30 they stand at
// -32, -12 and 8.
void MenuForm::placeItems(int height)
{
    const int inner = height - 2 * kFrame;
    const int count = itemCount();
    for (int i = 1; i <= count; ++i) {
        QLabel* l = items_[std::size_t(i - 1)];
        l->move(l->x(), inner - itemHeight_ * (count - i + 1));
    }
}

// Moves the four edge lines around item i and leaves st_.MenuHighlight to the caller. Numbers
// outside the list are ignored.
void MenuForm::highlight(int i)
{
    if (i < 1 || i > itemCount())
        return;
    const QLabel* l = items_[std::size_t(i - 1)];
    const MenuEntry& e = entries_[std::size_t(i - 1)];
    // A marked label begins with the sort mark, so its width is added to the left edge and the
    // frame encloses the caption alone.
    const int mark = e.markWidthChars > 0 ? QFontMetrics(font()).horizontalAdvance(kSortMark) : 0;
    const int left = l->x() - 3 + mark;
    const int right = l->x() + l->width() + 3;
    const int top = l->y();
    const int bottom = l->y() + itemHeight_ - 3;
    frame_ = QRect(QPoint(left, top), QPoint(right, bottom));
    N_->setGeometry(left, top, right - left + 1, 1);
    S_->setGeometry(left, bottom, right - left + 1, 1);
    W_->setGeometry(left, top, 1, bottom - top + 1);
    E_->setGeometry(right, top, 1, bottom - top + 2);
}

// Light above and dark below looks raised; swapping the two looks pressed in.
void MenuForm::setFrameLook(bool pressed)
{
    pressed_ = pressed;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    paint(N_, pressed ? black : white);
    paint(W_, pressed ? black : white);
    paint(S_, pressed ? white : black);
    paint(E_, pressed ? white : black);
}

void MenuForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    host_.paintBackground(p, size(), width(), fullHeight());
    p.setPen(palette().color(QPalette::Dark));
    for (int y : separators_)
        p.drawLine(0, y, width() - 1, y);
    p.setPen(palette().color(QPalette::Light));
    for (int y : separators_)
        p.drawLine(0, y + 1, width() - 1, y + 1);
    // The thin frame.
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Gives the item whose row holds y, or 0. Both ends are excluded: a row at 6 with height 20 takes
// 7 to 25, and 26 belongs to no row.
int MenuForm::itemAtHeight(int y) const
{
    for (int i = 1; i <= itemCount(); ++i) {
        const int top = items_[std::size_t(i - 1)]->y();
        if (y > top && y < top + itemHeight_)
            return i;
    }
    return 0;
}

void MenuForm::mouseMoveEvent(QMouseEvent* e)
{
    if (host_.busy())
        return;
    if (const int i = itemAtHeight(int(e->position().y())); i > 0 && i != host_.keys().MenuHighlight) {
        host_.keys().MenuHighlight = i;
        highlight(i);
    }
}

void MenuForm::mousePressEvent(QMouseEvent* e)
{
    const int y = int(e->position().y());
    const int i = itemAtHeight(y);
    const bool onItem = i > 0 && items_[std::size_t(i - 1)]->geometry().contains(e->position().toPoint());
    if (!onItem && host_.busy())
        return;
    if (onItem && main_)
        main_->setEnabled(false);
    sound("MenuCommand");
    setFrameLook(true);
}

void MenuForm::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // A release on a caption picks that item directly; the row test below covers the space beside
    // the captions.
    for (int i = 1; i <= itemCount(); ++i)
        if (items_[std::size_t(i - 1)]->geometry().contains(pos)) {
            choose(i);
            return;
        }
    const int count = itemCount();
    int i = itemAtHeight(pos.y());
    // Below the last row counts as the last item, and at or above the top of the first as the
    // first. Only a height between two rows is left over, and that closes the menu.
    if (count > 0 && pos.y() >= items_.back()->y() + itemHeight_)
        i = count;
    else if (count > 0 && pos.y() <= items_.front()->y())
        i = 1;
    if (i > 0)
        choose(i);
    else
        closeMenu();
}

void MenuForm::keyPressEvent(QKeyEvent* e)
{
    if (host_.busy())
        return;
    const int count = itemCount();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(host_.keys().MenuHighlight);
        return;
    case Qt::Key_Escape:
        sound("MenuCommand");
        closeMenu();
        return;
    case Qt::Key_Up:
        sound("MenuCommand");
        host_.keys().MenuHighlight = MenuItemAbove(count, host_.keys().MenuHighlight);
        highlight(host_.keys().MenuHighlight);
        return;
    case Qt::Key_Down:
        sound("MenuCommand");
        host_.keys().MenuHighlight = MenuItemBelow(entries_, host_.keys().MenuHighlight);
        highlight(host_.keys().MenuHighlight);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (menu_ < 1 || menu_ > 6)
            return;
        const int next = e->key() == Qt::Key_Left ? MenuLeftOf(menu_) : MenuRightOf(menu_);
        emit switchRequested(next);
        return;
    }
    default:
        break;
    }
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        const int i = MenuItemByLetter(entries_, host_.keys().MenuHighlight,
                                       QChar(char16_t(u'A' + (e->key() - Qt::Key_A))));
        if (i > 0) {
            sound("MenuCommand");
            host_.keys().MenuHighlight = i;
            highlight(i);
        }
    }
}

void MenuForm::keyReleaseEvent(QKeyEvent*)
{
    host_.setBusy(false);
}

// Runs on each timer tick and keeps the menu while the pointer is over the form or its title.
// Menus opened at the pointer have no title, so only the form counts for them.
void MenuForm::autoClose()
{
    const QPoint at = QCursor::pos();
    if (frameGeometry().adjusted(0, 0, 1, 1).contains(at))
        return;
    if (title_ && QRect(title_->mapToGlobal(QPoint(0, 0)), title_->size()).adjusted(0, 0, 1, 1).contains(at))
        return;
    closeMenu();
}

void MenuForm::choose(int i)
{
    if (host_.busy() || i < 1 || i > itemCount())
        return;
    // The drop-down is gone once closed; its host stays with the menus' controller.
    MenuHost& host = host_;
    const int p = panel_;
    QApplication::processEvents();
    const QString chosen = entries_[std::size_t(i - 1)].caption;
    closeMenu();
    QApplication::processEvents();
    host.choose(chosen, p);
}

void MenuForm::closeMenu()
{
    if (closing_)
        return;
    closing_ = true;
    cancel_->stop();
    if (main_) {
        main_->setEnabled(true);
        main_->activateWindow();
        main_->setFocus();
    }
    host_.keys().Menus.MenuMode = false;
    host_.keys().MenuHighlight = 0;
    // The pointer leaves the title it stands on, so the title does not open it again.
    if (title_) {
        const QPoint at = QCursor::pos();
        const QRect r(title_->mapToGlobal(QPoint(0, 0)), title_->size());
        if (at.x() > r.left() && at.x() < r.right() && at.y() > r.top() && at.y() < r.bottom())
            QCursor::setPos(at.x(), at.y() - 14);
    }
    host_.keys().Menus.OpenMenu = 0;
    emit closed();
    close();
}

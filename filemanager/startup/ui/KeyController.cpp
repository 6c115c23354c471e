#include "KeyController.h"

#include "commands/KeyMap.h"
#include "commands/ui/Hosts.h"
#include "startup/ui/Form1.h"
#include "panels/ui/PanelPainting.h"
#include "tools/drives/ui/DriveBubble.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The modifier a modifier key stands for; none for other keys.
Qt::KeyboardModifiers modifierOfKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

void FitKeyCaption(QPushButton* button)
{
    // Captions hold no mnemonic: the text is what is drawn.
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
    constexpr qreal kSmallest = 5.0;
    qreal size = font.pointSizeF();
    if (size <= 0) {   // a font given in pixels is left as it is
        if (button->font() != font)
            button->setFont(font);
        return;
    }
    while (size > kSmallest && QFontMetrics(font).horizontalAdvance(button->text()) > room) {
        size = std::max(kSmallest, size - 0.5);
        font.setPointSizeF(size);
    }
    if (button->font() != font)
        button->setFont(font);
}

KeyController::KeyController(std::unique_ptr<KeyHost> host, Form1* form)
    : QObject(form), host_(std::move(host)), form_(form)
{
    qApp->installEventFilter(this);
    for (int n = 1; n <= 12; ++n)
        if (QPushButton* b = form_->keyButton(n))
            connect(b, &QPushButton::clicked, this, [this, n] { host_->pressButton(n); });
}

KeyController::~KeyController() = default;

QWidget* KeyController::child(const QString& name) const
{
    return form_->findChild<QWidget*>(name);
}

// Key preview: the main window sees the key first unless the prompt or the
// recent-commands list has the focus (then the key is theirs), and only for the widget
// the key is delivered to, not again for each parent it travels up to.
bool KeyController::previewsKey(QObject* o) const
{
    if (!form_->isEnabled())
        return false;
    // With no focus widget, or one in another window, the form stands in; keys delivered to that
    // other window's widgets then fail the test below and stay with them.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form_)
        focus = form_;
    if (o != focus)
        return false;
    const QString name = focus->objectName();
    return name != QLatin1String("Prompt") && name != QLatin1String("MRU");
}

bool KeyController::eventFilter(QObject* o, QEvent* e)
{
    // While a drag from another program runs, that program has the keyboard: a modifier
    // let go meanwhile is never seen here. Once the drag has left or dropped, the bar goes
    // back to its plain layer; the next key held shows its own again.
    if (e->type() == QEvent::DragLeave || e->type() == QEvent::Drop) {
        host_->showLayer(0);
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return false;
    if (!previewsKey(o))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int code = ClassicKeyCode(k->key(), k->modifiers() & Qt::KeypadModifier);
    Qt::KeyboardModifiers mods = k->modifiers();
    if (e->type() == QEvent::KeyPress) {
        // A modifier key going down holds its own modifier whatever the platform reports.
        mods |= modifierOfKey(k->key());
        if (code == 0)
            return false;
        // Tab in any combination is the map's: it never walks the window's focus chain.
        return host_->keyDown(code, ClassicShift(mods)) || code == KeyTab;
    }
    if (k->isAutoRepeat())
        return true;
    mods &= ~modifierOfKey(k->key());
    host_->keyUp(code, ClassicShift(mods));
    return true;
}

QRect KeyController::menuTitleRect(int n)
{
    QWidget* w = child(QStringLiteral("Menu%1").arg(n));
    return w ? w->geometry() : QRect();
}

QRect KeyController::quickSearchRect()
{
    QWidget* w = child(QStringLiteral("AltFind"));
    return w ? w->geometry() : QRect();
}

void KeyController::showQuickSearch(const QString& text, bool visible)
{
    auto* w = form_->findChild<QLineEdit*>(QStringLiteral("AltFind"));
    if (!w)
        return;
    // setText moves the cursor to the end and drops the selection even for equal text, so it is
    // called just on a change.
    if (w->text() != text)
        w->setText(text);
    w->setVisible(visible);
}

QRect KeyController::panelDirRect(int p)
{
    QWidget* w = child(QStringLiteral("PanelDir%1").arg(p));
    return w ? w->geometry() : QRect();
}

void KeyController::movePointer(QPoint client)
{
    QCursor::setPos(form_->mapToGlobal(client));
    form_->setCursor(Qt::ArrowCursor);
}

QRect KeyController::driveButtonRect(int p, int n)
{
    // Panel 1, button 3 is looked up as "Drive1_3".
    QWidget* w = child(QStringLiteral("Drive%1_%2").arg(p).arg(n));
    return w ? w->geometry() : QRect();
}

void KeyController::setDriveButtonBold(int p, int n, bool bold)
{
    QWidget* w = child(QStringLiteral("Drive%1_%2").arg(p).arg(n));
    if (!w)
        return;
    QFont f = w->font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    w->setFont(f);
    w->update();
}

// The bubble's tail (its top-right corner) at topRight.
void KeyController::showDriveBubble(QPoint topRight, const QString& text, const QString& type)
{
    if (!bubble_)
        bubble_ = new DriveBubble(form_);
    bubble_->setTopColour(ToQColor(host_->titleBarColour()));
    bubble_->setText(text);
    bubble_->SetDrive(type.toInt());
    bubble_->move(std::max(0, topRight.x() - bubble_->width()), topRight.y());
    bubble_->raise();
    bubble_->show();
}

void KeyController::hideDriveBubble()
{
    if (bubble_)
        bubble_->hide();
}

void KeyController::keyBarChanged()
{
    for (int n = 1; n <= 12; ++n) {
        QPushButton* b = form_->keyButton(n);
        if (!b)
            continue;
        if (b->text() != host_->keys().Bar.caption[std::size_t(n)]) {
            b->setText(host_->keys().Bar.caption[std::size_t(n)]);
            FitKeyCaption(b);
        }
        b->setToolTip(host_->keys().Bar.tooltip[std::size_t(n)]);
        b->setEnabled(host_->keys().Bar.enabled[std::size_t(n)]);
    }
}

void KeyController::focusPanel(int p)
{
    if (QWidget* w = form_->panelWidget(p))
        w->setFocus();
}

void KeyController::focusMainWindow()
{
    form_->setFocus();
}

void KeyController::repaintMainWindow()
{
    form_->update();
}

void KeyController::minimizeMainWindow()
{
    host_->sound(QStringLiteral("minimize"));
    form_->showMinimized();
}

void KeyController::toggleMaximizeMainWindow()
{
    form_->toggleMaximize();
}

void KeyController::closeMainWindow()
{
    form_->close();
}

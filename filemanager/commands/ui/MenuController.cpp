#include "MenuController.h"

#include "MenuForm.h"

#include "core/KeyWindow.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

MenuController::MenuController(std::unique_ptr<MenuHost> host, QWidget* mainWindow, const std::array<QLabel*, 6>& titles,
                               const std::array<QLabel*, 3>& panelDirs)
    : QObject(mainWindow), host_(std::move(host)), main_(mainWindow), titles_(titles), dirs_(panelDirs)
{
    for (QLabel* t : titles_) {
        t->setMouseTracking(true);
        t->setCursor(Qt::ArrowCursor);
        t->installEventFilter(this);
    }
    for (int p : {1, 2})
        if (dirs_[std::size_t(p)])
            dirs_[std::size_t(p)]->installEventFilter(this);
    border_ = new QFrame(mainWindow);
    border_->setObjectName(QStringLiteral("MenuBorder"));
    border_->setFrameShape(QFrame::Box);
    border_->setAttribute(Qt::WA_TransparentForMouseEvents);
    border_->hide();
}

MenuController::~MenuController()
{
    // The form is a top-level window without a QWidget parent, so Qt would not delete it along
    // with the main window. The QPointer is null if it is already gone.
    delete form_.data();
}

void MenuController::setBorder(QLabel* title)
{
    if (!title) {
        border_->hide();
        return;
    }
    border_->setGeometry(title->geometry().adjusted(-2, 0, 2, 0));
    border_->show();
    border_->raise();
}

// The drop-downs belong to the main window: sliding from one title to the next, or
// pressing Left or Right, finds the open drop-down active rather than the main window.
bool MenuController::mainWindowActive() const
{
    const QWidget* active = QApplication::activeWindow();
    return active == main_ || (active && active == form_.data());
}

void MenuController::open(int n, int panel)
{
    if (n < 1 || n > 8)
        return;
    if (form_) {
        form_->closeMenu();
        form_ = nullptr;
    }
    host_->keys().Menus.OpenMenu = n;
    QLabel* title = nullptr;
    if (n <= 6) {
        host_->keys().Menus.MenuMode = true;
        title = titles_[std::size_t(n - 1)];
        setBorder(title);
    }
    auto* form = new MenuForm(*host_, n, panel, main_, title);
    form_ = form;
    connect(form, &MenuForm::closed, this, [this, form] {
        // Closing ends the menu mode: no title keeps its border.
        if (form_ == form) {
            form_ = nullptr;
            setBorder(nullptr);
        }
    });
    connect(form, &MenuForm::switchRequested, this, [this](int next) {
        const QLabel* t = titles_[std::size_t(next - 1)];
        QCursor::setPos(t->mapToGlobal(t->rect().center()));
        if (host_->slides())
            return;
        open(next, 0);
    });
    form->open(QCursor::pos());
}

void MenuController::titleClicked(int n)
{
    if (host_->busy() || n == host_->keys().Menus.OpenMenu)
        return;
    open(n, 0);
}

bool MenuController::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove)
        return QObject::eventFilter(o, e);
    for (int i = 0; i < 6; ++i) {
        if (o != titles_[std::size_t(i)])
            continue;
        const int n = i + 1;
        if (type == QEvent::MouseButtonPress) {
            titleClicked(n);
            return true;
        }
        main_->setCursor(Qt::ArrowCursor);
        if (host_->slides() && !host_->busy() && mainWindowActive()
            && n != host_->keys().Menus.OpenMenu)
            titleClicked(n);
        return false;
    }
    for (int p : {1, 2}) {
        if (o != dirs_[std::size_t(p)] || type != QEvent::MouseButtonPress)
            continue;
        if (host_->busy())
            return true;
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            open(8, p);
        } else if (me->button() == Qt::RightButton) {
            host_->pruneFastFolders();
            open(7, p);
        }
        return true;
    }
    return QObject::eventFilter(o, e);
}

#pragma once
// The main window's menus: the six menu titles open their drop-downs by click and, in
// slide mode, when the pointer merely moves over them; the path labels open the sort menu
// (left button) and the fast-folder menu (right button) for their panel. Holds the one
// drop-down that may be open and the titles' menu-mode border.

#include "MenuForm.h"
#include "Hosts.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QWidget;

class MenuController : public QObject {
    Q_OBJECT
public:
    MenuController(std::unique_ptr<MenuHost> host, QWidget* mainWindow, const std::array<QLabel*, 6>& titles,
                   const std::array<QLabel*, 3>& panelDirs);
    // An open drop-down goes with the window it belongs to.
    ~MenuController() override;

    // Opens drop-down n for panel p (0: none): below its title for 1..6, at the pointer
    // for 7 and 8. Closes the one open first.
    void open(int n, int panel);
    MenuForm* openForm() const { return form_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void titleClicked(int n);
    void setBorder(QLabel* title);
    bool mainWindowActive() const;

    std::unique_ptr<MenuHost> host_;
    QWidget* main_;
    std::array<QLabel*, 6> titles_;
    std::array<QLabel*, 3> dirs_;
    QPointer<MenuForm> form_;
    // The open menu's title border: a frame around the title rather than inside it, so the
    // title's text keeps all its room.
    QFrame* border_ = nullptr;
};

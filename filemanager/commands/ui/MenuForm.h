#pragma once
// MenuForm: one self-drawn drop-down. Its items are labels over a gradient from the button
// face to the title-bar colour; four lines make the raised frame around the highlighted
// item. It opens below its menu title (menus 1..6) or at the mouse pointer (7 fast
// folders, 8 sort), grows from the top when MenuAnimation is on, answers the keys of a
// menu, and closes itself 50 ms after the pointer has left it and its title. A chosen
// item closes it first and then goes to the menus' dispatcher.

#include "core/MenuTables.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class MenuHost;
class QLabel;
class QTimer;

class MenuForm : public QWidget {
    Q_OBJECT
public:
    // title: the menu title it belongs to (menus 1..6), null for the others; mainWindow:
    // the window it closes back to.
    MenuForm(MenuHost& host, int menu, int panel, QWidget* mainWindow, QWidget* title);
    ~MenuForm() override;

    // Builds the items and shows the drop-down; pointer is the mouse pointer in screen
    // coordinates (menus 7 and 8 open there). False when building failed (it closed).
    bool open(QPoint pointer);
    // Closes it as Esc does.
    void closeMenu();
    // Chooses item i (1-based): the drop-down closes, then the dispatcher runs.
    void choose(int i);

    int menu() const { return menu_; }
    int panel() const { return panel_; }
    int itemCount() const { return int(items_.size()); }
    int itemHeight() const { return itemHeight_; }
    QLabel* item(int i) const { return items_[std::size_t(i - 1)]; }
    const MenuEntry& entry(int i) const { return entries_[std::size_t(i - 1)]; }
    // The frame lines' rectangle (left, top to right, bottom of N/S) and whether it shows
    // the pressed look (N and W black).
    QRect highlightFrame() const { return frame_; }
    bool pressedLook() const { return pressed_; }
    // The tops of the etched separator lines.
    const std::vector<int>& separatorTops() const { return separators_; }
    // The height the drop-down has once shown.
    int fullHeight() const;

signals:
    // Left / Right without the slide: menu n should open in its place.
    void switchRequested(int n);
    void closed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void build();
    void placeItems(int height);
    void showFocused();
    void highlight(int i);
    void setFrameLook(bool pressed);
    int itemAtHeight(int y) const;
    void autoClose();
    void sound(const char* event);

    MenuHost& host_;
    int menu_;
    int panel_;
    QPointer<QWidget> main_;
    QPointer<QWidget> title_;
    std::vector<MenuEntry> entries_;
    std::vector<QLabel*> items_;
    std::vector<int> separators_;
    int itemHeight_ = 0;
    int itemLeft_ = 10;
    QWidget* N_ = nullptr;
    QWidget* W_ = nullptr;
    QWidget* S_ = nullptr;
    QWidget* E_ = nullptr;
    QRect frame_;
    bool pressed_ = false;
    bool closing_ = false;
    QTimer* cancel_ = nullptr;
};

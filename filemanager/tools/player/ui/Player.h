#pragma once
// The "Vandor Sound player": a small captionless, always-on-top window dragged by its
// background, with a play/stop button, a loop switch, the elapsed time and the length, a
// seek bar with its knob, minimise and close buttons, and a drop target for a file.

#include "tools/player/SoundPlayer.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>

class UiPort;
struct Settings;
struct ToolState;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class Player : public QWidget {
    Q_OBJECT
public:
    // Plays tools.ToolFilePath, in the player already loaded if there is one. True while the
    // player is active (it then keeps an opener-mode process alive). managerMode: the
    // main window takes the keyboard back when the player closes; else the program ends.
    static bool play(UiPort& ui, ToolState& tools, const Settings& settings, bool managerMode,
                     QWidget* mainWindow);
    static Player* current();

    Player(UiPort& ui, ToolState& tools, const Settings& settings, bool managerMode,
           QWidget* mainWindow, std::unique_ptr<platform::MediaDevice> device);
    ~Player() override;

    // Loading: the window's parts, then Initiate.
    bool load();
    SoundPlayer& logic() { return logic_; }
    QPushButton* button() const { return button_; }
    QCheckBox* loopBox() const { return check1_; }
    QLabel* currentPos() const { return currentPos_; }
    QLabel* mediaLen() const { return mediaLen_; }
    void closePlayer();      // ButXit, Esc
    void minimisePlayer();   // ButMin, Backspace, Down

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    void slideIn();

    UiPort& ui_;
    ToolState& tools_;
    const Settings& settings_;
    bool managerMode_;
    QPointer<QWidget> main_;
    std::unique_ptr<platform::MediaDevice> device_;
    SoundPlayer logic_;
    QPushButton* button_;
    QCheckBox* check1_;
    QLabel* currentPos_;
    QLabel* mediaLen_;
    QToolButton* butMin_;
    QToolButton* butXit_;
    bool draggingWindow_ = false;
    QPoint dragStart_;
};

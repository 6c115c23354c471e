#pragma once
// The keyboard on the main window: sees every key before the window's controls do (while
// neither the prompt nor the recent-commands list has the focus) and hands it to the
// keyboard map; relabels the function-key bar as modifiers go down and up; turns clicks
// on the twelve function-key buttons into the bar's dispatcher. It is also the window
// side of KeyWindow, and holds the drive bubble until the bubble has a window of its own.

#include "core/KeyWindow.h"

#include <memory>

#include <QObject>

class Form1;
class QLabel;
class QPushButton;
class DriveBubble;
class KeyHost;
class QWidget;

// Gives a function-key button the window's font, or a smaller one where its caption
// would not fit in the button otherwise, so that no caption is cut off.
void FitKeyCaption(QPushButton* button);

class KeyController : public QObject, public KeyWindow {
    Q_OBJECT
public:
    // Made once the window has built its parts; the buttons are connected at once.
    KeyController(std::unique_ptr<KeyHost> host, Form1* form);
    ~KeyController() override;

    // KeyWindow
    QRect menuTitleRect(int n) override;
    QRect quickSearchRect() override;
    void showQuickSearch(const QString& text, bool visible) override;
    QRect panelDirRect(int p) override;
    void movePointer(QPoint client) override;
    QRect driveButtonRect(int p, int n) override;
    void setDriveButtonBold(int p, int n, bool bold) override;
    void showDriveBubble(QPoint topRight, const QString& text, const QString& type) override;
    void hideDriveBubble() override;
    void keyBarChanged() override;
    void focusPanel(int p) override;
    void focusMainWindow() override;
    void repaintMainWindow() override;
    void minimizeMainWindow() override;
    void toggleMaximizeMainWindow() override;
    void closeMainWindow() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool previewsKey(QObject* o) const;
    QWidget* child(const QString& name) const;

    std::unique_ptr<KeyHost> host_;
    Form1* form_;
    DriveBubble* bubble_ = nullptr;
};

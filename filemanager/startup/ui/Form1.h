#pragma once
// Form1: the file manager's captionless main window. It draws its own title bar, lays out
// the menu row, drive buttons, panels, info lines, prompt and function-key bar for any
// size, runs the load sequence when created and the unload sequence whenever it closes.
// It is also the UiPort through which the logic reaches the windows.

#include "startup/Layout.h"
#include "QtUi.h"
#include "tools/clock/Clock.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

struct VnState;
class TitleBar;
class DriveButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class Panel;
class PanelWidgets;
class PromptWidgets;
class KeyController;
class MenuController;
class ScrollThumb;
class Find;
class PanelMouseHandler;
class SettingsDialog;
class SetClock;
class Tip;
class About;

class Form1 : public QWidget, public QtUi {
    Q_OBJECT
public:
    explicit Form1(VnState& st, QWidget* parent = nullptr);
    ~Form1() override;
    // The load sequence; every step runs even when an earlier one failed.
    void load();

    // UiPort
    void applyTitleBarColour() override;
    void applyCursorColour() override;
    void applyPanelColour() override;
    void driveMarksChanged() override;
    void showPrompt(int p, const QString& text) override { ShowPrompt(p, text); }
    QString promptText() override;
    void setPromptText(const QString& text, bool focus) override;
    void toggleRunHistory() override;
    void setPanelDir(int p, const QString& text) override;
    void setPanelInfo(int p, const QString& text) override;
    void panelChanged(int p) override;
    QRect panelGeometry(int p) override;
    int textHeight(const PanelFont& font, const QString& text) override;
    void refreshInfoLine(int p) override;
    KeyWindow* keyWindow() override;
    void showMenu(int n, int panel) override;
    void showFastFoldersWindow() override;
    void showMenuEditor() override;
    void showFindWindow() override;
    void showPropertiesWindow() override;
    void showSettingsDialog() override;
    void showAlarmWindow(bool ringing) override;
    void showTipWindow() override;
    void showAboutWindow() override;
    void titleBarChanged() override;
    SettingsDialog* settingsDialog() const { return settings_; }
    SetClock* alarmWindow() const { return setClock_; }
    Tip* tipWindow() const { return tip_; }
    TitleBar* titleBar() const { return titleBar_; }
    MenuController* menus() const { return menus_; }
    PanelMouseHandler* mouseHandler() const { return mouse_; }

    const MainLayout& currentLayout() const { return layout_; }
    LayoutMetrics metrics() const;
    void LayoutMainWindow();
    void ShowPrompt(int panel, const QString& text);
    void refreshKeyBar();
    void toggleMaximize();

    QWidget* panelWidget(int p) const;
    QPushButton* keyButton(int n) const { return key_[n]; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildWindow();
    void buildDriveButtons();
    void placeWindow();
    QRect availableScreen() const;
    QRect centredBounds() const;
    void applyLayout();
    void placeFollowers();
    void unload();
    void updateClock();
    Qt::Edges edgesAt(QPoint pos) const;

    VnState& st_;
    bool unloaded_ = false;
    bool infoLineFollows_ = false;   // from the load sequence on

    TitleBar* titleBar_ = nullptr;
    std::array<QLabel*, 6> menu_{};
    QLineEdit* altFind_ = nullptr;
    std::array<std::vector<DriveButton*>, 3> drives_;
    std::array<QLabel*, 3> panelDir_{};
    std::array<QLabel*, 3> panelInfo_{};
    std::array<Panel*, 3> panel_{};
    std::array<ScrollThumb*, 3> thumb_{};
    PanelWidgets* panels_ = nullptr;
    QLabel* promptPath_ = nullptr;
    QLineEdit* prompt_ = nullptr;
    QPushButton* mruButton_ = nullptr;
    QListWidget* mru_ = nullptr;
    PromptWidgets* promptWidgets_ = nullptr;
    KeyController* keys_ = nullptr;   // the keyboard map and the function-key bar
    MenuController* menus_ = nullptr; // the menu titles, path labels and drop-downs
    QPointer<Find> find_;             // the modeless find window while it is open
    PanelMouseHandler* mouse_ = nullptr; // clicks, drags and drops on the panels
    std::array<QPushButton*, 13> key_{};
    QTimer* clockTimer_ = nullptr;
    ClockTimer clock_;
    SettingsDialog* settings_ = nullptr;
    SetClock* setClock_ = nullptr;
    Tip* tip_ = nullptr;
    About* about_ = nullptr;

    MainLayout layout_;
    bool titleDragging_ = false;
    QPoint dragStart_;
    bool gapDragging_ = false;
};

#include "KeyWindow.h"

#include "core/UiPort.h"

namespace {
// No main window: nothing to place, show or focus.
struct NoKeyWindow final : KeyWindow {
    // Position questions are answered with null rectangles.
    QRect menuTitleRect(int) override { return {}; }
    QRect quickSearchRect() override { return {}; }
    void showQuickSearch(const QString&, bool) override {}
    QRect panelDirRect(int) override { return {}; }
    void movePointer(QPoint) override {}
    QRect driveButtonRect(int, int) override { return {}; }
    void setDriveButtonBold(int, int, bool) override {}
    void showDriveBubble(QPoint, const QString&, const QString&) override {}
    void hideDriveBubble() override {}
    void keyBarChanged() override {}
    void focusPanel(int) override {}
    void focusMainWindow() override {}
    void repaintMainWindow() override {}
    void minimizeMainWindow() override {}
    void toggleMaximizeMainWindow() override {}
    void closeMainWindow() override {}
};
} // namespace

KeyWindow& keyWindow(UiPort& ui)
{
    static NoKeyWindow quiet;
    KeyWindow* w = ui.keyWindow();
    return w ? *w : quiet;
}

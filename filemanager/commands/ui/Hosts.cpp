#include "Hosts.h"

#include "commands/CommandTable.h"
#include "commands/KeyMap.h"
#include "commands/Prompt.h"
#include "core/UiPort.h"
#include "panels/PanelGrid.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "panels/ui/PanelPainting.h"
#include "settings/Settings.h"

namespace {

class StateMenuHost final : public MenuHost {
public:
    explicit StateMenuHost(VnState& st) : st_(st) {}
    KeyWindowState& keys() override { return st_.Keys; }
    bool busy() const override { return st_.busy(); }
    void setBusy(bool busy) override { busy ? st_.holdBusy() : st_.releaseBusy(); }
    std::vector<MenuEntry> entries(int menu) override { return BuildMenuEntries(st_, menu); }
    void choose(const QString& caption, int panel) override { DispatchMenuCaption(st_, caption, panel); }
    void pruneFastFolders() override { PruneFastFolders(st_); }
    bool animated() const override { return st_.S.MenuAnimation; }
    bool slides() const override { return st_.S.SlideMenu; }
    void sound(const QString& event) override { PlayEventSound(st_.S, event); }
    void paintBackground(QPainter& painter, QSize target, int width, int height) override
    {
        GradientFill(painter, target, st_.TitleBarColour, -1, -2, true, 0, 0, width, height);
    }

private:
    VnState& st_;
};

class StatePromptHost final : public PromptHost {
public:
    explicit StatePromptHost(VnState& st) : st_(st) {}
    KeyWindowState& keys() override { return st_.Keys; }
    int activePanel() const override { return st_.ActivePanel; }
    QString cursorCaption(int p) override { return SlotCaption(st_, p, st_.Panel[std::size_t(p)].CursorSlot); }
    void run(const QString& text) override { RunPromptCommand(st_, text); }
    void showPrompt(int p, const QString& text) override { st_.ui().showPrompt(p, text); }

private:
    VnState& st_;
};

class StateKeyHost final : public KeyHost {
public:
    explicit StateKeyHost(VnState& st) : st_(st) {}
    KeyWindowState& keys() override { return st_.Keys; }
    bool keyDown(int keyCode, int shift) override { return PanelKeyDown(st_, keyCode, shift); }
    void keyUp(int keyCode, int shift) override { PanelKeyUp(st_, keyCode, shift); }
    void pressButton(int n) override { PressKeyButton(st_, n); }
    void showLayer(int modifiers) override { ShowKeyBarLayer(st_, modifiers); }
    void sound(const QString& event) override { PlayEventSound(st_.S, event); }
    std::uint32_t titleBarColour() const override { return st_.TitleBarColour; }

private:
    VnState& st_;
};

} // namespace

std::unique_ptr<MenuHost> MenuHostOf(VnState& st)
{
    return std::make_unique<StateMenuHost>(st);
}

std::unique_ptr<PromptHost> PromptHostOf(VnState& st)
{
    return std::make_unique<StatePromptHost>(st);
}

std::unique_ptr<KeyHost> KeyHostOf(VnState& st)
{
    return std::make_unique<StateKeyHost>(st);
}

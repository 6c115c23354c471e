/*
 * Fills the table of callbacks through which the settings dialog reaches the panels, the player
 * and the common dialogs. The closures that need the program's state hold a plain pointer to it,
 * so st has to outlive the returned peers and every copy of them.
 */
#include "SettingsPeers.h"

#include "core/VnState.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/ui/PanelPainting.h"
#include "tools/dialogs/CommonDialog.h"
#include "tools/player/ui/Player.h"

SettingsDialogPeers StandardSettingsPeers(VnState& st)
{
    SettingsDialogPeers p;
    VnState* s = &st;
    p.paintBackground = [s](QSize screen) { return PaintBackground(s->S, screen); };
    p.applyPanelFont = [s] { ApplyPanelFont(*s); };
    p.readBothPanels = [s] { ReadBothPanels(*s); };
    p.closePlayer = [] {
        // With no player, or a hidden one, there is nothing to close and the call does nothing.
        if (Player* player = Player::current(); player && player->isVisible())
            player->closePlayer();
    };
    p.chooseColour = [s](QWidget* owner) -> std::optional<std::uint32_t> {
        clsCommonDialog cd(s->ui());
        cd.hdc = owner;
        cd.Color = 0;
        cd.ShowColor();
        // Only 1 means a colour was chosen. Cancelling gives nullopt, because 0 is itself a valid
        // colour, black.
        if (cd.APIReturn() != 1)
            return std::nullopt;
        return cd.Color;
    };
    p.chooseFile = [s](const SettingsDialogPeers::FileChoice& c) {
        clsCommonDialog cd(s->ui());
        cd.hdc = c.owner;
        cd.flags = ofn::FileMustExist | ofn::HideReadOnly | (c.keepLinks ? ofn::NoDereferenceLinks : 0);
        cd.DialogTitle = c.title;
        cd.Filter = c.filter;
        cd.InitDir = c.initDir;
        cd.ShowOpen();
        // An empty string stands for a cancelled or failed dialog.
        return cd.APIReturn() == 1 ? cd.FileName : QString();
    };
    p.contrastingText = [](const QColor& background) { return ContrastingText(background); };
    p.tabGradient = [s](QPainter& painter, QSize size) { GradientFill(painter, size, s->TitleBarColour, -2, -1, false); };
    return p;
}

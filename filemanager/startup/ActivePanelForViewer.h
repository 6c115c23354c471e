#pragma once
// The picture viewer's view of the active panel, over the file manager's state: the
// panels and the file commands the viewer may not include itself.

#include "tools/viewer/ViewerPanel.h"

struct VnState;

class ActivePanelForViewer : public ViewerPanel {
public:
    explicit ActivePanelForViewer(VnState& st) : st_(st) {}
    const PanelState& panel() const override;
    std::int64_t cursorEntry() const override;
    QString cursorCaption() const override;
    void locate(const QString& name) override;
    void reread() override;
    void deleteChosen() override;

private:
    VnState& st_;
};

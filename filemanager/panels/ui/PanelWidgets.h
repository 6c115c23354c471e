#pragma once
// The panels' widgets as the main window holds them, and the answers to the panel calls
// of UiPort: the real UiPort forwards setPanelDir, setPanelInfo, panelChanged,
// panelGeometry and textHeight here. The main window creates and places the widgets; this
// only draws into them.

#include <QRect>
#include <QString>

#include <array>

class Panel;
class QLabel;
class ScrollThumb;
class QWidget;
struct PanelFont;
struct PanelsState;
class UiPort;

class PanelWidgets {
public:
    explicit PanelWidgets(PanelsState& st) : st_(st) {}
    ~PanelWidgets();
    PanelWidgets(const PanelWidgets&) = delete;
    PanelWidgets& operator=(const PanelWidgets&) = delete;
    // The widgets of panel p; any of them may be null while the window is being built.
    // The panel's selection changes are heard from then on: the panel is repainted once the
    // current event is handled, however many entries a command selected meanwhile.
    void attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* dir, QLabel* info);
    Panel* panel(int p) const { return panel_[p]; }
    ScrollThumb* thumb(int p) const { return thumb_[p]; }

    // UiPort, forwarded.
    void setPanelDir(int p, const QString& text);
    void setPanelInfo(int p, const QString& text);
    void panelChanged(int p);
    QRect panelGeometry(int p) const;
    int textHeight(const PanelFont& font, const QString& text) const;

    // After the main window placed panels and labels: RowsPerColumn for the new height,
    // the path labels fitted to their new widths, the thumbs placed again (through the
    // port, which answers with these widgets). The grids are laid out anew by the next
    // DrawPanel.
    void layoutChanged(UiPort& ui);
    // The panel colours or the background picture changed.
    void backgroundChanged();

private:
    void fitPathLabel(int p);

    PanelsState& st_;
    std::array<Panel*, 3> panel_{};
    std::array<ScrollThumb*, 3> thumb_{};
    std::array<QLabel*, 3> dir_{};
    std::array<QLabel*, 3> info_{};
    std::array<QString, 3> dirText_;
    std::array<bool, 3> repaintPending_{};
};

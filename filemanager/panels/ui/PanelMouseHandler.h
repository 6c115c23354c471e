#pragma once
// The main window's mouse handlers of the panels: Qt's mouse, drag and drop events on the
// panels, their scroll thumbs and info lines and the function-key buttons turned into the
// calls of PanelMouseControl, which decides what they mean; this carries out what it asks
// of the window (focus, pointers, running a drag, work for later).

#include "panels/PanelMouseControl.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class Panel;
class QLabel;
class QPushButton;
class QWidget;
class ScrollThumb;

class PanelMouseHandler : public QObject, private PanelMouseWindowPort {
    Q_OBJECT
public:
    // form: the main window; control: what the events mean, which this handler feeds.
    PanelMouseHandler(QWidget* form, std::unique_ptr<PanelMouseControl> control);
    ~PanelMouseHandler() override;
    void attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* info);
    // The function-key buttons: button 8 takes drops as "Delete".
    void attachKeyButton(int n, QPushButton* button);
    // What a drag over the window does now, for the state picture (StateDump.h).
    QString dragState() const { return control_->dragState(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void focusMainWindow() override;
    void plainPointer() override;
    void separatorPointer(int p, bool on) override;
    void letEventsIn() override;
    Qt::DropAction runDrag(int p, std::unique_ptr<QMimeData> data) override;
    void later(std::function<void()> run, int ms) override;
    int panelOf(QObject* o) const;
    int windowX(const QPointF& global) const;

    QWidget* form_;
    std::array<Panel*, 3> panel_{};
    std::array<QLabel*, 3> info_{};
    std::array<QPushButton*, 13> key_{};
    std::unique_ptr<PanelMouseControl> control_;
};

#pragma once
// Tip: the window "Tip of the Day". One hint at a time on a white (or gradient) area with
// a light-bulb icon; "Next Tip" steps through them, and the check box decides at once
// whether the window comes at start-up.

#include "core/PanelRecord.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
struct Settings;

class Tip : public QDialog {
    Q_OBJECT
public:
    // settings: the look and the start-up switch this window edits; titleBarColour: what
    // its gradient runs to; saveSettings: how the owner stores the switch.
    Tip(Settings& settings, const Colour& titleBarColour, std::function<void()> saveSettings,
        QWidget* parent = nullptr);

    // Fills the list and shows the tip after a random start.
    void LoadTips();
    void DisplayCurrentTip();
    void nextTip();
    int currentTip() const { return current_; }
    void setCurrentTip(int n);

    QLabel* tipText() const { return lblTipText_; }
    QCheckBox* showAtStartup() const { return chk_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* okButton() const { return ok_; }

private:
    Settings& settings_;
    const Colour& titleBarColour_;
    std::function<void()> saveSettings_;
    QWidget* picture_;
    QLabel* label1_;
    QLabel* lblTipText_;
    QPushButton *ok_, *next_;
    QCheckBox* chk_;
    int current_ = 1;
};

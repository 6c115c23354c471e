#pragma once
// The main window's own state, apart from the panels and the settings: whether it is
// maximized, whether its resize handler holds still, whether a command runs that must not be
// interrupted, and which panel the keyboard works on.

class MainWindowState {
public:
    // Written by the main window only.
    bool IsMaximized = false;
    bool SuppressResize = false;
    // The panel the keyboard works on (1 or 2): the load sequence and the key map switch it.
    int ActivePanel = 1;

    // A command runs that must not be interrupted: the function-key bar, the menus and the
    // dialogs that fill themselves hold it while they work, and the window's handlers leave
    // their events alone meanwhile.
    bool busy() const { return busy_; }

    // Holds Busy for a scope and gives back what was there before, so that scopes nest.
    class BusyScope {
    public:
        explicit BusyScope(MainWindowState& w) : w_(w), before_(w.busy_) { w_.busy_ = true; }
        ~BusyScope() { w_.busy_ = before_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        MainWindowState& w_;
        bool before_;
    };
    // For a window that holds Busy across events (a drop-down while it opens): taken and
    // given back by that window, not by scope.
    void holdBusy() { busy_ = true; }
    void releaseBusy() { busy_ = false; }

private:
    bool busy_ = false;
};

#pragma once
// Form1: the file manager's main window. Runs the load sequence when created and the
// unload sequence whenever it closes, whatever closed it.

#include <QWidget>

struct VnState;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(VnState& st, QWidget* parent = nullptr);
    // The load sequence; every step runs even when an earlier one failed.
    void load();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void placeWindow();
    void unload();

    VnState& st_;
    bool unloaded_ = false;
};

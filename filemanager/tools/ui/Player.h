/*
 * The single entry point is static, so callers need no widget.
 */
#pragma once
#include <QWidget>
struct VnState;
class Player : public QWidget {
    Q_OBJECT
public:
    static bool play(VnState& st, QWidget* mainWindow);
};

#pragma once
// What the viewer and the player do as they go: the main window takes the keyboard again,
// or, opened on a file with no main window, the program ends with them.

#include <QCoreApplication>
#include <QWidget>

inline void ReturnFromToolWindow(bool managerMode, QWidget* main)
{
    if (!managerMode) {
        QCoreApplication::quit();
        return;
    }
    if (main) {
        main->activateWindow();
        main->setFocus();
    }
}

#pragma once
// Keeps every window of the program on the screen it opens on: at a large scale factor
// (QT_SCALE_FACTOR=2 on a small screen) a dialog laid out for the classic screen is
// larger than the screen, and one centred over its owner can start above or left of it.
// Installed once on the application; it looks only at windows being shown.

#include <QObject>

class ScreenFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

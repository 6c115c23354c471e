#pragma once
// About: the credits window. A captionless box with the program's picture and version,
// a contact line, and the credits scrolling up over bursts of coloured points at one
// frame every 34 ms. The animation runs only while the window is shown.

#include "tools/credits/Credits.h"

#include <QDialog>
#include <QRandomGenerator>

class QLabel;
class QPushButton;
class QTimer;
class UiPort;
struct Settings;

// The maker's contact address shown and mailed to; a reserved domain until the project
// has a mailbox of its own.
inline constexpr const char* kContactAddress = "vandor@example.org";
// The program's version: major, minor, revision.
inline constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 0;

class CreditsArea : public QWidget {
public:
    explicit CreditsArea(QWidget* parent);
    void restart();
    void step();
    const CreditsFrame& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CreditsFrame frame_;
    QRandomGenerator rng_;
};

class About : public QDialog {
    Q_OBJECT
public:
    About(UiPort& ui, const Settings& settings, QWidget* parent = nullptr);
    void present();

    QLabel* version() const { return ver_; }
    QLabel* eMail() const { return eMail_; }
    CreditsArea* credits() const { return pic_; }
    QTimer* timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    UiPort& ui_;
    const Settings& settings_;
    QWidget* image_;
    CreditsArea* pic_;
    QLabel *ver_, *feedback_, *eMail_;
    QPushButton* ok_;
    QTimer* timer_;
    QColor top_;
};

// "Version 1.00.000".
QString VersionText();

#pragma once
// frmMain: Gyrant's only window. The spiral is drawn once while the window loads into
// an image that the window keeps, so repainting never recomputes it. No controls, no
// input.

#include "spiral/Primes.h"

#include <QImage>
#include <QWidget>

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Builds the sieve, shows the window maximised and draws the spiral.
    void Load();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Sieve sieve_;
    QImage image_;
};

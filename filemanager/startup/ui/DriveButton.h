#pragma once
// One drive button above a panel: a small square with the drive letter on the shared
// gradient face; the button of the panel's drive shows its letter underlined.

#include <QPixmap>
#include <QWidget>

class DriveButton : public QWidget {
    Q_OBJECT
public:
    DriveButton(int panel, int index, QChar letter, QWidget* parent);
    void setFace(const QPixmap& face);
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    QChar letter() const { return letter_; }
    int index() const { return index_; }
    int panel() const { return panel_; }

signals:
    void pressed(int panel, int index, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void hovered(int panel, int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    int panel_, index_;
    QChar letter_;
    QPixmap face_;
    bool marked_ = false;
    bool down_ = false;
};

// The shared face: a 36 x 20 gradient from the title-bar colour to the button face.
QPixmap DrawDriveButtonFace(QColor titleBar, QColor buttonFace);

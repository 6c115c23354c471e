#pragma once
// DriveBubble: the speech bubble that shows a drive's type picture and name while the
// keyboard drive chooser is open. Its tail points at its top-right corner, which the
// caller puts under the chosen drive button. The seven type pictures (0 unknown, without
// a picture; 1 no root folder, 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk) are
// drawn here, in code.

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;

class DriveBubble : public QWidget {
    Q_OBJECT
public:
    explicit DriveBubble(QWidget* parent);
    // Shows exactly the picture of this drive type; 0 and unknown types show none.
    void SetDrive(int type);
    int driveType() const { return type_; }
    void setText(const QString& text);
    QString text() const;
    void setTopColour(QColor c);

    // The picture of a drive type, size x size pixels; a null picture for type 0.
    static QPixmap drivePicture(int type, int size);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void placeParts();
    void applyShape();

    QLabel* info_;
    int type_ = 0;
    QPixmap picture_;   // drivePicture(type_), made when the type is set
    QColor top_ = QColor(0, 255, 255);
};

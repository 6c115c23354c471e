#pragma once
// The file manager's own message window: borderless, sized to its text, growing open from
// the screen centre. A notice closes on a key pressed without Shift, Ctrl or Alt or on a
// right press, and a left press drags it; a "please wait" notice appears at once, takes no
// input and goes only when its caller calls dismiss(). Closing it enables the main window
// again.
//
// The owner (the main window) is not made the Qt parent: Qt disables child windows with
// their parent, and a notice shown while the main window is disabled must still close.

#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <vector>

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* owner = nullptr);
    // An empty text becomes "There was an unexpected error!". The window is kept above
    // asker (the window that shows it; the owner when none is given).
    void present(const QString& text, bool progress, QWidget* asker = nullptr);
    // Closes the window, a "please wait" notice included.
    void dismiss();
    bool isProgress() const { return progress_; }
    QString text() const { return text_; }

    // Top colour of the background (the title-bar colour); the bottom is the menu colour.
    void setTopColour(const QColor& colour);
    QColor topColour() const { return top_; }
    // True while the window is still growing open.
    bool isOpening() const { return opener_.isActive(); }
    // Where the text stands once the window is open, in window coordinates.
    QRect textRect() const;

    void done(int result) override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void openStep();
    void finishOpening();

    QPointer<QWidget> owner_;
    QPointer<QScreen> screen_;
    QString text_;
    QString shownText_;      // line breaks normalised for layout
    bool progress_ = false;
    QColor top_{0, 255, 255};
    QSize textSize_;
    bool wrapped_ = false;
    QRect finalRect_;
    std::vector<QRect> steps_;
    QTimer opener_;
    QElapsedTimer openClock_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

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

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QPushButton;
namespace platform {
struct JobProgress;
}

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

    // A "please wait" notice of a job: a band below the text shows the job's progress (a
    // bar, the percentage, entries done of all, the rate and the time left, read at most
    // ten times a second) with a Cancel button; Cancel and Esc call cancel once. progress
    // must outlive stopFollowing().
    void followJob(const platform::JobProgress* progress, std::function<void()> cancel);
    void stopFollowing();
    bool following() const { return progress_job_ != nullptr; }
    // The band's status line as it stands ("" when not following a job).
    QString progressLine() const { return status_; }
    // The band's parts, in window coordinates.
    QRect barRect() const;
    QPushButton* cancelButton() const { return cancel_button_; }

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

    void placeBand();
    void refreshProgress();
    void cancelJob();
    int bandHeight() const;
    const platform::JobProgress* progress_job_ = nullptr;
    std::function<void()> cancel_;
    bool cancelled_ = false;
    QPushButton* cancel_button_ = nullptr;
    QTimer progress_timer_;
    QElapsedTimer job_clock_;
    std::deque<std::pair<qint64, std::int64_t>> samples_;   // (ms, bytes or entries done)
    int permille_ = 0;
    QString status_;
};

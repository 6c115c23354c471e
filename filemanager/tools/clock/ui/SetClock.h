#pragma once
// SetClock: the window "Vandor Alarm Clock". It sets the system time and date through the
// desktop's time service and edits the alarm: its time, whether it is on, its sound and
// its message. Closing it keeps a valid alarm time and saves the settings; a time that is
// none keeps it open.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct VnState;

class SetClock : public QDialog {
    Q_OBJECT
public:
    explicit SetClock(VnState& st, QWidget* parent = nullptr);

    // Fills the controls from the alarm state (the handlers stay quiet meanwhile) and
    // shows the window; ringing makes it topmost.
    void present(bool ringing);
    void fill();

    QLineEdit* currentTimeInput() const { return currentTime_; }
    QLineEdit* currentDateInput() const { return currentDate_; }
    QPushButton* setTimeButton() const { return setTime_; }
    QPushButton* setDateButton() const { return setDate_; }
    QLineEdit* alarmTime() const { return alarmTime_; }
    QCheckBox* alarmEnabled() const { return alarmEnabled_; }
    QCheckBox* playWave() const { return playWave_; }
    QLineEdit* wavPath() const { return wavPath_; }
    QToolButton* browseForWav() const { return browse_; }
    QCheckBox* displayMessage() const { return displayMessage_; }
    QPlainTextEdit* alarmMsg() const { return alarmMsg_; }

    void browseWave();
    void setSystemTime();
    void setSystemDate();
    // Sets the system clock under the busy pointer; says why when it cannot.
    void setSystemClock(const QDateTime& when, const QString& failure);

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showSoundState(bool on);
    void showMessageState(bool on);

    VnState& st_;
    QLineEdit *currentTime_, *currentDate_, *alarmTime_, *wavPath_;
    QPushButton *setTime_, *setDate_;
    QCheckBox *alarmEnabled_, *playWave_, *displayMessage_;
    QToolButton* browse_;
    QPlainTextEdit* alarmMsg_;
};

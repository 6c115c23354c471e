/*
 * Runs the alarm window over the program's shared state st_. present() shows it, loading the
 * controls through fill() when it was hidden, and after that edits of the alarm go straight into
 * st_ instead of waiting for the window to close. The system time and date take a separate path
 * and are read only when their Set button is pressed. Closing goes through done(), which checks
 * the alarm time and saves; it does not undo earlier edits.
 */
#include "SetClock.h"

#include "tools/messages/ui/WindowOwner.h"

#include "settings/Settings.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/clock/Clock.h"
#include "tools/dialogs/CommonDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Vandor Alarm Clock");

// An enabled field on the window background, a disabled one on the button face.
void showEnabled(QWidget* w, bool on)
{
    w->setEnabled(on);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, w->palette().color(on ? QPalette::Active : QPalette::Disabled,
                                                    on ? QPalette::Base : QPalette::Button));
    w->setPalette(pal);
}
} // namespace

// Builds and connects the controls without loading the alarm state. The handlers are connected
// last, so the first "00:00:00" does not reach st_.
SetClock::SetClock(VnState& st, QWidget* parent) : QDialog(parent), st_(st)
{
    setObjectName(QStringLiteral("SetClock"));
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* windows = new QGroupBox(QStringLiteral("Windows time settings"), this);
    auto* wg = new QGridLayout(windows);
    currentTime_ = new QLineEdit(windows);
    currentTime_->setObjectName(QStringLiteral("CurrentTimeInput"));
    currentDate_ = new QLineEdit(windows);
    currentDate_->setObjectName(QStringLiteral("CurrentDateInput"));
    setTime_ = new QPushButton(QStringLiteral("Set"), windows);
    setTime_->setObjectName(QStringLiteral("SetTime"));
    setDate_ = new QPushButton(QStringLiteral("Set"), windows);
    setDate_->setObjectName(QStringLiteral("SetDate"));
    // A QDialog's push buttons are auto-default unless told otherwise, and Enter can press such a
    // button; here Enter is left to keyPressEvent(), which closes the window.
    for (QPushButton* b : {setTime_, setDate_})
        b->setAutoDefault(false);
    auto* timeLabel = new QLabel(QStringLiteral("System time:"), windows);
    timeLabel->setObjectName(QStringLiteral("CurrentTime"));
    auto* dateLabel = new QLabel(QStringLiteral("System date:"), windows);
    dateLabel->setObjectName(QStringLiteral("CurrentDate"));
    wg->addWidget(timeLabel, 0, 0);
    wg->addWidget(currentTime_, 0, 1);
    wg->addWidget(setTime_, 0, 2);
    wg->addWidget(dateLabel, 1, 0);
    wg->addWidget(currentDate_, 1, 1);
    wg->addWidget(setDate_, 1, 2);

    auto* alarm = new QGroupBox(QStringLiteral("Vandor alarm settings"), this);
    auto* ag = new QGridLayout(alarm);
    auto* label1 = new QLabel(QStringLiteral("Sound alarm at:"), alarm);
    label1->setObjectName(QStringLiteral("Label1"));
    alarmTime_ = new QLineEdit(QStringLiteral("00:00:00"), alarm);
    alarmTime_->setObjectName(QStringLiteral("AlarmTime"));
    alarmEnabled_ = new QCheckBox(QStringLiteral("Alarm enabled"), alarm);
    alarmEnabled_->setObjectName(QStringLiteral("AlarmEnabled"));
    playWave_ = new QCheckBox(QStringLiteral("Play sound:"), alarm);
    playWave_->setObjectName(QStringLiteral("PlayWave"));
    // The path without a border of its own inside a bordered frame, the browse button at
    // its right end.
    auto* wavBorder = new QFrame(alarm);
    wavBorder->setObjectName(QStringLiteral("WavBorder"));
    wavBorder->setFrameShape(QFrame::StyledPanel);
    wavBorder->setFrameShadow(QFrame::Sunken);
    auto* wl = new QHBoxLayout(wavBorder);
    wl->setContentsMargins(2, 2, 2, 2);
    wl->setSpacing(0);
    wavPath_ = new QLineEdit(wavBorder);
    wavPath_->setObjectName(QStringLiteral("WavPath"));
    wavPath_->setFrame(false);
    browse_ = new QToolButton(wavBorder);
    browse_->setObjectName(QStringLiteral("BrowseForWav"));
    browse_->setText(QStringLiteral("..."));
    browse_->setToolTip(QStringLiteral("Browse"));
    const int h = wavPath_->sizeHint().height();
    browse_->setFixedSize(h + 4, h);
    wl->addWidget(wavPath_);
    wl->addWidget(browse_);
    displayMessage_ = new QCheckBox(QStringLiteral("Display message:"), alarm);
    displayMessage_->setObjectName(QStringLiteral("DisplayMessage"));
    alarmMsg_ = new QPlainTextEdit(alarm);
    alarmMsg_->setObjectName(QStringLiteral("AlarmMsg"));
    alarmMsg_->setFixedHeight(alarmMsg_->fontMetrics().height() * 3 + 12);
    alarmMsg_->setTabChangesFocus(true);
    ag->addWidget(label1, 0, 0);
    ag->addWidget(alarmTime_, 0, 1);
    ag->addWidget(alarmEnabled_, 0, 2);
    ag->addWidget(playWave_, 1, 0);
    ag->addWidget(wavBorder, 1, 1, 1, 2);
    ag->addWidget(displayMessage_, 2, 0, Qt::AlignTop);
    ag->addWidget(alarmMsg_, 2, 1, 1, 2);

    auto* v = new QVBoxLayout(this);
    v->addWidget(windows);
    v->addWidget(alarm);
    // The window is held at the layout's size hint and cannot be resized, so the minimum width
    // below decides how wide it gets.
    v->setSizeConstraint(QLayout::SetFixedSize);
    alarm->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 26);

    // clicked comes from a click and not from setChecked(), so fill() does not trigger it; the
    // busy test also drops clicks made while st_ is busy.
    connect(alarmEnabled_, &QCheckBox::clicked, this, [this](bool checked) {
        if (st_.busy())
            return;
        st_.AlarmBellVisible = checked;
        st_.ui().titleBarChanged();
    });
    // textChanged also fires on setText(), so the busy test is what keeps fill() out. With "7:30"
    // typed the alarm stands at "7:30:00"; with "abc", grown to "abc:00", it stands at "12:00:00",
    // though done() refuses such a text.
    connect(alarmTime_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (st_.busy())
            return;
        // The field keeps what is typed; the alarm counts it as grown at once.
        st_.AlarmBellTag = AlarmTimeFromText(GrowAlarmTimeText(text));
        st_.ui().titleBarChanged();
    });
    connect(alarmTime_, &QLineEdit::editingFinished, this, [this] {
        if (!st_.busy() && alarmTime_->text().size() < 6)
            alarmTime_->setText(GrowAlarmTimeText(alarmTime_->text()));
    });
    // The text is stored without a "!", which fits only a sound that is on. showSoundState()
    // disables the field and the browse button otherwise, so neither can drop the mark.
    connect(wavPath_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!st_.busy())
            st_.S.AlarmSound = text;
    });
    connect(alarmMsg_, &QPlainTextEdit::textChanged, this, [this] {
        if (!st_.busy())
            st_.S.AlarmMsg = alarmMsg_->toPlainText();
    });
    // Only the mark before the stored path changes, "ding.wav" becoming "!ding.wav" when unticked;
    // the field goes on showing the bare path.
    connect(playWave_, &QCheckBox::clicked, this, [this](bool checked) {
        if (st_.busy())
            return;
        st_.S.AlarmSound = SwitchAlarmText(st_.S.AlarmSound, QLatin1Char('!'), checked);
        showSoundState(checked);
    });
    connect(displayMessage_, &QCheckBox::clicked, this, [this](bool checked) {
        if (st_.busy())
            return;
        st_.S.AlarmMsg = SwitchAlarmText(st_.S.AlarmMsg, QLatin1Char('~'), checked);
        showMessageState(checked);
    });
    connect(browse_, &QToolButton::clicked, this, &SetClock::browseWave);
    connect(setTime_, &QPushButton::clicked, this, &SetClock::setSystemTime);
    connect(setDate_, &QPushButton::clicked, this, &SetClock::setSystemDate);
    CentreOnScreenByFrame(this);
}

void SetClock::showSoundState(bool on)
{
    showEnabled(wavPath_, on);
    browse_->setEnabled(on);
}

void SetClock::showMessageState(bool on)
{
    showEnabled(alarmMsg_, on);
}

// Without the busy scope the handlers would write back what is shown: "!ding.wav" appears as
// "ding.wav", and storing that would turn a switched-off sound on. The scope lasts to the end of
// the function.
void SetClock::fill()
{
    const MainWindowState::BusyScope busy(st_);
    alarmEnabled_->setChecked(st_.AlarmBellVisible);
    if (st_.AlarmBellTag.isEmpty())
        st_.AlarmBellTag = TimeText24(QTime::currentTime());
    alarmTime_->setText(st_.AlarmBellTag);
    currentTime_->setText(TimeText24(QTime::currentTime()));
    currentDate_->setText(ClockDateText(QDate::currentDate()));

    const QString& sound = st_.S.AlarmSound;
    const bool soundOn = AlarmSoundOn(sound);
    playWave_->setChecked(soundOn);
    wavPath_->setText(soundOn ? sound : sound.mid(1));
    showSoundState(soundOn);

    const QString& msg = st_.S.AlarmMsg;
    const bool msgOn = AlarmMessageOn(msg);
    displayMessage_->setChecked(msgOn);
    alarmMsg_->setPlainText(msgOn ? msg : msg.mid(1));
    showMessageState(msgOn);
}

// A window already open is not refilled, so an alarm that rings during editing leaves a typed
// system time or date alone.
void SetClock::present(bool ringing)
{
    if (!isVisible())
        fill();
    // Changing a window flag hides a visible window, so this must come before show(), and it is
    // skipped when the hint is already set.
    if (ringing && !(windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
    activateWindow();
    // Opened by the user, the alarm time is what is usually changed.
    if (!ringing) {
        alarmTime_->setFocus();
        alarmTime_->selectAll();
    } else {
        // The focus goes to the window itself, so keys typed as the alarm rings do not land in the
        // alarm time.
        setFocus();
    }
}

// A cancelled or failed dialog leaves the path as it was; a chosen file goes through setText(),
// whose textChanged handler stores it as the alarm sound.
void SetClock::browseWave()
{
    wavPath_->setFocus();
    clsCommonDialog cd(st_.ui());
    cd.hdc = this;
    cd.DialogTitle = QStringLiteral("Choose Wave file");
    cd.Filter = QStringLiteral("Windows waveform (*.wav)|*.WAV");
    cd.flags = 4100;
    cd.InitDir = FolderPart(wavPath_->text());
    if (cd.InitDir.isEmpty())
        cd.InitDir = st_.WindowsFolder.left(3);
    cd.ShowOpen();
    if (cd.APIReturn() != 1 || cd.FileName.isEmpty())
        return;
    wavPath_->setText(cd.FileName);
    wavPath_->setCursorPosition(int(wavPath_->text().size()));
}

// Joins the typed time with today's date, not with the date field: "7:30 PM" becomes 19:30:00
// today. A text that is no time is replaced by the present time and nothing is set.
void SetClock::setSystemTime()
{
    const auto t = ParseClockTime(currentTime_->text());
    if (!t) {
        currentTime_->setText(TimeText24(QTime::currentTime()));
        return;
    }
    setSystemClock(QDateTime(QDate::currentDate(), *t), QStringLiteral("The system time was not set.\n"));
}

void SetClock::setSystemDate()
{
    const auto d = ParseClockDate(currentDate_->text());
    if (!d) {
        currentDate_->setText(ClockDateText(QDate::currentDate()));
        return;
    }
    setSystemClock(QDateTime(*d, QTime::currentTime()), QStringLiteral("The system date was not set.\n"));
}

void SetClock::setSystemClock(const QDateTime& when, const QString& failure)
{
    st_.ui().setBusy(true);
    const QString error = SetSystemDateTime(when);
    st_.ui().setBusy(false);
    if (!error.isEmpty())
        st_.ui().messageBox(failure + error, kTitle, MsgButtons::OkOnly, MsgIcon::Exclamation);
    // The message box or the time service's question for rights may have taken the activation.
    activateWindow();
}

// QDialog's accept(), reject() and close end here, so returning without calling QDialog::done()
// keeps the window open. "25:00" grows to "25:00:00", which is no time: the user is told, the
// present time takes its place, and the next attempt can succeed.
void SetClock::done(int r)
{
    const QString text = GrowAlarmTimeText(alarmTime_->text());
    if (!ParseClockTime(text)) {
        st_.ui().showMessage(QStringLiteral("You entered wrong time!"), false);
        const QString now = TimeText24(QTime::currentTime());
        alarmTime_->setText(now);
        st_.AlarmBellTag = now;
        return;
    }
    // The grown text is kept as typed, "7:30" as "7:30:00", and is put in st_ before the settings
    // are saved from there.
    st_.AlarmBellTag = text;
    SaveSettings(st_);
    st_.ui().titleBarChanged();
    QDialog::done(r);
}

// Escape keeps the edits just as Enter does. Return in the message field does not arrive here,
// because the editor takes it as a new line.
void SetClock::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        done(QDialog::Accepted);
        return;
    }
    QDialog::keyPressEvent(e);
}

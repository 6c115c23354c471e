#pragma once
// The title-bar clock and its alarm without a window: the clock's text, the free-space
// watch of the panels, the alarm at its second, the alarm window's time rules and the
// system date and time set through the desktop's time service. The time comes from the
// caller, so a test can run the clock.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct Settings;

// The 24-hour time text "hh:mm:ss".
QString TimeText24(const QTime& t);
// A time as the user may type it: "7:30", "07:30:05", "7:30 PM". nullopt when it is none.
std::optional<QTime> ParseClockTime(const QString& text);
// A date typed as month-day-year ("12-24-2026", "12/24/2026") or "2026-12-24".
std::optional<QDate> ParseClockDate(const QString& text);
// The date as the alarm window shows it: month-day-year with hyphens.
QString ClockDateText(const QDate& d);

// What the alarm-time field holds after a change: ":00" appended while it is shorter
// than six characters ("7:30" -> "7:30:00", "8" -> "8:00:00").
QString GrowAlarmTimeText(const QString& text);
// The alarm time a field text gives: the text when it is a time, else "12:00:00".
QString AlarmTimeFromText(const QString& text);

// The clock's caption: "hh:mm" unless ShowSeconds is on, then the locale's time.
QString ClockText(const Settings& s, const QTime& now);

// A switched-off sound or message keeps its text behind "!" or "~".
bool AlarmSoundOn(const QString& sound);
bool AlarmMessageOn(const QString& message);
// Turns the sound (or the message) on or off, keeping its text.
QString SwitchAlarmText(const QString& text, QChar off, bool on);

// Whether the alarm second lies after `last` and no later than `now`: a tick late by
// any amount, or one that steps over the second, still rings once; a clock set back
// rings nothing.
bool AlarmDue(const QDateTime& last, const QDateTime& now, const QTime& alarm);

// The main window's timer: the last time text seen, when the alarm was last checked,
// each panel's last free space, and the drive letter whose type each panel last asked
// with whether it was a fixed disk: asking the type reads the mount table, and it only
// changes with the panel's drive.
struct ClockTimer {
    QString lastTimeText;
    QDateTime lastChecked;
    std::array<std::int64_t, 3> lastFree{0, 0, 0};
    std::array<std::optional<QChar>, 3> typedDrive;
    std::array<bool, 3> fixedDrive{false, false, false};
};

// What a tick watches: each panel's drive (index 0 unused), the alarm bell with its time,
// and whom it tells that a panel's free space changed (its info line is drawn again).
struct ClockWatch {
    std::array<QString, 3> drives;
    bool bellVisible = false;
    QString bellTag;
    std::function<void(int)> freeSpaceChanged;
};

// One tick of the timer.
struct ClockTick {
    bool newSecond = false;   // false: nothing else happened
    QString clockText;
    bool ring = false;        // the alarm's second came
};
// Runs a tick at `now`: once per new second it refreshes the panels' free space (fixed
// disks only; a changed figure redraws the info line), gives the clock's text and tells
// whether the alarm rings. Drive failures are swallowed; the next tick tries again.
ClockTick TickClock(const Settings& s, const ClockWatch& watch, ClockTimer& timer, const QDateTime& now);

// The alarm's sound and message: plays the sound without waiting (a wave file, or an
// event sound name) unless it is switched off; gives the message to show, "" for none.
QString RingAlarm(const Settings& s);

// Sets the system clock through the desktop's time service (timedatectl, which asks for
// the rights it needs). "" when it was set; otherwise what the service answered.
QString SetSystemDateTime(const QDateTime& when);

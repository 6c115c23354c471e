/*
 * Reads and formats clock times and dates, does the title bar clock's work for each new second,
 * and sounds the alarm. TickClock relies on the caller passing the same ClockTimer every time: it
 * holds the last second seen, the last check and what is known of both drives. From these it
 * decides through ParseClockTime and AlarmDue whether to ring; RingAlarm plays the sound and hands
 * back the message text.
 */
#include "Clock.h"

#include "panels/InfoLine.h"
#include "core/Helpers.h"
#include "core/Settings.h"

#include "platform/Process.h"
#include "platform/Sound.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

QString TimeText24(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QTime> ParseClockTime(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int min = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // A bare number is no time; "7 PM" is.
    if (m.captured(2).isEmpty() && m.captured(4).isEmpty())
        return std::nullopt;
    if (!m.captured(4).isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        const bool pm = m.captured(4).toUpper() == QLatin1String("PM");
        // The remainder maps 12 to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
        // and 7 PM gives 19.
        h = h % 12 + (pm ? 12 : 0);
    }
    // The pattern only limits the number of digits; values such as 24:00 or 10:75 are refused
    // here.
    const QTime t(h, min, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> ParseClockDate(const QString& text)
{
    // Month first, so 3/14/2024 is 14 March; a leading four-digit year is accepted with dashes
    // only.
    static const QRegularExpression mdy(QStringLiteral(R"(^\s*(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})\s*$)"));
    static const QRegularExpression ymd(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)"));
    QDate d;
    if (const auto m = mdy.match(text); m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    else if (const auto m2 = ymd.match(text); m2.hasMatch())
        d = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    // Catches text that fits neither pattern, since d is then still null, as well as impossible
    // dates such as 02-30-2024.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString ClockDateText(const QDate& d)
{
    return d.toString(QStringLiteral("MM-dd-yyyy"));
}

QString GrowAlarmTimeText(const QString& text)
{
    QString t = text;
    // Adds the missing parts: "7" grows to "7:00" and then "7:00:00", while "07:30" needs one
    // round.
    while (t.size() < 6)
        t += QStringLiteral(":00");
    return t;
}

QString AlarmTimeFromText(const QString& text)
{
    // Valid text is returned as typed, so "7 PM" is not rewritten.
    return ParseClockTime(text) ? text : QStringLiteral("12:00:00");
}

QString ClockText(const Settings& s, const QTime& now)
{
    if (!s.ShowSeconds)
        return TimeText24(now).left(5);
    // The locale's full time, without the zone name a title-bar clock has no room for.
    QString format = LongTimeFormat(QLocale::system());
    // Seconds are wanted on this path, so a locale format without them is replaced.
    if (!format.contains(QLatin1Char('s')))
        format = QStringLiteral("HH:mm:ss");
    return QLocale::system().toString(now, format);
}

bool AlarmSoundOn(const QString& sound)
{
    return !sound.isEmpty() && !sound.contains(QLatin1Char('!'));
}

bool AlarmMessageOn(const QString& message)
{
    return !message.isEmpty() && !message.contains(QLatin1Char('~'));
}

QString SwitchAlarmText(const QString& text, QChar off, bool on)
{
    // The mark in front switches an entry off without losing it: "!ding.wav" becomes "ding.wav"
    // when switched on and gets the mark back when switched off. Empty text stays empty, as it
    // already counts as off.
    if (on)
        return text.startsWith(off) ? text.mid(1) : text;
    if (text.isEmpty() || text.startsWith(off))
        return text;
    return off + text;
}

bool AlarmDue(const QDateTime& last, const QDateTime& now, const QTime& alarm)
{
    // The first check has no earlier time to compare with, and a clock that was set back must not
    // ring.
    if (!last.isValid() || !now.isValid() || now <= last)
        return false;
    // The first alarm second after `last`.
    QDateTime next(last.date(), alarm, last.timeZone());
    // The span excludes last and includes now, so a late tick still rings, and only once. From
    // 06:59:58 to 07:00:01 a 07:00:00 alarm is due; at the next tick last is 07:00:01 and the
    // alarm moves to tomorrow.
    if (next <= last)
        next = next.addDays(1);
    return next <= now;
}

ClockTick TickClock(const Settings& s, const ClockWatch& watch, ClockTimer& timer, const QDateTime& now)
{
    ClockTick tick;
    const QString text = TimeText24(now.time());
    // Further calls within the same second end here. A time earlier than the last check goes on
    // even if the text matches, so that lastChecked follows a clock that was set back.
    if (text == timer.lastTimeText && timer.lastChecked.isValid() && now >= timer.lastChecked)
        return tick;
    tick.newSecond = true;

    for (int p : {1, 2}) {
        const QString& drive = watch.drives[std::size_t(p)];
        const QChar letter = DriveLetter(drive);
        // The drive type is looked up only when the panel's drive letter changes, not every
        // second.
        if (timer.typedDrive[std::size_t(p)] != letter) {
            const QString type = DriveTypeCode(drive);
            timer.fixedDrive[std::size_t(p)] = type == QLatin1String("3");
            // A drive without its root yet, or of no known type, is asked again next tick.
            const bool known = type != QLatin1String("0") && type != QLatin1String("1");
            timer.typedDrive[std::size_t(p)] = known ? std::optional<QChar>(letter) : std::nullopt;
        }
        if (!timer.fixedDrive[std::size_t(p)])
            continue;
        const std::int64_t free = DriveFreeBytes(drive);
        if (free != timer.lastFree[std::size_t(p)]) {
            timer.lastFree[std::size_t(p)] = free;
            if (watch.freeSpaceChanged)
                watch.freeSpaceChanged(p);
        }
    }

    tick.clockText = ClockText(s, now.time());
    timer.lastTimeText = text;
    const QDateTime last = timer.lastChecked;
    // Moved on even while the bell is hidden; otherwise showing it later would ring for an alarm
    // time already past. The old value is kept in last for AlarmDue.
    timer.lastChecked = now;
    if (watch.bellVisible) {
        if (const auto alarm = ParseClockTime(watch.bellTag))
            tick.ring = AlarmDue(last, now, *alarm);
    }
    return tick;
}

QString RingAlarm(const Settings& s)
{
    const QString& sound = s.AlarmSound;
    if (AlarmSoundOn(sound)) {
        // A name with a folder or a ".wav" is a wave file; anything else a sound event.
        if (sound.contains(QLatin1Char('\\')) || sound.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            platform::sound::playFile(sound);
        else
            platform::sound::playEvent(sound);
    }
    // The message does not depend on the sound: either can be off alone, and an empty result means
    // there is nothing to show.
    return AlarmMessageOn(s.AlarmMsg) ? s.AlarmMsg : QString();
}

QString SetSystemDateTime(const QDateTime& when)
{
    // The service may ask for a password first; give the user time for it.
    const platform::process::ToolResult r = platform::process::runTool(
        QStringLiteral("timedatectl"),
        {QStringLiteral("set-time"), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, 120000);
    if (r.exitCode == 0)
        return QString();
    // An empty result means success, so a failure without output needs a text of its own.
    return r.output.isEmpty() ? QStringLiteral("The system clock could not be set.") : r.output;
}

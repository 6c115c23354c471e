// The title-bar clock and its alarm without a window: the alarm window's time rules, the
// alarm ringing once at its second against a clock the test runs (late and skipped ticks,
// a clock set back, the next day), the free-space watch following a panel's drive, the sound
// and message switches, and the system time set through a stand-in for the desktop's time
// service.
#include "FakePrograms.h"
#include "Sandbox.h"
#include "ScriptedPort.h"

#include "panels/InfoLine.h"
#include "tools/clock/Clock.h"

#include "platform/Fs.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

namespace {

QDateTime at(const char* time, int day = 20)
{
    return QDateTime(QDate(2026, 12, day), QTime::fromString(QString::fromLatin1(time), "HH:mm:ss.zzz"),
                     QTimeZone::utc());
}

TEST(AlarmTimeText, GrowsShortTextsAndFallsBackToNoon)
{
    const struct {
        const char* typed;
        const char* grown;
        const char* alarm;
    } cases[] = {
        {"7:30", "7:30:00", "7:30:00"},
        {"8", "8:00:00", "8:00:00"},
        {"", ":00:00", "12:00:00"},
        {"07:30:15", "07:30:15", "07:30:15"},
        {"abc", "abc:00", "12:00:00"},
        {"25:00", "25:00:00", "12:00:00"},
        {"7:61:00", "7:61:00", "12:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrowAlarmTimeText(c.typed), c.grown) << c.typed;
        EXPECT_EQ(AlarmTimeFromText(GrowAlarmTimeText(c.typed)), c.alarm) << c.typed;
    }
}

TEST(AlarmTimeText, ParsesTimesAndDates)
{
    EXPECT_EQ(ParseClockTime("7:30 PM"), QTime(19, 30));
    EXPECT_EQ(ParseClockTime("12:05 am"), QTime(0, 5));
    EXPECT_EQ(ParseClockTime(" 23:59:59 "), QTime(23, 59, 59));
    EXPECT_FALSE(ParseClockTime("7"));
    EXPECT_FALSE(ParseClockTime("13:00 PM"));
    EXPECT_FALSE(ParseClockTime("7:30:00:00"));
    EXPECT_EQ(ParseClockDate("12-24-2026"), QDate(2026, 12, 24));
    EXPECT_EQ(ParseClockDate("2026-12-24"), QDate(2026, 12, 24));
    EXPECT_FALSE(ParseClockDate("02-30-2026"));
    EXPECT_FALSE(ParseClockDate("24.12.26"));
    EXPECT_EQ(ClockDateText(QDate(2026, 1, 2)), "01-02-2026");
}

TEST(AlarmDue, RingsOnceForTheSecondItStepsOver)
{
    const QTime alarm(7, 30, 0);
    const struct {
        const char *last, *now;
        bool due;
    } cases[] = {
        {"07:29:59.500", "07:30:00.450", true},    // the usual tick
        {"07:30:00.450", "07:30:01.400", false},   // the next one: already rung
        {"07:29:58.000", "07:30:04.000", true},    // a busy machine skipped the second
        {"07:29:59.999", "07:30:00.000", true},    // exactly on it
        {"07:30:00.000", "07:30:00.900", false},   // on it at the last tick
        {"07:31:00.000", "07:29:00.000", false},   // the clock was set back
        {"07:00:00.000", "07:29:59.999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlarmDue(at(c.last), at(c.now), alarm), c.due) << c.last << " -> " << c.now;
    // Over midnight, and again the next day.
    EXPECT_TRUE(AlarmDue(at("23:59:59.900"), at("00:00:00.100", 21), QTime(0, 0)));
    EXPECT_TRUE(AlarmDue(at("07:29:59.900"), at("07:30:00.100", 21), alarm));
    EXPECT_FALSE(AlarmDue(QDateTime(), at("07:30:00.100"), alarm));
}

class ClockTickTest : public ::testing::Test {
protected:
    ClockTickTest()
    {
        st.Ui = &ui;
        st.S.ShowSeconds = true;
        st.AlarmBellVisible = true;
        st.AlarmBellTag = "07:30:00";
    }
    // What the main window's timer hands a tick: the panels' drives and the alarm bell.
    ClockWatch watch()
    {
        ClockWatch w;
        w.drives = {QString(), st.Panel[1].PanelDrive, st.Panel[2].PanelDrive};
        w.bellVisible = st.AlarmBellVisible;
        w.bellTag = st.AlarmBellTag;
        w.freeSpaceChanged = [this](int p) { UpdateInfoLine(st, p); };
        return w;
    }
    // Ticks every step milliseconds from `from` for `count` ticks; the rings counted.
    int run(const char* from, int step, int count)
    {
        int rings = 0;
        QDateTime t = at(from);
        for (int i = 0; i < count; ++i, t = t.addMSecs(step))
            rings += TickClock(st.S, watch(), timer, t).ring ? 1 : 0;
        return rings;
    }
    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
    ClockTimer timer;
};

TEST_F(ClockTickTest, TheAlarmRingsOnceAtItsSecond)
{
    EXPECT_EQ(run("07:29:50.000", 950, 20), 1);
    // A second run the same day rings nothing more; the next day it rings again.
    EXPECT_EQ(run("07:30:10.000", 950, 10), 0);
    QDateTime t = at("07:29:59.700", 21);
    int rings = 0;
    for (int i = 0; i < 3; ++i, t = t.addMSecs(950))
        rings += TickClock(st.S, watch(), timer, t).ring ? 1 : 0;
    EXPECT_EQ(rings, 1);
}

TEST_F(ClockTickTest, ABusyMachineStillRingsAndAStartAfterTheSecondDoesNot)
{
    // The very first tick after the start has nothing to compare with.
    EXPECT_FALSE(TickClock(st.S, watch(), timer, at("07:30:00.100")).ring);
    timer = ClockTimer();
    TickClock(st.S, watch(), timer, at("07:29:57.000"));
    EXPECT_TRUE(TickClock(st.S, watch(), timer, at("07:30:09.000")).ring);
}

TEST_F(ClockTickTest, NoBellOrABadTimeRingsNothing)
{
    st.AlarmBellVisible = false;
    EXPECT_EQ(run("07:29:58.000", 950, 6), 0);
    st.AlarmBellVisible = true;
    st.AlarmBellTag = "abc";
    timer = ClockTimer();
    EXPECT_EQ(run("07:29:58.000", 950, 6), 0);
}

TEST_F(ClockTickTest, TheClockTextAndNewSeconds)
{
    st.S.ShowSeconds = false;
    EXPECT_EQ(TickClock(st.S, watch(), timer, at("09:05:59.000")).clockText, "09:05");
    // The same second again is no new tick.
    EXPECT_FALSE(TickClock(st.S, watch(), timer, at("09:05:59.900")).newSecond);
    st.S.ShowSeconds = true;
    EXPECT_EQ(ClockText(st.S, QTime(9, 5, 59)), "09:05:59");
}

TEST_F(ClockTickTest, APanelMovedToAnotherDriveIsWatchedByThatDrivesType)
{
    if (platform::fs::driveType('C') != platform::fs::DriveFixed)
        GTEST_SKIP() << "the sandbox drive is no fixed disk here";
    QDateTime t = at("10:00:00.000");
    // Whether a tick on drive d polls panel 1's free space (fixed disks only).
    const auto watched = [&](const char* d) {
        st.Panel[1].PanelDrive = d;
        timer.lastFree[1] = -1;   // any figure a poll replaces
        TickClock(st.S, watch(), timer, t);
        t = t.addSecs(1);
        return timer.lastFree[1] != -1;
    };
    EXPECT_FALSE(watched("Q"));   // no such drive
    EXPECT_TRUE(watched("C"));
    EXPECT_TRUE(watched("C"));
    EXPECT_FALSE(watched("Q"));
    EXPECT_TRUE(watched("C"));
}

// The main window redraws a panel's info line when a tick finds its free space changed:
// only that panel's, and only once a second.
TEST_F(ClockTickTest, AChangedFreeSpaceIsToldForItsPanelOnly)
{
    if (platform::fs::driveType('C') != platform::fs::DriveFixed)
        GTEST_SKIP() << "the sandbox drive is no fixed disk here";
    st.Panel[1].PanelDrive = "C";
    st.Panel[2].PanelDrive = "Q";   // no such drive: never polled
    QDateTime t = at("10:00:00.000");
    QList<int> told;
    const auto tick = [&] {
        ClockWatch w = watch();
        w.freeSpaceChanged = [&](int p) { told << p; };
        TickClock(st.S, w, timer, t);
        t = t.addSecs(1);
    };
    timer.lastFree[1] = -1;   // any figure a poll replaces
    tick();
    EXPECT_EQ(told, QList<int>{1});
    // A tick within the same second polls nothing.
    told.clear();
    timer.lastFree[1] = -1;
    t = t.addSecs(-1);
    tick();
    EXPECT_TRUE(told.isEmpty());
}

class RingTest : public ClockTickTest {
protected:
    RingTest()
    {
        platform::sound::setMuted(true);
        platform::sound::clearRecentRequests();
    }
};

TEST_F(RingTest, SoundAndMessageFollowTheirSwitches)
{
    const struct {
        const char *sound, *msg;
        QStringList played;
        const char* shown;
    } cases[] = {
        {"C:\\A.WAV", "Wake up", {"file:C:\\A.WAV"}, "Wake up"},
        {"SystemStart", "It's alarm time!", {"event:SystemStart"}, "It's alarm time!"},
        {"!C:\\A.WAV", "~Wake up", {}, ""},
        {"C:\\WAV!S\\A.WAV", "Wake~up", {}, ""},
        {"", "", {}, ""},
    };
    for (const auto& c : cases) {
        platform::sound::clearRecentRequests();
        st.S.AlarmSound = c.sound;
        st.S.AlarmMsg = c.msg;
        EXPECT_EQ(RingAlarm(st.S), c.shown) << c.sound;
        EXPECT_EQ(platform::sound::recentRequests(), c.played) << c.sound;
    }
}

TEST(AlarmSwitch, KeepsTheTextBehindItsMark)
{
    EXPECT_EQ(SwitchAlarmText("C:\\A.WAV", '!', false), "!C:\\A.WAV");
    EXPECT_EQ(SwitchAlarmText("!C:\\A.WAV", '!', true), "C:\\A.WAV");
    EXPECT_EQ(SwitchAlarmText("!C:\\A.WAV", '!', false), "!C:\\A.WAV");
    EXPECT_EQ(SwitchAlarmText("", '~', false), "");
    EXPECT_EQ(SwitchAlarmText("Hi", '~', false), "~Hi");
}

TEST(SystemTime, GoesThroughTheTimeServiceAndReportsARefusal)
{
    Sandbox sb;
    const QString bin = sb.dir.filePath("bin"), log = sb.dir.filePath("args");
    PathFirst path(bin);
    const QDateTime when(QDate(2026, 12, 24), QTime(7, 30, 5));

    writeTimeService(bin, log, "Failed to set time: Access denied", 1);
    EXPECT_EQ(SetSystemDateTime(when), "Failed to set time: Access denied");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "set-time\n2026-12-24 07:30:05\n");
    f.close();

    writeTimeService(bin, log, "", 0);
    EXPECT_EQ(SetSystemDateTime(when), "");
}

TEST(SystemTime, AMissingServiceIsReported)
{
    Sandbox sb;
    const QByteArray old = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(sb.dir.filePath("nothing")));
    const QString error = SetSystemDateTime(QDateTime::currentDateTime());
    qputenv("PATH", old);
    EXPECT_EQ(error, "timedatectl is not installed");
}

} // namespace

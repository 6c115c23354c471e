// The sound player's logic on a media device double with a fake clock (wave, MIDI, CD
// tracks, the knob and the bar, looping, failures, closing), its window offscreen, and
// the real device on a wave file the test writes.
#include "PictureFixtures.h"
#include "MainWindowFixture.h"
#include "ScriptedPort.h"
#include "Watchdog.h"

#include "tools/player/SoundPlayer.h"
#include "settings/Settings.h"
#include "tools/player/ui/Player.h"
#include "settings/ui/SettingsDialog.h"
#include "startup/ui/SettingsPeers.h"

#include "platform/media/QtMediaDevice.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QTest>

#include "../../shared/ChildRun.h"

#include <sys/stat.h>

#include <map>
#include <unistd.h>

namespace {

using namespace answers;

// Plays in fake time: advance() moves the clock, calls the status at the update interval
// and completes a file at its end. A CD runs on past a track, as the real drive does.
struct FakeDevice : platform::MediaDevice {
    int modeValue = NotOpen;
    std::int64_t pos = 0, len = 2500;
    std::map<int, std::pair<std::int64_t, std::int64_t>> tracks;   // start, length
    QStringList log;
    QString refusal;    // set: Open fails with this text

    void command(const QString& word) override
    {
        log << word;
        const QString w = word.toLower();
        if (w == "open") {
            if (refusal.isEmpty())
                modeValue = Stopped;
        } else if (w == "play" && modeValue != NotOpen) {
            if (From >= 0)
                pos = From;
            From = -1;
            modeValue = Playing;
        } else if (w == "stop" && modeValue != NotOpen) {
            modeValue = Stopped;
        } else if (w == "close") {
            modeValue = NotOpen;
        }
    }
    int mode() const override { return modeValue; }
    std::int64_t length() const override { return DeviceType == "CDAudio" ? 3600000 : len; }
    std::int64_t position() const override { return pos; }
    std::int64_t trackLength(int t) const override { return tracks.at(t).second; }
    std::int64_t trackPosition(int t) const override { return tracks.at(t).first; }
    QString errorMessage() const override { return refusal; }

    void advance(std::int64_t ms)
    {
        for (std::int64_t t = 0; t < ms; t += UpdateInterval) {
            if (modeValue != Playing)
                return;
            pos += UpdateInterval;
            if (DeviceType != "CDAudio" && pos >= len) {
                pos = len;
                modeValue = Stopped;
                onDone(Successful);
                continue;
            }
            onStatus();
        }
    }
};

class PlayerLogic : public ::testing::Test {
protected:
    PlayerLogic()
    {
        st.Ui = &ui;
        st.ManagerMode = true;
        player.Bar = QRect(49, 45, 106, 4);
        player.slideIn = [this] { ++slides; };
        player.showCentred = [this] { ++centred; };
        player.unload = [this] { ++unloads; };
        dev.tracks = {{3, {600000, 185120}}, {7, {900000, 60000}}};
    }
    int knobAt(std::int64_t pos, std::int64_t len) const
    {
        return 49 - 3 + int(player.Bar.width() * pos / len);
    }

    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
    FakeDevice dev;
    SoundPlayer player{ui, st.Tools, dev};
    int slides = 0, centred = 0, unloads = 0;
};

TEST(PlayerTimeText, MinutesSecondsAndMilliseconds)
{
    EXPECT_EQ(PlayerTimeText(185120), "3:05:120");
    EXPECT_EQ(PlayerTimeText(2500), "0:02:500");
    EXPECT_EQ(PlayerTimeText(0), "0:00:000");
    EXPECT_EQ(PlayerTimeText(3600000), "60:00:000");
}

TEST_F(PlayerLogic, WaveFilePlaysShowsTimeAndEnds)
{
    st.Tools.ToolFilePath = "C:\\SND\\song.wav";
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(dev.DeviceType, "WaveAudio");
    EXPECT_EQ(dev.UpdateInterval, 100);
    EXPECT_EQ(dev.FileName, "C:\\SND\\song.wav");
    EXPECT_EQ(st.Tools.CdTrack, 0);
    EXPECT_TRUE(st.Tools.PlayerActive);
    EXPECT_EQ(dev.log, QStringList({"Open", "Play"}));
    EXPECT_EQ(player.MediaLen, "0:02:500");
    EXPECT_EQ(player.ButtonCaption, "Stop");
    EXPECT_EQ(player.ButtonTip, "Stop C:\\SND\\song.wav");
    EXPECT_EQ(QPoint(player.KnobLeft, player.KnobTop), QPoint(46, 40));
    EXPECT_EQ(slides, 1);

    dev.advance(1000);
    EXPECT_EQ(player.CurrentPos, "0:01:000");
    EXPECT_EQ(player.KnobLeft, knobAt(1000, 2500));
    // Minimised: the time is not shown meanwhile.
    player.Minimised = true;
    dev.advance(500);
    EXPECT_EQ(player.CurrentPos, "0:01:000");
    player.Minimised = false;

    dev.advance(2000);
    EXPECT_EQ(player.ButtonCaption, "Play");
    EXPECT_EQ(player.CurrentPos, "00:00:00");
    EXPECT_EQ(player.KnobLeft, 46);
    EXPECT_EQ(player.ButtonTip, "Play C:\\SND\\song.wav");

    // Play again from the start, with the loop switch on: it starts over at the end.
    player.Loop = true;
    dev.From = 0;
    player.toggle();
    EXPECT_EQ(dev.log.last(), "play");
    dev.log.clear();
    dev.advance(2600);
    EXPECT_EQ(dev.log, QStringList({"Stop", "Play"}));
    EXPECT_EQ(dev.modeValue, platform::MediaDevice::Playing);
    EXPECT_EQ(player.ButtonCaption, "Stop");

    // A second file in the open player: the first is stopped and closed, no new slide.
    st.Tools.ToolFilePath = "C:\\SND\\tune.RMI";
    dev.log.clear();
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(dev.log, QStringList({"Stop", "Close", "Open", "Play"}));
    EXPECT_EQ(dev.DeviceType, "Sequencer");
    EXPECT_EQ(slides, 1);
}

TEST_F(PlayerLogic, CdTrackStopsAtItsEndAndLoopsToItsStart)
{
    st.Tools.ToolFilePath = "D:\\Track03.cda";
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(dev.DeviceType, "CDAudio");
    EXPECT_EQ(dev.UpdateInterval, 1000);
    EXPECT_EQ(dev.FileName, "");
    EXPECT_EQ(st.Tools.CdTrack, 3);
    EXPECT_EQ(dev.pos, 600000);                 // played from the track's start
    EXPECT_EQ(player.MediaLen, "3:05:120");
    EXPECT_EQ(player.ButtonTip, "Stop track 3");
    EXPECT_EQ(centred, 1);
    EXPECT_EQ(slides, 0);

    dev.advance(60000);
    EXPECT_EQ(player.CurrentPos, "1:00:000");
    dev.advance(130000);
    EXPECT_EQ(dev.modeValue, platform::MediaDevice::Stopped);
    EXPECT_EQ(player.ButtonCaption, "Play");
    EXPECT_EQ(dev.From, 600000);               // the next play starts at the track

    player.Loop = true;
    player.toggle();
    dev.advance(190000);
    EXPECT_EQ(dev.modeValue, platform::MediaDevice::Playing);
    EXPECT_LT(dev.pos, 600000 + 10000);        // back at the track's start

    // Track07.cda: the number between the fifth character and the dot.
    st.Tools.ToolFilePath = "D:\\Track07.cda";
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(st.Tools.CdTrack, 7);
}

TEST_F(PlayerLogic, KnobDragsOnlyWhenStoppedAndTheBarJumps)
{
    st.Tools.ToolFilePath = "C:\\SND\\song.wav";
    dev.len = 10600;
    ASSERT_TRUE(player.Initiate());
    const int knobMid = player.KnobLeft + 3, knobY = player.KnobTop + 7;
    // While playing the knob does not move under the pointer.
    EXPECT_FALSE(player.press(knobMid, knobY));
    EXPECT_FALSE(player.draggingKnob());
    player.release(knobMid, knobY);

    player.toggle();
    ASSERT_EQ(player.ButtonCaption, "Play");
    dev.log.clear();
    EXPECT_FALSE(player.press(knobMid, knobY));
    EXPECT_TRUE(player.draggingKnob());
    EXPECT_EQ(player.ButtonCaption, "Seek");
    player.move(49 + 53, knobY);               // half the bar: 106 pixels wide
    EXPECT_EQ(player.KnobLeft, 99);
    EXPECT_EQ(player.CurrentPos, "0:05:300");
    player.move(500, knobY);                   // beyond the bar: stays
    EXPECT_EQ(player.KnobLeft, 99);
    player.release(500, knobY);
    EXPECT_EQ(dev.log, QStringList({"Play"}));
    EXPECT_EQ(dev.pos, 5300);
    EXPECT_EQ(player.ButtonCaption, "Stop");

    // A click on the bar beside the knob jumps there and plays.
    player.press(49 + 106 / 4 + 3, 46);
    EXPECT_EQ(dev.pos, 10600 * 29 / 106);
    EXPECT_EQ(dev.log.last(), "Play");
    // Far from the bar: the window is dragged.
    EXPECT_TRUE(player.press(20, 5));
}

TEST_F(PlayerLogic, AFileTheDeviceRefusesIsReportedAndUnloads)
{
    st.Tools.ToolFilePath = "C:\\SND\\fake.wav";
    dev.refusal = "fake.wav is not a wave sound file.";
    ui.expectBox("fake.wav is not a wave sound file.", "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_FALSE(player.Initiate());
    EXPECT_TRUE(ui.script.empty());
    EXPECT_FALSE(st.Tools.PlayerActive);
    EXPECT_EQ(unloads, 1);
}

TEST_F(PlayerLogic, DroppedTextFileReopensThePreviousDevice)
{
    st.Tools.ToolFilePath = "C:\\SND\\tune.mid";
    ASSERT_TRUE(player.Initiate());
    st.Tools.ToolFilePath = "C:\\notes.txt";
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(dev.DeviceType, "Sequencer");
    EXPECT_EQ(dev.FileName, "C:\\SND\\tune.mid");
}

TEST_F(PlayerLogic, ClosingWhileACdPlaysCanLeaveItPlaying)
{
    st.Tools.ToolFilePath = "D:\\Track03.cda";
    ASSERT_TRUE(player.Initiate());
    dev.log.clear();
    ui.expectBox("Leave CD playing?", "Stop playing CD on exit", YesNo, Q, Yes);
    player.close();
    EXPECT_TRUE(dev.log.isEmpty());
    EXPECT_EQ(dev.modeValue, platform::MediaDevice::Playing);
    EXPECT_TRUE(st.Tools.PlayerActive);
    // The next track stops the CD before opening.
    st.Tools.ToolFilePath = "D:\\Track07.cda";
    ASSERT_TRUE(player.Initiate());
    EXPECT_EQ(dev.log, QStringList({"Stop", "Close", "Open", "Play"}));
    EXPECT_EQ(centred, 2);
    // A file: closed without a question.
    st.Tools.ToolFilePath = "C:\\SND\\song.wav";
    ASSERT_TRUE(player.Initiate());
    dev.log.clear();
    player.close();
    EXPECT_EQ(dev.log, QStringList({"Stop", "Close"}));
    EXPECT_TRUE(ui.script.empty());
}

class PlayerWindow : public PlayerLogic {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_player_tests"); }
};

TEST_F(PlayerWindow, KeysButtonsAndInitiateWhenOpen)
{
    auto owned = std::make_unique<FakeDevice>();
    FakeDevice* fake = owned.get();
    st.Tools.ToolFilePath = "C:\\SND\\song.wav";
    auto* w = new Player(ui, st.Tools, st.S, st.ManagerMode, nullptr, std::move(owned));
    ASSERT_TRUE(w->load());
    EXPECT_EQ(w->windowTitle(), "Vandor Sound player");
    EXPECT_EQ(w->size(), QSize(160, 59));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mediaLen()->text(), "0:02:500");
    EXPECT_EQ(w->mediaLen()->geometry().x() + w->mediaLen()->width(), w->width() - 9);
    EXPECT_EQ(w->button()->text(), "Stop");
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(w->button()->text(), "Play");
    QTest::keyClick(w, Qt::Key_L);
    EXPECT_TRUE(w->loopBox()->isChecked());
    EXPECT_TRUE(w->logic().Loop);
    QTest::mouseClick(w->button(), Qt::LeftButton);
    EXPECT_EQ(w->button()->text(), "Stop");

    // Opening another file while the player is loaded reuses it.
    st.Tools.ToolFilePath = "C:\\SND\\other.wav";
    fake->log.clear();
    EXPECT_TRUE(Player::play(ui, st.Tools, st.S, st.ManagerMode, nullptr));
    EXPECT_EQ(Player::current(), w);
    EXPECT_EQ(fake->log, QStringList({"Stop", "Close", "Open", "Play"}));

    // A file dropped on it: accepted as a copy and played; text is refused on the way.
    sb.makeFolder("SND");
    sb.makeFile("SND/dropped.mid", "MThd");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(sb.host("SND/dropped.mid"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &drop);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\SND\\dropped.mid");
    EXPECT_EQ(fake->DeviceType, "Sequencer");
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(st.Tools.PlayerActive);             // hidden, not unloaded
    delete w;
    EXPECT_FALSE(st.Tools.PlayerActive);
    EXPECT_EQ(Player::current(), nullptr);
}

// A wave file of 2.5 seconds of silence, 8 kHz mono 16 bits.
QByteArray waveFile(int ms)
{
    const quint32 rate = 8000, bytes = rate * 2 * quint32(ms) / 1000;
    QByteArray b("RIFF");
    fixtures::put32(b, 36 + bytes);
    b += "WAVEfmt ";
    fixtures::put32(b, 16);
    fixtures::put16(b, 1); fixtures::put16(b, 1);
    fixtures::put32(b, rate); fixtures::put32(b, rate * 2);
    fixtures::put16(b, 2); fixtures::put16(b, 16);
    b += "data";
    fixtures::put32(b, bytes);
    return b + QByteArray(int(bytes), '\0');
}

// A MIDI file of one note held for a second (120 beats a minute, 480 ticks a beat).
QByteArray midiFile()
{
    const QByteArray track("\x00\x90\x3C\x64" "\x83\x60\x80\x3C\x40" "\x00\xFF\x2F\x00", 13);
    QByteArray b("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);
    b += "MTrk";
    b += QByteArray("\0\0\0", 3) + char(track.size());
    return b + track;
}

// The settings dialog's closing steps close a player that has a file open.
TEST_F(PlayerWindow, ClosingTheSettingsDialogClosesThePlayer)
{
    auto owned = std::make_unique<FakeDevice>();
    FakeDevice* fake = owned.get();
    st.Tools.ToolFilePath = "C:\\SND\\song.wav";
    auto* w = new Player(ui, st.Tools, st.S, st.ManagerMode, nullptr, std::move(owned));
    ASSERT_TRUE(w->load());
    LoadSettings(st);
    SettingsDialog dlg(st, StandardSettingsPeers(st));
    dlg.present();
    fake->log.clear();
    dlg.ok();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(fake->log, QStringList({"Stop", "Close"}));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PlayerWindow, RealDeviceOpensAMidiFile)
{
    sb.makeFolder("SND");
    sb.makeFile("SND/tune.mid", midiFile());
    platform::QtMediaDevice device;
    device.DeviceType = "Sequencer";
    device.FileName = "C:\\SND\\tune.mid";
    device.command("Open");
    ASSERT_NE(device.mode(), platform::MediaDevice::NotOpen) << device.errorMessage().toStdString();
    EXPECT_GT(device.length(), 0);
    device.command("Close");
}

// A FIFO named like a sound is refused at once, never read (in a child with a deadline).
TEST_F(PlayerWindow, RealDeviceRefusesAFifoWithoutWaiting)
{
    sb.makeFolder("SND");
    ASSERT_EQ(::mkfifo(QFile::encodeName(sb.host("SND/pipe.wav")).constData(), 0600), 0);
    // Made before the child: a media player's own threads do not come along into it.
    platform::QtMediaDevice device;
    const childrun::Outcome out = childrun::run([&] {
        device.DeviceType = "WaveAudio";
        device.FileName = "C:\\SND\\pipe.wav";
        device.command("Open");
        return device.mode() == platform::MediaDevice::NotOpen
                       && device.errorMessage() == "C:\\SND\\pipe.wav is not a regular file."
                   ? 0 : 1;
    });
    ASSERT_TRUE(out.finished) << "the player waited on the FIFO";
    EXPECT_EQ(out.code, 0);
}

TEST_F(PlayerWindow, RealDeviceOpensAWaveAndRefusesAFakeOne)
{
    sb.makeFolder("SND");
    sb.makeFile("SND/song.wav", waveFile(2500));
    sb.makeFile("SND/fake.wav", "this is text, not sound");
    platform::QtMediaDevice device;
    device.DeviceType = "WaveAudio";
    device.FileName = "C:\\SND\\fake.wav";
    device.command("Open");
    EXPECT_EQ(device.mode(), platform::MediaDevice::NotOpen);
    EXPECT_EQ(device.errorMessage(), "C:\\SND\\fake.wav is not a wave sound file.");

    device.FileName = "C:\\SND\\song.wav";
    device.command("Open");
    ASSERT_NE(device.mode(), platform::MediaDevice::NotOpen) << device.errorMessage().toStdString();
    EXPECT_NEAR(double(device.length()), 2500.0, 50.0);
    // Without a sound card it still plays, and time passes.
    device.UpdateInterval = 100;
    int statuses = 0;
    device.onStatus = [&] { ++statuses; };
    device.From = 0;
    device.command("Play");
    QElapsedTimer t;
    t.start();
    while (device.position() < 300 && t.elapsed() < 5000)
        QTest::qWait(50);
    EXPECT_GE(device.position(), 300);
    EXPECT_GT(statuses, 0);
    device.command("Stop");
    device.command("Close");
    EXPECT_EQ(device.mode(), platform::MediaDevice::NotOpen);
}

TEST_F(PlayerWindow, RealDeviceRefusesWhatIsNotARegularFileWithoutBlocking)
{
    sb.makeFolder("SND");
    const QByteArray fifo = QFile::encodeName(sb.host("SND/a.wav"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(sb.host("SND/zero.mid")).constData()), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"WaveAudio", "C:\\SND\\a.wav"},
        {"Sequencer", "C:\\SND\\zero.mid"},
    };
    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(name);
        platform::QtMediaDevice device;
        device.DeviceType = type;
        device.FileName = name;
        {
            Watchdog watchdog(std::chrono::seconds(20), std::string("opening ") + name);
            device.command("Open");
        }
        EXPECT_EQ(device.mode(), platform::MediaDevice::NotOpen);
        EXPECT_EQ(device.errorMessage(), QString(name) + " is not a regular file.");
    }
}

} // namespace

/*
 * Drives one media device and keeps the texts and knob position that the window draws. Initiate
 * chooses the device from ToolFilePath, opens it and starts playing; after that the device's
 * callbacks lead to status and done, and the window's events to toggle, press, move and release. A
 * CdTrack other than 0 means CD audio, and length, position and setStart then work relative to
 * that track. ButtonCaption is state as well as text, since toggle decides by it. Changes reach
 * the window through notify.
 */
#include "SoundPlayer.h"

#include "core/Helpers.h"
#include "core/ToolState.h"
#include "core/UiPort.h"

#include <cmath>

using platform::MediaDevice;

// Negative times count as 0. Minutes are not padded or limited, so 5 ms gives "0:00:005".
QString PlayerTimeText(std::int64_t ms)
{
    if (ms < 0)
        ms = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 60000)
        .arg((ms / 1000) % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

SoundPlayer::SoundPlayer(UiPort& ui, ToolState& tools, MediaDevice& device)
    : ui_(ui), tools_(tools), dev_(device)
{
    // The callbacks hold this, so the player must stay at its address for as long as the device
    // can call them.
    dev_.onStatus = [this] { status(); };
    dev_.onDone = [this](int code) { done(code); };
}

int SoundPlayer::cdTrack() const { return tools_.CdTrack; }

std::int64_t SoundPlayer::length() const
{
    return isCd() ? dev_.trackLength(tools_.CdTrack) : dev_.length();
}

std::int64_t SoundPlayer::position() const
{
    // The device counts from the start of the disc, so the track's own start is subtracted.
    return isCd() ? dev_.position() - dev_.trackPosition(tools_.CdTrack) : dev_.position();
}

void SoundPlayer::setStart(std::int64_t offset)
{
    // Sets only where playing will begin; a Play command has to follow for it to be heard.
    dev_.From = isCd() ? dev_.trackPosition(tools_.CdTrack) + offset : offset;
}

void SoundPlayer::knobToStart()
{
    // The knob's left edge lies 3 pixels before the point it marks; status, press, move and
    // knobPosition use the same offset.
    KnobLeft = Bar.left() - 3;
    KnobTop = Bar.top() + 2 - 7;
}

void SoundPlayer::updateTip()
{
    ButtonTip = isCd() ? ButtonCaption + QStringLiteral(" track ") + QString::number(tools_.CdTrack)
                       : ButtonCaption + u' ' + dev_.FileName;
}

bool SoundPlayer::Initiate()
{
    // The old medium is stopped and closed before the device type and file name are changed.
    if (dev_.mode() == MediaDevice::Playing || dev_.mode() == MediaDevice::Paused)
        dev_.command(QStringLiteral("Stop"));
    if (dev_.mode() != MediaDevice::NotOpen)
        dev_.command(QStringLiteral("Close"));

    const QString path = tools_.ToolFilePath;
    const QString type = path.right(3).toUpper();
    if (type == QLatin1String("CDA")) {
        dev_.DeviceType = QStringLiteral("CDAudio");
        dev_.UpdateInterval = 1000;
        dev_.FileName.clear();
        const QString bare = FileNamePart(path);
        const qsizetype dot = bare.indexOf(u'.');
        // The track number is what stands between the fifth character and the dot: Track07.cda
        // gives "07", so track 7. A dot before that place gives no digits, and without a dot the
        // rest of the name is taken.
        const QString digits = bare.mid(5, dot < 0 ? -1 : std::max<qsizetype>(0, dot - 5));
        tools_.CdTrack = digits.trimmed().toInt();
        dev_.Track = tools_.CdTrack;
    } else if (type == QLatin1String("MID") || type == QLatin1String("RMI")) {
        dev_.DeviceType = QStringLiteral("Sequencer");
        dev_.UpdateInterval = 100;
        dev_.FileName = path;
        // Clears a track left from an earlier CD, which would make isCd() true for this file.
        tools_.CdTrack = 0;
    } else if (type == QLatin1String("WAV")) {
        dev_.DeviceType = QStringLiteral("WaveAudio");
        dev_.UpdateInterval = 100;
        dev_.FileName = path;
        tools_.CdTrack = 0;
    }

    // Opening waits for the media to load.
    ui_.setBusy(true);
    dev_.command(QStringLiteral("Open"));
    ui_.setBusy(false);
    // A failed open shows only in the mode, which is still NotOpen.
    if (dev_.mode() == MediaDevice::NotOpen) {
        ui_.messageBox(dev_.errorMessage(), QStringLiteral("Vandor"), MsgButtons::OkOnly,
                       MsgIcon::None);
        tools_.PlayerActive = false;
        if (unload)
            unload();
        return false;
    }
    // The length is asked for only now, after the device has been opened.
    MediaLen = PlayerTimeText(length());
    setStart(0);
    dev_.command(QStringLiteral("Play"));
    tools_.PlayerActive = true;
    ButtonCaption = QStringLiteral("Stop");
    updateTip();
    knobToStart();
    CurrentPos = QStringLiteral("00:00:00");
    notify();
    // A window already on show stays where it is when another file is started.
    if (Visible)
        return true;
    Visible = true;
    if (isCd()) {
        if (showCentred)
            showCentred();
    } else if (slideIn) {
        slideIn();
    }
    return true;
}

void SoundPlayer::status()
{
    // Reports while paused or stopped are ignored, so they do not move the knob while the user
    // drags it.
    if (dev_.mode() != MediaDevice::Playing)
        return;
    if (isCd() && position() >= length()) {
        // CD audio would otherwise run on into the next track.
        dev_.command(QStringLiteral("Stop"));
        done(MediaDevice::Successful);
        return;
    }
    // Tested after the end of the CD track, so a minimised player still stops there.
    if (Minimised)
        return;
    const std::int64_t len = length();
    // With the bar at 10 and 200 wide, 15000 of 60000 ms gives 10 - 3 + 50 = 57. An unknown length
    // of 0 keeps the knob at the start.
    const int left = Bar.left() - 3 + int(len > 0 ? Bar.width() * position() / len : 0);
    KnobLeft = left;
    CurrentPos = PlayerTimeText(position());
    notify();
}

void SoundPlayer::done(int code)
{
    // An aborted play neither loops nor resets the display.
    if (code == MediaDevice::Aborted)
        return;
    if (Loop) {
        dev_.command(QStringLiteral("Stop"));
        setStart(0);
        knobToStart();
        dev_.command(QStringLiteral("Play"));
    } else {
        // Puts the start back to 0, so the next Play begins at the beginning.
        setStart(0);
        knobToStart();
        ButtonCaption = QStringLiteral("Play");
        CurrentPos = QStringLiteral("00:00:00");
    }
    updateTip();
    notify();
}

void SoundPlayer::toggle()
{
    // The caption names what a click will do, so "Stop" means that sound is playing.
    if (ButtonCaption == QLatin1String("Stop")) {
        ButtonCaption = QStringLiteral("Play");
        dev_.command(QStringLiteral("stop"));
    } else {
        ButtonCaption = QStringLiteral("Stop");
        dev_.command(QStringLiteral("play"));
    }
    updateTip();
    notify();
}

std::int64_t SoundPlayer::knobPosition() const
{
    // The reverse of the sum in status: a knob at 57 on a bar at 10, 200 wide, gives 50 * 60000 /
    // 200 = 15000 ms. A bar without width gives 0 instead of a division by zero.
    return Bar.width() > 0 ? (KnobLeft - Bar.left() + 3) * length() / Bar.width() : 0;
}

bool SoundPlayer::press(int x, int y)
{
    // Worked out from the width because QRect::right() is one pixel less.
    const int right = Bar.left() + Bar.width(), bottom = Bar.top() + Bar.height();
    const bool nearBar = x >= Bar.left() - 4 && x <= right + 4 && y >= Bar.top() - 8
                         && y <= bottom + 8;
    bool dragsWindow = false;
    if (!nearBar) {
        dragsWindow = true;
    } else if (x > KnobLeft && x < KnobLeft + 6 && y > KnobTop && y < KnobTop + 14) {
        // The knob can be dragged only while nothing plays; during play a press on it has no
        // effect.
        if (dev_.mode() != MediaDevice::Playing) {
            knobDrag_ = true;
            ButtonCaption = QStringLiteral("Seek");
        }
    } else if (x > Bar.left() && x < right && y >= Bar.top() - 2 && y <= bottom + 2) {
        // Puts the marked point under the mouse before knobPosition turns it into a time, then
        // plays from there.
        KnobLeft = x - 3;
        setStart(knobPosition());
        dev_.command(QStringLiteral("Play"));
        ButtonCaption = QStringLiteral("Stop");
    }
    updateTip();
    notify();
    return dragsWindow;
}

void SoundPlayer::move(int x, int y)
{
    if (!knobDrag_)
        return;
    // Outside the bar the knob keeps its last place, and release starts from that.
    if (x > Bar.left() && x < Bar.left() + Bar.width()) {
        KnobLeft = x - 3;
        CurrentPos = PlayerTimeText(knobPosition());
        notify();
    }
}

void SoundPlayer::release(int x, int y)
{
    // Plays from where the last move left the knob; x and y are not used. Without a drag, only the
    // tip and the window are refreshed.
    if (knobDrag_) {
        knobDrag_ = false;
        setStart(knobPosition());
        dev_.command(QStringLiteral("Play"));
        ButtonCaption = QStringLiteral("Stop");
    }
    updateTip();
    notify();
}

void SoundPlayer::close()
{
    // The question is asked only for a CD that is playing. If the answer is yes, the device stays
    // open and the CD plays on.
    if (!(isCd() && dev_.mode() == MediaDevice::Playing && leaveCdPlaying())) {
        dev_.command(QStringLiteral("Stop"));
        dev_.command(QStringLiteral("Close"));
    }
    Visible = false;
}

bool SoundPlayer::leaveCdPlaying()
{
    return ui_.messageBox(QStringLiteral("Leave CD playing?"), QStringLiteral("Stop playing CD on exit"),
                          MsgButtons::YesNo, MsgIcon::Question)
           == MsgResult::Yes;
}

void SoundPlayer::unloadDevice()
{
    // Cleared first, so it is false even when the CD is left playing and the method returns early.
    tools_.PlayerActive = false;
    if (dev_.mode() == MediaDevice::Playing) {
        if (isCd() && leaveCdPlaying())
            return;
        dev_.command(QStringLiteral("stop"));
    }
    dev_.command(QStringLiteral("close"));
}

#pragma once
// The sound player's logic: which device a file needs, starting and restarting it, the
// time texts, the seek bar and its knob, looping, and closing. The window draws what this
// holds and passes its events in; tests drive it on a media device double.

#include "platform/media/Media.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class UiPort;
struct ToolState;

// 185120 ms -> "3:05:120".
QString PlayerTimeText(std::int64_t ms);

class SoundPlayer {
public:
    SoundPlayer(UiPort& ui, ToolState& tools, platform::MediaDevice& device);

    // The window's parts the logic places; the seek bar in pixels (right = left + width).
    QRect Bar;
    QString ButtonCaption = QStringLiteral("Stop");
    QString ButtonTip;
    QString CurrentPos = QStringLiteral("00:00:00");
    QString MediaLen = QStringLiteral("00:00:00");
    int KnobLeft = 0, KnobTop = 0;
    bool Loop = false;
    bool Minimised = false;
    bool Visible = false;

    // What the window does for the logic.
    std::function<void()> changed;        // repaint from the fields above
    std::function<void()> showCentred;
    std::function<void()> slideIn;
    std::function<void()> unload;         // the window goes away (a failed open)

    // (Re)starts tools.ToolFilePath; false when the device could not be opened.
    bool Initiate();
    void status();
    void done(int code);
    void toggle();                        // the play/stop button
    // A press on the window at (x, y): true when it starts dragging the window.
    bool press(int x, int y);
    void move(int x, int y);
    void release(int x, int y);
    // ButXit and Esc: stops and closes the device, unless the user chooses to leave a
    // playing CD playing; the window hides either way.
    void close();
    // Program exit.
    void unloadDevice();

    bool isCd() const { return cdTrack() != 0; }
    int cdTrack() const;
    bool draggingKnob() const { return knobDrag_; }

private:
    // Asks whether a CD that is playing goes on after the player ends.
    bool leaveCdPlaying();
    std::int64_t length() const;
    std::int64_t position() const;
    void setStart(std::int64_t offset);
    void knobToStart();
    void updateTip();
    void notify() { if (changed) changed(); }
    std::int64_t knobPosition() const;

    UiPort& ui_;
    ToolState& tools_;
    platform::MediaDevice& dev_;
    bool knobDrag_ = false;
};

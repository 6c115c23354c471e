#pragma once
// The classic media device (MCI) as the player speaks to it: a device type, a file name
// or CD track, the command words "Open", "Play", "Stop" and "Close" (any case), the
// modes and completion codes of the Windows control, and a periodic status call. Times
// are milliseconds. Qt Multimedia stands behind it in the program; tests drive a double.

#include <QString>

#include <cstdint>
#include <functional>

namespace platform {

class MediaDevice {
public:
    enum Mode { NotOpen = 524, Stopped = 525, Playing = 526, Paused = 529 };
    enum Completion { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

    virtual ~MediaDevice() = default;

    QString DeviceType;              // "WaveAudio", "Sequencer", "CDAudio"
    QString FileName;
    int Track = 0;
    std::int64_t From = -1;          // where the next play starts; -1: where it stopped
    int UpdateInterval = 0;          // ms between status calls; 0: none

    virtual void command(const QString& word) = 0;
    virtual int mode() const = 0;
    virtual std::int64_t length() const = 0;
    virtual std::int64_t position() const = 0;
    virtual std::int64_t trackLength(int track) const = 0;
    virtual std::int64_t trackPosition(int track) const = 0;
    virtual QString errorMessage() const = 0;

    // Called every UpdateInterval, and when a play ends with its completion code.
    std::function<void()> onStatus;
    std::function<void(int code)> onDone;
};

} // namespace platform

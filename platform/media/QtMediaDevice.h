#pragma once
// The media device on Qt Multimedia (GStreamer): wave files, MIDI through GStreamer's
// synthesiser, and audio CD tracks as cdda:// sources. Without a sound output the
// player runs without one, so time still passes and shows.

#include "Media.h"

#include <QObject>
#include <QTimer>

class QMediaPlayer;

namespace platform {

class QtMediaDevice : public QObject, public MediaDevice {
    Q_OBJECT
public:
    QtMediaDevice();
    ~QtMediaDevice() override;

    void command(const QString& word) override;
    int mode() const override { return mode_; }
    std::int64_t length() const override;
    std::int64_t position() const override;
    std::int64_t trackLength(int track) const override { return length(); }
    std::int64_t trackPosition(int track) const override { return 0; }
    QString errorMessage() const override { return error_; }

private:
    void open();
    // The file's own first bytes say what it is: "" when it fits the device, else why not.
    QString contentProblem(const QByteArray& host) const;

    QMediaPlayer* player_;
    QTimer timer_;
    int mode_ = NotOpen;
    QString error_;
};

} // namespace platform

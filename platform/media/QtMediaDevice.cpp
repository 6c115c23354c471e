/*
 * Drives one QMediaPlayer by command words and keeps its own mode beside the player's state. An
 * open checks the file's first bytes, hands the source to the player and waits in a nested event
 * loop until it has loaded. Success alone moves the mode from NotOpen to Stopped; a failure leaves
 * its text for errorMessage(). Play and stop do nothing before that. The player's signals later
 * turn Playing back into Stopped and report through onDone.
 */
#include "QtMediaDevice.h"

#include "platform/Fs.h"
#include "platform/ReadFile.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

#include <unistd.h>

namespace platform {

QtMediaDevice::QtMediaDevice() : player_(new QMediaPlayer(this))
{
    // Always an output: without a sound card GStreamer then plays into a sink that
    // discards, so time still passes; without one it would not play at all.
    player_->setAudioOutput(new QAudioOutput(this));
    // Play starts this timer and only close stops it, so status calls go on after a stop or the
    // end of the media.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onStatus)
            onStatus();
    });
    // The mode changes before onDone runs, so the callback sees Stopped and may command a new play
    // itself.
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia && mode_ == Playing) {
            mode_ = Stopped;
            if (onDone)
                onDone(Successful);
        }
    });
    // While opening, the mode is still NotOpen: the text is kept, but no completion is reported.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        error_ = text;
        if (mode_ == Playing) {
            mode_ = Stopped;
            if (onDone)
                onDone(Failure);
        }
    });
}

QtMediaDevice::~QtMediaDevice() { player_->stop(); }

std::int64_t QtMediaDevice::length() const { return player_->duration(); }
std::int64_t QtMediaDevice::position() const { return player_->position(); }

QString QtMediaDevice::contentProblem(const QByteArray& host) const
{
    // A FIFO or a device is never opened for playing: it could block or never end.
    const fs::RegularFile opened = fs::openRegular(host);
    if (opened.failure == fs::RegularFile::Missing)
        return QStringLiteral("The specified file was not found.");
    if (opened.failure == fs::RegularFile::NotRegular)
        return fs::notRegularText(FileName);
    if (opened.failure != fs::RegularFile::None)
        return errorDescription(opened.error);
    // Once opened, f closes the descriptor on every return; if the open fails, it is still ours to
    // close.
    QFile f;
    if (!f.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return f.errorString();
    }
    // In a RIFF file bytes 0-3 are the tag, 4-7 a size and 8-11 the kind, such as WAVE. A shorter
    // file yields fewer bytes and so fails the comparisons.
    const QByteArray head = f.read(12);
    const bool riff = head.startsWith("RIFF");
    if (DeviceType.compare(QLatin1String("WaveAudio"), Qt::CaseInsensitive) == 0
        && !(riff && head.mid(8, 4) == "WAVE"))
        return FileName + QStringLiteral(" is not a wave sound file.");
    if (DeviceType.compare(QLatin1String("Sequencer"), Qt::CaseInsensitive) == 0
        && !head.startsWith("MThd") && !(riff && head.mid(8, 4) == "RMID"))
        return FileName + QStringLiteral(" is not a MIDI file.");
    return {};
}

void QtMediaDevice::open()
{
    error_.clear();
    QUrl source;
    if (DeviceType.compare(QLatin1String("CDAudio"), Qt::CaseInsensitive) == 0) {
        source = QUrl(QStringLiteral("cdda://%1").arg(Track));
    } else {
        QByteArray host;
        try {
            host = fs::hostPath(FileName);
        } catch (const std::exception& e) {
            error_ = QString::fromUtf8(e.what());
            return;
        }
        error_ = contentProblem(host);
        if (!error_.isEmpty())
            return;
        source = QUrl::fromLocalFile(QFile::decodeName(host));
    }
    player_->setSource(source);
    // The classic device opens at once; wait for the media to load, a few seconds at most.
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    // Settled before the wait begins, the media needs no wait: a quit before exec is lost.
    bool settled = false;
    auto check = [&] {
        const auto s = player_->mediaStatus();
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia
            || s == QMediaPlayer::BufferedMedia || player_->error() != QMediaPlayer::NoError) {
            settled = true;
            wait.quit();
        }
    };
    const auto c1 = connect(player_, &QMediaPlayer::mediaStatusChanged, &wait, check);
    const auto c2 = connect(player_, &QMediaPlayer::errorOccurred, &wait, check);
    limit.start(5000);
    // Run once after connecting, so a load that settled earlier is not missed.
    check();
    if (!settled)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Dropped here because clearing the source below changes the status again.
    disconnect(c1);
    disconnect(c2);
    if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia) {
        error_ = player_->errorString().isEmpty()
                     ? QStringLiteral("The file cannot be played: it may be damaged or of an unknown format.")
                     : player_->errorString();
        player_->setSource(QUrl());
        return;
    }
    // Still loading after the 5000 ms. The source is cleared and the mode stays NotOpen, so open
    // can be tried again.
    if (player_->mediaStatus() == QMediaPlayer::LoadingMedia) {
        error_ = QStringLiteral("The media device did not answer.");
        player_->setSource(QUrl());
        return;
    }
    mode_ = Stopped;
}

void QtMediaDevice::command(const QString& word)
{
    const QString w = word.toLower();
    if (w == QLatin1String("open")) {
        if (mode_ == NotOpen)
            open();
    } else if (w == QLatin1String("play")) {
        if (mode_ == NotOpen)
            return;
        // From serves one play only: 1500 seeks there, then -1 lets the next play continue from
        // where the player stands.
        if (From >= 0) {
            player_->setPosition(From);
            From = -1;
        }
        player_->play();
        mode_ = Playing;
        if (UpdateInterval > 0)
            timer_.start(UpdateInterval);
    } else if (w == QLatin1String("stop")) {
        if (mode_ == Playing || mode_ == Paused) {
            // Paused, not stopped, since QMediaPlayer::stop would go back to the start and lose
            // the position. onDone is not called.
            player_->pause();
            mode_ = Stopped;
        }
    } else if (w == QLatin1String("close")) {
        timer_.stop();
        player_->stop();
        player_->setSource(QUrl());
        mode_ = NotOpen;
    }
}

} // namespace platform

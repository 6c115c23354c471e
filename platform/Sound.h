#pragma once
// Event sounds. An event name maps to a sound file in the program folder where one is
// there, else to the freedesktop sound theme. Failures are silent. The last requests are
// kept so that tests can check which event was asked for.

#include <QString>
#include <QStringList>

namespace platform::sound {

// Plays the sound of a named event asynchronously; no default sound when none is mapped.
void playEvent(const QString& eventName);
// What an event plays: the classic path of its sound file in the program folder, or
// "theme:" + the freedesktop sound id; "" for an event without a sound. Never plays.
QString eventSound(const QString& eventName);
// Plays a wave file asynchronously.
void playFile(const QString& classicPath);

// The most recent requests, oldest first ("event:MenuPopup", "file:C:\X.WAV").
QStringList recentRequests();
void clearRecentRequests();
// When set (tests, CI), requests are recorded but nothing is played; so too while the
// environment variable VANDOR_MUTE is set. The last 32 requests are kept.
void setMuted(bool muted);

} // namespace platform::sound

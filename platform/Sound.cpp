// Event sounds: a wave file in the program folder where there is one, else the desktop's
// sound theme through canberra-gtk-play. Requests are recorded; nothing is ever reported.
#include "platform/Sound.h"
#include "FsInternal.h"
#include "ProcessInternal.h"

#include <mutex>

namespace platform::sound {

namespace {

constexpr int kKept = 32;

struct Recorder {
    std::mutex m;
    QStringList requests;
    bool muted = false;
} g_rec;

// Records the request; true when it may also be played.
bool record(const QString& request)
{
    // The lock covers the append, the trim and the reading of muted. The request is stored before
    // the mute check, so a muted one still shows in recentRequests(); a 33rd request pushes out
    // the first.
    std::lock_guard g(g_rec.m);
    g_rec.requests.append(request);
    while (g_rec.requests.size() > kKept) g_rec.requests.removeFirst();
    return !g_rec.muted && !qEnvironmentVariableIsSet("VANDOR_MUTE");
}

struct EventSound {
    const char16_t* event;
    const char16_t* file;   // in the program folder, or nullptr
    const char* themeId;
};

// An entry with nullptr as its file goes straight to the theme; the others use it only when their
// file is not found in the program folder.
const EventSound kEvents[] = {
    {u"MenuCommand", u"VNS1.WAV", "menu-click"},
    {u"MenuPopup", u"VNS2.WAV", "menu-popup"},
    {u"minimize", nullptr, "window-minimized"},
    {u"maximize", nullptr, "window-maximized"},
    {u"restoredown", nullptr, "window-unmaximized"},
    {u"systemstart", nullptr, "desktop-login"},
};

// The first player found on PATH gets the file, and the search ends there even if starting it
// fails: aplay is tried only where paplay is absent. The error is swallowed because a missing
// sound must not disturb the caller.
void playHostFile(const QByteArray& host)
{
    for (const char* player : {"paplay", "aplay"}) {
        const QByteArray p = process::detail::onPath(player);
        if (p.isEmpty()) continue;
        try {
            process::detail::spawnDetached(p, {host});
        } catch (const Error&) {
        }
        return;
    }
}

} // namespace

namespace {

// The host sound file of an event, or else its theme id; both empty when unmapped.
void lookUp(const QString& eventName, QByteArray* file, QByteArray* themeId)
{
    // Case does not matter: "menupopup" finds VNS2.WAV when the program folder has it, else gives
    // "menu-popup". At most one of the two results is set, so callers test the file first.
    for (const EventSound& e : kEvents) {
        if (eventName.compare(QString::fromUtf16(e.event), Qt::CaseInsensitive) != 0) continue;
        if (e.file) {
            const QByteArray folder = fs::detail::programHostFolder();
            const QByteArray name = fs::detail::matchName(folder, QString::fromUtf16(e.file));
            if (!name.isEmpty()) {
                *file = fs::detail::join(folder, name);
                return;
            }
        }
        *themeId = e.themeId;
        return;
    }
}

} // namespace

// Uses the same lookup as playEvent(), so both agree on the sound, but records no request and
// ignores muting.
QString eventSound(const QString& eventName)
{
    QByteArray file, themeId;
    lookUp(eventName, &file, &themeId);
    if (!file.isEmpty()) return fs::classicPath(file);
    return themeId.isEmpty() ? QString() : QStringLiteral("theme:") + QString::fromLatin1(themeId);
}

void playEvent(const QString& eventName)
{
    // Recording comes before the lookup, so an event without a sound is listed too.
    if (!record(QStringLiteral("event:") + eventName)) return;
    QByteArray file, themeId;
    lookUp(eventName, &file, &themeId);
    if (!file.isEmpty()) return playHostFile(file);
    if (themeId.isEmpty()) return;
    const QByteArray player = process::detail::onPath("canberra-gtk-play");
    if (player.isEmpty()) return;
    try {
        process::detail::spawnDetached(player, {"-i", themeId});
    } catch (const Error&) {
    }
}

void playFile(const QString& classicPath)
{
    if (!record(QStringLiteral("file:") + classicPath)) return;
    try {
        const fs::detail::Resolved r = fs::detail::resolve(classicPath);
        // A path with any part missing is dropped without a word, as is one that resolve() rejects
        // by throwing.
        if (r.allExist()) playHostFile(r.host());
    } catch (const Error&) {
    }
}

QStringList recentRequests()
{
    std::lock_guard g(g_rec.m);
    // The list is copied while the lock is held, so the caller's copy is unaffected by later
    // requests.
    return g_rec.requests;
}

void clearRecentRequests()
{
    std::lock_guard g(g_rec.m);
    g_rec.requests.clear();
}

void setMuted(bool muted)
{
    std::lock_guard g(g_rec.m);
    // Takes effect from the next request; a player already started is detached and plays on.
    g_rec.muted = muted;
}

} // namespace platform::sound

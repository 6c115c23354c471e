#pragma once
// Inside the platform layer: starting host programs with raw byte arguments.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>

namespace platform::process::detail {

// A program on PATH by its exact name (no current folder: helpers are never taken from
// the user's folders); empty when absent.
QByteArray onPath(const QByteArray& name);
// Starts program with argv[1..] = args, detached (own session, reaped at once), without a
// shell. Throws platform::Error when it cannot be executed, and, with watchMs, when it
// ends with a failure within that time (code 0, the exit code in the description).
void spawnDetached(const QByteArray& program, const QList<QByteArray>& args,
                   const QByteArray& workingFolder = QByteArray(), int watchMs = 0);

// Starts as spawnDetached does and watches the program for up to watchMs without waiting
// for it: when it ends with a failure in that time, onFailure gets its exit code (127 when
// it could not be executed), later, from the calling thread's event loop.
void spawnReported(const QByteArray& program, const QList<QByteArray>& args, int watchMs,
                   std::function<void(int)> onFailure);
// How many of those are still being watched.
std::atomic<int>& pendingReports();

} // namespace platform::process::detail

#pragma once
// Inside the platform layer: starting host programs with raw byte arguments.

#include <QByteArray>
#include <QList>

namespace platform::process::detail {

// A program on PATH by its exact name (no current folder: helpers are never taken from
// the user's folders); empty when absent.
QByteArray onPath(const QByteArray& name);
// Starts program with argv[1..] = args, detached (own session, reaped at once), without a
// shell. Throws platform::Error when it cannot be executed, and, with watchMs, when it
// ends with a failure within that time (code 0, the exit code in the description).
void spawnDetached(const QByteArray& program, const QList<QByteArray>& args,
                   const QByteArray& workingFolder = QByteArray(), int watchMs = 0);

} // namespace platform::process::detail

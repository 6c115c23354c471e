#pragma once
// The longest time the window's event loop went without turning while it is watched: a
// timer of the given interval notes the gap between its ticks. Also counts the turns and
// whether the busy pointer was up meanwhile.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

struct LoopWatch {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    int turns = 0;
    bool busySeen = false;
    QTimer timer;
    explicit LoopWatch(int intervalMs = 5)
    {
        timer.setInterval(intervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            ++turns;
            busySeen = busySeen || QApplication::overrideCursor() != nullptr;
        });
    }
    void start()
    {
        longest = 0;
        turns = 0;
        busySeen = false;
        clock.start();
        last = 0;
        timer.start();
    }
    void stop()
    {
        longest = std::max(longest, clock.elapsed() - last);
        timer.stop();
    }
};

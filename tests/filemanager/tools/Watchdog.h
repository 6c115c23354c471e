#pragma once
// A deadline for a call that could block for good (a FIFO opened for reading): when the
// watchdog is not dismissed in time, the test binary says what blocked and fails at once,
// since the blocked thread could never be joined.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    Watchdog(std::chrono::seconds deadline, std::string what)
        : thread_([this, deadline, what = std::move(what)] {
              std::unique_lock lock(m_);
              if (!cv_.wait_for(lock, deadline, [this] { return dismissed_; })) {
                  std::fprintf(stderr, "watchdog: %s did not return within %llds\n", what.c_str(),
                               static_cast<long long>(deadline.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_);
            dismissed_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool dismissed_ = false;
    std::thread thread_;
};

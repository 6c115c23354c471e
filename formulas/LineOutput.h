#pragma once
// Lines for standard output, put from any thread and written as they come: a writer
// thread takes whatever has collected since its last write, so the threads that find
// the lines never wait on a slow terminal or pipe, and a burst of lines costs one write.
// Beyond a bound the putting thread waits, so memory stays small.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace formulon {

class LineOutput {
public:
    // write takes a block of whole lines; false when the output is gone (a closed pipe).
    explicit LineOutput(std::function<bool(const std::string&)> write,
                        std::size_t bound = 1 << 20);
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Appends the line and a line feed; false once a write has failed (the line is dropped).
    bool Put(std::string_view line);
    // Writes what is left and ends the writer; true when every write succeeded.
    bool Finish();

private:
    void Drain();

    std::function<bool(const std::string&)> WriteBlock;
    const std::size_t Bound;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::string Buffer;
    bool Ending = false;
    bool Failed = false;
    std::thread Writer;
};

} // namespace formulon

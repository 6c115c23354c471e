/*
 * Queues lines in one shared buffer that a writer thread swaps out and writes while the lock is
 * free, so Put can go on filling it. Put, Drain and Finish share Mutex and wake one another
 * through Changed; after a failed write, further lines are refused.
 */
#include "LineOutput.h"

#include <system_error>

namespace formulon {

LineOutput::LineOutput(std::function<bool(const std::string&)> write, std::size_t bound)
    : WriteBlock(std::move(write)), Bound(bound)
{
    try {
        Writer = std::thread([this] { Drain(); });
    } catch (const std::system_error&) {
        // No thread to spare: Put writes each line itself.
    }
}

LineOutput::~LineOutput()
{
    Finish();
}

bool LineOutput::Put(std::string_view line)
{
    std::unique_lock lock(Mutex);
    if (Failed)
        return false;
    if (!Writer.joinable()) {
        std::string block(line);
        block += '\n';
        Failed = !WriteBlock(block);
        return !Failed;
    }
    // The size is tested before the append, so the buffer can pass Bound by one line, and a line
    // longer than Bound still gets through.
    Changed.wait(lock, [&] { return Buffer.size() < Bound || Failed; });
    if (Failed)
        return false;
    Buffer += line;
    Buffer += '\n';
    Changed.notify_all();
    return true;
}

bool LineOutput::Finish()
{
    {
        std::lock_guard lock(Mutex);
        Ending = true;
    }
    Changed.notify_all();
    if (Writer.joinable())
        Writer.join();
    std::lock_guard lock(Mutex);
    return !Failed;
}

void LineOutput::Drain()
{
    std::unique_lock lock(Mutex);
    for (;;) {
        Changed.wait(lock, [&] { return !Buffer.empty() || Ending; });
        if (Buffer.empty())
            return;  // ending, and nothing left
        std::string block;
        block.swap(Buffer);
        Changed.notify_all();  // room again for a waiting Put
        lock.unlock();
        // A block collected while a write was failing is dropped here, not written.
        const bool ok = Failed || WriteBlock(block);
        lock.lock();
        if (!ok) {
            Failed = true;
            Changed.notify_all();
        }
    }
}

} // namespace formulon

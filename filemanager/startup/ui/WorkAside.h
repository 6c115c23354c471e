#pragma once
// Long work off the window's thread: the windows keep painting and the clock keeps going,
// under the busy pointer, while the user's input is held back.

#include <functional>

// Runs work and returns when it has finished, rethrowing what it threw. Work that ends
// within a moment runs without any event being handled meanwhile; otherwise, until it
// ends, window events run while keys, clicks and drops are dropped and a window's close
// waits until the work is done. work must not touch widgets. A call made while another
// one waits runs its work at once.
void RunAside(const std::function<void()>& work);

namespace platform {
class Job;
}
class QWidget;

// Starts job and runs it to its end in a local event loop (its hand-overs run as they come;
// what it threw is rethrown). Meanwhile input reaches only open (the please-wait notice,
// so that its Cancel and Esc work) and the boxes the job's questions bring up; every other
// key, click and drop is dropped, and a window's close waits until the job has ended.
void RunJobAside(platform::Job& job, QWidget* open);

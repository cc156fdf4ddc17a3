#pragma once

#include <string>

namespace realtime
{
struct SystemCalls
{
    long count = 0;
    long firstNumber = -1; // of the first call counted, -1 if none
};

/** From now on the calling thread (and only it) cannot reach the kernel: every system call it
    makes, except returning from a signal handler and ending the thread, is trapped and fails
    with ENOSYS. Returns an empty string, or why the trap cannot be set up here. */
std::string trapSystemCalls();

/** Counts the trapped system calls made between the two calls. */
void startCountingSystemCalls() noexcept;
SystemCalls stopCountingSystemCalls() noexcept;
} // namespace realtime

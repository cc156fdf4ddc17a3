#pragma once

namespace realtime
{
struct Counts
{
    long allocations = 0;
    long locks = 0;
};

/** Counts allocations and mutex locks made by the calling thread until stopCounting(). */
void startCounting() noexcept;
Counts stopCounting() noexcept;
} // namespace realtime

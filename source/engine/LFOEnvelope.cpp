/*
 * Turns the shared stage times and the sample rate into per-sample steps, and runs the scalar
 * envelope through the same lane-generic step() used for several lanes at once; start() and
 * startRelease() pick the entry stage.
 */
#include "LFOEnvelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

const LFOEnvelope::Times LFOEnvelope::defaultTimes {};

// This is the per-sample change for a 0-to-1 ramp: 10 ms at 48 kHz gives 1000 / 480000, so 480
// samples. Zero or negative times give 1, a one-sample stage.
float LFOEnvelope::stepFor (float milliseconds) const noexcept
{
    if (milliseconds <= 0.0f)
        return 1.0f;
    return static_cast<float> (1000.0 / (static_cast<double> (milliseconds) * sampleRate));
}

double LFOEnvelope::delayLength (float milliseconds) const noexcept
{
    // For example, 100 ms at 44.1 kHz gives 4410 samples.
    return std::trunc (static_cast<double> (0.001f * milliseconds) * sampleRate);
}

LFOEnvelope::Steps LFOEnvelope::steps() const noexcept
{
    const auto& t = getTimes();
    // A counter that reaches the largest int ends any longer delay (some 700 s at 3 MHz).
    constexpr auto longestDelay = static_cast<double> (std::numeric_limits<std::int32_t>::max());
    // The clamp keeps the int32 cast in range.
    return { static_cast<std::int32_t> (std::min (delayLength (t.delayMs), longestDelay)),
             stepFor (t.attackMs), stepFor (t.releaseMs), t.attackMs <= 0.0f };
}

float LFOEnvelope::advance() noexcept
{
    // Copies into plain ints so step() runs as a single lane that is always active.
    auto s = static_cast<std::int32_t> (state);
    std::int32_t counter = delayCounter;
    step (s, value, counter, true, steps());
    state = static_cast<State> (s);
    delayCounter = counter;
    return value;
}

void LFOEnvelope::start() noexcept
{
    const auto& t = getTimes();
    reset();

    if (t.delayMs > 0.0f)
    {
        state = delay;
    }
    else if (t.attackMs > 0.0f)
    {
        state = attack;
    }
    else
    {
        value = 1.0f;
        state = sustain;
    }
}

void LFOEnvelope::startRelease() noexcept
{
    if (getTimes().releaseMs <= 0.0f)
    {
        value = 0.0f;
        state = idle;
    }
    else
    {
        state = release;
    }
}

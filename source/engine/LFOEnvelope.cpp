#include "LFOEnvelope.h"

#include <cmath>

const LFOEnvelope::Times LFOEnvelope::defaultTimes {};

float LFOEnvelope::stepFor (float milliseconds) const noexcept
{
    if (milliseconds <= 0.0f)
        return 1.0f;
    return static_cast<float> (1000.0 / (static_cast<double> (milliseconds) * sampleRate));
}

double LFOEnvelope::delayLength (float milliseconds) const noexcept
{
    return std::trunc (static_cast<double> (0.001f * milliseconds) * sampleRate);
}

float LFOEnvelope::advance() noexcept
{
    const auto& t = getTimes();

    switch (state)
    {
        case delay:
        {
            ++delayCounter;
            if (static_cast<double> (delayCounter) >= delayLength (t.delayMs))
            {
                if (t.attackMs <= 0.0f)
                {
                    value = 1.0f;
                    state = sustain;
                }
                else
                {
                    state = attack;
                }
            }
            break;
        }

        case attack:
            value += stepFor (t.attackMs);
            if (value >= 1.0f)
            {
                value = 1.0f;
                state = sustain;
            }
            break;

        case release:
            value -= stepFor (t.releaseMs);
            if (value <= 0.0f)
            {
                value = 0.0f;
                state = idle;
            }
            break;

        case idle:
        case sustain:
            break;
    }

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

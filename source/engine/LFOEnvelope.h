#pragma once

#include "PlainSettings.h"

/** Delay / attack / release envelope that scales an LFO's depth. */
class LFOEnvelope
{
public:
    enum State
    {
        idle = 0,
        delay = 1,
        attack = 2,
        sustain = 3,
        release = 4
    };

    /** Stage times in ms; by default those of the settings table. */
    struct Times
    {
        float delayMs = vozoz::settings::rows::lfoEnvDelayTimeMs.defaultValue;
        float attackMs = vozoz::settings::rows::lfoEnvAttackTimeMs.defaultValue;
        float releaseMs = vozoz::settings::rows::lfoEnvReleaseTimeMs.defaultValue;
    };

    /** The envelope reads the times through this pointer at every step. */
    explicit LFOEnvelope (const Times* sharedTimes = nullptr) noexcept
        : times (sharedTimes)
    {
    }

    void setTimes (const Times* sharedTimes) noexcept { times = sharedTimes; }
    void setSampleRate (double newRate) noexcept { sampleRate = newRate; }

    float getNextValue() noexcept
    {
        // Idle and sustain, the common cases, change nothing.
        if (state == idle || state == sustain)
            return value;
        return advance();
    }
    void start() noexcept;
    void startRelease() noexcept;

    /** Back to idle at value 0. */
    void reset() noexcept
    {
        state = idle;
        value = 0.0f;
        delayCounter = 0;
    }

    State getState() const noexcept { return state; }
    float getValue() const noexcept { return value; }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    friend class VoiceBank;

    float advance() noexcept;
    const Times& getTimes() const noexcept { return times != nullptr ? *times : defaultTimes; }
    float stepFor (float milliseconds) const noexcept;
    /** Samples the delay lasts: the counter leaves the delay once it reaches this. */
    double delayLength (float milliseconds) const noexcept;

    static const Times defaultTimes;

    const Times* times;
    double sampleRate = 44100.0;
    State state = idle;
    float value = 0.0f;
    int delayCounter = 0;
};

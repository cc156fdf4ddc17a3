#pragma once

#include "PlainSettings.h"
#include "SimdTypes.h"

#include <cstdint>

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
        float delayMs = settings::rows::lfoEnvDelayTimeMs.defaultValue;
        float attackMs = settings::rows::lfoEnvAttackTimeMs.defaultValue;
        float releaseMs = settings::rows::lfoEnvReleaseTimeMs.defaultValue;
    };

    /** What one step needs of the times, worked out from them at a sample rate. */
    struct Steps
    {
        std::int32_t delaySamples; // the delay ends when the counter reaches this
        float attackStep, releaseStep;
        bool attackIsZero;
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

    /** The steps for the present times and sample rate. */
    Steps steps() const noexcept;

    /** One step of the envelope from the state it starts the sample in, for one envelope or
        lanes of them (inactive lanes keep theirs). */
    template <typename Float, typename Int, typename Mask>
    VOZOZ_ALWAYS_INLINE static void step (Int& state, Float& value, Int& delayCounter, Mask active,
                                          const Steps& s) noexcept
    {
        using simd::select;
        using simd::splat;
        // The states as plain ints, to compare with lanes.
        constexpr std::int32_t idleState = idle, delayState = delay, attackState = attack,
                               sustainState = sustain, releaseState = release;
        const Mask inDelay = active & (state == delayState);
        const Mask inAttack = active & (state == attackState);
        const Mask inRelease = active & (state == releaseState);

        delayCounter = select (inDelay, delayCounter + 1, delayCounter);
        const Mask delayDone = inDelay & (delayCounter >= s.delaySamples);
        if (s.attackIsZero)
        {
            value = select (delayDone, splat<Float> (1.0f), value);
            state = select (delayDone, splat<Int> (sustainState), state);
        }
        else
        {
            state = select (delayDone, splat<Int> (attackState), state);
        }

        const Float rising = value + s.attackStep;
        const Mask risen = inAttack & (rising >= 1.0f);
        value = select (inAttack, select (risen, splat<Float> (1.0f), rising), value);
        state = select (risen, splat<Int> (sustainState), state);

        const Float falling = value - s.releaseStep;
        const Mask fallen = inRelease & (falling <= 0.0f);
        value = select (inRelease, select (fallen, Float {}, falling), value);
        state = select (fallen, splat<Int> (idleState), state);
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

#pragma once

#include <atomic>
#include <cmath>

/** One-pole filter stage; two in series make the 12 dB/octave low and high cuts. */
class CutFilter
{
public:
    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        updateCoefficient();
    }

    void setCutoff (float newCutoff) noexcept
    {
        if (newCutoff == cutoff)
            return;
        cutoff = newCutoff;
        updateCoefficient();
    }

    float getCoefficient() const noexcept { return coefficient.load (std::memory_order_relaxed); }

    float processLowPass (float input) noexcept
    {
        const auto c = getCoefficient();
        state = c * input + (1.0f - c) * state;
        return state;
    }

    float processHighPass (float input) noexcept { return input - processLowPass (input); }

    void reset() noexcept { state = 0.0f; }

    /** A state that a non-finite input has reached would keep the stage silent for good. */
    void resetIfNotFinite() noexcept
    {
        if (! std::isfinite (state))
            state = 0.0f;
    }

private:
    static constexpr float twoPi = 6.2831853f;

    void updateCoefficient() noexcept
    {
        const auto w = twoPi * cutoff / static_cast<float> (sampleRate);
        coefficient.store (w / (w + 1.0f), std::memory_order_relaxed);
    }

    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
    std::atomic<float> coefficient { 0.0f };
    float state = 0.0f;
};

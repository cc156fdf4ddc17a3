#pragma once

#include "SimdTypes.h"

#include <array>
#include <cstddef>

/** Sine LFO read from a shared 2048-entry table with linear interpolation. */
class LFO
{
public:
    static constexpr int tableSize = 2048;
    using SineTable = std::array<float, tableSize>;

    /** The shared table: entry i = sin ((i x 2^-11) x 6.2831855f), the product in single
        precision and its sine correctly rounded; built once when the library loads. */
    static const SineTable sineTable;

    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        updateIncrement();
    }

    /** Sets the rate in Hz and recomputes the increment. */
    void setRate (float newRate) noexcept
    {
        rate = newRate;
        updateIncrement();
    }

    /** Sets the phase in table positions, expected in [0, 2048). */
    void setPhase (float newPhase) noexcept { phase = newPhase; }

    float getNextValue() noexcept
    {
        const auto k = static_cast<int> (phase);
        const auto k2 = (k + 1) & (tableSize - 1);
        const auto here = sineTable[static_cast<std::size_t> (k)];
        value = interpolate (phase, static_cast<float> (k), here,
                             sineTable[static_cast<std::size_t> (k2)] - here);
        phase = advance (phase, increment);
        return value;
    }

    /** The value between table entry k (here) and the next (here + slope) at a phase. */
    template <typename Float>
    VOZOZ_ALWAYS_INLINE static Float interpolate (Float phase, Float k, Float here,
                                                  Float slope) noexcept
    {
        return here + (phase - k) * slope;
    }

    /** The phase one step on, wrapped into [0, tableSize). */
    template <typename Float>
    VOZOZ_ALWAYS_INLINE static Float advance (Float phase, Float increment) noexcept
    {
        const auto next = phase + increment;
        return simd::select (next >= static_cast<float> (tableSize),
                             next - static_cast<float> (tableSize), next);
    }

    double getSampleRate() const noexcept { return sampleRate; }
    float getRate() const noexcept { return rate; }
    float getPhase() const noexcept { return phase; }
    float getIncrement() const noexcept { return increment; }
    float getValue() const noexcept { return value; }

private:
    friend class VoiceBank;

    void updateIncrement() noexcept
    {
        increment = static_cast<float> (static_cast<double> (rate) * tableSize / sampleRate);
    }

    double sampleRate = 44100.0;
    float rate = 5.0f;
    float phase = 0.0f;
    float increment = 0.0f;
    float value = 0.0f;
};

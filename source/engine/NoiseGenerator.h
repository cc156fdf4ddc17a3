#pragma once

#include "SimdTypes.h"

#include <cstdint>

/** A small linear congruential generator (Numerical Recipes' constants) whose top 24 bits make
    uniform floats. Each voice owns one for its noise, and the processor one for pan positions,
    so instances never share a generator across audio threads; the vectorised voice bank runs
    the same recurrence in every lane. */
class NoiseGenerator
{
public:
    static constexpr std::uint32_t multiplier = 1664525u;
    static constexpr std::uint32_t increment = 1013904223u;
    /** The low bits dropped from a seed: the 24 left fill a float's significand exactly. */
    static constexpr int droppedLowBits = 8;
    static constexpr float scale = 1.0f / 16777216.0f; // 2^-24

    explicit NoiseGenerator (std::uint32_t initialSeed = 1) noexcept
        : seed (initialSeed)
    {
    }

    void setSeed (std::uint32_t newSeed) noexcept { seed = newSeed; }
    std::uint32_t getSeed() const noexcept { return seed; }

    /** Uniform in [0, 1). */
    float nextFloat() noexcept
    {
        seed = advance (seed);
        return uniform<float> (seed);
    }

    /** The seed after one step, for one generator or lanes of them. */
    template <typename Unsigned>
    VOZOZ_ALWAYS_INLINE static constexpr Unsigned advance (Unsigned s) noexcept
    {
        return s * multiplier + increment;
    }

    /** The float in [0, 1) that a seed gives: its top 24 bits. */
    template <typename Float, typename Unsigned>
    VOZOZ_ALWAYS_INLINE static Float uniform (Unsigned s) noexcept
    {
        return simd::toFloat<Float> (s >> droppedLowBits) * scale;
    }

private:
    std::uint32_t seed;
};

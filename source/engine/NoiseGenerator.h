#pragma once

#include <cstdint>
#include <limits>

/** The 48-bit linear congruential generator of juce::Random, inlined for the audio loop. Each
    processor owns one, so instances never share a generator across audio threads. */
class NoiseGenerator
{
public:
    explicit NoiseGenerator (std::int64_t initialSeed = 1) noexcept { setSeed (initialSeed); }

    void setSeed (std::int64_t newSeed) noexcept { seed = static_cast<std::uint64_t> (newSeed); }

    /** Uniform in [0, 1). */
    float nextFloat() noexcept
    {
        seed = (seed * 0x5deece66dULL + 11) & 0xffffffffffffULL;
        const auto bits = static_cast<std::uint32_t> (seed >> 16);
        const auto result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<std::uint32_t>::max()) + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

private:
    std::uint64_t seed = 1;
};

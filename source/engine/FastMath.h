#pragma once

#include "SimdTypes.h"

#include <cstdint>
#include <cstring>

/** 2^x and e^x to within about two units in the last place, written once for scalars and for
    GCC vector types so that the scalar voice and the vectorised voice bank round alike. */
namespace fastmath
{
inline constexpr float log2e = 1.44269504f;

/** Conversions for GCC vector types; the scalar ones are specialised below. */
template <typename Float, typename Int>
struct Ops
{
    VOZOZ_ALWAYS_INLINE static Int roundToInt (Float x) noexcept
    {
        const auto shifted = x + 0.5f;
        auto n = __builtin_convertvector(shifted, Int);
        return n + (shifted < __builtin_convertvector(n, Float)); // true lanes are -1
    }
    VOZOZ_ALWAYS_INLINE static Float toFloat (Int n) noexcept
    {
        return __builtin_convertvector(n, Float);
    }
    VOZOZ_ALWAYS_INLINE static Float fromBits (Int bits) noexcept
    {
        Float f;
        std::memcpy (&f, &bits, sizeof (f));
        return f;
    }
};

template <>
struct Ops<float, std::int32_t>
{
    static std::int32_t roundToInt (float x) noexcept
    {
        // Round half up via floor: the polynomial is accurate on [-0.5, 0.5] either way.
        auto n = static_cast<std::int32_t> (x + 0.5f);
        return n - ((x + 0.5f) < static_cast<float> (n) ? 1 : 0);
    }
    static float toFloat (std::int32_t n) noexcept { return static_cast<float> (n); }
    static float fromBits (std::int32_t bits) noexcept
    {
        float f;
        std::memcpy (&f, &bits, sizeof (f));
        return f;
    }
};

/** 2^x for x in [-126, 126] (clamped outside). */
template <typename Float, typename Int>
VOZOZ_ALWAYS_INLINE Float exp2 (Float x) noexcept
{
    using O = Ops<Float, Int>;
    x = x < -126.0f ? Float {} - 126.0f : x;
    x = x > 126.0f ? Float {} + 126.0f : x;

    const auto n = O::roundToInt (x);
    const auto f = (x - O::toFloat (n)) * 0.693147181f; // in [-0.347, 0.347]

    // e^f, Taylor to the 7th power (the remainder is below 6e-9), evaluated in Estrin's
    // scheme so that the terms are computed side by side rather than in one long chain.
    const auto f2 = f * f;
    const auto f4 = f2 * f2;
    const auto low = (1.0f + f) + f2 * (0.5f + f * (1.0f / 6.0f));
    const auto high =
        ((1.0f / 24.0f) + f * (1.0f / 120.0f)) + f2 * ((1.0f / 720.0f) + f * (1.0f / 5040.0f));
    const auto p = low + f4 * high;

    return p * O::fromBits ((n + 127) << 23);
}

inline float exp2 (float x) noexcept
{
    return exp2<float, std::int32_t> (x);
}

inline float exp (float x) noexcept
{
    return exp2 (x * log2e);
}
} // namespace fastmath

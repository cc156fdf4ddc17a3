#pragma once

#include "SimdTypes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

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

/** The 64-bit integers that hold the bits of a double or of lanes of doubles. */
template <typename Double>
struct DoubleBits
{
    using Type = std::uint64_t;
};
template <>
struct DoubleBits<simd::Lanes<4>::Double>
{
    using Type = std::uint64_t __attribute__ ((vector_size (32)));
};

/** e^x in double precision for x in [-700, 700] (clamped outside), to within a few units in
    the last place, from basic arithmetic alone, so that it gives the same bits on every
    processor and maths library, for one value or lanes. */
template <typename Double>
VOZOZ_ALWAYS_INLINE Double expDouble (Double x) noexcept
{
    using Bits = typename DoubleBits<Double>::Type;
    x = x < -700.0 ? Double {} - 700.0 : x;
    x = x > 700.0 ? Double {} + 700.0 : x;

    // n = round (x / ln 2): adding 1.5 x 2^52 rounds to an integer, which then sits in the low
    // bits of the sum.
    constexpr double roundingShift = 6755399441055744.0; // 1.5 x 2^52
    const Double shifted = x * 1.4426950408889634 + roundingShift;
    const Double n = shifted - roundingShift;

    // r = x - n ln 2 in two parts (Cody and Waite): n x ln2High is exact for |n| < 2^20.
    constexpr double ln2High = 0.6931471803691238;    // 0x3FE62E42FEE00000
    constexpr double ln2Low = 1.9082149292705877e-10; // ln 2 - ln2High
    const Double r = (x - n * ln2High) - n * ln2Low;  // |r| <= 0.347

    // e^r to the 13th power of Taylor's series (the remainder is below 5e-18), by Horner.
    auto p = r * (1.0 / 6227020800.0) + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;

    // 2^n from the low bits of the shifted sum.
    Bits bits;
    std::memcpy (&bits, &shifted, sizeof (bits));
    constexpr std::uint64_t shiftBits = 0x4338000000000000ull; // the bits of roundingShift
    bits = (bits - shiftBits + 1023u) << 52;
    Double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return p * scale;
}

/** e^x rounded to float once from expDouble(): correctly rounded for every argument of the
    voice's release curve (checked against an extended-precision exp). */
template <typename Float>
VOZOZ_ALWAYS_INLINE Float expRoundedOnce (Float x) noexcept
{
    if constexpr (std::is_same_v<Float, simd::Lanes<8>::Float>)
    {
        return simd::join (expRoundedOnce (simd::lowHalf (x)), expRoundedOnce (simd::highHalf (x)));
    }
    else
    {
        using Double = typename simd::Traits<Float>::Double;
        return simd::convert<Float> (expDouble (simd::convert<Double> (x)));
    }
}
} // namespace fastmath

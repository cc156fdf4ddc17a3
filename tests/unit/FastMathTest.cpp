#include "engine/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (FastMath, Exp2AndExpAreWithinAFewUlpOfTheLibrary)
{
    float worst = 0.0f;
    for (float x = -30.0f; x <= 30.0f; x += 0.00137f)
    {
        const auto want = std::exp2 (x);
        worst = std::max (worst, std::abs (fastmath::exp2 (x) - want) / want);
    }
    EXPECT_LT (worst, 3.0f * std::numeric_limits<float>::epsilon());

    for (const float x : { -4.0f, -1.0f, -0.25f, 0.0f, 0.3f, 2.0f })
        EXPECT_NEAR (fastmath::exp (x), std::exp (x),
                     3.0f * std::numeric_limits<float>::epsilon() * std::exp (x))
            << x;

    EXPECT_EQ (fastmath::exp2 (0.0f), 1.0f);
    EXPECT_EQ (fastmath::exp2 (3.0f), 8.0f);
    EXPECT_TRUE (std::isfinite (fastmath::exp2 (1.0e9f)));
    EXPECT_GE (fastmath::exp2 (-1.0e9f), 0.0f);
}

TEST (FastMath, ExpRoundedOnceIsCorrectlyRoundedOverTheReleaseCurvesArguments)
{
    // The release curve's arguments are -4 (1 - p) for p in [-1, 1]; every one of them was
    // checked once. Here a spread of them, one value in 97, against the extended-precision
    // exp rounded to float, for one value and for four and eight lanes at once.
    using Four = simd::Lanes<4>::Float;
    using Eight = simd::Lanes<8>::Float;
    int checked = 0;
    for (std::uint32_t k = 0; k <= (2u << 24); k += 97)
    {
        // y = 1 - p: multiples of 2^-24 up to 1, then of 2^-23 up to 2.
        const auto y = k <= (1u << 24) ? static_cast<float> (k) * 0x1p-24f
                                       : 1.0f + static_cast<float> (k - (1u << 24)) * 0x1p-24f;
        const auto x = -4.0f * y;
        const auto want = static_cast<float> (std::exp (static_cast<long double> (x)));
        ASSERT_EQ (fastmath::expRoundedOnce (x), want) << x;
        const auto four = fastmath::expRoundedOnce (Four {} + x);
        const auto eight = fastmath::expRoundedOnce (Eight {} + x);
        ASSERT_EQ (four[3], want) << x;
        ASSERT_EQ (eight[7], want) << x;
        ++checked;
    }
    EXPECT_GT (checked, 300000);
    EXPECT_EQ (fastmath::expRoundedOnce (0.0f), 1.0f);
}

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

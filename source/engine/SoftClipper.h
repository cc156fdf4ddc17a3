#pragma once

#include "FastMath.h"

#include <algorithm>
#include <cmath>

/** Soft clipper on the oversampled mix, with a clip flag that holds for 1/30 s. */
class SoftClipper
{
public:
    static constexpr float threshold = 2.0f;
    static constexpr float ceiling = 2.2f;
    static constexpr float bias = 0.2f;
    static constexpr double holdSeconds = 1.0 / 30.0;

    void setOversampledRate (double rate) noexcept
    {
        holdLength = static_cast<int> (rate * holdSeconds);
    }

    /** Clips one stereo sample in place; returns the clip state after it. */
    bool process (float& left, float& right) noexcept
    {
        const bool clippedLeft = clip (left);
        const bool clippedRight = clip (right);

        if (clippedLeft || clippedRight)
        {
            clipState = true;
            holdCounter = holdLength;
        }
        else
        {
            if (holdCounter > 0)
                --holdCounter;
            if (holdCounter == 0)
                clipState = false;
        }
        return clipState;
    }

    /** Clips one value in place; true when it was clipped. */
    static bool clip (float& x) noexcept
    {
        const auto y = x + bias;
        const auto magnitude = std::abs (y);
        if (! (magnitude > threshold))
            return false;

        const auto sign = y > 0.0f ? 1.0f : -1.0f;
        x = sign * (threshold + (ceiling - threshold) * tanhOfPositive ((magnitude - threshold) /
                                                                        (ceiling - threshold))) -
            bias;
        return true;
    }

    bool isClipping() const noexcept { return clipState; }

    /** tanh for u >= 0 as 1 - 2 / (e^2u + 1): its absolute error stays below 3e-7, and the clipper
        scales it by 0.2 next to 2.0, so the clipped value is the library's to within rounding. */
    static float tanhOfPositive (float u) noexcept
    {
        return 1.0f - 2.0f / (fastmath::exp2 (2.0f * fastmath::log2e * std::min (u, 20.0f)) + 1.0f);
    }

    int getHoldLength() const noexcept { return holdLength; }

private:
    int holdLength = 0;
    int holdCounter = 0;
    bool clipState = false;
};

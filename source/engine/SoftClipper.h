#pragma once

#include "FastMath.h"
#include "SimdTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
        countHold (clippedLeft || clippedRight);
        return clipState;
    }

    /** Clips a run of stereo samples in place, exactly as process() would one by one; returns
        the clip state after the last. Works on four samples at a time. */
    bool processRun (float* left, float* right, int numSamples) noexcept
    {
        int n = 0;
        for (; n + 8 <= numSamples; n += 8)
        {
            // Mostly nothing clips: test eight samples of both channels at once, and only
            // where one does, clip them four by four.
            if (! anyOverEight (left + n, right + n))
            {
                holdCounter = std::max (holdCounter - 8, 0);
                clipState = clipState && holdCounter > 0;
                continue;
            }
            processFour (left + n, right + n);
            processFour (left + n + 4, right + n + 4);
        }
        for (; n + 4 <= numSamples; n += 4)
            processFour (left + n, right + n);
        for (; n < numSamples; ++n)
            process (left[n], right[n]);
        return clipState;
    }

    /** Four stereo samples, as process() would clip them one by one. */
    void processFour (float* left, float* right) noexcept
    {
        Four l, r;
        std::memcpy (&l, left, sizeof (l));
        std::memcpy (&r, right, sizeof (r));
        const auto over = clipFour (l) | clipFour (r);
        if ((over[0] | over[1] | over[2] | over[3]) == 0)
        {
            // Four samples without a clip: the hold counts down by four.
            holdCounter = std::max (holdCounter - 4, 0);
            clipState = clipState && holdCounter > 0;
            return;
        }

        std::memcpy (left, &l, sizeof (l));
        std::memcpy (right, &r, sizeof (r));
        for (int i = 0; i < 4; ++i)
            countHold (over[i] != 0);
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
    using Four = simd::Float4;
    using FourInts = simd::Int4;

    /** True when one of eight samples of either channel would clip: the test of clip(), y
        beyond the threshold on either side. */
    static bool anyOverEight (const float* left, const float* right) noexcept
    {
        FourInts over = {};
        for (const auto* channel : { left, right })
            for (int half = 0; half < 8; half += 4)
            {
                Four x;
                std::memcpy (&x, channel + half, sizeof (x));
                const auto y = x + bias;
                over |= (y > threshold) | (y < -threshold);
            }
#if defined(__SSE__)
        Four bits;
        std::memcpy (&bits, &over, sizeof (bits));
        return __builtin_ia32_movmskps (bits) != 0;
#else
        return (over[0] | over[1] | over[2] | over[3]) != 0;
#endif
    }

    /** clip() for four values at once, with the same arithmetic; returns the lanes it clipped.
        The curve is worked out only when a lane needs it. */
    static FourInts clipFour (Four& x) noexcept
    {
        const auto y = x + bias;
        const auto magnitude = y < 0.0f ? -y : y;
        const FourInts over = magnitude > threshold;
        if ((over[0] | over[1] | over[2] | over[3]) == 0)
            return over;

        const auto sign = y > 0.0f ? Four {} + 1.0f : Four {} - 1.0f;
        const auto u = (magnitude - threshold) / (ceiling - threshold);
        const auto exponent = 2.0f * fastmath::log2e * (u > 20.0f ? Four {} + 20.0f : u);
        const auto tanh = 1.0f - 2.0f / (fastmath::exp2<Four, FourInts> (exponent) + 1.0f);
        const auto clipped = sign * (threshold + (ceiling - threshold) * tanh) - bias;
        x = over ? clipped : x;
        return over;
    }

    /** The hold after one sample: a clip restarts it, otherwise it counts down. */
    void countHold (bool clipped) noexcept
    {
        if (clipped)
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
    }

    int holdLength = 0;
    int holdCounter = 0;
    bool clipState = false;
};

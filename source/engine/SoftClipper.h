#pragma once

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
        x = sign * (threshold + (ceiling - threshold) *
                                    std::tanh ((magnitude - threshold) / (ceiling - threshold))) -
            bias;
        return true;
    }

    bool isClipping() const noexcept { return clipState; }
    int getHoldLength() const noexcept { return holdLength; }

private:
    int holdLength = 0;
    int holdCounter = 0;
    bool clipState = false;
};

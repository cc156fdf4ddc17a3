#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/** A linear ramp towards a target, restarted only when the target really moves.

    Targets count as equal within float rounding (JUCE's LinearSmoothedValue compares exactly, so
    a target that jitters by one ulp would restart the ramp on every sample). */
class LinearSmoother
{
public:
    /** Sets the ramp length in samples; a length of 0 or less makes every change immediate. */
    void setRampLength (int samples) noexcept { rampLength = samples; }

    /** Jumps to a value at once: current and target. */
    void setCurrentAndTarget (float value) noexcept
    {
        current = target = value;
        countdown = 0;
    }

    void setTarget (float newTarget) noexcept
    {
        if (approximatelyEqual (newTarget, target))
            return;

        target = newTarget;

        if (rampLength <= 0)
        {
            current = target;
            countdown = 0;
            return;
        }

        countdown = rampLength;
        step = (target - current) / static_cast<float> (rampLength);
    }

    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;
        current = countdown == 0 ? target : current + step;
        return current;
    }

    float getTarget() const noexcept { return target; }
    float getCurrent() const noexcept { return countdown > 0 ? current : target; }
    bool isSmoothing() const noexcept { return countdown > 0; }

    static bool approximatelyEqual (float a, float b) noexcept
    {
        if (! (std::isfinite (a) && std::isfinite (b)))
            return a == b || (std::isnan (a) && std::isnan (b));

        const auto difference = std::abs (a - b);
        return difference <= std::numeric_limits<float>::min() ||
               difference <=
                   std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int rampLength = 0;
};

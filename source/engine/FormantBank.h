#pragma once

#include "FormantsTable.h"

#include <array>
#include <cstddef>

/** Five parallel band-pass filters per channel, one per formant, weighted by the formant gains.
    Runs at the host rate; coefficients follow the interpolated vowel every sample. */
class FormantBank
{
public:
    static constexpr int numFormants = formantFilter::numFormants;
    static constexpr int vowelAxisEnd = 800;
    static constexpr int vowelStep = 200;
    static constexpr float minFrequency = 20.0f;
    static constexpr float maxFrequencyRatio = 0.45f;
    static constexpr float minQ = 0.1f;
    /** Gains beyond this can only come from a damaged document; keeps the output finite. */
    static constexpr float maxGainMagnitude = 1000.0f;

    /** The 15 values of one point on the vowel axis. */
    using Vowel = std::array<FormantValues, numFormants>;

    struct Coefficients
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, c1 = 0.0f, c2 = 0.0f;
    };

    /** Interpolates the table along the vowel axis; type and order entries must be 0..4. */
    static Vowel lookup (const formantFilter& table, int voiceType,
                         const std::array<int, 5>& vowelOrder, int vowelIndex) noexcept;

    /** Constant-peak band-pass coefficients for a formant at a frequency already multiplied. */
    static Coefficients bandPass (float frequency, float q, float sampleRate) noexcept;

    void reset() noexcept;

    /** Filters one stereo sample through the bank. */
    void process (float& left, float& right, const Vowel& vowel, float multiplier,
                  float sampleRate) noexcept;

private:
    struct State
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

        float process (const Coefficients& c, float x) noexcept
        {
            const auto y = c.b0 * x + c.b1 * x1 + c.b2 * x2 + c.c1 * y1 + c.c2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    /** Coefficients for each formant and the inputs they were made from: while a formant's
        frequency, Q and the rate stay put (no formant LFO, settled smoothers) its sine and
        cosine are not worked out again. */
    struct CachedCoefficients
    {
        float frequency = -1.0f, q = -1.0f, sampleRate = -1.0f;
        Coefficients coefficients;
    };

    const Coefficients& coefficientsFor (std::size_t formant, float frequency, float q,
                                         float sampleRate) noexcept;

    std::array<std::array<State, 2>, numFormants> states {};
    std::array<CachedCoefficients, numFormants> cache {};
};

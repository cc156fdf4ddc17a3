#pragma once

#include "FormantsTable.h"
#include "Parameters.h"

#include <array>
#include <cstddef>

/** Five parallel band-pass filters per channel, one per formant, weighted by the formant gains.
    Runs at the host rate; coefficients follow the interpolated vowel every sample. */
class FormantBank
{
public:
    static constexpr int numFormants = formantFilter::numFormants;
    static constexpr int vowelAxisEnd = static_cast<int> (params::vowelAxisLength);
    static constexpr int vowelStep = 200;
    static constexpr float minFrequency = 20.0f;
    static constexpr float maxFrequencyRatio = 0.45f;
    static constexpr float minQ = 0.1f;
    /** Gains beyond this can only come from a damaged document; keeps the output finite. */
    static constexpr float maxGainMagnitude = 1000.0f;
    /** The largest output a formant keeps in its memory. A filter that holds its coefficients
        gives at most about 2.2 times its input (1.3 times for a Q of 1 or more), and the bank's
        input stays near 1; a formant swept fast and deep near the bottom of its range is pumped
        up a few dB in every sweep and, left alone, on to infinity. Beyond this limit both of
        its output memories are scaled back, so that it rings on at this amplitude. */
    static constexpr float stateLimit = 8.0f;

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

    /** Filters one stereo sample through the bank: setVowel() then processHeld(). */
    void process (float& left, float& right, const Vowel& vowel, float multiplier,
                  float sampleRate) noexcept;

    /** Works out the coefficients and gains for a vowel and formant multiplier. */
    void setVowel (const Vowel& vowel, float multiplier, float sampleRate) noexcept;
    /** Filters one stereo sample with what the last setVowel() worked out: for runs of samples
        in which the vowel and the multiplier hold. */
    void processHeld (float& left, float& right) noexcept;
    /** processHeld() on numSamples stereo samples in place. Wide: with AVX2 where the
        processor has it (tests turn it off to check the plain loop); both give the same
        samples. */
    void processHeldRun (float* left, float* right, int numSamples, bool wide = true) noexcept;

private:
    /** The five formants side by side in lanes of eight (the last three lanes idle), so that the
        coefficients and filters of all five are worked out together, each lane with exactly the
        arithmetic of one formant on its own. */
    static constexpr int numLanes = 8;
    using Lanes = std::array<float, numLanes>;

    struct ChannelState
    {
        Lanes x1 {}, x2 {}, y1 {}, y2 {};
    };

    /** Coefficients of every formant and the inputs they were made from: while every formant's
        frequency and Q and the rate stay put (no formant LFO, settled smoothers), no sine or
        cosine is worked out again. */
    struct CachedCoefficients
    {
        Lanes frequency {}, q {};
        float sampleRate = -1.0f; // no rate yet: the first sample computes
        Lanes b0 {}, b1 {}, b2 {}, c1 {}, c2 {};
    };

    void updateCoefficients (const Lanes& frequency, const Lanes& q, float sampleRate) noexcept;

    std::array<ChannelState, 2> channels {};
    CachedCoefficients cache {};
    float gains[numFormants] {};
};

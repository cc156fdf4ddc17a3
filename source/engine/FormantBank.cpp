#include "FormantBank.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831853f;
constexpr float twoPiTimesMinFrequency = 125.66371f;

float sanitiseGain (float gain) noexcept
{
    if (! std::isfinite (gain))
        return 0.0f;
    return std::clamp (gain, -FormantBank::maxGainMagnitude, FormantBank::maxGainMagnitude);
}
} // namespace

FormantBank::Vowel FormantBank::lookup (const formantFilter& table, int voiceType,
                                        const std::array<int, 5>& vowelOrder,
                                        int vowelIndex) noexcept
{
    Vowel result;

    if (vowelIndex >= vowelAxisEnd)
    {
        for (int f = 0; f < numFormants; ++f)
            result[static_cast<size_t> (f)] = table.getFormant (voiceType, vowelOrder[4], f);
        return result;
    }

    const auto position = std::max (vowelIndex, 0);
    const auto segment = position / vowelStep;
    const auto fraction =
        static_cast<float> (position - vowelStep * segment) / static_cast<float> (vowelStep);
    const auto from = vowelOrder[static_cast<size_t> (segment)];
    const auto to = vowelOrder[static_cast<size_t> (segment + 1)];

    for (int f = 0; f < numFormants; ++f)
    {
        const auto a = table.getFormant (voiceType, from, f);
        const auto b = table.getFormant (voiceType, to, f);
        result[static_cast<size_t> (f)] = { a.frequency + fraction * (b.frequency - a.frequency),
                                            a.gain + fraction * (b.gain - a.gain),
                                            a.q + fraction * (b.q - a.q) };
    }
    return result;
}

FormantBank::Coefficients FormantBank::bandPass (float frequency, float q,
                                                 float sampleRate) noexcept
{
    // Written so that NaN lands on the safe side of every test.
    const auto w = frequency >= minFrequency
                       ? twoPi * std::min (frequency, maxFrequencyRatio * sampleRate) / sampleRate
                       : twoPiTimesMinFrequency / sampleRate;
    const auto safeQ = q > minQ ? q : minQ;

    const auto alpha = std::sin (w) / (2.0f * safeQ);
    const auto a0 = 1.0f + alpha;
    return { alpha / a0, 0.0f, -alpha / a0, 2.0f * std::cos (w) / a0, -(1.0f - alpha) / a0 };
}

void FormantBank::reset() noexcept
{
    states = {};
    cache = {};
}

const FormantBank::Coefficients& FormantBank::coefficientsFor (std::size_t formant, float frequency,
                                                               float q, float sampleRate) noexcept
{
    auto& entry = cache[formant];
    // Exact comparison on purpose: any change, however small, gives the coefficients it would
    // have given without the cache. NaN never compares equal, so it is recomputed every time.
    if (! (frequency == entry.frequency && q == entry.q && sampleRate == entry.sampleRate))
    {
        entry.coefficients = bandPass (frequency, q, sampleRate);
        entry.frequency = frequency;
        entry.q = q;
        entry.sampleRate = sampleRate;
    }
    return entry.coefficients;
}

void FormantBank::process (float& left, float& right, const Vowel& vowel, float multiplier,
                           float sampleRate) noexcept
{
    float sumLeft = 0.0f;
    float sumRight = 0.0f;

    for (size_t k = 0; k < static_cast<size_t> (numFormants); ++k)
    {
        const auto& formant = vowel[k];
        const auto& coefficients =
            coefficientsFor (k, formant.frequency * multiplier, formant.q, sampleRate);
        const auto gain = sanitiseGain (formant.gain);
        sumLeft += gain * states[k][0].process (coefficients, left);
        sumRight += gain * states[k][1].process (coefficients, right);
    }

    left = sumLeft;
    right = sumRight;
}

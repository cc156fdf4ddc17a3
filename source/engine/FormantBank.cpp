#include "FormantBank.h"

#include "CpuFeatures.h"
#include "SimdTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

namespace
{
using Vector = simd::Float8;
using VectorInts = simd::Int8;

Vector load (const std::array<float, 8>& lanes) noexcept
{
    Vector v;
    std::memcpy (&v, lanes.data(), sizeof (v));
    return v;
}

void store (std::array<float, 8>& lanes, Vector v) noexcept
{
    std::memcpy (lanes.data(), &v, sizeof (v));
}

/** True when every lane of a magnitude is within the state limit (and none is NaN). Four
    lanes at a time: without AVX an eight-lane compare is not native and would go lane by lane. */
VOZOZ_ALWAYS_INLINE bool everyLaneWithinLimit (Vector magnitude) noexcept
{
    constexpr auto limit = FormantBank::stateLimit;
    const auto low = __builtin_shufflevector (magnitude, magnitude, 0, 1, 2, 3);
    const auto high = __builtin_shufflevector (magnitude, magnitude, 4, 5, 6, 7);
    const simd::Int4 inside = (low <= limit) & (high <= limit);
#if defined(__SSE__)
    simd::Float4 bits;
    std::memcpy (&bits, &inside, sizeof (bits));
    return __builtin_ia32_movmskps (bits) == 0xf;
#else
    return (inside[0] & inside[1] & inside[2] & inside[3]) != 0;
#endif
}

VOZOZ_ALWAYS_INLINE Vector magnitudeOf (Vector v) noexcept
{
    VectorInts bits;
    std::memcpy (&bits, &v, sizeof (bits));
    bits &= 0x7fffffff;
    std::memcpy (&v, &bits, sizeof (v));
    return v;
}

/** Holds a new output y and the output before it within the state limit: a lane beyond it has
    both scaled by limit / |y|, a lane that is not finite starts again from zero. Lanes within
    the limit keep their values bit for bit. */
VOZOZ_ALWAYS_INLINE void holdWithinLimit (Vector& y, Vector& previous) noexcept
{
    constexpr auto limit = FormantBank::stateLimit;
    const auto magnitude = magnitudeOf (y);
    if (__builtin_expect (everyLaneWithinLimit (magnitude), 1))
        return;

    const VectorInts inside = magnitude <= limit; // false for NaN
    const VectorInts finite = magnitude < std::numeric_limits<float>::infinity();
    const auto scale = limit / magnitude;
    const auto scaledY = finite ? y * scale : Vector {};
    const auto scaledPrevious = finite ? previous * scale : Vector {};
    y = inside ? y : scaledY;
    previous = inside ? previous : scaledPrevious;
}

/** One sample of the five filters of a channel, before the state limit. */
VOZOZ_ALWAYS_INLINE Vector recursion (const Vector (&b)[5], float sample, Vector x1, Vector x2,
                                      Vector y1, Vector y2) noexcept
{
    return b[0] * sample + b[1] * x1 + b[2] * x2 + b[3] * y1 + b[4] * y2;
}
} // namespace

void FormantBank::reset() noexcept
{
    channels = {};
    cache = {};
    cache.frequency.fill (-1.0f);
    cache.q.fill (-1.0f);
}

void FormantBank::updateCoefficients (const Lanes& frequency, const Lanes& q,
                                      float sampleRate) noexcept
{
    // Exact comparison on purpose: any change, however small, gives the coefficients it would
    // have given without the cache. NaN never compares equal, so it is recomputed every time.
    if (frequency == cache.frequency && q == cache.q && sampleRate == cache.sampleRate)
        return;
    cache.frequency = frequency;
    cache.q = q;
    cache.sampleRate = sampleRate;

    // bandPass() for every lane at once, operation for operation.
    const auto f = load (frequency);
    const auto cap = maxFrequencyRatio * sampleRate;
    const auto w = f >= minFrequency ? twoPi * (cap < f ? Vector {} + cap : f) / sampleRate
                                     : Vector {} + twoPiTimesMinFrequency / sampleRate;
    const auto rawQ = load (q);
    const auto safeQ = rawQ > minQ ? rawQ : Vector {} + minQ;

    // The idle lanes get a filter that ignores its input (sine 0: no band), so their state
    // stays at zero.
    Vector sine = {}, cosine = Vector {} + 1.0f;
    for (int i = 0; i < numFormants; ++i)
    {
        sine[i] = std::sin (w[i]);
        cosine[i] = std::cos (w[i]);
    }

    const auto alpha = sine / (2.0f * safeQ);
    const auto a0 = 1.0f + alpha;
    store (cache.b0, alpha / a0);
    store (cache.b1, Vector {});
    store (cache.b2, -alpha / a0);
    store (cache.c1, 2.0f * cosine / a0);
    store (cache.c2, -(1.0f - alpha) / a0);
}

void FormantBank::process (float& left, float& right, const Vowel& vowel, float multiplier,
                           float sampleRate) noexcept
{
    setVowel (vowel, multiplier, sampleRate);
    processHeld (left, right);
}

void FormantBank::setVowel (const Vowel& vowel, float multiplier, float sampleRate) noexcept
{
    // The idle lanes hold a harmless formant with no gain.
    Lanes frequency, q;
    frequency.fill (1000.0f);
    q.fill (1.0f);
    for (size_t k = 0; k < static_cast<size_t> (numFormants); ++k)
    {
        frequency[k] = vowel[k].frequency * multiplier;
        q[k] = vowel[k].q;
        gains[k] = sanitiseGain (vowel[k].gain);
    }
    updateCoefficients (frequency, q, sampleRate);
}

void FormantBank::processHeld (float& left, float& right) noexcept
{
    const Vector b[5] = { load (cache.b0), load (cache.b1), load (cache.b2), load (cache.c1),
                          load (cache.c2) };

    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& state = channels[ch];
        auto& sample = ch == 0 ? left : right;
        const auto x1 = load (state.x1), x2 = load (state.x2);
        auto previous = load (state.y1);
        auto y = recursion (b, sample, x1, x2, previous, load (state.y2));
        holdWithinLimit (y, previous);
        store (state.x2, x1);
        store (state.x1, Vector {} + sample);
        store (state.y2, previous);
        store (state.y1, y);

        // The formants are added in order, as one after another.
        float sum = 0.0f;
        for (int k = 0; k < numFormants; ++k)
            sum += gains[k] * y[k];
        sample = sum;
    }
}

namespace
{
/** processHeld() sample after sample, with the filter states held in registers: one channel,
    numSamples in place. */
using State = std::array<float, 8>* const (&)[4]; // x1, x2, y1, y2

VOZOZ_ALWAYS_INLINE void filterRun (const Vector (&b)[5], const float* gains, State state,
                                    float* data, int numSamples) noexcept
{
    auto x1 = load (*state[0]), x2 = load (*state[1]), y1 = load (*state[2]), y2 = load (*state[3]);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = data[i];
        auto y = recursion (b, sample, x1, x2, y1, y2);
        auto previous = y1;
        holdWithinLimit (y, previous);
        x2 = x1;
        x1 = Vector {} + sample;
        y2 = previous;
        y1 = y;

        // The formants are added in order, as one after another.
        float sum = 0.0f;
        for (int k = 0; k < FormantBank::numFormants; ++k)
            sum += gains[k] * y[k];
        data[i] = sum;
    }
    store (*state[0], x1);
    store (*state[1], x2);
    store (*state[2], y1);
    store (*state[3], y2);
}

void filterRunPlain (const Vector (&b)[5], const float* gains, State state, float* data,
                     int numSamples) noexcept
{
    filterRun (b, gains, state, data, numSamples);
}

#if VOZOZ_X86
// With AVX the eight lanes fit one register and the states stay in registers; the project is
// compiled without fused multiply-adds, so the lanes round as the plain build does.
VOZOZ_TARGET_AVX2 void filterRunAvx2 (const Vector (&b)[5], const float* gains, State state,
                                      float* data, int numSamples) noexcept
{
    filterRun (b, gains, state, data, numSamples);
}
#endif
} // namespace

void FormantBank::processHeldRun (float* left, float* right, int numSamples, bool wide) noexcept
{
    const Vector b[5] = { load (cache.b0), load (cache.b1), load (cache.b2), load (cache.c1),
                          load (cache.c2) };
    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& c = channels[ch];
        std::array<float, 8>* const state[4] = { &c.x1, &c.x2, &c.y1, &c.y2 };
        auto* data = ch == 0 ? left : right;
#if VOZOZ_X86
        if (wide && cpu::hasAvx2())
        {
            filterRunAvx2 (b, gains, state, data, numSamples);
            continue;
        }
#endif
        filterRunPlain (b, gains, state, data, numSamples);
    }
}

/*
 * Tests FormantBank through its static helpers and its per-sample and per-run filtering. `lookup`
 * turns a vowel index on a 0 to 800 axis into five formants, interpolated between two table slots
 * chosen through a five-entry order. `bandPass` turns a frequency, Q and sample rate into biquad
 * coefficients within fixed ranges. `process` and `processHeldRun` filter left and right through
 * the five formants and sum them weighted by gain. `processHeldRun` must first be given its
 * settings by `setVowel`. The tests compare each path against the others or against a plain
 * per-sample reference, and check that state stays finite under extreme sweeps and NaN input.
 */
#include "engine/FormantBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Maps each axis position to the slot of the same number, so `lookup` reads slots in table order.
const std::array<int, 5> identity { 0, 1, 2, 3, 4 };

// Interpolates each field on its own: u = 0 gives a, u = 1 gives b.
FormantValues mix (FormantValues a, FormantValues b, float u)
{
    return { a.frequency + u * (b.frequency - a.frequency), a.gain + u * (b.gain - a.gain),
             a.q + u * (b.q - a.q) };
}

// Lets each case name the two slots and the fraction it expects rather than raw numbers, by
// rebuilding the expected vowel from the same table for all five formants.
void expectVowel (const FormantBank::Vowel& vowel, const formantFilter& table, int type, int slotA,
                  int slotB, float u, const char* label)
{
    for (int f = 0; f < 5; ++f)
    {
        const auto want =
            mix (table.getFormant (type, slotA, f), table.getFormant (type, slotB, f), u);
        const auto& got = vowel[static_cast<size_t> (f)];
        EXPECT_FLOAT_EQ (got.frequency, want.frequency) << label << " F" << f + 1;
        EXPECT_FLOAT_EQ (got.gain, want.gain) << label << " F" << f + 1;
        EXPECT_FLOAT_EQ (got.q, want.q) << label << " F" << f + 1;
    }
}
} // namespace

TEST (FormantBank, VowelAxisInterpolatesBetweenNeighbouringSlots)
{
    const formantFilter table;
    struct Case
    {
        int index, slotA, slotB;
        float fraction;
        const char* label;
    };
    // Each slot spans 200 on the axis. For example, 799 / 200 = 3.995 gives slots 3 and 4 with
    // fraction 199/200. Indices at or past 800 give slot 4 alone, and negative ones give slot 0
    // with fraction 0.
    const Case cases[] = {
        { 0, 0, 1, 0.0f, "0 is oh" },           { 200, 1, 2, 0.0f, "200 is ee" },
        { 100, 0, 1, 0.5f, "100 is halfway" },  { 799, 3, 4, 199.0f / 200.0f, "799" },
        { 800, 4, 4, 0.0f, "800 is oo alone" }, { 950, 4, 4, 0.0f, "beyond the axis" },
        { -30, 0, 1, 0.0f, "below the axis" },
    };
    for (const auto& c : cases)
        expectVowel (FormantBank::lookup (table, 1, identity, c.index), table, 1, c.slotA, c.slotB,
                     c.fraction, c.label);
}

TEST (FormantBank, VowelOrderChoosesTheSlotsAndMayRepeatThem)
{
    const formantFilter table;
    // Index 300 lies halfway between axis positions 1 and 2, whose order entries are 3 and 2, so
    // slots 3 and 2 are mixed at 0.5.
    const std::array<int, 5> reversed { 4, 3, 2, 1, 0 };
    expectVowel (FormantBank::lookup (table, 2, reversed, 300), table, 2, 3, 2, 0.5f, "reversed");

    // When every position names the same slot, any index yields that slot unmixed.
    const std::array<int, 5> allAh { 3, 3, 3, 3, 3 };
    for (const int index : { 0, 250, 555, 800 })
        expectVowel (FormantBank::lookup (table, 0, allAh, index), table, 0, 3, 3, 0.0f,
                     "repeated");
}

TEST (FormantBank, CentreFrequencyAndQAreHeldInSafeRanges)
{
    struct Case
    {
        float frequency, q, sampleRate, expectedFrequency, expectedQ;
    };
    // Frequency is clamped to 20 Hz at the bottom and to 0.45 times the sample rate at the top
    // (0.45 × 44100 = 19845). Q is clamped to at least 0.1. A NaN frequency lands on 20 Hz and a
    // NaN Q on 0.1.
    const Case cases[] = {
        { 5.0f, 10.0f, 48000.0f, 20.0f, 10.0f },    { 30000.0f, 10.0f, 44100.0f, 19845.0f, 10.0f },
        { 1000.0f, 0.0f, 48000.0f, 1000.0f, 0.1f }, { 1000.0f, 1.0f, 48000.0f, 1000.0f, 1.0f },
        { NAN, NAN, 48000.0f, 20.0f, 0.1f },
    };
    for (const auto& c : cases)
    {
        const auto got = FormantBank::bandPass (c.frequency, c.q, c.sampleRate);
        // The expected band-pass has a peak gain of 1 at the centre and is divided through by 1 +
        // alpha. c1 and c2 carry the feedback sign themselves, so the filter adds them, as the
        // reference at the end of this file does.
        const auto w = 6.2831853f * c.expectedFrequency / c.sampleRate;
        const auto alpha = std::sin (w) / (2.0f * c.expectedQ);
        EXPECT_NEAR (got.b0, alpha / (1.0f + alpha), 1.0e-6f) << c.frequency;
        EXPECT_EQ (got.b1, 0.0f);
        EXPECT_NEAR (got.b2, -alpha / (1.0f + alpha), 1.0e-6f) << c.frequency;
        EXPECT_NEAR (got.c1, 2.0f * std::cos (w) / (1.0f + alpha), 1.0e-6f) << c.frequency;
        EXPECT_NEAR (got.c2, -(1.0f - alpha) / (1.0f + alpha), 1.0e-6f) << c.frequency;
    }
}

namespace
{
/** Drives the bank with a sine and returns the settled output amplitude of the left channel. */
float settledAmplitude (const FormantBank::Vowel& vowel, float sineFrequency, float sampleRate)
{
    FormantBank bank;
    float amplitude = 0.0f;
    // Peaks are taken only after half a second, so the start-up transient of the filter does not
    // count.
    const int numSamples = static_cast<int> (sampleRate); // one second
    for (int i = 0; i < numSamples; ++i)
    {
        auto l = std::sin (6.2831853f * sineFrequency * static_cast<float> (i) / sampleRate);
        auto r = l;
        bank.process (l, r, vowel, 1.0f, sampleRate);
        if (i > numSamples / 2)
            amplitude = std::max (amplitude, std::abs (l));
    }
    return amplitude;
}
} // namespace

TEST (FormantBank, PeakGainAtTheCentreIsTheFormantGain)
{
    // The other four formants stay zero, so gain 0, and only the first shapes the output.
    FormantBank::Vowel vowel {};
    vowel[0] = { 1000.0f, 1.0f, 10.0f };
    // A peak gain of 1 at the centre means the settled amplitude equals the formant gain.
    EXPECT_NEAR (settledAmplitude (vowel, 1000.0f, 48000.0f), 1.0f, 0.01f);

    vowel[0].gain = 0.25f;
    EXPECT_NEAR (settledAmplitude (vowel, 1000.0f, 48000.0f), 0.25f, 0.005f);

    // Away from the centre a narrow formant lets little through.
    vowel[0].gain = 1.0f;
    EXPECT_LT (settledAmplitude (vowel, 3000.0f, 48000.0f), 0.1f);

    // A gain of 0 silences the formant whatever its Q; a damaged gain does too.
    for (const float gain : { 0.0f, NAN, INFINITY })
    {
        // Q 0 is clamped to the widest allowed band, and the output must still be exactly 0, not
        // NaN.
        vowel[0] = { 1000.0f, gain, 0.0f };
        EXPECT_EQ (settledAmplitude (vowel, 1000.0f, 48000.0f), 0.0f) << gain;
    }
}

TEST (FormantBank, ARunFiltersExactlyAsSampleBySample)
{
    FormantBank::Vowel vowel {};
    vowel[0] = { 400.0f, 0.9f, 10.0f };
    vowel[1] = { 900.0f, 0.5f, 6.0f };
    vowel[2] = { 2500.0f, 0.2f, 20.0f };
    vowel[3] = { 3100.0f, 0.3f, 0.05f };
    // The last formant exceeds the upper frequency clamp, has a negative gain, and the previous
    // one has a Q below the floor. The run path must clamp exactly as the per-sample path does.
    vowel[4] = { 30000.0f, -0.4f, 15.0f };

    // Ordinary input; input loud enough to drive the formants past their state limit; and a
    // NaN among ordinary samples.
    struct Input
    {
        float level;
        size_t nanAt;
    };
    // nanAt 0 means no NaN. Sample 301 falls just after the boundary between the two runs.
    const Input inputs[] = { { 1.0f, 0 }, { 40.0f, 0 }, { 1.0f, 301 } };

    // The results must be bit-identical for both values of the run flag, not merely close.
    for (const auto& input : inputs)
        for (const bool wide : { true, false })
        {
            FormantBank bySample, byRun;
            std::vector<float> left (997), right (997);
            for (size_t i = 0; i < left.size(); ++i)
            {
                left[i] = input.level *
                          (std::sin (0.05f * static_cast<float> (i)) + (i % 7 == 0 ? 0.5f : 0.0f));
                right[i] = input.level * std::cos (0.031f * static_cast<float> (i));
            }
            if (input.nanAt > 0)
                left[input.nanAt] = right[input.nanAt] = NAN;
            // bySample works on these copies, and byRun filters left and right in place.
            auto expectedLeft = left, expectedRight = right;

            // Two runs of different lengths, with the state carried between them.
            for (const auto& [begin, end] : { std::pair<size_t, size_t> { 0, 300 }, { 300, 997 } })
            {
                for (size_t i = begin; i < end; ++i)
                    bySample.process (expectedLeft[i], expectedRight[i], vowel, 1.1f, 44100.0f);
                // setVowel is called before each run and the run holds those settings throughout.
                // bySample gets the same vowel, multiplier and rate on every sample.
                byRun.setVowel (vowel, 1.1f, 44100.0f);
                byRun.processHeldRun (left.data() + begin, right.data() + begin,
                                      static_cast<int> (end - begin), wide);
            }
            for (size_t i = 0; i < left.size(); ++i)
            {
                ASSERT_EQ (left[i], expectedLeft[i])
                    << "level " << input.level << " wide " << wide << " sample " << i;
                ASSERT_EQ (right[i], expectedRight[i])
                    << "level " << input.level << " wide " << wide << " sample " << i;
            }
        }
}

TEST (FormantBank, AFormantSweptFastNearTheBottomRingsOnWithinItsLimit)
{
    // A formant at 100 Hz, Q 9, moved two octaves either way at 100 Hz (25 to 400 Hz): every
    // sweep pumps its recursion up (in double precision too), and unchecked it overflows within
    // two seconds. It must ring on at its state limit instead, and come back from a NaN in its
    // input.
    constexpr float rate = 48000.0f;
    FormantBank::Vowel vowel {};
    vowel[0] = { 100.0f, 1.0f, 9.0f };
    // The other formants have gain 0, so the output comes from the swept formant alone.
    for (size_t k = 1; k < vowel.size(); ++k)
        vowel[k] = { 1000.0f * static_cast<float> (k), 0.0f, 5.0f };

    FormantBank bank;
    float lastPeak = 0.0f;
    const int numSamples = 3 * static_cast<int> (rate);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = static_cast<float> (i) / rate;
        const auto multiplier = std::exp2 (2.0f * std::sin (6.2831853f * 100.0f * t));
        const auto saw = 0.6f * (t * 110.0f - std::floor (t * 110.0f)) - 0.3f;
        // A single NaN enters the left channel only, halfway through. The right channel keeps
        // running on the saw.
        auto l = i == numSamples / 2 ? NAN : saw, r = saw;
        bank.process (l, r, vowel, multiplier, rate);
        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << "sample " << i;
        // The small margin allows for rounding of a value held at the limit.
        ASSERT_LE (std::abs (l), FormantBank::stateLimit * 1.0001f) << "sample " << i;
        // The peak over the last tenth of a second, well after the NaN, shows that the left
        // formant recovered and still rings near its limit.
        if (i > numSamples - static_cast<int> (rate) / 10)
            lastPeak = std::max (lastPeak, std::abs (l));
    }
    EXPECT_GT (lastPeak, 0.5f * FormantBank::stateLimit);
}

TEST (FormantBank, LeftAndRightRunIndependentFilters)
{
    FormantBank bank;
    FormantBank::Vowel vowel {};
    // Only the third formant passes signal. An impulse on the left with silence on the right must
    // leave the right exactly zero.
    vowel[2] = { 500.0f, 1.0f, 5.0f };
    float l = 1.0f, r = 0.0f;
    bank.process (l, r, vowel, 1.0f, 48000.0f);
    EXPECT_NE (l, 0.0f);
    EXPECT_EQ (r, 0.0f);
}

TEST (FormantBank, FollowsEveryChangeOfFrequencyQAndRate)
{
    // The bank reuses a formant's coefficients while their inputs hold still; a reference that
    // works them out for every sample must give the same output whatever changes, and when.
    struct Step
    {
        float multiplier, q, sampleRate;
    };
    // Each setting is repeated so that cached coefficients get reused, then one input changes at a
    // time, including a NaN Q. Three rounds also cover the wrap from the last step back to the
    // first, where all three inputs change together.
    const Step steps[] = {
        { 1.0f, 4.0f, 48000.0f },    { 1.0f, 4.0f, 48000.0f },    { 1.0001f, 4.0f, 48000.0f },
        { 1.0001f, 4.0f, 48000.0f }, { 1.0001f, 9.0f, 48000.0f }, { 1.0001f, 9.0f, 44100.0f },
        { 1.0001f, 9.0f, 44100.0f }, { 0.5f, NAN, 44100.0f },     { 0.5f, NAN, 44100.0f },
        { 0.5f, 9.0f, 44100.0f },    { 2.0f, 0.05f, 96000.0f },   { 2.0f, 0.05f, 96000.0f },
    };

    FormantBank::Vowel vowel {};
    // Frequencies run 300, 1000 and so on up to 3100 Hz, with gains 1, 1/2 up to 1/5. Q is
    // overwritten on every step below.
    for (std::size_t k = 0; k < vowel.size(); ++k)
        vowel[k] = { 300.0f + 700.0f * static_cast<float> (k), 1.0f / static_cast<float> (k + 1),
                     0.0f };

    FormantBank bank;
    struct Reference
    {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    // Holds one direct-form history per formant, recomputed from fresh coefficients on every
    // sample.
    std::array<Reference, FormantBank::numFormants> reference {};

    int n = 0;
    for (int round = 0; round < 3; ++round)
        for (const auto& step : steps)
        {
            const auto x = std::sin (0.37f * static_cast<float> (++n));
            float expected = 0.0f;
            for (std::size_t k = 0; k < vowel.size(); ++k)
            {
                vowel[k].q = step.q;
                const auto c = FormantBank::bandPass (vowel[k].frequency * step.multiplier, step.q,
                                                      step.sampleRate);
                auto& s = reference[k];
                const auto y = c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 + c.c1 * s.y1 + c.c2 * s.y2;
                // Shifts the history: the previous x1 becomes x2, y becomes y1, and the previous
                // y1 becomes y2.
                s = { x, s.x1, y, s.y1 };
                // The expected output is only the gain-weighted sum of the formants, with no dry
                // signal.
                expected += vowel[k].gain * y;
            }

            // Feeding -x on the right must give exactly the negated sum, since each channel runs
            // its own linear filters.
            float l = x, r = -x;
            bank.process (l, r, vowel, step.multiplier, step.sampleRate);
            ASSERT_FLOAT_EQ (l, expected) << "sample " << n;
            ASSERT_FLOAT_EQ (r, -expected) << "sample " << n;
        }
}

/*
 * Unit tests for the one-pole CutFilter, LinearSmoother and SoftClipper. For the filter they pin
 * the coefficient and the settling on a constant. For the smoother they check its equal steps,
 * when a new target restarts the ramp, and how its approximate equality treats tiny and non-finite
 * values. For the clipper they check the knee and ceilings, the clip-flag hold, its own tanh, and
 * that a run gives what sample-by-sample processing gives.
 */
#include "engine/CutFilter.h"
#include "engine/LinearSmoother.h"
#include "engine/SoftClipper.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include <cmath>

TEST (CutFilter, CoefficientAndResponseToAConstant)
{
    CutFilter lowPass, highPass;
    for (auto* stage : { &lowPass, &highPass })
    {
        stage->setSampleRate (48000.0);
        stage->setCutoff (1000.0f);
    }
    const auto w = 6.2831853f * 1000.0f / 48000.0f;
    EXPECT_NEAR (w, 0.1309f, 1.0e-4f);
    // 0.1157 is w / (1 + w) = 0.1309 / 1.1309.
    EXPECT_NEAR (lowPass.getCoefficient(), 0.1157f, 1.0e-4f);

    float low = 0.0f, high = 1.0f;
    // After 2000 samples of a constant 1, the low-pass has reached it and the high-pass has died
    // away, since 0.8843 to the 2000th power is negligible.
    for (int i = 0; i < 2000; ++i)
    {
        low = lowPass.processLowPass (1.0f);
        high = highPass.processHighPass (1.0f);
    }
    EXPECT_NEAR (low, 1.0f, 1.0e-5f);
    EXPECT_NEAR (high, 0.0f, 1.0e-5f);
}

TEST (LinearSmoother, RampsInEqualStepsOverItsLength)
{
    LinearSmoother s;
    s.setRampLength (960); // 20 ms at 48 kHz
    s.setCurrentAndTarget (20.0f);
    s.setTarget (2000.0f);

    float previous = 20.0f;
    // (2000 - 20) / 960 = 2.0625 per sample.
    const auto step = (2000.0f - 20.0f) / 960.0f;
    for (int i = 1; i <= 960; ++i)
    {
        const auto value = s.getNextValue();
        ASSERT_NEAR (value - previous, step, 1.0e-3f) << i;
        previous = value;
    }
    // The last step lands exactly on the target, and later values stay there.
    EXPECT_EQ (previous, 2000.0f);
    EXPECT_EQ (s.getNextValue(), 2000.0f);
}

TEST (LinearSmoother, ATargetThatMovesByARoundingErrorDoesNotRestartTheRamp)
{
    LinearSmoother s;
    s.setRampLength (100);
    s.setCurrentAndTarget (0.0f);
    s.setTarget (1000.0f);
    for (int i = 0; i < 50; ++i)
        s.getNextValue();
    // 51 values into a ramp of 10 per sample, so halfway is 510.
    const auto halfway = s.getNextValue();

    // A one-ulp move counts as the same target, so the ramp keeps its step and the next value is
    // 520.
    s.setTarget (std::nextafter (1000.0f, 2000.0f)); // one ulp away
    const auto next = s.getNextValue();
    EXPECT_NEAR (next - halfway, 10.0f, 1.0e-3f);
    EXPECT_TRUE (s.isSmoothing());

    // A real move restarts the ramp from where it stands.
    s.setTarget (0.0f);
    // Restarting from 520 towards 0 over 100 samples steps by 5.2, so the first value is 514.8.
    EXPECT_NEAR (s.getNextValue(), next - next / 100.0f, 1.0e-3f);
}

TEST (LinearSmoother, ZeroLengthJumpsAtOnce)
{
    LinearSmoother s;
    // With a zero length the first value is already the target, without any setCurrentAndTarget.
    s.setRampLength (0);
    s.setTarget (5.0f);
    EXPECT_EQ (s.getNextValue(), 5.0f);
}

TEST (LinearSmoother, EqualityIsRelativeAndNonFiniteValuesEqualOnlyThemselves)
{
    struct Case
    {
        float a, b;
        bool equal;
    };
    // The tolerance is relative, between 1e-7 and 1e-6, so 0.0625 on 1e6 (6.25e-8) passes. Near
    // zero, the subnormal 1e-39 still equals 0 but 1e-30 does not. Infinity equals only infinity,
    // and NaN equals nothing.
    const Case cases[] = {
        { 1.0f, 1.0f + 1.0e-7f, true },     { 1.0f, 1.0f + 1.0e-6f, false },
        { 1.0e6f, 1.0e6f + 0.0625f, true }, { 0.0f, 1.0e-39f, true },
        { 0.0f, 1.0e-30f, false },          { INFINITY, INFINITY, true },
        { INFINITY, 1.0e38f, false },       { NAN, 1.0f, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LinearSmoother::approximatelyEqual (c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST (SoftClipper, PassesBelowTheThresholdAndBendsTowardsTheCeilings)
{
    struct Case
    {
        float in, low, high;
        bool clipped;
    };
    // clip reports whether it changed x. Above 1.8 the output is 1.8 + 0.2 tanh((x - 1.8) / 0.2),
    // so 3.0 gives about 1.99998, just under the 2.0 ceiling. The negative side bends later and
    // towards -2.4.
    const Case cases[] = {
        { 1.79f, 1.79f, 1.79f, false },  { -2.19f, -2.19f, -2.19f, false },
        { 3.0f, 1.99f, 2.0f, true },     { -3.0f, -2.4f, -2.39f, true },
        { 100.0f, 1.9999f, 2.0f, true },
    };
    for (const auto& c : cases)
    {
        auto x = c.in;
        EXPECT_EQ (SoftClipper::clip (x), c.clipped) << c.in;
        EXPECT_GE (x, c.low) << c.in;
        EXPECT_LE (x, c.high) << c.in;
    }

    // Continuous at the knee.
    auto justAbove = 1.8f + 1.0e-4f;
    SoftClipper::clip (justAbove);
    EXPECT_NEAR (justAbove, 1.8f, 2.0e-4f);
}

TEST (SoftClipper, ClipFlagHoldsForAThirtiethOfASecond)
{
    SoftClipper clipper;
    clipper.setOversampledRate (8 * 48000.0);
    // 8 x 48000 / 30 = 12800 samples.
    ASSERT_EQ (clipper.getHoldLength(), 12800);

    float l = 0.0f, r = 0.0f;
    EXPECT_FALSE (clipper.process (l, r));

    l = 0.0f;
    r = 5.0f;
    EXPECT_TRUE (clipper.process (l, r));

    int held = 0;
    // Counts the quiet samples after the clip for which the flag still reads true.
    for (;; ++held)
    {
        l = r = 0.5f;
        if (! clipper.process (l, r))
            break;
    }
    // The clipped sample and the 12799 after it make up the 12800 samples of 1/30 s.
    EXPECT_EQ (held, 12799);
}

TEST (SoftClipper, ItsTanhMatchesTheLibraryToWithinRounding)
{
    float worst = 0.0f;
    for (float u = 0.0f; u < 30.0f; u += 0.0007f)
        worst = std::max (worst, std::abs (SoftClipper::tanhOfPositive (u) - std::tanh (u)));
    EXPECT_LT (worst, 3.0e-7f);

    // And the clipped values, which add 0.2 x tanh to 2.0, agree to a unit in the last place.
    for (float x = 1.8f; x < 50.0f; x += 0.013f)
    {
        auto ours = x;
        SoftClipper::clip (ours);
        // The same as 1.8 + 0.2 tanh((x - 1.8) / 0.2), written around the ceiling of 2.0 with the
        // knee 0.2 below it.
        const auto reference = (2.0f + 0.2f * std::tanh ((x + 0.2f - 2.0f) / 0.2f)) - 0.2f;
        ASSERT_NEAR (ours, reference, 2.5e-7f) << x;
    }
}

TEST (SoftClipper, ARunClipsAndHoldsExactlyAsSampleBySample)
{
    // A short hold, so that it runs out inside and across runs of every length.
    SoftClipper bySample, byRun;
    bySample.setOversampledRate (300.0);
    byRun.setOversampledRate (300.0);
    // 300 / 30 gives a hold of 10 samples.
    ASSERT_EQ (byRun.getHoldLength(), 10);

    const float specials[] = { 1.8f,    1.80001f, -2.2f,    -2.20001f, 2.5f, -7.0f,
                               1.0e30f, -1.0e30f, INFINITY, -INFINITY, NAN,  -0.0f,
                               0.3f,    -0.3f,    1.7f,     -2.1f };
    std::vector<float> left, right;
    for (int i = 0; i < 403; ++i)
    {
        // Quiet stretches longer and shorter than the hold between clipping bursts, on one
        // channel, the other or both.
        const bool burst = (i % 37) < 3 || (i % 53) == 20;
        const auto special = specials[static_cast<size_t> (i) % std::size (specials)];
        const auto quiet = 0.5f * std::sin (0.1f * static_cast<float> (i));
        left.push_back (burst && i % 2 == 0 ? special : quiet);
        right.push_back (burst && i % 3 != 0 ? special : -quiet);
    }

    auto expectedLeft = left, expectedRight = right;
    const int runLengths[] = { 1, 3, 4, 7, 32, 2, 16, 5 };
    int n = 0;
    for (size_t r = 0; n < static_cast<int> (left.size()); ++r)
    {
        // Run lengths cycle through the table; the last run is cut to what remains, so no run is
        // empty.
        const auto count =
            std::min (runLengths[r % std::size (runLengths)], static_cast<int> (left.size()) - n);
        // processRun must return what process returned for the last sample of the run.
        bool expectedState = false;
        for (int i = n; i < n + count; ++i)
        {
            const auto k = static_cast<size_t> (i);
            expectedState = bySample.process (expectedLeft[k], expectedRight[k]);
        }
        ASSERT_EQ (byRun.processRun (left.data() + n, right.data() + n, count), expectedState)
            << "run starting at " << n;
        n += count;
    }

    // memcmp compares bit patterns, so NaN and -0.0 outputs must match as well, which float
    // equality could not check.
    ASSERT_EQ (0, std::memcmp (left.data(), expectedLeft.data(), left.size() * sizeof (float)));
    ASSERT_EQ (0, std::memcmp (right.data(), expectedRight.data(), right.size() * sizeof (float)));
}

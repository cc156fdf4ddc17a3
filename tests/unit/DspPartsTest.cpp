#include <engine/CutFilter.h>
#include <engine/LinearSmoother.h>
#include <engine/SoftClipper.h>
#include <gtest/gtest.h>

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
    EXPECT_NEAR (lowPass.getCoefficient(), 0.1157f, 1.0e-4f);

    float low = 0.0f, high = 1.0f;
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
    const auto step = (2000.0f - 20.0f) / 960.0f;
    for (int i = 1; i <= 960; ++i)
    {
        const auto value = s.getNextValue();
        ASSERT_NEAR (value - previous, step, 1.0e-3f) << i;
        previous = value;
    }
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
    const auto halfway = s.getNextValue();

    s.setTarget (std::nextafter (1000.0f, 2000.0f)); // one ulp away
    const auto next = s.getNextValue();
    EXPECT_NEAR (next - halfway, 10.0f, 1.0e-3f);
    EXPECT_TRUE (s.isSmoothing());

    // A real move restarts the ramp from where it stands.
    s.setTarget (0.0f);
    EXPECT_NEAR (s.getNextValue(), next - next / 100.0f, 1.0e-3f);
}

TEST (LinearSmoother, ZeroLengthJumpsAtOnce)
{
    LinearSmoother s;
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
    ASSERT_EQ (clipper.getHoldLength(), 12800);

    float l = 0.0f, r = 0.0f;
    EXPECT_FALSE (clipper.process (l, r));

    l = 0.0f;
    r = 5.0f;
    EXPECT_TRUE (clipper.process (l, r));

    int held = 0;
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
        const auto reference = (2.0f + 0.2f * std::tanh ((x + 0.2f - 2.0f) / 0.2f)) - 0.2f;
        ASSERT_NEAR (ours, reference, 2.5e-7f) << x;
    }
}

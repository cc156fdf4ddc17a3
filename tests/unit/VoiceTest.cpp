/*
 * Tests a single Voice rendering one oversampled sample at a time at 48 kHz: the linear attack,
 * the curved release, restarts from the current amplitude, velocity scaling, the PolyBLEP
 * sawtooth, how the phase step is rounded, constant-power panning and note-start stamps. Each test
 * builds a VoiceFixture that owns the voice's settings, block, pan side and noise generator,
 * changes the fields it needs, and calls getNextSample or render directly. The numbers rest on an
 * oversampled rate of 384 kHz, eight times the host rate, which makes 1 ms equal to 384 samples.
 */
#include "engine/Voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double hostRate = 48000.0;

/** One voice with its own settings, block values, pan side and generator. */
struct VoiceFixture
{
    VoiceFixture()
    {
        // The context holds pointers into this fixture, so the voice is only valid as long as the
        // fixture lives.
        voice.setContext ({ &settings, &block, &panSide, &random });
        voice.prepare (hostRate);
        // Default times of 200 ms attack and 1500 ms release; tests that need exact sample counts
        // override them.
        setTimes (200.0f, 1500.0f);
    }

    void setTimes (float attackMs, float releaseMs)
    {
        block.attackStep = Voice::envelopeStep (attackMs, hostRate);
        block.releaseStep = Voice::envelopeStep (releaseMs, hostRate);
    }

    /** Renders one sample and returns the envelope amplitude it was given. */
    float nextAmplitude()
    {
        voice.getNextSample();
        // During release the amplitude heard is releaseOutput, not envelopeLevel, so a helper that
        // read envelopeLevel alone would miss the release curve.
        return voice.envelopeState == Voice::release ? voice.releaseOutput : voice.envelopeLevel;
    }

    BlockSettings settings;
    VoiceBlock block;
    std::atomic<int> panSide { 1 };
    NoiseGenerator random { 1234 };
    Voice voice;
};
} // namespace

TEST (Voice, ZeroAttackReachesFullLevelOnTheFirstSampleAndZeroReleaseGoesIdleOnTheNext)
{
    VoiceFixture f;
    // With zero times the attack and release steps leave nothing to ramp: one sample reaches full
    // level, and one sample after stopNote the voice is idle.
    f.setTimes (0.0f, 0.0f);
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ (f.nextAmplitude(), 1.0f);
    EXPECT_EQ (f.voice.envelopeState, Voice::sustain);

    f.voice.stopNote();
    EXPECT_FLOAT_EQ (f.nextAmplitude(), 0.0f);
    EXPECT_EQ (f.voice.envelopeState, Voice::idle);
}

TEST (Voice, AttackIsLinearOverItsTime)
{
    VoiceFixture f;
    f.setTimes (1.0f, 100.0f); // 384 oversampled samples at 48 kHz
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // The first sample already returns 1/384, so the attack step is added before the amplitude is
    // read; the 384th sample lands exactly on 1.
    for (int i = 1; i < 384; ++i)
        ASSERT_NEAR (f.nextAmplitude(), static_cast<float> (i) / 384.0f, 1.0e-5f) << i;
    EXPECT_FLOAT_EQ (f.nextAmplitude(), 1.0f);
    EXPECT_EQ (f.voice.envelopeState, Voice::sustain);
}

TEST (Voice, ReleaseFollowsTheExponentialCurveToSilence)
{
    // The three points give the curve's ends, 1 at the top and 0 at silence, and its value at half
    // way.
    EXPECT_FLOAT_EQ (Voice::releaseCurve (1.0f), 1.0f);
    EXPECT_NEAR (Voice::releaseCurve (0.0f), 0.0f, 1.0e-7f);
    EXPECT_NEAR (Voice::releaseCurve (0.5f),
                 (std::exp (-2.0f) - std::exp (-4.0f)) / (1.0f - std::exp (-4.0f)), 1.0e-6f);

    VoiceFixture f;
    f.setTimes (0.0f, 1.0f);
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // One sample with zero attack brings the envelope to full level, so the release starts from 1.
    f.nextAmplitude();
    f.voice.stopNote();
    int samples = 0;
    float previous = 1.0f;
    // The cap of 1000 samples stops the loop if the voice never goes idle; every release sample
    // must be strictly below the one before.
    while (f.voice.envelopeState != Voice::idle && samples < 1000)
    {
        const auto a = f.nextAmplitude();
        ASSERT_LT (a, previous);
        previous = a;
        ++samples;
    }
    EXPECT_EQ (samples, 384);
    EXPECT_NEAR (previous, 0.0f, 1.0e-6f);
}

TEST (Voice, ReleaseFromTheAttackContinuesFromTheAttackLevel)
{
    VoiceFixture f;
    f.setTimes (1.0f, 1000.0f);
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // 192 of the 384 attack samples bring the level to 0.5.
    for (int i = 0; i < 192; ++i) // half of the 384-sample attack
        f.nextAmplitude();
    ASSERT_NEAR (f.voice.envelopeLevel, 0.5f, 1.0e-5f);

    f.voice.stopNote();
    EXPECT_NEAR (f.voice.getCurrentAmplitude(), 0.5f, 1.0e-5f);
    // With a 1000 ms release, the first release sample drops only slightly below 0.5.
    EXPECT_NEAR (f.nextAmplitude(), 0.5f, 1.0e-3f);
}

TEST (Voice, RestartResumesFromTheAmplitudeTheVoiceHad)
{
    struct Case
    {
        const char* name;
        // 96 stops a quarter of the way through the attack, and 400 stops 16 samples after sustain
        // is reached.
        int samplesBeforeStop; // oversampled samples of attack (384 = full)
        int releaseSamples;    // release samples rendered before the restart
    };
    const Case cases[] = {
        { "stopped in attack, restarted at once", 96, 0 },
        { "stopped in sustain, restarted at once", 400, 0 },
        { "stopped in attack, restarted after some release", 96, 50 },
        { "stopped in sustain, restarted after some release", 400, 5000 },
    };

    for (const auto& c : cases)
    {
        VoiceFixture f;
        f.setTimes (1.0f, 500.0f);
        f.voice.startNote (60, 1.0f, 0.0f, 0);
        for (int i = 0; i < c.samplesBeforeStop; ++i)
            f.nextAmplitude();
        f.voice.stopNote();
        for (int i = 0; i < c.releaseSamples; ++i)
            f.nextAmplitude();

        const auto before = f.voice.getCurrentAmplitude();
        // There must be audible level left, so that a restart from zero and a restart from the old
        // amplitude can be told apart.
        ASSERT_GT (before, 0.1f) << c.name;
        f.voice.startNote (62, 1.0f, 0.0f, 0);
        EXPECT_EQ (f.voice.envelopeState, Voice::attack) << c.name;
        EXPECT_NEAR (f.voice.envelopeLevel, before, 1.0e-5f) << c.name;
        // The first sample after the restart adds one attack step to the kept level, capped at 1.
        EXPECT_NEAR (f.nextAmplitude(), std::min (1.0f, before + f.block.attackStep), 1.0e-5f)
            << c.name;
    }
}

TEST (Voice, VelocitySensitivitySetsTheShareThatFollowsVelocity)
{
    struct Case
    {
        float sensitivity, velocity, gain;
    };
    // The gain is 1 − s + s × v; for s = 0.5 and v = 0.5 that is 0.5 + 0.25 = 0.75, and with s = 0
    // velocity has no effect.
    const Case cases[] = {
        { 0.0f, 0.2f, 1.0f }, { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.5f, 0.5f }, { 0.5f, 0.5f, 0.75f }
    };

    for (const auto& c : cases)
    {
        VoiceFixture f;
        // A zero attack puts the envelope at full level on the first sample, so only the velocity
        // gain scales the result.
        f.setTimes (0.0f, 100.0f);
        f.settings.airLevel = 0.0f;
        f.settings.oscLevel = 1.0f;
        f.settings.velocitySensitivityAmount = c.sensitivity;
        // At 1000 Hz a step is far below 0.25, so the PolyBLEP correction leaves the sample at
        // phase 0.25 untouched.
        f.voice.frequency = 1000.0f;
        f.voice.startNote (60, c.velocity, 0.0f, 0);
        f.voice.phase = 0.25f; // saw = 1 - 2t = 0.5, away from the discontinuity
        EXPECT_NEAR (f.voice.getNextSample(), 0.5f * Voice::oscGain * c.gain, 1.0e-6f)
            << c.sensitivity << " " << c.velocity;
    }
}

TEST (Voice, ZeroOscillatorAndAirLevelsGiveExactSilenceWhileTheEnvelopeRuns)
{
    VoiceFixture f;
    f.settings.oscLevel = 0.0f;
    f.settings.airLevel = 0.0f;
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // The 200 ms attack is still running through all 1000 samples, yet every sample must be
    // exactly zero.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (f.voice.getNextSample(), 0.0f);
    EXPECT_GT (f.voice.envelopeLevel, 0.0f);
}

TEST (Voice, PolyBlepSawtoothRoundsOnlyTheSamplesAroundTheJump)
{
    VoiceFixture f;
    f.setTimes (0.0f, 100.0f);
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // The zero attack makes the envelope 1 from here on, so each later sample is the sawtooth
    // times oscGain alone.
    f.voice.getNextSample(); // into sustain

    // dt = 0.1: frequency = 0.1 x 384000
    f.voice.frequency = 38400.0f;
    struct Case
    {
        float phase, saw;
    };
    const Case cases[] = {
        { 0.5f, 0.0f }, // plain ramp: 1 - 2t
        { 0.25f, 0.5f },
        { 0.05f, 0.9f + (1.0f - 0.25f - 1.0f) }, // t < dt: x = 0.5, 2x - x^2 - 1 = -0.25
        { 0.95f, -0.9f + 0.25f },                // t > 1 - dt: x = -0.5, x^2 + 2x + 1 = 0.25
    };
    for (const auto& c : cases)
    {
        f.voice.phase = c.phase;
        EXPECT_NEAR (f.voice.getNextSample(), c.saw * Voice::oscGain, 1.0e-5f) << c.phase;
        // After each sample the phase has advanced by dt = 0.1, wrapping past 1; 0.95 becomes
        // 0.05.
        EXPECT_NEAR (f.voice.phase, std::fmod (c.phase + 0.1f, 1.0f), 1.0e-6f);
    }
}

TEST (Voice, PhaseStepIsTheFrequencyOverTheOversampledRateRoundedOnce)
{
    // frequency / 384000 in double, rounded to float (worked out in Python). Multiplying by the
    // float reciprocal of the rate gives one unit in the last place less for these two, as for
    // about one frequency in eight.
    const struct
    {
        float frequency, step;
    } cases[] = {
        { 689.1339111328125f, 0.001794619602151215f },
        { 2122.140625f, 0.005526408087462187f },
        { 440.0f, 0.001145833288319409f },
    };
    for (const auto& c : cases)
    {
        VoiceFixture f;
        f.voice.startNote (60, 1.0f, 0.0f, 0);
        f.voice.phase = 0.0f;
        f.voice.frequency = c.frequency;
        // Starting from phase 0, one sample leaves the phase equal to a single step, so the step
        // can be compared bit for bit.
        f.voice.getNextSample();
        EXPECT_EQ (f.voice.phase, c.step) << c.frequency;
    }
}

TEST (Voice, PhaseStepByTheReciprocalRoundsAsTheQuotientAtWholeHostRates)
{
    // The loops multiply by the reciprocal of the oversampled rate where that gives the
    // quotient's float; check the claim over frequencies from 0 to 200 kHz, every bit pattern
    // in steps, at whole rates with small and large odd parts.
    for (const double wholeRate : { 8000.0, 11025.0, 22050.0, 44100.0, 47999.0, 48000.0, 96000.0,
                                    176400.0, 192000.0, 384000.0, 4194303.0 })
    {
        // OversampledRate works out for a host rate whether multiplying by the reciprocal may
        // stand in for the division.
        const Voice::OversampledRate r (wholeRate);
        ASSERT_TRUE (r.multiply) << wholeRate;
        // Counts through float bit patterns in strides of 997, starting at +0, so denormals, small
        // and large frequencies are all sampled.
        for (std::uint32_t bits = 0; bits <= 0x48435000u; bits += 997) // up to 200000.0f
        {
            float frequency;
            std::memcpy (&frequency, &bits, sizeof (frequency));
            const auto f = static_cast<double> (frequency);
            ASSERT_EQ (static_cast<float> (f * r.inverse), static_cast<float> (f / r.rate))
                << f << " Hz at " << wholeRate;
        }
    }
    // A fractional host rate must fall back to dividing.
    EXPECT_FALSE (Voice::OversampledRate (44100.5).multiply);
}

TEST (Voice, SpreadPlacesTheVoiceWithConstantPower)
{
    VoiceFixture f;
    f.settings.spreadDepth = 0.0f;
    f.voice.panPosition = -1.0f;
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // With zero spread the voice sits in the centre whatever its pan position: each gain is √0.5,
    // and their squares add up to 1.
    EXPECT_FLOAT_EQ (f.voice.panLeftGain, f.voice.panRightGain);
    EXPECT_NEAR (f.voice.panLeftGain, std::sqrt (0.5f), 1.0e-6f);

    // A spread change reaches a sounding voice on its next sample.
    f.settings.spreadDepth = 1.0f;
    float left = 0.0f, right = 0.0f;
    // beginBlock then render is the path the voice bank takes; the new spread is picked up within
    // that first sample.
    f.voice.beginBlock();
    f.voice.render (left, right);
    // Full spread at position −1 puts all of the signal on the left.
    EXPECT_NEAR (f.voice.panLeftGain, 1.0f, 1.0e-6f);
    EXPECT_NEAR (f.voice.panRightGain, 0.0f, 1.0e-6f);
    EXPECT_EQ (f.voice.appliedSpread, 1.0f);
}

TEST (Voice, SuccessivePanPositionsAlternateSides)
{
    VoiceFixture f;
    float previousSign = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        f.voice.randomizePanning();
        // A position of exactly 0 counts as the right side here.
        const auto sign = f.voice.panPosition >= 0.0f ? 1.0f : -1.0f;
        EXPECT_LE (std::abs (f.voice.panPosition), 1.0f);
        if (i > 0)
        {
            EXPECT_EQ (sign, -previousSign) << i;
        }
        previousSign = sign;
    }
}

TEST (Voice, StartOrderStampsIncrease)
{
    VoiceFixture f;
    f.voice.startNote (60, 1.0f, 0.0f, 0);
    // noteId is stamped by startNote; without a shared count in the context, each start on this
    // voice still gives a larger stamp.
    const auto first = f.voice.noteId;
    f.voice.startNote (61, 1.0f, 0.0f, 0);
    EXPECT_GT (f.voice.noteId, first);
}

TEST (Voice, StartOrderStampsKeepTheirOrderWhenTheEnginesCountWrapsAround)
{
    // An engine that has started 2^31 - 2 voices: the next stamps pass the largest int.
    std::uint32_t count = 0x7ffffffeu;
    VoiceFixture first, second;
    first.voice.setContext (
        { &first.settings, &first.block, &first.panSide, &first.random, &count });
    second.voice.setContext (
        { &second.settings, &second.block, &second.panSide, &second.random, &count });

    for (int round = 0; round < 4; ++round)
    {
        first.voice.startNote (60, 1.0f, 0.0f, 0);
        second.voice.startNote (61, 1.0f, 0.0f, 0);
        // startedBefore must order the two stamps of each round correctly, including the rounds
        // after the count has passed the largest int.
        EXPECT_TRUE (Voice::startedBefore (first.voice.noteId, second.voice.noteId)) << round;
        EXPECT_FALSE (Voice::startedBefore (second.voice.noteId, first.voice.noteId)) << round;
    }
}

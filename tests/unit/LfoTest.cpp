/*
 * Tests the LFO and its envelope. The LFO reads a 2048-entry one-cycle sine table by linear
 * interpolation. Its phase is counted in table entries and advances by 2048 × rate / sample rate
 * per sample. `LFOEnvelope` reads its delay, attack and release times through a pointer to a
 * `Times` struct. After `start` it moves through delay, attack and sustain, and `startRelease`
 * takes it down to idle.
 */
#include "engine/LFO.h"
#include "engine/LFOEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (Lfo, SineTableHoldsOneCycle)
{
    // A quarter of 2048 entries, entry 512, is the positive peak, and entry 1536 is the negative
    // one.
    EXPECT_EQ (LFO::sineTable[0], 0.0f);
    EXPECT_NEAR (LFO::sineTable[512], 1.0f, 1.0e-6f);
    EXPECT_NEAR (LFO::sineTable[1024], 0.0f, 1.0e-6f);
    EXPECT_NEAR (LFO::sineTable[1536], -1.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (LFO::sineTable[100], std::sin ((100.0f / 2048.0f) * 6.2831855f));
}

TEST (Lfo, SineTableEntriesAreCorrectlyRounded)
{
    // sin ((i x 2^-11) x 6.2831855f), worked out to 200 bits with mpmath and rounded to the
    // nearest float; the first five are entries where the single-precision sin of this
    // machine's library is one unit in the last place off.
    const struct
    {
        int index;
        float value;
    } entries[] = {
        { 61, 1.860551536e-01f },  { 89, 2.696683109e-01f },    { 184, 5.349976420e-01f },
        { 490, 9.977230430e-01f }, { 790, 6.578066945e-01f },   { 1, 3.067956772e-03f },
        { 256, 7.071067691e-01f }, { 1024, -8.742277657e-08f }, { 1536, -1.0f },
    };
    for (const auto& e : entries)
        EXPECT_EQ (LFO::sineTable[static_cast<size_t> (e.index)], e.value) << "entry " << e.index;

    // Every entry against the extended-precision sine, rounded once.
    for (int i = 0; i < LFO::tableSize; ++i)
    {
        // The argument is formed in float, in this order. Only the sine is taken in long double
        // and then rounded to float once, which is what each table entry must match.
        const auto argument = (static_cast<float> (i) * (1.0f / 2048.0f)) * 6.2831855f;
        EXPECT_EQ (LFO::sineTable[static_cast<size_t> (i)],
                   static_cast<float> (std::sin (static_cast<long double> (argument))))
            << "entry " << i;
    }
}

TEST (Lfo, HostAndVoiceRatesCompleteACycleInTheSameTime)
{
    LFO host, voice;
    host.setSampleRate (48000.0);
    voice.setSampleRate (8 * 48000.0);
    host.setRate (5.0f);
    voice.setRate (5.0f);
    // The increment is measured in table entries per sample: 2048 × 5 / 48000 ≈ 0.213. Eight times
    // the sample rate gives one eighth of that.
    EXPECT_FLOAT_EQ (host.getIncrement(), 2048.0f * 5.0f / 48000.0f);
    EXPECT_FLOAT_EQ (voice.getIncrement(), host.getIncrement() / 8.0f);

    // 0.2 s later both are back at the start of the cycle (to float rounding).
    for (int i = 0; i < 9600; ++i)
        host.getNextValue();
    // 0.2 s is one cycle at 5 Hz: 0.2 × 48000 = 9600 steps, and 0.2 × 384000 = 76800.
    for (int i = 0; i < 76800; ++i)
        voice.getNextValue();
    for (const auto* lfo : { &host, &voice })
    {
        const auto phase = lfo->getPhase();
        // Rounding can leave the phase just below 2048 or just above 0, so the test measures the
        // distance to the nearer end.
        EXPECT_LT (std::min (phase, 2048.0f - phase), 0.005f * 2048.0f);
    }
}

TEST (Lfo, InterpolatesAcrossTheTableEnd)
{
    LFO lfo;
    // Halfway between the last entry and entry 0, the interpolation must wrap to the start of the
    // table rather than read past its end.
    lfo.setPhase (2047.5f);
    const auto expected = LFO::sineTable[2047] + 0.5f * (LFO::sineTable[0] - LFO::sineTable[2047]);
    EXPECT_FLOAT_EQ (lfo.getNextValue(), expected);
}

namespace
{
// The step count is capped by limit, so an envelope that never reaches the state still ends the
// loop.
int stepsUntil (LFOEnvelope& envelope, LFOEnvelope::State state, int limit)
{
    int steps = 0;
    while (envelope.getState() != state && steps < limit)
    {
        envelope.getNextValue();
        ++steps;
    }
    return steps;
}
} // namespace

TEST (LfoEnvelope, DelayHoldsZeroThenAttackRamps)
{
    struct Case
    {
        double rate;
        int delaySteps;
    };
    // A 400 ms delay is 0.4 × 48000 = 19200 steps, or 153600 at eight times the rate.
    for (const auto& c : { Case { 48000.0, 19200 }, Case { 8 * 48000.0, 153600 } })
    {
        const LFOEnvelope::Times times { 400.0f, 100.0f, 1000.0f };
        // The envelope keeps a pointer to times, so the struct must outlive it. Edits to times
        // apply on the next start.
        LFOEnvelope envelope (&times);
        envelope.setSampleRate (c.rate);
        envelope.start();
        EXPECT_EQ (envelope.getState(), LFOEnvelope::delay);
        EXPECT_EQ (stepsUntil (envelope, LFOEnvelope::attack, 10000000), c.delaySteps);
        EXPECT_EQ (envelope.getValue(), 0.0f);
        const auto attackSteps = stepsUntil (envelope, LFOEnvelope::sustain, 10000000);
        // A 100 ms attack should take 0.1 × rate steps, within 0.1 percent.
        EXPECT_NEAR (attackSteps, static_cast<int> (0.1 * c.rate), 0.001 * 0.1 * c.rate);
        EXPECT_EQ (envelope.getValue(), 1.0f);
    }
}

TEST (LfoEnvelope, ZeroTimesJumpStraightThrough)
{
    LFOEnvelope::Times times { 0.0f, 0.0f, 0.0f };
    LFOEnvelope envelope (&times);
    envelope.start();
    EXPECT_EQ (envelope.getState(), LFOEnvelope::sustain);
    EXPECT_EQ (envelope.getValue(), 1.0f);

    envelope.startRelease();
    EXPECT_EQ (envelope.getState(), LFOEnvelope::idle);
    EXPECT_EQ (envelope.getValue(), 0.0f);

    // Zero delay with an attack goes straight into the attack.
    times.attackMs = 10.0f;
    envelope.start();
    EXPECT_EQ (envelope.getState(), LFOEnvelope::attack);
}

TEST (LfoEnvelope, ReleaseRunsDownFromThePresentValue)
{
    LFOEnvelope::Times times { 0.0f, 10.0f, 10.0f };
    LFOEnvelope envelope (&times);
    // At 10 steps per stage the attack climbs 0.1 per step, giving 0.5 after five steps. Release
    // falls by full scale over its time, so it runs down from 0.5 in about five steps.
    envelope.setSampleRate (1000.0); // 10 steps per stage
    envelope.start();
    for (int i = 0; i < 5; ++i)
        envelope.getNextValue();
    EXPECT_NEAR (envelope.getValue(), 0.5f, 1.0e-6f);
    envelope.startRelease();
    EXPECT_NEAR (stepsUntil (envelope, LFOEnvelope::idle, 100), 5,
                 1); // float steps may need one more
    EXPECT_EQ (envelope.getValue(), 0.0f);
}

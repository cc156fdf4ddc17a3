#pragma once

#include "FastMath.h"
#include "LFO.h"
#include "NoiseGenerator.h"
#include "SimdTypes.h"
#include "Voice.h"

#include <cstdint>
#include <type_traits>

/** The steps of one oversampled voice sample, each written once for one voice (float, with bool
    masks) and for lanes of voices or of samples (vectors, with lane masks). Voice::render and
    both loops of the voice bank call these, so every path rounds alike and a change to the voice
    is made here alone. The LFO's phase and interpolation live in LFO, the LFO envelope's step in
    LFOEnvelope, the noise recurrence in NoiseGenerator; the release curve in Voice.

    Steps that move state take a mask of the lanes that sound; lanes outside it keep their
    state. With one voice the mask is simply true. */
namespace voicestep
{
using simd::select;
using simd::splat;

/** The voice states as plain ints, to compare with lanes. */
inline constexpr std::int32_t idleState = Voice::idle;
inline constexpr std::int32_t attackState = Voice::attack;
inline constexpr std::int32_t sustainState = Voice::sustain;
inline constexpr std::int32_t releaseState = Voice::release;

/** Glide towards the mono target, linear in Hz; the last step lands on the target even when the
    glide's length is fractional. While no glide runs (or the voice releases), legato keeps the
    glide's start on the target. */
template <typename Float, typename Int, typename Mask>
VOZOZ_ALWAYS_INLINE void glide (Float& glideFrequency, Float& baseFrequency,
                                Float& glideSamplesLeft, Int envelopeState, Mask active,
                                float target, bool legato) noexcept
{
    const Mask gliding = active & (glideSamplesLeft > 0.0f) & (envelopeState != releaseState);
    const Mask stepping = gliding & (glideSamplesLeft > 1.0f);
    const Float stepped = glideFrequency + (target - glideFrequency) / glideSamplesLeft;
    glideFrequency = select (stepping, stepped, glideFrequency);
    baseFrequency =
        select (stepping, glideFrequency, select (gliding, splat<Float> (target), baseFrequency));
    glideSamplesLeft = select (gliding, glideSamplesLeft - 1.0f, glideSamplesLeft);
    if (legato)
        glideFrequency =
            select (simd::andNot (active, gliding), splat<Float> (target), glideFrequency);
}

/** One step of the amplitude envelope: linear attack, hold, release along its curve's position.
    Returns the level in attack and sustain and, in release, the position before it is held at
    0, which releaseAmplitude() turns into the amplitude; releasing tells which lanes release. */
template <typename Float, typename Int, typename Mask>
VOZOZ_ALWAYS_INLINE Float stepAmplitude (Int& envelopeState, Float& envelopeLevel, Mask active,
                                         float attackStep, float releaseStep,
                                         Mask& releasing) noexcept
{
    const Mask inAttack = active & (envelopeState == attackState);
    const Mask inRelease = active & (envelopeState == releaseState);

    const Float rising = envelopeLevel + attackStep;
    const Mask full = inAttack & (rising >= 1.0f);
    const Float falling = envelopeLevel - releaseStep;
    const Mask silent = inRelease & (falling <= 0.0f);

    envelopeLevel = select (inAttack, select (full, splat<Float> (1.0f), rising), envelopeLevel);
    envelopeLevel = select (inRelease, select (silent, Float {}, falling), envelopeLevel);
    envelopeState = select (full, splat<Int> (sustainState), envelopeState);
    envelopeState = select (silent, splat<Int> (idleState), envelopeState);

    releasing = inRelease;
    return select (inRelease, falling, envelopeLevel);
}

/** The amplitude for what stepAmplitude() returned: the release curve where the lanes release. */
template <typename Float, typename Mask>
VOZOZ_ALWAYS_INLINE Float releaseAmplitude (Float position, Mask releasing) noexcept
{
    if (! simd::any (releasing))
        return position;
    return select (releasing, Voice::releaseCurve (position), position);
}

/** The velocity gain: the share s of the level follows the velocity. */
inline float velocityGain (float velocity, float s) noexcept
{
    return (1.0f - s) + velocity * s;
}

/** True when the LFO moves the pitch this block: with no depth anywhere its factor is exactly
    1, and the exponential is skipped. */
inline bool pitchLfoMoves (const BlockSettings& settings, const VoiceBlock& block) noexcept
{
    return settings.isLfoPitch && ! (block.lfoDepth == 0.0f && block.modLfoDepth == 0.0f);
}

/** The oscillator's frequency: the note (after glide) with detune, pitch LFO, bend and tune.
    The LFO envelope scales the knob's depth only, not the wheel's and aftertouch's. */
template <typename Float, typename Int>
VOZOZ_ALWAYS_INLINE Float frequency (Float baseFrequency, Float detuneFactor, Float lfoEnvelope,
                                     Float lfoValue, const VoiceBlock& block,
                                     bool pitchLfo) noexcept
{
    auto f = baseFrequency * detuneFactor;
    const auto depth = lfoEnvelope * block.lfoDepth + block.modLfoDepth;
    if (pitchLfo)
        f *= fastmath::exp2<Float, Int> (lfoValue * depth);
    f *= block.bendFactor;
    return f * block.tuneFactor;
}

/** The oscillator's phase step per oversampled sample for a frequency: the frequency divided
    by the oversampled rate in double precision, rounded to float once. */
template <typename Float>
VOZOZ_ALWAYS_INLINE Float phaseStep (Float frequency, const Voice::OversampledRate& r) noexcept
{
    if constexpr (std::is_same_v<Float, simd::Lanes<8>::Float>)
    {
        return simd::join (phaseStep (simd::lowHalf (frequency), r),
                           phaseStep (simd::highHalf (frequency), r));
    }
    else
    {
        using Double = typename simd::Traits<Float>::Double;
        const auto f = simd::convert<Double> (frequency);
        return simd::convert<Float> (r.multiply ? f * r.inverse : f / r.rate);
    }
}

/** The PolyBLEP sawtooth at phase t with step dt, falling from +1 to -1: the samples either
    side of the jump are rounded off. Lanes outside the mask get the plain ramp. */
template <typename Float, typename Mask>
VOZOZ_ALWAYS_INLINE Float sawtooth (Float t, Float dt, Mask active) noexcept
{
    const Mask justAfterJump = active & (t < dt);
    const Mask justBeforeJump = active & (t > 1.0f - dt);
    Float correction {};
    if (simd::any (justAfterJump | justBeforeJump)) // two samples per cycle
    {
        const auto x1 = t / dt;
        const auto x2 = (t - 1.0f) / dt;
        correction = select (justAfterJump, 2.0f * x1 - x1 * x1 - 1.0f,
                             select (justBeforeJump, x2 * x2 + 2.0f * x2 + 1.0f, Float {}));
    }
    return (1.0f - 2.0f * t) + correction;
}

/** The oscillator's phase one step on, wrapped into [0, 1). */
template <typename Float>
VOZOZ_ALWAYS_INLINE Float advancePhase (Float t, Float dt) noexcept
{
    const auto next = t + dt;
    return select (next >= 1.0f, next - 1.0f, next);
}

/** The voice's sample before panning, from its amplitude, sawtooth and the noise seed of this
    sample's draw. Without air its term would add a zero: it is left out. */
template <typename Float, typename Unsigned>
VOZOZ_ALWAYS_INLINE Float sample (Float amplitude, Float saw, Unsigned noiseSeed, float oscLevel,
                                  float airLevel, Float velocityGain) noexcept
{
    auto source = oscLevel * saw * Voice::oscGain;
    if (airLevel != 0.0f)
    {
        const auto white = 2.0f * NoiseGenerator::uniform<Float> (noiseSeed) - 1.0f;
        source = source + airLevel * white * Voice::airGain;
    }
    return amplitude * source * velocityGain;
}
} // namespace voicestep
